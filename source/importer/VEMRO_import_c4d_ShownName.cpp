// The scene's own name for the console: what reading lost is shown beside the name used.
#include "VEMRO_import_c4d_ShownName.h"

#include <vector>

#include "platform_utf8.h"

using namespace host;

String ShownSceneName(const String& read, const std::string& bytes) {
  if (bytes.empty()) return read;
  std::vector<UInt16> units;
  // One unit per byte is always enough: UTF-8 spends at least as many bytes on a character as
  // UTF-16 spends units.
  units.reserve(bytes.size());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t at = 0; at < bytes.size();) {
    scenedoc::UInt32 c = 0;
    const size_t length = scenedoc::platform::Utf8Character(p + at, bytes.size() - at, c);
    if (length == 0) {
      // The step below is then a single byte, so decoding resumes at the very next one and the
      // loop cannot stall.
      units.push_back('?');
    } else if (c < 0x10000) {
      units.push_back(static_cast<UInt16>(c));
    } else {
      // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten bits 0x200
      // give 0xDE00.
      units.push_back(static_cast<UInt16>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<UInt16>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    at += length > 0 ? length : 1;
  }
  return String(units.data(), static_cast<Int32>(units.size()));
}
