// File names as a file system that ignores case compares them.
#pragma once

#include "host_types.h"

// The character such a file system takes for c: Unicode's simple case folding, every letter that
// has another case, not only those String::ToUpper changes.
host::UInt32 FoldedFileNameChar(host::UInt32 c);
// The name with each of its characters folded so: two names a Windows or macOS folder takes for
// one fold alike. A copy that lost its allocation comes back failed, as a String copy does.
host::String FoldedFileName(const host::String& name);
