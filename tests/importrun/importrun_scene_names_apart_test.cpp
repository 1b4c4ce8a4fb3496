// Names the scene tells apart that the host reads alike (a byte the code page gives no character,
// a character beyond 16 bits): each shader keeps a material of its own, with its own colour and
// image, each layer a layer of its own, each camera set a null of its own, and the console says
// once which names read alike.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "c4d_basedocument.h"
#include "c4d_basetag.h"
#include "c4d_docsave.h"
#include "c4d_material.h"
#include "host_channels.h"
#include "importrun_fixture.h"
#include "named_textures.h"
#include "run_program.h"

namespace importtest {
namespace names_apart {

namespace fs = std::filesystem;

constexpr host::Int32 kTextureTag = 5616;
constexpr host::Int32 kTextureTagMaterial = 1010;

// Two names of one kind that the scene tells apart and the host reads alike, with the console's
// words for each and for what the host reads.
struct AlikePair {
  const char* what;
  bool utf8;
  std::string first, second;                // as the scene holds them
  std::string firstShown, secondShown, host;  // as the console shows them
};

// A byte of the 8-bit code page that has no character reads as unit 1; a character beyond 16 bits
// reads as '_'.
const AlikePair kPairs[] = {
    {"8-bit", false, "Glas \x81", "Glas \x8D", "Glas \\x81", "Glas \\x8d", "Glas \\x01"},
    {"UTF-8", true, "Glas \xF0\x9F\xAA\x9F", "Glas \xF0\x9F\x9A\xAA", "Glas \xF0\x9F\xAA\x9F",
     "Glas \xF0\x9F\x9A\xAA", "Glas _"},
};

size_t Count(const std::string& text, const std::string& part);

// How often the pair is told as read alike (the name found second told beside the first), as a
// line of its own.
size_t ToldAlike(const std::string& out, const char* kind, const char* thing, const AlikePair& pair) {
  const auto line = [&](const std::string& shown, const std::string& other) {
    return std::string("\nWarning: ") + kind + " " + shown + " reads as " + pair.host + " in the host, as " + other +
           " does: it has a " + thing + " of its own\n";
  };
  return Count(out, line(pair.secondShown, pair.firstShown)) + Count(out, line(pair.firstShown, pair.secondShown));
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every object of a document, walked without recursion.
std::vector<host::BaseObject*> AllObjects(host::BaseDocument* doc) {
  std::vector<host::BaseObject*> all;
  for (host::BaseObject* op = dynamic_cast<host::BaseObject*>(doc->GetFirstObject()); op != nullptr;) {
    all.push_back(op);
    if (op->GetDown() != nullptr) {
      op = op->GetDown();
      continue;
    }
    while (op != nullptr && op->GetNext() == nullptr) op = op->GetUp();
    if (op != nullptr) op = op->GetNext();
  }
  return all;
}

class SceneNamesApartTest : public ImportTest {
 protected:
  vemrotest::ProgramRun RunHost(const std::vector<std::string>& words) const {
    std::vector<std::string> args{"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  }
  // The scene written into a fresh folder, imported and saved: the run's output.
  vemrotest::ProgramRun ImportAndSave(const vemro_test::SceneFile& file, const std::vector<std::string>& answers = {}) {
    scene_ = folder_ + "/scene";
    fs::remove_all(scene_);
    EXPECT_TRUE(fs::create_directories(scene_));
    EXPECT_TRUE(vemro_test::SaveBytes(scene_ + "/house.VEMRO", vemro_test::WriteScene(file)));
    std::vector<std::string> words;
    for (const std::string& a : answers) words.insert(words.end(), {"--answer", a});
    words.insert(words.end(), {"--open", scene_ + "/house.VEMRO", "--save", scene_ + "/house.c4d"});
    return RunHost(words);
  }
  std::string scene_;
};

// The small building whose Brick and Plaster shaders take the pair's names, each with a colour and
// an embedded image of its own, named by its internal shader and, from 2.20 on, by its material
// description.
struct Look {
  double r, g, b;
  std::string file, image;
};
const Look kLooks[] = {{0.8, 0.3, 0.2, "glas-a.png", "image of glas a"},
                       {0.1, 0.2, 0.9, "glas-b.png", "image of glas b"}};

vemro_test::SceneFile AlikeShaders(std::int32_t version, const AlikePair& pair) {
  vemro_test::SceneFile file = SmallBuilding(version);
  file.utf8 = pair.utf8;
  file.textures.clear();
  const size_t shaders[] = {1, 4};
  const std::string* names[] = {&pair.first, &pair.second};
  for (size_t i = 0; i < 2; ++i) {
    const Look& look = kLooks[i];
    vemro_test::SceneShader& shader = file.shaders.at(shaders[i]);
    shader.name = *names[i];
    shader.red = look.r;
    shader.green = look.g;
    shader.blue = look.b;
    file.textures.push_back(
        {"t" + std::to_string(i), look.file, vemro_test::Bytes(look.image.begin(), look.image.end())});
    vemro_test::SceneInternalShader& internal = file.internalShaders.at(shaders[i]);
    internal.hasSurface = true;
    internal.textureName = look.file;
    internal.width = internal.height = 1.0;
    if (version >= 20200)
      file.materials.at(shaders[i]) = {vemro_test::NumberParam("C4D_VER_MAIN", 1.0),
                                       vemro_test::VectorParam("C4D_CHCOL_COLOR", look.r, look.g, look.b),
                                       vemro_test::NumberParam("C4D_CHCOL_BRIGHTNESS", 1.0),
                                       vemro_test::TextParam("C4D_CHCOL_TEXTURE", "1"),
                                       vemro_test::TextParam("C4D_SHIMAGE_FILE_1", look.file)};
  }
  return file;
}

// Each shader of the pair reaches the saved document as a material of its own: the read-back
// lists two materials of the host's name, one of each colour, each naming a file that holds its
// own image; the objects of both shaders carry both materials between them; and the console tells
// once that the names read alike. In both material modes that make materials of shaders.
TEST_F(SceneNamesApartTest, ShadersWhoseNamesReadAlikeKeepTheirOwnMaterials) {
  for (const AlikePair& pair : kPairs) {
    for (const std::int32_t version : {20500, 20013}) {
      SCOPED_TRACE(std::string(pair.what) + " in " + std::to_string(version));
      const vemrotest::ProgramRun r = ImportAndSave(AlikeShaders(version, pair));
      ASSERT_EQ(r.status, 0) << r.out;
      // The one warning of the run.
      EXPECT_EQ(ToldAlike(r.out, "Material", "material", pair), 1u) << r.out;
      EXPECT_EQ(Count(r.out, "\nWarning: "), 1u) << r.out;

      const vemrotest::ProgramRun back = RunHost({"--load", scene_ + "/house.c4d", "--tree", "--materials"});
      ASSERT_EQ(back.status, 0) << back.out;
      // The listing's lines of each material of the host's name.
      std::vector<std::string> listed;
      const std::string start = "  \"" + pair.host + "\" (";
      for (size_t at = back.out.find('\n' + start); at != std::string::npos; at = back.out.find('\n' + start, at + 1)) {
        size_t end = back.out.find("\n  \"", at + 1);
        listed.push_back(back.out.substr(at + 1, end == std::string::npos ? std::string::npos : end - at));
      }
      ASSERT_EQ(listed.size(), 2u) << back.out;
      std::set<std::string> seen;
      for (const Look& look : kLooks) {
        char colour[96];
        std::snprintf(colour, sizeof colour, " colour: (%.6g, %.6g, %.6g)\n", look.r, look.g, look.b);
        SCOPED_TRACE(look.file);
        for (const std::string& lines : listed) {
          if (lines.find(colour) == std::string::npos) continue;
          seen.insert(look.file);
          const std::vector<std::string> named = vemro_test::NamedTextures(lines);
          ASSERT_FALSE(named.empty()) << lines;
          for (const std::string& name : named)
            EXPECT_EQ(ReadAll(fs::u8path(scene_) / "tex" / fs::u8path(name)), look.image) << name << "\n" << lines;
        }
      }
      EXPECT_EQ(seen.size(), 2u) << back.out;

      // The objects' texture tags link both materials.
      host::BaseDocument* doc = scenedoc::LoadDocument(host::Filename(host::FromUtf8(scene_ + "/house.c4d")), 3);
      ASSERT_NE(doc, nullptr);
      std::set<const scenedoc::BaseList2D*> linked;
      for (host::BaseObject* op : AllObjects(doc))
        for (host::BaseTag* tag = op->GetFirstTag(); tag != nullptr; tag = tag->GetNext()) {
          const scenedoc::BaseList2D* material =
              tag->GetType() == kTextureTag ? tag->GetDataInstance()->GetLink(kTextureTagMaterial) : nullptr;
          if (material != nullptr && Utf8(material->GetName()) == (pair.utf8 ? "Glas _" : "Glas \x01"))
            linked.insert(material);
        }
      EXPECT_EQ(linked.size(), 2u);
      host::FreeDocument(doc);
    }
  }
}

// The objects of each of the pair's layers go on a layer of their own, both named as the host
// reads the names, and the console tells once that the names read alike.
TEST_F(SceneNamesApartTest, LayersWhoseNamesReadAlikeStayApart) {
  for (const AlikePair& pair : kPairs) {
    SCOPED_TRACE(pair.what);
    vemro_test::SceneFile file = SmallBuilding();
    file.utf8 = pair.utf8;
    file.layers.at(0) = pair.first;
    file.layers.at(2) = pair.second;
    const vemrotest::ProgramRun r = ImportAndSave(file, {"12103=on"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ToldAlike(r.out, "Layer", "layer", pair), 1u) << r.out;
    EXPECT_EQ(Count(r.out, "\nWarning: "), 1u) << r.out;

    host::BaseDocument* doc = scenedoc::LoadDocument(host::Filename(host::FromUtf8(scene_ + "/house.c4d")), 3);
    ASSERT_NE(doc, nullptr);
    std::set<const scenedoc::BaseList2D*> layers;
    for (host::BaseObject* op : AllObjects(doc)) {
      const scenedoc::BaseList2D* layer = op->GetLinkTarget();
      if (layer != nullptr && Utf8(layer->GetName()) == (pair.utf8 ? "Glas _" : "Glas \x01")) layers.insert(layer);
    }
    EXPECT_EQ(layers.size(), 2u);
    host::FreeDocument(doc);
  }
}

// The cameras of each of the pair's camera sets go under a null of their own, both named as the
// host reads the names, and the console tells once that the names read alike.
TEST_F(SceneNamesApartTest, CameraSetsWhoseNamesReadAlikeStayApart) {
  for (const AlikePair& pair : kPairs) {
    SCOPED_TRACE(pair.what);
    vemro_test::SceneFile file = SmallBuilding();
    file.utf8 = pair.utf8;
    file.cameraSets = {pair.first, pair.second};
    file.cameras.at(1).value = 1;
    const vemrotest::ProgramRun r = ImportAndSave(file);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ToldAlike(r.out, "Group", "group null", pair), 1u) << r.out;
    EXPECT_EQ(Count(r.out, "\nWarning: "), 1u) << r.out;

    // In the read-back tree each set's null holds one camera.
    const vemrotest::ProgramRun back = RunHost({"--load", scene_ + "/house.c4d", "--tree"});
    ASSERT_EQ(back.status, 0) << back.out;
    const std::string set = "\"" + pair.host + "\" (Null Object)";
    EXPECT_EQ(Count(back.out, set), 2u) << back.out;
    for (const char* camera : {"Entrance", "Garden"}) {
      SCOPED_TRACE(camera);
      const size_t at = back.out.find(std::string("\"") + camera);
      ASSERT_NE(at, std::string::npos) << back.out;
      // The nearest null line above the camera's is a set's, and it holds no other camera.
      const size_t null = back.out.rfind(set, at);
      ASSERT_NE(null, std::string::npos) << back.out;
      const std::string between = back.out.substr(null, at - null);
      EXPECT_EQ(Count(between, "(Camera Object)"), 0u) << back.out;
      EXPECT_EQ(Count(between, "(Null Object)"), 1u) << back.out;
    }
  }
}

// An update of an earlier import whose stories the scene now names alike in the host: the update
// makes a story null of its own for each, under each material's null, as it does for names the
// host reads apart, and tells once that the names read alike.
TEST_F(SceneNamesApartTest, StoryNullsOfAnUpdateWhoseNamesReadAlikeStayApart) {
  for (const AlikePair& pair : kPairs) {
    SCOPED_TRACE(pair.what);
    vemro_test::SampleOptions options;
    options.polygons = 60;
    options.furnished = true;
    vemro_test::SceneFile file = vemro_test::BuildSampleBuilding(options);
    file.utf8 = pair.utf8;
    // Material nulls, story nulls below them.
    const vemrotest::ProgramRun first =
        ImportAndSave(file, {"12210=on", "12104=on", "12101=on", "12102=off", "12103=off", "12110=off"});
    ASSERT_EQ(first.status, 0) << first.out;
    const std::string earlier = scene_ + "/earlier.c4d";
    fs::rename(scene_ + "/house.c4d", earlier);
    file.stories.at(0).name = pair.first;
    file.stories.at(1).name = pair.second;
    ASSERT_TRUE(vemro_test::SaveBytes(scene_ + "/update.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--answer", "11306=on", "--load", earlier, "--import",
                                             scene_ + "/update.VEMRO", "--save", scene_ + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ToldAlike(r.out, "Group", "group null", pair), 1u) << r.out;

    // Each story keeps a null of its own beside the other's; none holds two objects of one name.
    host::BaseDocument* doc = scenedoc::LoadDocument(host::Filename(host::FromUtf8(scene_ + "/house.c4d")), 3);
    ASSERT_NE(doc, nullptr);
    std::map<const host::BaseObject*, size_t> storiesUnder;
    for (host::BaseObject* op : AllObjects(doc)) {
      if (Utf8(op->GetName()) != (pair.utf8 ? "Glas _" : "Glas \x01") || op->GetType() != kNullObject) continue;
      ++storiesUnder[op->GetUp()];
      std::set<std::string> names;
      for (host::BaseObject* child = op->GetDown(); child != nullptr; child = child->GetNext())
        EXPECT_TRUE(names.insert(Utf8(child->GetName())).second) << Utf8(child->GetName());
    }
    ASSERT_FALSE(storiesUnder.empty());
    size_t most = 0;
    for (const auto& under : storiesUnder) most = std::max(most, under.second);
    EXPECT_EQ(most, 2u);
    host::FreeDocument(doc);
  }
}

}  // namespace names_apart
}  // namespace importtest
