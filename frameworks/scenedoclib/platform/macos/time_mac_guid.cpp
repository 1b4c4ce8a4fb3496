// Identifiers of the macOS build from the system's UUID generator.
#include <uuid/uuid.h>

#include <cstring>

#include "platform_time.h"

namespace scenedoc {
namespace platform {

Bool GenerateGuid(UChar (&bytes)[16]) {
  uuid_t id;
  uuid_generate(id);  // cannot fail
  std::memcpy(bytes, id, sizeof(bytes));
  return true;
}

}  // namespace platform
}  // namespace scenedoc
