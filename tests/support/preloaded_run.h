// The environment of a run with a test library preloaded into it (LD_PRELOAD, Linux).
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "run_program.h"
#include "sanitized_build.h"

namespace vemrotest {

inline std::vector<vemrotest::EnvChange> PreloadedRun(const std::string& library) {
  std::vector<vemrotest::EnvChange> env{{"LD_PRELOAD", library}};
  // The sanitizer's run-time library would have to come first.
  if (vemrotest::kSanitizedBuild) {
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string before = given != nullptr && given[0] != '\0' ? std::string(given) + ":" : std::string();
    env.push_back({"ASAN_OPTIONS", before + "verify_asan_link_order=0"});
  }
  return env;
}

}  // namespace vemrotest
