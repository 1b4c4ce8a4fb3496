// Where the host keeps its home when no home is given: VEMRO_HOST_HOME, else ".vemro-host" in the
// user's home folder. Path selectors and the preferences file follow the chosen home.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host_paths.h"
#include "host_test_support.h"
#include "host_world.h"
#include "run_program.h"
#include "test_homes.h"
#include "test_temp_folder.h"

namespace hosttest {
namespace {

using ::testing::HasSubstr;

// The variable that names the user's home folder on this platform.
#if defined(_WIN32)
constexpr const char* kUserHome = "USERPROFILE";
#else
constexpr const char* kUserHome = "HOME";
#endif

void SetVariable(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value != nullptr ? value : "");  // an empty value removes it
#else
  if (value != nullptr) setenv(name, value, 1);
  else unsetenv(name);
#endif
}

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
    SetVariable(name, value);
  }
  ~ScopedEnv() { SetVariable(_name.c_str(), _had ? _old.c_str() : nullptr); }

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
    EXPECT_EQ(Utf8(rt.Home().GetString()), vemrotest::NativePath(expectedHome));
    EXPECT_EQ(Utf8(host::GetHostFolder(host::HOSTPATH_PREFS).GetString()), vemrotest::NativePath(expectedHome + "/prefs"));
    EXPECT_EQ(Utf8(host::GetHostFolder(host::HOSTPATH_TEMP).GetString()), vemrotest::NativePath(expectedHome + "/temp"));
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
    ScopedEnv user(kUserHome, (home_ + "/user").c_str());
    const std::string expected = home_ + c.expected;
    RunHostWithoutHome(expected);
    EXPECT_TRUE(IsFile(expected + "/prefs/world_plugins.prefs"));
    EXPECT_EQ(StoredValue(expected), 77);
    vemrotest::RemoveTree(home_ + "/moved");
    vemrotest::RemoveTree(home_ + "/user");
  }
}

TEST_F(HostHomeTest, GivenHomeWinsOverTheEnvironment) {
  ScopedEnv moved("VEMRO_HOST_HOME", (home_ + "/moved").c_str());
  host::HostRuntime& rt = Start();
  EXPECT_EQ(Utf8(rt.Home().GetString()), vemrotest::NativePath(home_));
  EXPECT_EQ(Utf8(host::GetHostFolder(host::HOSTPATH_PREFS).GetString()), vemrotest::NativePath(home_ + "/prefs"));
  runtime_.reset();
  EXPECT_TRUE(IsFile(home_ + "/prefs/world_plugins.prefs"));
  EXPECT_FALSE(IsFolder(home_ + "/moved"));
}

TEST_F(HostHomeTest, RunnerWithoutHomeKeepsItsPreferencesWhereTheVariableSays) {
  const std::string moved = home_ + "/moved";
  const std::vector<vemrotest::EnvChange> env = {{"VEMRO_HOST_HOME", moved}, {kUserHome, home_ + "/user"}};
  for (const char* expected : {"run 1", "run 2"}) {
    const vemrotest::ProgramRun run =
        vemrotest::RunProgram(HOST_RUNNER, "--plugin '" + std::string(HOST_TEST_PLUGIN) + "' --command 1000001", env);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr(expected));  // the count lives in the moved home
  }
  EXPECT_TRUE(IsFile(moved + "/prefs/world_plugins.prefs"));
  EXPECT_FALSE(IsFolder(home_ + "/user/.vemro-host"));
}

// The tests run with homes of the build: a host one of them starts without a home of its own, or
// a runner or script started without one, keeps its home there and not in the home of whoever
// runs the tests.
TEST(TestHomes, TestsRunWithTheHomesOfTheBuild) {
  const auto variable = [](const char* name) {
    const char* value = getenv(name);
    return std::string(value != nullptr ? value : "(unset)");
  };
  EXPECT_EQ(variable(kUserHome), vemrotest::TestHomes() + "/user");
  EXPECT_EQ(variable("VEMRO_HOST_HOME"), vemrotest::TestHomes() + "/vemro-host");
  EXPECT_TRUE(std::filesystem::path(vemrotest::TestHomes()).is_absolute());
}

}  // namespace
}  // namespace hosttest
