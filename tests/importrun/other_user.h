// Runs of programs as another user than root, where rights bind: user 65534, the system's user
// without rights, through setpriv.
#pragma once

#if !defined(_WIN32)
#include <unistd.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace importtest {

// The command words that run a program as user 65534 (its groups cleared), once a trial run of
// vemro-host that way succeeded; none, with the reason in why, where the tests do not run as root
// or the user cannot run it.
inline std::vector<std::string> AsUserWithoutRights(std::string& why) {
  if (geteuid() != 0) {
    why = "runs as another user take root";
    return {};
  }
  const std::vector<std::string> asUser{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  std::vector<std::string> probe(asUser.begin() + 1, asUser.end());
  probe.insert(probe.end(), {VEMRO_HOST_RUNNER, "--help"});
  const vemrotest::ProgramRun r =
      access(asUser[0].c_str(), X_OK) == 0 ? vemrotest::RunProgram(asUser[0], probe) : vemrotest::ProgramRun{};
  if (r.status != 0) {
    why = std::string("user 65534 cannot run ") + VEMRO_HOST_RUNNER + " through setpriv here: " + r.out;
    return {};
  }
  return asUser;
}

}  // namespace importtest
#endif
