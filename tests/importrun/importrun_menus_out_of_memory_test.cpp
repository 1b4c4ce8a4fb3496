// A start whose plug-in cannot build its menus for want of memory fails as out of memory, as any
// other failed allocation of the start does: it never goes on without the plug-in's menu. The
// runner built with the allocation failure switch counts operator new from the first console line
// on and says how many lie before each later one; the menus are built between the last line of
// the plug-in's banner and its line about the menus, and each allocation there fails in turn.
// A start that loses an allocation while the plug-in registers and builds its menus (counted from
// the runner's start) tells it as out of memory alone: no image, string or registration is blamed.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fault_runner_lines.h"
#include "importrun_fixture.h"
#include "run_folders.h"
#include "run_program.h"
#include "sanitized_build.h"
#include "sweep_points.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kMenuLine = "! Vemro use enhanced menus";

vemrotest::ProgramRun StartFailingAt(const vemrotest::RunFolders& folders, long point) {
  return vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER,
                               {"--home", folders.home, "--plugin", VEMRO_PLUGIN_DIR, "--plugins"},
                               {{"VEMRO_FAULT_KIND", "new"},
                                {"VEMRO_FAULT_FROM", "console"},
                                {"VEMRO_FAULT_AT", std::to_string(point)}},
                               vemrotest::Streams::Both, vemrotest::OutputWatch(), folders.work);
}

TEST(MenusOutOfMemory, TheStartFailsAsOutOfMemory) {
  const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_menus_");
  const vemrotest::ProgramRun undisturbed = StartFailingAt(folders, 0);
  ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
  // The counts before the menu line and before the line ahead of it.
  static const std::string kBefore = "vemro-host-faults: console after ";
  std::vector<std::pair<long, std::string>> lines;
  for (size_t at = undisturbed.out.find(kBefore); at != std::string::npos; at = undisturbed.out.find(kBefore, at)) {
    const long count = std::atol(undisturbed.out.c_str() + at + kBefore.size());
    const size_t start = undisturbed.out.find('\n', at) + 1;
    lines.emplace_back(count, undisturbed.out.substr(start, undisturbed.out.find('\n', start) - start));
    at = start;
  }
  long begin = -1, end = -1;
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i].second == kMenuLine) {
      begin = lines[i - 1].first;
      end = lines[i].first;
    }
  ASSERT_GT(begin, 0) << undisturbed.out;
  ASSERT_GT(end, begin) << "the menus are built with operator new\n" << undisturbed.out;

  for (long point = begin + 1; point <= end; ++point) {
    SCOPED_TRACE(point);
    const vemrotest::ProgramRun run = StartFailingAt(folders, point);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("failed: yes"));
    EXPECT_THAT(run.out, HasSubstr("vemro-host: out of memory\n"));
    // The action never ran.
    EXPECT_THAT(run.out, Not(HasSubstr("plugin 1027288 command"))) << run.out;
  }
  vemrotest::RemoveTree(folders.top);
}

// The start with the allocation of that kind failed at point, counted from the runner's start.
vemrotest::ProgramRun StartOfKindFailingAt(const vemrotest::RunFolders& folders, const char* kind, long point) {
  return vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER,
                               {"--home", folders.home, "--plugin", VEMRO_PLUGIN_DIR, "--plugins"},
                               {{"VEMRO_FAULT_KIND", kind},
                                {"VEMRO_FAULT_FROM", "start"},
                                {"VEMRO_FAULT_AT", std::to_string(point)}},
                               vemrotest::Streams::Both, vemrotest::OutputWatch(), folders.work);
}

TEST(StartOutOfMemory, ARegistrationThatLostAnAllocationBlamesNoResource) {
  std::vector<const char*> kinds{"hooks", "new"};
  if (!vemrotest::kSanitizedBuild) kinds.push_back("malloc");
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    const vemrotest::RunFolders reference = vemrotest::MakeRunFolders("vemro_start_oom_");
    const vemrotest::ProgramRun undisturbed = StartOfKindFailingAt(reference, kind, 0);
    vemrotest::RemoveTree(reference.top);
    ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
    // The plug-in registers everything before its banner, its first console line, and loads its
    // menu's logo before its line about the menus.
    const std::vector<std::pair<long, std::string>> lines = importtest::CountedLines(undisturbed.out);
    const long banner = importtest::CountBefore(lines, "! ===", false);
    const long menus = importtest::CountBefore(lines, kMenuLine, false);
    ASSERT_GT(banner, 100) << undisturbed.out;
    ASSERT_GT(menus, banner) << undisturbed.out;
    // The resources are loaded and the plug-in registers in the later half of the range before
    // the banner.
    const std::vector<long> points = vemrotest::SweepPoints(banner / 2, menus, 160, 40);
    std::vector<vemrotest::ProgramRun> runs(points.size());
    const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
      threads.emplace_back([&, w] {
        const vemrotest::RunFolders own = vemrotest::MakeRunFolders("vemro_start_oom_");
        for (size_t i = w; i < points.size(); i += workers) {
          vemrotest::RemoveTree(own.home);
          runs[i] = StartOfKindFailingAt(own, kind, points[i]);
        }
        vemrotest::RemoveTree(own.top);
      });
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(points[i]);
      const vemrotest::ProgramRun& run = runs[i];
      if (run.status == 0) continue;
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_THAT(run.out, HasSubstr("vemro-host: out of memory")) << run.out;
      for (const std::string& line : importtest::OutputLines(run.out))
        EXPECT_TRUE(line.rfind("Vemro failed to ", 0) != 0 || line.find("out of memory") != std::string::npos)
            << line;
    }
  }
}

}  // namespace
