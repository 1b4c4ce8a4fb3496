// What a save target holds before the save, in the tests of a save that fails or is stopped: a
// save replaces only a .c4d document (or an empty file), which it tells by the header. The header
// of the library's documents (magic "QC4D", the scene ident "C4D6", file version 13000, the
// precision byte 0), then a mark that shows the file was left as it was.
#pragma once

#include <string>

namespace importtest {

inline std::string OlderDocument() {
  return std::string("QC4DC4D6\0\0\x32\xC8\0", 13) + "an older scene, not to be touched";
}

}  // namespace importtest
