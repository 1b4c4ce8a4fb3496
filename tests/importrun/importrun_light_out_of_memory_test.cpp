// An allocation of operator new that fails while a light's parameters are mapped onto its new
// object, or while that object is set up, fails the import as out of memory and leaves nothing
// behind: the object goes with it (under the sanitizers, a leak would be reported and fail the
// run). The runner built with the allocation failure switch counts from the first console line on
// and says how many allocations lie before each later one; the mapping's and the set-up's lie
// between "Process light" and the line after it, and each of them fails in turn (under the
// sanitizers, where a run takes several times as long, a fixed number of them spread evenly over
// the mapping, its first and last among them; every one with VEMRO_EVERY_POINT=1).
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fault_runner_lines.h"
#include "importrun_fixture.h"
#include "run_folders.h"
#include "run_program.h"
#include "sweep_points.h"

namespace {

using ::testing::HasSubstr;

constexpr const char* kLitScene = "house.VEMRO";

vemrotest::ProgramRun ImportLitFailingAt(const vemrotest::RunFolders& folders, long point) {
  return vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER,
                               {"--home", folders.home, "--plugin", VEMRO_PLUGIN_DIR, "--import",
                                folders.scene + "/" + kLitScene},
                               {{"VEMRO_FAULT_KIND", "new"},
                                {"VEMRO_FAULT_FROM", "console"},
                                {"VEMRO_FAULT_AT", std::to_string(point)}},
                               vemrotest::Streams::Both, vemrotest::OutputWatch(), folders.work);
}

TEST(LightOutOfMemory, AFailedAllocationOfTheLightsMappingFailsTheImportAndLeavesNothing) {
  const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_light_oom_");
  ASSERT_TRUE(vemro_test::SaveBytes(folders.scene + "/" + kLitScene, vemro_test::WriteScene(importtest::SmallBuilding())));
  const vemrotest::ProgramRun undisturbed = ImportLitFailingAt(folders, 0);
  ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
  const auto lines = importtest::CountedLines(undisturbed.out);
  const long begin = importtest::CountBefore(lines, "Process light", false);
  long end = -1;
  for (size_t i = 0; i + 1 < lines.size() && end < 0; ++i)
    if (lines[i].second.rfind("Process light", 0) == 0) end = lines[i + 1].first;
  ASSERT_GT(begin, 0) << undisturbed.out;
  ASSERT_GT(end - begin, 10) << "the mapping makes objects of operator new\n" << undisturbed.out;

  // Every point, or under the sanitizers 48 of them evenly spread: the ones that leaked lie close
  // together, and no two chosen ones lie more than a few apart. A few runs at once, each in folders
  // of its own.
  const std::vector<long> points = vemrotest::SweepPoints(begin + 1, end, end - begin, 48);
  std::vector<vemrotest::ProgramRun> runs(points.size());
  const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      const vemrotest::RunFolders own = vemrotest::MakeRunFolders("vemro_light_oom_");
      vemro_test::SaveBytes(own.scene + "/" + kLitScene, vemro_test::WriteScene(importtest::SmallBuilding()));
      for (size_t i = w; i < runs.size(); i += workers) {
        std::filesystem::remove_all(own.home);
        runs[i] = ImportLitFailingAt(own, points[i]);
      }
      vemrotest::RemoveTree(own.top);
    });
  }
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(points[i]);
    const vemrotest::ProgramRun& run = runs[i];
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("failed: yes"));
    EXPECT_THAT(run.out, HasSubstr("Not enough memory for the import."));
    EXPECT_EQ(run.out.find("LeakSanitizer"), std::string::npos) << run.out;
  }
  vemrotest::RemoveTree(folders.top);
}

}  // namespace
