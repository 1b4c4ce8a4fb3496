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

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "c4d_docsave.h"
#include "c4d_ieslight.h"
#include "c4d_lightobject.h"
#include "importrun_fixture.h"
#include "named_textures.h"
#include "other_user.h"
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

// The file name a path ends in, its bytes as they stand.
std::string LastName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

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

// The shader of that index names the image: in its internal shader and, from 2.20 on, in its
// material description's image shader.
void ShaderNamesImage(vemro_test::SceneFile& file, size_t index, const std::string& named) {
  vemro_test::SceneInternalShader& shader = file.internalShaders.at(index);
  shader.hasSurface = true;
  shader.textureName = named;
  shader.width = shader.height = 1.0;
  if (file.version >= 20200) {
    vemro_test::SceneParamList& material = file.materials.at(index);
    material.erase(std::remove_if(material.begin(), material.end(),
                                  [](const vemro_test::SceneParam& p) { return p.kind == 2; }),
                   material.end());
    material.push_back(vemro_test::TextParam("C4D_CHCOL_TEXTURE", "1"));
    material.push_back(vemro_test::TextParam("C4D_SHIMAGE_FILE_1", named));
  }
}

// The small building whose Brick and Plaster each embed an image of their own and name it, by
// the embedded name or the one given.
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
    ShaderNamesImage(file, image.shader, image.named);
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

// The names of a folder's files, as UTF-8 also on Windows.
std::set<std::string> FileNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(folder))) names.insert(entry.path().filename().u8string());
  return names;
}

// Names that differ in the case of a letter beyond a to z, which the folders of Windows and macOS
// take for one: the later is written under its name numbered and told so, on every system, so that
// the folder keeps both images wherever it is copied, and each material names its own.
TEST_F(EmbeddedTexturesTest, NamesDifferingInTheCaseOfAnyLetterAreWrittenApart) {
  const struct {
    std::string brick;  // the scene's bytes
    std::string plaster;
    bool utf8;
    std::string brickFile;     // UTF-8
    std::string plasterShown;  // UTF-8, written numbered
  } cases[] = {
      // Windows-1252: y and Y with diaeresis, s and S with caron, e and E with acute.
      {"Stein\xFF.png", "Stein\x9F.png", false, "Stein\xC3\xBF.png", "Stein\xC5\xB8.png"},
      {"Stein\x9A.png", "Stein\x8A.png", false, "Stein\xC5\xA1.png", "Stein\xC5\xA0.png"},
      {"Stein\xE9.png", "Stein\xC9.png", false, "Stein\xC3\xA9.png", "Stein\xC3\x89.png"},
      {"Stein\xC3\xA9.png", "STEIN\xC3\x89.png", true, "Stein\xC3\xA9.png", "STEIN\xC3\x89.png"},
  };
  const std::string scene = folder_ + "/scene";
  for (const auto& c : cases) {
    const std::string plasterFile = c.plasterShown.substr(0, c.plasterShown.size() - 4) + "-2.png";
    for (const std::int32_t version : {kEngineVersion, kInternalVersion}) {
      SCOPED_TRACE(c.brickFile + " and " + c.plasterShown + " in " + std::to_string(version));
      fs::remove_all(scene);
      ASSERT_TRUE(fs::create_directories(scene));
      vemro_test::SceneFile file = TwoImages(version, c.brick, c.plaster);
      file.utf8 = c.utf8;
      ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
      const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_TRUE(ToldWrittenAs(r.out, c.plasterShown, plasterFile)) << r.out;
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("not the scene's image")));
      const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--tree", "--materials"});
      ASSERT_EQ(back.status, 0) << back.out;
      const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
      const struct {
        const char* material;
        const std::string& file;
        const char* image;
      } expected[] = {{"Brick", c.brickFile, "brick image"}, {"Plaster", plasterFile, "plaster image"}};
      for (const auto& e : expected) {
        SCOPED_TRACE(e.material);
        ASSERT_FALSE(named.count(e.material) == 0 || named.at(e.material).empty()) << back.out;
        for (const std::string& name : named.at(e.material)) {
          EXPECT_EQ(LastName(name), e.file) << back.out;
          EXPECT_EQ(ReadAll(NamedFile(scene, name)), e.image) << name;
        }
      }
      EXPECT_EQ(FileNames(scene + "/tex"), (std::set<std::string>{c.brickFile, plasterFile}));
    }
  }
}

// An 8-bit scene with a texture named by each byte from 0x80 to 0xFF, each the image of a material
// of its own: every byte that is a letter of the code page gets a file of its own holding its
// image, the small letter of a pair that differs in case numbered, whatever system writes them.
// The five bytes without a character leave no file name; the building's brick.bmp is written too.
TEST_F(EmbeddedTexturesTest, EveryLetterOfAnEightBitScenesCodePageGetsAFileOfItsOwn) {
  // Windows-1252's small letters whose capital an earlier byte is: s, oe and z with caron, y with
  // diaeresis (capital 0x9F), and those of Latin-1 (capital 0x20 below, the division sign none).
  std::set<int> numbered = {0x9A, 0x9C, 0x9E, 0xFF};
  for (int b = 0xE0; b <= 0xFE; ++b)
    if (b != 0xF7) numbered.insert(b);
  const std::set<int> noCharacter = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
  const auto hex = [](int b) {
    const char digits[] = "0123456789ABCDEF";
    return std::string{digits[b >> 4], digits[b & 15]};
  };
  const std::string scene = folder_ + "/scene";
  for (const std::int32_t version : {kEngineVersion, kInternalVersion}) {
    SCOPED_TRACE(version);
    fs::remove_all(scene);
    ASSERT_TRUE(fs::create_directories(scene));
    vemro_test::SampleOptions options;
    options.polygons = 6 * 128;
    options.version = version;
    vemro_test::SceneFile file = vemro_test::BuildSampleBuilding(options);
    file.utf8 = false;
    const size_t first = file.shaders.size();
    ASSERT_GE(file.polygons.size(), 128u);
    for (int b = 0x80; b <= 0xFF; ++b) {
      const std::string image = "image " + hex(b);
      const std::string name = "Stein" + std::string(1, static_cast<char>(b)) + ".png";
      vemro_test::SceneShader shader = file.shaders.at(0);
      shader.name = "Stein " + hex(b);
      shader.internalIndex = static_cast<std::int32_t>(file.internalShaders.size());
      file.shaders.push_back(shader);
      file.internalShaders.push_back(vemro_test::SceneInternalShader());
      if (version >= 20200) file.materials.push_back(file.materials.at(0));
      file.textures.push_back({"t" + hex(b), name, vemro_test::Bytes(image.begin(), image.end())});
      ShaderNamesImage(file, file.shaders.size() - 1, name);
      file.polygons.shader[static_cast<size_t>(b - 0x80)] = static_cast<std::int32_t>(file.shaders.size() - 1);
    }
    ASSERT_EQ(file.shaders.size(), first + 128);
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("not the scene's image")));
    const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--tree", "--materials"});
    ASSERT_EQ(back.status, 0) << back.out;
    const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
    std::set<std::string> files;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const std::string material = "Stein " + hex(b);
      SCOPED_TRACE(material);
      const std::vector<std::string> names = named.count(material) ? named.at(material) : std::vector<std::string>{};
      if (noCharacter.count(b)) {
        EXPECT_TRUE(names.empty()) << back.out;
        continue;
      }
      ASSERT_FALSE(names.empty()) << back.out;
      for (const std::string& name : names) {
        EXPECT_EQ(ReadAll(NamedFile(scene, name)), "image " + hex(b)) << name;
        const std::string last = LastName(name);
        EXPECT_EQ(last.size() > 6 && last.compare(last.size() - 6, 6, "-2.png") == 0, numbered.count(b) == 1) << last;
      }
      files.insert(LastName(names.front()));
    }
    EXPECT_EQ(files.size(), 123u);
    std::set<std::string> written = FileNames(scene + "/tex");
    EXPECT_EQ(written.erase("brick.bmp"), 1u);
    EXPECT_EQ(written, files);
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
// that image, told by the texture's name, and names no folder; the import goes on. A control
// character, or an 8-bit scene's byte the code page gives no character, is shown as an escape of
// the scene's own.
TEST_F(EmbeddedTexturesTest, ARefusedTextureNameLeavesItsMaterialWithoutTheImage) {
  const struct {
    const char* name;
    const char* shown;  // as the console shows it
    bool utf8 = true;
  } names[] = {{"..", ".."},
               {"brick\n.png", "brick\\x0a.png"},
               {"sub/..", "sub/.."},
               {"Ha\xFF\x01.png", "Ha\xC3\xBF\\x01.png", false},
               {"\xE9\x81.png", "\xC3\xA9\\x81.png", false}};
  const std::string scene = folder_ + "/scene";
  for (const auto& c : names) {
    for (const std::int32_t version : {kEngineVersion, kInternalVersion}) {
      SCOPED_TRACE(std::string(c.shown) + (c.utf8 ? "" : " in 8-bit text") + " in " + std::to_string(version));
      fs::remove_all(scene);
      ASSERT_TRUE(fs::create_directories(scene));
      vemro_test::SceneFile file = TwoImages(version, c.name, "plaster.png");
      file.utf8 = c.utf8;
      ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
      const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_THAT(r.out, HasSubstr("\nWarning: Texture name refused: " + std::string(c.shown) + "\n"));
      // Any other line naming it shows it the same way.
      const std::string failed = "\nWarning: Extract texture failed: ";
      for (size_t at = r.out.find(failed); at != std::string::npos; at = r.out.find(failed, at + 1))
        EXPECT_EQ(r.out.substr(at + failed.size(), r.out.find('\n', at + 1) - at - failed.size()), c.shown);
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

// The line of a --tree listing that shows the object of that name, empty where none does.
std::string TreeLine(const std::string& listing, const std::string& name) {
  const size_t at = listing.find("\"" + name + "\" (");
  if (at == std::string::npos) return {};
  const size_t start = listing.rfind('\n', at) + 1;
  return listing.substr(start, listing.find('\n', at) - start);
}

// An 8-bit scene's names holding the code page's last byte (0xFF, y with diaeresis): every texture
// and profile is written under the scene's name (one longer than a file name may be cut to fit, as
// any), holding the scene's bytes, and its material or light names it; the material, layer and
// light names keep the letter in the saved document.
TEST_F(EmbeddedTexturesTest, An8BitScenesLastByteIsALetterOfItsNames) {
  const std::string y = "\xFF";           // the scene's byte
  const std::string shown = "\xC3\xBF";  // its letter in UTF-8
  const struct {
    std::string brick;
    std::string plaster;
    std::string brickFile;  // the files written, as the host names them
    std::string plasterFile;
    std::string plasterShown;  // told beside the file's name where that is not the scene's; empty: not told
  } cases[] = {{y + ".png", "a" + y + "b.png", shown + ".png", "a" + shown + "b.png", ""},
               {"Ha" + y + ".png", Repeated(y, 130) + ".png", "Ha" + shown + ".png", Repeated(shown, 125) + ".png",
                Repeated(shown, 130) + ".png"}};
  const std::string profile = ProfileText("Y", "100 80 10");
  const std::string scene = folder_ + "/scene";
  for (const auto& c : cases) {
    // Lights name their photometric file from 2.20 on.
    for (const std::int32_t version : {kEngineVersion, kInternalVersion}) {
      SCOPED_TRACE(c.brickFile + " and " + c.plasterFile + " in " + std::to_string(version));
      fs::remove_all(scene);
      ASSERT_TRUE(fs::create_directories(scene));
      vemro_test::SceneFile file = TwoImages(version, c.brick, c.plaster);
      file.utf8 = false;
      file.shaders.at(1).name = "Mat A" + y;
      file.layers.at(0) = "Ebene A" + y;
      const bool lights = version >= 20200;
      if (lights) {
        file.textures.push_back({"ies", "Ha" + y + ".ies", vemro_test::Bytes(profile.begin(), profile.end())});
        file.lights.push_back(ProfileLight("Lampe A" + y, "Ha" + y + ".ies"));
      }
      ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
      const vemrotest::ProgramRun r = RunHost(
          {"--answer", "12103=on", "--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("refused"))) << r.out;
      // A name cut to fit is told beside the scene's own.
      if (!c.plasterShown.empty()) {
        EXPECT_TRUE(ToldWrittenAs(r.out, c.plasterShown, c.plasterFile)) << r.out;
      }
      const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--tree", "--materials"});
      ASSERT_EQ(back.status, 0) << back.out;
      const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
      const struct {
        std::string material;
        std::string file;
        const char* image;
      } expected[] = {{"Mat A" + shown, c.brickFile, "brick image"}, {"Plaster", c.plasterFile, "plaster image"}};
      for (const auto& e : expected) {
        SCOPED_TRACE(e.material);
        ASSERT_FALSE(named.count(e.material) == 0 || named.at(e.material).empty()) << back.out;
        for (const std::string& name : named.at(e.material)) {
          EXPECT_EQ(name.substr(name.find_last_of("/\\") + 1), e.file) << back.out;
          EXPECT_EQ(ReadAll(NamedFile(scene, name)), e.image) << name;
        }
      }
      // The layer's objects are named by it.
      EXPECT_FALSE(TreeLine(back.out, "Ebene A" + shown + " :: Mat A" + shown).empty()) << back.out;
      if (!lights) continue;
      const std::string line = TreeLine(back.out, "Lampe A" + shown);
      const std::string photometric = "; photometric file: \"";
      const size_t at = line.find(photometric);
      ASSERT_NE(at, std::string::npos) << back.out;
      const std::string path = line.substr(at + photometric.size(), line.size() - at - photometric.size() - 1);
      EXPECT_EQ(path.substr(path.find_last_of("/\\") + 1), "Ha" + shown + ".ies") << line;
      EXPECT_EQ(ReadAll(NamedFile(scene, path)), profile) << path;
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
// once case is folded, names that leave no file name (the one of a control character told with
// its escape), one the scene does not hold (though the texture folder has a profile of that name)
// and an empty one. Each light of the saved document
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
                {"Control", "a\x01.ies", ""},
                {"Outside", "outside.ies", ""},
                {"Unnamed", "", ""}};
  vemro_test::SceneFile file = SmallBuilding(kEngineVersion);
  file.textures.push_back({"ies1", "Lamp.ies", vemro_test::Bytes(upper.begin(), upper.end())});
  file.textures.push_back({"ies2", "lamp.ies", vemro_test::Bytes(lower.begin(), lower.end())});
  file.textures.push_back({"ies3", "..", vemro_test::Bytes(upper.begin(), upper.end())});
  file.textures.push_back({"ies4", "a\x01.ies", vemro_test::Bytes(upper.begin(), upper.end())});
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
  EXPECT_THAT(r.out, HasSubstr("\nWarning: Texture name refused: a\\x01.ies\n"));
  EXPECT_THAT(r.out, ::testing::Not(HasSubstr("a?.ies"))) << r.out;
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

// A valid profile of the oldest form (no version line) whose keyword lines before TILT take the
// bytes given (none, or at least nine), and whose vertical angles are as many as given, evenly
// from 0 to 90 degrees.
std::string OldProfile(size_t keywordBytes, int angles) {
  const std::string line = "[MORE] a keyword line of the lamp's maker, forty-odd bytes\r\n";
  std::string text;
  while (text.size() + line.size() + 9 <= keywordBytes) text += line;
  if (text.size() < keywordBytes) text += "[MORE] " + std::string(keywordBytes - text.size() - 9, 'x') + "\r\n";
  text += "TILT=NONE\r\n1 1000 1.0 " + std::to_string(angles) + " 1 1 2 -0.5 0 0\r\n1.0 1.0 60\r\n";
  for (int i = 0; i < angles; ++i) text += std::to_string(90.0 * i / (angles - 1)) + (i + 1 < angles ? " " : "\r\n0\r\n");
  for (int i = 0; i < angles; ++i) text += std::to_string(100 - 90 * i / (angles - 1)) + (i + 1 < angles ? " " : "\r\n");
  return text;
}

// Profiles the scene holds but no light can take: an image under a profile's name, an empty file,
// and valid profiles beyond the reader's limits (a TILT line its probe of the first 1,024 bytes
// does not find, which looks for one beginning in the first 1,016, more than 1,024 angles), each
// of which is taken within them. Each is told once, by the file's
// name and why, however many lights name it; those lights are saved without a profile, and a
// light beside them keeps its own, as the read-back shows.
TEST_F(EmbeddedTexturesTest, AProfileNoLightCanTakeIsToldOnceAndTheLightSavedWithoutIt) {
  const std::string good = ProfileText("Good", "100 80 10");
  // The start of a PNG image: its signature and header chunk.
  static const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0";
  const struct {
    const char* light;
    const char* file;
    std::string bytes;
    const char* told;  // why the light goes without it; none: it keeps it
  } lights[] = {{"Bad", "bad.ies", std::string(kPng, sizeof kPng - 1), "it is not a photometric file"},
                {"Bad again", "bad.ies", "", "it is not a photometric file"},
                {"Empty", "empty.ies", "", "it is empty"},
                {"Good", "good.ies", good, nullptr},
                {"Late", "late.ies", OldProfile(2048, 3), "no TILT line begins in its first 1,016 bytes"},
                {"Just late", "just-late.ies", OldProfile(1016, 3), "no TILT line begins in its first 1,016 bytes"},
                {"Late by 4", "late-by-4.ies", OldProfile(1020, 3), "no TILT line begins in its first 1,016 bytes"},
                {"Early", "early.ies", OldProfile(900, 3), nullptr},
                {"Just early", "just-early.ies", OldProfile(1015, 3), nullptr},
                {"Many", "many.ies", OldProfile(0, 2000), "more than 1,024 angles"},
                {"Most", "most.ies", OldProfile(0, 1024), nullptr}};
  vemro_test::SceneFile file = SmallBuilding(kEngineVersion);
  std::set<std::string> embedded;
  for (const auto& l : lights) {
    if (embedded.insert(l.file).second)
      file.textures.push_back({l.light, l.file, vemro_test::Bytes(l.bytes.begin(), l.bytes.end())});
    file.lights.push_back(ProfileLight(l.light, l.file));
  }
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
  const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  ASSERT_EQ(r.status, 0) << r.out;
  for (const auto& l : lights) {
    if (l.told == nullptr) continue;
    const std::string line =
        "\nWarning: Photometric file not taken, the light goes without it: " + std::string(l.file) + ": " + l.told + "\n";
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
    EXPECT_EQ(ReadAll(NamedFile(scene, path)), l.bytes) << path;
  }
}

// How often the text stands in the output.
size_t Occurrences(const std::string& out, const std::string& text) {
  size_t n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

// The photometric file a --tree listing's light of that name names; empty where it names none.
std::string PhotometricFileOf(const std::string& listing, const std::string& light) {
  const std::string line = TreeLine(listing, light);
  const std::string named = "; photometric file: \"";
  const size_t at = line.find(named);
  return at == std::string::npos ? std::string() : line.substr(at + named.size(), line.size() - at - named.size() - 1);
}

// A 2.50 material description or light parameter holds at most 255 bytes of a name: a longer one
// the scene embeds arrives cut, on a character boundary, or on its bytes where the scene's writer
// copied them into the field (255 bytes that may end inside a character, then a NUL). Where the
// cut name begins one embedded name alone, that texture is the one named: it is written under its
// name cut to fit a file name, as the versions before write a long name their internal shaders
// give, the material or light takes it, and the console tells the scene's name beside the one
// used, once, and nothing of a texture missing.
TEST_F(EmbeddedTexturesTest, ALongNameTheScenesFieldCutFindsTheOneTextureItBegins) {
  const std::string house = "\xF0\x9F\x8F\xA0";  // four bytes, beyond 16 bits
  const std::string wood = "\xE6\x9C\xA8";       // three bytes
  const std::string beh = "\xD8\xA8";            // two bytes
  const std::string profile = ProfileText("Long", "100 80 10");
  const struct {
    std::string name;
    bool light;            // a light's photometric file; else Brick's image
    bool onBytes = false;  // the scene's field cut on its bytes, inside a character; else given whole
  } cases[] = {{Repeated(house, 40) + Repeated(wood, 72) + ".png", false},
               {Repeated(beh, 130) + ".png", false},
               {Repeated(wood, 100) + ".ies", true},
               {Repeated(house, 40) + Repeated(wood, 72) + ".png", false, true},
               {Repeated(beh, 130) + ".ies", true, true}};
  const std::string scene = folder_ + "/scene";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.name.size()) + " bytes, " + c.name + (c.onBytes ? ", cut on its bytes" : ""));
    ASSERT_GT(c.name.size(), 255u);
    // The byte after the 255 the field holds continues a character.
    ASSERT_TRUE(!c.onBytes || (static_cast<unsigned char>(c.name[255]) & 0xC0) == 0x80);
    // The name the versions before 2.20 write the image under, where the internal shader gives it
    // whole; none for a light.
    std::string internalWritten;
    for (const std::int32_t version : {kInternalVersion, kEngineVersion}) {
      if (c.light && version == kInternalVersion) continue;
      SCOPED_TRACE(version);
      fs::remove_all(scene);
      ASSERT_TRUE(fs::create_directories(scene));
      vemro_test::SceneFile file = TwoImages(version, c.light ? "brick.png" : c.name, "plaster.png");
      if (c.light) {
        file.textures.push_back({"ies", c.name, vemro_test::Bytes(profile.begin(), profile.end())});
        file.lights.push_back(ProfileLight("Lamp", c.name));
      }
      if (c.onBytes && version >= 20200) {
        vemro_test::SceneParam& field = c.light ? file.lights.back().params.front() : file.materials.at(1).back();
        field = vemro_test::FieldTextParam(field.name, c.name);
      }
      ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
      const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("Texture missing"))) << r.out;
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("cannot be told"))) << r.out;
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("does not hold"))) << r.out;
      const std::string renamed = "Warning: Texture written under another name, its own is longer than a file name "
                                  "may be: " + c.name + " as ";
      EXPECT_EQ(Occurrences(r.out, "\n" + renamed), 1u) << r.out;
      const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--tree", "--materials"});
      ASSERT_EQ(back.status, 0) << back.out;
      std::vector<std::string> taken;
      if (c.light) {
        taken.push_back(PhotometricFileOf(back.out, "Lamp"));
        ASSERT_FALSE(taken.front().empty()) << back.out;
      } else {
        const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
        ASSERT_FALSE(named.count("Brick") == 0 || named.at("Brick").empty()) << back.out;
        taken = named.at("Brick");
      }
      for (const std::string& path : taken) {
        const std::string written = LastName(path);
        EXPECT_LE(written.size(), 255u);
        EXPECT_EQ(written.substr(written.size() - 4), c.name.substr(c.name.size() - 4));
        EXPECT_TRUE(ToldWrittenAs(r.out, c.name, written)) << written << "\n" << r.out;
        EXPECT_EQ(ReadAll(NamedFile(scene, path)), c.light ? profile : "brick image") << path;
        if (version == kInternalVersion) internalWritten = written;
        if (version == kEngineVersion && !c.light) {
          EXPECT_EQ(written, internalWritten);
        }
      }
    }
  }
}

// Embedded names that begin alike for longer than the field holds: the cut name a material or a
// light gives begins each of them, so which is meant cannot be told. Each cut name is told so,
// once, with the textures that begin so, and never as one the scene does not hold; a field the
// scene's writer cut on its bytes, inside a character, shows its stray byte as an escape. The
// material and the lights go without, and the rest keep their own.
TEST_F(EmbeddedTexturesTest, ACutNameSeveralTexturesBeginIsToldSoAndTakesNone) {
  const std::string wood = "\xE6\x9C\xA8";
  const std::string one = "\xE4\xB8\x80";
  const std::string beh = "\xD8\xA8";
  const std::string profile = ProfileText("Either", "100 80 10");
  vemro_test::SceneFile file = TwoImages(kEngineVersion, Repeated(wood, 100) + "a.png", "plaster.png");
  file.textures.push_back({"t2", Repeated(wood, 100) + "b.png", vemro_test::Bytes{'b'}});
  for (const std::string& start : {Repeated(one, 100), Repeated(beh, 130)}) {
    for (const char* end : {"a.ies", "b.ies"}) {
      file.textures.push_back({end, start + end, vemro_test::Bytes(profile.begin(), profile.end())});
    }
  }
  file.lights.push_back(ProfileLight("Lamp", Repeated(one, 100) + "a.ies"));
  file.lights.push_back(ProfileLight("Lamp again", Repeated(one, 100) + "a.ies"));
  file.lights.push_back(ProfileLight("Lamp cut", ""));
  file.lights.back().params.front() = vemro_test::FieldTextParam("C4D_PHO_FILE", Repeated(beh, 130) + "a.ies");
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
  const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  ASSERT_EQ(r.status, 0) << r.out;
  // 85 characters of three bytes: the 255 the field holds; 127 of two and the first byte of the
  // next. The textures in the scene's order: Brick's image, Plaster's, the second image, then the
  // profiles.
  const std::string told = "\nWarning: Texture not taken, the scene's field cut its name to 255 bytes and which of its "
                           "textures it names cannot be told: ";
  for (const std::string& line : {told + Repeated(wood, 85) + " (textures 1 and 3 of the scene begin so)\n",
                                 told + Repeated(one, 85) + " (textures 4 and 5 of the scene begin so)\n",
                                 told + Repeated(beh, 127) + "\\xd8 (textures 6 and 7 of the scene begin so)\n"}) {
    EXPECT_EQ(Occurrences(r.out, line), 1u) << line << r.out;
  }
  EXPECT_THAT(r.out, ::testing::Not(HasSubstr("does not hold"))) << r.out;
  const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--tree", "--materials"});
  ASSERT_EQ(back.status, 0) << back.out;
  const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
  EXPECT_EQ(named.count("Brick") ? named.at("Brick") : std::vector<std::string>{}, std::vector<std::string>{})
      << back.out;
  ASSERT_EQ(named.count("Plaster"), 1u) << back.out;
  ASSERT_FALSE(named.at("Plaster").empty()) << back.out;
  for (const std::string& name : named.at("Plaster")) EXPECT_EQ(ReadAll(NamedFile(scene, name)), "plaster image");
  for (const char* light : {"Lamp", "Lamp again", "Lamp cut"}) {
    EXPECT_EQ(PhotometricFileOf(back.out, light), "") << back.out;
  }
}

// Names of exactly the 255 bytes a field holds, which the field holds whole, and longer embedded
// names that begin with them (the field would cut those to the same bytes): the field names the
// texture whose name it holds whole, so the material and the light each take their own, and
// nothing is told as a name the field cut.
TEST_F(EmbeddedTexturesTest, AFieldThatHoldsANameWholeNamesThatTexture) {
  const std::string image = std::string(251, 'b') + ".png";
  const std::string lamp = std::string(251, 'l') + ".ies";
  const std::string profile = ProfileText("Whole", "100 80 10");
  const std::string other = ProfileText("Longer", "60 40 5");
  vemro_test::SceneFile file = TwoImages(kEngineVersion, image, "plaster.png");
  file.textures.push_back({"t2", image + ".old.png", vemro_test::Bytes{'o'}});
  file.textures.push_back({"ies", lamp, vemro_test::Bytes(profile.begin(), profile.end())});
  file.textures.push_back({"ies2", lamp + ".old.ies", vemro_test::Bytes(other.begin(), other.end())});
  file.lights.push_back(ProfileLight("Lamp", lamp));
  const std::string scene = folder_ + "/scene";
  ASSERT_EQ(image.size(), 255u);
  ASSERT_EQ(lamp.size(), 255u);
  ASSERT_TRUE(fs::create_directories(scene));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
  const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, ::testing::Not(HasSubstr("cannot be told"))) << r.out;
  const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--tree", "--materials"});
  ASSERT_EQ(back.status, 0) << back.out;
  const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
  ASSERT_FALSE(named.count("Brick") == 0 || named.at("Brick").empty()) << back.out;
  for (const std::string& path : named.at("Brick")) {
    EXPECT_EQ(LastName(path), image);
    EXPECT_EQ(ReadAll(NamedFile(scene, path)), "brick image") << path;
  }
  const std::string path = PhotometricFileOf(back.out, "Lamp");
  EXPECT_EQ(LastName(path), lamp) << back.out;
  EXPECT_EQ(ReadAll(NamedFile(scene, path)), profile) << path;
}

// A texture whose suffix alone is longer than a file name may be, or as long, leaving no room for
// a name: no folder takes it, so it is told once, not written, by that cause, and no name is told
// as the one it was written under. The run's end names the way that helps, no textures, and not
// another folder. Where the material is made inside, the import stops for it, and that way leads
// on; in the engine's mode the material goes without it, and the other material keeps its own.
TEST_F(EmbeddedTexturesTest, ATextureNoFolderTakesIsToldOnceByItsCause) {
  const struct {
    std::string name;
    const char* why;
  } names[] = {{"t." + std::string(300, 'a'), "its suffix alone is longer than the 255 bytes a file name may have"},
               {"t." + std::string(254, 'a'),
                "its suffix alone is as long as the 255 bytes a file name may have, leaving no room for a name"}};
  const struct {
    std::int32_t version;
    std::int32_t mode;  // the material mode the scene asks for
    int status;
  } cases[] = {{kInternalVersion, 2, 1}, {kEngineVersion, 2, 1}, {kEngineVersion, 3, 0}};
  const std::string scene = folder_ + "/scene";
  for (const auto& n : names) {
    for (const auto& c : cases) {
      const std::string& name = n.name;
      SCOPED_TRACE(std::to_string(name.size()) + " bytes in " + std::to_string(c.version) + " in material mode " +
                   std::to_string(c.mode));
      // Each case with the defaults: the way on tried before is kept as the last import's settings.
      fs::remove_all(folder_ + "/runner-home");
      fs::remove_all(scene);
      ASSERT_TRUE(fs::create_directories(scene));
      vemro_test::SceneFile file = TwoImages(c.version, name, "plaster.png");
      if (c.version >= 20200) file.materialMode = c.mode;
      ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
      const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
      EXPECT_EQ(r.status, c.status) << r.out;
      const std::string told =
          "\nWarning: Texture not written: " + vemrotest::NativePath(scene + "/tex/" + name) + ": " + n.why + "\n";
      EXPECT_EQ(Occurrences(r.out, told), 1u) << r.out;
      EXPECT_EQ(Occurrences(r.out, "\nWarning: Texture not written"), 1u) << r.out;
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("written under another name"))) << r.out;
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("File name too long"))) << r.out;
      EXPECT_THAT(r.out, HasSubstr("\nvemro-host: 1 texture is missing, it was not written (the console says why); no "
                                   "folder takes a name that long: --answer 12204=off imports without textures\n"));
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("12205"))) << r.out;
      if (c.status != 0) {
        const vemrotest::ProgramRun without =
            RunHost({"--open", scene + "/house.VEMRO", "--answer", "12204=off", "--save", scene + "/house.c4d"});
        EXPECT_EQ(without.status, 0) << without.out;
        continue;
      }
      const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
      ASSERT_EQ(back.status, 0) << back.out;
      const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
      EXPECT_EQ(named.count("Brick") ? named.at("Brick") : std::vector<std::string>{}, std::vector<std::string>{})
          << back.out;
      ASSERT_FALSE(named.count("Plaster") == 0 || named.at("Plaster").empty()) << back.out;
      for (const std::string& file : named.at("Plaster")) EXPECT_EQ(ReadAll(NamedFile(scene, file)), "plaster image");
    }
  }
}

// POSIX paths: the system takes at most 4,096 bytes of one.
#if !defined(_WIN32)
// A texture folder answered whose path (4,250 bytes) is too long for the system to write a file
// in, though its parent's is not, so the import makes it: each texture is told not written with
// the system's reason, and the run's end names the way that helps, another folder, where the
// textures' names fit (not an import without textures). That way writes them.
TEST_F(EmbeddedTexturesTest, ATextureFolderOfAPathTooLongNamesAnotherFolder) {
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO",
                                    vemro_test::WriteScene(TwoImages(kEngineVersion, "brick.png", "plaster.png"))));
  std::string parent = folder_ + "/long";
  while (parent.size() + 202 < 4049) parent += "/" + std::string(200, 'p');
  parent += "/" + std::string(4048 - parent.size(), 'q');
  ASSERT_TRUE(fs::create_directories(parent));
  const std::string last(200, 't');
  const std::string tex = parent + "/" + last;
  ASSERT_EQ(tex.size(), 4250u);
  const vemrotest::ProgramRun r =
      RunHost({"--answer", "12205=" + tex, "--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  // Taken away by its parent: the path is too long for the system's calls.
  const int folder = open(parent.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  unlinkat(folder, last.c_str(), AT_REMOVEDIR);
  close(folder);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Occurrences(r.out, "\nWarning: Texture not written: " + tex + "/brick.png: File name too long\n"), 1u)
      << r.out;
  EXPECT_THAT(r.out, HasSubstr("\nvemro-host: 2 textures are missing, they were not written (the console says why); "
                               "--answer 12205=FOLDER writes the textures into FOLDER\n"));
  EXPECT_THAT(r.out, ::testing::Not(HasSubstr("12204=off"))) << r.out;
  const std::string other = folder_ + "/other";
  const vemrotest::ProgramRun again =
      RunHost({"--answer", "12205=" + other, "--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(ReadAll(other + "/brick.png"), "brick image");
  EXPECT_EQ(ReadAll(other + "/plaster.png"), "plaster image");
}
#endif

// A texture the scene names but does not hold, named with a character beyond 16 bits, or in an
// 8-bit scene with a byte its code page gives no character: every line shows the scene's own name
// (that byte as an escape, as a refused name shows it), as the lines of a texture written under
// another name do, for a material made inside, a material of the engine's and a light.
TEST_F(EmbeddedTexturesTest, AMissingTextureIsToldByTheScenesOwnName) {
  const std::string house = "\xF0\x9F\x8F\xA0";
  const std::string notHeld = ": the scene names it but does not hold it";
  const std::string wayOn = "; its material cannot be made without it: \"Use textures\" off (--answer 12204=off) "
                            "imports without textures";
  const struct {
    std::int32_t version;
    bool light;  // the light names it; else Brick
    bool utf8;
    std::string name;   // the scene's bytes
    std::string shown;  // the console's
  } cases[] = {{kInternalVersion, false, true, house + " fehlt.png", house + " fehlt.png"},
               {kEngineVersion, false, true, house + " fehlt.png", house + " fehlt.png"},
               {kEngineVersion, true, true, house + " fehlt.ies", house + " fehlt.ies"},
               {kInternalVersion, false, false, "fehlt\x81.png", "fehlt\\x81.png"},
               {kEngineVersion, false, false, "fehlt\x81.png", "fehlt\\x81.png"},
               {kEngineVersion, true, false, "P\x81 fehlt.ies", "P\\x81 fehlt.ies"}};
  const std::string scene = folder_ + "/scene";
  for (const auto& c : cases) {
    const std::string told =
        "Warning: Texture missing: " + c.shown + notHeld + (c.version == kInternalVersion ? wayOn : "");
    SCOPED_TRACE(told);
    fs::remove_all(scene);
    ASSERT_TRUE(fs::create_directories(scene));
    vemro_test::SceneFile file = TwoImages(c.version, "brick.png", "plaster.png");
    file.utf8 = c.utf8;
    if (c.light) {
      file.lights.push_back(ProfileLight("Lamp", c.name));
    } else {
      file.textures.erase(file.textures.begin());
      file.internalShaders.at(1).textureName = c.name;
      if (c.version >= 20200) file.materials.at(1).back().text = c.name;
    }
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    EXPECT_EQ(r.status, c.version == kInternalVersion ? 1 : 0) << r.out;
    EXPECT_EQ(Occurrences(r.out, "\n" + told + "\n"), 1u) << r.out;
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("_ fehlt"))) << r.out;
    // The material made inside tells the texture it uses first, the same way.
    if (c.version == kInternalVersion) {
      EXPECT_EQ(Occurrences(r.out, "\nMaterial Use texture: " + c.shown + "\n"), 1u) << r.out;
    }
    // The run's end quotes it as the first.
    EXPECT_THAT(r.out, HasSubstr("vemro-host: the console received 1 warning or error: " + told + "\n")) << r.out;
  }
}

// POSIX rights of another user: the Windows pass runs as one user, as the other tests of rights do.
#if !defined(_WIN32)
// A texture folder the user may not write into (user 65534 imports a scene of root's): each
// texture is told not written, once, with the system's reason, and the one a name of its own
// would have been written under is not told as written under it: the scene's name stands beside
// that name in the one line. The run's end quotes that line first and names another folder as
// the way out. Where the folder may be written, the same import writes both and tells the name.
TEST_F(EmbeddedTexturesTest, ARenameIsToldOnlyOnceTheTextureIsWritten) {
  std::string why;
  const std::vector<std::string> asNobody = PluginRunsAsUserWithoutRights(why);
  if (asNobody.empty()) GTEST_SKIP() << why;
  fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  const std::string scene = folder_ + "/scene";
  const std::string tex = scene + "/tex";
  const std::string out = folder_ + "/out";
  ASSERT_TRUE(fs::create_directories(tex));
  ASSERT_TRUE(fs::create_directories(out));
  ASSERT_TRUE(fs::create_directories(folder_ + "/nobody-home"));
  ASSERT_EQ(chown(out.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown((folder_ + "/nobody-home").c_str(), 65534, 65534), 0);
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO",
                                    vemro_test::WriteScene(TwoImages(kEngineVersion, "Brick.png", "brick.png"))));
  std::vector<std::string> words(asNobody.begin() + 1, asNobody.end());
  words.insert(words.end(), {VEMRO_HOST_RUNNER, "--home", folder_ + "/nobody-home", "--plugin", VEMRO_PLUGIN_DIR,
                             "--open", scene + "/house.VEMRO", "--save", out + "/house.c4d"});
  const vemrotest::ProgramRun r = vemrotest::RunProgram(asNobody.front(), words);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, ::testing::Not(HasSubstr("written under another name"))) << r.out;
  const std::string first = "Warning: Texture not written: " + tex + "/Brick.png: Permission denied";
  EXPECT_EQ(Occurrences(r.out, "\n" + first + "\n"), 1u) << r.out;
  EXPECT_EQ(
      Occurrences(r.out, "\nWarning: Texture not written: brick.png as " + tex + "/brick-2.png: Permission denied\n"),
      1u)
      << r.out;
  EXPECT_EQ(Occurrences(r.out, "\nWarning: Texture not written: "), 2u) << r.out;
  EXPECT_THAT(r.out, HasSubstr("warnings or errors, the first: " + first + "\n")) << r.out;
  EXPECT_THAT(r.out, HasSubstr("\nvemro-host: 2 textures are missing, they were not written (the console says why); "
                               "--answer 12205=FOLDER writes the textures into FOLDER\n")) << r.out;
  EXPECT_TRUE(fs::is_empty(tex));

  const vemrotest::ProgramRun written = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
  ASSERT_EQ(written.status, 0) << written.out;
  EXPECT_EQ(Occurrences(written.out, "\nWarning: Texture written under another name, another texture of the scene "
                                     "takes its own: brick.png as brick-2.png\n"), 1u) << written.out;
  const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
  ASSERT_EQ(back.status, 0) << back.out;
  const std::map<std::string, std::vector<std::string>> named = TexturesByMaterial(back.out);
  for (const auto& material : {std::make_pair("Brick", "brick image"), std::make_pair("Plaster", "plaster image")}) {
    SCOPED_TRACE(material.first);
    ASSERT_FALSE(named.count(material.first) == 0 || named.at(material.first).empty()) << back.out;
    for (const std::string& name : named.at(material.first)) {
      EXPECT_EQ(ReadAll(NamedFile(scene, name)), material.second);
    }
  }
}
#endif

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
