// A start whose plug-in cannot build its menus for want of memory fails as out of memory, as any
// other failed allocation of the start does: it never goes on without the plug-in's menu. The
// runner built with the allocation failure switch counts operator new from the first console line
// on and says how many lie before each later one; the menus are built between the last line of
// the plug-in's banner and its line about the menus, and each allocation there fails in turn.
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "importrun_fixture.h"
#include "run_folders.h"
#include "run_program.h"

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

}  // namespace
