// Runs of programs as another user than root, where rights bind: user 65534, the system's user
// without rights, or another user given by number, through setpriv.
#pragma once

#if !defined(_WIN32)
#include <unistd.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace importtest {

// The command words that run a program as user uid with group gid and the supplementary groups
// listed in groups (a comma-separated list; empty: none), once a trial run of vemro-host that way
// succeeded; none, with the reason in why, where the tests do not run as root or the user cannot
// run it.
inline std::vector<std::string> AsUser(unsigned uid, unsigned gid, const std::string& groups, std::string& why) {
  if (geteuid() != 0) {
    why = "runs as another user take root";
    return {};
  }
  const std::vector<std::string> asUser{"/usr/bin/setpriv", "--reuid=" + std::to_string(uid),
                                        "--regid=" + std::to_string(gid),
                                        groups.empty() ? std::string("--clear-groups") : "--groups=" + groups};
  std::vector<std::string> probe(asUser.begin() + 1, asUser.end());
  probe.insert(probe.end(), {VEMRO_HOST_RUNNER, "--help"});
  const vemrotest::ProgramRun r =
      access(asUser[0].c_str(), X_OK) == 0 ? vemrotest::RunProgram(asUser[0], probe) : vemrotest::ProgramRun{};
  if (r.status != 0) {
    why = "user " + std::to_string(uid) + " cannot run " + VEMRO_HOST_RUNNER + " through setpriv here: " + r.out;
    return {};
  }
  return asUser;
}

// The same for user 65534, the system's user without rights, its groups cleared.
inline std::vector<std::string> AsUserWithoutRights(std::string& why) { return AsUser(65534, 65534, "", why); }

}  // namespace importtest
#endif
