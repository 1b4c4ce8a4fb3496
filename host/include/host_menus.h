// The host's menus: containers of entries whose ids say what they are.
#pragma once

#include "host_types.h"

namespace host {

// Entry ids of menu containers.
enum : Int32 {
  MENURESOURCE_SUBMENU = 1,
  MENURESOURCE_SEPARATOR = 2,
  MENURESOURCE_COMMAND = 3,  // String "PLUGIN_CMD_<id>" or a host command name
  MENURESOURCE_SUBTITLE = 4,
  MENURESOURCE_MENURESOURCE = 5,
  MENURESOURCE_SUBTITLE_ICONID = 7,
};

// The host menu of that name ("M_EDITOR", ...), owned by the host; null when none.
BaseContainer* GetMenuResource(const String& name);
// The entry of the plug-in menu that stands for identifier ("IDS_EDITOR_PLUGINS"); null when none.
GeData* SearchPluginMenuResource(const String& identifier);
// Rebuilds the menus after a plug-in changed them.
void UpdateMenus();

}  // namespace host
