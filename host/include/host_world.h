// World plug-in containers: per-plug-in settings of the host's preferences, kept between runs.
#pragma once

#include "host_types.h"

namespace host {

// The stored container of a plug-in id, owned by the host; null when none is stored.
BaseContainer* GetWorldPluginData(Int32 id);
// Stores a copy. With add, entries of bc are merged into the stored container; otherwise it
// replaces it.
Bool SetWorldPluginData(Int32 id, const BaseContainer& bc, Bool add = true);

}  // namespace host
