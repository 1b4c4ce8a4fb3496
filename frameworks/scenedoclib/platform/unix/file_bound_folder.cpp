// Folders opened once for a whole-file write, for the Linux and the macOS layers, and judged by
// what was opened: a path checked by its text can be made to lead elsewhere (a link swapped in
// for one of its folders, a bind mount of /dev) between the check and the write.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <cerrno>
#include <memory>
#include <new>
#include <string>

#include "platform_unix_hold.h"
#include "platform_utf8.h"

namespace scenedoc {

struct PlatformFolder {
  int fd = -1;
};

namespace {

// Opened for nothing but the lookups in it where the system allows: a folder the user may write
// into but not list is written into as before.
#if defined(O_PATH)
constexpr int kFolderAccess = O_PATH;
#elif defined(O_SEARCH)
constexpr int kFolderAccess = O_SEARCH;
#else
constexpr int kFolderAccess = O_RDONLY;
#endif

}  // namespace

Int32 PlatformFolderJudge(int fd) {
  struct stat folder;
  if (fstat(fd, &folder) != 0) return PLATFORM_FOLDER_NOT_OPENED;
#if defined(__linux__)
  // Kinds that are the system's wherever they are mounted.
  struct statfs fs;
  if (fstatfs(fd, &fs) == 0) {
    switch (fs.f_type) {
      case PROC_SUPER_MAGIC: return PLATFORM_FOLDER_PROCESSES;
      case SYSFS_MAGIC: return PLATFORM_FOLDER_SYSTEM;
      case DEVPTS_SUPER_MAGIC: return PLATFORM_FOLDER_DEVICES;
      default: break;
    }
  }
#endif
  // /dev is a tmpfs (devtmpfs tells itself apart from no other): known by its device. Where one of
  // these folders is a plain folder of the root's file system, only that folder itself is refused.
  struct stat root;
  const bool rootKnown = stat("/", &root) == 0;
  const struct {
    const char* path;
    Int32 kind;
  } system[] = {{"/dev", PLATFORM_FOLDER_DEVICES}, {"/proc", PLATFORM_FOLDER_PROCESSES}, {"/sys", PLATFORM_FOLDER_SYSTEM}};
  struct stat at[3];
  bool known[3];
  for (int i = 0; i < 3; ++i) {
    known[i] = stat(system[i].path, &at[i]) == 0;
    if (!known[i] || at[i].st_dev != folder.st_dev) continue;
    if (at[i].st_ino == folder.st_ino || !rootKnown || root.st_dev != at[i].st_dev) return system[i].kind;
  }
  // A file system of its own mounted below one of them (/dev/shm, /dev/mqueue,
  // /proc/sys/fs/binfmt_misc) is theirs too: the folders above the one opened, up to the root,
  // are each compared with them.
  int up = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  struct stat here = folder;
  Int32 kind = PLATFORM_FOLDER_BOUND;
  // Deeper than any path the system takes.
  for (int depth = 0; up >= 0 && depth < 4096 && kind == PLATFORM_FOLDER_BOUND; ++depth) {
    const int parent = openat(up, "..", kFolderAccess | O_DIRECTORY | O_CLOEXEC);
    close(up);
    up = parent;
    struct stat above;
    if (up < 0 || fstat(up, &above) != 0) {
      // Above a folder the user may not search nothing more is looked at: the folder opened stays
      // one to write into, as it was.
      if (errno != EACCES) kind = PLATFORM_FOLDER_NOT_OPENED;
      break;
    }
    // The root is its own parent.
    if (above.st_dev == here.st_dev && above.st_ino == here.st_ino) break;
    for (int i = 0; i < 3; ++i) {
      if (known[i] && at[i].st_dev == above.st_dev && at[i].st_ino == above.st_ino) kind = system[i].kind;
    }
    here = above;
  }
  if (up >= 0) close(up);
  return kind;
}

PlatformFolder* PlatformFolderBind(const Utf16Char* path, Int32& refusal) {
  refusal = PLATFORM_FOLDER_NOT_OPENED;
  std::string name;
  try {
    if (!path || !platform::Utf16ToUtf8(path, platform::Utf16Length(path), name) || name.empty()) return nullptr;
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return nullptr;
  }
  std::unique_ptr<PlatformFolder> folder(new (std::nothrow) PlatformFolder);
  if (!folder) {
    errno = ENOMEM;
    return nullptr;
  }
  do {
    folder->fd = open(name.c_str(), kFolderAccess | O_DIRECTORY | O_CLOEXEC);
  } while (folder->fd < 0 && errno == EINTR);
  if (folder->fd < 0) return nullptr;
  refusal = PlatformFolderJudge(folder->fd);
  if (refusal != PLATFORM_FOLDER_BOUND) {
    const int reason = refusal == PLATFORM_FOLDER_NOT_OPENED ? errno : EPERM;
    close(folder->fd);
    errno = reason;
    return nullptr;
  }
  return folder.release();
}

void PlatformFolderRelease(PlatformFolder* folder) {
  if (!folder) return;
  close(folder->fd);
  delete folder;
}

int PlatformFolderDescriptor(const PlatformFolder* folder) { return folder ? folder->fd : -1; }

Bool PlatformFolderIsAt(const PlatformFolder* folder, const Utf16Char* path) {
  std::string name;
  try {
    if (!folder || !path || !platform::Utf16ToUtf8(path, platform::Utf16Length(path), name) || name.empty()) return false;
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
  struct stat held;
  struct stat there;
  if (fstat(folder->fd, &held) != 0) return false;
  if (stat(name.c_str(), &there) != 0) {
    if (errno != ENOTDIR) return false;
    // Told apart from a link or a folder put there: the folder's own name is a file now.
    std::size_t end = name.size();
    while (end > 1 && name[end - 1] == '/') --end;
    name.resize(end);
    const bool file = lstat(name.c_str(), &there) == 0 && !S_ISDIR(there.st_mode) && !S_ISLNK(there.st_mode);
    errno = file ? EEXIST : ENOTDIR;
    return false;
  }
  errno = 0;
  return S_ISDIR(there.st_mode) && there.st_dev == held.st_dev && there.st_ino == held.st_ino;
}

}  // namespace scenedoc
