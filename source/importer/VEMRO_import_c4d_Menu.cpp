#include "VEMRO_import_c4d_Menu.h"

#include <memory>

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "host_bitmap.h"
#include "host_menus.h"
#include "host_paths.h"
#include "tolvek_Console.h"

using namespace host;

namespace {

constexpr const char* kSubmenuTitle = "Vemro";
constexpr Int32 kLogoSize = 50;

// The menu notice is printed once per process, however often the menus are rebuilt.
Bool g_menuNoticePrinted = false;

String CommandText(Int32 id) { return String("PLUGIN_CMD_") + String::FromInt32(id); }

// True for an entry that is the plug-in's submenu: its title inline (id 4) or a submenu
// container (ids 1 and 5) titled "Vemro".
Bool IsOwnSubmenu(const BaseContainer& menu, Int32 index) {
  const Int32 id = menu.GetIndexId(index);
  const GeData* data = menu.GetIndexData(index);
  if (data == nullptr) return false;
  if (id == MENURESOURCE_SUBTITLE) return data->GetString() == String(kSubmenuTitle);
  if (id != MENURESOURCE_SUBMENU && id != MENURESOURCE_MENURESOURCE) return false;
  const BaseContainer* sub = data->GetContainer();
  return sub != nullptr && sub->GetString(MENURESOURCE_SUBTITLE) == String(kSubmenuTitle);
}

}  // namespace

Bool LoadMenuLogo() {
  // A logo that lost an allocation is not missing: the start fails as out of memory.
  const cAllocationWatch watch;
  // Owned until the end: a name or a line that throws on the way must not lose it.
  const std::unique_ptr<HostBitmap> bitmap(HostBitmap::Alloc());
  const Filename file(Filename(GetPluginPath(), Filename("res")), Filename("Vemro_logo.tif"));
  Bool ok = false;
  if (bitmap != nullptr && bitmap->InitFromFile(file) == IMAGE_OK) {
    ok = RegisterIcon(vemro::ICON_MENU_LOGO, bitmap.get(), 0, 0, kLogoSize, kLogoSize);
  } else if (!watch.Lost()) {
    ConsolePrint("Vemro failed to load image: Vemro_logo.tif");
  }
  return ok;
}

void AddPluginSubmenu(BaseContainer& menu, const GeData* after) {
  if (after == nullptr) return;
  BaseContainer sub(MENURESOURCE_SUBMENU);
  sub.InsertData(MENURESOURCE_SUBTITLE, GeData(String(kSubmenuTitle)));
  if (LoadMenuLogo()) sub.InsertData(MENURESOURCE_SUBTITLE_ICONID, GeData(Int32(vemro::ICON_MENU_LOGO)));
  sub.InsertData(MENURESOURCE_COMMAND, GeData(CommandText(vemro::ID_IMPORT_COMMAND)));
  sub.InsertData(MENURESOURCE_SEPARATOR, GeData(Int32(1)));
  sub.InsertData(MENURESOURCE_COMMAND, GeData(CommandText(vemro::ID_SORTER)));
  sub.InsertData(MENURESOURCE_COMMAND, GeData(CommandText(vemro::ID_CLEANER)));
  sub.InsertData(MENURESOURCE_SEPARATOR, GeData(Int32(1)));
  sub.InsertData(MENURESOURCE_COMMAND, GeData(CommandText(vemro::ID_UPDATER)));
  if (menu.InsertDataAfter(MENURESOURCE_MENURESOURCE, GeData(sub), after) == nullptr) return;
  if (!g_menuNoticePrinted) {
    g_menuNoticePrinted = true;
    ConsolePrint("! Vemro use enhanced menus");
    ConsolePrint("! -------------------------------------");
  }
  UpdateMenus();
}

void InsertPluginSubmenu(BaseContainer& menu) {
  // The submenu sits after the place where it is inserted, so the whole menu is searched first;
  // it is a container entry, which is where a rebuild finds it.
  for (Int32 i = 0; menu.GetIndexData(i) != nullptr; ++i)
    if (IsOwnSubmenu(menu, i)) return;
  Bool executeLastSeen = false;
  for (Int32 i = 0; menu.GetIndexData(i) != nullptr; ++i) {
    const Int32 id = menu.GetIndexId(i);
    const GeData* data = menu.GetIndexData(i);
    if (id == MENURESOURCE_COMMAND && data->GetString() == String("IDM_EXECUTE_LAST")) {
      executeLastSeen = true;
    } else if (id == MENURESOURCE_SEPARATOR && executeLastSeen) {
      AddPluginSubmenu(menu, data);
      return;
    }
  }
  AddPluginSubmenu(menu, SearchPluginMenuResource(String("IDS_EDITOR_PLUGINS")));
}

GeData* FindSubMenu(const String& title) {
  BaseContainer* menu = GetMenuResource(String("M_EDITOR"));
  if (menu == nullptr) return nullptr;
  for (Int32 i = 0; GeData* entry = menu->GetIndexData(i); ++i) {
    if (menu->GetIndexId(i) != MENURESOURCE_SUBMENU) continue;
    const BaseContainer* sub = entry->GetContainer();
    if (sub != nullptr && sub->GetString(MENURESOURCE_SUBTITLE) == title) return entry;
  }
  return nullptr;
}

void BuildMenus() {
  GeData* entry = FindSubMenu(String("IDS_EDITOR_PLUGINS"));
  if (entry == nullptr) return;
  if (BaseContainer* menu = entry->GetContainer()) InsertPluginSubmenu(*menu);
}
