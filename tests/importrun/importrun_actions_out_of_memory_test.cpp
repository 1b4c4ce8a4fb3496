// The actions after the start, with one allocation failed at a time in one of them: --select of an
// object the loaded document holds, a command run on the selection (--command), and the scene file
// handed to the import command (--import). Each run either ends as the undisturbed one does (the same
// document saved) or fails as out of memory with no document saved and no line naming a cause the
// loss made up (no object of that name, a scene file that could not be opened). The runner built
// with the allocation failure switch counts from the first action on and says how many
// allocations lie before each later action and console line.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "fault_runner_lines.h"
#include "importrun_fixture.h"
#include "run_folders.h"
#include "run_program.h"
#include "sanitized_build.h"
#include "sweep_points.h"

namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kLoaded = "site.c4d";
constexpr const char* kSaved = "out.c4d";
constexpr const char* kScene = "house.VEMRO";
constexpr const char* kSorter = "1027293";

struct ActionOutcome {
  vemrotest::ProgramRun run;
  std::string document;  // the saved document; empty when none was saved
};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ActionsOutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_ = vemrotest::MakeRunFolders("vemro_actions_oom_");
    // A document of two nulls, "Brick" below "Site", as a person loads it to select and sort.
    scenedoc::BaseDocument* doc = scenedoc::NewSceneDocument();
    ASSERT_NE(doc, nullptr);
    scenedoc::BaseObject* site = scenedoc::BaseObject::Alloc(scenedoc::OBJECT_NULL);
    scenedoc::BaseObject* brick = scenedoc::BaseObject::Alloc(scenedoc::OBJECT_NULL);
    ASSERT_TRUE(site != nullptr && brick != nullptr);
    site->SetName(scenedoc::String("Site"));
    brick->SetName(scenedoc::String("Brick"));
    doc->InsertObject(site, nullptr, nullptr);
    doc->InsertObject(brick, site, nullptr);
    const std::string path = folders_.scene + "/" + kLoaded;
    const bool written = scenedoc::WriteSceneFile(doc, scenedoc::Filename(scenedoc::String(path.c_str())), 0);
    scenedoc::FreeSceneDocument(doc);
    ASSERT_TRUE(written);
    vemro_test::SaveBytes(folders_.scene + "/" + kScene, vemro_test::WriteScene(importtest::SmallBuilding(20013)));
  }
  void TearDown() override { vemrotest::RemoveTree(folders_.top); }

  // The actions given, then the save; the allocation failed at point, counted from the first action.
  ActionOutcome RunFailingAt(const char* kind, const std::vector<std::string>& actions, long point) {
    fs::remove(folders_.scene + "/" + kSaved);
    fs::remove_all(folders_.home);
    std::vector<std::string> args{"--home", folders_.home, "--plugin", VEMRO_PLUGIN_DIR};
    args.insert(args.end(), actions.begin(), actions.end());
    args.push_back("--save");
    args.push_back(folders_.scene + "/" + kSaved);
    ActionOutcome o;
    o.run = vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER, args,
                                  {{"VEMRO_FAULT_KIND", kind},
                                   {"VEMRO_FAULT_FROM", "action"},
                                   {"VEMRO_FAULT_AT", std::to_string(point)},
                                   {"SOURCE_DATE_EPOCH", "1700000000"}},
                                  vemrotest::Streams::Both, vemrotest::OutputWatch(), folders_.work);
    o.document = ReadWhole(folders_.scene + "/" + kSaved);
    return o;
  }

  // Fails each of the points in turn and judges every run against the undisturbed one.
  void Sweep(const char* kind, const std::vector<std::string>& actions, const std::vector<long>& points,
             const ActionOutcome& undisturbed) {
    for (long point : points) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(point));
      const ActionOutcome o = RunFailingAt(kind, actions, point);
      if (o.run.status == 0) {
        EXPECT_TRUE(o.document == undisturbed.document) << "a run that succeeded saved another document\n"
                                                        << o.run.out;
        continue;
      }
      EXPECT_EQ(o.run.status, 1) << o.run.out;
      EXPECT_THAT(o.run.out, HasSubstr("failed: yes"));
      EXPECT_THAT(o.run.out, HasSubstr("vemro-host: out of memory")) << o.run.out;
      EXPECT_TRUE(o.document.empty()) << "a run that failed saved a document\n" << o.run.out;
      EXPECT_THAT(importtest::OtherCausesTold(o.run.out, undisturbed.run.out), IsEmpty()) << o.run.out;
    }
  }

  // For each kind, fails points of the action-th action after the first (as BeforeAction counts
  // them), up to the next, and judges every run.
  void SweepAction(const std::vector<std::string>& actions, int action, long points, long sanitizedPoints) {
    for (const char* kind : Kinds()) {
      SCOPED_TRACE(kind);
      const ActionOutcome undisturbed = RunFailingAt(kind, actions, 0);
      ASSERT_EQ(undisturbed.run.status, 0) << undisturbed.run.out;
      const long begin = importtest::BeforeAction(undisturbed.run.out, action);
      const long end = importtest::BeforeAction(undisturbed.run.out, action + 1);
      ASSERT_GT(begin, 0) << undisturbed.run.out;
      ASSERT_GT(end, begin) << undisturbed.run.out;
      Sweep(kind, actions, vemrotest::SweepPoints(begin + 1, end, points, sanitizedPoints), undisturbed);
    }
  }

  std::vector<const char*> Kinds() const {
    std::vector<const char*> kinds{"hooks", "new"};
    if (!vemrotest::kSanitizedBuild) kinds.push_back("malloc");
    return kinds;
  }

  vemrotest::RunFolders folders_;
};

// --select: a name, or an object's name, cut short finds no object, which the document holds.
TEST_F(ActionsOutOfMemory, ASelectThatLostAnAllocationFindsNoObjectMissing) {
  SweepAction({"--load", folders_.scene + "/" + kLoaded, "--select", "Brick"}, 1, 80, 20);
}

// --command: the sorter run on the selection; a state asked while memory ran out is no disabled
// command, and a call the host cannot record is no command that succeeded.
TEST_F(ActionsOutOfMemory, ACommandThatLostAnAllocationIsToldAsOutOfMemoryAlone) {
  SweepAction({"--load", folders_.scene + "/" + kLoaded, "--select", "Brick", "--command", kSorter}, 2, 100, 25);
}

// --import: the scene file's name handed to the import command, cut short, is no file the
// command could not open.
TEST_F(ActionsOutOfMemory, AnImportWhoseFileNameLostAnAllocationOpensNoOtherFile) {
  const std::vector<std::string> actions{"--import", folders_.scene + "/" + kScene};
  for (const char* kind : Kinds()) {
    SCOPED_TRACE(kind);
    const ActionOutcome undisturbed = RunFailingAt(kind, actions, 0);
    ASSERT_EQ(undisturbed.run.status, 0) << undisturbed.run.out;
    // Up to the import command's first console line: the name, the file dialog's step, the
    // command found and started.
    const long end = importtest::CountBefore(importtest::CountedLines(undisturbed.run.out), "", false);
    ASSERT_GT(end, 0) << undisturbed.run.out;
    Sweep(kind, actions, vemrotest::SweepPoints(1, end, 80, 20), undisturbed);
  }
}

}  // namespace
