// The zero-terminated UTF-16 path that the platform file layer opens.
#pragma once

#include <new>
#include <vector>

#include "c4d_memory.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Empty when memory ran out (counted as a failed allocation); callers then treat the path as one
// that cannot be opened.
inline std::vector<Utf16Char> ToPlatformPath(const String& path) noexcept {
  try {
    const Int32 length = path.GetLength();
    std::vector<UInt16> units(static_cast<size_t>(length) + 1, 0);
    path.GetUtf16(units.data(), length + 1);
    return std::vector<Utf16Char>(units.begin(), units.end());
  } catch (const std::bad_alloc&) {
    NoteFailedAllocation();
    return std::vector<Utf16Char>();
  }
}

}  // namespace scenedoc
