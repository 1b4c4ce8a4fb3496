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
// A host folder under the host's home folder (created on first use); empty for unknown selectors.
Filename GetHostFolder(Int32 selector);

}  // namespace host
