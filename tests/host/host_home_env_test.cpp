// Where the host keeps its home when no home is given: VEMRO_HOST_HOME, else ".vemro-host" in the
// user's home folder. Path selectors and the preferences file follow the chosen home.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

#include "host_paths.h"
#include "host_test_support.h"
#include "host_world.h"

namespace hosttest {
namespace {

using ::testing::HasSubstr;

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = getenv(name)) {
      _had = true;
      _old = old;
    }
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (_had) setenv(_name.c_str(), _old.c_str(), 1);
    else unsetenv(_name.c_str());
  }

 private:
  std::string _name;
  std::string _old;
  bool _had = false;
};

class HostHomeTest : public HostTest {
 protected:
  // A host started without a home of its own; it stores one world container and ends.
  void RunHostWithoutHome(const std::string& expectedHome) {
    host::HostRuntime rt{host::HostOptions()};
    EXPECT_EQ(Utf8(rt.Home().GetString()), expectedHome);
    EXPECT_EQ(Utf8(host::GetHostFolder(host::HOSTPATH_PREFS).GetString()), expectedHome + "/prefs");
    EXPECT_EQ(Utf8(host::GetHostFolder(host::HOSTPATH_TEMP).GetString()), expectedHome + "/temp");
    EXPECT_TRUE(IsFolder(expectedHome + "/prefs"));
    EXPECT_TRUE(IsFolder(expectedHome + "/temp"));
    EXPECT_FALSE(host::GetHostFolder(2).GetString().Content());  // unknown selector
    host::BaseContainer bc;
    bc.SetInt32(1, 77);
    host::SetWorldPluginData(ID_DIALOG_COMMAND, bc, false);
  }

  // The world container a host with this explicit home reads back, or -1.
  int StoredValue(const std::string& home) {
    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(home));
    host::HostRuntime rt(options);
    const host::BaseContainer* bc = host::GetWorldPluginData(ID_DIALOG_COMMAND);
    return bc != nullptr ? bc->GetInt32(1, -1) : -1;
  }
};

TEST_F(HostHomeTest, EnvironmentChoosesTheHomeOfFoldersAndPreferences) {
  struct Case {
    const char* what;
    const char* env;       // VEMRO_HOST_HOME below home_, or nullptr / "" for none
    const char* expected;  // the home folder below home_
  };
  const Case cases[] = {
      {"variable set", "/moved/home", "/moved/home"},
      {"variable empty", "", "/user/.vemro-host"},
      {"variable unset", nullptr, "/user/.vemro-host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string env = c.env != nullptr && c.env[0] != '\0' ? home_ + c.env : std::string();
    ScopedEnv moved("VEMRO_HOST_HOME", c.env == nullptr ? nullptr : env.c_str());
    ScopedEnv user("HOME", (home_ + "/user").c_str());
    const std::string expected = home_ + c.expected;
    RunHostWithoutHome(expected);
    EXPECT_TRUE(IsFile(expected + "/prefs/world_plugins.prefs"));
    EXPECT_EQ(StoredValue(expected), 77);
    (void)!system(("rm -rf '" + home_ + "/moved' '" + home_ + "/user'").c_str());
  }
}

TEST_F(HostHomeTest, GivenHomeWinsOverTheEnvironment) {
  ScopedEnv moved("VEMRO_HOST_HOME", (home_ + "/moved").c_str());
  host::HostRuntime& rt = Start();
  EXPECT_EQ(Utf8(rt.Home().GetString()), home_);
  EXPECT_EQ(Utf8(host::GetHostFolder(host::HOSTPATH_PREFS).GetString()), home_ + "/prefs");
  runtime_.reset();
  EXPECT_TRUE(IsFile(home_ + "/prefs/world_plugins.prefs"));
  EXPECT_FALSE(IsFolder(home_ + "/moved"));
}

TEST_F(HostHomeTest, RunnerWithoutHomeKeepsItsPreferencesWhereTheVariableSays) {
  const std::string moved = home_ + "/moved";
  const std::string cmd = "VEMRO_HOST_HOME='" + moved + "' HOME='" + home_ + "/user' " +
                          HOST_RUNNER + " --plugin '" + HOST_TEST_PLUGIN +
                          "' --command 1000001 2>&1";
  for (const char* expected : {"run 1", "run 2"}) {
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_THAT(out, HasSubstr(expected));  // the count lives in the moved home
  }
  EXPECT_TRUE(IsFile(moved + "/prefs/world_plugins.prefs"));
  EXPECT_FALSE(IsFolder(home_ + "/user/.vemro-host"));
}

}  // namespace
}  // namespace hosttest
