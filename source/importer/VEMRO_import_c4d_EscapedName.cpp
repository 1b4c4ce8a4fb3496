// The scene's own name for the console, every character of it told apart.
#include "VEMRO_import_c4d_EscapedName.h"

#include <cstdio>
#include <vector>

#include "platform_utf8.h"

using namespace host;

namespace {

Bool IsControl(scenedoc::UInt32 c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void PutEscape(std::vector<UInt16>& units, const char* format, unsigned value) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  for (const char* p = escape; *p != 0; ++p) units.push_back(static_cast<UInt16>(*p));
}

// A character of the name: an escape where it is a control character.
void PutCharacter(std::vector<UInt16>& units, scenedoc::UInt32 c) {
  if (IsControl(c)) {
    PutEscape(units, c < 0x80 ? "\\x%02x" : "\\u%04x", c);
  } else if (c < 0x10000) {
    units.push_back(static_cast<UInt16>(c));
  } else {
    units.push_back(static_cast<UInt16>(0xD800 + ((c - 0x10000) >> 10)));
    units.push_back(static_cast<UInt16>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
}

}  // namespace

String EscapedSceneName(const std::string& bytes, Bool utf8) {
  std::vector<UInt16> units;
  units.reserve(bytes.size());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // One byte at a time, so that no backslash-u of the name is read as an escape; the one string
  // keeps its buffer from byte to byte.
  String one;
  for (size_t at = 0; at < bytes.size();) {
    scenedoc::UInt32 c = 0;
    size_t length = 1;
    if (utf8) {
      length = scenedoc::platform::Utf8Character(p + at, bytes.size() - at, c);
      if (length == 0) {
        PutEscape(units, "\\x%02x", p[at++]);
        continue;
      }
    } else {
      // A byte the code page gives no character reads as unit 1, as byte 1 does: both show as
      // the byte.
      one.SetCString(reinterpret_cast<const char*>(p + at), 1, scenedoc::STRING_ENCODING_CODEPAGE);
      c = one.GetLength() == 1 ? one.ConstCharRefAt(0).GetChar() : 0;
      if (c == 0 || c == 1 || IsControl(c)) {
        PutEscape(units, "\\x%02x", p[at++]);
        continue;
      }
    }
    at += length;
    PutCharacter(units, c);
  }
  return String(units.data(), static_cast<Int32>(units.size()));
}

String EscapedText(const String& text) {
  std::vector<UInt16> units;
  units.reserve(static_cast<size_t>(text.GetLength()));
  for (Int32 i = 0; i < text.GetLength(); ++i) PutCharacter(units, text.ConstCharRefAt(i).GetChar());
  return String(units.data(), static_cast<Int32>(units.size()));
}
