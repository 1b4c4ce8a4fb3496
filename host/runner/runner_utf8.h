// UTF-8 of UTF-16 text without allocating: for what the runner writes where an allocation could
// fail or must not be made (a signal handler, the note after a save).
#pragma once

#include <cstddef>

namespace runner {

// The character a UTF-16 unit begins, next being the unit after it (0 at the end): a pair of
// surrogates is one character, and *pair says so; a lone surrogate gives -1.
inline long CharacterOfUnits(unsigned long unit, unsigned long next, bool* pair) {
  *pair = false;
  if (unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
    *pair = true;
    return static_cast<long>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
  }
  return unit >= 0xD800 && unit <= 0xDFFF ? -1 : static_cast<long>(unit);
}

// The bytes of a character's UTF-8 form.
inline std::size_t Utf8Length(unsigned long c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Writes a character's UTF-8 form at out, which has room for it; its bytes.
inline std::size_t PutUtf8(unsigned long c, char* out) {
  const std::size_t bytes = Utf8Length(c);
  if (bytes == 1) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  static const unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  out[0] = static_cast<char>(kLead[bytes] | (c >> (6 * (bytes - 1))));
  for (std::size_t k = 1; k < bytes; ++k) out[k] = static_cast<char>(0x80 | ((c >> (6 * (bytes - 1 - k))) & 0x3F));
  return bytes;
}

}  // namespace runner
