// New 16-byte identifiers for nodes and entry trees, from the system's GUID generator or from a
// source that tests install to make written files reproducible.
#pragma once

#include "c4d_uuid.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Clears the id, then fills it; a failing generator is reported and leaves the zero id.
void CreateGuid(Uuid& id);

// Replacement generator: fills the 16 bytes and returns true, or false for a failure.
using GuidSource = Bool (*)(void* userData, UChar (&bytes)[16]);
// Null restores the system generator.
void SetGuidSource(GuidSource source, void* userData);
void ResetGuidSource();

}  // namespace scenedoc
