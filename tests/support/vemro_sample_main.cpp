// vemro-sample: writes a sample building as a scene file, or its mesh alone (positions and faces)
// as binary PLY, so other programs can be timed loading the same mesh.
//   vemro-sample [--polygons N] [--version V] [--float32|--float64] [--no-utf8] [--seed S]
//                [--ply] [--empty-polygons N] [--grid] [--element-polygons N] FILE
// --grid writes the grid kind of building: two large elements of quads sharing their corners.
// --element-polygons N writes the grid kind as one flat grid of elements of N quads each, two
// shaders alternating by element, neighbouring elements sharing the points of their common edge.
// --empty-polygons puts N polygons and UVW polygons without corners (valid, making no geometry)
// before the building's, for checking that what the reader takes follows what a file holds
// rather than its counts.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "option_numbers.h"
#include "vemro_sample_building.h"

namespace {

// The scene's points and polygons as binary little-endian PLY: float positions, faces as a byte
// count and int indices. Polygons of more than 255 corners have no such face: refused.
bool SavePly(const std::string& path, const vemro_test::SceneFile& scene) {
  const vemro_test::ScenePolygonList& polys = scene.polygons;
  std::string out = "ply\nformat binary_little_endian 1.0\nelement vertex " +
                    std::to_string(scene.points.size()) +
                    "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
                    std::to_string(polys.size()) +
                    "\nproperty list uchar int vertex_indices\nend_header\n";
  const auto put = [&out](const void* p, std::size_t n) {
    out.append(static_cast<const char*>(p), n);
  };
  for (const auto& p : scene.points) {
    for (const double c : p) {
      const float f = static_cast<float>(c);
      put(&f, sizeof f);
    }
  }
  for (std::size_t i = 0; i < polys.size(); ++i) {
    const std::size_t from = static_cast<std::size_t>(polys.start[i]);
    const std::size_t to =
        i + 1 < polys.size() ? static_cast<std::size_t>(polys.start[i + 1]) : polys.points.size();
    if (to < from || to - from > 255) return false;
    const std::uint8_t n = static_cast<std::uint8_t>(to - from);
    put(&n, 1);
    put(polys.points.data() + from, 4 * (to - from));
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

const char* const kUsage =
    "usage: vemro-sample [--polygons N] [--version V] [--float32|--float64] "
    "[--no-utf8] [--seed S] [--ply] [--empty-polygons N] [--grid] "
    "[--element-polygons N] FILE\n";

}  // namespace

int main(int argc, char** argv) {
  vemro_test::SampleOptions o;
  std::string path;
  bool ply = false;
  std::int64_t empty = 0;
  bool help = false;
  for (int i = 1; i < argc && !help; ++i) {
    const char* a = argv[i];
    // The value after a number option: what is wrong with it, or nothing.
    std::int64_t n = 0;
    const auto number = [&](std::int64_t low, std::int64_t high) {
      return vemro_test::ReadWholeOption(argc, argv, i, low, high, n);
    };
    std::string wrong;
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      help = true;
    } else if (!std::strcmp(a, "--polygons")) {
      wrong = number(1, 2000000000);
      o.polygons = n;
    } else if (!std::strcmp(a, "--version")) {
      wrong = vemro_test::ReadVersionOption(argc, argv, i, o.version);
    } else if (!std::strcmp(a, "--float32")) {
      o.float64 = false;
    } else if (!std::strcmp(a, "--float64")) {
      o.float64 = true;
    } else if (!std::strcmp(a, "--no-utf8")) {
      o.utf8 = false;
    } else if (!std::strcmp(a, "--seed")) {
      wrong = number(0, 4294967295);
      o.seed = static_cast<std::uint32_t>(n);
    } else if (!std::strcmp(a, "--empty-polygons")) {
      wrong = number(0, 2000000000);
      empty = n;
    } else if (!std::strcmp(a, "--grid")) {
      o.grid = true;
    } else if (!std::strcmp(a, "--element-polygons")) {
      wrong = number(1, 2000000000);
      o.grid = true;
      o.elementPolygons = n;
    } else if (!std::strcmp(a, "--ply")) {
      ply = true;
    } else if (a[0] != '-' && path.empty()) {
      path = a;
    } else {
      std::fprintf(stderr, "vemro-sample: %s %s\n%s", a[0] == '-' ? "unknown option" : "unexpected argument", a,
                   kUsage);
      return 2;
    }
    if (!wrong.empty()) {
      std::fprintf(stderr, "vemro-sample: %s\n%s", wrong.c_str(), kUsage);
      return 2;
    }
  }
  // --help: the usage alone, on standard output.
  if (help || path.empty()) {
    std::fputs(kUsage, help ? stdout : stderr);
    return help ? 0 : 2;
  }
  vemro_test::SceneFile scene = vemro_test::BuildSampleBuilding(o);
  if (empty > 0) {
    // Ahead of the building's polygons, in both lists: they make no record, so the polygons and
    // their UVW polygons still pair up.
    vemro_test::ScenePolygonList polys;
    vemro_test::SceneUvwList uvws;
    const vemro_test::ScenePolygonList& built = scene.polygons;
    const std::size_t total = built.size() + static_cast<std::size_t>(empty);
    polys.shader.reserve(total);
    polys.element.reserve(total);
    polys.start.reserve(total);
    uvws.start.reserve(total);
    polys.shader.resize(static_cast<std::size_t>(empty), 0);
    polys.element.resize(static_cast<std::size_t>(empty), 0);
    polys.start.resize(static_cast<std::size_t>(empty), 0);
    uvws.start.resize(static_cast<std::size_t>(empty), 0);
    polys.shader.insert(polys.shader.end(), built.shader.begin(), built.shader.end());
    polys.element.insert(polys.element.end(), built.element.begin(), built.element.end());
    polys.start.insert(polys.start.end(), built.start.begin(), built.start.end());
    polys.points = built.points;
    uvws.start.insert(uvws.start.end(), scene.uvws.start.begin(), scene.uvws.start.end());
    uvws.uv = scene.uvws.uv;
    scene.polygons = std::move(polys);
    scene.uvws = std::move(uvws);
  }
  if (ply) {
    if (!SavePly(path, scene)) {
      std::fprintf(stderr, "vemro-sample: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: PLY written\n", path.c_str());
    return 0;
  }
  const vemro_test::Bytes bytes = vemro_test::WriteScene(scene);
  if (!vemro_test::SaveBytes(path, bytes)) {
    std::fprintf(stderr, "vemro-sample: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
  return 0;
}
