// A texture folder that cannot be made: the run writes its textures into the one it takes instead,
// and the saved materials name them there, in both material modes that write textures.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "importrun_fixture.h"
#include "named_textures.h"
#include "run_program.h"

namespace importtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// The lines of the output that tell of a changed texture folder, in whichever form.
size_t ChangeLines(const std::string& out) {
  size_t n = 0;
  for (size_t start = 0; start < out.size();) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    n += line.rfind("Texture Location Changed", 0) == 0 || line.rfind("Warning: Texture Location Changed", 0) == 0;
    start = end + 1;
  }
  return n;
}

class TextureFolderTest : public ImportTest {
 protected:
  vemrotest::ProgramRun RunHost(const std::vector<std::string>& words) const {
    std::vector<std::string> args{"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  }
};

// The small building in that mode; its bump textures have the internal materials name the
// texture by its full path too.
vemro_test::SceneFile Building(std::int32_t mode) {
  vemro_test::SceneFile file = SmallBuilding();
  file.materialMode = mode;
  for (vemro_test::SceneInternalShader& s : file.internalShaders)
    if (s.hasSurface) s.flag1 = true;
  return file;
}

TEST_F(TextureFolderTest, AnUnmakeableFolderIsReplacedBeforeAnyMaterialNamesIt) {
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  std::ofstream(scene + "/notes.txt") << "notes";
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    const vemro_test::SceneFile file = Building(mode);
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--answer", "12205=" + scene + "/notes.txt/textures", "--open",
                                             scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string changed = "Warning: Texture Location Changed:" + vemrotest::NativePath(scene + "/tex");
    EXPECT_EQ(ChangeLines(r.out), 1u) << r.out;
    EXPECT_THAT(r.out, HasSubstr(changed + "\n"));
    // A warning, so the run's last line on standard error counts it.
    EXPECT_THAT(r.out, HasSubstr("vemro-host: the console received 1 warning or error: " + changed + "\n")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Project texture path:" + vemrotest::NativePath(scene + "/tex") + "\n"));
    const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
    ASSERT_EQ(back.status, 0) << back.out;
    EXPECT_THAT(back.out, Not(HasSubstr("notes.txt")));
    const vemro_test::Bytes& image = file.textures.at(0).bytes;
    vemro_test::ExpectNamedTexturesHold(back.out, scene, std::string(image.begin(), image.end()));
    fs::remove_all(scene + "/tex");
  }
}

// When the folder beside the scene cannot be made either, each texture tries it again; the user
// is told of the change once.
TEST_F(TextureFolderTest, AChangedFolderIsToldOnceWhenTheOneBesideTheSceneCannotBeMadeEither) {
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  std::ofstream(scene + "/notes.txt") << "notes";
  std::ofstream(scene + "/tex") << "not a folder";
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(Building(mode))));
    const vemrotest::ProgramRun r = RunHost({"--answer", "12205=" + scene + "/notes.txt/textures", "--open",
                                             scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    EXPECT_EQ(ChangeLines(r.out), 1u) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Warning: Texture Location Changed:" + vemrotest::NativePath(scene + "/tex") +
                                 "\n")) << r.out;
    EXPECT_TRUE(fs::is_regular_file(scene + "/tex"));
  }
}

// An embedded texture named with a trailing blank: the materials name the file without it, as a
// folder joined with the name holds it, so that file is the one written, in both modes.
TEST_F(TextureFolderTest, ATextureNamedWithATrailingBlankIsWrittenUnderTheNameItsMaterialsHold) {
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    vemro_test::SceneFile file = Building(mode);
    const std::string name = file.textures.at(0).fileName + " ";
    file.textures.at(0).fileName = name;
    for (vemro_test::SceneInternalShader& s : file.internalShaders)
      if (s.hasSurface) s.textureName = name;
    for (vemro_test::SceneParamList& m : file.materials)
      for (vemro_test::SceneParam& p : m)
        if (p.name == "C4D_SHIMAGE_FILE_1") p.text = name;
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
    ASSERT_EQ(back.status, 0) << back.out;
    const vemro_test::Bytes& image = file.textures.at(0).bytes;
    vemro_test::ExpectNamedTexturesHold(back.out, scene, std::string(image.begin(), image.end()));
    // By the folder's listing: Windows takes a name with a trailing blank for the name without.
    EXPECT_EQ(vemrotest::FolderNames(scene + "/tex").count(name), 0u) << "a file no material names";
    fs::remove_all(scene + "/tex");
  }
}

// A scene whose materials name no texture gets no texture folder and no word about one.
TEST_F(TextureFolderTest, ASceneWithoutTexturesGetsNoTextureFolder) {
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  std::ofstream(scene + "/notes.txt") << "notes";
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    vemro_test::SceneFile file = Building(mode);
    file.textures.clear();
    for (vemro_test::SceneInternalShader& s : file.internalShaders) s = vemro_test::SceneInternalShader();
    for (vemro_test::SceneParamList& m : file.materials)
      m.erase(std::remove_if(m.begin(), m.end(), [](const vemro_test::SceneParam& p) {
                return p.name == "C4D_SHIMAGE_FILE_1" || p.name == "C4D_CHCOL_TEXTURE";
              }), m.end());
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--answer", "12205=" + scene + "/notes.txt/textures", "--open",
                                             scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("Texture Location Changed")));
    EXPECT_FALSE(fs::exists(scene + "/tex"));
  }
}

}  // namespace
}  // namespace importtest
