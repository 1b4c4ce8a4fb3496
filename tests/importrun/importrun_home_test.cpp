// The home of a run, named by --home, by VEMRO_HOST_HOME or the default one: a home that is no
// folder, or that cannot be made or written into, would lose the run's settings and send the
// import to its internal materials without a word. It is refused before anything runs.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "importrun_fixture.h"
#include "run_program.h"
#include "test_temp_folder.h"

namespace importtest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class HomeFolderTest : public ImportTest {
 protected:
  // Nothing ran: no home named as the run's, no import, no saved document.
  static void ExpectNothingRan(const std::string& out) {
    EXPECT_THAT(out, Not(HasSubstr("stored settings in")));
    EXPECT_THAT(out, Not(HasSubstr("File Opened from")));
    EXPECT_THAT(out, Not(HasSubstr("Saved ")));
  }
};

TEST_F(HomeFolderTest, HomesThatAreNoFolderOrCannotBeMadeAreRefusedBeforeAnythingRuns) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/tower.c4d";
  const std::string plain = folder_ + "/plain";
  { std::ofstream(plain) << "x"; }
  std::filesystem::create_directories(folder_ + "/user");
  { std::ofstream(folder_ + "/user/.vemro-host") << "x"; }
#if defined(_WIN32)
  const char* userVariable = "USERPROFILE";
#else
  const char* userVariable = "HOME";
#endif
  const std::string notAFolder = ": it is not a folder; the stored settings are kept in a folder\n";
  struct Case {
    std::vector<std::string> words;
    std::vector<vemrotest::EnvChange> env;
    std::string says;
  };
  const Case cases[] = {
      {{"--home", plain}, {}, "--home " + vemrotest::NativePath(plain) + notAFolder},
      {{}, {{"VEMRO_HOST_HOME", plain}}, "VEMRO_HOST_HOME " + vemrotest::NativePath(plain) + notAFolder},
      // The default home, in the user's folder.
      {{},
       {{"VEMRO_HOST_HOME", "", true}, {userVariable, folder_ + "/user"}},
       "the home " + vemrotest::NativePath(folder_ + "/user/.vemro-host") + notAFolder},
      {{"--home", plain + "/home"},
       {},
       "--home " + vemrotest::NativePath(plain + "/home") + ": it cannot be made: " + vemrotest::NativePath(plain) +
           " is not a folder\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--plugin", VEMRO_PLUGIN_DIR, "--import", scene, "--materials", "--save", saved});
    const vemrotest::ProgramRun r = vemrotest::RunProgram(VEMRO_HOST_RUNNER, words, c.env);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: " + c.says)) << r.out;
    ExpectNothingRan(r.out);
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_EQ(vemrotest::FileBytes(plain), "x");
    EXPECT_EQ(vemrotest::FileBytes(folder_ + "/user/.vemro-host"), "x");
  }
}

#if !defined(_WIN32)
// Rights bind every user but the superuser: where the tests run as root, the runs are made as
// another user (65534, the system's user without rights), through setpriv.
TEST_F(HomeFolderTest, HomesTheUserCannotWriteIntoAreRefusedBeforeAnythingRuns) {
  std::vector<std::string> asUser;
  if (geteuid() == 0) {
    asUser = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    std::vector<std::string> probe(asUser.begin() + 1, asUser.end());
    probe.insert(probe.end(), {VEMRO_HOST_RUNNER, "--help"});
    const vemrotest::ProgramRun r = access(asUser[0].c_str(), X_OK) == 0
                                        ? vemrotest::RunProgram(asUser[0], probe)
                                        : vemrotest::ProgramRun{};
    if (r.status != 0)
      GTEST_SKIP() << "the tests run as root, and user 65534 cannot run " << VEMRO_HOST_RUNNER
                   << " through setpriv here: " << r.out;
  }
  namespace fs = std::filesystem;
  fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  const std::string locked = folder_ + "/locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  struct Case {
    std::string home, says;
  };
  const Case cases[] = {
      {locked, "--home " + locked + ": cannot write into it: Permission denied\n"},
      {locked + "/home", "--home " + locked + "/home: it cannot be made: cannot write into " + locked +
                             ": Permission denied\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    std::vector<std::string> words = asUser;
    words.insert(words.end(), {VEMRO_HOST_RUNNER, "--home", c.home, "--plugin", VEMRO_PLUGIN_DIR, "--plugins"});
    const std::string program = words.front();
    words.erase(words.begin());
    const vemrotest::ProgramRun r = vemrotest::RunProgram(program, words);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: " + c.says)) << r.out;
    ExpectNothingRan(r.out);
    EXPECT_THAT(r.out, Not(HasSubstr("plugin "))) << r.out;
    EXPECT_TRUE(fs::is_empty(locked));
  }
}
#endif

}  // namespace
}  // namespace importtest
