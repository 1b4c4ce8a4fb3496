// Shared pieces of the version-check tests: the built plug-in in a host of its own, an HTTPS
// server trusted through the updater's certificate-authority setting, and what the check showed.
#pragma once

#include <dirent.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "../plugin/plugin_fixture.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Updater.h"
#include "VEMRO_import_c4d_UpdaterSettings.h"
#include "host_paths.h"
#include "host_plugins.h"
#include "host_resources.h"
#include "host_world.h"
#include "https_test_server.h"

namespace updatertest {

// One authority for the whole program: the server certificates of every test come from it.
inline httpstest::TestAuthority& Authority() {
  static httpstest::TestAuthority authority("Vemro test authority");
  return authority;
}

inline int OpenFileDescriptors() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d) != nullptr) ++n;
    closedir(d);
  }
  return n;
}

class UpdaterTest : public plugintest::PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    // The loopback server is reached directly, whatever proxy the machine names.
    setenv("no_proxy", "*", 1);
    setenv("NO_PROXY", "*", 1);
    Start();
    ASSERT_EQ(loadResult_, 0);
    caFile_ = home_ + "/ca.pem";
    ASSERT_TRUE(Authority().WritePem(caFile_));
  }

  // Points the version check at address, trusting the test authority.
  void Configure(const std::string& address, host::Int32 totalTimeoutMs = 10000) {
    host::BaseContainer bc;
    bc.SetString(UPDATER_SETTING_ADDRESS, host::FromUtf8(address));
    bc.SetString(UPDATER_SETTING_CA_FILE, host::FromUtf8(caFile_));
    bc.SetInt32(UPDATER_SETTING_CONNECT_TIMEOUT, 5000);
    bc.SetInt32(UPDATER_SETTING_TOTAL_TIMEOUT, totalTimeoutMs);
    host::SetWorldPluginData(vemro::ID_UPDATER, bc, false);
  }

  // The updater command as a person runs it from the menu.
  bool RunCommand() {
    runtime_->Records() = host::HostRecords();
    return host::CallCommand(vemro::ID_UPDATER);
  }

  std::string PluginString(host::Int32 id) const {
    host::PluginScope scope(Plugin());
    return plugintest::Utf8(host::GeLoadString(id));
  }

  std::string LocalCopy() const {
    return plugintest::Utf8(
        host::Filename(host::GetHostFolder(host::HOSTPATH_PREFS), host::Filename(UPDATER_LOCAL_FILE_NAME))
            .GetString());
  }
  bool LocalCopyExists() const { return access(LocalCopy().c_str(), F_OK) == 0; }

  std::string caFile_;
};

}  // namespace updatertest
