// The zero-terminated UTF-16 path that the platform file layer opens.
#pragma once

#include <vector>

#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

inline std::vector<Utf16Char> ToPlatformPath(const String& path) {
  const Int32 length = path.GetLength();
  std::vector<UInt16> units(static_cast<size_t>(length) + 1, 0);
  path.GetUtf16(units.data(), length + 1);
  return std::vector<Utf16Char>(units.begin(), units.end());
}

}  // namespace scenedoc
