// Folders of the host and of the plug-in.
#pragma once

#include "host_types.h"

namespace host {

// Folder selectors of GetHostFolder.
enum : Int32 {
  HOSTPATH_PREFS = 1,  // the user's preferences folder (writable)
  HOSTPATH_TEMP = 9,   // the user's folder for the host's and plug-ins' working files
};

// The folder of the loaded plug-in library.
Filename GetPluginPath();
// A host folder under the host's home folder (created on first use); empty for unknown selectors
// and without a home, failed (Filename::Failed) when memory ran out while its name was made.
Filename GetHostFolder(Int32 selector);
// True when something of that kind (a folder when isFolder, else a file) exists at the path.
Bool GeFExist(const Filename& name, Bool isFolder = false);
// Creates one folder; its parent must exist. True when it exists afterwards.
Bool GeFCreateDir(const Filename& name);
// Renames a file, replacing a file of the new name; false when that fails.
Bool GeFRename(const Filename& from, const Filename& to);
// Removes a file; false when none was removed.
Bool GeFKill(const Filename& name);

}  // namespace host
