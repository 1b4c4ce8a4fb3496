// Command lines a new user types, through vemro-host and through scripts/import: every mistake
// the runner can know before the import is refused before anything runs; an answer the dialog
// cannot take fails the run without a saved document.
#include <gmock/gmock.h>

#include <filesystem>

#include "importrun_fixture.h"
#include "run_program.h"

namespace importtest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class CommandLineTest : public ImportTest {
 protected:
  // How far a run got: refused before any action, the import begun and then cancelled at its
  // dialog, or the import done.
  enum Reach { Nothing, ImportCancelled, ImportDone };

  vemrotest::ProgramRun RunHostWords(const std::vector<std::string>& words) const {
    std::vector<std::string> args{"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  }

  static vemrotest::ProgramRun RunScript(const std::vector<std::string>& words) {
    std::vector<std::string> args{VEMRO_IMPORT_SCRIPT};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram("/bin/bash", args, {{"VEMRO_BUILD_DIR", VEMRO_BUILD_ROOT}});
  }

  static void ExpectReach(const std::string& out, Reach reach) {
    // The banner of File > Open comes first in an import, the timing log last.
    EXPECT_EQ(out.find("File Opened from File Menu") != std::string::npos, reach != Nothing) << out;
    EXPECT_EQ(out.find("Total Run Time:") != std::string::npos, reach == ImportDone) << out;
    EXPECT_EQ(out.find("Object tree:") != std::string::npos, reach == ImportDone) << out;
  }
};

TEST_F(CommandLineTest, MistakesAreRefusedNamingTheirIdAndNothingIsSaved) {
  const std::string good = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  // Element grouping needs a file of version 2.50 or later.
  const std::string old = Save("old.VEMRO", vemro_test::WriteScene(SmallBuilding(20200)));
  const std::string saved = folder_ + "/out.c4d";
  struct Case {
    std::vector<std::string> answers;
    std::string file;
    int status;
    std::string says;
    Reach reach;
  };
  const Case cases[] = {
      // Disabled in this dialog: known only once the dialog is open, which the person cancels.
      {{"12110=on"}, old, 1, "--answer 12110: gadget 12110 is disabled in this dialog", ImportCancelled},
      {{"11306=on"}, good, 1, "--answer 11306: gadget 11306 is disabled in this dialog", ImportCancelled},
      // Known from the plug-in's dialog resources: the command line itself is refused.
      {{"99999=1"}, good, 2, "--answer 99999: no dialog of the plug-ins has gadget 99999", Nothing},
      {{"12101=on", "12405=big"}, good, 2, "--answer 12405: \"big\" is not a number", Nothing},
      {{"12101=maybe"}, good, 2, "--answer 12101: \"maybe\" is not a whole number, on or off", Nothing},
      // A gadget of the update dialog, which an import never opens: the whole import runs, and the
      // unused answer still keeps the document from being saved.
      {{"21502=x"}, good, 1, "--answer 21502: no dialog of this run has gadget 21502", ImportDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.back());
    std::vector<std::string> words;
    for (const std::string& a : c.answers) words.insert(words.end(), {"--answer", a});
    words.insert(words.end(), {"--open", c.file, "--tree", "--save", saved});
    const vemrotest::ProgramRun r = RunHostWords(words);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says));
    ExpectReach(r.out, c.reach);
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
}

#if !defined(_WIN32)
TEST_F(CommandLineTest, ImportScriptTakesOptionsBeforeTheFileAndTellsAFolder) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/tower.c4d";
  const std::string home = folder_ + "/script-home";
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string says;
    Reach reach;
  };
  const Case cases[] = {
      {{"--home", home, "--answer", "99999=1", scene}, 2, "no dialog of the plug-ins has gadget 99999", Nothing},
      {{folder_}, 1, "scripts/import: " + folder_ + " is a folder", Nothing},
      {{folder_ + "/missing.VEMRO"}, 1, "no such file", Nothing},
      // Options on both sides of the file.
      {{"--home", home, "--answer", "12101=on", scene, "--answer", "12102=off"}, 0, "Saved ", ImportDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    const vemrotest::ProgramRun r = RunScript(c.words);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says));
    EXPECT_THAT(r.out, Not(HasSubstr("unknown option")));
    ExpectReach(r.out, c.reach);
    EXPECT_EQ(std::filesystem::exists(saved), c.reach == ImportDone);
  }
}
#endif

}  // namespace
}  // namespace importtest
