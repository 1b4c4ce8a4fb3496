// The plug-in's messages and its submenu in the host's plug-ins menu.
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Menu.h"
#include "VEMRO_import_c4d_Plugin.h"
#include "host_menus.h"
#include "plugin_fixture.h"

namespace plugintest {
namespace {

using host::BaseContainer;
using host::Int32;
using host::String;

// The host's plug-ins submenu.
BaseContainer* PluginsMenu() {
  // The plug-ins menu is found by its subtitle among the entries of the editor's main menu, not by
  // a fixed position. The result points into the host's own menu resource, so the tests see what
  // the plug-in put there. Null means that either menu is absent, hence the ASSERT_NE after each
  // call.
  BaseContainer* editor = host::GetMenuResource(String("M_EDITOR"));
  if (editor == nullptr) return nullptr;
  // GetIndexData gives null past the last entry, which ends the loop without a separate count.
  for (Int32 i = 0; host::GeData* d = editor->GetIndexData(i); ++i) {
    BaseContainer* sub = d->GetContainer();
    // An entry may hold no container, so the null check has to come before the subtitle is read.
    if (sub != nullptr && sub->GetString(host::MENURESOURCE_SUBTITLE) == String("IDS_EDITOR_PLUGINS"))
      return sub;
  }
  return nullptr;
}

// The ids of a menu's entries, in order.
std::vector<Int32> EntryIds(const BaseContainer& menu) {
  // Ids repeat within a menu, as with two commands, so the entries are walked by index; a lookup
  // by id could not show their order or number.
  std::vector<Int32> ids;
  for (Int32 i = 0; menu.GetIndexData(i) != nullptr; ++i) ids.push_back(menu.GetIndexId(i));
  return ids;
}

Int32 CountNotices(const std::vector<std::string>& console) {
  // Each comparison adds 0 or 1. The whole line must match, so a notice with other text around it
  // is not counted.
  Int32 n = 0;
  for (const std::string& line : console) n += line == "! Vemro use enhanced menus";
  return n;
}

TEST_F(PluginTest, PriorityQueryWritesThePriorityAndCopesWithoutData) {
  Start();
  host::PluginScope scope(Plugin());
  // Starts at a value other than the expected 10100, so the check below proves that the message
  // wrote it.
  Int32 priority = 7;
  EXPECT_TRUE(VemroPluginMessage(vemro::MSG_PRIORITY, &priority));
  EXPECT_EQ(priority, 10100);
  EXPECT_FALSE(VemroPluginMessage(vemro::MSG_PRIORITY, nullptr));
  Int32 untouched = 7;
  // An id the plug-in does not handle must return false and leave the data alone; 7 is still there
  // afterwards.
  EXPECT_FALSE(VemroPluginMessage(4711, &untouched));
  EXPECT_EQ(untouched, 7);
  // Through the loaded module too: the host's entry forwards a null pointer unchanged.
  EXPECT_FALSE(Plugin()->Message(vemro::MSG_PRIORITY, nullptr));
}

// Counting from 0, the subtitle, Execute Last and the separator take places 0 to 2, so the submenu
// lands at 3 and the command that followed the separator moves to 4. The later lookups at index 3
// rely on this.
TEST_F(PluginTest, SubmenuGoesAfterTheSeparatorThatFollowsExecuteLast) {
  Start();
  BaseContainer* menu = PluginsMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(EntryIds(*menu),
            (std::vector<Int32>{host::MENURESOURCE_SUBTITLE, host::MENURESOURCE_COMMAND,
                                host::MENURESOURCE_SEPARATOR, host::MENURESOURCE_MENURESOURCE,
                                host::MENURESOURCE_COMMAND}));
  const BaseContainer* sub = menu->GetIndexData(3)->GetContainer();
  ASSERT_NE(sub, nullptr);
  std::vector<std::string> entries;
  for (Int32 i = 0; host::GeData* d = sub->GetIndexData(i); ++i) {
    const Int32 id = sub->GetIndexId(i);
    // Each entry becomes "id:value". Icon and separator entries hold whole numbers and the rest
    // hold text, so the id decides which getter is used: the logo gives "7:1051411" and the import
    // command "3:PLUGIN_CMD_1027288".
    entries.push_back(std::to_string(id) + ":" +
                      (id == host::MENURESOURCE_SUBTITLE_ICONID || id == host::MENURESOURCE_SEPARATOR
                           ? std::to_string(d->GetInt32())
                           : Utf8(d->GetString())));
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"4:Vemro", "7:1051411", "3:PLUGIN_CMD_1027288", "2:1",
                                               "3:PLUGIN_CMD_1027293", "3:PLUGIN_CMD_1027292", "2:1",
                                               "3:PLUGIN_CMD_1028635"}));
  EXPECT_EQ(runtime_->Records().menuUpdates, 1);
}

TEST_F(PluginTest, RebuildingTheMenusAddsNoSecondSubmenu) {
  Start();
  // The notice may appear once or not at all at start, so the count is taken as a baseline and
  // must not grow when the menus are rebuilt.
  const Int32 noticesAfterStart = CountNotices(Console());
  EXPECT_LE(noticesAfterStart, 1);
  for (int i = 0; i < 3; ++i) Plugin()->Message(vemro::MSG_BUILD_MENUS, nullptr);
  BaseContainer* menu = PluginsMenu();
  ASSERT_NE(menu, nullptr);
  Int32 submenus = 0;
  for (Int32 id : EntryIds(*menu)) submenus += id == host::MENURESOURCE_MENURESOURCE;
  EXPECT_EQ(submenus, 1);
  EXPECT_EQ(CountNotices(Console()), noticesAfterStart);
  // Still the single update from the start: the three further messages found the submenu in place
  // and asked for no other.
  EXPECT_EQ(runtime_->Records().menuUpdates, 1);
}

TEST_F(PluginTest, MenuWithoutExecuteLastTakesTheSubmenuAfterThePluginsEntry) {
  Start();
  host::PluginScope scope(Plugin());
  BaseContainer menu(host::MENURESOURCE_SUBMENU);
  menu.InsertData(host::MENURESOURCE_SUBTITLE, host::GeData(String("IDS_EDITOR_PLUGINS")));
  menu.InsertData(host::MENURESOURCE_COMMAND, host::GeData(String("IDM_OTHER")));
  menu.InsertData(host::MENURESOURCE_SEPARATOR, host::GeData(Int32(1)));
  // Points at the subtitle entry, so the submenu is expected at index 1, ahead of the command. The
  // pointer refers to an entry of the menu itself and is not used again once the menu has been
  // changed.
  const host::GeData* after = menu.GetIndexData(0);
  AddPluginSubmenu(menu, after);
  EXPECT_EQ(EntryIds(menu),
            (std::vector<Int32>{host::MENURESOURCE_SUBTITLE, host::MENURESOURCE_MENURESOURCE,
                                host::MENURESOURCE_COMMAND, host::MENURESOURCE_SEPARATOR}));
  // A null place inserts nothing.
  BaseContainer empty(host::MENURESOURCE_SUBMENU);
  AddPluginSubmenu(empty, nullptr);
  EXPECT_EQ(empty.GetIndexData(0), nullptr);
  // A menu that already holds the submenu is left as it is.
  InsertPluginSubmenu(menu);
  EXPECT_EQ(EntryIds(menu).size(), 4u);
}

TEST_F(PluginTest, MissingLogoLeavesTheSubmenuWithoutIcon) {
  CopyPlugin();
  // The logo is removed from the copy before the plug-in starts from it, since the submenu is
  // built during the start; the original folder keeps its file.
  RemoveFile(copy_ + "/res/Vemro_logo.tif");
  Start(CopiedLibrary());
  BaseContainer* menu = PluginsMenu();
  ASSERT_NE(menu, nullptr);
  const BaseContainer* sub = menu->GetIndexData(3)->GetContainer();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->FindIndex(host::MENURESOURCE_SUBTITLE_ICONID), -1);
  // With no icon entry, the first command directly follows the subtitle at index 0.
  EXPECT_EQ(sub->GetIndexId(1), host::MENURESOURCE_COMMAND);
}

}  // namespace
}  // namespace plugintest
