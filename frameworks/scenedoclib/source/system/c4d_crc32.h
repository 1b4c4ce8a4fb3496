// CRC-32 of the reflected polynomial 0xEDB88320 (the common zip/PNG table).
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// Feeds n bytes into crc. No inversion happens here: start with 0xFFFFFFFF and invert the result
// for the usual CRC-32. A non-positive n or a null pointer feeds nothing.
void Crc32Update(UInt32& crc, const void* bytes, Int64 n);

}  // namespace scenedoc
