// Materials by mode, their texture tags, and the embedded textures written into the texture
// folder under plain file names only.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "VEMRO_import_c4d_Dll.h"
#include "c4d_basedocument.h"
#include "c4d_cornervectors.h"
#include "c4d_docsave.h"
#include "c4d_uvwtag.h"
#include "host_document_listing.h"
#include "named_textures.h"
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

// Kept, and the user told when it is not the scene's image ("JPEG"), once, naming the file.
TEST_F(SceneTest, AnExistingTextureFileIsNotOverwritten) {
  const struct {
    const char* kept;
    bool warned;
  } cases[] = {{"old", true}, {"JPEX", true}, {"JPEGS", true}, {"", true}, {"JPEG", false}};
  for (const auto& c : cases) {
    for (const std::int32_t mode : {2, 3}) {
      SCOPED_TRACE(std::string(c.kept) + " in mode " + std::to_string(mode));
      TearDown();
      SetUp();
      ASSERT_TRUE(std::filesystem::create_directory(folder_ + "/tex"));
      std::ofstream(folder_ + "/tex/brick.jpg") << c.kept;
      vemro_test::SceneFile scene = TexturedScene(mode, "brick.jpg", "brick.jpg");
      scene.materials = {{vemro_test::TextParam("C4D_CHCOL_TEXTURE", "1"),
                          vemro_test::TextParam("C4D_SHIMAGE_FILE_1", "brick.jpg")},
                         {vemro_test::NumberParam("C4D_CHCOL_Color", 1.0)}};
      ASSERT_NE(ImportWith(scene, {}), nullptr) << ::testing::PrintToString(MessageTexts());
      EXPECT_EQ(ReadFile(folder_ + "/tex/brick.jpg"), c.kept);
      const std::vector<std::string> console = Console();
      const auto warnings = std::count_if(console.begin(), console.end(), [](const std::string& line) {
        return line.rfind("Warning:", 0) == 0 && line.find(vemrotest::NativePath("/tex/brick.jpg")) != std::string::npos;
      });
      EXPECT_EQ(warnings, c.warned ? 1 : 0) << ::testing::PrintToString(console);
    }
  }
}

// The document saved as a .c4d file and loaded back; the caller frees it.
host::BaseDocument* SavedAndLoaded(host::BaseDocument* doc, const std::string& path) {
  if (!scenedoc::WriteSceneFile(doc, host::Filename(host::FromUtf8(path)))) return nullptr;
  return scenedoc::LoadDocument(host::Filename(host::FromUtf8(path)), 3);
}

// The material listing of the document saved as a .c4d file and read back.
std::string SavedMaterials(host::BaseDocument* doc, const std::string& path) {
  host::BaseDocument* back = SavedAndLoaded(doc, path);
  if (back == nullptr) {
    ADD_FAILURE() << path << " not saved and read back";
    return {};
  }
  std::string listing;
  for (const std::string& line : host::ListMaterials(back)) listing += line + "\n";
  scenedoc::FreeSceneDocument(back);
  return listing;
}

// Every file below the folder whose name holds "evil", as paths below it.
std::vector<std::string> EvilFiles(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.path().filename().string().find("evil") != std::string::npos)
      found.push_back(entry.path().lexically_relative(folder).generic_string());
  return found;
}

// An embedded name with a folder part is written under its own file name in the texture folder,
// the name the materials give it; nothing lands outside the folder. Names that leave no file
// name are refused: the material goes without the image, and the import goes on.
TEST_F(SceneTest, TextureNamesWithAFolderPartAreWrittenUnderTheirFileName) {
  const struct {
    const char* name;
    bool written;  // as tex/evil.jpg
  } cases[] = {{"../evil.jpg", true},  {"sub/evil.jpg", true},   {"/abs/evil.jpg", true},
               {"C:evil.jpg", true},   {"a\\evil.jpg", true},   {"..\\..\\evil.jpg", true},
               {"C:\\evil.jpg", true}, {"sub/../evil.jpg", true}, {"..", false},
               {".", false},           {"evil/..", false},       {"evil/", false},
               {"evil\\. .", false},     {"evil\x01.jpg", false}, {"evil\n.jpg", false}};
  for (const auto& c : cases) {
    for (const std::int32_t mode : {2, 3}) {
      SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(mode));
      TearDown();
      SetUp();
      vemro_test::SceneFile scene = TexturedScene(mode, c.name, c.name);
      scene.materials = {{vemro_test::TextParam("C4D_CHCOL_TEXTURE", "1"),
                          vemro_test::TextParam("C4D_SHIMAGE_FILE_1", c.name)},
                         {vemro_test::NumberParam("C4D_CHCOL_Color", 1.0)}};
      const bool imported = ImportWith(scene, {}) != nullptr;
      const std::vector<std::string> console = Console();
      EXPECT_EQ(EvilFiles(folder_), c.written ? std::vector<std::string>{"tex/evil.jpg"}
                                              : std::vector<std::string>{});
      if (c.written) {
        ASSERT_TRUE(imported) << ::testing::PrintToString(MessageTexts());
        EXPECT_EQ(ReadFile(folder_ + "/tex/evil.jpg"), "JPEG");
        vemro_test::ExpectNamedTexturesHold(SavedMaterials(doc_, folder_ + "/saved.c4d"), folder_, "JPEG");
        // The user learns which name the file was written under.
        EXPECT_NE(std::find(console.begin(), console.end(),
                            "Warning: Texture name reduced to its file name: " + std::string(c.name) +
                                " as evil.jpg"),
                  console.end());
      } else {
        // No file to write: no material names one, nor the texture folder.
        ASSERT_TRUE(imported) << ::testing::PrintToString(MessageTexts());
        EXPECT_EQ(vemro_test::NamedTextures(SavedMaterials(doc_, folder_ + "/saved.c4d")), std::vector<std::string>{});
        // The console shows a control character as its escape, never as "?".
        std::string shown;
        for (const char* p = c.name; *p != 0; ++p) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(*p));
          shown += *p > 0 && *p < 0x20 ? std::string(escape) : std::string(1, *p);
        }
        EXPECT_NE(std::find(console.begin(), console.end(), "Warning: Texture name refused: " + shown), console.end())
            << ::testing::PrintToString(console);
      }
    }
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

// Polygon objects below op, depth first.
void PolygonObjects(host::BaseObject* op, std::vector<host::BaseObject*>& out) {
  for (host::BaseObject* c = op; c != nullptr; c = c->GetNext()) {
    if (c->GetType() == kPolygonObject) out.push_back(c);
    PolygonObjects(c->GetDown(), out);
  }
}

// Every polygon's UVW corners of the objects whose name holds the text.
std::vector<scenedoc::CornerVectors> CornersOf(host::BaseObject* root, const std::string& text) {
  std::vector<host::BaseObject*> objects;
  PolygonObjects(root, objects);
  std::vector<scenedoc::CornerVectors> corners;
  for (host::BaseObject* op : objects) {
    if (Utf8(op->GetName()).find(text) == std::string::npos) continue;
    const auto* uvw = static_cast<const scenedoc::UVWTag*>(op->GetTag(5671));
    if (uvw == nullptr) continue;
    for (host::Int32 i = 0; i < uvw->GetCount(); ++i) {
      scenedoc::CornerVectors c;
      uvw->Get(i, c);
      corners.push_back(c);
    }
  }
  return corners;
}

// TexturedScene with Brick's texture turned by the file's angle and the corners (2, 0), (0, 0),
// (0, 2) on every polygon.
vemro_test::SceneFile CornerScene(std::int32_t mode, double angleDegrees) {
  vemro_test::SceneFile scene = TexturedScene(mode, "brick.jpg", "brick");
  scene.internalShaders[0].angleDegrees = angleDegrees;
  scene.uvws = vemro_test::SceneUvwList();
  for (int i = 0; i < 4; ++i) scene.uvws.Add({2, 0, 0, 0, 0, 2});
  return scene;
}

TEST_F(SceneTest, ATextureRotationTurnsTheUvwCornersAndTheSavedFileKeepsThem) {
  // The file's 30 degrees are stored as a rotation of -30 degrees, and the file's v as -v: the
  // stored corner (2, 0) becomes (1.7321, -1.0) and (0, -2) becomes (-1.0, -1.7321). Glass has
  // no texture and keeps its corners.
  host::BaseObject* root =
      ImportWith(CornerScene(2, 30.0), {{GADGET_OPTIMIZE, false}, {GADGET_UNTRIANGULATE, false}});
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  host::BaseDocument* back = SavedAndLoaded(doc_, folder_ + "/rotated.c4d");
  ASSERT_NE(back, nullptr);
  const struct {
    const char* name;
    scenedoc::Vector a, b, c;
  } cases[] = {
      {"Brick", {1.7321, -1.0, 0}, {0, 0, 0}, {-1.0, -1.7321, 0}},
      {"Glass", {2, 0, 0}, {0, 0, 0}, {0, -2, 0}},
  };
  for (host::BaseObject* top : {root, FirstObject(back)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (top == root ? " imported" : " read back"));
      const std::vector<scenedoc::CornerVectors> corners = CornersOf(top, c.name);
      EXPECT_EQ(corners.size(), 2u);  // one triangle of each shader per element
      for (const scenedoc::CornerVectors& got : corners) {
        for (const auto& pair : {std::make_pair(got.a, c.a), std::make_pair(got.b, c.b), std::make_pair(got.c, c.c)}) {
          EXPECT_NEAR(pair.first.x, pair.second.x, 1e-4);
          EXPECT_NEAR(pair.first.y, pair.second.y, 1e-4);
          EXPECT_NEAR(pair.first.z, pair.second.z, 1e-4);
        }
        EXPECT_EQ(got.d, scenedoc::Vector());
      }
    }
  }
  scenedoc::FreeSceneDocument(back);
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
  // Imports a file asking for mode 3 whose records hold one usable parameter each; the console
  // lines, none when the import failed.
  std::vector<std::string> ImportEngineModeFile() {
    vemro_test::SceneFile scene = TexturedScene(3, "brick.jpg", "brick");
    vemro_test::SceneParam p;
    p.name = "C4D_CHCOL_Color";
    p.kind = 1;
    p.number = 1.0;
    scene.materials = {{p}, {p}};
    if (ImportWith(scene, {}) == nullptr) {
      ADD_FAILURE() << ::testing::PrintToString(MessageTexts());
      return {};
    }
    return Console();
  }
};

TEST_F(SceneWithoutLibraryTest, EngineModeWithoutTheLibraryFallsBackToInternalMaterials) {
  const std::vector<std::string> console = ImportEngineModeFile();
  const auto has = [&](const std::string& line) {
    return std::find(console.begin(), console.end(), line) != console.end();
  };
  EXPECT_TRUE(has("Error: Dll file not exist"));
  EXPECT_TRUE(has("CreateMaterialFile: failed"));
  EXPECT_TRUE(has("Internal Engine Material Mode!"));
  EXPECT_FALSE(has("C4D Engine Material Mode!"));
  EXPECT_NE(Material(doc_, "Brick"), nullptr);
}

// The plug-in with a stand-in library in its "scenedoc" folder, under the library's own name.
class SceneWithStandInLibraryTest : public SceneWithoutLibraryTest {
 protected:
  virtual std::string StandIn() const = 0;
  std::string PluginLibrary() override {
    const std::string plugin = SceneWithoutLibraryTest::PluginLibrary();
    const std::string folder = folder_ + "/plugins/scenedoc";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::copy_file(StandIn(), folder + "/" + Utf8(cDll::LibraryFileName(DLL_LIBRARY_VERSION)), ec);
    EXPECT_FALSE(ec) << ec.message();
    return plugin;
  }
  // A file asking for mode 3 falls back to internal materials (mode 2) with the library's
  // message and without the other one.
  void ExpectInternalMaterials(const std::string& message, const std::string& absent) {
    const std::vector<std::string> console = ImportEngineModeFile();
    ASSERT_FALSE(console.empty());
    const auto has = [&](const std::string& line) {
      return std::find(console.begin(), console.end(), line) != console.end();
    };
    EXPECT_TRUE(has(message));
    EXPECT_FALSE(has(absent));
    EXPECT_FALSE(has("Error: Dll file not exist"));
    EXPECT_TRUE(has("CreateMaterialFile: failed"));
    EXPECT_TRUE(has("Internal Engine Material Mode!"));
    EXPECT_FALSE(has("C4D Engine Material Mode!"));
    EXPECT_NE(Material(doc_, "Brick"), nullptr);
    EXPECT_EQ(ReadFile(folder_ + "/tex/brick.jpg"), "JPEG");  // the internal material's texture
  }
};

class OtherVersionLibraryTest : public SceneWithStandInLibraryTest {
  std::string StandIn() const override { return VEMRO_FAKE_LIBRARY_OTHER_VERSION; }
};

class FailingExportLibraryTest : public SceneWithStandInLibraryTest {
  std::string StandIn() const override { return VEMRO_FAKE_LIBRARY_FAILING_EXPORT; }
};

TEST_F(OtherVersionLibraryTest, ALibraryOfAnotherVersionIsNotCalled) {
  // It reports 263; its export, had it been called, would have succeeded.
  ExpectInternalMaterials("Different DLL version", "Vemro failed to Create Scenedoc Materials");
}

TEST_F(FailingExportLibraryTest, AnExportAnsweringZeroLeavesTheInternalMaterials) {
  ExpectInternalMaterials("Vemro failed to Create Scenedoc Materials", "Different DLL version");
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
  // The image the file does not embed is told once, as missing.
  EXPECT_TRUE(has("Warning: Texture missing: missing.png: the scene names it but does not hold it"));
  EXPECT_FALSE(has("Warning: Extract texture failed: missing.png"));
  EXPECT_FALSE(Exists(folder_ + "/tex/missing.png"));
  EXPECT_NE(Material(doc_, "Brick"), nullptr);
  EXPECT_NE(Material(doc_, "Glass"), nullptr);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

using vemro_test::NumberParam;

// The texture tag of the first polygon object below op whose name holds the text.
host::BaseTag* TextureTagOf(host::BaseObject* op, const std::string& text) {
  std::vector<host::BaseObject*> objects;
  PolygonObjects(op, objects);
  for (host::BaseObject* o : objects)
    if (Utf8(o->GetName()).find(text) != std::string::npos) {
      // The tag may sit on the object or on a null above it.
      for (host::BaseObject* up = o; up != nullptr; up = up->GetUp())
        if (host::BaseTag* tag = up->GetTag(kTextureTag)) return tag;
    }
  return nullptr;
}

TEST_F(SceneTest, EngineMaterialWithCompleteSizesSizesItsTextureTagAndTurnsTheUvws) {
  // Seven of the eight size and version names (no C4D_CHSIZE_RANDORIG): the sizes are complete.
  vemro_test::SceneFile scene = CornerScene(3, 0.0);
  const vemro_test::SceneParamList sized = {
      NumberParam("C4D_CHCOL_Color", 1.0),     NumberParam("C4D_VER_MAIN", 1.0),
      NumberParam("C4D_VER_SUB", 9.0),         NumberParam("C4D_CHSIZE_HORSIZE", 2.0),
      NumberParam("C4D_CHSIZE_VERSIZE", 3.0),  NumberParam("C4D_CHSIZE_DEPSIZE", 1.0),
      NumberParam("C4D_CHSIZE_ANGLE", 30.0),   NumberParam("C4D_CHSIZE_KEEPPROP", 1.0)};
  scene.materials = {sized, {NumberParam("C4D_CHCOL_Color", 1.0)}};
  host::BaseObject* root = ImportWith(scene, {{GADGET_OPTIMIZE, false}, {GADGET_UNTRIANGULATE, false}});
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  const std::vector<std::string> console = Console();
  ASSERT_NE(std::find(console.begin(), console.end(), "C4D Engine Material Mode!"), console.end());
  host::BaseDocument* back = SavedAndLoaded(doc_, folder_ + "/sized.c4d");
  ASSERT_NE(back, nullptr);
  for (host::BaseObject* top : {root, FirstObject(back)}) {
    SCOPED_TRACE(top == root ? "imported" : "read back");
    host::BaseTag* brick = TextureTagOf(top, "Brick");
    ASSERT_NE(brick, nullptr);
    const host::BaseContainer* data = brick->GetDataInstance();
    // Horizontal size over the tag's x scale, vertical size over its z scale; the angle as the
    // tag's third rotation.
    const host::Vector scale = data->GetVector(1012);
    ASSERT_NE(scale.x, 0.0);
    ASSERT_NE(scale.z, 0.0);
    EXPECT_DOUBLE_EQ(data->GetFloat(1002), 2.0 / scale.x);
    EXPECT_DOUBLE_EQ(data->GetFloat(1003), 3.0 / scale.z);
    EXPECT_EQ(data->GetVector(1013), host::Vector(0.0, 0.0, 0.5235987755982988));
    // Without complete sizes the tag keeps what a new texture tag holds.
    host::BaseTag* glass = TextureTagOf(top, "Glass");
    ASSERT_NE(glass, nullptr);
    host::BaseTag* fresh = host::BaseTag::Alloc(kTextureTag);
    ASSERT_NE(fresh, nullptr);
    for (host::Int32 id : {1002, 1003, 1012, 1013})
      EXPECT_TRUE(glass->GetDataInstance()->GetData(id) == fresh->GetDataInstance()->GetData(id)) << id;
    host::BaseTag::Free(fresh);
    // The same angle, not inverted here, turns the stored Brick corner (2, 0) to (1.7321, 1.0).
    for (const scenedoc::CornerVectors& got : CornersOf(top, "Brick")) {
      EXPECT_NEAR(got.a.x, 1.7321, 1e-4);
      EXPECT_NEAR(got.a.y, 1.0, 1e-4);
    }
    EXPECT_EQ(CornersOf(top, "Brick").size(), 2u);
  }
  scenedoc::FreeSceneDocument(back);
}

}  // namespace
}  // namespace scenetest
