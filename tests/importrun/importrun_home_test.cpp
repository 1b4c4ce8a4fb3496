// The home of a run, named by --home, by VEMRO_HOST_HOME or the default one: a home that is no
// folder, or that cannot be made or written into, would lose the run's settings and send the
// import to its internal materials without a word. It is refused before anything runs.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#endif

#include "importrun_fixture.h"
#include "other_user.h"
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

// A home made only of blanks (white space) names no folder: it is refused before anything runs, as
// an empty --home is, whether --home or VEMRO_HOST_HOME names it, and nothing is made in the
// folder it would be taken against. Blanks around other characters are part of a name.
TEST_F(HomeFolderTest, HomesMadeOnlyOfBlanksAreRefusedBeforeAnythingRuns) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/tower.c4d";
  const std::string work = folder_ + "/work";
  std::filesystem::create_directories(work);
#if defined(_WIN32)
  const char* userVariable = "USERPROFILE";
#else
  const char* userVariable = "HOME";
#endif
  const std::string option = "vemro-host: --home needs a folder, not a name made only of blanks\n";
  const std::string variable = "vemro-host: VEMRO_HOST_HOME needs a folder, not a name made only of blanks\n";
  struct Case {
    std::vector<std::string> words;
    std::string home;  // VEMRO_HOST_HOME; empty: unset
    std::string says;
  };
  const Case cases[] = {
      {{"--home", " "}, "", option},
      {{"--home", "\t"}, "", option},
      {{"--home", " \t\r\n "}, "", option},
      {{}, " ", variable},
      {{}, "\t \t", variable},
      // A home named on the command line is the home, whatever the variable holds.
      {{"--home", "\t"}, folder_ + "/variable-home", option},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words) + " " + ::testing::PrintToString(c.home));
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--plugin", VEMRO_PLUGIN_DIR, "--open", scene, "--save", saved});
    std::vector<vemrotest::EnvChange> env = {{userVariable, folder_ + "/user"}};
    env.push_back(c.home.empty() ? vemrotest::EnvChange{"VEMRO_HOST_HOME", "", true}
                                 : vemrotest::EnvChange{"VEMRO_HOST_HOME", c.home});
    const vemrotest::ProgramRun r =
        vemrotest::RunProgram(VEMRO_HOST_RUNNER, words, env, vemrotest::Streams::Both, vemrotest::OutputWatch(), work);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says)) << r.out;
    ExpectNothingRan(r.out);
    EXPECT_TRUE(std::filesystem::is_empty(work)) << r.out;
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/user"));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/variable-home"));
  }
  // Blanks before and inside a name: the home is that folder, in the folder it is taken against.
#if defined(_WIN32)
  const std::string named = " my home";  // no tab in a Windows name
#else
  const std::string named = " \tmy home";
#endif
  const vemrotest::ProgramRun r =
      vemrotest::RunProgram(VEMRO_HOST_RUNNER, {"--home", named, "--plugin", VEMRO_PLUGIN_DIR, "--plugins"}, {},
                            vemrotest::Streams::Both, vemrotest::OutputWatch(), work);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(std::filesystem::is_directory(work + "/" + named + "/prefs")) << r.out;
}

#if !defined(_WIN32)
// Rights bind every user but the superuser: where the tests run as root, the runs are made as
// another user (65534, the system's user without rights), through setpriv.
TEST_F(HomeFolderTest, HomesTheUserCannotWriteIntoAreRefusedBeforeAnythingRuns) {
  std::vector<std::string> asUser;
  if (geteuid() == 0) {
    std::string why;
    asUser = AsUserWithoutRights(why, {VEMRO_HOST_RUNNER, "--help"});
    if (asUser.empty()) GTEST_SKIP() << "the tests run as root, and " << why;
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

// Without HOME (unset, empty, or no full path: blanks or a relative name, which would lead into the
// working folder) and VEMRO_HOST_HOME, the home is ".vemro-host" in the folder the system's user
// database gives the user, never one under /tmp that any user could make first nor one in the
// working folder; a user the database gives none is refused before anything runs. The runs are made as users other
// than the one running the tests (through setpriv, which takes root), so that nothing is written
// into a real user's home: user 65534, the system's user without rights, and a user id the
// database has no entry for.
TEST_F(HomeFolderTest, WithoutHomeTheUserDatabaseGivesIt) {
  if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "runs as other users need root and setpriv";
  const struct passwd* nobody = getpwuid(65534);
  if (nobody == nullptr || nobody->pw_dir == nullptr || nobody->pw_dir[0] != '/')
    GTEST_SKIP() << "the user database gives user 65534 no home here";
  const std::string expected = std::string(nobody->pw_dir == std::string("/") ? "" : nobody->pw_dir) + "/.vemro-host";
  uid_t unknown = 54321;
  while (getpwuid(unknown) != nullptr) ++unknown;
  const bool sharedBefore = std::filesystem::exists("/tmp/.vemro-host");
  namespace fs = std::filesystem;
  fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  const std::string id = std::to_string(unknown);
  struct Case {
    uid_t user;
    std::vector<vemrotest::EnvChange> env;
    std::string says;
  };
  const std::vector<vemrotest::EnvChange> unset = {{"HOME", "", true}, {"VEMRO_HOST_HOME", "", true}};
  const std::vector<vemrotest::EnvChange> empty = {{"HOME", ""}, {"VEMRO_HOST_HOME", "", true}};
  const std::vector<vemrotest::EnvChange> blank = {{"HOME", "   "}, {"VEMRO_HOST_HOME", "", true}};
  const std::vector<vemrotest::EnvChange> relative = {{"HOME", "user"}, {"VEMRO_HOST_HOME", "", true}};
  const std::string none = "vemro-host: HOME is unset, empty or no full path, and user " + id +
                           " has no entry in the user database; name the home with --home DIR or VEMRO_HOST_HOME, "
                           "or set HOME\n";
  const Case cases[] = {
      {65534, unset, expected},
      {65534, empty, expected},
      {unknown, unset, none},
      {unknown, empty, none},
      {65534, blank, expected},
      {unknown, blank, none},
      {65534, relative, expected},
      {unknown, relative, none},
  };
  // Where a home by a HOME that is no full path would be made.
  const std::string work = folder_ + "/work";
  fs::create_directory(work);
  fs::permissions(work, fs::perms::all);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.user) +
                 (c.env.front().unset ? " without HOME" : " with HOME \"" + c.env.front().value + "\""));
    const std::string user = std::to_string(c.user);
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        "/usr/bin/setpriv",
        {"--reuid=" + user, "--regid=" + user, "--clear-groups", VEMRO_HOST_RUNNER, "--plugin", VEMRO_PLUGIN_DIR,
         "--plugins"},
        c.env, vemrotest::Streams::Both, vemrotest::OutputWatch(), work);
    EXPECT_TRUE(fs::is_empty(work)) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says)) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("/tmp/.vemro-host"))) << r.out;
    // The user without an entry is refused; user 65534 runs or is refused by its home's rights.
    if (c.user == unknown) {
      EXPECT_EQ(r.status, 2) << r.out;
      ExpectNothingRan(r.out);
    }
  }
  if (!sharedBefore) {
    EXPECT_FALSE(std::filesystem::exists("/tmp/.vemro-host"));
  }
}
#endif

}  // namespace
}  // namespace importtest
