// Small helpers shared by the string tests.
#pragma once

#include <string>

#include "c4d_string.h"

namespace stringtest {

// A String from UTF-16 text (explicit length, so embedded 0 units are kept).
inline scenedoc::String U(const std::u16string& text) {
  return scenedoc::String(reinterpret_cast<const scenedoc::UInt16*>(text.data()),
                          static_cast<scenedoc::Int32>(text.size()));
}

// The units of a String as UTF-16 text.
inline std::u16string Units(const scenedoc::String& s) {
  std::u16string out(static_cast<size_t>(s.GetLength()), u'\0');
  s.CopyUnits(reinterpret_cast<scenedoc::UInt16*>(&out[0]), s.GetLength());
  return out;
}

// The bytes of a String in an encoding, through a buffer exactly large enough.
inline std::string Bytes(const scenedoc::String& s, scenedoc::Int32 encoding) {
  const scenedoc::Int32 n = s.GetCStringLen(encoding);
  std::string buffer(static_cast<size_t>(n) + 1, '\x7E');
  const scenedoc::Int32 written = s.GetCString(&buffer[0], n + 1, encoding);
  return buffer.substr(0, static_cast<size_t>(written));
}

}  // namespace stringtest
