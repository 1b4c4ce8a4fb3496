// What the saved document keeps of the scene file's materials: each material's colour at the
// colour parameter, its texture in a bitmap shader of the colour and alpha channels, and that
// file in the texture folder; from the internal material and the library's material alike.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "c4d_basedocument.h"
#include "c4d_baseshader.h"
#include "c4d_docsave.h"
#include "c4d_material.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

// The standard material's colour, its colour and alpha shaders, and the alpha channel's index.
enum : host::Int32 { kColor = 2100, kColorShader = 8000, kAlphaShader = 8007, kAlphaChannel = 7 };

const host::Vector kBrickColor(0.8, 0.2, 0.1);  // TwoStoryScene's shader colours
const host::Vector kGlassColor(0.1, 0.2, 0.9);

// TwoStoryScene with Brick textured by the embedded brick.jpg (named by textureName) in its
// colour and alpha channels, optionally with surface values; records for the library repeat
// the shader colours, Brick's colour channel taking image shader 1 of the file imageName.
vemro_test::SceneFile ChannelScene(std::int32_t headerMode, bool surface,
                                   const std::string& textureName = "brick",
                                   const std::string& imageName = "brick.jpg") {
  vemro_test::SceneFile s = TwoStoryScene();
  s.materialMode = headerMode;
  s.textures = {{"t1", "brick.jpg", {'J', 'P', 'E', 'G'}}};
  vemro_test::SceneInternalShader brick;
  brick.hasSurface = true;  // the texture flag
  brick.textureName = textureName;
  brick.width = 2.0;
  brick.height = 3.0;
  brick.flag2 = true;  // alpha
  if (surface) {
    brick.hasMapping = true;
    brick.mapping[0] = 0.5;  // s1: the alpha channel goes on
    brick.mappingValues[0] = 0.25;
  }
  s.internalShaders = {brick, vemro_test::SceneInternalShader()};
  s.materials = {{vemro_test::VectorParam("C4D_CHCOL_COLOR", kBrickColor.x, kBrickColor.y, kBrickColor.z),
                  vemro_test::TextParam("C4D_CHCOL_TEXTURE", "1"),
                  vemro_test::TextParam("C4D_SHIMAGE_FILE_1", imageName)},
                 {vemro_test::VectorParam("C4D_CHCOL_COLOR", kGlassColor.x, kGlassColor.y, kGlassColor.z)}};
  return s;
}

const scenedoc::BaseList2D* NamedMaterial(const host::BaseDocument* doc, const std::string& name) {
  for (const scenedoc::BaseList2D* m = doc->GetFirstMaterial(); m != nullptr; m = m->GetNext())
    if (Utf8(m->GetName()) == name) return m;
  return nullptr;
}

// The file of the bitmap shader linked at id; empty when there is none.
std::string LinkedBitmap(const scenedoc::BaseList2D* m, host::Int32 id) {
  const auto* s = dynamic_cast<const scenedoc::BaseShader*>(m->GetDataContainer().GetLink(id));
  return s != nullptr && s->GetType() == scenedoc::SHADER_BITMAP ? Utf8(s->GetBitmapFile().GetString())
                                                                 : std::string();
}

std::string LeafName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// Every bitmap shader's file below the materials of a document, depth first.
void BitmapFiles(const scenedoc::GeListNode* shader, std::vector<std::string>& out) {
  for (; shader != nullptr; shader = shader->GetNext()) {
    const auto* s = dynamic_cast<const scenedoc::BaseShader*>(shader);
    if (s != nullptr && s->GetType() == scenedoc::SHADER_BITMAP)
      out.push_back(Utf8(s->GetBitmapFile().GetString()));
    BitmapFiles(shader->GetDown(), out);
  }
}
std::vector<std::string> DocumentBitmapFiles(const host::BaseDocument* doc) {
  std::vector<std::string> out;
  for (const scenedoc::BaseList2D* m = doc->GetFirstMaterial(); m != nullptr; m = m->GetNext())
    BitmapFiles(m->GetFirstShader(), out);
  return out;
}

class SavedMaterialsTest : public SceneTest {
 protected:
  void TearDown() override {
    if (back_ != nullptr) scenedoc::FreeSceneDocument(back_);
    SceneTest::TearDown();
  }
  // The imported document saved and read back with the library.
  const host::BaseDocument* SaveAndLoad() {
    const std::string saved = folder_ + "/saved.c4d";
    EXPECT_TRUE(scenedoc::WriteSceneFile(doc_, host::Filename(host::FromUtf8(saved))));
    if (back_ != nullptr) scenedoc::FreeSceneDocument(back_);
    back_ = scenedoc::LoadDocument(host::Filename(host::FromUtf8(saved)), 3);
    return back_;
  }
  // A file a material names: a plain name is looked for in the texture folder, as the host does.
  bool TextureExists(const std::string& name) const {
    std::error_code ec;
    const bool plain = name.find_first_of("/\\") == std::string::npos;
    return std::filesystem::is_regular_file(plain ? folder_ + "/tex/" + name : name, ec);
  }
  // A fresh folder and host for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }
  bool ConsoleHas(const std::string& line) const {
    const std::vector<std::string> console = Console();
    return std::find(console.begin(), console.end(), line) != console.end();
  }

  host::BaseDocument* back_ = nullptr;
};

TEST_F(SavedMaterialsTest, InternalMaterialsKeepColourAndTexturesInTheSavedFile) {
  struct Case {
    bool surface;
    bool alphaOn;  // when the surface value s1 is above zero
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.surface ? "with surface values" : "without surface values");
    Restart();
    ASSERT_NE(ImportWith(ChannelScene(2, c.surface), {}), nullptr)
        << ::testing::PrintToString(MessageTexts());
    EXPECT_TRUE(ConsoleHas("Internal Engine Material Mode!"));
    const host::BaseDocument* back = SaveAndLoad();
    ASSERT_NE(back, nullptr);
    const scenedoc::BaseList2D* brick = NamedMaterial(back, "Brick");
    const scenedoc::BaseList2D* glass = NamedMaterial(back, "Glass");
    ASSERT_NE(brick, nullptr);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(brick->GetDataContainer().GetVector(kColor), kBrickColor);
    EXPECT_EQ(glass->GetDataContainer().GetVector(kColor), kGlassColor);
    // The texture the internal shader names, found without its suffix, written as the entry's file.
    EXPECT_EQ(LinkedBitmap(brick, kColorShader), "brick.jpg");
    EXPECT_EQ(LinkedBitmap(brick, kAlphaShader), "brick.jpg");
    EXPECT_TRUE(TextureExists("brick.jpg"));
    const auto* standard = dynamic_cast<const scenedoc::Material*>(brick);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->GetChannelState(kAlphaChannel), c.alphaOn);
    EXPECT_EQ(glass->GetDataContainer().GetLink(kColorShader), nullptr);
    EXPECT_EQ(glass->GetDataContainer().GetLink(kAlphaShader), nullptr);
  }
}

// An internal material's surface values, in the first case each its own so that none stands for
// another, in the second with the reflection's condition false: the material's parameters as the
// import sets them, and those the saved file keeps as they were set (the specular's width, height
// and colour are the reflectance layers' in a saved file).
TEST_F(SavedMaterialsTest, InternalSurfaceValuesReachTheirParameters) {
  // Channel 9's state is set where the reflection is not switched on (channel 3 is on by default).
  enum : host::Int32 { kLuminance = 1, kTransparency = 2, kSpecular = 8, kChannel9 = 9 };
  const host::Vector c1(0.11, 0.12, 0.13), c2(0.21, 0.22, 0.23);
  struct Case {
    double s1, s2, s3, s4, s6, s7;
    bool reflection;  // s7 and s6 above zero, and s7 at least s6 or above 0.5
  };
  for (const Case& c : {Case{0.4, 0.9, 0.6, 0.7, 0.3, 0.45, true}, Case{0.0, 0.9, 0.0, 0.0, 0.6, 0.25, false}}) {
    SCOPED_TRACE(c.reflection ? "with reflection" : "without reflection");
    Restart();
    vemro_test::SceneFile scene = ChannelScene(2, false);
    vemro_test::SceneInternalShader& brick = scene.internalShaders[0];
    brick.hasMapping = true;
    brick.mapping[0] = c.s1;
    brick.mapping[1] = c.s2;
    const double values[11] = {c.s3, c1.x, c1.y, c1.z, c.s4, 0.0, c.s6, c.s7, c2.x, c2.y, c2.z};
    std::copy(values, values + 11, brick.mappingValues);
    ASSERT_NE(ImportWith(scene, {}), nullptr) << ::testing::PrintToString(MessageTexts());
    const scenedoc::BaseList2D* live = NamedMaterial(doc_, "Brick");
    ASSERT_NE(live, nullptr);
    const auto* material = dynamic_cast<const scenedoc::Material*>(live);
    ASSERT_NE(material, nullptr);
    const host::BaseContainer& data = live->GetDataContainer();
    EXPECT_DOUBLE_EQ(data.GetFloat(1016), 1.0 - std::tan(c.s7));
    EXPECT_DOUBLE_EQ(data.GetFloat(1017), c.s7);
    EXPECT_EQ(data.GetVector(3100), c2);
    EXPECT_EQ(data.GetBool(1002), c.s4 > 0.0);
    EXPECT_EQ(data.GetBool(1001), c.s6 > 0.0);
    EXPECT_TRUE(material->GetChannelState(kSpecular));
    const host::BaseDocument* back = SaveAndLoad();
    ASSERT_NE(back, nullptr);
    for (const scenedoc::BaseList2D* m : {live, NamedMaterial(back, "Brick")}) {
      SCOPED_TRACE(m == live ? "imported" : "saved and read back");
      ASSERT_NE(m, nullptr);
      const host::BaseContainer& d = m->GetDataContainer();
      EXPECT_EQ(d.GetVector(2300), c1);
      EXPECT_DOUBLE_EQ(d.GetFloat(2301), c.s3);
      EXPECT_EQ(d.GetVector(2400), kBrickColor);
      EXPECT_DOUBLE_EQ(d.GetFloat(2401), c.s1);
      EXPECT_EQ(d.GetVector(2500), c2);
      EXPECT_DOUBLE_EQ(d.GetFloat(2501), c.s7 / 3.0);
      EXPECT_DOUBLE_EQ(d.GetFloat(1005), c.s1 > 0.0 ? 1.45 : 1.0);  // the refraction, else its default
      const auto* standard = dynamic_cast<const scenedoc::Material*>(m);
      ASSERT_NE(standard, nullptr);
      EXPECT_EQ(standard->GetChannelState(kLuminance), c.s3 > 0.0);
      EXPECT_EQ(standard->GetChannelState(kTransparency), c.s1 > 0.0);
      EXPECT_EQ(standard->GetChannelState(kChannel9), !c.reflection);
    }
  }
}

TEST_F(SavedMaterialsTest, LibraryAndInternalMaterialsHoldColourAndTextureAtTheSameIds) {
  // Per mode: material name -> colour and the colour texture's file name.
  std::map<int, std::map<std::string, std::pair<host::Vector, std::string>>> seen;
  for (const int mode : {3, 2}) {
    SCOPED_TRACE(mode);
    Restart();
    ASSERT_NE(ImportWith(ChannelScene(mode, false), {}), nullptr) << ::testing::PrintToString(MessageTexts());
    EXPECT_TRUE(ConsoleHas(mode == 3 ? "C4D Engine Material Mode!" : "Internal Engine Material Mode!"));
    EXPECT_FALSE(ConsoleHas("Warning: Import C4D material failed, use internal material"));
    const host::BaseDocument* back = SaveAndLoad();
    ASSERT_NE(back, nullptr);
    for (const char* name : {"Brick", "Glass"}) {
      const scenedoc::BaseList2D* m = NamedMaterial(back, name);
      ASSERT_NE(m, nullptr) << name;
      const std::string file = LinkedBitmap(m, kColorShader);
      if (!file.empty()) {
        EXPECT_TRUE(TextureExists(file)) << file;
      }
      seen[mode][name] = {m->GetDataContainer().GetVector(kColor), LeafName(file)};
    }
  }
  EXPECT_EQ(seen[3]["Brick"], std::make_pair(kBrickColor, std::string("brick.jpg")));
  EXPECT_EQ(seen[3]["Glass"], std::make_pair(kGlassColor, std::string()));
  EXPECT_EQ(seen[2], seen[3]);
}

TEST_F(SavedMaterialsTest, EveryTextureALibraryMaterialNamesExists) {
  // The entry is brick.jpg; the records name it in other case and without its suffix.
  for (const char* image : {"Brick.JPG", "BRICK"}) {
    SCOPED_TRACE(image);
    Restart();
    ASSERT_NE(ImportWith(ChannelScene(3, false, "brick", image), {}), nullptr)
        << ::testing::PrintToString(MessageTexts());
    EXPECT_TRUE(ConsoleHas("C4D Engine Material Mode!"));
    const std::vector<std::string> live = DocumentBitmapFiles(doc_);
    const host::BaseDocument* back = SaveAndLoad();
    ASSERT_NE(back, nullptr);
    const std::vector<std::string> saved = DocumentBitmapFiles(back);
    EXPECT_EQ(saved, live);
    ASSERT_FALSE(saved.empty());
    for (const std::string& file : saved) {
      EXPECT_EQ(LeafName(file), "brick.jpg");
      EXPECT_TRUE(TextureExists(file)) << file;
    }
  }
}

}  // namespace
}  // namespace scenetest
