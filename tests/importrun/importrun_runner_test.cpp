// vemro-host as a person runs it: File > Open of a scene file and the import command, the tree
// and the saved .c4d file, and a refused file's message.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "c4d_docsave.h"
#include "hf_bytes.h"
#include "importrun_fixture.h"
#include "run_program.h"
#include "vemro_sample_building.h"

namespace importtest {
namespace {

using ::testing::HasSubstr;

struct RunResult {
  int status = -1;
  std::string out;
};

class RunnerTest : public ImportTest {
 protected:
  RunResult RunHost(const std::string& actions) const {
    const vemrotest::ProgramRun run = vemrotest::RunProgram(
        VEMRO_HOST_RUNNER, "--home '" + folder_ + "/runner-home' --plugin '" + VEMRO_PLUGIN_DIR + "' " + actions);
    return RunResult{run.status, run.out};
  }

  static long FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
  }
};

TEST_F(RunnerTest, OpenAndImportEachGiveRootTreeAndSavedScene) {
  const std::string path = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  struct Case {
    const char* action;
    const char* banner;
  };
  const Case cases[] = {{"--open", "File Opened from File Menu: "},
                        {"--import", "File Opened from Plugins Menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const std::string saved = folder_ + "/tower-" + std::string(c.action + 2) + ".c4d";
    const RunResult r =
        RunHost(std::string(c.action) + " '" + path + "' --tree --save '" + saved + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.banner));
    EXPECT_THAT(r.out, HasSubstr("Loader: Polygon cnt:"));
    EXPECT_THAT(r.out, HasSubstr("Total Run Time:         "));
    EXPECT_THAT(r.out, HasSubstr("tower"));
    EXPECT_GT(FileSize(saved), 0);
  }
}

// Folder and file names outside ASCII (and outside any ANSI code page) reach every file the run
// touches: its home, the scene and the saved document.
TEST_F(RunnerTest, NamesOutsideAsciiWork) {
  namespace fs = std::filesystem;
  const std::string folder = folder_ + "/H\u00e4user \u0416\u0438\u043b\u044c\u0451 \u5efa\u7269";
  ASSERT_TRUE(fs::create_directories(fs::u8path(folder)));
  const std::string scene = folder + "/T\u00fcrme.VEMRO";
  const vemro_test::Bytes bytes = vemro_test::WriteScene(SmallBuilding());
  {
    std::ofstream out(fs::u8path(scene), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string saved = folder + "/gespeichert \u2713.c4d";
  const vemrotest::ProgramRun r = vemrotest::RunProgram(
      VEMRO_HOST_RUNNER, {"--home", folder + "/\u00e4", "--plugin", VEMRO_PLUGIN_DIR, "--import", scene, "--save",
                          saved, "--load", saved, "--tree"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Total Run Time:         "));
  std::error_code ec;
  EXPECT_GT(fs::file_size(fs::u8path(saved), ec), 0u);
  EXPECT_TRUE(fs::is_directory(fs::u8path(folder + "/\u00e4/prefs"), ec));
}

// A host hands plug-ins full paths: run from the file's folder with bare names, an import
// extracts its texture beside the file and saves the same document as a run given full paths.
TEST_F(RunnerTest, BareNamesFromTheFilesFolderWorkAsFullPaths) {
  namespace fs = std::filesystem;
  // The current folder of the runs started while it lives.
  struct InFolder {
    explicit InFolder(const std::string& folder) : before(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before); }
    fs::path before;
  };
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::vector<vemrotest::EnvChange> reproducible = {{"SOURCE_DATE_EPOCH", "1700000000"}};
  // The internal mode and the library's materials.
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    vemro_test::SceneFile scene = SmallBuilding();
    scene.materialMode = mode;
    const std::string folder = folder_ + "/mode" + std::to_string(mode);
    ASSERT_TRUE(fs::create_directories(folder));
    ASSERT_TRUE(vemro_test::SaveBytes(folder + "/house.VEMRO", vemro_test::WriteScene(scene)));
    vemrotest::ProgramRun bare;
    {
      InFolder in(folder);
      bare = vemrotest::RunProgram(VEMRO_HOST_RUNNER,
                                   {"--home", "home", "--plugin", VEMRO_PLUGIN_DIR, "--open", "house.VEMRO",
                                    "--tree", "--save", "house.c4d"},
                                   reproducible);
    }
    ASSERT_EQ(bare.status, 0) << bare.out;
    EXPECT_THAT(bare.out,
                HasSubstr(mode == 3 ? "C4D Engine Material Mode!" : "Internal Engine Material Mode!"));
    const std::string fromBare = read(folder + "/house.c4d");
    EXPECT_FALSE(fromBare.empty());
    EXPECT_GT(FileSize(folder + "/tex/brick.bmp"), 0);
    fs::remove_all(folder + "/tex");
    fs::remove(folder + "/house.c4d");

    const vemrotest::ProgramRun full = vemrotest::RunProgram(
        VEMRO_HOST_RUNNER,
        {"--home", folder + "/home-full", "--plugin", VEMRO_PLUGIN_DIR, "--open", folder + "/house.VEMRO",
         "--tree", "--save", folder + "/house.c4d"},
        reproducible);
    ASSERT_EQ(full.status, 0) << full.out;
    EXPECT_GT(FileSize(folder + "/tex/brick.bmp"), 0);
    EXPECT_TRUE(read(folder + "/house.c4d") == fromBare) << "the saved documents differ";
  }
}

// Every document an import saves, loaded and saved again by another run, is the same file: the
// sample buildings in each material mode, with the take system every document has, imported by
// the command and by File > Open (whose loader keeps links to the documents in its settings).
TEST_F(RunnerTest, ImportedDocumentLoadedAndSavedAgainIsTheSameFile) {
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return vemro_test::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::vector<vemrotest::EnvChange> reproducible = {{"SOURCE_DATE_EPOCH", "1700000000"}};
  vemro_test::SampleOptions older;
  older.polygons = 300;
  older.version = 20200;
  older.float64 = true;
  older.seed = 7;
  const struct {
    const char* name;
    vemro_test::SceneFile scene;
  } samples[] = {{"small", SmallBuilding()}, {"sample", vemro_test::BuildSampleBuilding(older)}};
  for (const auto& sample : samples) {
    for (const char* action : {"--import", "--open"}) {
      for (const std::int32_t mode : {1, 2, 3}) {
        const std::string name = std::string(sample.name) + "-mode" + std::to_string(mode) + "-" + (action + 2);
        SCOPED_TRACE(name);
        vemro_test::SceneFile scene = sample.scene;
        scene.materialMode = mode;
        const std::string base = folder_ + "/" + name;
        ASSERT_TRUE(vemro_test::SaveBytes(base + ".VEMRO", vemro_test::WriteScene(scene)));
        const vemrotest::ProgramRun imported = vemrotest::RunProgram(
            VEMRO_HOST_RUNNER,
            {"--home", folder_ + "/home", "--plugin", VEMRO_PLUGIN_DIR, action, base + ".VEMRO", "--save",
             base + ".c4d"},
            reproducible);
        ASSERT_EQ(imported.status, 0) << imported.out;
        const vemrotest::ProgramRun again = vemrotest::RunProgram(
            VEMRO_HOST_RUNNER,
            {"--home", folder_ + "/home", "--plugin", VEMRO_PLUGIN_DIR, "--load", base + ".c4d", "--save",
             base + "-again.c4d"},
            reproducible);
        ASSERT_EQ(again.status, 0) << again.out;
        const vemro_test::Bytes first = read(base + ".c4d");
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(hfbytes::SameBytes(first, read(base + "-again.c4d")));
      }
    }
  }
}

TEST_F(RunnerTest, RefusedFileFailsWithItsMessage) {
  vemro_test::Bytes bytes = vemro_test::WriteScene(SmallBuilding());
  bytes[0] = 'Z';
  const std::string path = Save("fake.VEMRO", bytes);
  const RunResult r = RunHost("--import '" + path + "'");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr(PluginString(10008)));
  EXPECT_THAT(r.out, ::testing::Not(HasSubstr("Total Run Time:")));
}

TEST_F(RunnerTest, SceneFilesLargerThanAResourceFileOpen) {
  vemro_test::SampleOptions options;
  options.polygons = 60000;
  const std::string path = Save("large.VEMRO", vemro_test::WriteScene(BuildSampleBuilding(options)));
  ASSERT_GT(FileSize(path), 4L * 1024 * 1024);
  const RunResult r = RunHost("--open '" + path + "' --tree");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Total Run Time:         "));
}

TEST_F(RunnerTest, FailedImportThroughFileOpenFailsTheRunAndSavesNothing) {
  const std::string good = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  vemro_test::Bytes bytes = vemro_test::WriteScene(SmallBuilding());
  bytes[0] = 'Z';
  const std::string refused = Save("fake.VEMRO", bytes);
  const std::string saved = folder_ + "/kept.c4d";
  ASSERT_EQ(RunHost("--open '" + good + "' --save '" + saved + "'").status, 0);
  const long before = FileSize(saved);
  ASSERT_GT(before, 0);
  struct Case {
    std::string run;
    std::string says;
    int status;
  };
  const Case cases[] = {
      {"--cancel-dialog --open '" + good + "'", "--open", 1},
      {"--open '" + refused + "'", PluginString(10008), 1},
      // Answers no dialog of the plug-in can take refuse the command line.
      {"--answer 99999=1 --open '" + good + "'", "--answer 99999: no dialog of the plug-ins has gadget", 2},
      {"--answer 12405=big --open '" + good + "'", "--answer 12405: \"big\" is not a decimal number", 2},
      {"--instance 'No such part=instance' --open '" + good + "'", "no row \"No such part\"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    const RunResult r = RunHost(c.run + " --tree --save '" + saved + "'");
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("Saved ")));
    EXPECT_EQ(FileSize(saved), before);
  }
}

// Without layer grouping the polygon objects get no name from the import: they keep the one the
// host gives a new polygon object, in the saved scene too.
TEST_F(RunnerTest, SavedSceneHasNoNamelessObject) {
  const std::string path = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/tower.c4d";
  const RunResult r =
      RunHost("--answer 12103=off --open '" + path + "' --save '" + saved + "' --load '" + saved + "' --tree");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string tree = r.out.substr(r.out.find("Loaded "));
  EXPECT_THAT(tree, HasSubstr("\"Polygon\" (Polygon Object)"));
  EXPECT_THAT(tree, ::testing::Not(HasSubstr("\"\" (")));
}

TEST_F(RunnerTest, InstanceChoicesAndSettingsComeFromTheCommandLine) {
  // Large enough for doors among its placed parts.
  const std::string path = Save(
      "tower.VEMRO", vemro_test::WriteScene(BuildSampleBuilding(vemro_test::SampleOptions())));
  const RunResult r = RunHost("--answer 12105=on --answer 11304=on --answer 12405=0.5 "
                              "--instance 'Door 90x210=protected' --instance 'Ceiling lamp=object' "
                              "--open '" + path + "' --tree");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Total Run Time:         "));
}

// U+1F3E0 in UTF-8.
const std::string kWideCharacter = "\xF0\x9F\x8F\xA0";

vemro_test::SceneElement PlacedChair(const std::string& name, double x) {
  vemro_test::SceneElement e;
  e.placed = true;
  e.placementName = name;
  e.id = name + std::to_string(static_cast<int>(x));
  e.first[0] = x;
  for (int i = 0; i < 3; ++i) e.second[i] = e.third[i] = 1.0;
  return e;
}

// Two groups of placed parts whose names read the same once decoded (a character beyond 16 bits
// reads as '_'), two chairs each, placed in turns: "Chair <house>" with one quadrangle of shader
// "Shader 001", "Chair _" with two triangles of shader "Oak".
vemro_test::SceneFile ChairScene() {
  vemro_test::SceneFile s;
  s.shaders = {{"Shader 001", 0, 0, 0.8, 0.2, 0.1}, {"Oak", 1, 0, 0.5, 0.3, 0.1}};
  s.classes = {{1, "Furniture"}};
  s.stories = {{0, "Ground", {0, 0}}};
  s.layers = {"Inside"};
  s.elements = {PlacedChair("Chair " + kWideCharacter, 1), PlacedChair("Chair _", 2),
                PlacedChair("Chair " + kWideCharacter, 3), PlacedChair("Chair _", 4)};
  for (int e = 0; e < 4; ++e) {
    const int first = static_cast<int>(s.points.size());
    if (e % 2 == 0) {
      for (int k = 0; k < 4; ++k) s.points.push_back({double(k % 2), double(k / 2), double(e)});
      s.polygons.Add(0, e, {first, first + 1, first + 3, first + 2});
      s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1});
    } else {
      for (int k = 0; k < 6; ++k) s.points.push_back({double(k), double(k % 2), double(e)});
      s.polygons.Add(1, e, {first, first + 1, first + 2});
      s.polygons.Add(1, e, {first + 3, first + 4, first + 5});
      s.uvws.Add({0, 0, 1, 0, 0, 1});
      s.uvws.Add({0, 0, 1, 0, 0, 1});
    }
  }
  return s;
}

host::BaseObject* ChildNamed(host::BaseObject* parent, const std::string& name) {
  for (host::BaseObject* op = parent != nullptr ? parent->GetDown() : nullptr; op != nullptr; op = op->GetNext())
    if (Utf8(op->GetName()) == name) return op;
  return nullptr;
}

// Both groups built as instances, each addressed by its row: every chair of the saved document
// shows the geometry and the material its own scene gives it.
TEST_F(RunnerTest, InstanceGroupsThatReadAlikeKeepTheirOwnGeometryAndMaterial) {
  const std::string scene = Save("chairs.VEMRO", vemro_test::WriteScene(ChairScene()));
  const std::string saved = folder_ + "/chairs.c4d";
  const RunResult r = RunHost("--answer 12105=on --instance 'Chair _=instance' --instance 'Chair _ (2)=instance' "
                              "--open '" + scene + "' --save '" + saved + "' --load '" + saved + "' --tree --materials");
  ASSERT_EQ(r.status, 0) << r.out;
  // The name that is not the one read is told, beside the scene's own.
  EXPECT_THAT(r.out, HasSubstr("\nWarning: Instance group renamed, its name reads like another group's: Chair " +
                               kWideCharacter + " as Chair _ (2)\n"));
  struct Group {
    std::string row;
    std::string material;
    std::string counts;  // of the base's polygon object
  };
  const Group groups[] = {{"Chair _", "Oak", "6 points, 2 polygons"},
                          {"Chair _ (2)", "Shader 001", "4 points, 1 polygons"}};
  const std::string tree = r.out.substr(r.out.find("Loaded "));
  for (const Group& g : groups) {
    SCOPED_TRACE(g.row);
    const std::string object = "\"" + g.row + " :: " + g.material + "\" (Polygon Object)";
    const size_t at = tree.find(object);
    ASSERT_NE(at, std::string::npos) << tree;
    EXPECT_THAT(tree.substr(at, tree.find('\n', at) - at), ::testing::EndsWith("; " + g.counts));
    EXPECT_THAT(tree, HasSubstr("\"" + g.row + " :: 0\" (Instance)\n"));
    EXPECT_THAT(tree, HasSubstr("\"" + g.row + " :: 1\" (Instance)\n"));
  }

  // The links the tree does not show: each instance's base and each base's material.
  host::BaseDocument* doc = scenedoc::LoadDocument(host::Filename(host::FromUtf8(saved)), 3);
  ASSERT_NE(doc, nullptr);
  host::BaseObject* root = dynamic_cast<host::BaseObject*>(doc->GetFirstObject());
  for (const Group& g : groups) {
    SCOPED_TRACE(g.row);
    host::BaseObject* base = ChildNamed(ChildNamed(root, "Instance bases"), g.row);
    host::BaseObject* instances = ChildNamed(ChildNamed(root, "Instances"), g.row);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(instances, nullptr);
    int count = 0;
    for (host::BaseObject* op = instances->GetDown(); op != nullptr; op = op->GetNext(), ++count)
      EXPECT_EQ(op->GetDataInstance()->GetData(1001).GetLink(), base) << Utf8(op->GetName());
    EXPECT_EQ(count, 2);
    host::BaseObject* polygons = base->GetDown();
    ASSERT_NE(polygons, nullptr);
    EXPECT_EQ(polygons->GetNext(), nullptr);
    host::BaseTag* texture = polygons->GetTag(5616);
    ASSERT_NE(texture, nullptr);
    const host::BaseList2D* material = texture->GetDataInstance()->GetData(1010).GetLink();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(Utf8(material->GetName()), g.material);
  }
  host::FreeDocument(doc);
}

// Placed parts whose size ratio on x is 0, one of each chair group: each warning names the part's
// row and, where the scene names the part otherwise, the scene's own name beside it.
TEST_F(RunnerTest, AnUnscaledPartIsToldByItsRowAndTheScenesName) {
  vemro_test::SceneFile s = ChairScene();
  s.elements[0].third[0] = 0.0;  // "Chair <house>", whose row is "Chair _ (2)"
  s.elements[1].third[0] = 0.0;  // "Chair _"
  const std::string scene = Save("chairs.VEMRO", vemro_test::WriteScene(s));
  const RunResult r = RunHost("--answer 12105=on --instance 'Chair _=instance' --instance 'Chair _ (2)=instance' "
                              "--open '" + scene + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const std::string& told : {"(Chair " + kWideCharacter + " as Chair _ (2)): size ratio 0 or not finite on x",
                                  std::string("(Chair _): size ratio 0 or not finite on x")}) {
    EXPECT_THAT(r.out, HasSubstr(told)) << told;
  }
}

// A run whose console received warnings or errors ends with one line on standard error saying how
// many and the first, whatever its exit status, and with one more when textures are missing; a
// clean run says nothing of the kind.
TEST_F(RunnerTest, WarningsAndErrorsOfTheConsoleAreToldOnceAtTheEnd) {
  const std::string told = "vemro-host: the console received ";
  // The texture folder beside the scene cannot be made, and it is the only one there is: the
  // texture is told as not written, with why, before the line that it failed; the end says how
  // many are missing and how to choose another folder.
  const std::string changed =
      "2 warnings or errors, the first: Warning: Texture not written: {brick}: its folder cannot be made: "
      "Not a directory\n"
      "vemro-host: 1 texture is missing, it was not written (the console says why); --answer 12205=FOLDER "
      "writes the textures into FOLDER";
  struct Case {
    const char* what;
    bool texInTheWay;                 // a file where the texture folder would go
    std::vector<std::string> images;  // the brick material's images by name, in engine mode
    std::vector<std::string> after;   // actions after the import
    int status;
    std::string last;                 // the run's last lines; empty: none from the console
  };
  const Case cases[] = {
      {"a clean import", false, {}, {"--tree"}, 0, ""},
      {"a texture that cannot be written", true, {}, {"--tree"}, 0, told + changed},
      {"then a failed action", true, {}, {"--load", folder_ + "/none.c4d"}, 1, told + changed},
      // Counted with the missing textures, as the scene's own lack: another folder does not bring them.
      // Each is one warning.
      {"images the file does not hold", false, {"gone.png", "lost.png"}, {"--tree"}, 0,
       told + "2 warnings or errors, the first: Warning: Texture missing: gone.png: the scene names it but does "
              "not hold it\n"
              "vemro-host: 2 textures are missing, the scene names them but does not hold them (the console names "
              "them)"},
      {"an image not written and one the file does not hold", true, {"brick.bmp", "gone.png"}, {"--tree"}, 0,
       told + "3 warnings or errors, the first: Warning: Texture not written: {brick}: its folder cannot be made: "
              "Not a directory\n"
              "vemro-host: 2 textures are missing, 1 the scene names but does not hold, 1 not written (the console "
              "says why); --answer 12205=FOLDER writes the textures into FOLDER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = vemrotest::MakeTempFolder("vemro_console_told_");
    vemro_test::SceneFile scene = SmallBuilding();
    if (!c.images.empty()) {
      scene.materialMode = 3;
      for (vemro_test::SceneParamList& material : scene.materials) {
        bool brick = false;
        for (const vemro_test::SceneParam& p : material) brick = brick || p.name == "C4D_SHIMAGE_FILE_1";
        if (!brick) continue;
        material = {vemro_test::TextParam("C4D_CHCOL_TEXTURE", "1")};
        for (size_t i = 0; i < c.images.size(); ++i)
          material.push_back(vemro_test::TextParam("C4D_SHIMAGE_FILE_" + std::to_string(i + 1), c.images[i]));
      }
    }
    ASSERT_TRUE(vemro_test::SaveBytes(folder + "/house.VEMRO", vemro_test::WriteScene(scene)));
    if (c.texInTheWay) std::ofstream(folder + "/tex") << "in the way";
    std::vector<std::string> args{"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR,
                                  "--open", folder + "/house.VEMRO"};
    args.insert(args.end(), c.after.begin(), c.after.end());
    const vemrotest::ProgramRun r = vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
    vemrotest::RemoveTree(folder);
    EXPECT_EQ(r.status, c.status) << r.out;
    const size_t first = r.out.find(told);
    std::string last = c.last;
    const std::string brick = "{brick}";
    const size_t mark = last.find(brick);
    if (mark != std::string::npos) last.replace(mark, brick.size(), vemrotest::NativePath(folder + "/tex/brick.bmp"));
    if (last.empty()) {
      EXPECT_EQ(first, std::string::npos) << r.out;
      continue;
    }
    // Once, at the end, after what the run printed on standard output.
    EXPECT_EQ(first, r.out.rfind(told)) << r.out;
    ASSERT_GE(r.out.size(), last.size() + 2) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - last.size() - 2), "\n" + last + "\n") << r.out;
  }
}

// A shader name that tries to forge a message line and to drive the terminal reaches the runner's
// output (console echo and tree) only as one line, without control characters.
TEST_F(RunnerTest, NamesFromTheFileCannotForgeOutputLines) {
  vemro_test::SceneFile scene = SmallBuilding();
  for (auto& shader : scene.shaders)
    if (shader.name == "Brick") shader.name = "Brick\n[message] forged\x1b[2J\r";
  const RunResult r = RunHost("--import '" + Save("forged.VEMRO", vemro_test::WriteScene(scene)) + "' --tree");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Material name:  Brick?[message] forged?[2J?"));  // a console line
  EXPECT_THAT(r.out, HasSubstr("\"Brick\\x0a[message] forged\\x1b[2J\\x0d\" (Null Object)"));  // the tree
  EXPECT_EQ(r.out.find_first_of("\x1b\r"), std::string::npos);
  EXPECT_EQ(r.out.find("\n[message] forged"), std::string::npos);
}

}  // namespace
}  // namespace importtest
