/*
 * Turns UTF-16 into UTF-8 in one pass, joining surrogate pairs and writing one to four bytes per
 * code point. An unpaired surrogate ends the conversion with false, and out keeps what was
 * converted before it.
 */
#include "platform_utf8.h"

namespace scenedoc {
namespace platform {

bool Utf16ToUtf8(const Utf16Char* units, std::size_t count, std::string& out) {
  out.clear();
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    UInt32 c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as
      // F0 9F 98 80.
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<UInt32>(units[i + 1]) - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

// Counts units, not characters, up to the terminating zero; null counts as empty.
std::size_t Utf16Length(const Utf16Char* units) {
  std::size_t n = 0;
  if (units) {
    while (units[n] != 0) ++n;
  }
  return n;
}

}  // namespace platform
}  // namespace scenedoc
