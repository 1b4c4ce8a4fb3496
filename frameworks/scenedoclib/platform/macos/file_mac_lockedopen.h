// Byte files opened with an advisory lock that lasts until the stream is closed, so two
// openers of one file (in any process) that both lock cannot get in each other's way.
#pragma once

#include <cstdio>

#include "scenedoc_types.h"

namespace scenedoc {
namespace macos {

// The mode, before the umask, of a file created.
constexpr unsigned kLockedNewFileMode = 0644;

enum : Int32 {
  LOCKED_ACCESS_READ = 1,
  LOCKED_ACCESS_WRITE = 2,
  LOCKED_ACCESS_READWRITE = 3,
};

enum : Int32 {
  LOCKED_KEEP_CONTENTS = 1,  // otherwise a written file is cut to 0 bytes once it is locked
  LOCKED_SHARED = 2,         // a shared lock instead of an exclusive one
  LOCKED_CREATE_NEW = 4,     // writing: a new file only, never an entry already there or a link
  LOCKED_OWNER_ONLY = 8,     // a file created gets 0600: a whole file's temporary, until it takes its mode
};

// Opens the UTF-8 path with a lock taken without waiting: shared for reading, exclusive for
// writing unless LOCKED_SHARED. Null when the file cannot be opened or locked, or is not a plain
// file (a folder or a pipe, which would fail later or block). Files that are created get the
// permission bits kLockedNewFileMode (0644; 0600 with LOCKED_OWNER_ONLY). On a file system without
// locks the file opens unlocked.
std::FILE* OpenLockedFile(const char* path, Int32 access, Int32 options);
// The same of path looked up in the folder of the descriptor folder (AT_FDCWD: the current one).
std::FILE* OpenLockedFileAt(int folder, const char* path, Int32 access, Int32 options);

}  // namespace macos
}  // namespace scenedoc
