#include "alloc_sweep_open.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "run_folders.h"
#include "test_temp_folder.h"

namespace vemrotest {
namespace opensweep {

namespace {

// The text of count times the character.
std::string Repeated(const std::string& character, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += character;
  return text;
}

// 100 characters of three bytes each; an image of that name and its suffix is written under a name
// cut to fit.
const std::string kLongNameText = Repeated("\xE4\xB8\x80", 100);
const std::string kLongImageNameText = kLongNameText + ".png";

// The shaders of the sample's brick walls, lamps, windows and door, which its polygons use, and the
// name of each one's image (the plaster, furnished, has no description of its own: its material is
// made from its image).
const struct {
  std::size_t shader;
  const char* name;
} kImages[] = {{1, "\xF0\x9F\x8F\xA0.png"}, {4, "_.png"}, {2, "Brick.png"}, {3, "brick.png"}};

// A profile of three vertical angles in one plane.
constexpr char kProfile[] =
    "IESNA:LM-63-1995\r\n[LAMP] Ceiling\r\nTILT=NONE\r\n1 1000 1.0 3 1 1 2 -0.5 0 0\r\n1.0 1.0 60\r\n"
    "0 45 90\r\n0\r\n100 80 10\r\n";

}  // namespace

const char* const kLongName = kLongNameText.c_str();
const char* const kLongImageName = kLongImageNameText.c_str();
const char* const kProfileName = "Ceiling lamp.ies";

void MeetTextureNames(vemro_test::SceneFile& scene) {
  // The sample's own image, a pixel of it changed per texture, so that each file's bytes tell
  // which texture was written under its name.
  const vemro_test::Bytes image = scene.textures.at(0).bytes;
  scene.textures.clear();
  std::uint8_t shade = 0;
  for (auto named : kImages) {
    // Before 2.20 a name holds characters, not bytes: the glass's image takes one over 255 bytes
    // (its description's text, from 2.20 on, holds no more).
    if (named.shader == 2 && scene.version < 20200) named.name = kLongImageName;
    vemro_test::Bytes bytes = image;
    bytes.at(bytes.size() - 3) = shade += 40;
    scene.textures.push_back({"t" + std::to_string(named.shader), named.name, bytes});
    vemro_test::SceneInternalShader& shader = scene.internalShaders.at(named.shader);
    if (!shader.hasSurface) {
      shader.hasSurface = true;
      shader.width = shader.height = 0.5;
    }
    shader.textureName = named.name;
    if (scene.version < 20200 || scene.materials.at(named.shader).empty()) continue;
    vemro_test::SceneParamList& material = scene.materials.at(named.shader);
    material.erase(std::remove_if(material.begin(), material.end(),
                                  [](const vemro_test::SceneParam& p) { return p.kind == 2; }),
                   material.end());
    material.push_back(vemro_test::TextParam("C4D_CHCOL_TEXTURE", "1"));
    material.push_back(vemro_test::TextParam("C4D_SHIMAGE_FILE_1", named.name));
  }
}

void GiveALongNameAndAProfile(vemro_test::SceneFile& scene) {
  if (!scene.layers.empty()) scene.layers.front() = kLongName;
  if (scene.version < 20200 || scene.lights.empty()) return;
  scene.lights.front().params.push_back(vemro_test::TextParam("C4D_PHO_FILE", kProfileName));
  scene.lights.front().params.push_back(vemro_test::NumberParam("C4D_PHO_USEIES", 1.0));
  scene.textures.push_back({"ies1", kProfileName, vemro_test::Bytes(kProfile, kProfile + sizeof kProfile - 1)});
}

std::vector<std::string> OpenWords(const std::string& scene) {
  return {"--answer",   "12105=on",
          "--instance", "Door 90x210=protected",
          "--instance", "Window 90x120=instance",
          "--instance", "Ceiling lamp=object",
          "--open",     scene};
}

std::map<std::string, std::string> FilesUnder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec))
      files[it->path().lexically_relative(folder).generic_string()] = FileBytes(it->path().string());
  return files;
}

}  // namespace opensweep
}  // namespace vemrotest
