// vemro-sample: writes a sample building as a scene file.
//   vemro-sample [--polygons N] [--version V] [--float32|--float64] [--no-utf8] [--seed S] FILE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vemro_sample_building.h"

int main(int argc, char** argv) {
  vemro_test::SampleOptions o;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool more = i + 1 < argc;
    if (!std::strcmp(a, "--polygons") && more) {
      o.polygons = std::atoll(argv[++i]);
    } else if (!std::strcmp(a, "--version") && more) {
      o.version = std::atoi(argv[++i]);
    } else if (!std::strcmp(a, "--float32")) {
      o.float64 = false;
    } else if (!std::strcmp(a, "--float64")) {
      o.float64 = true;
    } else if (!std::strcmp(a, "--no-utf8")) {
      o.utf8 = false;
    } else if (!std::strcmp(a, "--seed") && more) {
      o.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a[0] != '-' && path.empty()) {
      path = a;
    } else {
      std::fprintf(stderr, "vemro-sample: unknown argument %s\n", a);
      return 2;
    }
  }
  if (path.empty()) {
    std::fprintf(stderr,
                 "usage: vemro-sample [--polygons N] [--version V] [--float32|--float64] "
                 "[--no-utf8] [--seed S] FILE\n");
    return 2;
  }
  const vemro_test::Bytes bytes = vemro_test::WriteScene(vemro_test::BuildSampleBuilding(o));
  if (!vemro_test::SaveBytes(path, bytes)) {
    std::fprintf(stderr, "vemro-sample: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
  return 0;
}
