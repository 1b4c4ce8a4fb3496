// Where a new user trips: a scene reached through "..", choices no person can make, texture names
// of 8-bit files, and the texture of every channel in the listing of a saved document.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "c4d_basetag.h"
#include "host_world.h"
#include "importrun_fixture.h"
#include "run_program.h"

namespace importtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// The current folder of the runs started while it lives.
struct InFolder {
  explicit InFolder(const std::string& folder) : before(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(before); }
  fs::path before;
};

class UserPathsTest : public ImportTest {
 protected:
  vemrotest::ProgramRun RunHost(const std::vector<std::string>& words) const {
    std::vector<std::string> args{"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  }
  // The materials of a saved document as a later run reads them back.
  std::string MaterialsOf(const std::string& saved) const {
    const vemrotest::ProgramRun r = RunHost({"--load", saved, "--materials"});
    EXPECT_EQ(r.status, 0) << r.out;
    std::string listing = r.out;
#ifdef _WIN32
    // Windows hands out full paths with its own separator; the expectations are written with '/'.
    std::replace(listing.begin(), listing.end(), '\\', '/');
#endif
    return listing;
  }
};

// The small building in that material mode, its internal shaders with bump textures, so that the
// library's materials name the texture by its full path and the internal mode its bump's.
vemro_test::SceneFile WithBumpTextures(std::int32_t mode) {
  vemro_test::SceneFile file = importtest::SmallBuilding();
  file.materialMode = mode;
  for (vemro_test::SceneInternalShader& s : file.internalShaders)
    if (s.hasSurface) s.flag1 = true;
  return file;
}

// A texture name of 8-bit text (Latin-1 "o" with diaeresis), the same in the embedded texture,
// the internal shader and the material description.
constexpr const char* kEightBitName = "Dachziegel_\xF6.png";
constexpr const char* kUtf8Name = "Dachziegel_\xC3\xB6.png";

vemro_test::SceneFile WithEightBitTexture(vemro_test::SceneFile scene) {
  scene.utf8 = false;
  for (vemro_test::SceneTexture& t : scene.textures) {
    t.id = kEightBitName;
    t.fileName = kEightBitName;
  }
  for (vemro_test::SceneInternalShader& s : scene.internalShaders)
    if (s.hasSurface) s.textureName = kEightBitName;
  for (vemro_test::SceneParamList& m : scene.materials)
    for (vemro_test::SceneParam& p : m)
      if (p.name == "C4D_SHIMAGE_FILE_1") p.text = kEightBitName;
  return scene;
}

TEST_F(UserPathsTest, PathsThroughDotDotAreSavedLexicallyNormal) {
  const std::string scene = folder_ + "/scene";
  const std::string run = folder_ + "/run";
  ASSERT_TRUE(fs::create_directories(scene));
  ASSERT_TRUE(fs::create_directories(run));
  // The library's materials name the texture by its full path, the internal mode its bump's.
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(WithBumpTextures(mode))));
    vemrotest::ProgramRun r;
    {
      InFolder in(run);
      r = RunHost({"--open", "..//scene/./house.VEMRO", "--save", "../scene/house.c4d"});
    }
    ASSERT_EQ(r.status, 0) << r.out;
    // The folder the run started from may go: the saved paths do not pass through it.
    std::string listing = MaterialsOf(scene + "/house.c4d");
    listing.erase(0, listing.find("Materials:"));
    EXPECT_THAT(listing, HasSubstr(" texture: \"" + scene + "/tex/brick.bmp\"\n"));
    EXPECT_THAT(listing, Not(HasSubstr("/run/")));
    EXPECT_THAT(listing, Not(HasSubstr("//")));
    EXPECT_THAT(listing, Not(HasSubstr("/./")));
    fs::remove_all(scene + "/tex");
  }
}

// A texture folder answered with a relative path is taken against the current folder, as every
// path of the command line is: the textures go there, and the saved materials name them there.
TEST_F(UserPathsTest, ARelativeTextureFolderIsTakenAgainstTheCurrentFolder) {
  const std::string scene = folder_ + "/scene";
  const std::string run = folder_ + "/run";
  ASSERT_TRUE(fs::create_directories(scene));
  ASSERT_TRUE(fs::create_directories(run));
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(WithBumpTextures(mode))));
    vemrotest::ProgramRun r;
    {
      InFolder in(run);
      r = RunHost({"--answer", "12205=textures", "--open", "../scene/house.VEMRO", "--save", "../scene/house.c4d"});
    }
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("Texture Location Changed")));
    EXPECT_TRUE(fs::is_regular_file(run + "/textures/brick.bmp"));
    std::string listing = MaterialsOf(scene + "/house.c4d");
    listing.erase(0, listing.find("Materials:"));
    EXPECT_THAT(listing, HasSubstr(" texture: \"" + run + "/textures/brick.bmp\"\n"));
    EXPECT_THAT(listing, Not(HasSubstr("\"textures/")));
    fs::remove_all(run + "/textures");
  }
}

#if !defined(_WIN32)
// With link leading to real/sub, the system opens real/house.VEMRO for link/../house.VEMRO: so does
// the run, and it saves where the system puts link/../house.c4d.
TEST_F(UserPathsTest, ADotDotAfterALinkGoesUpFromWhereTheLinkLeads) {
  ASSERT_TRUE(fs::create_directories(folder_ + "/real/sub"));
  fs::create_directory_symlink("real/sub", folder_ + "/link");
  ASSERT_TRUE(vemro_test::SaveBytes(folder_ + "/real/house.VEMRO", vemro_test::WriteScene(SmallBuilding())));
  vemrotest::ProgramRun r;
  {
    InFolder in(folder_);
    r = RunHost({"--open", "link/../house.VEMRO", "--save", "link/../house.c4d"});
  }
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string saved = fs::canonical(folder_ + "/real").string() + "/house.c4d";
  EXPECT_THAT(r.out, HasSubstr("Saved " + saved + "\n"));
  ASSERT_TRUE(fs::remove(saved));
  // scripts/import makes its full path the same way.
  {
    InFolder in(folder_);
    r = vemrotest::RunProgram("/bin/bash",
                              {VEMRO_IMPORT_SCRIPT, "--home", folder_ + "/runner-home", "link/../house.VEMRO"},
                              {{"VEMRO_BUILD_DIR", VEMRO_BUILD_ROOT}});
  }
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Saved " + saved + "\n"));
  EXPECT_FALSE(fs::exists(folder_ + "/house.c4d"));
}
#endif

TEST_F(UserPathsTest, EightBitTextureNamesAreExtractedAndNamedInBothModes) {
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    vemro_test::SceneFile file = WithEightBitTexture(SmallBuilding());
    file.materialMode = mode;
    const std::string folder = folder_ + "/mode" + std::to_string(mode);
    ASSERT_TRUE(fs::create_directories(folder));
    ASSERT_TRUE(vemro_test::SaveBytes(folder + "/roof.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r =
        RunHost({"--open", folder + "/roof.VEMRO", "--save", folder + "/roof.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr(mode == 3 ? "C4D Engine Material Mode!" : "Internal Engine Material Mode!"));
    EXPECT_THAT(r.out, Not(HasSubstr("Extract texture failed")));
    const std::string written = folder + "/tex/" + kUtf8Name;
    EXPECT_TRUE(fs::is_regular_file(fs::u8path(written)));
    // The internal mode names the file alone, the library's material its full path.
    EXPECT_THAT(MaterialsOf(folder + "/roof.c4d"),
                HasSubstr("channel 0 texture: \"" + (mode == 3 ? written : std::string(kUtf8Name)) + "\"\n"));
  }
}

// The material file is named after the scene ("_Vemro_materials_v20.c4d" added): the material-file
// mode holds for every scene whose material file's name fits the file system (255 characters), its
// lock file and the temporary file it is written into included. Past that the name is kept as it
// is made, and the console says that it is too long.
TEST_F(UserPathsTest, LongSceneNamesKeepTheMaterialFileModeWhileItsNamesFit) {
  vemro_test::SceneFile file = SmallBuilding();
  file.materialMode = 3;
  const vemro_test::Bytes scene = vemro_test::WriteScene(file);
  const struct {
    std::size_t baseLength;
    bool fits;
  } cases[] = {{210, true}, {226, true}, {227, true}, {231, true}, {232, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.baseLength);
    const std::string base(c.baseLength, 'h');
    const std::string folder = folder_ + "/long" + std::to_string(c.baseLength);
    ASSERT_TRUE(fs::create_directories(folder));
    ASSERT_TRUE(vemro_test::SaveBytes(folder + "/" + base + ".VEMRO", scene));
    const vemrotest::ProgramRun r = RunHost({"--open", folder + "/" + base + ".VEMRO"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.fits ? "C4D Engine Material Mode!" : "Internal Engine Material Mode!"));
    if (c.fits) {
      EXPECT_THAT(r.out, Not(HasSubstr("too long")));
    } else {
      EXPECT_THAT(r.out, HasSubstr("Error: Material file not written, its name is too long for the file system: "));
      EXPECT_THAT(r.out, HasSubstr(base + "_Vemro_materials_v20.c4d\n"));
    }
  }
}

TEST_F(UserPathsTest, MaterialsListTheBumpChannelsTexture) {
  vemro_test::SceneFile file = SmallBuilding();
  file.materialMode = 2;
  // The brick's surface takes its texture as a bump too.
  for (vemro_test::SceneInternalShader& s : file.internalShaders)
    if (s.hasSurface) s.flag1 = true;
  ASSERT_TRUE(vemro_test::SaveBytes(folder_ + "/wall.VEMRO", vemro_test::WriteScene(file)));
  const vemrotest::ProgramRun r = RunHost({"--open", folder_ + "/wall.VEMRO", "--save", folder_ + "/wall.c4d"});
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string listing = MaterialsOf(folder_ + "/wall.c4d");
  // The colour channel names the file, the bump's normal shader holds it by its full path.
  EXPECT_THAT(listing, HasSubstr("channel 0 texture: \"brick.bmp\"\n"));
  EXPECT_THAT(listing, HasSubstr("channel 6 texture: \"" + folder_ + "/tex/brick.bmp\"\n"));
}

// The tags of a kind on the objects below op, op included.
int CountTags(const host::BaseObject* op, host::Int32 type) {
  int n = 0;
  for (; op != nullptr; op = op->GetNext()) {
    for (const host::BaseTag* tag = op->GetFirstTag(); tag != nullptr; tag = tag->GetNext())
      n += tag->GetType() == type;
    n += CountTags(op->GetDown(), type);
  }
  return n;
}

TEST_F(UserPathsTest, StoredChoicesNoPersonCanMakeTakeTheDefaults) {
  constexpr host::Int32 kLastImport = 1002;
  constexpr host::Int32 kTextureTag = 5616;
  // An older preferences file: the last import's material target 7 and projection -1.
  host::BaseContainer last;
  last.SetInt32(12107, 7);
  last.SetInt32(12206, -1);
  host::BaseContainer world;
  world.SetContainer(kLastImport, last);
  host::SetWorldPluginData(kImportCommand, world, false);
  ASSERT_TRUE(Import(Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()))));
  const std::vector<std::string> console = Console();
  for (const char* line : {"Warning: Stored setting 12107 was 7, not one of 0 to 1; the default 0 is used",
                           "Warning: Stored setting 12206 was -1, not one of 0 to 6; the default 6 is used"})
    EXPECT_EQ(std::count(console.begin(), console.end(), line), 1) << line;
  // The defaults: materials on the group nulls, projection 6, as the settings tag keeps them.
  host::BaseObject* root = FirstObject(doc_);
  ASSERT_NE(root, nullptr);
  EXPECT_GT(CountTags(root, kTextureTag), 0);
  const host::BaseTag* settings = root->GetTag(kSettingsTag);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->GetDataInstance()->GetInt32(30208), 30290);
  EXPECT_EQ(settings->GetDataInstance()->GetInt32(30302), 30396);
}

}  // namespace
}  // namespace importtest
