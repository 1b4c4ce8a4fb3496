// The allocation sweep judges a run by more than its exit: the old document it saves over, the
// textures it leaves and every line it prints that the undisturbed run does not. A stand-in runner
// around the real one does, after the run of the first failure point alone, what a run must not
// do there (or may); the real run at that point fails at the runner's first allocation, with the
// out-of-memory message, so whatever the sweep finds at it is the stand-in's.
#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "other_user.h"
#include "run_program.h"
#include "test_temp_folder.h"

namespace importtest {
namespace {

#if defined(VEMRO_HOST_FAULTS_RUNNER)

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class AllocSweepOpenTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = vemrotest::MakeTempFolder("vemro_sweep_open_"); }
  void TearDown() override { vemrotest::RemoveTree(folder_); }

  // The sweep of point 1 and one seeded site (with the words more; --path open unless they name
  // a path) through a stand-in runner that runs before before the real one, in every run says the
  // line each (with its scene's folder in it) and, after the run of point 1, runs atFirst in the
  // scene's folder ($scene, where the document is saved or loaded from).
  vemrotest::ProgramRun Sweep(const std::string& each, const std::string& atFirst, const std::string& before = "",
                              const std::vector<std::string>& more = {}) const {
    const std::string runner = folder_ + "/runner";
    std::ofstream(runner) << "#!/bin/sh\n"
                             "scene=; prev=\n"
                             "for a; do case $prev in --save|--load) scene=$(dirname \"$a\") ;; esac; prev=$a; done\n"
                          << before
                          << "\n\"" VEMRO_HOST_FAULTS_RUNNER "\" \"$@\"\n"
                             "status=$?\n"
                          << each << "\nif [ \"$VEMRO_FAULT_AT\" = 1 ]; then\n:\n"
                          << atFirst << "\nfi\nexit $status\n";
    // Other users run it too (--as-user).
    fs::permissions(runner, fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
    std::vector<std::string> args{"--runner", runner, "--plugin", VEMRO_PLUGIN_DIR, "--kind", "new",
                                  "--every", "2000000000", "--sites", "1", "--seed", "1", "--jobs", "1"};
    if (std::find(more.begin(), more.end(), "--path") == more.end()) args.insert(args.end(), {"--path", "open"});
    args.insert(args.end(), more.begin(), more.end());
    return vemrotest::RunProgram(std::string(VEMRO_BUILD_ROOT) + "/tests/support/vemro-alloc-sweep", args,
                                 {{"TMPDIR", folder_}});
  }

  std::string folder_;
};

TEST_F(AllocSweepOpenTest, ARunThatFailsLeavingWhatTheUndisturbedRunDoesNotIsAFault) {
  static const char* const kTargetOff =
      "failed but a --save target holds neither what it held nor the undisturbed run's document\n";
  const struct {
    const char* what;
    const char* atFirst;
    const char* says;
    std::vector<std::string> more;
  } cases[] = {
      {"a warning that names another cause", "echo 'Warning: Texture missing: _.png'",
       "a line the undisturbed run does not print:\n  Warning: Texture missing: _.png\n", {}},
      {"an error", "echo 'Error: Duplicated EnumValue: None' >&2",
       "a line the undisturbed run does not print:\n  Error: Duplicated EnumValue: None\n", {}},
      {"a fatal error", "echo 'Fatal: in EnumMap creation: ALL'",
       "a line the undisturbed run does not print:\n  Fatal: in EnumMap creation: ALL\n", {}},
      {"a texture under a name the undisturbed run does not write",
       "mkdir -p \"$scene/tex\" && cp \"$scene/tex/../sample_building.VEMRO\" \"$scene/tex/_-3.png\"",
       "a texture other than the undisturbed run's:\n  _-3.png\n", {}},
      {"a texture of the undisturbed run's name with other bytes",
       "mkdir -p \"$scene/tex\" && echo other > \"$scene/tex/_.png\"",
       "a texture other than the undisturbed run's:\n  _.png\n", {}},
      {"the old document emptied", ": > \"$scene/out.c4d\"", kTargetOff, {}},
      {"a command's document emptied", ": > \"$scene/out.c4d\"", kTargetOff, {"--path", "command"}},
      {"the document read back emptied", ": > \"$scene/out.c4d\"", kTargetOff, {"--path", "read-back"}},
      // The second target may hold the undisturbed run's document only after the first does.
      {"the second target saved while the first is kept", "cp \"$scene/out.c4d\" \"$scene/copy.c4d\"", kTargetOff,
       {}},
      {"an import's second target saved alone", "echo saved > \"$scene/copy.c4d\"", kTargetOff,
       {"--path", "import"}},
      {"a rerun's texture it started with removed", "rm \"$scene/tex/_-2.png\"",
       "a texture the run started with is lost or changed:\n  _-2.png\n", {"--rerun"}},
      // A listing printed in part, or beside the out-of-memory line, tells less than the document.
      {"a listing cut short", "echo 'Object tree:'", "a listing not the undisturbed run's whole\n",
       {"--path", "read-back"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const vemrotest::ProgramRun r = Sweep("", c.atFirst, "", c.more);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("point 1: " + std::string(c.says))) << r.out;
  }
}

// What the undisturbed run prints too, with its own folder's name in it, and the out-of-memory
// line are no fault.
TEST_F(AllocSweepOpenTest, TheUndisturbedRunsLinesAndTheOutOfMemoryLineAreNoFault) {
  const vemrotest::ProgramRun r = Sweep("echo \"Warning: Texture written: $scene/tex/_.png\"",
                                        "echo 'Error: Not enough memory for the import.'");
  EXPECT_THAT(r.out, HasSubstr("kind new: ")) << r.out;
  EXPECT_THAT(r.out, Not(HasSubstr("point 1:"))) << r.out;
}

// Every line a disturbed run prints that the undisturbed run does not is judged, on every path:
// those that tell no more than the failed allocation pass (an out-of-memory line of the runner, the
// runtime, the save's note or the plug-in; a step told failed without a cause; the console's sum
// naming such a line the run printed; a line the undisturbed run prints too), any other is named.
TEST_F(AllocSweepOpenTest, EveryLineTheUndisturbedRunDoesNotPrintIsJudgedOnEveryPath) {
  const std::vector<std::string> named = {
      "Vemro failed to load image: Vemro_type.tif",
      "vemro-host: --select: no object named Brick",
      "[message] The scene file could not be opened.",
      "vemro-host: --import failed with the message: The scene file could not be opened.",
      "Warning: Texture file kept, it is not the scene's image: tex/_-2.png",
      "vemro-host: the settings of this run were not stored in home",
      // A step told failed that the undisturbed run does not tell succeeded.
      "Loader: failed",
      // Cut short: a sum without its line, a line without its end.
      "vemro-host: the console received 1 warning or error: ",
      "Polygon",
      // A sum naming a line the run did not print.
      "vemro-host: the console received 2 warnings or errors, the first: Warning: Texture missing: _.png",
  };
  const std::vector<std::string> passing = {
      "vemro-host: out of memory",
      "vemro-host: out of memory in --save",
      "vemro-host: out of memory opening $scene/sample_building.VEMRO",
      "vemro-host: out of memory: the settings of this run were not stored in $scene/../home",
      "host: out of memory while closing; the settings were not stored",
      "The settings were not stored in $scene/../home/prefs/world_plugins.prefs for want of memory: the file there is "
      "left as it was.",
      "The stored settings in $scene/../home/prefs/world_plugins.prefs cannot be read for want of memory; the file "
      "is left as it is.",
      "vemro-host: $scene/out.c4d: out of memory saying what the save could not keep",
      "Vemro failed to start: out of memory",
      "[message] Not enough memory for the import.",
      "Error: Not enough memory to read the scene file.",
      "vemro-host: --import failed with the message: Not enough memory for the import.",
      "Error: cannot allocate LightObject: 3",
      "vemro-host: --save $scene/out.c4d failed; the run stops here",
      "vemro-host: the load of $scene/sample_building.VEMRO did not complete",
      "Vemro failed to register 'SortTag'",
      "vemro-host: the console received 2 warnings or errors, the first: Error: Not enough memory to read the scene "
      "file.",
      // The sum of a line the undisturbed run prints, whose echo this run lost.
      "vemro-host: the console received 3 warnings or errors, the first: vemro-host: stored settings in "
      "$(dirname \"$scene\")/home",
  };
  // The named ones as written, the passing ones with the scene's folder put in.
  std::string atFirst = "cat <<'END'\n";
  for (const std::string& line : named) atFirst += line + "\n";
  atFirst += "END\ncat <<END\n";
  for (const std::string& line : passing) atFirst += line + "\n";
  atFirst += "END\n";
  // The import's undisturbed run tells its material file made ("CreateMaterialFile: success"); a
  // read-back loads the document, and the others save it.
  static const char* const kSaved = "echo \"Saved $scene/out.c4d\"";
  const struct {
    std::vector<std::string> words;
    std::string passing;
  } paths[] = {{{"--path", "open"}, kSaved},
               {{"--path", "import"}, std::string(kSaved) + "\necho 'CreateMaterialFile: failed'"},
               {{"--path", "command"}, kSaved},
               {{"--path", "read-back"}, "echo \"Loaded $scene/out.c4d\""},
               {{"--path", "import", "--start-only"}, kSaved}};
  for (const auto& path : paths) {
    SCOPED_TRACE(path.words.back());
    const vemrotest::ProgramRun r = Sweep("", atFirst + path.passing, "", path.words);
    EXPECT_EQ(r.status, 1) << r.out;
    // Named, each indented beneath the fault, and nothing else.
    const std::string kFault = "point 1: a line the undisturbed run does not print:\n";
    const size_t at = r.out.find(kFault);
    ASSERT_NE(at, std::string::npos) << r.out;
    std::vector<std::string> listed;
    for (size_t line = at + kFault.size(); r.out.compare(line, 2, "  ") == 0; line = r.out.find('\n', line) + 1)
      listed.push_back(r.out.substr(line + 2, r.out.find('\n', line) - line - 2));
    EXPECT_EQ(listed, named) << r.out;
  }
}

// As root, the runs can be made as another user over a document carrying an attribute only root
// may set: the undisturbed run's save says it could not keep it, and the runs are that user's.
TEST_F(AllocSweepOpenTest, RunsAsAnotherUserAreThatUsersAndJudgedAlike) {
  std::string why;
  if (PluginRunsAsUser(4242, 4242, "", why).empty()) GTEST_SKIP() << why;
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  for (const char* path : {"open", "command"}) {
    SCOPED_TRACE(path);
    const vemrotest::ProgramRun r = Sweep("", "echo \"run as user $(id -u)\"", "", {"--path", path, "--as-user"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("point 1: a line the undisturbed run does not print:\n  run as user 4242\n"))
        << r.out;
  }
}

// Saved over a document with an ACL from a home holding stored settings, a run of point 1 that
// goes undisturbed stores settings that name its own texture folder: as the undisturbed run's.
TEST_F(AllocSweepOpenTest, SettingsThatNameTheRunsOwnFolderAreTheUndisturbedRunsOver) {
  const vemrotest::ProgramRun r =
      Sweep("", "", "[ \"$VEMRO_FAULT_AT\" = 1 ] && VEMRO_FAULT_AT=0 && export VEMRO_FAULT_AT", {"--over"});
  if (r.out.find("keeps no ACL") != std::string::npos) GTEST_SKIP() << r.out;
  EXPECT_THAT(r.out, HasSubstr("saved onto an existing document: ")) << r.out;
  EXPECT_THAT(r.out, Not(HasSubstr("point 1:"))) << r.out;
}

#endif

}  // namespace
}  // namespace importtest
