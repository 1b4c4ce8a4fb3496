// A --save that runs out of memory while the document takes its new name and path fails the run
// and writes nothing: an older file at the target stays as it was. The runner built with the
// allocation failure switch counts the library's allocations from the start of that step
// ("save-name") and says how many lie before the write ("save-write").
#include <gmock/gmock.h>

#include <sys/stat.h>
#if defined(__linux__)
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "importrun_older_document.h"
#include "other_user.h"
#include "run_program.h"
#include "sweep_points.h"
#include "test_temp_folder.h"

namespace {

using ::testing::HasSubstr;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

class FailedSave : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = vemrotest::MakeTempFolder("vemro_failed_save_"); }
  void TearDown() override { vemrotest::RemoveTree(folder_); }

  // A start and a save over an older file, the point-th allocation from the step's start (or from
  // place) failing (0: none).
  vemrotest::ProgramRun SaveFailingAt(long point, const std::string& place = "save-name") const {
    {
      std::ofstream out(Target(), std::ios::binary | std::ios::trunc);
      out << importtest::OlderDocument();
    }
    return vemrotest::RunProgram(
        VEMRO_HOST_FAULTS_RUNNER, {"--home", folder_ + "/home", "--plugin", VEMRO_PLUGIN_DIR, "--save", Target()},
        {{"VEMRO_FAULT_KIND", "hooks"}, {"VEMRO_FAULT_FROM", place}, {"VEMRO_FAULT_AT", std::to_string(point)}});
  }
  std::string Target() const { return folder_ + "/kept.c4d"; }

  // The same save over an older file readable by its owner alone, with a home of no stored
  // settings, so that the run writes them at its end, and the point-th operator new from the start
  // of the write failing (0: none).
  vemrotest::ProgramRun SaveAndStoreFailingNewAt(long point) const {
    vemrotest::RemoveTree(Home());
    {
      std::ofstream out(Target(), std::ios::binary | std::ios::trunc);
      out << importtest::OlderDocument();
    }
    chmod(Target().c_str(), 0600);
    return vemrotest::RunProgram(
        VEMRO_HOST_FAULTS_RUNNER, {"--home", Home(), "--plugin", VEMRO_PLUGIN_DIR, "--save", Target()},
        {{"VEMRO_FAULT_KIND", "new"}, {"VEMRO_FAULT_FROM", "save-write"}, {"VEMRO_FAULT_AT", std::to_string(point)}});
  }
  std::string Home() const { return folder_ + "/home"; }

  std::string folder_;
};

// Before the save, the target is judged once more (an action since the start may have written a
// file there), and then the document takes its name and path: a failed allocation in either step,
// even one the step could go on without, fails the save before anything is written.
TEST_F(FailedSave, OutOfMemoryWhileTheTargetIsJudgedOrTheDocumentTakesItsNameLeavesTheOlderFile) {
  struct Step {
    const char* from;  // where counting starts
    const char* end;   // the place after the step
    long least;        // allocations the step cannot do without
  };
  for (const Step& step : {Step{"action", "save-name", 1}, Step{"save-name", "save-write", 2}}) {
    SCOPED_TRACE(step.from);
    const vemrotest::ProgramRun undisturbed = SaveFailingAt(0, step.from);
    ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
    ASSERT_THAT(undisturbed.out, HasSubstr("Saved "));
    const std::string before = std::string("vemro-host-faults: ") + step.end + " after ";
    const std::size_t at = undisturbed.out.find(before);
    ASSERT_NE(at, std::string::npos) << undisturbed.out;
    const long stepAllocations = std::atol(undisturbed.out.c_str() + at + before.size());
    ASSERT_GE(stepAllocations, step.least) << "the step makes its names without the library's allocations";

    for (long point = 1; point <= stepAllocations; ++point) {
      SCOPED_TRACE(point);
      const vemrotest::ProgramRun run = SaveFailingAt(point, step.from);
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_THAT(run.out, HasSubstr("\nvemro-host: out of memory in --save\n"));
      EXPECT_THAT(run.out, HasSubstr("failed: yes"));
      EXPECT_THAT(run.out, ::testing::Not(HasSubstr("Saved ")));
      EXPECT_TRUE(ReadBytes(Target()) == importtest::OlderDocument()) << "the older file was replaced";
      // Nothing else beside it: no temporary file left behind.
      EXPECT_EQ(Listing(folder_), (std::set<std::string>{"home", "kept.c4d"}));
    }
  }
}

// From the write of the file to the end of the run (where the stored settings are written the
// same way), a failed allocation anywhere -- while the document replaced is looked at, and the
// move of the written file onto its place included -- fails that write and takes its temporary
// file with it: the save fails as out of memory and leaves the older file; the settings are not
// stored, and the run, whose save stands, says it ran out of memory for them. A save that stands
// has the older file's mode, never what a new file gets.
TEST_F(FailedSave, OutOfMemoryWhileAFileIsWrittenOrMovedLeavesNoTemporaryFile) {
  const vemrotest::ProgramRun undisturbed = SaveAndStoreFailingNewAt(0);
  ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
  ASSERT_TRUE(std::filesystem::exists(Home() + "/prefs/world_plugins.prefs")) << undisturbed.out;
  const std::string counted = "vemro-host-faults: ";
  const std::size_t at = undisturbed.out.rfind(counted);
  ASSERT_NE(at, std::string::npos) << undisturbed.out;
  const long allocations = std::atol(undisturbed.out.c_str() + at + counted.size());
  ASSERT_GE(allocations, 2);

  const auto temporaries = [](const std::string& folder) {
    std::set<std::string> found;
    if (!std::filesystem::is_directory(folder)) return found;
    for (const std::string& name : Listing(folder))
      if (name.find(".~save") != std::string::npos) found.insert(name);
    return found;
  };
  for (long point = 1; point <= allocations; ++point) {
    SCOPED_TRACE(point);
    const vemrotest::ProgramRun run = SaveAndStoreFailingNewAt(point);
    EXPECT_THAT(run.out, HasSubstr("failed: yes"));
    EXPECT_EQ(temporaries(folder_), std::set<std::string>()) << run.out;
    EXPECT_EQ(temporaries(Home() + "/prefs"), std::set<std::string>()) << run.out;
    if (run.status == 0) {
      EXPECT_THAT(run.out, HasSubstr("Saved "));
      EXPECT_FALSE(ReadBytes(Target()) == importtest::OlderDocument());
      EXPECT_EQ(std::filesystem::status(Target()).permissions(), std::filesystem::perms::owner_read |
                                                                       std::filesystem::perms::owner_write);
      if (!std::filesystem::exists(Home() + "/prefs/world_plugins.prefs")) {
        EXPECT_THAT(run.out, HasSubstr("\nvemro-host: out of memory: the settings of this run were not stored in "));
        EXPECT_THAT(run.out, ::testing::Not(HasSubstr("could not be written")));
      }
    } else {
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_THAT(run.out, HasSubstr("\nvemro-host: out of memory in --save\n"));
      EXPECT_TRUE(ReadBytes(Target()) == importtest::OlderDocument()) << "the older file was replaced";
    }
  }
}

#if defined(__linux__)
// User 4242 saves over its document, readable by its owner alone, that carries an attribute only
// root may set, so that the save has something to say it could not keep. Whichever allocation of
// the save fails (the library's or the C++ run-time's), the run fails only where the older
// document is left as it was; where the document was replaced, the run says it saved it and what
// it could not keep, and the save stands.
TEST_F(FailedSave, OutOfMemoryFailsTheSaveOnlyWhereTheOlderDocumentIsLeft) {
  std::string why;
  const std::vector<std::string> asSaver = importtest::PluginRunsAsUser(4242, 4242, "", why);
  if (asSaver.empty()) GTEST_SKIP() << why;
  chmod(folder_.c_str(), 0755);
  const std::string folder = folder_ + "/documents", home = folder_ + "/saver-home";
  const std::string target = folder + "/doc.c4d";
  for (const std::string& made : {folder, home}) {
    ASSERT_EQ(mkdir(made.c_str(), 0755), 0);
    ASSERT_EQ(chown(made.c_str(), 4242, 4242), 0);
  }
  const std::string note = "vemro-host: " + target + ": the save could not keep its extended attribute security.vemro\n";
  // The same start and save, the point-th allocation of kind from the start of the write failing.
  const auto saveFailingAt = [&](const char* kind, long point) {
    {
      std::ofstream out(target, std::ios::binary | std::ios::trunc);
      out << importtest::OlderDocument();
    }
    EXPECT_EQ(chown(target.c_str(), 4242, 4242), 0);
    EXPECT_EQ(chmod(target.c_str(), 0600), 0);
    EXPECT_EQ(setxattr(target.c_str(), "security.vemro", "root's", 6, 0), 0) << std::strerror(errno);
    std::vector<std::string> args(asSaver.begin() + 1, asSaver.end());
    args.insert(args.end(), {"env", std::string("VEMRO_FAULT_KIND=") + kind, "VEMRO_FAULT_FROM=save-write",
                             "VEMRO_FAULT_AT=" + std::to_string(point), VEMRO_HOST_FAULTS_RUNNER, "--home", home,
                             "--plugin", VEMRO_PLUGIN_DIR, "--save", target, "--tree"});
    return vemrotest::RunProgram(asSaver.front(), args);
  };
  for (const char* kind : {"hooks", "new"}) {
    SCOPED_TRACE(kind);
    const vemrotest::ProgramRun undisturbed = saveFailingAt(kind, 0);
    ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
    ASSERT_THAT(undisturbed.out, HasSubstr(note));
    // The save's allocations: those until the next action begins.
    const std::string counted = "vemro-host-faults: action after ";
    const std::size_t at = undisturbed.out.find(counted);
    ASSERT_NE(at, std::string::npos) << undisturbed.out;
    const long allocations = std::atol(undisturbed.out.c_str() + at + counted.size());
    ASSERT_GE(allocations, 2);
    // Every point in a plain build; under the sanitizers, where a run takes many times as long, a
    // spread of them.
    for (long point : vemrotest::SweepPoints(1, allocations, allocations, 60)) {
      SCOPED_TRACE(point);
      const vemrotest::ProgramRun run = saveFailingAt(kind, point);
      const bool left = ReadBytes(target) == importtest::OlderDocument();
      // Told as it is: failed with the older document left, or saved with the note; no run
      // succeeds that left the older document.
      EXPECT_EQ(run.status != 0, left) << run.out;
      EXPECT_EQ(run.out.find("Saved " + target + "\n") != std::string::npos, !left) << run.out;
      if (!left) {
        EXPECT_THAT(run.out, HasSubstr(note));
      }
      EXPECT_EQ(Listing(folder), std::set<std::string>{"doc.c4d"}) << run.out;
    }
  }
}
#endif

}  // namespace
