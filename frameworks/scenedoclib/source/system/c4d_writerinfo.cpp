/*
 * Hands the caller a fixed writer id and application name.
 */
#include "c4d_memory.h"
#include "c4d_string.h"

namespace scenedoc {

void GetWriterInfo(Int32& id, String& appName) {
  id = 1033608;
  appName = String("Vemro importer");
}

}  // namespace scenedoc
