#include "file_mac_lockedopen.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "c4d_debug.h"

namespace scenedoc {
namespace macos {

namespace {

void CloseKeepingErrno(int fd) {
  const int saved = errno;
  close(fd);
  errno = saved;
}

// A file system without flock support: the file is used unlocked.
bool LocksUnsupported(int error) {
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
  if (error == EOPNOTSUPP) return true;
#endif
  return error == ENOTSUP;
}

}  // namespace

std::FILE* OpenLockedFile(const char* path, Int32 access, Int32 options) {
  return OpenLockedFileAt(AT_FDCWD, path, access, options);
}

std::FILE* OpenLockedFileAt(int folder, const char* path, Int32 access, Int32 options) {
  if (!path || !*path) return nullptr;
  int flags = 0;
  int lock = LOCK_EX;
  bool cut = false;
  const char* stdioMode = nullptr;
  switch (access) {
    case LOCKED_ACCESS_READ:
      if (options & LOCKED_KEEP_CONTENTS) return nullptr;
      flags = O_RDONLY;
      lock = LOCK_SH;
      stdioMode = "rb";
      break;
    case LOCKED_ACCESS_WRITE:
    case LOCKED_ACCESS_READWRITE:
      // A shared lock would let a reader see the file being cut.
      if ((options & LOCKED_SHARED) && !(options & LOCKED_KEEP_CONTENTS)) return nullptr;
      cut = !(options & LOCKED_KEEP_CONTENTS);
      lock = (options & LOCKED_SHARED) ? LOCK_SH : LOCK_EX;
      flags = (access == LOCKED_ACCESS_WRITE ? O_WRONLY : O_RDWR) | O_CREAT;
      if (options & LOCKED_CREATE_NEW) flags |= O_EXCL | O_NOFOLLOW;
      stdioMode = access == LOCKED_ACCESS_WRITE ? "wb" : "r+b";
      break;
    default:
      SCENEDOC_DEBUGSTOP("file_mac_lockedopen");
      return nullptr;
  }

  // Non-blocking, so that opening a pipe cannot hang; blocking is restored for a plain file.
  const mode_t created = (options & LOCKED_OWNER_ONLY) ? 0600 : static_cast<mode_t>(kLockedNewFileMode);
  const int fd = openat(folder, path, flags | O_CLOEXEC | O_NONBLOCK, created);
  if (fd == -1) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    CloseKeepingErrno(fd);
    return nullptr;
  }
  const int fdFlags = fcntl(fd, F_GETFL);
  if (fdFlags == -1 || fcntl(fd, F_SETFL, fdFlags & ~O_NONBLOCK) == -1) {
    CloseKeepingErrno(fd);
    return nullptr;
  }

  if (flock(fd, lock | LOCK_NB) != 0 && !LocksUnsupported(errno)) {
    CloseKeepingErrno(fd);
    return nullptr;
  }
  // A new file is unlocked until here: one that a finder of left files removed in between is not
  // the file of that name any more, and is given up as a name someone else took.
  struct stat named;
  if ((options & LOCKED_CREATE_NEW) &&
      (fstatat(folder, path, &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino)) {
    close(fd);
    errno = EEXIST;
    return nullptr;
  }
  // fdopen never truncates, so "wb" keeps the contents of an appended file. The stream comes
  // before the contents are cut, and a new file goes again when there is none: a lack of memory
  // leaves the file as it found it.
  std::FILE* stream = fdopen(fd, stdioMode);
  if (!stream) {
    const int error = errno;
    if ((options & LOCKED_CREATE_NEW) && fstatat(folder, path, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == st.st_dev && named.st_ino == st.st_ino)
      unlinkat(folder, path, 0);
    close(fd);
    errno = error;
    return nullptr;
  }
  // Cut only now: a writer never empties a file that a locking reader still has open.
  if (cut && ftruncate(fd, 0) != 0) {
    const int error = errno;
    std::fclose(stream);
    errno = error;
    return nullptr;
  }
  return stream;
}

}  // namespace macos
}  // namespace scenedoc
