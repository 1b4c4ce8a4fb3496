// Command lines a new user types, through vemro-host and through scripts/import: every mistake
// the runner can know before the import is refused before anything runs; an answer the dialog
// cannot take fails the run without a saved document.
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <utility>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "importrun_fixture.h"
#include "other_user.h"
#include "private_dev_namespace.h"
#include "run_program.h"
#include "test_temp_folder.h"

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

  static vemrotest::ProgramRun RunScript(const std::vector<std::string>& words, const std::string& cwd = "") {
    std::vector<std::string> args{VEMRO_IMPORT_SCRIPT};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram("/bin/bash", args, {{"VEMRO_BUILD_DIR", VEMRO_BUILD_ROOT}}, vemrotest::Streams::Both,
                                 vemrotest::OutputWatch(), cwd);
  }

#if !defined(_WIN32)
  // A run whose standard output goes to the file out, as a shell's "> out" sends it; what it
  // printed on standard error is collected. Started by launcher (empty: none) with its words.
  vemrotest::ProgramRun RunHostToFile(const std::vector<std::string>& words, const std::string& out,
                                      const std::vector<std::string>& launcher = {},
                                      const std::string& before = "") const {
    std::vector<std::string> args = launcher;
    args.insert(args.end(), {"/bin/sh", "-c", before + "\"$0\" \"$@\" > \"$VEMRO_TEST_OUT\"", VEMRO_HOST_RUNNER,
                             "--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR});
    args.insert(args.end(), words.begin(), words.end());
    const std::string program = args.front();
    args.erase(args.begin());
    return vemrotest::RunProgram(program, args, {{"VEMRO_TEST_OUT", out}});
  }
#endif

  // A refusal of the command line: its line, then the pointer to the whole usage.
  static void ExpectRefusedWithPointer(const std::string& out, const std::string& says) {
    const size_t at = out.find(says);
    ASSERT_NE(at, std::string::npos) << out;
    const std::string pointer = "\nusage: vemro-host [options] ACTION... (--help for more)\n";
    ASSERT_NE(out.find('\n', at), std::string::npos) << out;
    EXPECT_EQ(out.compare(out.find('\n', at), pointer.size(), pointer), 0) << out;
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
      {{"12101=on", "12405=big"}, good, 2, "--answer 12405: \"big\" is not a decimal number", Nothing},
      {{"12101=maybe"}, good, 2, "--answer 12101: \"maybe\" is not on or off (or 1 or 0)", Nothing},
      // Combo boxes offer their entries only: the material target 0 or 1, projections 0 to 6.
      {{"12107=7"}, good, 2, "--answer 12107: \"7\" is not one of the choices of gadget 12107: 0, 1", Nothing},
      {{"12206=-1"}, good, 2, "--answer 12206: \"-1\" is not one of the choices of gadget 12206: 0, 1, 2, 3, 4, 5, 6",
       Nothing},
      // A button takes a press alone; answers act in their order, so a second for the same gadget
      // would undo the first.
      {{"11408=off"}, good, 2, "--answer 11408: \"off\" is not a press (on or 1) (dialog \"Vemro importer for Cinema4D\")",
       Nothing},
      {{"12405=2", "12101=on", "12405=3"}, good, 2,
       "--answer 12405: gadget 12405 is answered twice, --answer 12405=2 and --answer 12405=3", Nothing},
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
    // Refused before anything runs, every refusal in one form.
    if (c.status == 2) ExpectRefusedWithPointer(r.out, c.says);
    ExpectReach(r.out, c.reach);
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
}

TEST_F(CommandLineTest, NumbersOutsideTheirFieldsRangeAreRefusedNamingIt) {
  const std::string good = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/out.c4d";
  const std::string scale = "is not within the range of gadget 12405: 0.0001 to 1000";
  const std::string tolerance = "is not within the range of gadget 12505: 0 to 10000";
  struct Case {
    std::vector<std::string> answers;
    std::string says;
  };
  const Case cases[] = {
      {{"12407=off", "12405=0"}, "--answer 12405: \"0\" " + scale},
      {{"12407=off", "12405=-1"}, "--answer 12405: \"-1\" " + scale},
      {{"12407=off", "12405=nan"}, "--answer 12405: \"nan\" " + scale},
      {{"12407=off", "12405=0.00001"}, "--answer 12405: \"0.00001\" " + scale},
      {{"12405=1000.01"}, "--answer 12405: \"1000.01\" " + scale},
      {{"12405=inf"}, "--answer 12405: \"inf\" " + scale},
      {{"12505=1e9"}, "--answer 12505: \"1e9\" " + tolerance},
      {{"12505=-0.001"}, "--answer 12505: \"-0.001\" " + tolerance},
      {{"12505=-inf"}, "--answer 12505: \"-inf\" " + tolerance},
      {{"12407=on", "12408=0.09"}, "--answer 12408: \"0.09\" is not within the range of gadget 12408: 0.1 to 1000"},
      {{"12408=1001"}, "--answer 12408: \"1001\" is not within the range of gadget 12408: 0.1 to 1000"},
      {{"12381=0.0009"}, "--answer 12381: \"0.0009\" is not within the range of gadget 12381: 0.001 to 10000"},
      {{"12381=10001"}, "--answer 12381: \"10001\" is not within the range of gadget 12381: 0.001 to 10000"},
      // Angle fields take degrees.
      {{"12371=181"}, "--answer 12371: \"181\" is not within the range of gadget 12371: 0 to 180 degrees"},
      {{"12371=-1"}, "--answer 12371: \"-1\" is not within the range of gadget 12371: 0 to 180 degrees"},
      {{"12513=90.5"}, "--answer 12513: \"90.5\" is not within the range of gadget 12513: 0 to 90 degrees"},
      {{"12513=NAN"}, "--answer 12513: \"NAN\" is not within the range of gadget 12513: 0 to 90 degrees"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.back());
    std::vector<std::string> words;
    for (const std::string& a : c.answers) words.insert(words.end(), {"--answer", a});
    words.insert(words.end(), {"--open", good, "--tree", "--save", saved});
    const vemrotest::ProgramRun r = RunHostWords(words);
    EXPECT_EQ(r.status, 2) << r.out;
    ExpectRefusedWithPointer(r.out, c.says + " (dialog \"Vemro importer for Cinema4D\")");
    ExpectReach(r.out, Nothing);
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
  // The ends of every range are taken, the angles in degrees.
  for (const std::vector<std::string>& answers :
       {std::vector<std::string>{"12405=0.0001", "12505=10000", "12381=0.001", "12371=0", "12513=0"},
        std::vector<std::string>{"12407=on", "12408=1000", "12505=0", "12381=10000", "12371=180", "12513=90"}}) {
    SCOPED_TRACE(answers.front());
    std::vector<std::string> words;
    for (const std::string& a : answers) words.insert(words.end(), {"--answer", a});
    words.insert(words.end(), {"--open", good, "--tree", "--save", saved});
    const vemrotest::ProgramRun r = RunHostWords(words);
    EXPECT_EQ(r.status, 0) << r.out;
    ExpectReach(r.out, ImportDone);
    EXPECT_TRUE(std::filesystem::exists(saved));
    std::filesystem::remove(saved);
  }
}

// Each answer is judged by the dialog as it stands with every answer in: one that another answer
// disables is refused in either order, as one for a gadget that no answer enables is.
TEST_F(CommandLineTest, AnswersThatOtherAnswersDisableAreRefusedInEitherOrder) {
  const std::string good = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/out.c4d";
  struct Case {
    std::string disabling, disabled;
    host::Int32 id;
  };
  const Case cases[] = {
      {"12407=on", "12405=0.01", 12405},  // the scale with the unit scale on
      {"12210=off", "12206=3", 12206},    // the projection without material groups
      {"12407=off", "12408=5", 12408},    // the unit length without the unit scale
  };
  for (const Case& c : cases) {
    for (const bool disablingFirst : {true, false}) {
      SCOPED_TRACE(c.disabled + (disablingFirst ? " after " : " before ") + c.disabling);
      const std::string first = disablingFirst ? c.disabling : c.disabled;
      const std::string second = disablingFirst ? c.disabled : c.disabling;
      const vemrotest::ProgramRun r =
          RunHostWords({"--answer", first, "--answer", second, "--open", good, "--tree", "--save", saved});
      EXPECT_EQ(r.status, 1) << r.out;
      const std::string id = std::to_string(c.id);
      EXPECT_THAT(r.out, HasSubstr("--answer " + id + ": gadget " + id + " is disabled in this dialog"));
      ExpectReach(r.out, ImportCancelled);
      EXPECT_FALSE(std::filesystem::exists(saved));
    }
  }
}

// A check box takes on/off or 1/0, a combo box a decimal whole number, a number field a decimal
// number; any other form is refused with the command line, before anything runs.
TEST_F(CommandLineTest, AnswersTakeOnlyTheFormsTheReadmeLists) {
  const std::string good = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/out.c4d";
  const std::string checkBox = "is not on or off (or 1 or 0)";
  struct Case {
    std::string answer, says;
  };
  const Case cases[] = {
      {"12101=2", checkBox},
      {"12101=-7", checkBox},
      {"12101=true", checkBox},
      {"12101=01", checkBox},
      {"12107=on", "is not a whole number"},
      {"12206=0x3", "is not a whole number"},
      {"12206= 3", "is not a whole number"},
      {"12405=0x10", "is not a decimal number"},
      {"12405=0x1p4", "is not a decimal number"},
      {"12405= 5", "is not a decimal number"},
      {"12405=5e", "is not a decimal number"},
      {"12505=1,5", "is not a decimal number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const vemrotest::ProgramRun r =
        RunHostWords({"--answer", "12407=off", "--answer", c.answer, "--open", good, "--tree", "--save", saved});
    EXPECT_EQ(r.status, 2) << r.out;
    const std::string id = c.answer.substr(0, c.answer.find('='));
    EXPECT_THAT(r.out, HasSubstr("--answer " + id + ": \"" + c.answer.substr(c.answer.find('=') + 1) + "\" " +
                                 c.says + " (dialog \"Vemro importer for Cinema4D\")"));
    ExpectReach(r.out, Nothing);
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
  // The forms the README lists are taken.
  const vemrotest::ProgramRun r = RunHostWords(
      {"--answer", "12101=1", "--answer", "12102=0", "--answer", "12103=on", "--answer", "12407=off", "--answer",
       "12405=.5", "--answer", "12381=1e-2", "--answer", "12206=+3", "--open", good, "--tree", "--save", saved});
  EXPECT_EQ(r.status, 0) << r.out;
  ExpectReach(r.out, ImportDone);
  EXPECT_TRUE(std::filesystem::exists(saved));
}

// An answer a dialog refuses is told before what it leads to (the cancel, the failed load), and
// the person then breaks off the import: a group name the instance dialog does not have stops it
// before it writes a texture or a folder beside the scene, and the rows the dialog has are named.
TEST_F(CommandLineTest, RefusedAnswerIsToldFirstAndTheImportWritesNothing) {
  const std::string scenes = folder_ + "/scenes";
  std::filesystem::create_directories(scenes);
  // The sample building: placed doors, windows and lamps, and a texture to write. The texture goes
  // to the first material too, which is made before any loop of the building asks for a break.
  vemro_test::SceneFile building = vemro_test::BuildSampleBuilding({});
  building.internalShaders[0] = building.internalShaders[1];
  building.materials[0] = building.materials[1];
  const std::string scene = scenes + "/house.VEMRO";
  ASSERT_TRUE(vemro_test::SaveBytes(scene, vemro_test::WriteScene(building)));
  const std::string saved = scenes + "/house.c4d";
  {
    // The reference: this import writes its texture folder beside the scene.
    const vemrotest::ProgramRun r = RunHostWords({"--answer", "12105=on", "--open", scene});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(std::filesystem::is_directory(scenes + "/tex")) << r.out;
    std::filesystem::remove_all(scenes + "/tex");
  }
  struct Case {
    std::vector<std::string> words;
    std::string reason;
  };
  const Case cases[] = {
      {{"--answer", "12105=on", "--instance", "No such group=instance"},
       "vemro-host: --instance No such group: no row \"No such group\" in dialog \"Instances\"; its rows: "},
      {{"--answer", "12407=on", "--answer", "12405=0.01"},
       "vemro-host: --answer 12405: gadget 12405 is disabled in this dialog"},
  };
  for (const Case& c : cases) {
    for (const char* action : {"--open", "--import"}) {
      SCOPED_TRACE(c.reason + action);
      std::vector<std::string> words = c.words;
      words.insert(words.end(), {action, scene, "--tree", "--save", saved});
      const vemrotest::ProgramRun r = RunHostWords(words);
      EXPECT_EQ(r.status, 1) << r.out;
      const size_t reason = r.out.find(c.reason);
      ASSERT_NE(reason, std::string::npos) << r.out;
      const size_t cancelled = r.out.find("The import was cancelled.");
      ASSERT_NE(cancelled, std::string::npos) << r.out;
      EXPECT_LT(reason, cancelled) << r.out;
      const size_t incomplete = r.out.find("did not complete");
      if (incomplete != std::string::npos) {
        EXPECT_LT(reason, incomplete);
      }
      EXPECT_THAT(r.out, Not(HasSubstr("Total Run Time:")));
      // Nothing beside the scene but the scene.
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(scenes))
        names.push_back(entry.path().filename().string());
      EXPECT_THAT(names, ::testing::ElementsAre("house.VEMRO"));
    }
  }
  // The rows the instance dialog has: the sample's placed library parts.
  const vemrotest::ProgramRun r =
      RunHostWords({"--answer", "12105=on", "--instance", "Door=instance", "--open", scene});
  const std::string line = r.out.substr(r.out.find("its rows: "), r.out.find('\n', r.out.find("its rows: ")) -
                                                                       r.out.find("its rows: "));
  for (const char* row : {"\"Door 90x210\"", "\"Window 60x60\"", "\"Window 90x120\"", "\"Window 120x140\"",
                          "\"Ceiling lamp\""})
    EXPECT_THAT(line, HasSubstr(row));
}

// A save target that cannot be written is refused with the command line, before an import that
// may take minutes; a write that the system refuses later says why.
TEST_F(CommandLineTest, SaveTargetsThatCannotBeWrittenAreRefusedBeforeAnythingRuns) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  std::filesystem::create_directories(folder_ + "/folder");
  { std::ofstream(folder_ + "/plain") << "x"; }
  // The runner names the full paths it made, in the system's own separators.
  const auto native = [](std::string path) {
#if defined(_WIN32)
    for (char& c : path)
      if (c == '/') c = '\\';
#endif
    return path;
  };
  struct Case {
    std::string target;
    std::string reason;
  };
  std::vector<Case> cases = {
      {folder_ + "/missing/tower.c4d", "its folder " + folder_ + "/missing does not exist"},
      {folder_ + "/folder", "it is a folder"},
      {folder_ + "/plain/tower.c4d", folder_ + "/plain is not a folder"},
  };
#if !defined(_WIN32)
  // Rights bind every user but the superuser.
  if (geteuid() != 0) {
    std::filesystem::create_directories(folder_ + "/locked");
    std::filesystem::permissions(folder_ + "/locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    cases.push_back({folder_ + "/locked/tower.c4d", "cannot write into its folder " + folder_ + "/locked: Permission denied"});
  }
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    for (const char* action : {"--open", "--import"}) {
      // The good target first: every --save of the line is checked.
      const vemrotest::ProgramRun r =
          RunHostWords({action, scene, "--save", folder_ + "/fine.c4d", "--tree", "--save", c.target});
      EXPECT_EQ(r.status, 2) << r.out;
      ExpectRefusedWithPointer(r.out, "vemro-host: --save " + native(c.target) + ": " + native(c.reason));
      ExpectReach(r.out, Nothing);
      EXPECT_FALSE(std::filesystem::exists(folder_ + "/fine.c4d"));
    }
  }
#if !defined(_WIN32)
  // A file size limit the save runs into: the system's reason, and no file.
  const std::string saved = folder_ + "/tower.c4d";
  const vemrotest::ProgramRun r = vemrotest::RunProgram(
      "/bin/sh", {"-c", "ulimit -f 16 && exec \"$0\" \"$@\"", VEMRO_HOST_RUNNER, "--home", folder_ + "/runner-home",
                  "--plugin", VEMRO_PLUGIN_DIR, "--open", scene, "--save", saved});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("vemro-host: cannot write " + saved + ": File too large")) << r.out;
  EXPECT_FALSE(std::filesystem::exists(saved));
#endif
}

// A target that names no file to write is refused with the command line, as a folder is: one written
// with a trailing separator (the save would write a file of the folder's name), and one that is
// there but is no file (a device or a pipe, which the save would replace for good). A name the
// system cannot look up is refused with the system's reason.
TEST_F(CommandLineTest, SaveTargetsThatNameNoFileAreRefusedBeforeAnythingRuns) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string folder = vemrotest::NativePath(folder_);
  struct Case {
    std::string target;
    std::string shown;  // as the runner names it: full, in the system's separators
    std::string reason;
  };
  std::vector<Case> cases = {
      {folder_ + "/out/", folder_ + "/out/", "it names a folder; name the .c4d file to write"},
      {folder_ + "/out/.", folder_ + "/out/", "it names a folder; name the .c4d file to write"},
  };
#if !defined(_WIN32)
  ASSERT_EQ(mkfifo((folder_ + "/pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", folder_ + "/null-link");
  const std::string tooLong(300, 'x');
  cases.push_back({folder_ + "/pipe", folder_ + "/pipe", "it is a fifo; a save replaces only a regular file"});
  cases.push_back({folder_ + "/null-link", folder_ + "/null-link",
                   "it is a character device; a save replaces only a regular file"});
  cases.push_back({folder_ + "/" + tooLong + ".c4d", folder_ + "/" + tooLong + ".c4d", "File name too long"});
  // The folder is not said to be missing: it cannot be looked up.
  cases.push_back(
      {folder_ + "/" + tooLong + "/tower.c4d", folder_ + "/" + tooLong + "/tower.c4d", "File name too long"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const vemrotest::ProgramRun r = RunHostWords({"--open", scene, "--save", c.target});
    EXPECT_EQ(r.status, 2) << r.out;
    ExpectRefusedWithPointer(r.out, "vemro-host: --save " + vemrotest::NativePath(c.shown) + ": " + c.reason + "\n");
    ExpectReach(r.out, Nothing);
  }
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.insert(entry.path().filename().string());
#if !defined(_WIN32)
  EXPECT_EQ(left, (std::set<std::string>{"tower.VEMRO", "pipe", "null-link"}));
  EXPECT_TRUE(std::filesystem::is_fifo(folder_ + "/pipe"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ + "/null-link"));
#else
  EXPECT_EQ(left, (std::set<std::string>{"tower.VEMRO"}));
#endif
}

// A save replaces only a .c4d document or an empty file. A target of another kind (another scene,
// a text, an image, a link to a text) is refused before anything runs, naming what it is, and stays
// as it was; so is a file that an action of the run writes there before the save: the texture the
// import writes beside the scene.
TEST_F(CommandLineTest, SaveTargetsThatAreNoDocumentAreKept) {
  namespace fs = std::filesystem;
  const vemro_test::SceneFile building = SmallBuilding();
  const vemro_test::Bytes bytes = vemro_test::WriteScene(building);
  ASSERT_EQ(building.textures.size(), 1u);
  const vemro_test::Bytes& image = building.textures.front().bytes;
  const std::string scene = Save("tower.VEMRO", bytes);
  const std::string document = folder_ + "/document.c4d", empty = folder_ + "/empty.c4d";
  const vemrotest::ProgramRun made = RunHostWords({"--open", scene, "--save", document});
  ASSERT_EQ(made.status, 0) << made.out;
  { std::ofstream made_empty(empty); }
  { std::ofstream(folder_ + "/notes.txt", std::ios::binary) << "notes\n"; }
#if !defined(_WIN32)
  fs::create_symlink(folder_ + "/notes.txt", folder_ + "/to-notes.c4d");
#endif
  struct Case {
    std::string target;
    std::string bytes;
    std::string what;  // empty: replaced by the document
  };
  std::vector<Case> cases = {
      {Save("other.VEMRO", bytes), std::string(bytes.begin(), bytes.end()), "it is a scene file"},
      {folder_ + "/notes.txt", "notes\n", "it is some other file"},
      {Save("picture.bmp", image), std::string(image.begin(), image.end()), "it is an image"},
      {empty, "", ""},
      {document, vemrotest::FileBytes(document), ""},
  };
#if !defined(_WIN32)
  // Judged by the file the link leads to.
  cases.push_back({folder_ + "/to-notes.c4d", "notes\n", "it is some other file"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const vemrotest::ProgramRun r = RunHostWords({"--open", scene, "--save", c.target, "--load", c.target});
    if (c.what.empty()) {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_THAT(r.out, HasSubstr("Loaded " + vemrotest::NativePath(c.target) + "\n"));
      continue;
    }
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: --save " + vemrotest::NativePath(c.target) + ": " + c.what +
                                 ", not a .c4d document; a save replaces only a .c4d document or an empty file\n"));
    ExpectReach(r.out, Nothing);
    EXPECT_EQ(vemrotest::FileBytes(c.target), c.bytes);
  }
#if !defined(_WIN32)
  EXPECT_TRUE(fs::is_symlink(folder_ + "/to-notes.c4d"));
#endif
  // The texture is not there when the run starts, in a folder of a scene not imported before: the
  // import writes it, and the save keeps it.
  fs::create_directories(folder_ + "/new/tex");
  const std::string texture = folder_ + "/new/tex/" + building.textures.front().fileName;
  const vemrotest::ProgramRun r = RunHostWords({"--open", Save("new/tower.VEMRO", bytes), "--save", texture});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("vemro-host: --save " + vemrotest::NativePath(texture) +
                               ": it is an image, not a .c4d document; a save replaces only a .c4d document or "
                               "an empty file\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("Saved ")));
  EXPECT_EQ(vemrotest::FileBytes(texture), std::string(image.begin(), image.end()));
}

#if !defined(_WIN32)
// A save replaces a document by moving a new file over it. The new one keeps the old one's
// permission bits and, where the user may give it, its group: a document no other user could read
// stays so. A new document gets the mode new files get (0666 less the umask). Each is the
// document the run saved.
TEST_F(CommandLineTest, AReplacedDocumentKeepsItsModeAndGroup) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const mode_t mask = umask(022);
  umask(mask);
  const bool root = geteuid() == 0;
  struct Case {
    std::string name;
    unsigned mode;  // 0: a new document
    gid_t group;    // (gid_t)-1: the group the document was made with
  };
  std::vector<Case> cases = {
      {"new.c4d", 0, static_cast<gid_t>(-1)},
      {"private.c4d", 0600, static_cast<gid_t>(-1)},
      {"group.c4d", 0640, static_cast<gid_t>(-1)},
  };
  // Only root may give a file a group it is not in.
  if (root) cases.push_back({"users.c4d", 0640, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string document = folder_ + "/" + c.name;
    struct stat before {};
    if (c.mode != 0) {
      ASSERT_EQ(RunHostWords({"--open", scene, "--save", document}).status, 0);
      ASSERT_EQ(chmod(document.c_str(), c.mode), 0);
      if (c.group != static_cast<gid_t>(-1)) {
        ASSERT_EQ(chown(document.c_str(), static_cast<uid_t>(-1), c.group), 0);
      }
      ASSERT_EQ(stat(document.c_str(), &before), 0);
    }
    const vemrotest::ProgramRun r = RunHostWords({"--open", scene, "--save", document, "--load", document, "--tree"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Loaded " + document + "\n"));
    struct stat after {};
    ASSERT_EQ(stat(document.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode != 0 ? c.mode : 0666u & ~mask) << std::oct << (after.st_mode & 07777);
    if (c.mode == 0) continue;
    // A new file took the document's place, of the old one's group.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_gid, before.st_gid);
  }
  if (!root) GTEST_SKIP() << "a document of a group other than the user's (users, 100) takes root to make";
}

// A target marked read-only is refused before anything runs, and stays as it was: for root, one
// that no one has the write bit of; for its owner (user 65534 in a folder of its own, through
// setpriv where the tests run as root), one its owner may not write. A link is replaced, not
// written through, so one that leads to a read-only document is saved over. A target that an
// earlier save of the run made read-only (under a umask that takes every write bit) fails the save
// right before it is written (exit 1).
TEST_F(CommandLineTest, ReadOnlyTargetsAreRefusedAndKept) {
  namespace fs = std::filesystem;
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string document = folder_ + "/locked.c4d";
  ASSERT_EQ(RunHostWords({"--open", scene, "--save", document}).status, 0);
  ASSERT_EQ(chmod(document.c_str(), 0444), 0);
  const std::string bytes = vemrotest::FileBytes(document);
  const std::string readOnly = ": it is read-only; a save replaces no read-only file: make it writable or name "
                               "another file\n";
  for (const char* action : {"--open", "--import"}) {
    const vemrotest::ProgramRun r = RunHostWords({action, scene, "--save", document});
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: --save " + document + readOnly));
    ExpectReach(r.out, Nothing);
    EXPECT_EQ(vemrotest::FileBytes(document), bytes);
    EXPECT_EQ(fs::status(document).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  fs::create_symlink(document, folder_ + "/to-locked.c4d");
  const vemrotest::ProgramRun link = RunHostWords({"--open", scene, "--save", folder_ + "/to-locked.c4d"});
  EXPECT_EQ(link.status, 0) << link.out;
  EXPECT_FALSE(fs::is_symlink(folder_ + "/to-locked.c4d"));
  EXPECT_EQ(vemrotest::FileBytes(document), bytes);

  // The first save makes the document read-only, the second finds it so.
  fs::create_directories(folder_ + "/runner-home");
  const std::string made = folder_ + "/made.c4d";
  const vemrotest::ProgramRun twice = vemrotest::RunProgram(
      "/bin/sh", {"-c", "umask 222 && exec \"$0\" \"$@\"", VEMRO_HOST_RUNNER, "--home", folder_ + "/runner-home",
                  "--plugin", VEMRO_PLUGIN_DIR, "--save", made, "--save", made});
  EXPECT_EQ(twice.status, 1) << twice.out;
  EXPECT_THAT(twice.out, HasSubstr("vemro-host: --save " + made + readOnly));
  EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  if (geteuid() != 0) GTEST_SKIP() << "runs as the owner of a read-only document (user 65534) take root and setpriv";
  std::string why;
  const std::vector<std::string> asNobody = PluginRunsAsUserWithoutRights(why);
  if (asNobody.empty()) GTEST_SKIP() << why;
  fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  const std::string own = folder_ + "/nobody";
  fs::create_directories(own + "/home");
  fs::copy_file(scene, own + "/tower.VEMRO");
  struct Case {
    std::string name;
    unsigned mode;
    bool refused;
  };
  // The group may write the second, but the owner's bits are the owner's.
  const Case cases[] = {{"all-read.c4d", 0444, true}, {"group-writes.c4d", 0464, true}, {"writable.c4d", 0644, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = own + "/" + c.name;
    fs::copy_file(document, target);
    ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
  }
  ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
  for (const auto& entry : fs::recursive_directory_iterator(own)) ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = own + "/" + c.name;
    std::vector<std::string> words(asNobody.begin() + 1, asNobody.end());
    words.insert(words.end(), {VEMRO_HOST_RUNNER, "--home", own + "/home", "--plugin", VEMRO_PLUGIN_DIR, "--open",
                               own + "/tower.VEMRO", "--save", target});
    const vemrotest::ProgramRun r = vemrotest::RunProgram(asNobody[0], words);
    if (c.refused) {
      EXPECT_EQ(r.status, 2) << r.out;
      EXPECT_THAT(r.out, HasSubstr("vemro-host: --save " + target + readOnly));
      ExpectReach(r.out, Nothing);
      EXPECT_EQ(vemrotest::FileBytes(target), bytes);
    } else {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_THAT(r.out, HasSubstr("Saved " + target + "\n"));
    }
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
  }
}
#endif

#if !defined(_WIN32)
// Why an import failed is the last line on standard error, in the words of its message box: after
// a file that is no scene file, a file cut short, and a cancelled settings dialog.
TEST_F(CommandLineTest, AFailedImportSaysWhyOnStandardErrorLast) {
  const vemro_test::Bytes good = vemro_test::WriteScene(SmallBuilding());
  const std::string out = folder_ + "/standard-output.txt";
  struct Case {
    std::vector<std::string> words;
    host::Int32 message;
  };
  const Case cases[] = {
      {{"--open", Save("notes.VEMRO", {'n', 'o', 't', 'e', 's', '\n'})}, 10008},
      {{"--open", Save("cut.VEMRO", vemro_test::Bytes(good.begin(), good.begin() + good.size() / 2))}, 10009},
      {{"--cancel-dialog", "--open", Save("tower.VEMRO", good)}, 14001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const vemrotest::ProgramRun r = RunHostToFile(c.words, out);
    EXPECT_EQ(r.status, 1) << r.out;
    // Standard output still has the box.
    EXPECT_THAT(vemrotest::FileBytes(out), HasSubstr("[message] " + PluginString(c.message) + "\n"));
    ASSERT_FALSE(r.out.empty());
    const size_t last = r.out.rfind('\n', r.out.size() - 2);
    EXPECT_EQ(r.out.substr(last + 1), "vemro-host: --open failed with the message: " + PluginString(c.message) + "\n")
        << r.out;
  }
}

// An answer that a dialog refused is why the import failed, not the cancel it led to ("The import
// was cancelled."): its reason is the last line on standard error, by either way of importing.
TEST_F(CommandLineTest, ARefusedAnswerIsTheLastLineOnStandardError) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string out = folder_ + "/standard-output.txt";
  struct Case {
    std::vector<std::string> words;
    std::string reason;
  };
  const Case cases[] = {
      {{"--answer", "12105=on", "--instance", "Nope=object"},
       "--instance Nope: no row \"Nope\" in dialog \"Instances\"; its rows: "},
      {{"--answer", "12407=on", "--answer", "12405=0.01"}, "--answer 12405: gadget 12405 is disabled in this dialog"},
  };
  for (const Case& c : cases) {
    for (const std::string action : {"--open", "--import"}) {
      SCOPED_TRACE(c.reason + " " + action);
      std::vector<std::string> words = c.words;
      words.insert(words.end(), {action, scene, "--tree"});
      const vemrotest::ProgramRun r = RunHostToFile(words, out);
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_THAT(vemrotest::FileBytes(out), HasSubstr("The import was cancelled.")) << r.out;
      ASSERT_GT(r.out.size(), 2u);
      const size_t last = r.out.rfind('\n', r.out.size() - 2);
      ASSERT_NE(last, std::string::npos) << r.out;
      EXPECT_EQ(r.out.substr(last + 1, std::string::npos).rfind("vemro-host: " + action + " failed: " + c.reason, 0), 0u)
          << r.out;
    }
  }
}
#endif

#if !defined(_WIN32)
// /dev/stdout and its like lead to the file standard output goes to, which looks like a target
// that can be written; but the save would replace the system's link, or put its file among the
// descriptors. Nothing in /dev, /proc or /sys, nor a link that leads there at any depth, is a
// target: the run is refused before anything runs, and the links stay. Targets on this system's
// own /dev are only those whose save could never replace anything there.
TEST_F(CommandLineTest, SaveTargetsInTheSystemsFoldersAreRefusedBeforeAnythingRuns) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string out = folder_ + "/standard-output.txt";
  std::filesystem::create_symlink("/proc/self/fd/1", folder_ + "/to-fd");
  std::filesystem::create_symlink("/dev/stdout", folder_ + "/to-stdout");
  std::filesystem::create_symlink("to-fd", folder_ + "/to-to-fd");
  std::filesystem::create_directory_symlink("/proc/self/fd", folder_ + "/descriptors");
  const std::string kept = ", the system's own folder; a .c4d document is written to a file: name one\n";
  struct Case {
    std::string target, reason;
  };
  const Case cases[] = {
      {folder_ + "/to-fd", "it is a link that leads to /proc/self/fd/1 in /proc"},
      {folder_ + "/to-stdout", "it is a link that leads to /dev/stdout in /dev"},
      {folder_ + "/to-to-fd", "it is a link that leads to /proc/self/fd/1 in /proc"},
      {folder_ + "/descriptors/1", "it is in /proc"},
      {"/proc/self/fd/1", "it is in /proc"},
      {"/dev/fd/1", "it is in /proc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    std::filesystem::remove(out);
    const vemrotest::ProgramRun r = RunHostToFile({"--open", scene, "--save", c.target}, out);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: --save " + c.target + ": " + c.reason + kept)) << r.out;
    EXPECT_EQ(vemrotest::FileBytes(out), "");
    for (const char* link : {"to-fd", "to-stdout", "to-to-fd", "descriptors"})
      EXPECT_TRUE(std::filesystem::is_symlink(folder_ + "/" + link)) << link;
  }
}

// /dev/stdout itself, in a private mount namespace with a /dev of its own that holds a copy of the
// link: the system's /dev is never touched. Where the system lets no test make one, it says so.
TEST_F(CommandLineTest, ASaveOntoDevStdoutIsRefusedAndTheLinkStays) {
  // A mount made in the namespace only; unshare fails (and runs nothing) where it cannot make one.
  const std::string ownDev = "mount -t tmpfs vemro-test-dev /dev || exit 90; ";
  std::string why;
  const std::vector<std::string> isolated = PrivateDevNamespace(ownDev, why);
  if (isolated.empty()) GTEST_SKIP() << why;
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string out = folder_ + "/standard-output.txt";
  // The run's standard output is a file, so the link leads to a regular file; afterwards the
  // namespace's /dev tells what became of its link.
  const vemrotest::ProgramRun r = RunHostToFile(
      {"--import", scene, "--save", "/dev/stdout"}, out, isolated,
      ownDev + "ln -s /proc/self/fd/1 /dev/stdout || exit 91; trap '[ -L /dev/stdout ] && echo \"[still a link]\" >&2' "
               "EXIT; ");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_THAT(r.out, HasSubstr("vemro-host: --save /dev/stdout: it is in /dev" + std::string(", the system's own "
                               "folder; a .c4d document is written to a file: name one\n"))) << r.out;
  EXPECT_THAT(r.out, HasSubstr("[still a link]")) << r.out;
  EXPECT_EQ(vemrotest::FileBytes(out), "");
}

// A bind mount of /dev is /dev by another path, which no check of the path's text tells: the save
// judges the folder it opened, writes nothing there and fails the run with the reason.
TEST_F(CommandLineTest, ASaveIntoABindMountOfDevWritesNothingThere) {
  const std::string bound = folder_ + "/bd";
  std::filesystem::create_directory(bound);
  const std::string ownDev = "mount -t tmpfs vemro-test-dev /dev && mount --bind /dev '" + bound + "' || exit 90; ";
  std::string why;
  const std::vector<std::string> isolated = PrivateDevNamespace(ownDev, why);
  if (isolated.empty()) GTEST_SKIP() << why;
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  // Afterwards the namespace's /dev tells what the run left there.
  const vemrotest::ProgramRun r =
      RunHostToFile({"--import", scene, "--save", bound + "/new.c4d"}, folder_ + "/standard-output.txt", isolated,
                    ownDev + "trap 'echo \"[left in /dev: $(ls -A /dev)]\" >&2' EXIT; ");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("vemro-host: cannot write into " + bound + ": it is /dev or on its file system, "
                               "the system's own folder; a file is written elsewhere\n")) << r.out;
  EXPECT_THAT(r.out, HasSubstr("[left in /dev: ]")) << r.out;
}
#endif

// An option that names a file or a folder and is given an empty name (an unset variable) is a bad
// command line: nothing runs, and an empty home does not become another one.
TEST_F(CommandLineTest, EmptyNamesAreRefusedBeforeAnythingRuns) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/tower.c4d";
  for (const char* option : {"--home", "--plugin", "--open", "--import", "--load", "--save"}) {
    SCOPED_TRACE(option);
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        VEMRO_HOST_RUNNER,
        {"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR, "--open", scene, option, "", "--save",
         saved},
        {{"VEMRO_HOST_HOME", folder_ + "/variable-home"}, {"HOME", folder_ + "/user"}});
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr(std::string("vemro-host: ") + option + " needs ")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("usage: vemro-host")) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("stored settings in"))) << r.out;
    ExpectReach(r.out, Nothing);
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/variable-home"));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/user"));
}

// SOURCE_DATE_EPOCH holds seconds since 1970: what is not such a number, also one beyond what the
// clock holds, is refused before anything runs.
TEST_F(CommandLineTest, AnEpochThatIsNoNumberOfSecondsIsRefused) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/out.c4d";
  for (const std::string epoch : {"-1", "12x", "99999999999999999999", "9223372036854775808"}) {
    SCOPED_TRACE(epoch);
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        VEMRO_HOST_RUNNER,
        {"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR, "--open", scene, "--save", saved},
        {{"SOURCE_DATE_EPOCH", epoch}});
    EXPECT_EQ(r.status, 2) << r.out;
    ExpectRefusedWithPointer(r.out, "vemro-host: SOURCE_DATE_EPOCH is no number of seconds: " + epoch + "\n");
    ExpectReach(r.out, Nothing);
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
}

// A file that cannot be read is named with the system's reason, whichever action reads it (a
// folder is refused before anything runs, as a fifo is).
TEST_F(CommandLineTest, FilesThatCannotBeReadAreToldWithTheSystemsReason) {
  std::vector<std::pair<std::string, std::string>> files = {
      {folder_ + "/missing.VEMRO", "No such file or directory"},
  };
  for (const auto& file : files) {
    for (const char* action : {"--open", "--import", "--load"}) {
      SCOPED_TRACE(std::string(action) + " " + file.first);
      const vemrotest::ProgramRun r = RunHostWords({action, file.first, "--tree"});
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_THAT(r.out, HasSubstr("vemro-host: cannot read " + vemrotest::NativePath(file.first) + ": " +
                                   file.second + "\n"));
    }
  }
}

#if !defined(_WIN32)
// A refusal that names what the command line gave keeps to its one line: a control character in
// the name (a line break, an escape) is shown as '?', and bytes that are no UTF-8 text as given.
TEST_F(CommandLineTest, RefusalsShowANameOnItsOneLine) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string raw;
    std::string told;
  };
  const Case cases[] = {
      {{"--open", scene, "--save", folder_ + "/no\nsuch/x.c4d"}, 2, "no\nsuch",
       "vemro-host: --save " + folder_ + "/no?such/x.c4d: its folder " + folder_ + "/no?such does not exist\n"},
      {{"--open", folder_ + "/caf\xE9\n.VEMRO"}, 2, "\xE9\n",
       "vemro-host: --open " + folder_ + "/caf\xE9?.VEMRO: the name is not UTF-8 text, and the host takes names of "
       "files and folders only in UTF-8: rename it\n"},
      {{"--open", scene, "--tree\x1B[2J"}, 2, "\x1B", "vemro-host: unknown option --tree?[2J\n"},
      // Refused by the dialog, as it comes and as the last line.
      {{"--answer", "12105=on", "--instance", "No\nrow=object", "--open", scene}, 1, "No\nrow",
       "vemro-host: --instance No?row: no row \"No?row\" in dialog \"Instances\"; its rows: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    const vemrotest::ProgramRun r = RunHostWords(c.words);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_THAT("\n" + r.out, HasSubstr("\n" + c.told)) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr(c.raw))) << r.out;
  }
}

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

// Every refusal of vemro-host's command line, also one scripts/import hands on, is told in its one
// line and the pointer to --help: a value refused, a target or a file refused by what it is, a
// name that is no UTF-8 text, a variable the run takes. The whole usage serves only where an option
// is not known.
TEST_F(CommandLineTest, ARefusedValueIsToldInOneLineWithThePointerToHelp) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/tower.c4d";
  const std::string folder = folder_ + "/a-folder";
  std::filesystem::create_directories(folder);
  const std::string notText = folder_ + "/caf\xE9.VEMRO";
  const std::string pointer = "\nusage: vemro-host [options] ACTION... (--help for more)\n";
  const std::string scenesName = " imports; the save would replace the scene: name the .c4d file to write";
  struct Case {
    std::vector<std::string> words;  // before --open SCENE --save SAVED
    std::vector<vemrotest::EnvChange> env;
    std::string says;
    bool script;  // handed on by scripts/import too
  };
  const Case cases[] = {
      {{"--answer", "012405=2", "--answer", "12405=3"},
       {},
       "--answer 12405: gadget 12405 is answered twice, --answer 12405=2 and --answer 12405=3; give one answer per "
       "gadget",
       true},
      {{"--home", " "}, {}, "--home needs a folder, not a name made only of blanks", true},
      {{"--answer", "99999999999=1"}, {}, "--answer takes ID=VALUE, not 99999999999=1", true},
      {{}, {{"VEMRO_HOST_HOME", " \t"}}, "VEMRO_HOST_HOME needs a folder, not a name made only of blanks", true},
      {{}, {{"SOURCE_DATE_EPOCH", "x"}}, "SOURCE_DATE_EPOCH is no number of seconds: x", true},
      // scripts/import refuses these itself, in its own words.
      {{"--save", folder}, {}, "--save " + folder + ": it is a folder; name the .c4d file to write", false},
      {{"--save", folder_ + "/missing/x.c4d"},
       {},
       "--save " + folder_ + "/missing/x.c4d: its folder " + folder_ + "/missing does not exist",
       false},
      {{"--save", scene}, {}, "--save " + scene + ": it is the scene file that --open " + scene + scenesName, false},
      {{"--import", notText},
       {},
       "--import " + notText + ": the name is not UTF-8 text, and the host takes names of files and folders only in "
       "UTF-8: rename it",
       false},
      {{"--load", folder}, {}, "--load " + folder + ": it is a folder; --load reads only a regular file", false},
      {{"--load", "/dev/null"},
       {},
       "--load /dev/null: it is a character device; --load reads only a regular file",
       false},
  };
  for (const Case& c : cases) {
    for (const bool script : {false, true}) {
      if (script && !c.script) continue;
      SCOPED_TRACE(c.says + (script ? " through scripts/import" : ""));
      std::vector<std::string> words = c.words;
      if (!script) words.insert(words.end(), {"--open", scene, "--save", saved});
      if (script) words.insert(words.begin(), {"/bin/bash", VEMRO_IMPORT_SCRIPT, scene});
      // Nothing runs: no home is made, of the variable's naming or the default.
      std::vector<vemrotest::EnvChange> env = {{"VEMRO_HOST_HOME", folder_ + "/variable-home"},
                                               {"HOME", folder_ + "/user"},
                                               {"VEMRO_BUILD_DIR", VEMRO_BUILD_ROOT}};
      for (const vemrotest::EnvChange& change : c.env) {
        auto same = std::find_if(env.begin(), env.end(), [&](const auto& e) { return e.name == change.name; });
        if (same != env.end()) *same = change;
        else env.push_back(change);
      }
      const std::string program = script ? words.front() : std::string(VEMRO_HOST_RUNNER);
      if (script) words.erase(words.begin());
      const vemrotest::ProgramRun r = vemrotest::RunProgram(program, words, env);
      EXPECT_EQ(r.status, 2) << r.out;
      EXPECT_THAT(r.out, HasSubstr("vemro-host: " + c.says + pointer)) << r.out;
      EXPECT_EQ(r.out.find("usage:"), r.out.rfind("usage:")) << r.out;
      ExpectReach(r.out, Nothing);
      EXPECT_FALSE(std::filesystem::exists(saved));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/variable-home"));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/user"));
}

// A choice --instance does not offer and a folder answer no import may write into are refused as
// every other mistake of the command line is: the line, then the pointer to the whole usage.
TEST_F(CommandLineTest, ARefusedInstanceChoiceOrFolderAnswerEndsWithThePointerToHelp) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/tower.c4d";
  struct Case {
    std::vector<std::string> words;
    std::string says;
  };
  const Case cases[] = {
      {{"--instance", "Door=sideways"},
       "--instance Door: \"sideways\" is not one of object, instance, protected, none"},
#if !defined(_WIN32)
      {{"--answer", "12205=/dev/vemro-textures"},
       "--answer 12205: /dev/vemro-textures leads into /dev or onto its file system, the system's own folder, where "
       "an import writes nothing: answer another folder"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--open", scene, "--save", saved});
    const vemrotest::ProgramRun r = RunHostWords(words);
    EXPECT_EQ(r.status, 2) << r.out;
    ExpectRefusedWithPointer(r.out, "vemro-host: " + c.says);
    ExpectReach(r.out, Nothing);
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
}

// After --, every word is the file: one whose name begins with '-' is imported and saved beside
// itself. Without --, it is an unknown option, and the refusal says how to give it.
TEST_F(CommandLineTest, ImportScriptTakesAFileWhoseNameBeginsWithADashAfterTwoDashes) {
  Save("-tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/-tower.c4d";
  const std::string home = folder_ + "/script-home";
  const vemrotest::ProgramRun refused = RunScript({"--home", home, "-tower.VEMRO"}, folder_);
  EXPECT_EQ(refused.status, 2) << refused.out;
  EXPECT_THAT(refused.out, HasSubstr("scripts/import: unknown option -tower.VEMRO; a file whose name begins with - "
                                     "comes after --: scripts/import -- -tower.VEMRO\n"));
  ExpectReach(refused.out, Nothing);
  EXPECT_FALSE(std::filesystem::exists(saved));
  const vemrotest::ProgramRun r = RunScript({"--home", home, "--answer", "12101=on", "--", "-tower.VEMRO"}, folder_);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Saved " + saved + "\n"));
  ExpectReach(r.out, ImportDone);
  const vemrotest::ProgramRun loaded = RunHostWords({"--load", saved, "--tree"});
  ASSERT_EQ(loaded.status, 0) << loaded.out;
  // The scene of that name, grouped by story as answered before --.
  EXPECT_THAT(loaded.out, HasSubstr("\n  \"-tower\" (Null Object)"));
  EXPECT_THAT(loaded.out, HasSubstr("\"Ground floor :: Structure :: Brick\" (Polygon Object)"));
}

// Actions given to scripts/import act on the imported scene, in the order given, in place of the
// tree and the save beside the file.
TEST_F(CommandLineTest, ImportScriptRunsItsActionsOnTheImportedScene) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string copy = folder_ + "/copy.c4d";
  const std::string home = folder_ + "/script-home";
  const vemrotest::ProgramRun r = RunScript({"--home", home, scene, "--select", "Structure :: Brick", "--save", copy,
                                             "--materials", "--tree"});
  ASSERT_EQ(r.status, 0) << r.out;
  const size_t imported = r.out.find("Total Run Time:");
  const size_t savedAt = r.out.find("Saved " + copy);
  const size_t materials = r.out.find("\"Brick\" (Cinema Material)");
  const size_t tree = r.out.find("Object tree:");
  ASSERT_NE(imported, std::string::npos) << r.out;
  ASSERT_NE(savedAt, std::string::npos) << r.out;
  ASSERT_NE(materials, std::string::npos) << r.out;
  ASSERT_NE(tree, std::string::npos) << r.out;
  EXPECT_LT(imported, savedAt);
  EXPECT_LT(savedAt, materials);
  EXPECT_LT(materials, tree);
  EXPECT_EQ(r.out.find("Object tree:"), r.out.rfind("Object tree:")) << r.out;
  // No document beside the file: the actions say where the scene goes.
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/tower.c4d"));
  // In order: a save before an action that fails has been done.
  const std::string before = folder_ + "/before.c4d";
  const vemrotest::ProgramRun failing = RunScript({"--home", home, scene, "--save", before, "--select", "Nope"});
  EXPECT_EQ(failing.status, 1) << failing.out;
  EXPECT_THAT(failing.out, HasSubstr("Saved " + before + "\n"));
  EXPECT_TRUE(std::filesystem::exists(before));
  // The copy holds the imported scene.
  const vemrotest::ProgramRun loaded = RunHostWords({"--load", copy, "--tree"});
  ASSERT_EQ(loaded.status, 0) << loaded.out;
  EXPECT_THAT(loaded.out, HasSubstr("\"Structure :: Brick\" (Polygon Object)"));
  // scripts/import opens its file itself.
  const vemrotest::ProgramRun open = RunScript({"--home", home, "--open", scene});
  EXPECT_EQ(open.status, 2) << open.out;
  EXPECT_THAT(open.out, HasSubstr("scripts/import: the file is opened without --open"));
  ExpectReach(open.out, Nothing);
}

// Without a file, the sample's document is saved in a temporary folder that goes on exit: the
// run says so after the save, and the file is gone.
TEST_F(CommandLineTest, ImportScriptWithoutAFileSaysItsDocumentGoes) {
  const vemrotest::ProgramRun r = RunScript({"--home", folder_ + "/script-home"});
  ASSERT_EQ(r.status, 0) << r.out;
  const size_t at = r.out.find("Saved /");
  ASSERT_NE(at, std::string::npos) << r.out;
  const std::string saved = r.out.substr(at + 6, r.out.find('\n', at) - at - 6);
  EXPECT_THAT(r.out.substr(at), HasSubstr("scripts/import: " + saved +
                                          " is removed now with the sample's temporary folder; --save FILE.c4d "
                                          "keeps the document\n"));
  EXPECT_FALSE(std::filesystem::exists(saved));
}

// Without a file, a document kept with --save names the textures of the sample's import, which
// stay: the sample is written beside the first kept document, its textures in tex/ there. What is
// there already is kept: a texture of the same name, the sample of an earlier run, and a file of
// the sample's name that is not the sample, which ends the run before the import.
TEST_F(CommandLineTest, ImportScriptWithoutAFileKeepsTheTexturesItsDocumentsName) {
  namespace fs = std::filesystem;
  const std::string home = folder_ + "/script-home";
  const std::string kept = folder_ + "/kept", mine = folder_ + "/mine", other = folder_ + "/other";
  for (const std::string& f : {kept, mine + "/tex", other}) fs::create_directories(f);
  { std::ofstream(mine + "/tex/brick.bmp") << "mine"; }
  { std::ofstream(other + "/sample_building.VEMRO") << "other"; }
  // The textures a document names, each of them a file in tex/ of the folder given.
  const auto expectTexturesIn = [&](const std::string& document, const std::string& folder) {
    SCOPED_TRACE(document);
    const vemrotest::ProgramRun loaded = RunHostWords({"--load", document, "--materials"});
    ASSERT_EQ(loaded.status, 0) << loaded.out;
    const std::string named = " texture: \"";
    int count = 0;
    for (size_t at = loaded.out.find(named); at != std::string::npos; at = loaded.out.find(named, at)) {
      at += named.size();
      const std::string path = loaded.out.substr(at, loaded.out.find('"', at) - at);
      EXPECT_TRUE(fs::is_regular_file(path)) << path;
      EXPECT_EQ(path.rfind(folder + "/tex/", 0), 0u) << path;
      ++count;
    }
    EXPECT_GT(count, 0) << loaded.out;
  };
  // Twice in the same folder: the second run imports the sample the first wrote. The second
  // document, in another folder, names the same textures.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const vemrotest::ProgramRun r =
        RunScript({"--home", home, "--save", kept + "/kept.c4d", "--save", folder_ + "/second.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: the sample building is " + kept + "/sample_building.VEMRO; "));
    expectTexturesIn(kept + "/kept.c4d", kept);
    expectTexturesIn(folder_ + "/second.c4d", kept);
  }
  const vemrotest::ProgramRun beside = RunScript({"--home", home, "--save", mine + "/kept.c4d"});
  ASSERT_EQ(beside.status, 0) << beside.out;
  expectTexturesIn(mine + "/kept.c4d", mine);
  EXPECT_EQ(vemrotest::FileBytes(mine + "/tex/brick.bmp"), "mine");

  const vemrotest::ProgramRun refused = RunScript({"--home", home, "--save", other + "/kept.c4d"});
  EXPECT_EQ(refused.status, 1) << refused.out;
  EXPECT_THAT(refused.out, HasSubstr("scripts/import: " + other +
                                     "/sample_building.VEMRO is there and is not the sample building; it is left "
                                     "as it is: move it, or --save the document in another folder\n"));
  ExpectReach(refused.out, Nothing);
  EXPECT_EQ(vemrotest::FileBytes(other + "/sample_building.VEMRO"), "other");
  EXPECT_FALSE(fs::exists(other + "/kept.c4d"));
}

// Stand-ins on the PATH, each leaving a mark when called: cmake, whose build prints ninja's
// "[done/total]" lines for 20 steps, and dpkg-query, the setup's first step, which finds every
// package installed.
class ScriptBuildTest : public CommandLineTest {
 protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    std::filesystem::create_directories(folder_ + "/bin");
    const std::string cmake = folder_ + "/bin/cmake";
    std::ofstream(cmake) << "#!/bin/sh\n"
                            ": > \"$0.called\"\n"
                            "case \" $* \" in *\" --build \"*) ;; *) exit 1 ;; esac\n"
                            "i=1; while [ $i -le 20 ]; do echo \"[$i/20] step $i\"; i=$((i+1)); done\n";
    std::filesystem::permissions(cmake, std::filesystem::perms::owner_all);
    const std::string dpkgQuery = folder_ + "/bin/dpkg-query";
    std::ofstream(dpkgQuery) << "#!/bin/sh\n: > \"$0.called\"\necho 'install ok installed'\n";
    std::filesystem::permissions(dpkgQuery, std::filesystem::perms::owner_all);
  }
  bool BuildStarted() const { return std::filesystem::exists(folder_ + "/bin/cmake.called"); }
  bool SetupStarted() const { return std::filesystem::exists(folder_ + "/bin/dpkg-query.called"); }
  vemrotest::ProgramRun RunScriptWithStub(const std::vector<std::string>& words, const std::string& build,
                                          const std::string& cwd = "",
                                          const vemrotest::OutputWatch& watch = vemrotest::OutputWatch(),
                                          const std::string& script = VEMRO_IMPORT_SCRIPT,
                                          const std::vector<std::string>& launcher = {},
                                          const vemrotest::Bounds& bounds = vemrotest::Bounds()) const {
    // Started by launcher with its words, where one is given (setpriv, as another user).
    std::vector<std::string> args(launcher.begin() + (launcher.empty() ? 0 : 1), launcher.end());
    if (!launcher.empty()) args.push_back("/bin/bash");
    args.push_back(script);
    args.insert(args.end(), words.begin(), words.end());
    const char* path = std::getenv("PATH");
    return vemrotest::RunProgram(
        launcher.empty() ? "/bin/bash" : launcher.front(), args,
        // scripts/test: its Linux pass alone.
        {{"VEMRO_BUILD_DIR", build}, {"PATH", folder_ + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")},
         {"VEMRO_SKIP_SANITIZE", "1"}, {"VEMRO_SKIP_WINDOWS", "1"}},
        vemrotest::Streams::Both, watch, cwd, bounds);
  }
};

TEST_F(ScriptBuildTest, TyposAreToldBeforeAnyBuild) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  // A fresh clone: nothing built yet.
  const std::string fresh = folder_ + "/fresh-build";
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {{folder_ + "/no-such-file.VEMRO"}, 1, "scripts/import: no such file: " + folder_ + "/no-such-file.VEMRO"},
      {{folder_}, 1, "scripts/import: " + folder_ + " is a folder"},
      {{scene, "--answer"}, 2, "scripts/import: --answer needs ID=VALUE after it"},
      {{"--answer", "--open", scene}, 2, "scripts/import: --answer needs ID=VALUE after it, not the option --open"},
      {{scene, "--answer", "scale=2"}, 2, "scripts/import: --answer takes ID=VALUE, not scale=2"},
      {{scene, "--anwser", "12101=on"}, 2, "scripts/import: unknown option --anwser"},
      {{scene, folder_ + "/second.VEMRO"}, 2, "scripts/import: one scene file at a time"},
      // A value left out before another of vemro-host's options, which vemro-host would refuse
      // only after the build.
      {{scene, "--save", "--tree"}, 2, "scripts/import: --save needs a file after it, not the option --tree"},
      {{scene, "--home", "--tree"}, 2, "scripts/import: --home needs a folder after it, not the option --tree"},
      {{scene, "--select", "--plugins"}, 2,
       "scripts/import: --select needs an object name after it, not the option --plugins"},
      {{scene, "--load", "--cancel-dialog"}, 2,
       "scripts/import: --load needs a file after it, not the option --cancel-dialog"},
      {{"--plugin", "--open", scene}, 2, "scripts/import: --plugin needs a folder after it, not the option --open"},
      {{scene, "--import", "--materials"}, 2,
       "scripts/import: --import needs a file after it, not the option --materials"},
      {{scene, "--save"}, 2, "scripts/import: --save needs a file after it\n"},
      {{""}, 2, "scripts/import: the scene file's name is an empty word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const vemrotest::ProgramRun r = RunScriptWithStub(c.words, fresh);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says));
    if (c.status == 2) {
      EXPECT_THAT(r.out, HasSubstr("usage: scripts/import"));
    }
    EXPECT_THAT(r.out, Not(HasSubstr("first build takes minutes")));
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(fresh));
  }
  // vemro-host names the value left out, not the option that followed.
  const vemrotest::ProgramRun r = RunHostWords({"--answer", "--open", scene});
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.out, HasSubstr("vemro-host: --answer needs ID=VALUE before --open"));
}

// What vemro-host refuses by the form of a value or the kind of a file it reads is refused before
// the setup and the build, with vemro-host's exit status and words: a command id that is no
// whole number, an answer of the wrong kind for its gadget (the dialogs' resources are sources),
// and a file to read that is no regular file, the scene file too.
TEST_F(ScriptBuildTest, WhatVemroHostRefusesBeforeTheImportIsRefusedBeforeAnyBuild) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string fresh = folder_ + "/fresh-build";
  const std::string pipe = folder_ + "/pipe.c4d", dir = folder_ + "/dir.c4d";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directories(dir);
  const std::string dialog = " (dialog \"Vemro importer for Cinema4D\")";
  struct Case {
    std::vector<std::string> words;
    std::string says;
  };
  const Case cases[] = {
      {{"--command", "notanumber"}, "--command takes a plug-in id, not notanumber"},
      {{"--command", "2147483648"}, "--command takes a plug-in id, not 2147483648"},
      {{"--answer", "12405=abc"}, "--answer 12405: \"abc\" is not a decimal number" + dialog},
      {{"--answer", "12505=1e+"}, "--answer 12505: \"1e+\" is not a decimal number" + dialog},
      {{"--answer", "012101=maybe"}, "--answer 12101: \"maybe\" is not on or off (or 1 or 0)" + dialog},
      {{"--answer", "12107=on"}, "--answer 12107: \"on\" is not a whole number" + dialog},
      {{"--tree", "--load", pipe}, "--load " + pipe + ": it is a fifo; --load reads only a regular file"},
      {{"--import", pipe}, "--import " + pipe + ": it is a fifo; --import reads only a regular file"},
      {{"--load", dir + "/."}, "--load " + dir + ": it is a folder; --load reads only a regular file"},
      {{"--import", "/dev/null"}, "--import /dev/null: it is a character device; --import reads only a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> words{scene};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const vemrotest::ProgramRun r = RunScriptWithStub(words, fresh);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: " + c.says + "\n"));
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(fresh));
    std::vector<std::string> host{"--open", scene};
    host.insert(host.end(), c.words.begin(), c.words.end());
    const vemrotest::ProgramRun h = RunHostWords(host);
    EXPECT_EQ(h.status, 2) << h.out;
    EXPECT_THAT(h.out, HasSubstr("vemro-host: " + c.says + "\n"));
    ExpectReach(h.out, Nothing);
  }
  // The scene file itself.
  const vemrotest::ProgramRun r = RunScriptWithStub({pipe}, fresh);
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_THAT(r.out, HasSubstr("scripts/import: " + pipe + ": it is a fifo; scripts/import reads only a regular file\n"));
  EXPECT_FALSE(BuildStarted()) << r.out;
}

// The --save targets, and without actions the document beside the file, are judged as vemro-host
// judges them, before the setup and a first build that takes minutes.
TEST_F(ScriptBuildTest, SaveTargetsAreJudgedBeforeAnyBuild) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string fresh = folder_ + "/fresh-build";
  std::filesystem::create_directories(folder_ + "/folder");
  { std::ofstream(folder_ + "/plain") << "x"; }
  ASSERT_EQ(mkfifo((folder_ + "/fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder_ + "/fifo", folder_ + "/to-fifo");
  // A scene whose document beside it would be a folder.
  std::filesystem::create_directories(folder_ + "/beside/house.c4d");
  std::filesystem::copy_file(scene, folder_ + "/beside/house.VEMRO");
  const std::string tooLong(300, 'n');
  struct Case {
    std::vector<std::string> words;
    std::string says;
  };
  // Relative targets are taken against the folder the script runs in, folder_.
  std::vector<Case> cases = {
      {{"--save", "missing/x.c4d"}, "--save " + folder_ + "/missing/x.c4d: its folder " + folder_ +
                                        "/missing does not exist"},
      {{"--save", "folder"}, "--save " + folder_ + "/folder: it is a folder"},
      {{"--save", "folder/"}, "--save " + folder_ + "/folder/: it names a folder"},
      {{"--save", "new.c4d/"}, "--save " + folder_ + "/new.c4d/: it names a folder"},
      // A last component "." or ".." names a folder too, whether or not what leads to it exists.
      {{"--save", "new.c4d/."}, "--save " + folder_ + "/new.c4d/: it names a folder"},
      {{"--save", "x/.."}, "--save " + folder_ + "/: it names a folder"},
      {{"--save", "new/x/.."}, "--save " + folder_ + "/new/: it names a folder"},
      {{"--save", "plain/x.c4d"}, "--save " + folder_ + "/plain/x.c4d: " + folder_ + "/plain is not a folder"},
      {{"--save", "fifo"}, "--save " + folder_ + "/fifo: it is a fifo, not a regular file"},
      {{"--save", "to-fifo"}, "--save " + folder_ + "/to-fifo: it is a fifo, not a regular file"},
      {{"--save", "/dev/null"}, "--save /dev/null: it is a character special file, not a regular file"},
      {{"--save", tooLong + ".c4d"}, "--save " + folder_ + "/" + tooLong + ".c4d: File name too long"},
      // Every target of the line, the good one first.
      {{"--save", "fine.c4d", "--tree", "--save", "missing/y.c4d"}, "--save " + folder_ + "/missing/y.c4d: its folder"},
      // No actions: the document beside the scene.
      {{}, "the document saved beside the scene, " + folder_ + "/beside/house.c4d: it is a folder"},
      // An empty word names no file or folder.
      {{"--save", ""}, "--save needs a file after it, not an empty word"},
      {{"--load", ""}, "--load needs a file after it, not an empty word"},
      {{"--import", ""}, "--import needs a file after it, not an empty word"},
      {{"--home", ""}, "--home needs a folder after it, not an empty word"},
      {{"--plugin", ""}, "--plugin needs a folder after it, not an empty word"},
  };
  // Rights bind every user but the superuser.
  if (geteuid() != 0) {
    std::filesystem::create_directories(folder_ + "/locked");
    std::filesystem::permissions(folder_ + "/locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    cases.push_back({{"--save", "locked/x.c4d"},
                     "--save " + folder_ + "/locked/x.c4d: cannot write into its folder " + folder_ +
                         "/locked: Permission denied"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> words{c.words.empty() ? folder_ + "/beside/house.VEMRO" : scene};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const vemrotest::ProgramRun r = RunScriptWithStub(words, fresh, folder_);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: " + c.says));
    EXPECT_THAT(r.out, HasSubstr("usage: scripts/import"));
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(fresh));
  }
  // Targets that can be written: a new file named from the current folder, an existing (empty)
  // file and a link to one.
  { std::ofstream(folder_ + "/old.c4d"); }
  std::filesystem::create_symlink(folder_ + "/old.c4d", folder_ + "/to-old.c4d");
  const vemrotest::ProgramRun r = RunScriptWithStub(
      {"--home", folder_ + "/home", scene, "--save", "new.c4d", "--save", "old.c4d", "--save", "to-old.c4d"},
      VEMRO_BUILD_ROOT, folder_);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Saved " + folder_ + "/new.c4d"));
  EXPECT_GT(std::filesystem::file_size(folder_ + "/old.c4d"), 1u);
  // As the README says: the save onto the link made it a regular file, the document; the file it
  // named is as it was.
  // A document of its own: the one just saved.
  std::filesystem::copy_file(folder_ + "/old.c4d", folder_ + "/kept.c4d");
  const std::string kept = vemrotest::FileBytes(folder_ + "/kept.c4d");
  std::filesystem::create_symlink(folder_ + "/kept.c4d", folder_ + "/to-kept.c4d");
  const vemrotest::ProgramRun link =
      RunScriptWithStub({"--home", folder_ + "/home", scene, "--save", "to-kept.c4d"}, VEMRO_BUILD_ROOT, folder_);
  EXPECT_EQ(link.status, 0) << link.out;
  EXPECT_FALSE(std::filesystem::is_symlink(folder_ + "/to-kept.c4d"));
  EXPECT_GT(std::filesystem::file_size(folder_ + "/to-kept.c4d"), 1u);
  EXPECT_EQ(vemrotest::FileBytes(folder_ + "/kept.c4d"), kept);
}

// As vemro-host judges them: nothing in /dev, /proc or /sys, nor a link that leads there, with the
// script's standard output a file, where /dev/stdout leads.
TEST_F(ScriptBuildTest, SaveTargetsInTheSystemsFoldersAreRefusedBeforeAnyBuild) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string fresh = folder_ + "/fresh-build";
  const std::string out = folder_ + "/standard-output.txt";
  std::filesystem::create_symlink("/proc/self/fd/1", folder_ + "/to-fd");
  std::filesystem::create_symlink("/dev/stdout", folder_ + "/to-stdout");
  const std::string kept = ", the system's own folder; a .c4d document is written to a file: name one\n";
  struct Case {
    std::string target, says;
  };
  const Case cases[] = {
      {"to-fd", "--save " + folder_ + "/to-fd: it is a link that leads to /proc/self/fd/1 in /proc"},
      {"to-stdout", "--save " + folder_ + "/to-stdout: it is a link that leads to /dev/stdout in /dev"},
      {"/dev/stdout", "--save /dev/stdout: it is in /dev"},
      {"/proc/self/fd/1", "--save /proc/self/fd/1: it is in /proc"},
  };
  const char* path = std::getenv("PATH");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        "/bin/sh",
        {"-c", "exec /bin/bash \"$0\" \"$@\" > \"$VEMRO_TEST_OUT\"", VEMRO_IMPORT_SCRIPT, scene, "--save", c.target},
        {{"VEMRO_BUILD_DIR", fresh},
         {"PATH", folder_ + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")},
         {"VEMRO_TEST_OUT", out}},
        vemrotest::Streams::Both, vemrotest::OutputWatch(), folder_);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: " + c.says + kept + "usage: scripts/import")) << r.out;
    EXPECT_EQ(vemrotest::FileBytes(out), "");
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ + "/to-fd"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ + "/to-stdout"));
  }
}

// A save over the scene the run imports would leave the document where the scene was: the target
// is refused before the setup and the build when it is that file by any name, or another scene
// file of the line's --import. The document beside a scene named .c4d is the scene itself.
TEST_F(ScriptBuildTest, SaveTargetsThatAreTheSceneAreRefusedBeforeAnyBuild) {
  namespace fs = std::filesystem;
  const vemro_test::Bytes bytes = vemro_test::WriteScene(SmallBuilding());
  const std::string scene = Save("tower.VEMRO", bytes);
  const std::string other = Save("other.VEMRO", bytes);
  const std::string named = Save("named.c4d", bytes);
  const std::string fresh = folder_ + "/fresh-build";
  fs::create_directories(folder_ + "/sub");
  fs::create_hard_link(scene, folder_ + "/hard.VEMRO");
  fs::create_symlink(scene, folder_ + "/to-tower.VEMRO");
  fs::create_symlink(folder_, folder_ + "/sub/up");
  struct Case {
    std::vector<std::string> words;
    std::string says;
  };
  const std::string replaces = "; the save would replace the scene: name the .c4d file to write";
  const std::string imported = " that this run imports" + replaces;
  // Relative names are taken against the folder the script runs in, folder_.
  const Case cases[] = {
      {{scene, "--save", "tower.VEMRO"}, "--save " + scene + ": it is the scene file " + scene + imported},
      {{"tower.VEMRO", "--save", "sub/../tower.VEMRO"}, "--save " + scene + ": it is the scene file " + scene + imported},
      {{scene, "--save", "sub/up/tower.VEMRO"},
       "--save " + folder_ + "/sub/up/tower.VEMRO: it is the scene file " + scene + imported},
      {{scene, "--save", "hard.VEMRO"}, "--save " + folder_ + "/hard.VEMRO: it is the scene file " + scene + imported},
      {{scene, "--tree", "--save", "to-tower.VEMRO"},
       "--save " + folder_ + "/to-tower.VEMRO: it is the scene file " + scene + imported},
      {{"to-tower.VEMRO", "--save", "tower.VEMRO"},
       "--save " + scene + ": it is the scene file " + folder_ + "/to-tower.VEMRO" + imported},
      {{scene, "--import", "other.VEMRO", "--save", "other.VEMRO"},
       "--save " + other + ": it is the scene file that --import other.VEMRO imports" + replaces},
      // No actions: the document beside named.c4d would be named.c4d.
      {{named}, "the document saved beside the scene, " + named + ": it is the scene file " + named + imported},
      // Without a file, the sample is written beside the first document saved.
      {{"--save", "kept.c4d", "--save", "sample_building.VEMRO"},
       "--save " + folder_ + "/sample_building.VEMRO: it is the scene file " + folder_ + "/sample_building.VEMRO" +
           imported},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const vemrotest::ProgramRun r = RunScriptWithStub(c.words, fresh, folder_);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: " + c.says + "\nusage: scripts/import"));
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
    EXPECT_FALSE(fs::exists(fresh));
  }
  for (const std::string& file : {scene, other, named}) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              std::string(bytes.begin(), bytes.end()))
        << file;
  }

  // A document loaded in the run may be saved back over itself.
  { std::ofstream(folder_ + "/copy.c4d"); }
  const vemrotest::ProgramRun r = RunScriptWithStub(
      {"--home", folder_ + "/home", scene, "--save", "copy.c4d", "--load", "copy.c4d", "--save", "copy.c4d"},
      VEMRO_BUILD_ROOT, folder_);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Loaded " + folder_ + "/copy.c4d\n"));
  EXPECT_GT(fs::file_size(folder_ + "/copy.c4d"), 1u);
}

// As vemro-host judges them: a target that is there and is neither a .c4d document nor an empty
// file (another scene, a text, an image, a link to a text; without actions the document beside
// the scene) is refused before the setup and the build, naming what it is, and stays as it was.
// A document and an empty file are replaced.
TEST_F(ScriptBuildTest, SaveTargetsThatAreNoDocumentAreRefusedBeforeAnyBuild) {
  namespace fs = std::filesystem;
  const vemro_test::SceneFile building = SmallBuilding();
  const vemro_test::Bytes bytes = vemro_test::WriteScene(building);
  const vemro_test::Bytes& image = building.textures.front().bytes;
  const std::string scene = Save("tower.VEMRO", bytes);
  const std::string fresh = folder_ + "/fresh-build";
  { std::ofstream(folder_ + "/notes.txt") << "notes\n"; }
  { std::ofstream(folder_ + "/plan.c4d") << "notes\n"; }
  fs::create_symlink(folder_ + "/notes.txt", folder_ + "/to-notes.c4d");
  const std::string keeps = ", not a .c4d document; a save replaces only a .c4d document or an empty file\n";
  struct Case {
    std::vector<std::string> words;
    std::string target, bytes, what;
    std::string as = "--save ";  // how the refusal names the target
  };
  const Case cases[] = {
      {{scene, "--save", "keep_me.VEMRO"}, Save("keep_me.VEMRO", bytes), std::string(bytes.begin(), bytes.end()),
       "it is a scene file"},
      {{scene, "--tree", "--save", "notes.txt"}, folder_ + "/notes.txt", "notes\n", "it is some other file"},
      {{scene, "--save", "picture.bmp"}, Save("picture.bmp", image), std::string(image.begin(), image.end()),
       "it is an image"},
      {{scene, "--save", "to-notes.c4d"}, folder_ + "/to-notes.c4d", "notes\n", "it is some other file"},
      // Without actions: the document saved beside the scene.
      {{Save("plan.VEMRO", bytes)}, folder_ + "/plan.c4d", "notes\n", "it is some other file",
       "the document saved beside the scene, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const vemrotest::ProgramRun r = RunScriptWithStub(c.words, fresh, folder_);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out,
                HasSubstr("scripts/import: " + c.as + c.target + ": " + c.what + keeps + "usage: scripts/import"));
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(vemrotest::FileBytes(c.target), c.bytes);
  }
  EXPECT_TRUE(fs::is_symlink(folder_ + "/to-notes.c4d"));
  // A document vemro-host saved, and an empty file.
  const vemrotest::ProgramRun made = RunHostWords({"--open", scene, "--save", folder_ + "/document.c4d"});
  ASSERT_EQ(made.status, 0) << made.out;
  { std::ofstream(folder_ + "/empty.c4d"); }
  const vemrotest::ProgramRun r = RunScriptWithStub(
      {"--home", folder_ + "/home", scene, "--save", "empty.c4d", "--save", "document.c4d", "--load", "empty.c4d"},
      VEMRO_BUILD_ROOT, folder_);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Saved " + folder_ + "/document.c4d\n"));
  EXPECT_THAT(r.out, HasSubstr("Loaded " + folder_ + "/empty.c4d\n"));
}

// As vemro-host judges them: a target marked read-only (for root, one that no one has the write
// bit of; for its owner, user 65534 where the tests run as root, one the owner may not write) is
// refused before the setup and the build and stays as it was. A link to one is replaced.
TEST_F(ScriptBuildTest, ReadOnlyTargetsAreRefusedBeforeAnyBuild) {
  namespace fs = std::filesystem;
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string fresh = folder_ + "/fresh-build";
  const std::string document = folder_ + "/locked.c4d";
  ASSERT_EQ(RunHostWords({"--open", scene, "--save", document}).status, 0);
  const std::string bytes = vemrotest::FileBytes(document);
  const std::string readOnly =
      ": it is read-only; a save replaces no read-only file: make it writable or name another file\n";
  // The owner's runs, where they can be made: the script must be read as that user.
  std::string why;
  const std::vector<std::string> asNobody = AsUserWithoutRights(why, {"/bin/bash", VEMRO_IMPORT_SCRIPT, "--help"});
  const bool asOwner = !asNobody.empty();
  if (asOwner) {
    fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::create_directories(folder_ + "/nobody");
  }
  struct Case {
    std::string target;
    unsigned mode;
    std::vector<std::string> launcher;
  };
  std::vector<Case> cases = {{document, 0444, {}}};
  if (asOwner) {
    cases.push_back({folder_ + "/nobody/all-read.c4d", 0444, asNobody});
    // The group may write it, but the owner's bits are the owner's.
    cases.push_back({folder_ + "/nobody/group-writes.c4d", 0464, asNobody});
  }
  for (const Case& c : cases) {
    if (c.target != document) fs::copy_file(document, c.target);
    ASSERT_EQ(chmod(c.target.c_str(), c.mode), 0);
  }
  if (asOwner) {
    fs::copy_file(scene, folder_ + "/nobody/tower.VEMRO");
    for (const auto& entry : fs::recursive_directory_iterator(folder_ + "/nobody"))
      ASSERT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown((folder_ + "/nobody").c_str(), 65534, 65534), 0);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const std::string& own = c.launcher.empty() ? scene : folder_ + "/nobody/tower.VEMRO";
    const vemrotest::ProgramRun r =
        RunScriptWithStub({own, "--save", c.target}, fresh, folder_, vemrotest::OutputWatch(), VEMRO_IMPORT_SCRIPT,
                          c.launcher);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: --save " + c.target + readOnly + "usage: scripts/import"));
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(vemrotest::FileBytes(c.target), bytes);
  }
  // Without actions the target is the document saved beside the scene, which no --save named.
  const vemrotest::ProgramRun beside =
      RunScriptWithStub({Save("locked.VEMRO", vemro_test::WriteScene(SmallBuilding()))}, fresh, folder_);
  EXPECT_EQ(beside.status, 2) << beside.out;
  EXPECT_THAT(beside.out, HasSubstr("scripts/import: the document saved beside the scene, " + document + readOnly +
                                    "usage: scripts/import"));
  EXPECT_FALSE(BuildStarted()) << beside.out;
  EXPECT_EQ(vemrotest::FileBytes(document), bytes);
  fs::create_symlink(document, folder_ + "/to-locked.c4d");
  const vemrotest::ProgramRun link = RunScriptWithStub(
      {"--home", folder_ + "/home", scene, "--save", "to-locked.c4d"}, VEMRO_BUILD_ROOT, folder_);
  EXPECT_EQ(link.status, 0) << link.out;
  EXPECT_FALSE(fs::is_symlink(folder_ + "/to-locked.c4d"));
  EXPECT_EQ(vemrotest::FileBytes(document), bytes);
  if (!asOwner) GTEST_SKIP() << "runs as the owner of a read-only document (user 65534): " << why;
}

// scripts/import imports a scene file: a .c4d document given in its place is told as one, not
// as the target of a --save never given; a path longer than the system takes is told with the
// system's reason, not as missing.
TEST_F(ScriptBuildTest, AFileItCannotImportIsToldForWhatItIs) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string document = folder_ + "/doc.c4d";
  const vemrotest::ProgramRun made = RunHostWords({"--open", scene, "--save", document});
  ASSERT_EQ(made.status, 0) << made.out;
  const std::string bytes = vemrotest::FileBytes(document);
  std::string tooLong = folder_;
  while (tooLong.size() <= PATH_MAX) tooLong += "/" + std::string(200, 'd');
  const std::string fresh = folder_ + "/fresh-build";
  struct Case {
    std::string file;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {document, 2, document + ": it is a .c4d document, which --load reads; scripts/import reads a scene file\n"},
      {tooLong, 1, "cannot read " + tooLong + ": File name too long\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const vemrotest::ProgramRun r = RunScriptWithStub({c.file}, fresh);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: " + c.says));
    EXPECT_THAT(r.out, Not(HasSubstr("--save")));
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
  }
  EXPECT_EQ(vemrotest::FileBytes(document), bytes);
}

// After --, no word is an option, -h neither; a word that begins with '-' before it is one, and
// only where it seems to be a file is the refusal told the way to name it.
TEST_F(ScriptBuildTest, AfterTwoDashesEveryWordIsTheFile) {
  const std::string fresh = folder_ + "/fresh-build";
  Save("-tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {{"--", "-h"}, 1, "scripts/import: no such file: " + folder_ + "/-h\n"},
      {{"--", "-tower.VEMRO", "--tree"}, 2, "scripts/import: one scene file at a time: -tower.VEMRO, and also --tree\n"},
      {{"--", ""}, 2, "scripts/import: the scene file's name is an empty word\n"},
      {{"-missing.vemro"}, 2,
       "scripts/import: unknown option -missing.vemro; a file whose name begins with - comes after --: "
       "scripts/import -- -missing.vemro\n"},
      {{"-x"}, 2, "scripts/import: unknown option -x\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const vemrotest::ProgramRun r = RunScriptWithStub(c.words, fresh, folder_);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says));
    // Not the help.
    EXPECT_THAT(r.out, Not(HasSubstr("Imports FILE through File > Open"))) << r.out;
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
  }
}

// A name whose bytes are no UTF-8 text names nothing the host carries: refused before any build,
// in vemro-host's words, naming what to rename, the file or the current folder; the sample
// building, written beside the document saved, is named by that folder too.
TEST_F(ScriptBuildTest, NamesThatAreNoUtf8TextNameTheFileOrTheFolderToRename) {
  const std::string fresh = folder_ + "/fresh-build";
  const std::string latin = "caf\xE9";
  const std::string in = folder_ + "/" + latin;
  std::filesystem::create_directory(in);
  Save(latin + "/house.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  Save(latin + ".VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string takes = "the host takes names of files and folders only in UTF-8";
  const std::string folderNot = " is not UTF-8 text, the current folder's name is not; " + takes +
                                ": rename that folder, or run from one whose name is UTF-8 text\n";
  struct Case {
    std::vector<std::string> words;
    std::string cwd;
    std::string says;
  };
  const Case cases[] = {
      {{"house.VEMRO"}, in, "house.VEMRO: its full path " + in + "/house.VEMRO" + folderNot},
      {{"--save", "kept.c4d"}, in, "--save kept.c4d: its full path " + in + "/kept.c4d" + folderNot},
      {{latin + ".VEMRO"}, folder_, latin + ".VEMRO: the name is not UTF-8 text, and " + takes + ": rename it\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const vemrotest::ProgramRun r = RunScriptWithStub(c.words, fresh, c.cwd);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: " + c.says));
    EXPECT_FALSE(SetupStarted()) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(in + "/sample_building.VEMRO"));
  }
}

// The build's log and the sample's folder are made in TMPDIR: one that cannot hold them is told
// before the setup and the build, with what is wrong with it.
TEST_F(ScriptBuildTest, ATemporaryFolderThatCannotBeUsedIsToldBeforeAnyBuild) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string fresh = folder_ + "/fresh-build";
  { std::ofstream(folder_ + "/plain") << "x"; }
  struct Case {
    std::string tmpdir, why;
  };
  std::vector<Case> cases = {{folder_ + "/missing", "it does not exist"}, {folder_ + "/plain", "it is not a folder"}};
  // Rights bind every user but the superuser.
  if (geteuid() != 0) {
    std::filesystem::create_directories(folder_ + "/locked");
    std::filesystem::permissions(folder_ + "/locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    cases.push_back({folder_ + "/locked", "it cannot be written into"});
  }
  const char* path = std::getenv("PATH");
  for (const Case& c : cases) {
    for (const std::vector<std::string>& words : {std::vector<std::string>{scene}, std::vector<std::string>{}}) {
      SCOPED_TRACE(c.tmpdir + (words.empty() ? " without a file" : " with a file"));
      std::vector<std::string> args{VEMRO_IMPORT_SCRIPT};
      args.insert(args.end(), words.begin(), words.end());
      const vemrotest::ProgramRun r = vemrotest::RunProgram(
          "/bin/bash", args,
          {{"VEMRO_BUILD_DIR", fresh},
           {"TMPDIR", c.tmpdir},
           {"PATH", folder_ + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")}});
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_THAT(r.out, HasSubstr("scripts/import: TMPDIR names " + c.tmpdir + " for temporary files, but " + c.why +
                                   "; set TMPDIR to a folder you can write into, or unset it\n"));
      EXPECT_THAT(r.out, Not(HasSubstr("mktemp")));
      EXPECT_FALSE(SetupStarted()) << r.out;
      EXPECT_FALSE(BuildStarted()) << r.out;
      EXPECT_FALSE(std::filesystem::exists(fresh));
    }
  }
}

// Two runs on one new build folder, an import, scripts/test or scripts/alloc-sweep each: the second
// waits for the first's configure and build, then both go on. The stand-in cmake holds the first
// call it gets until the test lets go, notes a call that starts while another is at work, and its
// build leaves a stand-in vemro-host and vemro-alloc-sweep.
// A user whose build folder is another's (a shared checkout's, root's) cannot take its build lock:
// the script says so in its own words with the way on, before any build, not in the shell's.
TEST_F(ScriptBuildTest, ABuildFolderAnotherUserOwnsIsToldWithTheWayOn) {
  namespace fs = std::filesystem;
  std::string why;
  const std::vector<std::string> asNobody = AsUserWithoutRights(why, {"/bin/bash", VEMRO_IMPORT_SCRIPT, "--help"});
  if (asNobody.empty()) GTEST_SKIP() << why;
  fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  for (const char* stub : {"/bin/cmake", "/bin/dpkg-query"})
    fs::permissions(folder_ + stub, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(folder_ + "/bin", fs::perms::others_all, fs::perm_options::add);
  fs::create_directories(folder_ + "/nobody");
  const std::string scene = folder_ + "/nobody/tower.VEMRO";
  ASSERT_TRUE(vemro_test::SaveBytes(scene, vemro_test::WriteScene(SmallBuilding())));
  ASSERT_EQ(chown(scene.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown((folder_ + "/nobody").c_str(), 65534, 65534), 0);
  // Root's build folder, there already or still to be made in root's folder.
  const std::string roots = folder_ + "/root-build";
  ASSERT_TRUE(fs::create_directories(roots));
  // Temporary files of the user's own.
  std::vector<std::string> launcher = asNobody;
  launcher.insert(launcher.end(), {"/usr/bin/env", "TMPDIR=" + folder_ + "/nobody"});
  for (const std::string& build : {roots, roots + "/new"}) {
    SCOPED_TRACE(build);
    const vemrotest::ProgramRun r =
        RunScriptWithStub({scene, "--save", folder_ + "/nobody/tower.c4d"}, build, folder_ + "/nobody",
                          vemrotest::OutputWatch(), VEMRO_IMPORT_SCRIPT, launcher);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: cannot build in " + build +
                                 ": you may not write there; set VEMRO_BUILD_DIR to a build folder of your own\n"));
    EXPECT_THAT(r.out, Not(HasSubstr("Permission denied"))) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
  }
  // A build folder of the user's own that holds root's lock: the user may remove it.
  const std::string own = folder_ + "/nobody/build";
  fs::create_directories(own);
  { std::ofstream(own + "/.vemro-build.lock"); }
  fs::permissions(own + "/.vemro-build.lock",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
  const vemrotest::ProgramRun r =
      RunScriptWithStub({scene, "--save", folder_ + "/nobody/tower.c4d"}, own, folder_ + "/nobody",
                        vemrotest::OutputWatch(), VEMRO_IMPORT_SCRIPT, launcher);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("scripts/import: cannot build in " + own + ": you may not write its lock " + own +
                               "/.vemro-build.lock; remove the lock, or set VEMRO_BUILD_DIR to a build folder of "
                               "your own\n"));
  EXPECT_FALSE(BuildStarted()) << r.out;
}

// A build folder named where a file is, or below one, is no folder to build in: told as what is
// there, with the way on, before any build.
TEST_F(ScriptBuildTest, ABuildFolderThatIsAFileIsToldAsOne) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string file = folder_ + "/build-file";
  { std::ofstream(file) << "x"; }
  ASSERT_EQ(mkfifo((folder_ + "/build-fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder_ + "/nowhere", folder_ + "/build-link");
  const struct {
    std::string build, why;
  } cases[] = {
      {file, "it is a file, not a folder"},
      {file + "/sub/build", file + " is a file, not a folder"},
      {folder_ + "/build-fifo", "it is a fifo, not a folder"},
      {folder_ + "/build-link", "it is a link that leads nowhere, not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.build);
    const vemrotest::ProgramRun r = RunScriptWithStub({scene, "--save", folder_ + "/tower.c4d"}, c.build);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: cannot build in " + c.build + ": " + c.why +
                                 "; set VEMRO_BUILD_DIR to a build folder of your own\n"));
    EXPECT_THAT(r.out, Not(HasSubstr("may not write"))) << r.out;
    EXPECT_FALSE(BuildStarted()) << r.out;
  }
  EXPECT_EQ(vemrotest::FileBytes(file), "x");
}

// Whatever is at the build lock's name but a regular file is never opened through nor waited on:
// each of the three scripts that build tells what is there, with the way on, before any build, and
// leaves it as it is. A fifo would stop a run that opens it for writing until a reader comes: the
// runs are bounded.
TEST_F(ScriptBuildTest, ABuildLockThatIsNoFileIsToldAsWhatIsThere) {
  namespace fs = std::filesystem;
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string kept = folder_ + "/kept.txt";
  { std::ofstream(kept) << "kept"; }
  const std::string scripts = fs::path(VEMRO_IMPORT_SCRIPT).parent_path().string();
  const struct {
    std::string kind, what;
  } kinds[] = {
      {"fifo", "a fifo"},
      {"link-nowhere", "a link that leads nowhere"},
      {"link", "a link"},
      {"folder", "a folder"},
  };
  const struct {
    std::string script, who;
    std::vector<std::string> words;
  } runs[] = {
      {VEMRO_IMPORT_SCRIPT, "scripts/import", {scene}},
      {scripts + "/test", "test", {}},
      {scripts + "/alloc-sweep", "scripts/alloc-sweep", {}},
  };
  vemrotest::Bounds bounds;
  bounds.seconds = 20;
  int n = 0;
  for (const auto& script : runs) {
    for (const auto& k : kinds) {
      SCOPED_TRACE(script.who + ", " + k.kind);
      const std::string build = folder_ + "/build-" + std::to_string(n++);
      const std::string lock = build + "/.vemro-build.lock";
      const std::string nowhere = build + "-nowhere";
      ASSERT_TRUE(fs::create_directories(build));
      if (k.kind == "fifo") {
        ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
      }
      if (k.kind == "link-nowhere") fs::create_symlink(nowhere, lock);
      if (k.kind == "link") fs::create_symlink(kept, lock);
      if (k.kind == "folder") {
        ASSERT_TRUE(fs::create_directory(lock));
      }
      const vemrotest::ProgramRun r =
          RunScriptWithStub(script.words, build, "", vemrotest::OutputWatch(), script.script, {}, bounds);
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_THAT(r.out, HasSubstr(script.who + ": cannot build in " + build + ": its lock " + lock + " is " + k.what +
                                   ", not a file; remove it\n"));
      EXPECT_FALSE(BuildStarted()) << r.out;
      EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
      EXPECT_EQ(vemrotest::FileBytes(kept), "kept");
      EXPECT_EQ(fs::symlink_status(lock).type(), k.kind == "fifo"     ? fs::file_type::fifo
                                                 : k.kind == "folder" ? fs::file_type::directory
                                                                      : fs::file_type::symlink);
    }
  }
}

// A build folder whose lock the system cannot make is told by the system's cause, with the way on:
// a name too long for the system, a file system without room (a small one of the test's own, in a
// private mount namespace), one that is read-only; a lock of another user's in a folder of the
// user's own is the user's to remove.
TEST_F(ScriptBuildTest, ABuildLockTheSystemCannotMakeIsToldByItsCause) {
  namespace fs = std::filesystem;
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  // A build folder the system takes, whose lock's name is past the longest path it takes.
  const size_t longest = PATH_MAX - 2;
  std::string deep = folder_;
  while (deep.size() + 201 <= longest) deep += "/" + std::string(200, 'd');
  if (deep.size() + 1 < longest) deep += "/" + std::string(longest - deep.size() - 1, 'e');
  ASSERT_TRUE(fs::create_directories(deep));
  const std::string wide = folder_ + "/" + std::string(NAME_MAX + 1, 'w');
  struct Case {
    std::string build, why, way;
  };
  const std::vector<Case> cases = {
      {deep, "the name of its lock " + deep + "/.vemro-build.lock is too long for the system",
       "set VEMRO_BUILD_DIR to a build folder of a shorter name"},
      {wide, "its name is too long for the system", "set VEMRO_BUILD_DIR to a build folder of a shorter name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build.substr(0, 100));
    const vemrotest::ProgramRun r = RunScriptWithStub({scene}, c.build);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: cannot build in " + c.build + ": " + c.why + "; " + c.way + "\n"));
    EXPECT_FALSE(BuildStarted()) << r.out;
  }

  // A file system of two files, the root and the build folder: no room for the lock. And one
  // mounted read-only.
  const std::string full = folder_ + "/full";
  const std::string readOnly = folder_ + "/read-only";
  fs::create_directories(full);
  fs::create_directories(readOnly);
  const std::string mounts = "mount -t tmpfs -o size=64k,nr_inodes=2 vemro-test-full '" + full + "' && mkdir '" +
                             full + "/build' && mount -t tmpfs -o ro vemro-test-ro '" + readOnly + "' || exit 90; ";
  std::string why;
  std::vector<std::string> isolated = PrivateDevNamespace(mounts, why);
  if (isolated.empty()) GTEST_SKIP() << why;
  isolated.insert(isolated.end(), {"/bin/sh", "-c", mounts + "exec \"$0\" \"$@\""});
  const std::vector<Case> mounted = {
      {full + "/build", "no room is left for a file there (No space left on device)",
       "make room there, or set VEMRO_BUILD_DIR to a build folder on another disk"},
      {readOnly + "/build", "it is on a read-only file system", "set VEMRO_BUILD_DIR to a build folder of your own"},
  };
  for (const Case& c : mounted) {
    SCOPED_TRACE(c.build);
    const vemrotest::ProgramRun r =
        RunScriptWithStub({scene}, c.build, "", vemrotest::OutputWatch(), VEMRO_IMPORT_SCRIPT, isolated);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/import: cannot build in " + c.build + ": " + c.why + "; " + c.way + "\n"));
    EXPECT_FALSE(BuildStarted()) << r.out;
  }
}

TEST_F(ScriptBuildTest, ASecondRunWaitsForTheFirstsBuild) {
  const std::string bin = folder_ + "/bin";
  std::ofstream(bin + "/cmake") << "#!/bin/sh\n"
                                   "dir=$(dirname \"$0\")\n"
                                   ": > \"$0.called\"\n"
                                   "mkdir \"$dir/busy\" 2>/dev/null || : > \"$dir/overlap\"\n"
                                   "while [ ! -e \"$dir/go\" ]; do sleep 0.02; done\n"
                                   "prev=\n"
                                   "for a; do case \"$prev\" in -B|--build) build=$a ;; esac; prev=$a; done\n"
                                   "case \" $* \" in\n"
                                   "  *\" --build \"*)\n"
                                   "    mkdir -p \"$build/host\"\n"
                                   "    printf '#!/bin/sh\\necho imported\\n' > \"$build/host/vemro-host\"\n"
                                   "    chmod +x \"$build/host/vemro-host\"\n"
                                   "    mkdir -p \"$build/tests/support\"\n"
                                   "    printf '#!/bin/sh\\necho swept\\n' > \"$build/tests/support/vemro-alloc-sweep\"\n"
                                   "    chmod +x \"$build/tests/support/vemro-alloc-sweep\"\n"
                                   "    echo '[1/1] step' ;;\n"
                                   "  *) mkdir -p \"$build\"; : > \"$build/build.ninja\" ;;\n"
                                   "esac\n"
                                   "rmdir \"$dir/busy\" 2>/dev/null || true\n";
  std::ofstream(bin + "/ctest") << "#!/bin/sh\necho tested\n";
  std::filesystem::permissions(bin + "/ctest", std::filesystem::perms::owner_all);
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string testScript = (std::filesystem::path(VEMRO_IMPORT_SCRIPT).parent_path() / "test").string();
  const std::string sweepScript =
      (std::filesystem::path(VEMRO_IMPORT_SCRIPT).parent_path() / "alloc-sweep").string();
  struct Case {
    std::string first, second, waits;
  };
  const Case cases[] = {
      {VEMRO_IMPORT_SCRIPT, VEMRO_IMPORT_SCRIPT, "scripts/import: another build in "},
      {testScript, VEMRO_IMPORT_SCRIPT, "scripts/import: another build in "},
      {VEMRO_IMPORT_SCRIPT, testScript, "test: another build in "},
      {VEMRO_IMPORT_SCRIPT, sweepScript, "scripts/alloc-sweep: another build in "},
      {sweepScript, VEMRO_IMPORT_SCRIPT, "scripts/import: another build in "},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " then " + c.second);
    const std::string build = folder_ + "/build" + std::to_string(n++);
    for (const char* mark : {"/go", "/overlap"}) std::filesystem::remove(bin + mark);
    const auto words = [&](const std::string& script) {
      return script == VEMRO_IMPORT_SCRIPT ? std::vector<std::string>{scene} : std::vector<std::string>{};
    };
    // Each wait ends at the latest with the run it waits on, which is bounded.
    const auto waitFor = [](const std::function<bool()>& done) {
      while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    std::atomic<bool> firstDone{false}, secondDone{false}, secondWaits{false};
    vemrotest::ProgramRun first, second;
    std::thread one([&] {
      first = RunScriptWithStub(words(c.first), build, "", vemrotest::OutputWatch(), c.first);
      firstDone = true;
    });
    // The first run's configure is at work: the second starts.
    waitFor([&] { return firstDone || std::filesystem::exists(bin + "/busy"); });
    std::thread two([&] {
      second = RunScriptWithStub(
          words(c.second), build, "",
          [&](const std::string& out) {
            if (out.find(c.waits) != std::string::npos) secondWaits = true;
          },
          c.second);
      secondDone = true;
    });
    waitFor([&] { return secondWaits || secondDone || std::filesystem::exists(bin + "/overlap"); });
    std::ofstream(bin + "/go");
    one.join();
    two.join();
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_FALSE(std::filesystem::exists(bin + "/overlap"));
    EXPECT_THAT(second.out, HasSubstr(c.waits + build + " is running; waiting for it\n"));
    EXPECT_THAT(first.out, Not(HasSubstr("waiting for it")));
    // Both went on to their tests or their import.
    const auto ran = [&](const std::string& script) {
      return script == testScript ? "tested" : script == sweepScript ? "swept" : "imported";
    };
    EXPECT_THAT(first.out, HasSubstr(ran(c.first)));
    EXPECT_THAT(second.out, HasSubstr(ran(c.second)));
  }
}

// The home the help names as the default is the one a run without --home takes.
TEST_F(ScriptBuildTest, TheHelpNamesTheHomeARunTakes) {
  const vemrotest::ProgramRun help = vemrotest::RunProgram("/bin/bash", std::vector<std::string>{VEMRO_IMPORT_SCRIPT, "--help"});
  ASSERT_EQ(help.status, 0) << help.out;
  // The --home line and the lines that go on from it.
  const size_t at = help.out.find("  --home DIR");
  ASSERT_NE(at, std::string::npos) << help.out;
  size_t end = help.out.find('\n', at);
  while (help.out.compare(end + 1, 8, "        ") == 0) end = help.out.find('\n', end + 1);
  const std::string line = help.out.substr(at, end - at);
  const size_t variable = line.find("$VEMRO_HOST_HOME");
  ASSERT_NE(variable, std::string::npos) << line;
  EXPECT_LT(variable, line.find("~/.vemro-host")) << line;

  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const char* path = std::getenv("PATH");
  const vemrotest::ProgramRun r = vemrotest::RunProgram(
      "/bin/bash", {VEMRO_IMPORT_SCRIPT, scene},
      {{"VEMRO_BUILD_DIR", VEMRO_BUILD_ROOT},
       {"PATH", folder_ + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")},
       {"VEMRO_HOST_HOME", folder_ + "/variable-home"},
       {"HOME", folder_ + "/user"}});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("vemro-host: stored settings in " + folder_ + "/variable-home\n"));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/user"));
}

TEST_F(ScriptBuildTest, OffATerminalTheBuildShowsEachTenth) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const vemrotest::ProgramRun r = RunScriptWithStub({"--home", folder_ + "/home", scene}, VEMRO_BUILD_ROOT);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(BuildStarted());
  std::string tenths;
  for (int tenth = 1; tenth <= 10; ++tenth)
    tenths += "scripts/import: build " + std::to_string(tenth * 10) + "% done (" + std::to_string(2 * tenth) +
              " of 20 steps)\n";
  EXPECT_THAT(r.out, HasSubstr(tenths));
  EXPECT_THAT(r.out, Not(HasSubstr("[1/20]")));
  ExpectReach(r.out, ImportDone);
}
#endif

}  // namespace
}  // namespace importtest
