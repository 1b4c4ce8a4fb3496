// The embedded textures of a scene as the saved document names them: each image reaches the
// material whose shader names it, whatever other textures of the scene are called, in both
// material modes that write textures.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "c4d_docsave.h"
#include "c4d_ieslight.h"
#include "c4d_lightobject.h"
#include "importrun_fixture.h"
#include "named_textures.h"
#include "run_program.h"

namespace importtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// 2.50 scenes take their materials from the material-file library; 2.13 scenes make them inside.
constexpr std::int32_t kEngineVersion = 20500;
constexpr std::int32_t kInternalVersion = 20013;
// A light's photometric file.
constexpr host::Int32 kPhotometricFile = 90036;

class EmbeddedTexturesTest : public ImportTest {
 protected:
  vemrotest::ProgramRun RunHost(const std::vector<std::string>& words) const {
    std::vector<std::string> args{"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  }
};

// The texture files each material of a --materials listing names, by material name.
std::map<std::string, std::vector<std::string>> TexturesByMaterial(const std::string& listing) {
  std::map<std::string, std::vector<std::string>> named;
  std::string material;
  for (size_t start = 0; start < listing.size();) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    const std::string line = listing.substr(start, end - start + 1);
    if (line.rfind("  \"", 0) == 0) material = line.substr(3, line.find('"', 3) - 3);
    const std::vector<std::string> names = vemro_test::NamedTextures(line);
    named[material].insert(named[material].end(), names.begin(), names.end());
    start = end + 1;
  }
  return named;
}

// Whether a warning of the output tells that the texture the scene names so was written under
// the name written.
bool ToldWrittenAs(const std::string& out, const std::string& sceneName, const std::string& written) {
  const std::string start = "Warning: Texture ";
  const std::string end = ": " + sceneName + " as " + written;
  for (size_t at = out.find('\n' + start); at != std::string::npos; at = out.find('\n' + start, at + 1)) {
    const size_t stop = out.find('\n', at + 1);
    const std::string line = out.substr(at + 1, stop == std::string::npos ? std::string::npos : stop - at - 1);
    if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0) return true;
  }
  return false;
}

// A texture a material names: a full path as it stands, a bare name in the tex folder beside the
// saved document, where the host looks for it. The listing's names are UTF-8, which a path made
// of narrow text would read in the system's code page on Windows.
fs::path NamedFile(const std::string& documentFolder, const std::string& name) {
  const fs::path named = fs::u8path(name);
  return named.is_absolute() ? named : fs::u8path(documentFolder) / "tex" / named;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The objects of a document by name, the first of each name.
std::map<std::string, host::BaseObject*> ObjectsByName(host::BaseDocument* doc) {
  std::map<std::string, host::BaseObject*> byName;
  // Walked without recursion, as the tree may be deep.
  for (host::BaseObject* op = dynamic_cast<host::BaseObject*>(doc->GetFirstObject()); op != nullptr;) {
    byName.emplace(Utf8(op->GetName()), op);
    if (op->GetDown() != nullptr) {
      op = op->GetDown();
      continue;
    }
    while (op != nullptr && op->GetNext() == nullptr) op = op->GetUp();
    if (op != nullptr) op = op->GetNext();
  }
  return byName;
}

// The small building whose Brick and Plaster each embed an image of their own and name it, by
// the embedded name or the one given, in the internal shader and, from 2.20 on, in the material
// description's image shader.
vemro_test::SceneFile TwoImages(std::int32_t version, const std::string& brick, const std::string& plaster,
                                const char* brickNamed = nullptr, const char* plasterNamed = nullptr) {
  vemro_test::SceneFile file = SmallBuilding(version);
  const struct {
    size_t shader;
    const std::string& name;
    std::string named;
    std::string bytes;
  } images[] = {{1, brick, brickNamed ? brickNamed : brick, "brick image"},
                {4, plaster, plasterNamed ? plasterNamed : plaster, "plaster image"}};
  file.textures.clear();
  for (const auto& image : images) {
    file.textures.push_back({"t" + std::to_string(image.shader), image.name,
                             vemro_test::Bytes(image.bytes.begin(), image.bytes.end())});
    vemro_test::SceneInternalShader& shader = file.internalShaders.at(image.shader);
    shader.hasSurface = true;
    shader.textureName = image.named;
    shader.width = shader.height = 1.0;
    if (version >= 20200) {
      vemro_test::SceneParamList& material = file.materials.at(image.shader);
      material.erase(std::remove_if(material.begin(), material.end(),
                                    [](const vemro_test::SceneParam& p) { return p.kind == 2; }),
                     material.end());
      material.push_back(vemro_test::TextParam("C4D_CHCOL_TEXTURE", "1"));
      material.push_back(vemro_test::TextParam("C4D_SHIMAGE_FILE_1", image.named));
    }
  }
  return file;
}

// Names of the longest a file may have (255 bytes) that differ in case alone: the later one's
// numbered name takes the end off its stem to fit.
const std::string kLongUpper = "B" + std::string(250, 'R') + ".png";
const std::string kLongLower = "b" + std::string(250, 'r') + ".png";

// Two images whose names meet once the scene's text is read (a character beyond 16 bits is not
// kept), once case is folded, as file systems may, or once the folder part is dropped: each
// material names a file that holds its own image, and a name the file is written under that is
// not the scene's is told beside the scene's own. Names of 255 bytes differing in case fit their
// number all the same. A shader may name its texture without the suffix, and the scene's text
// may be 8-bit: the embedded name of the shader's own case is taken all the same.
TEST_F(EmbeddedTexturesTest, ImagesWhoseNamesMeetEachReachTheirOwnMaterial) {
  const struct {
    const char* brick;
    const char* plaster;
    const char* brickNamed = nullptr;  // by the shaders; none: the embedded name
    const char* plasterNamed = nullptr;
    bool utf8 = true;
  } pairs[] = {{"\xF0\x9F\x8F\xA0.png", "_.png"},
               {"\xF0\xA0\x80\x80.png", "\xF0\xA0\x80\x81.png"},
               {"Brick.png", "brick.png"},
               {"brick.png", "Brick.png"},
               {"_.png", "\xF0\x9F\x8F\xA0.png"},
               {"a/brick.png", "b\\brick.png"},
               {kLongUpper.c_str(), kLongLower.c_str()},
               {"Brick.png", "brick.png", "Brick", "brick"},
               {"Brick.png", "brick.png", nullptr, nullptr, false}};
  const std::string scene = folder_ + "/scene";
  for (const auto& pair : pairs) {
    for (const std::int32_t version : {kEngineVersion, kInternalVersion}) {
      SCOPED_TRACE(std::string(pair.brick) + " and " + pair.plaster + (pair.brickNamed ? " named without suffix" : "") +
                   (pair.utf8 ? "" : " in 8-bit text") + " in " + std::to_string(version));
      fs::remove_all(scene);
      ASSERT_TRUE(fs::create_directories(scene));
      vemro_test::SceneFile file = TwoImages(version, pair.brick, pair.plaster, pair.brickNamed, pair.plasterNamed);
      file.utf8 = pair.utf8;
      ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
      const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
      ASSERT_EQ(r.status, 0) << r.out;
      const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
      ASSERT_EQ(back.status, 0) << back.out;
      const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
      const struct {
        const char* material;
        const char* image;
        std::string sceneName;
      } expected[] = {{"Brick", "brick image", pair.brick}, {"Plaster", "plaster image", pair.plaster}};
      for (const auto& e : expected) {
        SCOPED_TRACE(e.material);
        ASSERT_FALSE(named.count(e.material) == 0 || named.at(e.material).empty()) << back.out;
        for (const std::string& name : named.at(e.material)) {
          const fs::path path = NamedFile(scene, name);
          EXPECT_EQ(ReadAll(path), e.image) << name << "\n" << back.out;
          // A file name that is not the scene's is told.
          const std::string written = path.filename().string();
          if (written != e.sceneName) {
            EXPECT_TRUE(ToldWrittenAs(r.out, e.sceneName, written)) << written << "\n" << r.out;
          }
        }
      }
      // Each image written once, and no two files whose names differ only in case.
      std::set<std::string> folded;
      for (const auto& entry : fs::directory_iterator(scene + "/tex")) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        folded.insert(name);
      }
      EXPECT_EQ(folded.size(), 2u);
    }
  }
}

// A profile of three vertical angles in one plane whose candela values, with multiplier and
// factors 1, are the values given.
std::string ProfileText(const std::string& lamp, const std::string& candela) {
  return "IESNA:LM-63-1995\r\n[LAMP] " + lamp + "\r\nTILT=NONE\r\n1 1000 1.0 3 1 1 2 -0.5 0 0\r\n1.0 1.0 60\r\n"
         "0 45 90\r\n0\r\n" + candela + "\r\n";
}

// A light of the small building naming its photometric file.
vemro_test::SceneLight ProfileLight(const std::string& name, const std::string& file) {
  vemro_test::SceneLight light;
  light.name = name;
  light.kindCode = 1;
  light.fileValue = -1;
  light.params = {vemro_test::TextParam("C4D_PHO_FILE", file), vemro_test::NumberParam("C4D_PHO_USEIES", 1.0)};
  return light;
}

// The text of count times the character.
std::string Repeated(const std::string& character, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += character;
  return text;
}

// A scene's own texture name longer than a file name may be (255 bytes), as a system counting
// UTF-16 units takes it: the texture is written under the name cut on a character boundary to
// fit, its suffix kept, numbered where another texture has the cut name; the material names
// that file, and the console tells the scene's name beside the one used. The import needs no
// way out.
TEST_F(EmbeddedTexturesTest, ASceneNameLongerThanAFileNameIsCutToFit) {
  const std::string cjk = "\xE4\xB8\x80";  // three bytes in UTF-8
  const std::string accent = "\xC3\xA9";  // two bytes: a cut at 251 would split one
  const struct {
    std::string brick;
    std::string plaster;
    std::string written;  // Brick's file
  } cases[] = {{Repeated(cjk, 100) + ".png", "plaster.png", Repeated(cjk, 83) + ".png"},
               {Repeated(cjk, 100) + ".png", Repeated(cjk, 83) + ".png", Repeated(cjk, 83) + "-2.png"},
               {Repeated(accent, 127) + ".png", "plaster.png", Repeated(accent, 125) + ".png"}};
  const std::string scene = folder_ + "/scene";
  for (const auto& c : cases) {
    // A material description's text holds at most 255 bytes: a longer name comes in the
    // internal shader of the versions before it.
    for (const std::int32_t version : {kInternalVersion, 20010}) {
      SCOPED_TRACE(c.written + " in " + std::to_string(version));
      ASSERT_LE(c.written.size(), 255u);
      fs::remove_all(scene);
      ASSERT_TRUE(fs::create_directories(scene));
      ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO",
                                        vemro_test::WriteScene(TwoImages(version, c.brick, c.plaster))));
      const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_TRUE(ToldWrittenAs(r.out, c.brick, c.written)) << r.out;
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("12205"))) << r.out;
      const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
      ASSERT_EQ(back.status, 0) << back.out;
      const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
      ASSERT_FALSE(named.count("Brick") == 0 || named.at("Brick").empty()) << back.out;
      for (const std::string& name : named.at("Brick")) {
        // The name's bytes as they stand: a path made of narrow text reads it in the system's code page.
        EXPECT_EQ(name.substr(name.find_last_of("/\\") + 1), c.written) << back.out;
        EXPECT_EQ(ReadAll(NamedFile(scene, name)), "brick image") << name;
      }
    }
  }
}

// An 8-bit scene's image names that take more than a field's 255 bytes once in UTF-8: every
// warning shows them decoded by the scene's encoding: a material's image the scene does not hold
// is one line with a light's of the same name.
TEST_F(EmbeddedTexturesTest, An8BitScenesLongNamesAreToldInItsOwnCharacters) {
  const std::string latin = Repeated("\xE9", 140);  // the scene's bytes
  const std::string shown = Repeated("\xC3\xA9", 140);  // the console's
  const struct {
    std::string name;
    bool held;
    std::string told;
  } cases[] = {{latin + ".png", false,
                "\nWarning: Texture missing: " + shown + ".png: the scene names it but does not hold it\n"},
               {latin + "/..", true, "\nWarning: Extract texture failed: " + shown + "/..\n"}};
  const std::string scene = folder_ + "/scene";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    fs::remove_all(scene);
    ASSERT_TRUE(fs::create_directories(scene));
    vemro_test::SceneFile file = TwoImages(kEngineVersion, c.name, "plaster.png");
    file.utf8 = false;
    if (!c.held) {
      file.textures.erase(file.textures.begin());
      file.lights.push_back(ProfileLight("Lamp", c.name));
    }
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    const size_t at = r.out.find(c.told);
    EXPECT_NE(at, std::string::npos) << r.out;
    if (at != std::string::npos) {
      EXPECT_EQ(r.out.find(c.told, at + 1), std::string::npos) << "told twice\n" << r.out;
    }
  }
}

// Brick names a texture that leaves no file name in the texture folder: its material goes without
// that image, told by the texture's name, and names no folder; the import goes on.
TEST_F(EmbeddedTexturesTest, ARefusedTextureNameLeavesItsMaterialWithoutTheImage) {
  const struct {
    const char* name;
    const char* shown;  // as the console shows it
  } names[] = {{"..", ".."}, {"brick\n.png", "brick?.png"}, {"sub/..", "sub/.."}};
  const std::string scene = folder_ + "/scene";
  for (const auto& c : names) {
    for (const std::int32_t version : {kEngineVersion, kInternalVersion}) {
      SCOPED_TRACE(std::string(c.shown) + " in " + std::to_string(version));
      fs::remove_all(scene);
      ASSERT_TRUE(fs::create_directories(scene));
      ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO",
                                        vemro_test::WriteScene(TwoImages(version, c.name, "plaster.png"))));
      const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_THAT(r.out, HasSubstr("\nWarning: Texture name refused: " + std::string(c.shown) + "\n"));
      const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
      ASSERT_EQ(back.status, 0) << back.out;
      const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
      EXPECT_EQ(named.count("Brick") ? named.at("Brick") : std::vector<std::string>{}, std::vector<std::string>{})
          << back.out;
      // The other material keeps its image.
      ASSERT_EQ(named.count("Plaster"), 1u) << back.out;
      for (const std::string& file : named.at("Plaster"))
        EXPECT_EQ(ReadAll(NamedFile(scene, file)), "plaster image");
    }
  }
}

// Brick names a texture the scene does not embed: the console says which and why, once, the run's
// end counts it with the missing textures, and no material names a file that is not there. Without
// the texture an internal material cannot be made, which fails the import; a library's material
// goes without the image.
TEST_F(EmbeddedTexturesTest, ATextureTheSceneDoesNotHoldIsToldAndNamedByNoMaterial) {
  const std::string scene = folder_ + "/scene";
  for (const std::int32_t version : {kEngineVersion, kInternalVersion}) {
    SCOPED_TRACE(version);
    fs::remove_all(scene);
    ASSERT_TRUE(fs::create_directories(scene));
    vemro_test::SceneFile file = TwoImages(version, "brick.png", "plaster.png");
    file.textures.erase(file.textures.begin());
    file.internalShaders.at(1).textureName = "outside.png";
    if (version >= 20200) file.materials.at(1).back().text = "outside.png";
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    // Where the import stops for it, the warning names the way on.
    const std::string wayOn = version == kInternalVersion ? "; its material cannot be made without it: \"Use "
                                                            "textures\" off (--answer 12204=off) imports without "
                                                            "textures"
                                                          : "";
    EXPECT_THAT(r.out, HasSubstr("\nWarning: Texture missing: outside.png: the scene names it but does not hold "
                                 "it" + wayOn + "\n"));
    EXPECT_THAT(r.out, HasSubstr("vemro-host: 1 texture is missing, the scene names it but does not hold it (the "
                                 "console names it)\n"));
    EXPECT_FALSE(fs::exists(scene + "/tex/outside.png"));
    // Told once, as missing, and counted once.
    EXPECT_THAT(r.out, HasSubstr("vemro-host: the console received 1 warning or error: Warning: Texture missing: "
                                 "outside.png: the scene names it but does not hold it" + wayOn + "\n"));
    if (version == kInternalVersion) {
      EXPECT_EQ(r.status, 1) << r.out;
      // The way named leads on.
      const vemrotest::ProgramRun without =
          RunHost({"--open", scene + "/house.VEMRO", "--answer", "12204=off", "--save", scene + "/house.c4d"});
      EXPECT_EQ(without.status, 0) << without.out;
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.out;
    const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
    ASSERT_EQ(back.status, 0) << back.out;
    const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
    EXPECT_EQ(named.count("Brick") ? named.at("Brick") : std::vector<std::string>{}, std::vector<std::string>{})
        << back.out;
  }
}

// A texture that cannot be written (here its folder cannot be made: a file has its name) is told
// with why; where its material is made inside, the import stops, and the way on is named: another
// folder (the run's end names it) or no textures, which leads on.
TEST_F(EmbeddedTexturesTest, ATextureThatCannotBeWrittenNamesTheWayOnWhereTheImportStops) {
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/tex", vemro_test::Bytes{'x'}));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO",
                                    vemro_test::WriteScene(TwoImages(kInternalVersion, "brick.png", "plaster.png"))));
  const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out,
              HasSubstr("\nWarning: Texture not written: " + vemrotest::NativePath(scene + "/tex/brick.png") +
                        ": its folder cannot be made: "));
  EXPECT_THAT(r.out, HasSubstr("\nTexture not written: brick.png; its material cannot be made without it: \"Use "
                               "textures\" off (--answer 12204=off) imports without textures\n"));
  EXPECT_THAT(r.out, HasSubstr("--answer 12205=FOLDER writes the textures into FOLDER\n"));
  const vemrotest::ProgramRun without =
      RunHost({"--open", scene + "/house.VEMRO", "--answer", "12204=off", "--save", scene + "/house.c4d"});
  EXPECT_EQ(without.status, 0) << without.out;
}

// A texture told missing for one material and needed then by another made inside, which cannot be
// made without it: the import stops, and the way on is named all the same. Brick's description
// names outside.png; Plaster has none, so its internal shader's texture decides.
TEST_F(EmbeddedTexturesTest, AMaterialMadeInsideNamesTheWayOnForATextureToldMissingBefore) {
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  vemro_test::SceneFile file = TwoImages(kEngineVersion, "brick.png", "plaster.png");
  file.textures.clear();
  file.internalShaders.at(1).textureName = "outside.png";
  file.materials.at(1).back().text = "outside.png";
  file.internalShaders.at(4).textureName = "outside.png";
  file.materials.at(4).clear();
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
  const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("\nWarning: Texture missing: outside.png: the scene names it but does not hold it\n"));
  EXPECT_THAT(r.out, HasSubstr("\nTexture missing: outside.png; its material cannot be made without it: \"Use "
                               "textures\" off (--answer 12204=off) imports without textures\n"));
  // Counted once.
  EXPECT_THAT(r.out, HasSubstr("vemro-host: 1 texture is missing, the scene names it but does not hold it"));
}

// Lights whose photometric file the scene embeds among its textures: two files whose names meet
// once case is folded, a name that leaves no file name, one the scene does not hold (though the
// texture folder has a profile of that name) and an empty one. Each light of the saved document
// names the file holding its own profile, or no file at all, as a material goes without an image
// the scene does not give it; the console tells why.
TEST_F(EmbeddedTexturesTest, EachLightNamesItsOwnPhotometricFileOrNone) {
  // Two small profiles of different lamps.
  const std::string upper =
      "IESNA:LM-63-1995\r\n[LAMP] Upper\r\nTILT=NONE\r\n1 1000 2.0 5 1 1 2 -0.5 0 0\r\n1.0 1.0 60\r\n"
      "0 22.5 45 67.5 90\r\n0\r\n100 90 80 50 10\r\n";
  const std::string lower =
      "IESNA:LM-63-1995\r\n[LAMP] Lower\r\nTILT=NONE\r\n1 500 1.0 3 1 1 2 -0.5 0 0\r\n1.0 1.0 40\r\n"
      "0 45 90\r\n0\r\n80 40 5\r\n";
  const struct {
    const char* light;
    const char* file;  // the light names
    std::string bytes;  // of the file it names in the saved document; empty: it names none
  } lights[] = {{"Upper", "Lamp.ies", upper},
                {"Lower", "lamp.ies", lower},
                {"Dots", "..", ""},
                {"Outside", "outside.ies", ""},
                {"Unnamed", "", ""}};
  vemro_test::SceneFile file = SmallBuilding(kEngineVersion);
  file.textures.push_back({"ies1", "Lamp.ies", vemro_test::Bytes(upper.begin(), upper.end())});
  file.textures.push_back({"ies2", "lamp.ies", vemro_test::Bytes(lower.begin(), lower.end())});
  file.textures.push_back({"ies3", "..", vemro_test::Bytes(upper.begin(), upper.end())});
  for (const auto& l : lights) {
    vemro_test::SceneLight light;
    light.name = l.light;
    light.kindCode = 1;
    light.fileValue = -1;
    light.params = {vemro_test::TextParam("C4D_PHO_FILE", l.file), vemro_test::NumberParam("C4D_PHO_USEIES", 1.0)};
    file.lights.push_back(light);
  }
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene + "/tex"));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/tex/outside.ies", vemro_test::Bytes(upper.begin(), upper.end())));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
  const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("\nWarning: Texture name refused: ..\n"));
  EXPECT_THAT(r.out, HasSubstr("\nWarning: Texture missing: outside.ies: the scene names it but does not hold it\n"));
  EXPECT_THAT(r.out, HasSubstr("vemro-host: 1 texture is missing, the scene names it but does not hold it (the "
                               "console names it)\n"));

  host::BaseDocument* doc = scenedoc::LoadDocument(host::Filename(host::FromUtf8(scene + "/house.c4d")), 3);
  ASSERT_NE(doc, nullptr);
  const std::map<std::string, host::BaseObject*> byName = ObjectsByName(doc);
  for (const auto& l : lights) {
    SCOPED_TRACE(l.light);
    if (byName.count(l.light) == 0) {
      ADD_FAILURE() << "no light of that name\n" << r.out;
      continue;
    }
    const host::GeData& value = byName.at(l.light)->GetDataInstance()->GetData(kPhotometricFile);
    const std::string named = value.GetType() == scenedoc::GeDataType::Filename ? Utf8(value.GetFilename().GetString())
                              : value.GetType() == scenedoc::GeDataType::String ? Utf8(value.GetString())
                                                                                : std::string();
    if (l.bytes.empty()) {
      EXPECT_EQ(named, "");
    } else {
      EXPECT_EQ(value.GetType(), scenedoc::GeDataType::Filename);
      const fs::path path = NamedFile(scene, named);
      EXPECT_EQ(fs::is_regular_file(path) ? ReadAll(path) : "no file", l.bytes) << named;
    }
  }
  host::FreeDocument(doc);
}

// Two profiles whose names read alike once the scene's text is read (a character beyond 16 bits
// reads as '_'), embedded in either order: each light of the saved document carries the candela
// values of the profile of exactly its name, as a material takes the image of exactly its name.
TEST_F(EmbeddedTexturesTest, ALightTakesTheProfileOfExactlyItsName) {
  const struct Profile {
    std::string light;
    std::string file;
    std::string text;
    std::vector<double> candela;
  } a{"Light A", "_.ies", ProfileText("A", "100 80 10"), {100.0, 80.0, 10.0}},
      b{"Light B", "\xF0\x9F\x8F\xA0.ies", ProfileText("B", "60 40 5"), {60.0, 40.0, 5.0}};
  const std::string scene = folder_ + "/scene";
  for (const std::vector<const Profile*>& order : {std::vector<const Profile*>{&a, &b}, {&b, &a}}) {
    SCOPED_TRACE(order[0]->file + " first");
    fs::remove_all(scene);
    ASSERT_TRUE(fs::create_directories(scene));
    vemro_test::SceneFile file = SmallBuilding(kEngineVersion);
    for (const Profile* p : order) {
      file.textures.push_back({p->light, p->file, vemro_test::Bytes(p->text.begin(), p->text.end())});
      file.lights.push_back(ProfileLight(p->light, p->file));
    }
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    host::BaseDocument* doc = scenedoc::LoadDocument(host::Filename(host::FromUtf8(scene + "/house.c4d")), 3);
    ASSERT_NE(doc, nullptr);
    const std::map<std::string, host::BaseObject*> byName = ObjectsByName(doc);
    for (const Profile* p : order) {
      SCOPED_TRACE(p->light);
      const auto light = byName.find(p->light);
      const auto* payload =
          light != byName.end() ? dynamic_cast<scenedoc::LightObjectData*>(light->second->GetNodeData()) : nullptr;
      const scenedoc::IESLight* ies = payload != nullptr ? payload->GetIES() : nullptr;
      if (ies == nullptr) {
        ADD_FAILURE() << "no light of that name with a profile\n" << r.out;
        continue;
      }
      EXPECT_EQ(std::vector<double>(ies->candela, ies->candela + ies->verticalCount * ies->horizontalCount),
                p->candela);
    }
    host::FreeDocument(doc);
  }
}

// A light's profile the scene does not give: an empty name is no warning, a name the scene does
// not hold one warning, as a material's texture the scene does not hold is; the run's end counts
// what the console received.
TEST_F(EmbeddedTexturesTest, AProfileTheSceneDoesNotGiveIsToldOnceOrNotAtAll) {
  const struct {
    const char* file;
    const char* summary;  // the run's line counting the console's warnings; none: no such line
  } cases[] = {{"", nullptr},
               {"outside.ies",
                "vemro-host: the console received 1 warning or error: Warning: Texture missing: outside.ies: the "
                "scene names it but does not hold it\n"}};
  const std::string scene = folder_ + "/scene";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(scene);
    ASSERT_TRUE(fs::create_directories(scene));
    vemro_test::SceneFile file = SmallBuilding(kEngineVersion);
    file.lights.push_back(ProfileLight("Lamp", c.file));
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    if (c.summary == nullptr) {
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("vemro-host: the console received"))) << r.out;
    } else {
      EXPECT_THAT(r.out, HasSubstr(c.summary));
    }
  }
}

// The line of a --tree listing that shows the object of that name, empty where none does.
std::string TreeLine(const std::string& listing, const std::string& name) {
  const size_t at = listing.find("\"" + name + "\" (");
  if (at == std::string::npos) return {};
  const size_t start = listing.rfind('\n', at) + 1;
  return listing.substr(start, listing.find('\n', at) - start);
}

// Profiles the scene holds but no light can take: an image under a profile's name and an empty
// file. Each is told once, by the file's name and why, however many lights name it; those lights
// are saved without a profile, and a light beside them keeps its own, as the read-back shows.
TEST_F(EmbeddedTexturesTest, AProfileNoLightCanTakeIsToldOnceAndTheLightSavedWithoutIt) {
  const std::string good = ProfileText("Good", "100 80 10");
  // The start of a PNG image: its signature and header chunk.
  static const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0";
  const std::string png(kPng, sizeof kPng - 1);
  const struct {
    const char* light;
    const char* file;
    const char* told;  // why the light goes without it; none: it keeps it
  } lights[] = {{"Bad", "bad.ies", "it is not a photometric file"},
                {"Bad again", "bad.ies", "it is not a photometric file"},
                {"Empty", "empty.ies", "it is empty"},
                {"Good", "good.ies", nullptr}};
  vemro_test::SceneFile file = SmallBuilding(kEngineVersion);
  file.textures.push_back({"bad", "bad.ies", vemro_test::Bytes(png.begin(), png.end())});
  file.textures.push_back({"empty", "empty.ies", {}});
  file.textures.push_back({"good", "good.ies", vemro_test::Bytes(good.begin(), good.end())});
  for (const auto& l : lights) file.lights.push_back(ProfileLight(l.light, l.file));
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
  const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  ASSERT_EQ(r.status, 0) << r.out;
  for (const std::string told : {"bad.ies: it is not a photometric file", "empty.ies: it is empty"}) {
    const std::string line = "\nWarning: Photometric file not taken, the light goes without it: " + told + "\n";
    const size_t at = r.out.find(line);
    EXPECT_NE(at, std::string::npos) << r.out;
    if (at != std::string::npos) {
      EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << "told twice\n" << r.out;
    }
  }
  const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--tree"});
  ASSERT_EQ(back.status, 0) << back.out;
  const std::string named = "; photometric file: \"";
  for (const auto& l : lights) {
    SCOPED_TRACE(l.light);
    const std::string line = TreeLine(back.out, l.light);
    ASSERT_FALSE(line.empty()) << back.out;
    const size_t at = line.find(named);
    if (l.told != nullptr) {
      EXPECT_EQ(at, std::string::npos) << line;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << line;
    const std::string path = line.substr(at + named.size(), line.size() - at - named.size() - 1);
    EXPECT_EQ(ReadAll(NamedFile(scene, path)), good) << path;
  }
}

// Embedded textures of one name, also where a later one's name goes on after a NUL, at which the
// scene's text ends: every name finds the first, so a later one's image is written nowhere. Each
// is told once, by its place in the scene, so that two such entries are two lines.
TEST_F(EmbeddedTexturesTest, ATextureAnEarlierOneOfItsNameHidesIsTold) {
  const std::string told =
      "\nWarning: Texture not written, an earlier texture of the scene has its name and is taken in its place: "
      "a.png (texture ";
  const std::string nulMore("a.png\0more", 10);
  const struct {
    std::vector<std::string> later;  // after the first a.png
    std::vector<int> places;         // told, counted from 1
  } cases[] = {{{"a.png"}, {2}}, {{nulMore}, {2}}, {{"a.png", nulMore}, {2, 3}}};
  const std::string scene = folder_ + "/scene";
  for (const auto& c : cases) {
    for (const std::int32_t version : {kEngineVersion, kInternalVersion}) {
      SCOPED_TRACE(std::to_string(c.later.size()) + " later, the last of " + std::to_string(c.later.back().size()) +
                   " bytes, in " + std::to_string(version));
      fs::remove_all(scene);
      ASSERT_TRUE(fs::create_directories(scene));
      vemro_test::SceneFile file = TwoImages(version, "a.png", c.later.front());
      for (size_t i = 1; i < c.later.size(); ++i) file.textures.push_back({"t" + std::to_string(i), c.later[i], {}});
      ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
      const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
      ASSERT_EQ(r.status, 0) << r.out;
      for (const int place : c.places) {
        const std::string line = told + std::to_string(place) + " of the scene)\n";
        const size_t at = r.out.find(line);
        EXPECT_NE(at, std::string::npos) << line << r.out;
        if (at != std::string::npos) {
          EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << r.out;
        }
      }
      // No other entry told.
      size_t lines = 0;
      for (size_t at = r.out.find(told); at != std::string::npos; at = r.out.find(told, at + 1)) ++lines;
      EXPECT_EQ(lines, c.places.size()) << r.out;
      EXPECT_EQ(ReadAll(scene + "/tex/a.png"), "brick image");
    }
  }
}

}  // namespace
}  // namespace importtest
