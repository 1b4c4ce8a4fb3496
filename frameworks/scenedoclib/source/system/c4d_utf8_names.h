// Names of files and folders as people give them and the system lists them (UTF-8), as a String
// and back, character for character: a character beyond the 16-bit range is one surrogate pair.
// Text inside files keeps the decoding of its own encoding (String::SetCString), which keeps no
// such character.
#pragma once

#include <string>

#include "c4d_string.h"

namespace scenedoc {

// False, out unchanged, when the bytes are no UTF-8 text (a 0 among them included): they name
// nothing a String can hold. False also when memory ran out (counted as a failed allocation).
Bool StringFromUtf8Name(const std::string& text, String& out) noexcept;

// The name the system's calls take. Empty, naming nothing, also when the String holds a surrogate
// without its pair, which no UTF-8 name holds, or when memory ran out (counted as a failed
// allocation).
std::string Utf8NameOf(const String& text) noexcept;

}  // namespace scenedoc
