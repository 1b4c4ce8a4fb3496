// The host's menus. The editor menu has a plug-ins submenu whose last entries are "repeat the
// last plug-in" and a separator, where plug-ins add their own submenus.
#include "host_menus.h"

#include "host_runtime_internal.h"

namespace host {

void HostRuntime::BuildDefaultMenus() {
  BaseContainer plugins(MENURESOURCE_SUBMENU);
  plugins.InsertData(MENURESOURCE_SUBTITLE, GeData(String("IDS_EDITOR_PLUGINS")));
  plugins.InsertData(MENURESOURCE_COMMAND, GeData(String("IDM_EXECUTE_LAST")));
  plugins.InsertData(MENURESOURCE_SEPARATOR, GeData(Int32(1)));
  plugins.InsertData(MENURESOURCE_COMMAND, GeData(String("IDM_PLUGIN_MANAGER")));

  BaseContainer file(MENURESOURCE_SUBMENU);
  file.InsertData(MENURESOURCE_SUBTITLE, GeData(String("IDS_EDITOR_FILE")));
  file.InsertData(MENURESOURCE_COMMAND, GeData(String("IDM_OPEN")));

  _editorMenu = BaseContainer(0);
  _editorMenu.InsertData(MENURESOURCE_SUBMENU, GeData(file));
  _editorMenu.InsertData(MENURESOURCE_SUBMENU, GeData(plugins));
}

BaseContainer* GetMenuResource(const String& name) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || name != String("M_EDITOR")) return nullptr;
  return &rt->EditorMenu();
}

GeData* SearchPluginMenuResource(const String& identifier) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return nullptr;
  BaseContainer& menu = rt->EditorMenu();
  for (Int32 i = 0; GeData* entry = menu.GetIndexData(i); ++i) {
    if (menu.GetIndexId(i) != MENURESOURCE_SUBMENU) continue;
    BaseContainer* sub = entry->GetContainer();
    if (sub == nullptr || sub->GetString(MENURESOURCE_SUBTITLE) != identifier) continue;
    // The plug-ins' place is at the end of the submenu.
    Int32 last = -1;
    for (Int32 j = 0; sub->GetIndexData(j) != nullptr; ++j) last = j;
    return last >= 0 ? sub->GetIndexData(last) : nullptr;
  }
  return nullptr;
}

void UpdateMenus() {
  if (HostRuntime* rt = Runtime()) ++rt->Records().menuUpdates;
}

}  // namespace host
