// UTF-8 and UTF-16 names, exactly, on every platform: the platform layers open paths with them, the
// host and the plug-in name the files people give with them.
#include "c4d_utf8_names.h"

#include <cstring>
#include <new>
#include <vector>

#include "c4d_basefile_path.h"
#include "c4d_memory.h"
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

std::size_t Utf8Character(const unsigned char* text, std::size_t size, UInt32& c) {
  const unsigned char lead = text[0];
  std::size_t length = 0;
  if (lead < 0x80) length = 1, c = lead;
  else if (lead >= 0xC2 && lead <= 0xDF) length = 2, c = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, c = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, c = lead & 0x07;
  if (length == 0 || length > size) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((text[k] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (text[k] & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point are no text.
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  return overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0 : length;
}

bool Utf8ToUtf16(const char* text, std::vector<Utf16Char>& out) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t left = std::strlen(text); left > 0;) {
    UInt32 c = 0;
    const std::size_t length = Utf8Character(p, left, c);
    if (length == 0) return false;
    p += length;
    left -= length;
    if (c >= 0x10000) {
      out.push_back(static_cast<Utf16Char>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<Utf16Char>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<Utf16Char>(c));
    }
  }
  out.push_back(0);
  return true;
}

std::size_t Utf16Length(const Utf16Char* units) {
  std::size_t n = 0;
  if (units) {
    while (units[n] != 0) ++n;
  }
  return n;
}

}  // namespace platform
Bool StringFromUtf8Name(const std::string& text, String& out) noexcept {
  try {
    if (text.find('\0') != std::string::npos) return false;
    // Room for the most units the text can give (one per byte) is taken first: once the text is
    // found to be UTF-8, nothing is left to fail but the String's own buffer.
    std::vector<Utf16Char> units;
    units.reserve(text.size() + 1);
    std::vector<UInt16> copy;
    copy.reserve(text.size() + 1);
    if (!platform::Utf8ToUtf16(text.c_str(), units)) return false;
    copy.assign(units.begin(), units.end());
    String name;
    if (!name.SetUtf16(copy.data(), static_cast<Int32>(copy.size()) - 1) || name.Failed()) return false;
    out = name;
    return !out.Failed();
  } catch (const std::bad_alloc&) {
    NoteFailedAllocation();
    return false;
  }
}

std::string Utf8NameOf(const String& text) noexcept {
  std::string name;
  try {
    // Empty only when memory ran out, which it counted.
    const std::vector<Utf16Char> units = ToPlatformPath(text);
    if (units.empty() || !platform::Utf16ToUtf8(units.data(), units.size() - 1, name)) name.clear();
  } catch (const std::bad_alloc&) {
    NoteFailedAllocation();
    name.clear();
  }
  return name;
}

}  // namespace scenedoc
