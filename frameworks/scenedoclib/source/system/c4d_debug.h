// Internal-failure report of the library. Does nothing unless a debugger is attached and the
// debug-stop switch is on; callers handle the failure quietly after reporting it.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

void DebugStop(Int32 line, const char* source);

// The switches behind DebugStop, both off at load; nothing in the library changes them. A
// developer who wants the reports turns them on from outside.
void SetDebugStopEnabled(Int32 enabled);
void SetDebugStopSuppressed(Bool suppressed);

}  // namespace scenedoc

#define SCENEDOC_DEBUGSTOP(source) ::scenedoc::DebugStop(__LINE__, source)
