// The mapping database build that opens every conversion: its time and the heap that one
// database holds, with the tables of every version.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_no_arguments.h"
#include "VEMRO_import_XmlMap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
using scenedoc::MappingDatabase;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Heap bytes in use, small blocks and mapped ones; 0 where the C library cannot tell.
size_t HeapInUse() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const int asked = HandleNoArguments(argc, argv, "bench_mapping_database",
                                      "usage: bench_mapping_database   (no arguments)\n"
                                      "Builds the mapping database 50 times and prints its build time and the heap\n"
                                      "one database holds.\n");
  if (asked >= 0) return asked;
  constexpr int kRuns = 50;
  std::vector<double> times;
  size_t heap = 0;
  for (int run = 0; run < kRuns; ++run) {
    const size_t before = HeapInUse();
    const auto t = Clock::now();
    MappingDatabase db(1.0);
    times.push_back(Seconds(t));
    heap = HeapInUse() - before;
  }
  std::sort(times.begin(), times.end());
  std::printf("whole build (%d runs): median %.3f ms, fastest %.3f ms, slowest %.3f ms\n", kRuns,
              times[kRuns / 2] * 1e3, times.front() * 1e3, times.back() * 1e3);
  if (heap) std::printf("heap held by one database: %.2f MB\n", heap / (1024.0 * 1024.0));
  return 0;
}
