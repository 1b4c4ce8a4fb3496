// An import that runs out of memory while it puts together the texture folder, the host's
// temporary folder and the material file's name and lock never uses a shorter path in their
// place: it fails as out of memory, and nothing lands outside the run's folders (a texture beside
// the scene or in a sibling "<scene folder>tex", a "temp" folder in the working folder or at the
// root of the file system). The runner built with the allocation failure switch counts the
// library's allocations from the first console line on and says how many lie before each later
// one; those joins lie between the line before "Not found previous texture path" (the document
// has no folder of its own, so the scene's is taken) and "Dll path:" (the material file's name
// and lock are made), and each of their allocations fails in turn (under the sanitizers, points
// spread over them and the first of each site).
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fault_runner_lines.h"
#include "importrun_fixture.h"
#include "run_folders.h"
#include "run_program.h"
#include "sweep_points.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using importtest::CountBefore;
using importtest::CountedLines;

constexpr const char* kScene = "house.VEMRO";
constexpr const char* kSaved = "house.c4d";

// The import and save of the small building in folders of the run's own, the point-th allocation
// from the first console line on failing (0: none); the site of each allocation written to sites
// (none when empty).
vemrotest::ProgramRun ImportFailingAt(const vemrotest::RunFolders& folders, long point, const std::string& sites = "") {
  EXPECT_TRUE(vemro_test::SaveBytes(folders.scene + "/" + kScene, vemro_test::WriteScene(importtest::SmallBuilding())));
  std::vector<vemrotest::EnvChange> env{{"SOURCE_DATE_EPOCH", "1700000000"},
                                        {"VEMRO_FAULT_KIND", "hooks"},
                                        {"VEMRO_FAULT_FROM", "console"},
                                        {"VEMRO_FAULT_AT", std::to_string(point)}};
  if (!sites.empty()) env.push_back({"VEMRO_FAULT_SITES", sites});
  return vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER,
                               {"--home", folders.home, "--plugin", VEMRO_PLUGIN_DIR, "--import",
                                folders.scene + "/" + kScene, "--save", folders.scene + "/" + kSaved},
                               env, vemrotest::Streams::Both, vemrotest::OutputWatch(), folders.work);
}

// The sites a run wrote (alloc_sites.h) to the file in the folder, which goes.
std::vector<int> TakeSites(const std::string& folder) {
  std::vector<int> sites = vemrotest::sites::ReadSequence(folder + "/sites");
  vemrotest::RemoveTree(folder);
  return sites;
}

TEST(PathJoinsOutOfMemory, TheImportFailsAndNothingLandsOutsideTheRunsFolders) {
  const std::set<std::string> root = vemrotest::RootNames();
  long begin = -1, end = -1;
  std::vector<int> sites;
  {
    const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_path_joins_");
    const std::string sitesFolder = vemrotest::MakeTempFolder("vemro_path_joins_sites_");
    const vemrotest::ProgramRun undisturbed = ImportFailingAt(folders, 0, sitesFolder + "/sites");
    sites = TakeSites(sitesFolder);
    ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
    EXPECT_THAT(vemrotest::RunStrays(folders, {kScene, kSaved}, root), IsEmpty());
    EXPECT_TRUE(vemrotest::FolderNames(folders.scene + "/tex").count("brick.bmp")) << "the texture is written";
    vemrotest::RemoveTree(folders.top);
    const auto lines = CountedLines(undisturbed.out);
    begin = CountBefore(lines, "Not found previous texture path", true);
    end = CountBefore(lines, "Dll path:", false);
    ASSERT_GT(begin, 0) << undisturbed.out;
    ASSERT_GT(end - begin, 10) << "the joins are made with the library's allocations\n" << undisturbed.out;
  }

  for (const long point : vemrotest::SweepPoints(begin + 1, end, 400, 40, sites)) {
    SCOPED_TRACE(point);
    const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_path_joins_");
    const vemrotest::ProgramRun run = ImportFailingAt(folders, point);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("failed: yes"));
    EXPECT_THAT(run.out, HasSubstr("Not enough memory for the import."));
    // Nothing saved, nothing beside the scene but tex/, nothing anywhere else.
    EXPECT_THAT(vemrotest::RunStrays(folders, {kScene}, root), IsEmpty());
    vemrotest::RemoveTree(folders.top);
  }
}

// The home named with --home is the only one a run reads or writes. Where an allocation fails while
// its name is taken (copied into the host's options, joined to the settings file's), the run fails
// as out of memory and never falls back to $VEMRO_HOST_HOME or ~/.vemro-host, whose stored
// settings it would otherwise read. Those homes hold a file that cannot be read, so that a read of
// either is told on the console. Nor does any other message of the start (the settings, the
// plug-ins, their resources) name a path that a failed allocation cut short, nor a step that failed
// for want of memory as if it had failed for another reason: allocations of the start, up to the
// first action, fail in turn, the library's and those of operator new (which the plug-in's start
// catches), and the run says only that it is out of memory.
TEST(HomeOutOfMemory, ARunNeverTakesAnotherHomeThanTheOneNamed) {
  const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_home_joins_");
  const std::string others[] = {folders.top + "/variable-home", folders.top + "/user/.vemro-host"};
  for (const std::string& other : others) {
    std::filesystem::create_directories(other + "/prefs");
    std::ofstream(other + "/prefs/world_plugins.prefs") << "not settings";
  }
  // Counted from the start of the run, where the places passed are told with the count so far;
  // the site of each allocation written to sites (none when empty).
  const auto runFailingAt = [&](const vemrotest::RunFolders& own, const std::string& kind, long point,
                                const std::string& sites = "") {
    std::filesystem::remove_all(own.home);
    std::vector<vemrotest::EnvChange> env{{"VEMRO_HOST_HOME", others[0]},
                                          {"HOME", folders.top + "/user"},
                                          {"VEMRO_FAULT_KIND", kind},
                                          {"VEMRO_FAULT_FROM", "start"},
                                          {"VEMRO_FAULT_AT", std::to_string(point)}};
    if (!sites.empty()) env.push_back({"VEMRO_FAULT_SITES", sites});
    return vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER,
                                 {"--home", own.home, "--plugin", VEMRO_PLUGIN_DIR, "--plugins"}, env,
                                 vemrotest::Streams::Both, vemrotest::OutputWatch(), own.work);
  };
  // The library's first allocations make the home and the settings file's name (within the first
  // 140 or so; the plug-ins are loaded after them): each of them is tried (under the sanitizers,
  // points spread over them and the first of each of their sites). The others at points spread
  // over the rest of the start and the first of each of a seeded sample of its sites (every one
  // with VEMRO_EVERY_POINT=1), a fixed number of runs that holds the test's time on a busy
  // machine; the last point, and one past it.
  const struct {
    const char* kind;
    long everyOneUpTo;
    long most, mostSanitized, mostSites;
  } kinds[] = {{"hooks", 150, 50, 20, 30}, {"new", 0, 50, 20, 30}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    const std::string sitesFolder = vemrotest::MakeTempFolder("vemro_home_joins_sites_");
    const vemrotest::ProgramRun undisturbed = runFailingAt(folders, k.kind, 0, sitesFolder + "/sites");
    const std::vector<int> sites = TakeSites(sitesFolder);
    ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
    ASSERT_THAT(undisturbed.out, HasSubstr("stored settings in " + folders.home + "\n"));
    static const std::string kAction = "vemro-host-faults: action after ";
    const size_t action = undisturbed.out.find(kAction);
    ASSERT_NE(action, std::string::npos) << undisturbed.out;
    const long startAllocations = std::atol(undisturbed.out.c_str() + action + kAction.size());
    ASSERT_GT(startAllocations, 100) << "the plug-ins are loaded with allocations of this kind";

    const long everyOne = std::min(k.everyOneUpTo, startAllocations);
    std::vector<long> points = vemrotest::SweepPoints(1, everyOne, everyOne, everyOne / 3, sites);
    for (const long point :
         vemrotest::SweepPoints(everyOne + 1, startAllocations, k.most, k.mostSanitized, sites, k.mostSites))
      points.push_back(point);
    if (points.back() != startAllocations) points.push_back(startAllocations);
    points.push_back(startAllocations + 1);

    // A few runs at once, each in folders of its own.
    struct Swept {
      vemrotest::ProgramRun run;
      std::string home;
      bool stored = false;  // settings left in the home
    };
    std::vector<Swept> swept(points.size());
    const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
      threads.emplace_back([&, w] {
        const vemrotest::RunFolders own = vemrotest::MakeRunFolders("vemro_home_joins_");
        for (size_t i = w; i < swept.size(); i += workers) {
          swept[i].run = runFailingAt(own, k.kind, points[i]);
          swept[i].home = own.home;
          swept[i].stored = std::filesystem::exists(own.home + "/prefs");
        }
        vemrotest::RemoveTree(own.top);
      });
    }
    for (std::thread& t : threads) t.join();

    static const std::string kRunner = "vemro-host: ";
    for (size_t i = 0; i + 1 < swept.size(); ++i) {
      SCOPED_TRACE(points[i]);
      const Swept& s = swept[i];
      EXPECT_EQ(s.run.status, 1) << s.run.out;
      EXPECT_THAT(s.run.out, HasSubstr("vemro-host: out of memory\n"));
      EXPECT_EQ(s.run.out.find("variable-home"), std::string::npos) << s.run.out;
      EXPECT_EQ(s.run.out.find(".vemro-host"), std::string::npos) << s.run.out;
      // The runner's own lines: the out-of-memory end, and the home only when whole.
      for (size_t at = s.run.out.find(kRunner); at != std::string::npos; at = s.run.out.find(kRunner, at + 1)) {
        if (at > 0 && s.run.out[at - 1] != '\n') continue;
        const std::string line = s.run.out.substr(at, s.run.out.find('\n', at) - at);
        if (line != "vemro-host: out of memory") {
          EXPECT_EQ(line, "vemro-host: stored settings in " + s.home);
        }
      }
      EXPECT_FALSE(s.stored) << "a failed run stored settings";
    }
    // One past the start: the run reaches its action.
    EXPECT_THAT(swept.back().run.out, HasSubstr(kAction + std::to_string(startAllocations) + " allocations"));
  }
  vemrotest::RemoveTree(folders.top);
}

// An action that fails for want of memory is named as it was given: an action without an argument
// by its name alone.
TEST(ActionOutOfMemory, TheFailedActionIsNamedAsGiven) {
  const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_action_oom_");
  const vemrotest::ProgramRun run = vemrotest::RunProgram(
      VEMRO_HOST_FAULTS_RUNNER, {"--home", folders.home, "--plugin", VEMRO_PLUGIN_DIR, "--plugins"},
      {{"VEMRO_FAULT_KIND", "new"}, {"VEMRO_FAULT_FROM", "action"}, {"VEMRO_FAULT_AT", "1"}},
      vemrotest::Streams::Both, vemrotest::OutputWatch(), folders.work);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_THAT(run.out, HasSubstr("vemro-host: out of memory in --plugins\nvemro-host: --plugins failed; the run stops here\n"));
  vemrotest::RemoveTree(folders.top);
}

// Settings the run cannot store for want of memory are told on the console, wherever the
// allocation fails as they are stored at the run's end (the settings file's name among them): a
// fresh home either holds the settings file afterwards or the run said why not: out of memory.
TEST(SettingsOutOfMemory, SettingsThatCannotBeStoredAreTold) {
  const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_settings_oom_");
  const std::string file = folders.home + "/prefs/world_plugins.prefs";
  const auto runFailingAt = [&](long point) {
    vemrotest::RemoveTree(folders.home);
    return vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER,
                                 {"--home", folders.home, "--plugin", VEMRO_PLUGIN_DIR, "--plugins"},
                                 {{"VEMRO_FAULT_KIND", "hooks"},
                                  {"VEMRO_FAULT_FROM", "action"},
                                  {"VEMRO_FAULT_AT", std::to_string(point)}},
                                 vemrotest::Streams::Both, vemrotest::OutputWatch(), folders.work);
  };
  const vemrotest::ProgramRun undisturbed = runFailingAt(0);
  ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
  ASSERT_TRUE(std::filesystem::exists(file)) << undisturbed.out;
  static const std::string kCounted = "vemro-host-faults: ";
  const size_t counted = undisturbed.out.rfind(kCounted);
  ASSERT_NE(counted, std::string::npos) << undisturbed.out;
  const long total = std::atol(undisturbed.out.c_str() + counted + kCounted.size());
  ASSERT_GT(total, 5) << "the settings are stored with the library's allocations";
  // A few dozen: every one is tried (points spread over them under the sanitizers, where each run
  // takes many times as long and the undisturbed build has tried them all).
  for (const long point : vemrotest::SweepPoints(1, total, total, 10)) {
    SCOPED_TRACE(point);
    const vemrotest::ProgramRun run = runFailingAt(point);
    EXPECT_THAT(run.out, HasSubstr("failed: yes"));
    if (!std::filesystem::exists(file)) {
      EXPECT_THAT(run.out, HasSubstr("The settings were not stored in " + folders.home)) << run.out;
      EXPECT_THAT(run.out, Not(HasSubstr("could not be written"))) << run.out;
      EXPECT_THAT(run.out,
                  HasSubstr("\nvemro-host: out of memory: the settings of this run were not stored in " + folders.home));
    }
  }
  vemrotest::RemoveTree(folders.top);
}

}  // namespace
