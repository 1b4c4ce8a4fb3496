// Which failure points of an allocation sweep the suite tries. A sweep that fails every one of
// thousands of allocations in turn costs minutes on a small or busy machine, more under the
// sanitizers: by default a sweep tries at most a given number of its points, spread evenly over
// its whole range (the first and the last among them), so that every phase of the run still meets
// a failure. VEMRO_EVERY_POINT=1 in the environment makes every sweep try every point.
#pragma once

#include <cstdlib>
#include <cstring>
#include <vector>

#include "sanitized_build.h"

namespace vemrotest {

inline bool EveryPointAsked() {
  const char* every = std::getenv("VEMRO_EVERY_POINT");
  return every != nullptr && std::strcmp(every, "1") == 0;
}

// The points first..last to try: all of them when asked for or when there are no more than most,
// else most of them evenly spread, first and last included.
inline std::vector<long> SweepPoints(long first, long last, long most) {
  std::vector<long> points;
  if (last < first) return points;
  const long count = last - first + 1;
  if (EveryPointAsked() || most <= 1 || count <= most) {
    for (long p = first; p <= last; ++p) points.push_back(p);
    return points;
  }
  for (long i = 0; i < most; ++i) {
    const long p = first + static_cast<long>(static_cast<long long>(i) * (count - 1) / (most - 1));
    if (points.empty() || points.back() != p) points.push_back(p);
  }
  return points;
}

// The same with one number for a plain and one for a sanitized build, where a run takes several
// times as long.
inline std::vector<long> SweepPoints(long first, long last, long most, long mostSanitized) {
  return SweepPoints(first, last, kSanitizedBuild ? mostSanitized : most);
}

}  // namespace vemrotest
