// Tags of registered tag plug-ins on objects. The tag node is the scene document library's; the
// plug-in's payload is made by the registered allocator, attached to the node and initialised.
// The node owns the payload and frees it with the library's memory hooks, so tag allocators make
// their payloads with scenedoc::NewObj.
#pragma once

#include "host_types.h"

namespace host {

// A new tag of the registered tag plug-in id inserted on op after pred (first when null); null
// when op is null, the id is no registered tag plug-in, or the payload cannot be made or refuses
// its initialisation (nothing is left on op then).
BaseTag* MakePluginTag(BaseObject* op, Int32 id, BaseTag* pred = nullptr);

}  // namespace host
