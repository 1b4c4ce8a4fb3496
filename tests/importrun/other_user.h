// Runs of programs as another user than root, where rights bind: user 65534, the system's user
// without rights, or another user given by number, through setpriv.
#pragma once

#if !defined(_WIN32)
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "run_program.h"
#include "test_temp_folder.h"

namespace importtest {

// The command words that run a program as user uid with group gid and the supplementary groups
// listed in groups (a comma-separated list; empty: none), once a trial run of trial (a program and
// its arguments) that way succeeded; none, with the reason in why, where the tests do not run as
// root or the user cannot run it. setpriv starts a program in a folder the user may not enter,
// which the program then cannot read in: the trial is what the test runs, not less.
inline std::vector<std::string> AsUser(unsigned uid, unsigned gid, const std::string& groups, std::string& why,
                                       const std::vector<std::string>& trial) {
  if (geteuid() != 0) {
    why = "runs as another user take root";
    return {};
  }
  const std::vector<std::string> asUser{"/usr/bin/setpriv", "--reuid=" + std::to_string(uid),
                                        "--regid=" + std::to_string(gid),
                                        groups.empty() ? std::string("--clear-groups") : "--groups=" + groups};
  std::vector<std::string> probe(asUser.begin() + 1, asUser.end());
  probe.insert(probe.end(), trial.begin(), trial.end());
  const vemrotest::ProgramRun r =
      access(asUser[0].c_str(), X_OK) == 0 ? vemrotest::RunProgram(asUser[0], probe) : vemrotest::ProgramRun{};
  if (r.status != 0) {
    std::string words;
    for (const std::string& word : trial) words += " " + word;
    why = "user " + std::to_string(uid) + " cannot run" + words + " through setpriv here: " + r.out;
    return {};
  }
  return asUser;
}

// The same for user 65534, the system's user without rights, its groups cleared.
inline std::vector<std::string> AsUserWithoutRights(std::string& why, const std::vector<std::string>& trial) {
  return AsUser(65534, 65534, "", why, trial);
}

// The same for runs of vemro-host that load the plug-ins of plugins and keep a home in the tests'
// temporary folder: the trial run lists the plug-ins with a home of the user's own there.
inline std::vector<std::string> PluginRunsAsUser(unsigned uid, unsigned gid, const std::string& groups,
                                                 std::string& why, const std::string& plugins = VEMRO_PLUGIN_DIR) {
  if (geteuid() != 0) {
    why = "runs as another user take root";
    return {};
  }
  std::error_code ec;
  const std::string folder = vemrotest::MakeTempFolder("vemro_other_user_");
  if (folder == std::filesystem::temp_directory_path(ec).generic_string()) {
    why = "no folder can be made in the tests' temporary folder for a trial run as user " + std::to_string(uid);
    return {};
  }
  std::vector<std::string> asUser;
  if (chown(folder.c_str(), uid, gid) != 0)
    why = "a folder of the tests cannot be given to user " + std::to_string(uid) + " for a trial run";
  else
    asUser = AsUser(uid, gid, groups, why,
                    {VEMRO_HOST_RUNNER, "--home", folder + "/home", "--plugin", plugins, "--plugins"});
  vemrotest::RemoveTree(folder);
  return asUser;
}

inline std::vector<std::string> PluginRunsAsUserWithoutRights(std::string& why,
                                                               const std::string& plugins = VEMRO_PLUGIN_DIR) {
  return PluginRunsAsUser(65534, 65534, "", why, plugins);
}

}  // namespace importtest
#endif
