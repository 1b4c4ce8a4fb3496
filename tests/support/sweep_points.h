// Which failure points of an allocation sweep the suite tries. A sweep that fails every one of
// thousands of allocations in turn costs minutes on a small or busy machine, more under the
// sanitizers: by default a sweep tries at most a given number of its points, spread evenly over
// its whole range (the first and the last among them), so that every phase of the run still meets
// a failure, and beside them the first allocation of each distinct site of the range, as an
// undisturbed run recorded them (alloc_sites.h), so that no place that allocates goes without a
// failure; where a run has more sites than a sweep can afford, a seeded sample of them, the same
// in every run of the suite. VEMRO_EVERY_POINT=1 in the environment makes every sweep try every
// point and every site.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "alloc_sites.h"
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

// Adds to points (in order) the first allocation of each site among first..last: sequence holds
// the site of each allocation of the undisturbed run (sites::Finish, sites::ReadSequence).
// With mostSites above 0, a sample of at most that many of the sites, drawn with a fixed seed.
inline void AddFirstOfEachSite(std::vector<long>& points, const std::vector<int>& sequence, long first, long last,
                               long mostSites = 0) {
  std::vector<long> sited = sites::FirstOfEachSite(sequence, first, last);
  if (!EveryPointAsked() && mostSites > 0 && static_cast<long>(sited.size()) > mostSites) {
    std::mt19937_64 random(36);
    std::shuffle(sited.begin(), sited.end(), random);
    sited.resize(static_cast<std::size_t>(mostSites));
    std::sort(sited.begin(), sited.end());
  }
  const std::size_t before = points.size();
  points.insert(points.end(), sited.begin(), sited.end());
  std::inplace_merge(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(before), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
}

// The spread points with the first of each site added (of at most mostSites of them, a seeded
// sample, when above 0).
inline std::vector<long> SweepPoints(long first, long last, long most, long mostSanitized,
                                     const std::vector<int>& sequence, long mostSites = 0) {
  std::vector<long> points = SweepPoints(first, last, most, mostSanitized);
  AddFirstOfEachSite(points, sequence, first, last, mostSites);
  return points;
}

}  // namespace vemrotest
