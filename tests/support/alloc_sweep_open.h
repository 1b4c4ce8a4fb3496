// What the allocation sweep adds for the path a scene takes through File > Open (vemro-host
// --open SCENE --save DOC, as scripts/import runs it): a sample whose embedded textures have names
// that meet once read (a character beyond 16 bits read as "_", names alike but for case), the
// answers and instance rows of its run, and what it left in tex/.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vemro_scene_writer.h"

namespace vemrotest {
namespace opensweep {

// The file version the open path's sample is written in when none is asked for: its materials are
// made inside the importer, and it names its textures by the scene's text.
constexpr int kVersion = 20013;

// Gives four shaders of the furnished sample an embedded image of their own (each its own bytes),
// named 🏠.png, _.png, Brick.png and brick.png, in their internal shaders and, in a file of 2.20
// on, in their material descriptions; before 2.20, a name longer than a file name may be
// (kLongImageName) in place of Brick.png.
void MeetTextureNames(vemro_test::SceneFile& scene);

// Gives the sample's first layer a name over 255 bytes (kLongName), which the names of its objects
// carry, and, in a file of 2.20 on, its first lamp a photometric profile the scene embeds
// (kProfileName); earlier files carry no light's profile.
void GiveALongNameAndAProfile(vemro_test::SceneFile& scene);

// Over 255 bytes of UTF-8; as an image's name, the texture is written under a name cut to fit.
extern const char* const kLongName;
extern const char* const kLongImageName;
extern const char* const kProfileName;

// The words of the run before --save: its settings answered, the instance groups each given a
// choice of its own, and the scene opened.
std::vector<std::string> OpenWords(const std::string& scene);

// The files under folder (relative name, bytes); none when it is missing.
std::map<std::string, std::string> FilesUnder(const std::string& folder);

}  // namespace opensweep
}  // namespace vemrotest
