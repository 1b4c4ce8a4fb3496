// File names of old scene files: versions up to 10001 written on the classic Mac system keep
// names as colon-separated Mac paths, which the macOS build turns into POSIX paths on reading.
#pragma once

#include <string>

#include "scenedoc_types.h"

namespace scenedoc {

class BaseFile;
class Filename;

namespace macos {

// Newest file version whose names may be classic Mac paths.
constexpr Int32 kLastOldNameVersion = 10001;

// A classic Mac path: at least one ':' and neither '/' nor '\'.
Bool IsOldMacFileName(const Utf16Char* units, Int32 count);

// The POSIX form of a classic Mac path, as the system's path conversion gives it. False, with
// out unchanged, when the system cannot convert the name.
Bool ConvertOldMacFileName(const Utf16Char* units, Int32 count, std::u16string& out);

// Reads the body of a file-name value (after its tag): a count n and n bytes of big-endian
// UTF-16, and sets name from it; classic Mac paths of files up to kLastOldNameVersion are
// converted, and kept as read when the conversion fails. Returns 0, or the error code: the
// BaseFile's code for a short or failed read (a count beyond the end of the file is a short
// read, found before anything is allocated), -100 for a negative count, -7 when out of memory.
// name is unchanged on error.
Int32 ReadFileNameValue(BaseFile& file, Int32 fileVersion, Filename& name);

}  // namespace macos
}  // namespace scenedoc
