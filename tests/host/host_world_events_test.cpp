// World containers kept between runs, posted events, input state and the host's folders.
#include <gmock/gmock.h>

#include <filesystem>
#include <system_error>

#include "c4d_basedocument.h"
#include "host_documents.h"
#include "host_events.h"
#include "host_menus.h"
#include "host_paths.h"
#include "host_plugins.h"
#include "host_world.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

TEST_F(HostTest, WorldContainersSurviveARestart) {
  host::HostRuntime& rt = Start();
  // The dialog is modal, so its answer has to be queued before the command opens it.
  rt.User().PressOk();
  host::CallCommand(ID_DIALOG_COMMAND);
  EXPECT_THAT(Console(), Contains("run 1"));
  host::BaseContainer other;
  other.SetString(7, host::String("kept"));
  host::BaseContainer sub;
  sub.SetFloat(1, 0.25);
  other.SetContainer(8, sub);
  host::SetWorldPluginData(555, other, false);

  Start();  // a new host on the same home; the old one saves on its way out
  // rt refers to the host that Start() has just destroyed, so the new one is reached through
  // runtime_. DialogCommand finds the count 1 saved by the first host and prints "run 2".
  runtime_->User().PressOk();
  host::CallCommand(ID_DIALOG_COMMAND);
  EXPECT_THAT(Console(), Contains("run 2"));
  host::BaseContainer* back = host::GetWorldPluginData(555);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(host::ToUtf8(back->GetString(7)), "kept");
  EXPECT_EQ(back->GetContainer(8).GetFloat(1), 0.25);
}

TEST_F(HostTest, WorldDataMergesOrReplaces) {
  Start();
  host::BaseContainer a, b;
  a.SetInt32(1, 1);
  a.SetInt32(2, 2);
  b.SetInt32(2, 20);
  b.SetInt32(3, 30);
  host::SetWorldPluginData(9, a, false);
  // Merging keeps key 1, overwrites key 2 and adds key 3: {1: 1, 2: 2} with {2: 20, 3: 30} gives
  // {1: 1, 2: 20, 3: 30}.
  host::SetWorldPluginData(9, b, true);
  host::BaseContainer* merged = host::GetWorldPluginData(9);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetInt32(1), 1);
  EXPECT_EQ(merged->GetInt32(2), 20);
  EXPECT_EQ(merged->GetInt32(3), 30);
  host::SetWorldPluginData(9, b, false);
  // Replacing drops key 1, so the default of -1 comes back.
  EXPECT_EQ(host::GetWorldPluginData(9)->GetInt32(1, -1), -1);
  EXPECT_EQ(host::GetWorldPluginData(10), nullptr);
}

TEST_F(HostTest, DamagedPreferencesFileStartsEmpty) {
  Start();
  host::BaseContainer a;
  a.SetInt32(1, 1);
  host::SetWorldPluginData(9, a, false);
  // The host writes its preferences as it is destroyed, so it has to go before the file can be
  // cut; a host still running would write over the damage.
  runtime_.reset();
  const std::string file = home_ + "/prefs/world_plugins.prefs";
  // Cut the file in the middle of its container.
  std::error_code ec;
  std::filesystem::resize_file(file, 20, ec);
  ASSERT_FALSE(ec) << ec.message();
  Start();
  EXPECT_EQ(host::GetWorldPluginData(9), nullptr);
  // The damage costs the stored data alone: the plug-in still loads.
  EXPECT_EQ(loadResult_, host::LOADPLUGIN_OK);
}

TEST_F(HostTest, PostedEventRunsTheMessagePluginOnce) {
  host::HostRuntime& rt = Start();
  // The file command asks for a file when it runs, so the choice is queued now. FileCommand itself
  // uses just the name and never opens the file.
  rt.User().ChooseFile(host::Filename("/x/a.HTEST"));
  // ID_MESSAGE has the same number as the plug-in's EVENT_RUN_FILE_COMMAND, on which TestMessage
  // calls the file command.
  host::SpecialEventAdd(ID_MESSAGE);
  host::SpecialEventAdd(12345);  // nobody's event
  EXPECT_TRUE(rt.Records().commandsRun.empty());  // delivered only when the host is idle
  rt.ProcessEvents();
  EXPECT_EQ(rt.Records().commandsRun, std::vector<host::Int32>{ID_FILE_COMMAND});
  rt.ProcessEvents();
  EXPECT_EQ(rt.Records().commandsRun.size(), 1u);
  EXPECT_THAT(Failures(), IsEmpty());
}

TEST_F(HostTest, KeyboardStateShowsThePressedKeyOnce) {
  host::HostRuntime& rt = Start();
  host::BaseContainer state;
  rt.User().PressKey(host::KEY_ESC);
  ASSERT_TRUE(host::GetInputState(host::INPUT_DEVICE_KEYBOARD, 0, state));
  EXPECT_EQ(state.GetInt32(host::INPUT_CHANNEL), host::KEY_ESC);
  // The first read used up the key press, so the second finds none. TestViewBreak() differs: it
  // leaves the key queued.
  ASSERT_TRUE(host::GetInputState(host::INPUT_DEVICE_KEYBOARD, 0, state));
  EXPECT_EQ(state.GetInt32(host::INPUT_CHANNEL), 0);
  EXPECT_FALSE(host::GetInputState(42, 0, state));
}

TEST_F(HostTest, FoldersLieUnderTheHome) {
  Start();
  EXPECT_EQ(Utf8(host::GetHostFolder(host::HOSTPATH_PREFS).GetString()), vemrotest::NativePath(home_ + "/prefs"));
  EXPECT_EQ(Utf8(host::GetHostFolder(host::HOSTPATH_TEMP).GetString()), vemrotest::NativePath(home_ + "/temp"));
  EXPECT_FALSE(host::GetHostFolder(5).Content());
  // Outside plug-in code there is no plug-in folder.
  EXPECT_FALSE(host::GetPluginPath().Content());
}

TEST_F(HostTest, EditorMenuOffersThePluginsPlace) {
  Start();
  host::BaseContainer* menu = host::GetMenuResource(host::String("M_EDITOR"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(host::GetMenuResource(host::String("M_OTHER")), nullptr);
  host::GeData* place = host::SearchPluginMenuResource(host::String("IDS_EDITOR_PLUGINS"));
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(Utf8(place->GetString()), "IDM_PLUGIN_MANAGER");
  EXPECT_EQ(host::SearchPluginMenuResource(host::String("IDS_NONE")), nullptr);
}

}  // namespace
}  // namespace hosttest

namespace hosttest {
namespace {

TEST_F(HostTest, DocumentListKeepsOrderAndActiveDocument) {
  Start();
  host::BaseDocument* a = scenedoc::NewSceneDocument();
  host::BaseDocument* b = scenedoc::NewSceneDocument();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Links to a document read empty once it is freed.
  host::BaseContainer links;
  // The links show when a document is freed without touching the document itself. Their container
  // is a local of the test, so it outlives the runtime reset below.
  links.SetLink(1, a);
  links.SetLink(2, b);
  host::InsertBaseDocument(a);
  host::InsertBaseDocument(b);
  host::InsertBaseDocument(a);  // once only
  host::SetActiveDocument(b);
  EXPECT_EQ(host::GetFirstDocument(), a);
  EXPECT_EQ(host::GetNextDocument(a), b);
  EXPECT_EQ(host::GetNextDocument(b), nullptr);
  EXPECT_EQ(host::GetActiveDocument(), b);
  // b is the active document, so the host has to choose another, and freeing b empties the link to
  // it.
  host::KillDocument(b);
  EXPECT_EQ(host::GetActiveDocument(), a);  // another document becomes active
  EXPECT_EQ(links.GetLink(2), nullptr);
  EXPECT_EQ(links.GetLink(1), a);
  // b points at a freed document by now, so the list may be searched for the address but nothing
  // read through it.
  host::KillDocument(b);  // not in the list any more: nothing happens
  EXPECT_EQ(host::GetFirstDocument(), a);
  runtime_.reset();
  EXPECT_EQ(links.GetLink(1), nullptr);  // the host frees what it still lists
}

}  // namespace
}  // namespace hosttest
