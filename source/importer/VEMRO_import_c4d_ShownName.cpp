// The scene's own name for the console: what reading lost is shown beside the name used.
#include "VEMRO_import_c4d_ShownName.h"

#include <vector>

using namespace host;

namespace {

// The character that starts at p as UTF-8, its length in *length; -1 where the bytes there are
// no such character (a stray or overlong sequence, a surrogate, beyond U+10FFFF, cut short).
long DecodedCharacter(const unsigned char* p, size_t left, size_t* length) {
  const unsigned char b = p[0];
  const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || n > left) return -1;
  long c = n == 1 ? b : b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return -1;
    c = c * 64 + (p[k] & 0x3F);
  }
  static const long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  *length = n;
  return c;
}

}  // namespace

String ShownSceneName(const String& read, const std::string& bytes) {
  if (bytes.empty()) return read;
  std::vector<UInt16> units;
  units.reserve(bytes.size());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t at = 0; at < bytes.size();) {
    size_t length = 1;
    const long c = DecodedCharacter(p + at, bytes.size() - at, &length);
    if (c < 0) {
      units.push_back('?');
    } else if (c < 0x10000) {
      units.push_back(static_cast<UInt16>(c));
    } else {
      units.push_back(static_cast<UInt16>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<UInt16>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    at += length;
  }
  return String(units.data(), static_cast<Int32>(units.size()));
}
