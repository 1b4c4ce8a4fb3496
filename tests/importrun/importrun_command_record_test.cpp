// A command run while the host cannot record it: the host's CallCommand, which plug-ins call too
// (the import frames the scene with one, the direct load runs its import with one), throws nothing
// into its caller. A call it cannot record fails, counted as a failed allocation of the library's,
// so that whoever waits on the events it ran in learns of it: events that lost an allocation fail
// their step. The program's operator new (and so the plug-in's) fails each allocation in turn.
#include <new>

#include "VEMRO_import_c4d_Direct.h"
#include "c4d_memory.h"
#include "host_events.h"
#include "host_plugins.h"
#include "host_runtime_internal.h"
#include "host_selection.h"
#include "importrun_allocation_switch.h"
#include "importrun_fixture.h"

namespace importtest {
namespace {

using CommandRecord = ImportTest;

constexpr host::Int32 kSorter = 1027293;

TEST_F(CommandRecord, ACallTheHostCannotRecordFailsAsOutOfMemoryAndThrowsNothing) {
  // The sorter on a selected null: a command of the plug-in's, enabled by the selection.
  host::BaseObject* op = host::BaseObject::Alloc(scenedoc::OBJECT_NULL);
  ASSERT_NE(op, nullptr);
  op->SetName(host::String("Brick"));
  doc_->InsertObject(op, nullptr, nullptr);
  ASSERT_EQ(host::SelectObjectsByName(doc_, host::String("Brick")), 1);
  // The call with its n-th allocation failing (0: none), from empty records, so that the host's
  // records of the call allocate too; whether it threw, and how many allocations there were.
  const auto callFailingAt = [&](long n, host::Bool* result, bool* threw) {
    runtime_->Records() = host::HostRecords();
    allocations::Watch(n);
    *threw = false;
    try {
      *result = host::CallCommand(kSorter);
    } catch (...) {
      *threw = true;
    }
    allocations::StopWatching();
    return allocations::Counted();
  };
  host::Bool result = false;
  bool threw = false;
  const long total = callFailingAt(0, &result, &threw);
  ASSERT_TRUE(result);
  ASSERT_FALSE(threw);
  ASSERT_GE(total, 2) << "the host's records take no allocation";
  for (long n = 1; n <= total; ++n) {
    SCOPED_TRACE(n);
    const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
    callFailingAt(n, &result, &threw);
    EXPECT_FALSE(threw);
    if (!result) {
      EXPECT_NE(scenedoc::GetFailedAllocationCount(), failedBefore);
    }
  }
}

// The events of File > Open that lose an allocation fail their step, whatever the receiver made
// of the loss: the import command the event runs may go unrecorded (its call could not be
// recorded), and the plug-in's message handler keeps its result to itself. Each of the first
// allocations of the events' run fails in turn: the receivers found, the import command started
// and recorded.
TEST_F(CommandRecord, EventsThatLostAnAllocationFailTheirStep) {
  const std::string path = Save("plan.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  for (long n = 1; n <= 40; ++n) {
    SCOPED_TRACE(n);
    TearDown();
    SetUp();
    // What the host does for File > Open: the loader loads into a new document and posts the
    // event that runs the import.
    host::BaseDocument* created = runtime_->NewDocument(false);
    ASSERT_NE(created, nullptr);
    {
      host::PluginScope scope(runtime_->Plugins().front().get());
      host::NodeData* data = CreateDirectMethod();
      auto* loader = static_cast<host::SceneLoaderData*>(data);
      ASSERT_NE(loader, nullptr);
      EXPECT_EQ(loader->Load(nullptr, host::Filename(host::FromUtf8(path)), created, 0, nullptr), 0);
      host::FreePluginData(data);
    }
    host::SetActiveDocument(created);
    const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
    allocations::Watch(n);
    bool ran = false;
    host::Bool ok = false;
    // A run that throws is the runner's out of memory.
    try {
      ok = runtime_->RunPostedEvents();
      ran = true;
    } catch (const std::bad_alloc&) {
    }
    allocations::StopWatching();
    if (ran && scenedoc::GetFailedAllocationCount() != failedBefore) {
      EXPECT_FALSE(ok);
    }
  }
}

}  // namespace
}  // namespace importtest
