// The runner's document actions: printing the active document's object tree and materials,
// saving it as a scene file and loading a scene file as the new active document.
#pragma once

#include <string>

#include "host_runtime.h"
#include "runner_options.h"

namespace runner {

// Identifies, as the run begins and before any import, the document at each --save target (made
// absolute), which the save of that target later takes its rights from alone (WholeFileOrigin),
// whatever is put at the name meanwhile; false with the target and the system's reason in error
// where it cannot be looked at.
bool IdentifySaveTargets(const Options& options, std::string& error);

// What follows the system's reason a file could not be written for where the process ran out of
// descriptors (EMFILE, ENFILE; each --save target holds some until the run ends): the way on.
// Empty for any other reason.
const char* DescriptorsWayOn(int reason);

bool PrintTree(host::HostRuntime& rt);
bool PrintMaterials(host::HostRuntime& rt);
bool SaveActiveDocument(host::HostRuntime& rt, const std::string& file);
bool LoadActiveDocument(host::HostRuntime& rt, const std::string& file);
// Selects the objects of that name in the active document (a person's click); false when none has it.
bool SelectObjects(host::HostRuntime& rt, const std::string& name);

}  // namespace runner
