// Runs of programs in a private mount namespace, where a test may mount a /dev of its own (a
// tmpfs) and look at what a run left there: the system's /dev is never touched.
#pragma once

#if !defined(_WIN32)
#include <unistd.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace importtest {

// The command words that run a program in a private mount namespace, once a trial run of the
// shell words ownDev there succeeded; none, with the reason in why, where the system lets the
// test make no such namespace.
inline std::vector<std::string> PrivateDevNamespace(const std::string& ownDev, std::string& why) {
  std::string unshare;
  for (const char* at : {"/usr/bin/unshare", "/bin/unshare"})
    if (unshare.empty() && access(at, X_OK) == 0) unshare = at;
  if (unshare.empty()) {
    why = "no unshare here to make a private mount namespace";
    return {};
  }
  const std::vector<std::string> isolated{unshare, "--mount", "--propagation", "private"};
  std::vector<std::string> probe(isolated.begin() + 1, isolated.end());
  probe.insert(probe.end(), {"/bin/sh", "-c", ownDev});
  const vemrotest::ProgramRun allowed = vemrotest::RunProgram(unshare, probe);
  if (allowed.status != 0) {
    why = "this system lets the test make no private mount namespace with its own /dev (it takes root or "
          "CAP_SYS_ADMIN): " + allowed.out;
    return {};
  }
  return isolated;
}

}  // namespace importtest
#endif
