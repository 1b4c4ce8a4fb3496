// The whole import of generated buildings through the stand-in host (reading, scene building and
// optimisation, dialogs answered with their defaults) against the reader alone in the same run,
// for a 1,000,000-polygon building and one four times as large, of three kinds: the sample building
// (many small elements), the grid building (two large elements of quads sharing their corners,
// Float64 reals) and the grid of elements (one flat grid of quads, Float64 reals, cut into an element
// per 10,000 polygons: 100 elements at 1M, 400 at 4M, neighbours sharing their edge's points, two
// shaders alternating by element). Each measurement runs in a process of its own so its peak memory is its own.
// Reader and import run alternately, five times each by default (`bench_import --runs N`), and the
// two sizes of a kind in turn; the run with the least CPU time of each counts, as the machine's
// other work only ever adds to a run's time. Each measured run follows an unmeasured run
// of the same kind: on a virtual machine whose host takes back memory its guest has freed a while,
// the memory a process touches first costs many times more where the run before used less of it,
// and without the warm-up run the import (which uses more memory than the reader) would always be
// the one that pays. Beside the reader runs, `cat` copies the file from the page cache to
// /dev/null: the reader's CPU time against cat's says what decoding and keeping the records cost
// over only reading the bytes.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VEMRO_import_c4d_Loader.h"
#include "bench_no_arguments.h"
#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "host_plugins.h"
#include "host_resource_files.h"
#include "host_runtime.h"
#include "vemro_sample_building.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// CPU seconds of this process (user and system): the machine's other load does not count.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int RunReader(const char* path) {
  const double cpu = CpuSeconds();
  const auto t = Clock::now();
  scenedoc::BaseFile file;
  if (!file.Open(scenedoc::Filename(path), scenedoc::BASEFILE_MODE_READ, 0,
                 scenedoc::BASEFILE_BYTEORDER_LITTLE)) {
    return 1;
  }
  cLoaderSettings settings;
  settings.fileName = scenedoc::Filename(path);
  cLoader loader(&file, settings);
  if (loader.ReadHeader() != 0 || loader.LoadAll() != 0) return 1;
  std::printf("%.4f %.4f %ld\n", Seconds(t), CpuSeconds() - cpu, PeakKb());
  return 0;
}

int RunImport(const char* path, const char* home) {
  host::HostOptions options;
  options.home = host::Filename(host::FromUtf8(home));
  host::HostRuntime runtime(options);
  if (runtime.LoadPlugin(host::Filename(host::FromUtf8(VEMRO_PLUGIN_LIBRARY))) != 0) return 1;
  runtime.FinishStart();
  runtime.User().SetStrict(false);
  runtime.NewDocument(true);
  const double cpu = CpuSeconds();
  const auto t = Clock::now();
  runtime.User().ChooseFile(host::Filename(host::FromUtf8(path)));
  if (!host::CallCommand(1027288)) return 1;
  std::printf("%.4f %.4f %ld\n", Seconds(t), CpuSeconds() - cpu, PeakKb());
  return 0;
}

bool Child(const std::string& self, const std::string& args, double* seconds, double* cpu,
           long* kb) {
  const std::string cmd = "'" + self + "' " + args;
  std::FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return false;
  const int got = std::fscanf(p, "%lf %lf %ld", seconds, cpu, kb);
  return pclose(p) == 0 && got == 3;
}

// CPU seconds (user and system) of `cat FILE >/dev/null`, the whole process; negative when it
// could not run.
double CatCpu(const std::string& path) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0) _exit(127);
    execlp("cat", "cat", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Best of the runs: wall seconds, CPU seconds (what the ratios use: this machine is shared) and
// peak memory of the run with the least CPU time.
struct Figures {
  double bytes = 0, reader = 1e9, import = 1e9, readerCpu = 1e9, importCpu = 1e9, catCpu = 1e9;
  long readerKb = 0, importKb = 0;
};

// The kinds of building measured, with their goals: the peak's against the file and the 4x file's
// CPU time against the 1x file's.
struct Kind {
  const char* name;  // also the file's name
  bool grid;
  std::int64_t elementPolygons;
  double peakGoal, cpuGoal;
};
const Kind kKinds[] = {{"building", false, 0, 2.3, 4.2},
                       {"grid", true, 0, 1.6, 4.2},
                       {"elements", true, 10000, 1.5, 4.4}};

// One sample: its file, and the best of its runs so far.
struct Sample {
  std::int64_t polygons = 0;
  const Kind* kind = nullptr;
  std::string path;
  Figures f;
};

bool Prepare(Sample& sample, std::int64_t polygons, const Kind& kind, const std::string& dir) {
  vemro_test::SampleOptions o;
  o.polygons = polygons;
  o.grid = kind.grid;
  o.elementPolygons = kind.elementPolygons;
  o.float64 = kind.grid;
  sample.polygons = polygons;
  sample.kind = &kind;
  sample.path = dir + "/bench_" + kind.name + "_" + std::to_string(polygons) + ".VEMRO";
  const vemro_test::Bytes bytes = vemro_test::WriteScene(vemro_test::BuildSampleBuilding(o));
  if (!vemro_test::SaveBytes(sample.path, bytes)) return false;
  sample.f.bytes = static_cast<double>(bytes.size());
  return true;
}

// One round of a sample: the reader twice, cat twice, the import twice; the second of each counts.
bool Round(const std::string& self, const std::string& dir, Sample& sample) {
  Figures& f = sample.f;
  const std::string read = "--read '" + sample.path + "'";
  const std::string import = "--import '" + sample.path + "' '" + dir + "/home'";
  double s = 0, cpu = 0;
  long kb = 0;
  if (!Child(self, read, &s, &cpu, &kb) || !Child(self, read, &s, &cpu, &kb)) return false;
  if (cpu < f.readerCpu) f.reader = s, f.readerCpu = cpu, f.readerKb = kb;
  if (CatCpu(sample.path) < 0) return false;
  const double cat = CatCpu(sample.path);
  if (cat < 0) return false;
  if (cat < f.catCpu) f.catCpu = cat;
  if (!Child(self, import, &s, &cpu, &kb) || !Child(self, import, &s, &cpu, &kb)) return false;
  if (cpu < f.importCpu) f.import = s, f.importCpu = cpu, f.importKb = kb;
  return true;
}

void Print(const Sample& sample) {
  const Figures& f = sample.f;
  std::printf("%-8s %9lld polygons, %6.1f MB: reader %.3f s wall %.3f s CPU (peak %.0f MB), "
              "import %.3f s wall %.3f s CPU (peak %.0f MB), import / reader %.2fx CPU, "
              "import peak / file %.2fx\n",
              sample.kind->name, static_cast<long long>(sample.polygons), f.bytes / 1e6,
              f.reader, f.readerCpu, f.readerKb / 1024.0, f.import, f.importCpu, f.importKb / 1024.0,
              f.importCpu / f.readerCpu, f.importKb * 1024.0 / f.bytes);
  std::printf("%18s cat of the file %.4f s CPU: reader / cat %.2fx CPU\n", "", f.catCpu,
              f.readerCpu / f.catCpu);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--read") == 0) return RunReader(argv[2]);
  if (argc >= 4 && std::strcmp(argv[1], "--import") == 0) return RunImport(argv[2], argv[3]);
  const bool help = argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"));
  int runs = 5;
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::atoi(argv[2]);
  else if (argc != 1) runs = 0;  // no command line of this program
  if (help || runs < 1 || runs > 100) {
    // A word the program does not take is named; a count out of range is told by the usage.
    if (!help && std::strcmp(argv[1], "--runs") != 0) TellRefusedWord("bench_import", argv[1]);
    if (!help && argc > 3 && std::strcmp(argv[1], "--runs") == 0) TellRefusedWord("bench_import", argv[3]);
    std::fprintf(help ? stdout : stderr, "usage: bench_import [--runs N]   (N from 1 to 100, default 5)\n");
    return help ? 0 : 2;
  }
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  char pattern[] = "/tmp/vemro_bench_import_XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr) return 1;
  std::printf("best of %d runs each, each after a run of the same kind; the two sizes of a kind in turn\n", runs);
  bool ok = true;
  std::printf("elements: the grid of an element per %lld polygons\n",
              static_cast<long long>(kKinds[2].elementPolygons));
  for (const Kind& kind : kKinds) {
    Sample one, four;
    ok = Prepare(one, 1000000, kind, dir) && Prepare(four, 4000000, kind, dir);
    // The sizes alternate run by run: the machine's state changes over a minute, and the ratio
    // compares runs made under the same.
    for (int i = 0; ok && i < runs; ++i) ok = Round(self, dir, one) && Round(self, dir, four);
    if (!ok) break;
    Print(one);
    Print(four);
    const Figures& a = one.f;
    const Figures& b = four.f;
    std::printf("%s, 4x file: import CPU time %.2fx (goal at most %.1fx); import within %.2fx of the"
                " reader; peak memory / file %.2fx at 1M, %.2fx at 4M (goal at most %.1fx); reader"
                " within %.2fx of cat (goal at most 3x)\n",
                kind.name, b.importCpu / a.importCpu, kind.cpuGoal, b.importCpu / b.readerCpu,
                a.importKb * 1024.0 / a.bytes, b.importKb * 1024.0 / b.bytes, kind.peakGoal,
                b.readerCpu / b.catCpu);
  }
  const std::string clean = std::string("rm -rf '") + dir + "'";
  (void)!std::system(clean.c_str());
  return ok ? 0 : 1;
}
