// A texture folder that cannot be made: the run writes its textures into the one it takes instead,
// and the saved materials name them there, in both material modes that write textures.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "importrun_fixture.h"
#include "named_textures.h"
#include "run_program.h"

#if !defined(_WIN32)
#include <unistd.h>

#include <iostream>

#include "other_user.h"
#include "private_dev_namespace.h"
#endif

namespace importtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// The lines of the output that tell of a changed texture folder, in whichever form.
size_t ChangeLines(const std::string& out) {
  size_t n = 0;
  for (size_t start = 0; start < out.size();) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    n += line.rfind("Texture Location Changed", 0) == 0 || line.rfind("Warning: Texture Location Changed", 0) == 0;
    start = end + 1;
  }
  return n;
}

// Lines of the console that tell of a texture not written.
size_t NotWrittenLines(const std::string& out) {
  size_t n = 0;
  for (size_t at = out.find("\nWarning: Texture not written: "); at != std::string::npos;
       at = out.find("\nWarning: Texture not written: ", at + 1))
    ++n;
  return n;
}

// The run's last word on one texture not written.
const char kMissingTold[] =
    "vemro-host: 1 texture is missing, it was not written (the console says why); --answer 12205=FOLDER writes "
    "the textures into FOLDER\n";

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
    const std::string changed = "Warning: Texture Location Changed:" + vemrotest::NativePath(scene + "/tex");
    EXPECT_EQ(ChangeLines(r.out), 1u) << r.out;
    EXPECT_THAT(r.out, HasSubstr(changed + "\n"));
    // A warning, so the run's last line on standard error counts it.
    EXPECT_THAT(r.out, HasSubstr("vemro-host: the console received 1 warning or error: " + changed + "\n")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Project texture path:" + vemrotest::NativePath(scene + "/tex") + "\n"));
    const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
    ASSERT_EQ(back.status, 0) << back.out;
    EXPECT_THAT(back.out, Not(HasSubstr("notes.txt")));
    const vemro_test::Bytes& image = file.textures.at(0).bytes;
    vemro_test::ExpectNamedTexturesHold(back.out, scene, std::string(image.begin(), image.end()));
    fs::remove_all(scene + "/tex");
  }
}

// When the folder beside the scene cannot be made either, each texture tries it again; no change
// is told, as no folder took the textures: the texture is told as not written, once, naming where
// and why.
TEST_F(TextureFolderTest, AFolderBesideTheSceneThatCannotBeMadeEitherIsToldAsWhyTheTextureIsMissing) {
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  std::ofstream(scene + "/notes.txt") << "notes";
  std::ofstream(scene + "/tex") << "not a folder";
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(Building(mode))));
    const vemrotest::ProgramRun r = RunHost({"--answer", "12205=" + scene + "/notes.txt/textures", "--open",
                                             scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    EXPECT_EQ(ChangeLines(r.out), 0u) << r.out;
    EXPECT_EQ(NotWrittenLines(r.out), 1u) << r.out;
    EXPECT_THAT(r.out, HasSubstr("\nWarning: Texture not written: " + vemrotest::NativePath(scene + "/tex/brick.bmp") +
                                 ": its folder cannot be made: Not a directory\n")) << r.out;
    EXPECT_THAT(r.out, HasSubstr(kMissingTold)) << r.out;
    EXPECT_TRUE(fs::is_regular_file(scene + "/tex"));
  }
}

#if !defined(_WIN32)
// A texture the system refuses to take: a scene in a folder of root's, imported by user 65534 (the
// system's user without rights), and a texture folder on a full disk (a small tmpfs of the test's
// own, in a private mount namespace). The console says where and why, once, and tells no changed
// folder; the run's end counts the texture as missing and names the answer that chooses another
// folder. The engine materials are made all the same: exit status 0.
TEST_F(TextureFolderTest, ATextureTheSystemRefusesIsToldWithWhereWhyAndTheWayOut) {
  if (geteuid() != 0) GTEST_SKIP() << "a folder of another user's and a full disk of the test's own take root";
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(Building(3))));
  const std::string full = folder_ + "/full";
  ASSERT_TRUE(fs::create_directories(full));
  const std::string fullDisk = "mount -t tmpfs -o size=64k vemro-test-full '" + full + "' || exit 90; ";
  struct Case {
    const char* what;
    std::vector<std::string> launcher;  // the words before vemro-host's; none: the case cannot run here
    std::string why;                    // why it cannot
    std::vector<std::string> answers;
    std::string texture, reason;
  };
  std::string nobodyWhy, namespaceWhy;
  const std::vector<std::string> asNobody = PluginRunsAsUserWithoutRights(nobodyWhy);
  const std::vector<std::string> isolated = PrivateDevNamespace(fullDisk, namespaceWhy);
  std::vector<std::string> onFullDisk;
  if (!isolated.empty()) {
    onFullDisk = isolated;
    // The folder is there; the disk is filled up to its last block before the import.
    onFullDisk.insert(onFullDisk.end(), {"/bin/sh", "-c", fullDisk + "mkdir '" + full + "/tex' && { head -c 1048576 "
                                                          "/dev/zero > '" + full + "/fill'; true; } && exec \"$0\" \"$@\""});
  }
  if (!asNobody.empty()) {
    fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::create_directories(folder_ + "/nobody-home");
    ASSERT_EQ(chown((folder_ + "/nobody-home").c_str(), 65534, 65534), 0);
  }
  const Case cases[] = {
      {"a scene folder of root's", asNobody, nobodyWhy, {"--home", folder_ + "/nobody-home"},
       scene + "/tex/brick.bmp", "its folder cannot be made: Permission denied"},
      {"a full disk", onFullDisk, namespaceWhy, {"--home", folder_ + "/runner-home", "--answer", "12205=" + full + "/tex"},
       full + "/tex/brick.bmp", "No space left on device"},
  };
  size_t ran = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.launcher.empty()) {
      std::cout << "[ SKIPPED  ] " << c.what << ": " << c.why << "\n";
      continue;
    }
    ++ran;
    std::vector<std::string> words(c.launcher.begin() + 1, c.launcher.end());
    words.push_back(VEMRO_HOST_RUNNER);
    words.insert(words.end(), c.answers.begin(), c.answers.end());
    words.insert(words.end(), {"--plugin", VEMRO_PLUGIN_DIR, "--open", scene + "/house.VEMRO", "--tree"});
    const vemrotest::ProgramRun r = vemrotest::RunProgram(c.launcher.front(), words);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ChangeLines(r.out), 0u) << r.out;
    EXPECT_EQ(NotWrittenLines(r.out), 1u) << r.out;
    EXPECT_THAT(r.out, HasSubstr("\nWarning: Texture not written: " + c.texture + ": " + c.reason + "\n")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("\nWarning: Extract texture failed: brick.bmp\n")) << r.out;
    // Both at the end, on standard error: the first warning is the one that says why.
    EXPECT_THAT(r.out, HasSubstr("vemro-host: the console received 2 warnings or errors, the first: Warning: Texture "
                                 "not written: " + c.texture + ": " + c.reason + "\n" + kMissingTold)) << r.out;
  }
  // The full disk went with its namespace; nothing was made in the folder of root's.
  if (!asNobody.empty()) {
    EXPECT_EQ(vemrotest::FolderNames(scene), std::set<std::string>{"house.VEMRO"});
  }
  if (ran == 0) GTEST_SKIP() << nobodyWhy << "; " << namespaceWhy;
}
#endif

// An embedded texture named with a trailing blank: the materials name the file without it, as a
// folder joined with the name holds it, so that file is the one written, in both modes.
TEST_F(TextureFolderTest, ATextureNamedWithATrailingBlankIsWrittenUnderTheNameItsMaterialsHold) {
  const std::string scene = folder_ + "/scene";
  ASSERT_TRUE(fs::create_directories(scene));
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    vemro_test::SceneFile file = Building(mode);
    const std::string name = file.textures.at(0).fileName + " ";
    file.textures.at(0).fileName = name;
    for (vemro_test::SceneInternalShader& s : file.internalShaders)
      if (s.hasSurface) s.textureName = name;
    for (vemro_test::SceneParamList& m : file.materials)
      for (vemro_test::SceneParam& p : m)
        if (p.name == "C4D_SHIMAGE_FILE_1") p.text = name;
    ASSERT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun r = RunHost({"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    const vemrotest::ProgramRun back = RunHost({"--load", scene + "/house.c4d", "--materials"});
    ASSERT_EQ(back.status, 0) << back.out;
    const vemro_test::Bytes& image = file.textures.at(0).bytes;
    vemro_test::ExpectNamedTexturesHold(back.out, scene, std::string(image.begin(), image.end()));
    // By the folder's listing: Windows takes a name with a trailing blank for the name without.
    EXPECT_EQ(vemrotest::FolderNames(scene + "/tex").count(name), 0u) << "a file no material names";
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
