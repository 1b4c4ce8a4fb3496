// An import, a save and a failed import leave the process with the descriptors it had: a folder
// listed, a texture or material file written, a scene file read and left open would each stay
// open for the rest of the host's life, one more with every import.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "c4d_docsave.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

#if defined(__linux__)

// The process's open descriptors, each with what it names. The listing's own descriptor is among
// them, under the same number every time.
std::map<std::string, std::string> OpenDescriptors() {
  std::map<std::string, std::string> open;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code linkError;
    open[it->path().filename().string()] = std::filesystem::read_symlink(it->path(), linkError).string();
  }
  if (ec) ADD_FAILURE() << "/proc/self/fd cannot be listed: " << ec.message();
  return open;
}

// Brick's texture embedded and named by an engine-mode material record, so that the import
// writes the texture and runs the material-file library, which writes its temporary file.
vemro_test::SceneFile TexturedEngineScene() {
  vemro_test::SceneFile s = TwoStoryScene();
  s.materialMode = 3;
  s.textures = {{"t1", "brick.jpg", {'J', 'P', 'E', 'G'}}};
  vemro_test::SceneInternalShader brick;
  brick.hasSurface = true;
  brick.textureName = "brick";
  s.internalShaders = {brick, vemro_test::SceneInternalShader()};
  s.materials = {{vemro_test::TextParam("C4D_CHCOL_TEXTURE", "1"), vemro_test::TextParam("C4D_SHIMAGE_FILE_1", "brick.jpg")},
                 {vemro_test::NumberParam("C4D_CHCOL_BRIGHTNESS", 1.0)}};
  return s;
}

TEST_F(SceneTest, AnImportASaveAndAFailedImportLeaveNoDescriptorOpen) {
  const vemro_test::Bytes scene = vemro_test::WriteScene(TexturedEngineScene());
  vemro_test::Bytes notScene = scene;
  notScene[0] ^= 0xFF;  // its magic broken: refused after the file was opened
  const std::string saved = folder_ + "/saved.c4d";
  const auto importSaveAndFail = [&](const std::string& round) {
    SCOPED_TRACE(round);
    // Each round writes its texture afresh into the texture folder, which is listed first, and
    // makes its materials in a new document.
    std::filesystem::remove_all(folder_ + "/tex");
    doc_ = runtime_->NewDocument(true);
    ASSERT_NE(doc_, nullptr);
    ASSERT_TRUE(Import(Save("textured.VEMRO", scene))) << ::testing::PrintToString(MessageTexts());
    const std::vector<std::string> console = Console();
    EXPECT_NE(std::find(console.begin(), console.end(), "C4D Engine Material Mode!"), console.end());
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/tex/brick.jpg"));
    ASSERT_TRUE(scenedoc::WriteSceneFile(doc_, host::Filename(host::FromUtf8(saved))));
    host::BaseDocument* back = scenedoc::LoadDocument(host::Filename(host::FromUtf8(saved)), 3);
    ASSERT_NE(back, nullptr);
    scenedoc::FreeSceneDocument(back);
    EXPECT_FALSE(Import(Save("broken.VEMRO", notScene)));
  };
  // The listing comes after a first round: whatever is opened once and kept open for the whole
  // process by design (a library kept loaded, a log, a cached handle) is open before it, so only
  // what every round leaves open counts. The sanitizers open nothing more in these rounds.
  importSaveAndFail("first round");
  const std::map<std::string, std::string> before = OpenDescriptors();
  importSaveAndFail("second round");
  EXPECT_EQ(OpenDescriptors(), before);
}

#endif

}  // namespace
}  // namespace scenetest
