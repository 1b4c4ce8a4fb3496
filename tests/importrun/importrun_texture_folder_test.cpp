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
    EXPECT_THAT(r.out, HasSubstr("Texture Location Changed:" + vemrotest::NativePath(scene + "/tex") + "\n"));
    EXPECT_THAT(r.out, HasSubstr("Project texture path:" + vemrotest::NativePath(scene + "/tex") + "\n"));
    const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
    ASSERT_EQ(back.status, 0) << back.out;
    EXPECT_THAT(back.out, Not(HasSubstr("notes.txt")));
    const vemro_test::Bytes& image = file.textures.at(0).bytes;
    vemro_test::ExpectNamedTexturesHold(back.out, scene, std::string(image.begin(), image.end()));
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
