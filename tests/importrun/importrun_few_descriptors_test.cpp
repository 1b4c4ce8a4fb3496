// An import whose texture folder needs a long chain of new folders, run by vemro-host with few
// descriptors: a good import ends well with its texture written there, and a failed one leaves no
// folder it made.
#include <gmock/gmock.h>

#include <sys/resource.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "importrun_fixture.h"
#include "importrun_older_document.h"
#include "preloaded_run.h"
#include "run_program.h"
#include "sanitized_build.h"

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

// Each --save target holds descriptors (its folder for the whole run, and where a document is there
// as the run begins, that document until it is replaced): with few left, the material library cannot be loaded, its
// folder made or its lock or file opened, the save cannot hold its file, and the settings cannot
// be stored. Every such failure is told by that cause, never the disk's room, a missing folder or
// the plug-in's files; at limits too low for the targets themselves the command line is refused
// with that cause. New targets and existing ones, each run with a home of its own to make.
TEST_F(FewDescriptorsTest, TheMaterialLibraryLackingDescriptorsIsToldByThatCause) {
  const std::string scene = Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string targets = folder_ + "/targets";
  const std::string home = folder_ + "/runner-home";
  const struct {
    int count;            // --save targets
    bool existing;        // a document at each as the run begins
    int lowest, highest;  // descriptor limits tried
  } cases[] = {{1, false, 6, 12}, {80, false, 82, 92}, {1, true, 6, 11}, {80, true, 164, 171}};
  const vemrotest::ProgramRun first = vemrotest::RunProgram(
      VEMRO_HOST_RUNNER,
      {"--home", home, "--plugin", VEMRO_PLUGIN_DIR, "--open", scene, "--save", folder_ + "/doc.c4d"});
  ASSERT_EQ(first.status, 0) << first.out;
  const std::string document = vemrotest::FileBytes(folder_ + "/doc.c4d");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.existing ? " existing" : " new"));
    std::vector<std::string> args{"-c", "ulimit -S -n \"$1\" && shift && exec \"$@\"", "sh", "",
                                  VEMRO_HOST_RUNNER, "--home", home, "--plugin", VEMRO_PLUGIN_DIR, "--open", scene};
    for (int i = 0; i < c.count; ++i) args.insert(args.end(), {"--save", targets + "/t" + std::to_string(i) + ".c4d"});
    // Lines that tell a failure, of each kind: the library's warning, the save, the settings.
    int warned = 0, saveFailed = 0, settingsLost = 0;
    // In the sanitizers' build their own check of an object's type takes a descriptor, and so does
    // their watch of the run's memory, for a moment every tenth of a second: where the two meet, a
    // run ends at that check at a limit that otherwise leaves the library short. There the limits
    // are tried again, twice at most, until one does.
    const int passes = vemrotest::kSanitizedBuild ? 3 : 1;
    for (int pass = 0; pass < passes && warned == 0; ++pass) {
      for (int limit = c.lowest; limit <= c.highest; ++limit) {
        SCOPED_TRACE(limit);
        std::filesystem::remove_all(targets);
        std::filesystem::remove_all(home);
        std::filesystem::create_directory(targets);
        for (int i = 0; i < c.count && c.existing; ++i)
          ASSERT_TRUE(vemro_test::SaveBytes(targets + "/t" + std::to_string(i) + ".c4d",
                                            vemro_test::Bytes(document.begin(), document.end())));
        args[3] = std::to_string(limit);
        const vemrotest::ProgramRun run = vemrotest::RunProgram("/bin/sh", args);
        EXPECT_THAT(run.out, Not(HasSubstr("room on that disk")));
        EXPECT_THAT(run.out, Not(HasSubstr("installed again")));
        EXPECT_THAT(run.out, Not(HasSubstr("No such file or directory")));
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
          // The run's own lines: the runner's, the console's and the settings file's.
          const bool ours = line.rfind("vemro-host: ", 0) == 0 || line.rfind("Warning: ", 0) == 0 ||
                            line.rfind("Error: ", 0) == 0 || line.rfind("The settings ", 0) == 0;
          const bool failure = line.find("cannot ") != std::string::npos ||
                               line.find("could not") != std::string::npos ||
                               line.find("not stored") != std::string::npos;
          if (!ours || !failure) continue;
          EXPECT_THAT(line, HasSubstr("Too many open files"));
          const std::string warning =
              "Warning: C4D Engine Material Mode not used, the import makes internal materials instead: ";
          if (line.rfind(warning, 0) == 0) {
            ++warned;
            EXPECT_THAT(line, HasSubstr(": Too many open files; fewer files open at once, or a higher limit of them "
                                        "(ulimit -n), let it be written"));
          }
          if (line.rfind("vemro-host: cannot write " + targets + "/", 0) == 0) {
            ++saveFailed;
            EXPECT_THAT(line, HasSubstr(".c4d: Too many open files; fewer files open at once, or a higher limit of "
                                        "them (ulimit -n), let it be written"));
          }
          if (line.rfind("vemro-host: the settings of this run were not stored in " + home, 0) == 0) ++settingsLost;
        }
      }
    }
    EXPECT_GT(warned, 0) << "no limit tried left the material library short of descriptors";
    // The sanitizers' own check of an object's type takes a descriptor (a pipe): in their build a
    // run short of them mostly ends at that check, before its save or its settings.
    if (vemrotest::kSanitizedBuild) continue;
    // Only a document held from the start leaves the save itself short; once saved, it is let go,
    // so the settings after it are short only where no document was held.
    if (c.existing) {
      EXPECT_GT(saveFailed, 0) << "no limit tried left the save short of descriptors";
    } else {
      EXPECT_GT(settingsLost, 0) << "no limit tried left the settings short of descriptors";
    }
  }
}

// The save's file held in a copy of its descriptor, which the limit refused: the save fails by that
// cause, though every call the write and the removal of its file make after it (the file's close,
// its removal) leaves errno at another reason, as a call that succeeds may. The document there is
// kept, and no temporary stays.
TEST_F(FewDescriptorsTest, AHoldRefusedByTheLimitIsToldByThatCauseWhateverCallsFollow) {
#if !defined(VEMRO_FAIL_CALL_LIBRARY)
  GTEST_SKIP() << "the copy of a descriptor is refused by a preloaded library, built on Linux only";
#else
  namespace fs = std::filesystem;
  const std::string scene = Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string target = folder_ + "/doc.c4d";
  const std::string older = OlderDocument();
  ASSERT_TRUE(vemro_test::SaveBytes(target, vemro_test::Bytes(older.begin(), older.end())));
  std::vector<vemrotest::EnvChange> env = vemrotest::PreloadedRun(VEMRO_FAIL_CALL_LIBRARY);
  env.push_back({"VEMRO_FAIL_CALL", "dup"});
  env.push_back({"VEMRO_FAIL_CALL_OF", "/doc.c4d.~save"});
  const vemrotest::ProgramRun run = vemrotest::RunProgram(
      VEMRO_HOST_RUNNER,
      {"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR, "--open", scene, "--save", target}, env);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_THAT(run.out, HasSubstr("vemro-host: cannot write " + target +
                                 ": Too many open files; fewer files open at once, or a higher limit of them "
                                 "(ulimit -n), let it be written\n"));
  EXPECT_TRUE(vemrotest::FileBytes(target) == older) << run.out;
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename().string().find(".~save"), std::string::npos) << entry.path();
#endif
}

}  // namespace
}  // namespace importtest
