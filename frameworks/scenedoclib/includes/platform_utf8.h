// UTF-16 texts of the library turned into the UTF-8 that the system's path, file and program
// calls take, and the names the system lists turned back. Built on every platform (system layer,
// c4d_utf8_names.cpp): the Linux and macOS layers open paths with them, and the host and the plug-in
// name the files people give with them (c4d_utf8_names.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "scenedoc_types.h"

namespace scenedoc {
namespace platform {

// False on an unpaired surrogate: such a text names no file or program.
bool Utf16ToUtf8(const Utf16Char* units, std::size_t count, std::string& out);

// The length of the UTF-8 form of the one character at the start of text (at most size bytes, at
// least one), and that character in c; 0 where the bytes are no character's form (a stray or
// missing continuation, an overlong form, a surrogate, beyond Unicode).
std::size_t Utf8Character(const unsigned char* text, std::size_t size, UInt32& c);

// The zero-terminated UTF-16 form of a zero-terminated UTF-8 text, such as a name the system
// lists; false when the text is not valid UTF-8.
bool Utf8ToUtf16(const char* text, std::vector<Utf16Char>& out);

// Length of a zero-terminated UTF-16 text; 0 for null.
std::size_t Utf16Length(const Utf16Char* units);

}  // namespace platform
}  // namespace scenedoc
