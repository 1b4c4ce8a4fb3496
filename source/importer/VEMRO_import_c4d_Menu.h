// The plug-in's submenu "Vemro" in the host's plug-ins menu.
#pragma once

#include "host_types.h"

// Inserts the submenu into the host's plug-ins menu, once: a menu that holds it already is left
// as it is.
void BuildMenus();
// The entry of the host menu "M_EDITOR" that is a submenu titled title; null when none.
host::GeData* FindSubMenu(const host::String& title);
// Inserts the submenu into the menu after "IDM_EXECUTE_LAST" and its separator, else after the
// host's plug-ins entry.
void InsertPluginSubmenu(host::BaseContainer& menu);
// Builds the submenu and inserts it after the entry; nothing for a null entry.
void AddPluginSubmenu(host::BaseContainer& menu, const host::GeData* after);
// Registers icon 1051411 from "Vemro_logo.tif".
host::Bool LoadMenuLogo();
