// The runner's document actions: printing the active document's object tree and materials,
// saving it as a scene file and loading a scene file as the new active document.
#pragma once

#include <string>

#include "host_runtime.h"

namespace runner {

bool PrintTree(host::HostRuntime& rt);
bool PrintMaterials(host::HostRuntime& rt);
bool SaveActiveDocument(host::HostRuntime& rt, const std::string& file);
bool LoadActiveDocument(host::HostRuntime& rt, const std::string& file);
// Selects the objects of that name in the active document (a person's click); false when none has it.
bool SelectObjects(host::HostRuntime& rt, const std::string& name);

}  // namespace runner
