// An allocation that fails while the plug-in starts or while a dialog of the import is laid out
// and open leaves nothing behind: once the host is gone, every block made since the failure was
// armed is freed. The program's operator new (and so the plug-in's) fails the chosen allocation
// and tracks the blocks.
#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "VEMRO_import_c4d_Dialog.h"
#include "VEMRO_import_c4d_DlgInstance.h"
#include "importrun_allocation_switch.h"
#include "importrun_fixture.h"
#include "memory_testing.h"
#include "sweep_points.h"
#include "tolvek_StringUtil.h"

namespace importtest {
namespace {

class AllocationLeak : public ImportTest {
 protected:
  // The plug-in's start (loading, resources, commands, menus) in a host of its own with the n-th
  // allocation failing (0: none); the allocations counted before and after it. The host is gone
  // on return.
  void StartFailingAt(long n, long* before, long* after) {
    runtime_.reset();
    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(folder_ + "/home"));
    allocations::Watch(n);
    // A start that throws is the runner's "out of memory"; what it left must be gone all the same.
    try {
      auto rt = std::make_unique<host::HostRuntime>(options);
      *before = allocations::Counted();
      if (rt->LoadPlugin(host::Filename(host::FromUtf8(PluginLibrary()))) == 0) rt->FinishStart();
      *after = allocations::Counted();
    } catch (const std::bad_alloc&) {
    }
    allocations::StopWatching();
  }

  // An import in a started host with the n-th allocation from its start failing (0: none), the
  // first nothrow block of markSize marked. The host is gone on return; the import's result and,
  // when asked, the messages it showed.
  bool ImportFailingAt(const std::string& path, long n, std::size_t markSize,
                       std::vector<std::string>* messages = nullptr) {
    runtime_.reset();
    StartHost();
    // Every group as instances: the instance dialog's answer builds the groups too.
    runtime_->User().PresetGadget(IDC_INSTANCE_MENU_INSTANCES, host::String("1"));
    allocations::Watch(n, markSize);
    bool result = false;
    try {
      result = Import(path);
    } catch (const std::bad_alloc&) {
    }
    if (messages != nullptr) *messages = MessageTexts();
    runtime_.reset();
    allocations::StopWatching();
    return result;
  }
};

TEST_F(AllocationLeak, FailedAllocationInThePluginsStartOrAnImportDialogLeavesNoBlock) {
  const std::string path = Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  // The first import stores the settings the later ones read.
  ASSERT_TRUE(Import(path));
  const std::vector<std::string> outOfMemory = FailureMessages(10005);

  struct Case {
    const char* what;
    std::size_t dialogSize;  // 0: the plug-in's start
  };
  const Case cases[] = {{"plug-in start", 0},
                        {"settings dialog", sizeof(cDialog)},
                        {"instance dialog", sizeof(cDlgInstance)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The window: the allocations of the start, or those of the dialog's life, from its own
    // allocation to its release.
    long first = 0, last = 0;
    vemrotest::sites::Start();
    if (c.dialogSize == 0) {
      StartFailingAt(0, &first, &last);
      ++first;
    } else {
      const bool imported = ImportFailingAt(path, 0, c.dialogSize);
      first = allocations::MarkMade() + 1;
      last = allocations::MarkFreed();
      EXPECT_TRUE(imported);
    }
    const std::vector<int> sites = vemrotest::sites::Finish();
    ASSERT_EQ(allocations::LiveBlocks(), 0) << "an undisturbed run keeps blocks";
    ASSERT_GT(last, first) << "no window found";
    // Points spread over the window and the first of each site in it (every one with
    // VEMRO_EVERY_POINT=1).
    for (const long n : vemrotest::SweepPoints(first, last, 400, 60, sites)) {
      SCOPED_TRACE(n);
      if (c.dialogSize == 0) {
        long before = 0, after = 0;
        StartFailingAt(n, &before, &after);
      } else {
        // The failure fails the import as out of memory, whether in the dialog or in what its
        // answer starts (the instance groups): not a cancel, not an import with less.
        std::vector<std::string> messages;
        EXPECT_FALSE(ImportFailingAt(path, n, c.dialogSize, &messages));
        EXPECT_EQ(messages, outOfMemory);
      }
      EXPECT_EQ(allocations::LiveBlocks(), 0);
    }
  }
}

// A text's UTF-8 form whose std::string cannot be made: the C copy it is made from, a block of the
// document library's, goes all the same.
TEST(TextAllocationLeak, AFailedStdStringGivesBackTheTextsCopy) {
  const scenedoc::String text("a text longer than any std::string keeps within itself");
  scenedoc::SetMemoryBlockCounting(true);
  allocations::Watch(1);
  EXPECT_THROW(StringToUtf8(text), std::bad_alloc);
  allocations::StopWatching();
  EXPECT_EQ(scenedoc::GetMemoryBlockBalance(), 0);
  scenedoc::SetMemoryBlockCounting(false);
  EXPECT_EQ(StringToUtf8(text), "a text longer than any std::string keeps within itself");
}

}  // namespace
}  // namespace importtest
