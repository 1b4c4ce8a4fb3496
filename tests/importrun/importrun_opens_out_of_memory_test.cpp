// An open of the C library that fails for want of memory (errno ENOMEM) is told as out of memory,
// never as a file that is missing or could not be written: not for the plug-in's resources, not
// for the stored settings, not for the new file of a write. The run fails (exit status 1) and
// replaces nothing that was there before, but for the settings it stores at its end, when its
// actions are done and stand. A new file whose stream could not be had is removed again.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "c4d_basefile.h"
#include "c4d_memory.h"
#include "host_native_files.h"
#include "importrun_older_document.h"
#include "preloaded_run.h"
#include "run_program.h"
#include "test_temp_folder.h"
#include "vemro_sample_building.h"
#include "vemro_scene_writer.h"

namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::Not;

// The names of the temporaries of any write anywhere below folder.
std::vector<std::string> TemporariesBelow(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().find(".~save") != std::string::npos) found.push_back(entry.path().string());
  return found;
}

class OpensOutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(VEMRO_FAIL_CALL_LIBRARY)
    GTEST_SKIP() << "a call of the C library is failed by a preloaded library, built on Linux only";
#endif
    folder_ = vemrotest::MakeTempFolder("vemro_opens_out_of_memory_");
  }
  void TearDown() override {
    if (!folder_.empty()) vemrotest::RemoveTree(folder_);
  }

  std::string Home() const { return folder_ + "/home"; }
  std::string Target() const { return folder_ + "/kept.c4d"; }
  std::string Settings() const { return Home() + "/prefs/world_plugins.prefs"; }

  // A run of the host with the given actions after the plug-in's start; call (when given) fails
  // for the at-th file or folder whose path holds of.
  vemrotest::ProgramRun Run(const std::vector<std::string>& actions, const std::string& call = "",
                            const std::string& of = "", int at = 1) const {
    std::vector<std::string> args{"--home", Home(), "--plugin", VEMRO_PLUGIN_DIR};
    args.insert(args.end(), actions.begin(), actions.end());
    std::vector<vemrotest::EnvChange> env;
#if defined(VEMRO_FAIL_CALL_LIBRARY)
    if (!call.empty()) {
      env = vemrotest::PreloadedRun(VEMRO_FAIL_CALL_LIBRARY);
      env.push_back({"VEMRO_FAIL_CALL", call});
      env.push_back({"VEMRO_FAIL_CALL_OF", of});
      env.push_back({"VEMRO_FAIL_CALL_AT", std::to_string(at)});
    }
#else
    (void)call;
    (void)of;
    (void)at;
#endif
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args, env);
  }

  std::string folder_;
};

TEST_F(OpensOutOfMemory, IsToldAsSuchAndLeavesNoNewFileNorReplacesAnOlderOne) {
  vemro_test::SampleOptions sample;
  sample.polygons = 40;
  const std::string scene = folder_ + "/house.VEMRO";
  ASSERT_TRUE(vemro_test::SaveBytes(scene, vemro_test::WriteScene(vemro_test::BuildSampleBuilding(sample))));

  struct Case {
    const char* what;
    const char* call;
    const char* of;
    int at;                // the how-manieth of those calls fails
    bool imports;          // the scene is imported before the save (its materials in a material file)
    bool settingsStored;   // the home holds settings an earlier run stored
    bool documentWritten;  // the failure comes after the save
    const char* told;      // how the run says it ran out of memory
  };
  // The target is judged before anything runs and again as the save begins, each time from its
  // first bytes and then its header.
  const Case cases[] = {
      {"the target's first bytes, before anything runs", "fdopen", "kept.c4d", 1, false, false, false,
       "vemro-host: out of memory\n"},
      {"the target's first bytes, as the save begins", "fdopen", "kept.c4d", 3, false, false, false,
       "vemro-host: out of memory in --save"},
      {"the new file of the document", "fdopen", "kept.c4d.~save", 1, false, false, false,
       "vemro-host: out of memory in --save"},
      {"the new material file of an import", "fdopen", "_Vemro_materials_v20.c4d.~save", 1, true, false, false,
       "Not enough memory for the import."},
      {"the new file of the settings", "fdopen", "world_plugins.prefs.~save", 1, false, false, true,
       "\nvemro-host: out of memory: the settings of this run were not stored in "},
      {"a dialog resource", "fopen", "res/dialogs/instances.dlg", 1, false, false, false,
       "vemro-host: out of memory\n"},
      {"the folder of the dialog resources", "opendir", "res/dialogs", 1, false, false, false,
       "vemro-host: out of memory\n"},
      {"a description resource", "fopen", "res/description/", 1, false, false, false, "vemro-host: out of memory\n"},
      {"the stored settings", "fopen", "world_plugins.prefs", 1, false, true, false,
       "vemro-host: out of memory\n"},
      {"the plug-in's command icons", "fopen", "res/Vemro_type.tif", 1, false, false, false,
       "vemro-host: out of memory\n"},
      {"the material library", "dlopen", "/VEMRO_scenedoc_v", 1, true, false, false,
       "Not enough memory for the import."},
      {"the target's folder, judged before anything runs", "realpath", "vemro_opens_out_of_memory_", 1, false, false,
       false, "vemro-host: out of memory\n"},
      {"the listing of the material folder", "fdopendir", "/VemroTempFolder", 1, true, false, false,
       "Not enough memory for the import."},
      {"the listing of the target's folder", "fdopendir", "vemro_opens_out_of_memory_", 1, false, false, false,
       "vemro-host: out of memory in --save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vemrotest::RemoveTree(Home());
    std::string stored;
    if (c.settingsStored) {
      const vemrotest::ProgramRun first = Run({"--save", folder_ + "/first.c4d"});
      ASSERT_EQ(first.status, 0) << first.out;
      stored = vemrotest::FileBytes(Settings());
      ASSERT_FALSE(stored.empty()) << first.out;
    }
    { std::ofstream(Target(), std::ios::binary | std::ios::trunc) << importtest::OlderDocument(); }
    std::vector<std::string> actions;
    if (c.imports) actions = {"--import", scene};
    actions.insert(actions.end(), {"--save", Target()});

    const vemrotest::ProgramRun run = Run(actions, c.call, c.of, c.at);
    EXPECT_EQ(run.status, c.documentWritten ? 0 : 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr(c.told)) << run.out;
    EXPECT_THAT(run.out, Not(HasSubstr("cannot be read (missing"))) << run.out;
    EXPECT_THAT(run.out, Not(HasSubstr("could not be written"))) << run.out;
    EXPECT_EQ(TemporariesBelow(folder_), std::vector<std::string>()) << run.out;
    if (c.documentWritten) {
      EXPECT_THAT(run.out, HasSubstr("\nSaved " + Target() + "\n"));
      EXPECT_THAT(run.out, HasSubstr(" for want of memory: the file there is left as it was."));
      EXPECT_FALSE(fs::exists(Settings())) << run.out;
    } else {
      EXPECT_THAT(run.out, Not(HasSubstr("Saved ")));
      EXPECT_TRUE(vemrotest::FileBytes(Target()) == importtest::OlderDocument()) << "the older file was replaced";
    }
    // Settings that could not be read stay as they were, for a run that has the memory.
    if (c.settingsStored) {
      EXPECT_THAT(run.out, HasSubstr(" cannot be read for want of memory"));
      EXPECT_TRUE(vemrotest::FileBytes(Settings()) == stored);
    }
  }
}

// A path that goes up from a link goes up from where the link leads: where that cannot be found
// for want of memory, the run says so and writes nothing, at neither place the path could mean.
TEST_F(OpensOutOfMemory, APathUpFromALinkThatCannotBeResolvedIsToldAsSuch) {
  fs::create_directories(folder_ + "/a/b");
  fs::create_directory_symlink(folder_ + "/a/b", folder_ + "/link");
  const vemrotest::ProgramRun run = Run({"--save", folder_ + "/link/../kept.c4d"}, "realpath", "/link");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_THAT(run.out, HasSubstr("vemro-host: out of memory\n")) << run.out;
  EXPECT_FALSE(fs::exists(folder_ + "/a/kept.c4d")) << run.out;
  EXPECT_FALSE(fs::exists(folder_ + "/kept.c4d")) << run.out;
}

// A file opened to be written anew is cut only once its stream is there: where the stream cannot
// be had for want of memory, the file keeps its bytes and the open counts a failed allocation. No
// run of the host opens a file that way: the open runs in a fresh process of this program (the
// next test, asked by the environment) whose fdopen fails.
TEST(OpenToWriteOutOfMemory, TheFileKeepsItsBytes) {
#if !defined(VEMRO_FAIL_CALL_LIBRARY)
  GTEST_SKIP() << "a call of the C library is failed by a preloaded library, built on Linux only";
#else
  const std::string folder = vemrotest::MakeTempFolder("vemro_open_to_write_");
  const std::string file = folder + "/kept.bin";
  { std::ofstream(file, std::ios::binary) << "bytes to keep"; }
  std::vector<vemrotest::EnvChange> env = vemrotest::PreloadedRun(VEMRO_FAIL_CALL_LIBRARY);
  env.push_back({"VEMRO_FAIL_CALL", "fdopen"});
  env.push_back({"VEMRO_FAIL_CALL_OF", "/kept.bin"});
  env.push_back({"VEMRO_OPEN_TO_WRITE", file});
  const vemrotest::ProgramRun run = vemrotest::RunProgram(
      "/proc/self/exe", std::vector<std::string>{"--gtest_filter=OpenToWriteOutOfMemory.OpenWithoutAStream"}, env);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(vemrotest::FileBytes(file), "bytes to keep");
  vemrotest::RemoveTree(folder);
#endif
}

TEST(OpenToWriteOutOfMemory, OpenWithoutAStream) {
  const char* file = std::getenv("VEMRO_OPEN_TO_WRITE");
  if (file == nullptr) GTEST_SKIP() << "run by the test above";
  scenedoc::BaseFile opened;
  const scenedoc::Int before = scenedoc::GetFailedAllocationCount();
  EXPECT_FALSE(opened.Open(host::PathFilename(std::string(file)), scenedoc::BASEFILE_MODE_WRITE));
  EXPECT_NE(scenedoc::GetFailedAllocationCount(), before);
}

}  // namespace
