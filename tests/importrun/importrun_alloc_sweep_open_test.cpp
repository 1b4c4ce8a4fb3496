// The allocation sweep of the opened scene (--path open) judges a run by more than its exit: the
// old document it saves over, the textures it leaves and the console's warnings and errors. A
// stand-in runner around the real one does, after the run of the first failure point alone,
// what a run must not do there; the real run at that point fails at the runner's first
// allocation, with the out-of-memory message, so whatever the sweep finds at it is the stand-in's.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

  // The sweep of point 1 and one seeded site (with the words more) through a stand-in runner
  // that runs before before the real one, in every run says the line each (with its scene's
  // folder in it) and, after the run of point 1, runs atFirst in the scene's folder ($scene).
  vemrotest::ProgramRun Sweep(const std::string& each, const std::string& atFirst, const std::string& before = "",
                              const std::vector<std::string>& more = {}) const {
    const std::string runner = folder_ + "/runner";
    std::ofstream(runner) << "#!/bin/sh\n"
                             "scene=; prev=\n"
                             "for a; do [ \"$prev\" = --open ] && scene=$(dirname \"$a\"); prev=$a; done\n"
                          << before
                          << "\n\"" VEMRO_HOST_FAULTS_RUNNER "\" \"$@\"\n"
                             "status=$?\n"
                          << each << "\nif [ \"$VEMRO_FAULT_AT\" = 1 ]; then\n:\n"
                          << atFirst << "\nfi\nexit $status\n";
    fs::permissions(runner, fs::perms::owner_all);
    std::vector<std::string> args{"--runner", runner,   "--plugin", VEMRO_PLUGIN_DIR, "--kind", "new",
                                  "--path",   "open",   "--every",  "2000000000",     "--sites", "1",
                                  "--seed",   "1",      "--jobs",   "1"};
    args.insert(args.end(), more.begin(), more.end());
    return vemrotest::RunProgram(std::string(VEMRO_BUILD_ROOT) + "/tests/support/vemro-alloc-sweep", args,
                                 {{"TMPDIR", folder_}});
  }

  std::string folder_;
};

TEST_F(AllocSweepOpenTest, ARunThatFailsLeavingWhatTheUndisturbedRunDoesNotIsAFault) {
  const struct {
    const char* what;
    const char* atFirst;
    const char* says;
  } cases[] = {
      {"a warning that names another cause", "echo 'Warning: Texture missing: _.png'",
       "a line the undisturbed run does not print:\n  Warning: Texture missing: _.png\n"},
      {"an error", "echo 'Error: Duplicated EnumValue: None' >&2",
       "a line the undisturbed run does not print:\n  Error: Duplicated EnumValue: None\n"},
      {"a fatal error", "echo 'Fatal: in EnumMap creation: ALL'",
       "a line the undisturbed run does not print:\n  Fatal: in EnumMap creation: ALL\n"},
      {"a texture under a name the undisturbed run does not write",
       "mkdir -p \"$scene/tex\" && cp \"$scene/tex/../sample_building.VEMRO\" \"$scene/tex/_-3.png\"",
       "a texture other than the undisturbed run's:\n  _-3.png\n"},
      {"a texture of the undisturbed run's name with other bytes",
       "mkdir -p \"$scene/tex\" && echo other > \"$scene/tex/_.png\"",
       "a texture other than the undisturbed run's:\n  _.png\n"},
      {"the old document emptied", ": > \"$scene/out.c4d\"", "failed but the old document is not kept\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const vemrotest::ProgramRun r = Sweep("", c.atFirst);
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
