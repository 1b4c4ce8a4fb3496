// The mapping database build that opens every conversion: time and heap of a whole build, and
// each version's share of the time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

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

struct Version {
  const char* key;
  scenedoc::Bool (MappingDatabase::*enums)();
  scenedoc::Bool (MappingDatabase::*channels)();
  scenedoc::Bool (MappingDatabase::*shaders)();
  scenedoc::Bool (MappingDatabase::*presets)();
};

}  // namespace

int main() {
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

  const Version versions[] = {
      {"1_6", &MappingDatabase::BuildEnumMap_1_6, &MappingDatabase::BuildMatChannelMap_1_6,
       &MappingDatabase::BuildShaderMap_1_6, &MappingDatabase::BuildDefaultMap_1_6},
      {"1_7", &MappingDatabase::BuildEnumMap_1_7, &MappingDatabase::BuildMatChannelMap_1_7,
       &MappingDatabase::BuildShaderMap_1_7, &MappingDatabase::BuildDefaultMap_1_7},
      {"1_8", &MappingDatabase::BuildEnumMap_1_8, &MappingDatabase::BuildMatChannelMap_1_8,
       &MappingDatabase::BuildShaderMap_1_8, &MappingDatabase::BuildDefaultMap_1_8},
      {"1_9", &MappingDatabase::BuildEnumMap_1_9, &MappingDatabase::BuildMatChannelMap_1_9,
       &MappingDatabase::BuildShaderMap_1_9, &MappingDatabase::BuildDefaultMap_1_9},
  };
  for (const Version& v : versions) {
    std::vector<double> own;
    size_t vheap = 0;
    for (int run = 0; run < kRuns; ++run) {
      MappingDatabase db(1.0, MappingDatabase::Empty{});
      const size_t before = HeapInUse();
      const auto t = Clock::now();
      (db.*v.enums)();
      (db.*v.channels)();
      (db.*v.shaders)();
      (db.*v.presets)();
      own.push_back(Seconds(t));
      vheap = HeapInUse() - before;
    }
    std::sort(own.begin(), own.end());
    std::printf("version %s alone: median %.3f ms, heap %.2f MB\n", v.key, own[kRuns / 2] * 1e3,
                vheap / (1024.0 * 1024.0));
  }
  return 0;
}
