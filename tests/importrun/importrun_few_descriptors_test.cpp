// An import whose texture folder needs a long chain of new folders, run by vemro-host with few
// descriptors: a good import ends well with its texture written there, and a failed one leaves no
// folder it made.
#include <gmock/gmock.h>

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "importrun_fixture.h"
#include "run_program.h"

namespace importtest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kMaterialNotCreated = "A material could not be created.";

class FewDescriptorsTest : public ImportTest {
 protected:
  // vemro-host opening scene with at most limit descriptors, the texture folder answered.
  vemrotest::ProgramRun OpenWithDescriptors(int limit, const std::string& textures, const std::string& scene) {
    return vemrotest::RunProgram(
        "/bin/sh", {"-c", "ulimit -S -n " + std::to_string(limit) + " && exec \"$0\" \"$@\"", VEMRO_HOST_RUNNER,
                    "--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR, "--answer",
                    "12205=" + textures, "--open", scene});
  }
};

TEST_F(FewDescriptorsTest, ADeepNewTextureFolderNeitherFailsAGoodImportNorStaysAfterAFailedOne) {
  namespace fs = std::filesystem;
  // The material file's textures, and internal materials' textures, which the plug-in writes.
  vemro_test::SceneFile scene = SmallBuilding();
  const std::string good = Save("house.VEMRO", vemro_test::WriteScene(scene));
  scene.materialMode = 2;
  const std::string goodInternal = Save("internal.VEMRO", vemro_test::WriteScene(scene));
  // Internal materials name their texture as the scene does: one whose suffix alone is longer
  // than a file name may be cannot be written, and its material fails the import once the
  // folders are made.
  const std::string tooLong = "b." + std::string(300, 'b');
  scene.textures[0].fileName = tooLong;
  for (vemro_test::SceneInternalShader& shader : scene.internalShaders)
    if (!shader.textureName.empty()) shader.textureName = tooLong;
  const std::string failing = Save("long.VEMRO", vemro_test::WriteScene(scene));

  struct rlimit hard;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &hard), 0);
  const struct {
    int limit;
    int levels;  // new folders below the first new one, all in the texture folder's path
  } cases[] = {{24, 12}, {1024, 520}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    if (hard.rlim_max != RLIM_INFINITY && hard.rlim_max < static_cast<rlim_t>(c.limit)) continue;
    std::string textures = folder_ + "/made";
    for (int level = 0; level < c.levels; ++level) textures += "/a";
    textures += "/tex";

    for (const std::string& scenePath : {good, goodInternal}) {
      SCOPED_TRACE(scenePath);
      const vemrotest::ProgramRun run = OpenWithDescriptors(c.limit, textures, scenePath);
      EXPECT_EQ(run.status, 0) << run.out;
      EXPECT_TRUE(fs::exists(textures + "/brick.bmp")) << run.out;
      fs::remove_all(folder_ + "/made");
    }

    const vemrotest::ProgramRun run = OpenWithDescriptors(c.limit, textures, failing);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr(kMaterialNotCreated));
    EXPECT_FALSE(fs::exists(folder_ + "/made")) << run.out;
    fs::remove_all(folder_ + "/made");
  }
}

// Each --save target holds descriptors for the whole run: with few left, the material library
// cannot be loaded or cannot open its file, and the warning names that cause, never the disk's
// room or the plug-in's files; at limits too low for the targets themselves the command line is
// refused with that cause. At every limit tried the run says why the library's file is missing.
TEST_F(FewDescriptorsTest, TheMaterialLibraryLackingDescriptorsIsToldByThatCause) {
  const std::string scene = Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string targets = folder_ + "/targets";
  std::filesystem::create_directory(targets);
  const struct {
    int count;          // --save targets
    int lowest, highest;  // descriptor limits tried
  } cases[] = {{1, 6, 12}, {80, 82, 92}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<std::string> args{"-c", "ulimit -S -n \"$1\" && shift && exec \"$@\"", "sh", "",
                                  VEMRO_HOST_RUNNER, "--home", folder_ + "/runner-home", "--plugin",
                                  VEMRO_PLUGIN_DIR, "--open", scene};
    for (int i = 0; i < c.count; ++i) args.insert(args.end(), {"--save", targets + "/t" + std::to_string(i) + ".c4d"});
    int told = 0;
    for (int limit = c.lowest; limit <= c.highest; ++limit) {
      SCOPED_TRACE(limit);
      args[3] = std::to_string(limit);
      const vemrotest::ProgramRun run = vemrotest::RunProgram("/bin/sh", args);
      EXPECT_THAT(run.out, Not(HasSubstr("room on that disk")));
      EXPECT_THAT(run.out, Not(HasSubstr("installed again")));
      const std::size_t warned = run.out.find("the import makes internal materials instead: the material library");
      if (warned != std::string::npos) {
        ++told;
        EXPECT_THAT(run.out.substr(warned, run.out.find('\n', warned) - warned), HasSubstr(": Too many open files; "));
      }
      std::filesystem::remove_all(targets);
      std::filesystem::create_directory(targets);
    }
    EXPECT_GT(told, 0) << "no limit tried left the material library short of descriptors";
  }
}

}  // namespace
}  // namespace importtest
