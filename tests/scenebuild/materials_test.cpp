// Materials by mode, their texture tags, and the embedded textures written into the texture
// folder under plain file names only.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "c4d_basedocument.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

constexpr host::Int32 kTextureTag = 5616;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Brick carries the texture named in textureName; the file embeds one image.
vemro_test::SceneFile TexturedScene(std::int32_t headerMode, const std::string& entryName,
                                    const std::string& textureName) {
  vemro_test::SceneFile s = TwoStoryScene();
  s.materialMode = headerMode;
  s.textures = {{"t1", entryName, {'J', 'P', 'E', 'G'}}};
  vemro_test::SceneInternalShader brick;
  brick.hasSurface = true;
  brick.textureName = textureName;
  brick.width = 2.0;
  brick.height = 3.0;
  brick.negateWidth = true;
  s.internalShaders = {brick, vemro_test::SceneInternalShader()};
  return s;
}

host::BaseList2D* Material(host::BaseDocument* doc, const std::string& name) {
  for (host::BaseList2D* m = doc->GetFirstMaterial(); m != nullptr;
       m = static_cast<host::BaseList2D*>(m->GetNext())) {
    if (Utf8(m->GetName()) == name) return m;
  }
  return nullptr;
}

TEST_F(SceneTest, InternalModeWritesTheTextureAndSizesTheTag) {
  host::BaseObject* root = ImportWith(TexturedScene(2, "brick.jpg", "BRICK"), {});
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  // Found by the name without its suffix, ignoring case.
  EXPECT_EQ(ReadFile(folder_ + "/tex/brick.jpg"), "JPEG");
  EXPECT_FALSE(Exists(folder_ + "/tex/brick.jpg.vemro-part"));
  ASSERT_NE(Material(doc_, "Brick"), nullptr);
  ASSERT_NE(Material(doc_, "Glass"), nullptr);
  host::BaseObject* brick = Child(root, "Brick");
  ASSERT_NE(brick, nullptr);
  host::BaseTag* tag = brick->GetTag(kTextureTag);
  ASSERT_NE(tag, nullptr);
  const host::BaseContainer* data = tag->GetDataInstance();
  EXPECT_EQ(data->GetData(1010).GetLink(), Material(doc_, "Brick"));
  // Mirrored in x: the width goes negative.
  EXPECT_EQ(data->GetFloat(1002), -2.0);
  EXPECT_EQ(data->GetFloat(1003), 3.0);
}

TEST_F(SceneTest, PlainModeWritesNoTexture) {
  host::BaseObject* root = ImportWith(TexturedScene(1, "brick.jpg", "brick"), {});
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  EXPECT_FALSE(Exists(folder_ + "/tex/brick.jpg"));
  EXPECT_NE(Material(doc_, "Brick"), nullptr);
}

TEST_F(SceneTest, AnExistingTextureFileIsNotOverwritten) {
  ASSERT_TRUE(std::filesystem::create_directory(folder_ + "/tex"));
  std::ofstream(folder_ + "/tex/brick.jpg") << "old";
  ASSERT_NE(ImportWith(TexturedScene(2, "brick.jpg", "brick.jpg"), {}), nullptr);
  EXPECT_EQ(ReadFile(folder_ + "/tex/brick.jpg"), "old");
}

TEST_F(SceneTest, TextureNamesThatWouldLeaveTheFolderAreRefused) {
  for (const char* name : {"../evil.jpg", "sub/evil.jpg", "C:evil.jpg", "..", "a\\evil.jpg"}) {
    SetUp();
    EXPECT_EQ(ImportWith(TexturedScene(2, name, name), {}), nullptr) << name;
    EXPECT_FALSE(Exists(folder_ + "/evil.jpg")) << name;
    EXPECT_FALSE(Exists(folder_ + "/tex/evil.jpg")) << name;
    EXPECT_FALSE(Exists(folder_ + "/tex/sub")) << name;
    TearDown();
  }
}

// A scene can come in an archive with links beside it: as the texture folder, as the texture's
// name, or as the name the last version wrote to first. None of their targets is ever written.
TEST_F(SceneTest, LinksInTheTextureFolderNeverHaveTheirTargetsWritten) {
#if defined(_WIN32)
  GTEST_SKIP() << "symbolic links need rights a Windows test run does not have";
#endif
  namespace fs = std::filesystem;
  struct Case {
    const char* link;    // below the scene's folder
    const char* target;  // below the scene's folder
    bool imported;
    const char* texture;  // what reading tex/brick.jpg gives afterwards
    const char* warning;
  };
  const Case cases[] = {
      {"tex", "elsewhere", false, "", "Warning: Texture folder refused, it is a link: "},
      {"tex/brick.jpg", "elsewhere/precious.txt", false, "keep",
       "Warning: Texture not written, its name in the texture folder is a link: brick.jpg"},
      {"tex/brick.jpg.vemro-part", "elsewhere/precious.txt", true, "JPEG", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    TearDown();
    SetUp();
    fs::create_directories(folder_ + "/elsewhere");
    fs::create_directories(fs::path(folder_ + "/" + c.link).parent_path());
    std::ofstream(folder_ + "/elsewhere/precious.txt") << "keep";
    fs::create_symlink(folder_ + "/" + c.target, folder_ + "/" + c.link);

    const bool imported = ImportWith(TexturedScene(2, "brick.jpg", "brick"), {}) != nullptr;
    EXPECT_EQ(imported, c.imported) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(ReadFile(folder_ + "/elsewhere/precious.txt"), "keep");
    EXPECT_FALSE(Exists(folder_ + "/elsewhere/brick.jpg"));
    EXPECT_TRUE(fs::is_symlink(folder_ + "/" + c.link));
    EXPECT_EQ(ReadFile(folder_ + "/tex/brick.jpg"), c.texture);
    const std::vector<std::string> console = Console();
    const auto warned = std::count_if(console.begin(), console.end(), [&](const std::string& line) {
      return c.warning != nullptr && line.rfind(c.warning, 0) == 0;
    });
    EXPECT_EQ(warned, c.warning != nullptr ? 1 : 0);
  }
}

TEST_F(SceneTest, ShadersSharingANameShareOneMaterial) {
  vemro_test::SceneFile scene = TwoStoryScene();
  scene.shaders[1].name = "Brick";
  ASSERT_NE(ImportWith(scene, {{GADGET_MERGE, false}}), nullptr);
  int bricks = 0;
  for (host::BaseList2D* m = doc_->GetFirstMaterial(); m != nullptr;
       m = static_cast<host::BaseList2D*>(m->GetNext())) {
    bricks += Utf8(m->GetName()) == "Brick";
  }
  EXPECT_EQ(bricks, 1);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// The plug-in loaded from a folder of its own: its resources beside it, no material-file library.
class SceneWithoutLibraryTest : public SceneTest {
 protected:
  std::string PluginLibrary() override {
    const std::string built = VEMRO_PLUGIN_LIBRARY;
    const std::string source = built.substr(0, built.find_last_of('/'));
    const std::string folder = folder_ + "/plugins";
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::copy_file(built, folder + built.substr(built.find_last_of('/')), ec);
    EXPECT_FALSE(ec) << ec.message();
    fs::copy(source + "/res", folder + "/res", fs::copy_options::recursive, ec);
    EXPECT_FALSE(ec) << ec.message();
    return folder + built.substr(built.find_last_of('/'));
  }
};

TEST_F(SceneWithoutLibraryTest, EngineModeWithoutTheLibraryFallsBackToInternalMaterials) {
  vemro_test::SceneFile scene = TexturedScene(3, "brick.jpg", "brick");
  vemro_test::SceneParam p;
  p.name = "C4D_CHCOL_Color";
  p.kind = 1;
  p.number = 1.0;
  scene.materials = {{p}, {p}};
  ASSERT_NE(ImportWith(scene, {}), nullptr) << ::testing::PrintToString(MessageTexts());
  const std::vector<std::string> console = Console();
  const auto has = [&](const std::string& line) {
    return std::find(console.begin(), console.end(), line) != console.end();
  };
  EXPECT_TRUE(has("Error: Dll file not exist"));
  EXPECT_TRUE(has("CreateMaterialFile: failed"));
  EXPECT_TRUE(has("Internal Engine Material Mode!"));
  EXPECT_FALSE(has("C4D Engine Material Mode!"));
  EXPECT_NE(Material(doc_, "Brick"), nullptr);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

using vemro_test::TextParam;

TEST_F(SceneTest, EngineModeWritesTheImagesThatTheRecordsShadersName) {
  vemro_test::SceneFile scene = TexturedScene(3, "brick.jpg", "brick");
  // Each record names its image in the image shader of instance 1: the first by the entry's
  // name in other case, the second one the file does not embed.
  scene.materials = {{TextParam("C4D_CHCOL_TEXTURE", "1"), TextParam("C4D_SHIMAGE_FILE_1", "Brick.JPG")},
                     {TextParam("C4D_CHCOL_TEXTURE", "1"), TextParam("C4D_SHIMAGE_FILE_1", "missing.png")}};
  ASSERT_NE(ImportWith(scene, {}), nullptr) << ::testing::PrintToString(MessageTexts());
  const std::vector<std::string> console = Console();
  const auto has = [&](const std::string& line) {
    return std::find(console.begin(), console.end(), line) != console.end();
  };
  EXPECT_TRUE(has("C4D Engine Material Mode!"));
  EXPECT_EQ(ReadFile(folder_ + "/tex/brick.jpg"), "JPEG");
  EXPECT_FALSE(Exists(folder_ + "/tex/brick.jpg.vemro-part"));
  EXPECT_TRUE(has("Warning: Extract texture failed: missing.png"));
  EXPECT_FALSE(Exists(folder_ + "/tex/missing.png"));
  EXPECT_NE(Material(doc_, "Brick"), nullptr);
  EXPECT_NE(Material(doc_, "Glass"), nullptr);
}

}  // namespace
}  // namespace scenetest
