// An answer for a gadget that another gadget's value keeps disabled: the refusal names that gadget
// and its value, where the value came from (the stored settings of the last import, this command
// line, the defaults) and the answer that enables the gadget; that answer does.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "importrun_fixture.h"
#include "run_program.h"

namespace importtest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string IdOf(const std::string& answer) { return answer.substr(0, answer.find('=')); }

class DisabledAnswersTest : public ImportTest {
 protected:
  vemrotest::ProgramRun RunHost(const std::string& home, const std::vector<std::string>& answers,
                                const std::string& scene, const std::string& saved) const {
    std::vector<std::string> args{"--home", home, "--plugin", VEMRO_PLUGIN_DIR};
    for (const std::string& a : answers) args.insert(args.end(), {"--answer", a});
    args.insert(args.end(), {"--open", scene, "--save", saved});
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  }
};

TEST_F(DisabledAnswersTest, TheRefusalNamesWhatDisablesTheGadgetAndTheAnswerThatEnablesIt) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/tower.c4d";
  const std::string dialog =
      " is disabled in this dialog (dialog \"Vemro importer for Cinema4D\"); a person cannot set it: ";
  struct Case {
    // Answers of earlier imports into the same home, each of an import of its own (a box an earlier
    // answer disables is refused); none: a new home.
    std::vector<std::string> earlier;
    std::vector<std::string> answers;
    std::string says;
    std::vector<std::vector<std::string>> enabling;  // answers the refusal names, each taken with the refused one
  };
  const Case cases[] = {
      {{"12201=off"}, {"12204=on"},
       "--answer 12204: gadget 12204" + dialog +
           "gadget 12201=off disables it (the stored settings of the last import); --answer 12201=on enables it, "
           "or --answer 11404=0 for the defaults\n",
       {{"12201=on"}, {"11404=0"}}},
      {{"12210=off"}, {"12206=3"},
       "--answer 12206: gadget 12206" + dialog +
           "gadget 12210=off disables it (the stored settings of the last import); --answer 12210=on enables it, "
           "or --answer 11404=0 for the defaults\n",
       {{"12210=on"}, {"11404=0"}}},
      {{}, {"12201=off", "12204=on"},
       "--answer 12204: gadget 12204" + dialog +
           "gadget 12201=off disables it (--answer 12201=off on this command line); --answer 12201=on enables it\n",
       {}},
      {{}, {"12206=3", "12210=0"},
       "--answer 12206: gadget 12206" + dialog +
           "gadget 12210=off disables it (--answer 12210=0 on this command line); --answer 12210=on enables it\n",
       {}},
      // A stored setting chosen again on the command line is told as the command line's.
      {{"12201=off"}, {"12201=off", "12204=on"},
       "--answer 12204: gadget 12204" + dialog +
           "gadget 12201=off disables it (--answer 12201=off on this command line); --answer 12201=on enables it\n",
       {}},
      // The unit length is disabled as the dialog starts in a new home.
      {{}, {"12408=5"},
       "--answer 12408: gadget 12408" + dialog +
           "gadget 12407=off disables it (the defaults); --answer 12407=on enables it\n",
       {{"12407=on"}}},
      // Two boxes disable the projection: material groups, and the assignment they enable. The
      // answer keeping a disabled box off counts as the person's value.
      {{}, {"12210=off", "12201=off", "12206=2"},
       "--answer 12206: gadget 12206" + dialog +
           "gadgets 12210=off and 12201=off disable it (12210: --answer 12210=off on this command line; 12201: "
           "--answer 12201=off on this command line); --answer 12210=on --answer 12201=on enable it\n",
       {{"12210=on", "12201=on"}}},
      {{"12201=off"}, {"12210=off", "12206=3"},
       "--answer 12206: gadget 12206" + dialog +
           "gadgets 12210=off and 12201=off disable it (12210: --answer 12210=off on this command line; 12201: the "
           "stored settings of the last import); --answer 12210=on --answer 12201=on enable it\n",
       {{"12210=on", "12201=on"}}},
      {{"12201=off", "12210=off"}, {"12206=3"},
       "--answer 12206: gadget 12206" + dialog +
           "gadgets 12210=off and 12201=off disable it (12210: the stored settings of the last import; 12201: the "
           "stored settings of the last import); --answer 12210=on --answer 12201=on enable it, or --answer 11404=0 "
           "for the defaults\n",
       {{"12210=on", "12201=on"}, {"11404=0"}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string home = folder_ + "/home" + std::to_string(n++);
    for (const std::string& answer : c.earlier) {
      const vemrotest::ProgramRun earlier = RunHost(home, {answer}, scene, saved);
      ASSERT_EQ(earlier.status, 0) << earlier.out;
      std::filesystem::remove(saved);
    }
    const vemrotest::ProgramRun r = RunHost(home, c.answers, scene, saved);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: " + c.says));
    EXPECT_FALSE(std::filesystem::exists(saved));
    // Each answer the refusal names lets the refused one through.
    for (const std::vector<std::string>& enabling : c.enabling) {
      SCOPED_TRACE(enabling.front());
      // The person changes the answers the refusal names and keeps the others.
      std::vector<std::string> answers = enabling;
      for (const std::string& a : c.answers)
        if (std::none_of(enabling.begin(), enabling.end(), [&a](const std::string& e) { return IdOf(e) == IdOf(a); }))
          answers.push_back(a);
      // In a copy of the home, with the stored settings the refusal named.
      const std::string taken = folder_ + "/taken";
      std::filesystem::remove_all(taken);
      if (std::filesystem::exists(home)) std::filesystem::copy(home, taken, std::filesystem::copy_options::recursive);
      const vemrotest::ProgramRun withIt = RunHost(taken, answers, scene, saved);
      EXPECT_EQ(withIt.status, 0) << withIt.out;
      EXPECT_THAT(withIt.out, Not(HasSubstr("is disabled")));
      EXPECT_TRUE(std::filesystem::remove(saved));
    }
  }
}

// Where no check boxes enable the gadget, the refusal says what the dialog tells of the cause and
// what enables it; that does.
TEST_F(DisabledAnswersTest, WhereNoBoxEnablesTheGadgetTheRefusalSaysWhatDisablesIt) {
  const std::string tower = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string old = Save("old.VEMRO", vemro_test::WriteScene(SmallBuilding(20200)));
  const std::string earlier = folder_ + "/earlier.c4d";
  const std::string saved = folder_ + "/tower.c4d";
  const std::string home = folder_ + "/home";
  const std::string dialog =
      " is disabled in this dialog (dialog \"Vemro importer for Cinema4D\"); a person cannot set it: ";
  struct Case {
    std::vector<std::string> words;    // the refused run, without its save
    std::string says;
    std::vector<std::string> enabled;  // a run the refusal names as what enables it
  };
  const Case cases[] = {
      {{"--answer", "12110=on", "--open", old},
       "--answer 12110: gadget 12110" + dialog +
           "the file's version 2.20 disables it; a file of version 2.50 or later enables it\n",
       {"--answer", "12110=on", "--open", tower}},
      {{"--answer", "11306=on", "--open", tower},
       "--answer 11306: gadget 11306" + dialog +
           "the active document holds no earlier import, which disables it; --load a document that holds one "
           "before the import enables it\n",
       {"--load", earlier, "--answer", "11306=on", "--import", tower}},
  };
  const auto run = [&](std::vector<std::string> words) {
    std::vector<std::string> args{"--home", home, "--plugin", VEMRO_PLUGIN_DIR};
    words.insert(words.end(), {"--save", saved});
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  };
  const vemrotest::ProgramRun first = run({"--open", tower});
  ASSERT_EQ(first.status, 0) << first.out;
  std::filesystem::rename(saved, earlier);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const vemrotest::ProgramRun r = run(c.words);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: " + c.says));
    EXPECT_FALSE(std::filesystem::exists(saved));
    const vemrotest::ProgramRun withIt = run(c.enabled);
    EXPECT_EQ(withIt.status, 0) << withIt.out;
    EXPECT_THAT(withIt.out, Not(HasSubstr("is disabled")));
    EXPECT_TRUE(std::filesystem::remove(saved));
  }
}

}  // namespace
}  // namespace importtest
