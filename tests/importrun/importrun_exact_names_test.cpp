// Names beyond the 16-bit range (U+1F3E0) given to vemro-host and scripts/import: every run works on
// exactly the file or folder named, or is refused before anything runs, and never on the file whose
// name has '_' in the character's place; names that are no UTF-8 text are refused with that reason.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "importrun_fixture.h"
#include "run_program.h"

namespace importtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// U+1F3E0 in UTF-8.
const std::string kHouse = "\xF0\x9F\x8F\xA0";

fs::path Native(const std::string& path) { return fs::u8path(path); }

std::string BytesAt(const std::string& path) {
  std::ifstream in(Native(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(Native(path), std::ios::binary);
  out << bytes;
}

// Every entry below a folder ('/'-separated names relative to it) with a file's bytes; a folder's
// entry has none.
std::map<std::string, std::string> EntriesBelow(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(Native(folder))) {
    const std::string name = fs::relative(e.path(), Native(folder)).generic_u8string();
    entries[name] = e.is_regular_file() ? BytesAt(e.path().u8string()) : std::string();
  }
  return entries;
}

class ExactNamesTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    vemro_test::SceneFile file = SmallBuilding();
    // The material file too is written (by the library, beside the home), and names the texture.
    file.materialMode = 3;
    scene_ = vemro_test::WriteScene(file);
    ASSERT_TRUE(vemro_test::SaveBytes(folder_ + "/scene.VEMRO", scene_));
    const vemrotest::ProgramRun made =
        RunHost({"--open", folder_ + "/scene.VEMRO", "--save", folder_ + "/document.c4d"}, {}, "", Home());
    ASSERT_EQ(made.status, 0) << made.out;
    document_ = BytesAt(folder_ + "/document.c4d");
  }

  // The run in folder in (empty: this process's) with --home home first (empty: none given).
  vemrotest::ProgramRun RunHost(const std::vector<std::string>& words, const std::vector<vemrotest::EnvChange>& env,
                                const std::string& in, const std::string& home) const {
    std::vector<std::string> args{"--plugin", VEMRO_PLUGIN_DIR};
    if (!home.empty()) args.insert(args.begin(), {"--home", home});
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args, env, vemrotest::Streams::Both, vemrotest::OutputWatch(),
                                 in);
  }

  // What a file of a case folder holds.
  enum class Kind { Scene, Text, Document, ReadOnlyDocument };
  void Put(const std::string& path, Kind kind) const {
    if (kind == Kind::Scene) PutBytes(path, std::string(scene_.begin(), scene_.end()));
    if (kind == Kind::Text) PutBytes(path, "the user's notes, no document\n");
    if (kind == Kind::Document || kind == Kind::ReadOnlyDocument) PutBytes(path, document_);
    if (kind == Kind::ReadOnlyDocument)
      fs::permissions(Native(path), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  // A folder with the decoys "X _" (the names the character's place taken by '_') and the scene and
  // document the runs name.
  std::string CaseFolder(const std::string& name) const {
    const std::string folder = folder_ + "/" + name;
    for (const char* sub : {"/tex _", "/home _", "/dir _"}) fs::create_directories(Native(folder + sub));
    fs::create_directories(Native(folder + "/dir " + kHouse));
    Put(folder + "/Haus _.VEMRO", Kind::Scene);
    Put(folder + "/Scene _.VEMRO", Kind::Scene);
    Put(folder + "/Notes _.c4d", Kind::Text);
    Put(folder + "/RO _.c4d", Kind::ReadOnlyDocument);
    Put(folder + "/Doc _.c4d", Kind::Document);
    Put(folder + "/dir _/house.VEMRO", Kind::Scene);
    Put(folder + "/Haus " + kHouse + ".VEMRO", Kind::Scene);
    Put(folder + "/Doc " + kHouse + ".c4d", Kind::Document);
    Put(folder + "/dir " + kHouse + "/house.VEMRO", Kind::Scene);
#if !defined(_WIN32)
    // The plug-ins by a name of their own; the material-file library is found beside the plug-in.
    fs::create_directory_symlink(VEMRO_PLUGIN_DIR, folder + "/plugins " + kHouse);
#endif
    return folder;
  }

  std::string Home() const { return folder_ + "/runner-home"; }

  vemro_test::Bytes scene_;
  std::string document_;
};

// How a run is given its home.
enum class HomeGiven { Own, Option, Variable, User };

TEST_F(ExactNamesTest, EveryRunWorksOnTheNameGivenOrIsRefusedBeforeItRuns) {
  using Kind = ExactNamesTest::Kind;
  const std::string h = kHouse;
  const std::string scene = "Haus " + h + ".VEMRO";
  const std::string material = "/temp/VemroTempFolder/Haus " + h + "_Vemro_materials_v20.c4d";
  // What a run makes in a home of that name.
  const auto homeMade = [&material](const std::string& home) {
    return std::vector<std::string>{home, home + "/prefs", home + "/prefs/world_plugins.prefs", home + "/temp",
                                    home + "/temp/VemroTempFolder", home + material, home + material + ".lock"};
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, Kind>> files;  // besides those of every case folder
    HomeGiven home;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> made;  // besides the default texture folder of a run that succeeds
    std::string changed;            // a file the run replaces
    std::string told;               // on a refusal, after "--save FOLDER/"
  };
  std::vector<Case> cases = {
      {"open, save onto a new document", {}, HomeGiven::Own, {"--open", scene, "--save", "New " + h + ".c4d"}, 0,
       {"New " + h + ".c4d"}, "", ""},
      {"import", {}, HomeGiven::Own, {"--import", scene, "--save", "New " + h + ".c4d"}, 0, {"New " + h + ".c4d"}, "", ""},
      {"save onto an existing document", {}, HomeGiven::Own, {"--open", scene, "--save", "Doc " + h + ".c4d"}, 0, {},
       "Doc " + h + ".c4d", ""},
      {"save beside a text file", {}, HomeGiven::Own, {"--open", scene, "--save", "Notes " + h + ".c4d"}, 0,
       {"Notes " + h + ".c4d"}, "", ""},
      {"save beside a read-only document", {}, HomeGiven::Own, {"--open", scene, "--save", "RO " + h + ".c4d"}, 0,
       {"RO " + h + ".c4d"}, "", ""},
      {"a text target beside a document", {{"Text _.c4d", Kind::Document}, {"Text " + h + ".c4d", Kind::Text}},
       HomeGiven::Own, {"--open", scene, "--save", "Text " + h + ".c4d"}, 2, {}, "",
       "Text " + h + ".c4d: it is some other file, not a .c4d document"},
      {"the scene's decoy opened, the save named", {}, HomeGiven::Own,
       {"--open", "Scene _.VEMRO", "--save", "Scene " + h + ".VEMRO"}, 0, {"Scene " + h + ".VEMRO"}, "", ""},
      {"the scene as target", {{"Scene " + h + ".VEMRO", Kind::Scene}}, HomeGiven::Own,
       {"--open", "Scene " + h + ".VEMRO", "--save", "Scene " + h + ".VEMRO"}, 2, {}, "",
       "Scene " + h + ".VEMRO: it is the scene file"},
      {"a texture folder answered", {}, HomeGiven::Own,
       {"--answer", "12205=tex " + h, "--open", scene, "--save", "New " + h + ".c4d"}, 0,
       {"New " + h + ".c4d", "tex " + h, "tex " + h + "/brick.bmp"}, "", ""},
      {"the scene in a folder of that name", {}, HomeGiven::Own,
       {"--open", "dir " + h + "/house.VEMRO", "--save", "dir " + h + "/house.c4d"}, 0,
       {"dir " + h + "/house.c4d", "dir " + h + "/tex", "dir " + h + "/tex/brick.bmp"}, "", ""},
      {"--home", {}, HomeGiven::Option, {"--home", "home " + h, "--open", scene}, 0, homeMade("home " + h), "", ""},
      {"VEMRO_HOST_HOME", {}, HomeGiven::Variable, {"--open", scene}, 0, homeMade("home " + h), "", ""},
  };
#if !defined(_WIN32)
  // HOME names the folder of the default home.
  std::vector<std::string> userMade = homeMade("home " + h + "/.vemro-host");
  userMade.push_back("home " + h);
  cases.push_back({"HOME", {}, HomeGiven::User, {"--open", scene}, 0, userMade, "", ""});
  // Root may write any file: a document no one has the write bit of is read-only all the same.
  cases.push_back({"a read-only target",
                   {{"Mine _.c4d", Kind::Document}, {"Mine " + h + ".c4d", Kind::ReadOnlyDocument}},
                   HomeGiven::Own,
                   {"--open", scene, "--save", "Mine " + h + ".c4d"},
                   2,
                   {},
                   "",
                   "Mine " + h + ".c4d: it is read-only"});
  cases.push_back({"--plugin", {}, HomeGiven::Own, {"--plugin", "plugins " + h, "--open", scene}, 0, {}, "", ""});
#endif
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = CaseFolder("case" + std::to_string(++n));
    for (const auto& file : c.files) Put(folder + "/" + file.first, file.second);
    const std::map<std::string, std::string> before = EntriesBelow(folder);
    std::vector<vemrotest::EnvChange> env = {{"VEMRO_HOST_HOME", "", true}};
    if (c.home == HomeGiven::Variable) env = {{"VEMRO_HOST_HOME", "home " + h}};
    if (c.home == HomeGiven::User) env.push_back({"HOME", folder + "/home " + h});
    // Each its own home: an answer stored by one run would change the next.
    const std::string home = c.home == HomeGiven::Own ? folder_ + "/home" + std::to_string(n) : "";
    const vemrotest::ProgramRun r = RunHost(c.args, env, folder, home);
    EXPECT_EQ(r.status, c.status) << r.out;
    if (!c.told.empty()) {
      EXPECT_THAT(r.out, HasSubstr("vemro-host: --save " + vemrotest::NativePath(folder + "/") + c.told));
    }
    // The material-file library, beside the plug-in, wrote its file into the home and the import
    // loaded it.
    if (c.status == 0) {
      EXPECT_THAT(r.out, HasSubstr("C4D Engine Material Mode!"));
    }
    std::map<std::string, std::string> after = EntriesBelow(folder);
    // Every decoy and every file named keeps its bytes, but the one replaced on purpose.
    for (const auto& entry : before) {
      const auto now = after.find(entry.first);
      if (now == after.end()) {
        ADD_FAILURE() << entry.first << " is gone";
        continue;
      }
      if (entry.first == c.changed) {
        EXPECT_NE(now->second, entry.second) << entry.first << " was not saved";
      } else {
        EXPECT_TRUE(now->second == entry.second) << entry.first << " changed";
      }
      after.erase(now);
    }
    std::set<std::string> made;
    for (const auto& entry : after) made.insert(entry.first);
    std::set<std::string> expected(c.made.begin(), c.made.end());
    // The scene's textures go to the folder "tex" beside it, unless another was answered.
    if (c.status == 0 && c.args.front() != "--answer" && c.args[1].compare(0, 4, "dir ") != 0)
      expected.insert({"tex", "tex/brick.bmp"});
    EXPECT_EQ(made, expected);
  }
}

// The console and the saved document name the textures in the folder of the name given, and
// scripts/import saves the scene beside it under its own name.
TEST_F(ExactNamesTest, TheDocumentNamesTheTexturesUnderTheNamesGiven) {
  const std::string folder = CaseFolder("named");
  const std::string h = kHouse;
  vemrotest::ProgramRun r = RunHost({"--answer", "12205=tex " + h, "--open", "dir " + h + "/house.VEMRO", "--save",
                                     "dir " + h + "/house.c4d"},
                                    {}, folder, Home());
  ASSERT_EQ(r.status, 0) << r.out;
  // The console names them as given.
  EXPECT_THAT(r.out, HasSubstr("Project texture path:" + vemrotest::NativePath(folder + "/tex " + h) + "\n"));
  EXPECT_THAT(r.out, HasSubstr("Saved " + vemrotest::NativePath(folder + "/dir " + h + "/house.c4d") + "\n"));
  r = RunHost({"--load", folder + "/dir " + h + "/house.c4d", "--materials"}, {}, "", Home());
  ASSERT_EQ(r.status, 0) << r.out;
#if defined(_WIN32)
  // Windows hands out full paths with its own separator; the expectations are written with '/'.
  std::replace(r.out.begin(), r.out.end(), '\\', '/');
#endif
  EXPECT_THAT(r.out, HasSubstr(" texture: \"" + folder + "/tex " + h + "/brick.bmp\"\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("tex _")));
#if !defined(_WIN32)
  r = vemrotest::RunProgram("/bin/bash",
                            {VEMRO_IMPORT_SCRIPT, "--home", Home(), "Haus " + h + ".VEMRO"},
                            {{"VEMRO_BUILD_DIR", VEMRO_BUILD_ROOT}, {"VEMRO_HOST_HOME", "", true}},
                            vemrotest::Streams::Both, vemrotest::OutputWatch(), folder);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Saved " + folder + "/Haus " + h + ".c4d\n"));
  EXPECT_FALSE(fs::exists(Native(folder + "/Haus _.c4d")));
#endif
}

#if !defined(_WIN32)
// A Latin-1 name on Linux: bytes that are no UTF-8 text name nothing the host carries, wherever they
// are given; the run is refused with that reason, before anything is read or made.
TEST_F(ExactNamesTest, NamesThatAreNoUtf8TextAreRefusedWithThatReason) {
  const std::string latin = "caf\xE9";
  const std::string folder = CaseFolder("latin");
  PutBytes(folder + "/" + latin + ".VEMRO", std::string(scene_.begin(), scene_.end()));
  fs::create_directory(folder + "/" + latin);
  PutBytes(folder + "/" + latin + "/house.VEMRO", std::string(scene_.begin(), scene_.end()));
  const std::string reason = "the name is not UTF-8 text, and the host takes names of files and folders only in "
                             "UTF-8";
  const std::string current = "its full path " + folder + "/" + latin + "/house.VEMRO is not UTF-8 text, the "
                              "current folder's name is not";
  struct Case {
    std::vector<std::string> args;
    std::vector<vemrotest::EnvChange> env;  // besides VEMRO_HOST_HOME unset
    bool ownHome;                           // the test's --home given first
    std::string in;
    std::string told;
  };
  const Case cases[] = {
      {{"--open", latin + ".VEMRO"}, {}, true, folder, "--open " + latin + ".VEMRO: " + reason},
      {{"--import", latin + ".VEMRO"}, {}, true, folder, "--import " + latin + ".VEMRO: " + reason},
      {{"--open", "Haus _.VEMRO", "--save", latin + ".c4d"}, {}, true, folder, "--save " + latin + ".c4d: " + reason},
      {{"--load", latin + ".c4d"}, {}, true, folder, "--load " + latin + ".c4d: " + reason},
      {{"--home", latin, "--open", "Haus _.VEMRO"}, {}, false, folder, "--home " + latin + ": " + reason},
      {{"--plugin", latin, "--open", "Haus _.VEMRO"}, {}, true, folder, "--plugin " + latin + ": " + reason},
      {{"--open", "Haus _.VEMRO"}, {{"VEMRO_HOST_HOME", latin}}, false, folder,
       "VEMRO_HOST_HOME " + latin + ": " + reason},
      {{"--open", "Haus _.VEMRO"}, {{"HOME", folder + "/" + latin}}, false, folder,
       "HOME " + folder + "/" + latin + ": " + reason},
      {{"--answer", "12205=" + latin, "--open", "Haus _.VEMRO"}, {}, true, folder,
       "--answer 12205=" + latin + ": " + reason},
      {{"--open", "house.VEMRO"}, {}, true, folder + "/" + latin, "--open house.VEMRO: " + current},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    const std::map<std::string, std::string> before = EntriesBelow(folder);
    std::vector<vemrotest::EnvChange> env = {{"VEMRO_HOST_HOME", "", true}};
    env.insert(env.end(), c.env.begin(), c.env.end());
    const vemrotest::ProgramRun r = RunHost(c.args, env, c.in, c.ownHome ? Home() : "");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: " + c.told));
    EXPECT_THAT(r.out, Not(HasSubstr("suffix")));
    EXPECT_TRUE(EntriesBelow(folder) == before) << "the run made or changed a file";
  }
}
#endif

}  // namespace
}  // namespace importtest
