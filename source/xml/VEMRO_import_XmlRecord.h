// Reading the plug-in's material and parameter records in place. The records come from a scene
// file, so every fixed text field is read within its size even when its terminating zero is
// missing, and array values are read only as far as they hold elements.
#pragma once

#include <cstdint>
#include <cstring>

#include "VEMRO_import_c4d_RecordsMaterial.h"
#include "c4d_string.h"

namespace scenedoc {

// Length of a text field up to its first zero, at most the field's size.
template <size_t N>
inline Int32 FieldLength(const char (&field)[N]) {
  const void* end = std::memchr(field, 0, N);
  return static_cast<Int32>(end ? static_cast<const char*>(end) - field : static_cast<std::ptrdiff_t>(N));
}

// A text field as a String in the given encoding (0: 8-bit code page, 4: UTF-8).
template <size_t N>
inline String FieldString(const char (&field)[N], Int32 encoding) {
  String text;
  text.SetCString(field, FieldLength(field), encoding);
  return text;
}

// A record integer as Int32: the macOS layout holds 8-byte integers, clamped here.
inline Int32 RecordInt32(Int64 value) {
  return static_cast<Int32>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

// Elements an array parameter holds: rows x columns, or rows without columns; 0 without items.
inline Int64 RecordItemCount(const MaterialParamRecord& record) {
  if (!record.items || record.rows <= 0) return 0;
  // The macOS layout holds 8-byte shapes; beyond the Int32 range none is meant.
  if (record.rows > INT32_MAX || record.columns > INT32_MAX) return 0;
  return ParamItemCount(RecordInt32(record.rows), RecordInt32(record.columns));
}

}  // namespace scenedoc
