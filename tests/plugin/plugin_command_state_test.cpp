// The host runs a command only while its state says enabled, as a greyed-out menu entry cannot be
// chosen: the cleaner and sorter need a selection, the updater (no state of its own) never does.
#include <gmock/gmock.h>

#include "host_plugins.h"
#include "plugin_tree_fixture.h"

namespace plugintest {
namespace {

class CommandStateTest : public TreeTest {};

TEST_F(CommandStateTest, SelectionCommandsRunOnlyWithASelection) {
  host::BaseObject* holder = Add(nullptr, kNull, "holder");
  Add(holder, kNull, "empty");
  Add(holder, kNull, "b");
  for (host::Int32 id : {vemro::ID_CLEANER, vemro::ID_SORTER}) {
    SCOPED_TRACE(id);
    runtime_->Records() = host::HostRecords();
    EXPECT_FALSE(host::IsCommandEnabled(id));
    EXPECT_FALSE(host::CallCommand(id));
    // Not run at all: no threads stopped, no console line, nothing recorded as run.
    EXPECT_TRUE(runtime_->Records().commandsRun.empty());
    EXPECT_EQ(runtime_->Records().stopThreads, 0);
    EXPECT_TRUE(Console().empty());
  }
  EXPECT_EQ(Tree(), "holder(empty,b)");

  Select(holder);
  EXPECT_TRUE(host::IsCommandEnabled(vemro::ID_SORTER));
  EXPECT_TRUE(host::CallCommand(vemro::ID_SORTER));
  EXPECT_EQ(Tree(), "holder(b,empty)");
  EXPECT_TRUE(host::CallCommand(vemro::ID_CLEANER));
  EXPECT_EQ(Tree(), "");
  EXPECT_THAT(runtime_->Records().commandsRun,
              ::testing::ElementsAre(vemro::ID_SORTER, vemro::ID_CLEANER));
}

TEST_F(CommandStateTest, CommandsWithoutAStateOfTheirOwnAreEnabledAndUnknownOnesAreNot) {
  EXPECT_TRUE(host::IsCommandEnabled(vemro::ID_UPDATER));
  EXPECT_TRUE(host::IsCommandEnabled(vemro::ID_IMPORT_COMMAND));
  EXPECT_FALSE(host::IsCommandEnabled(4711));
  EXPECT_FALSE(host::CallCommand(4711));
}

}  // namespace
}  // namespace plugintest
