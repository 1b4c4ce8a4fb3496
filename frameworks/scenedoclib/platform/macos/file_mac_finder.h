// Finder type and creator of written files, through the platform's file references.
#pragma once

#include <CoreServices/CoreServices.h>

#include "scenedoc_types.h"

namespace scenedoc {
namespace macos {

// The file reference of an existing file named by a POSIX path of UTF-16 units. False (and the
// reference zeroed for an empty path) when the path cannot be resolved.
Bool PathToFSRef(const Utf16Char* path, Int32 length, FSRef* ref);

// Sets the four-character file type and creator (first character in the most significant byte)
// of a file; a code of 0 leaves that part as it is. Folders are left alone. False when the
// information could not be read or written; the file itself is never harmed.
Bool SetFinderTypeAndCreator(const Utf16Char* path, Int32 length, Int32 type, Int32 creator);

}  // namespace macos
}  // namespace scenedoc
