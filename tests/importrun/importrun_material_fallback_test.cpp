// The C4D engine's material mode, asked for by the scene, keeps the library's materials wherever
// their file can be written; where it cannot, the import says why and what brings them back, on
// standard error too. The home's folder of material files is no wider than its owner's.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "importrun_fixture.h"
#include "other_user.h"
#include "private_dev_namespace.h"
#include "run_program.h"

namespace importtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kEngineMode = "C4D Engine Material Mode!";
constexpr const char* kInternalMode = "Internal Engine Material Mode!";
constexpr const char* kNotUsed = "C4D Engine Material Mode not used, the import makes internal materials instead: ";
// The colour the scene's material description gives the plaster, unlike its shader's (0.95, 0.95,
// 0.9): only the library's material has it.
constexpr const char* kDescribedColour = "colour: (0.8, 0.3, 0.2)";
// The internal material's colour: the plaster shader's.
constexpr const char* kShaderColour = "colour: (0.95, 0.95, 0.9)";

// The plaster's line of a materials listing.
std::string PlasterLine(const std::string& listing) {
  const size_t start = listing.find("\n  \"Plaster\" (");
  if (start == std::string::npos) return std::string();
  return listing.substr(start + 1, listing.find('\n', start + 1) - start - 1);
}

// The small building in the C4D engine's material mode, the plaster's description of a colour of its own.
vemro_test::SceneFile EngineScene() {
  vemro_test::SceneFile file = SmallBuilding();
  file.materialMode = 3;
  for (size_t i = 0; i < file.shaders.size() && i < file.materials.size(); ++i)
    if (file.shaders[i].name == "Plaster")
      for (vemro_test::SceneParam& p : file.materials[i])
        if (p.name == "C4D_CHCOL_COLOR") p = vemro_test::VectorParam(p.name, 0.8, 0.3, 0.2);
  return file;
}

class MaterialFallbackTest : public ImportTest {
 protected:
  vemrotest::ProgramRun RunHost(const std::string& home, const std::vector<std::string>& words) const {
    std::vector<std::string> args{"--home", home, "--plugin", VEMRO_PLUGIN_DIR};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  }
  // The materials of a saved document as a later run reads them back, from "Materials:" on.
  std::string MaterialsOf(const std::string& saved) const {
    const vemrotest::ProgramRun r = RunHost(folder_ + "/reader-home", {"--load", saved, "--materials"});
    EXPECT_EQ(r.status, 0) << r.out;
    const size_t start = r.out.find("Materials:");
    std::string listing = start == std::string::npos ? std::string() : r.out.substr(start);
#ifdef _WIN32
    std::replace(listing.begin(), listing.end(), '\\', '/');
#endif
    return listing;
  }
};

// Up to the longest scene name whose material file's name (the scene's, "_Vemro_materials_v20.c4d"
// added) the file system takes, 255 bytes, the import saves the library's materials, as with a short
// name; past it, the internal ones, told with the cause and the way out, on standard error too.
TEST_F(MaterialFallbackTest, LongSceneNamesSaveTheSameMaterialsAsShortOnes) {
  const std::string folder = folder_ + "/scenes";
  ASSERT_TRUE(fs::create_directories(folder));
  const vemro_test::Bytes scene = vemro_test::WriteScene(EngineScene());
  const std::string home = folder_ + "/home-long";
  std::string shortListing;
  for (const std::size_t length : {5u, 227u, 231u, 232u}) {
    SCOPED_TRACE(length);
    const std::string base(length, 'h');
    ASSERT_TRUE(vemro_test::SaveBytes(folder + "/" + base + ".VEMRO", scene));
    const vemrotest::ProgramRun r = RunHost(home, {"--open", folder + "/" + base + ".VEMRO", "--save",
                                                   folder + "/" + base + ".c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string listing = MaterialsOf(folder + "/" + base + ".c4d");
    if (length < 232) {
      EXPECT_THAT(r.out, HasSubstr(kEngineMode));
      EXPECT_THAT(r.out, Not(HasSubstr("not used")));
      EXPECT_THAT(PlasterLine(listing), testing::EndsWith(kDescribedColour)) << listing;
      // The library's material names the brick's texture by its full path.
      EXPECT_THAT(listing, HasSubstr("channel 0 texture: \"" + folder + "/tex/brick.bmp\"\n"));
      if (shortListing.empty()) shortListing = listing;
      EXPECT_EQ(listing, shortListing);
      continue;
    }
    EXPECT_THAT(r.out, HasSubstr(kInternalMode));
    EXPECT_THAT(PlasterLine(listing), testing::EndsWith(kShaderColour));
    const std::string why = std::string(kNotUsed) + "its name is too long for the file system: " + base +
                            "_Vemro_materials_v20.c4d; a shorter name of the scene file lets it be written\n";
    EXPECT_THAT(r.out, HasSubstr("\nWarning: " + why));
    // Not the first of the run's two: a line of its own on standard error.
    EXPECT_THAT(r.out, HasSubstr("\nvemro-host: the console received 2 warnings or errors, the first: Error: "));
    EXPECT_THAT(r.out, HasSubstr("\nvemro-host: warning: " + why));
  }
}

// The folder of material files cannot be made (a file holds its name): the import goes on with
// the internal materials, saying why on the console and on standard error, counted with the
// console's warnings.
TEST_F(MaterialFallbackTest, AMaterialFolderThatCannotBeMadeIsToldWithTheWayOut) {
  const std::string home = folder_ + "/home-blocked";
  const std::string materials = home + "/temp/VemroTempFolder";
  ASSERT_TRUE(fs::create_directories(home + "/temp"));
  ASSERT_TRUE(vemro_test::SaveBytes(materials, {'x'}));
  const std::string scene = Save("house.VEMRO", vemro_test::WriteScene(EngineScene()));
  const vemrotest::ProgramRun r = RunHost(home, {"--open", scene, "--save", folder_ + "/house.c4d"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr(kInternalMode));
  EXPECT_THAT(PlasterLine(MaterialsOf(folder_ + "/house.c4d")), testing::EndsWith(kShaderColour));
  // The one warning of the run, on standard error as the first.
  const std::string told = "\nvemro-host: the console received 1 warning or error: Warning: " + std::string(kNotUsed) +
                           "its folder cannot be made: ";
  ASSERT_THAT(r.out, HasSubstr(told));
  // The folder, the system's reason, the way out.
  const std::string rest = r.out.substr(r.out.find(told) + told.size());
  EXPECT_THAT(rest.substr(0, rest.find('\n')),
              testing::MatchesRegex(".*VemroTempFolder: .+; room in the host's temporary folder, and the right to "
                                    "write there, let it be written"));
}

#if !defined(_WIN32)
// The home's temporary folder on a full disk (a small file system of the test's own, filled, in a
// private mount namespace): the library writes no file, and the import says that the disk has no
// room and that room brings the library's materials back.
TEST_F(MaterialFallbackTest, AFullDiskIsToldAsTheCause) {
  const char kOwnTemp[] = "mount -t tmpfs -o size=64k vemro-test-full \"$VEMRO_TEST_TEMP\" || exit 90; "
                          "head -c 1048576 /dev/zero > \"$VEMRO_TEST_TEMP/fill\" 2>/dev/null || :; ";
  const std::string home = folder_ + "/home-full";
  ASSERT_TRUE(fs::create_directories(home + "/temp"));
  std::string why;
  const std::vector<std::string> isolated = PrivateDevNamespace(
      "VEMRO_TEST_TEMP='" + home + "/temp'; " + kOwnTemp, why);
  if (isolated.empty()) GTEST_SKIP() << why;
  const std::string scene = Save("house.VEMRO", vemro_test::WriteScene(EngineScene()));
  std::vector<std::string> args(isolated.begin() + 1, isolated.end());
  args.insert(args.end(), {"/bin/sh", "-c", kOwnTemp + std::string("exec \"$0\" \"$@\""), VEMRO_HOST_RUNNER, "--home",
                           home, "--plugin", VEMRO_PLUGIN_DIR, "--open", scene, "--save", folder_ + "/house.c4d"});
  const vemrotest::ProgramRun r =
      vemrotest::RunProgram(isolated.front(), args, {{"VEMRO_TEST_TEMP", home + "/temp"}});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr(kInternalMode));
  EXPECT_THAT(r.out, HasSubstr("\nvemro-host: the console received 1 warning or error: Warning: " +
                               std::string(kNotUsed) + "the disk of " + home +
                               "/temp/VemroTempFolder has 0 bytes free; room on that disk lets it be written\n"));
  EXPECT_THAT(PlasterLine(MaterialsOf(folder_ + "/house.c4d")), testing::EndsWith(kShaderColour));
}

// What stands where the material file's lock file or the home's temporary folder would be is told
// as itself with the way out, on the console and on standard error, not as want of room; the
// import goes on with the internal materials, and what was there stays as it was.
TEST_F(MaterialFallbackTest, WhatStandsInPlaceOfTheLockOrTheTemporaryFolderIsToldWithTheWayOut) {
  const std::string scene = Save("house.VEMRO", vemro_test::WriteScene(EngineScene()));
  const struct {
    std::string placed, at, why;
    bool first;  // the one warning of the run: standard error quotes it as the first
  } cases[] = {
      {"fifo", "/temp/VemroTempFolder/house_Vemro_materials_v20.c4d.lock",
       "its lock file is a fifo, not a file: $AT; removing it lets it be written", false},
      {"folder", "/temp/VemroTempFolder/house_Vemro_materials_v20.c4d.lock",
       "its lock file is a folder, not a file: $AT; removing it lets it be written", false},
      {"file", "/temp", "the host's temporary folder is a file, not a folder: $AT; removing it lets it be written",
       true},
      {"link-nowhere", "/temp",
       "the host's temporary folder is a link that leads nowhere: $AT; removing it or making its target lets it be "
       "written",
       true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placed + " at " + c.at);
    const std::string home = folder_ + "/home-placed" + std::to_string(n++);
    const std::string at = home + c.at;
    const std::string why = c.why.substr(0, c.why.find("$AT")) + at + c.why.substr(c.why.find("$AT") + 3);
    fs::create_directories(fs::path(at).parent_path());
    if (c.placed == "fifo") {
      ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
    }
    if (c.placed == "folder") {
      ASSERT_TRUE(fs::create_directory(at));
    }
    if (c.placed == "file") {
      ASSERT_TRUE(vemro_test::SaveBytes(at, {'x'}));
    }
    if (c.placed == "link-nowhere") fs::create_symlink(home + "/nowhere", at);
    const vemrotest::ProgramRun r = RunHost(home, {"--open", scene, "--save", folder_ + "/house.c4d"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr(kInternalMode));
    EXPECT_THAT(r.out, HasSubstr("\nWarning: " + std::string(kNotUsed) + why + "\n"));
    EXPECT_THAT(r.out, HasSubstr(c.first ? "\nvemro-host: the console received 1 warning or error: Warning: " +
                                               std::string(kNotUsed) + why + "\n"
                                         : "\nvemro-host: warning: " + std::string(kNotUsed) + why + "\n"));
    EXPECT_THAT(r.out, Not(HasSubstr("room in the host's temporary folder")));
    EXPECT_THAT(PlasterLine(MaterialsOf(folder_ + "/house.c4d")), testing::EndsWith(kShaderColour));
    EXPECT_FALSE(fs::exists(fs::symlink_status(home + "/nowhere")));
    EXPECT_EQ(fs::symlink_status(at).type(), c.placed == "fifo"     ? fs::file_type::fifo
                                             : c.placed == "folder" ? fs::file_type::directory
                                             : c.placed == "file"   ? fs::file_type::regular
                                                                    : fs::file_type::symlink);
  }
}

// A lock file of another user's that this one may not open (a run as user 65534, the system's
// user without rights, in a home of its own that holds root's lock) is told as that user's, with
// the way out.
TEST_F(MaterialFallbackTest, ALockFileOfAnotherUserIsToldAsTheirs) {
  std::string why;
  const std::vector<std::string> asNobody = PluginRunsAsUserWithoutRights(why);
  if (asNobody.empty()) GTEST_SKIP() << why;
  fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  const std::string mine = folder_ + "/nobody";
  const std::string home = mine + "/home";
  const std::string lock = home + "/temp/VemroTempFolder/house_Vemro_materials_v20.c4d.lock";
  fs::create_directories(fs::path(lock).parent_path());
  ASSERT_TRUE(vemro_test::SaveBytes(lock, {}));
  fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  for (const std::string& own : {mine, home, home + "/temp", home + "/temp/VemroTempFolder"})
    ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
  const std::string scene = mine + "/house.VEMRO";
  ASSERT_TRUE(vemro_test::SaveBytes(scene, vemro_test::WriteScene(EngineScene())));
  ASSERT_EQ(chown(scene.c_str(), 65534, 65534), 0);
  std::vector<std::string> words(asNobody.begin() + 1, asNobody.end());
  words.insert(words.end(), {VEMRO_HOST_RUNNER, "--home", home, "--plugin", VEMRO_PLUGIN_DIR, "--open", scene,
                             "--save", mine + "/house.c4d"});
  const vemrotest::ProgramRun r = vemrotest::RunProgram(asNobody.front(), words);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr(kInternalMode));
  EXPECT_THAT(r.out, HasSubstr("\nvemro-host: warning: " + std::string(kNotUsed) +
                               "its lock file belongs to another user: " + lock +
                               "; that user removing it, or a host temporary folder of your own, lets it be "
                               "written\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("room in the host's temporary folder")));
}

// The umask a run starts with may narrow the folder of material files, never widen it past 0755:
// no other user may put a material file there for an import to read back.
TEST_F(MaterialFallbackTest, TheMaterialFolderIsNoWiderThanItsOwnersUnderAnyUmask) {
  const std::string scene = Save("house.VEMRO", vemro_test::WriteScene(EngineScene()));
  const struct {
    mode_t mask;
    mode_t mode;
  } cases[] = {{000, 0755}, {002, 0755}, {022, 0755}, {077, 0700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    const std::string home = folder_ + "/home-umask" + std::to_string(c.mask);
    // The run takes the umask of this process.
    const mode_t before = umask(c.mask);
    const vemrotest::ProgramRun r = RunHost(home, {"--open", scene});
    umask(before);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr(kEngineMode));
    struct stat info {};
    ASSERT_EQ(stat((home + "/temp/VemroTempFolder").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode) << std::oct << (info.st_mode & 07777);
  }
}
#endif

}  // namespace
}  // namespace importtest
