#include "c4d_debug.h"

namespace scenedoc {

// Placeholder until the platform layer's report lands.
void DebugStop(Int32, const char*) {}

}  // namespace scenedoc
