// Holds on files written by this process, for the Linux and the macOS layers: a second descriptor
// of the open file keeps its flock lock after the writer's own descriptor is closed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform_file.h"
#include "platform_unix_hold.h"
#include "platform_utf8.h"

namespace scenedoc {

struct PlatformHold {
  int fd = -1;
  int folder = AT_FDCWD;  // where name is looked up: a bound folder, or the current one for a path
  std::string name;       // the system's form of the held file's path or name
  mode_t newMode = 0666;  // a new file's mode before the umask
  bool createdPlain = true;  // created with newMode, as a file created by name is: its mode is set
};

namespace {

// False for an empty or broken path, and with errno ENOMEM when memory ran out.
bool HeldSystemName(const Utf16Char* path, std::string& name) noexcept {
  try {
    return path && platform::Utf16ToUtf8(path, platform::Utf16Length(path), name) && !name.empty();
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
}

// The held name still names the held file: nothing was moved onto it in the meantime.
bool NamesHeldFile(const PlatformHold* hold) {
  struct stat held;
  struct stat now;
  return fstat(hold->fd, &held) == 0 && fstatat(hold->folder, hold->name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
         now.st_dev == held.st_dev && now.st_ino == held.st_ino;
}

// The process's umask. Linux shows it; setting it to read it back would, for that moment, leave
// the files other threads create without it.
mode_t CurrentUmask() {
#if defined(__linux__)
  const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    // The line comes second, after the short name.
    char text[512];
    std::size_t got = 0;
    for (ssize_t n; got < sizeof text - 1 && (n = read(fd, text + got, sizeof text - 1 - got)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    close(fd);
    text[got] = 0;
    const char* line = std::strstr(text, "\nUmask:");
    if (line) {
      char* end = nullptr;
      const unsigned long mask = std::strtoul(line + 7, &end, 8);
      if (end != line + 7 && mask <= 0777) return static_cast<mode_t>(mask);
    }
  }
#endif
  const mode_t mask = umask(022);
  umask(mask);
  return mask;
}

#if defined(__linux__)
constexpr const char* kAccessAcl = "system.posix_acl_access";

// The file system keeps no ACLs: a file there has none.
bool NoAcls(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// The access ACL of the regular file old that target names in folder, in the system's binary
// form; empty for a file that has none. Asked through /proc by oldFd, the file open for no access,
// or where there is no /proc through the file opened to read (the same file, where the user may
// read it). False where it cannot be read, with errno ENOMEM when memory ran out.
bool ReadAccessAcl(int oldFd, int folder, const std::string& target, const struct stat& old, std::vector<char>& acl) {
  char path[40];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", oldFd);
  int fd = -1;
  if (access("/proc/self/fd", F_OK) != 0) {
    fd = openat(folder, target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened;
    if (fd < 0 || fstat(fd, &opened) != 0 || opened.st_dev != old.st_dev || opened.st_ino != old.st_ino) {
      if (fd >= 0) close(fd);
      return false;
    }
  }
  const auto get = [&](void* value, std::size_t size) {
    return fd >= 0 ? fgetxattr(fd, kAccessAcl, value, size) : getxattr(path, kAccessAcl, value, size);
  };
  bool read = false;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) {
      acl.clear();
      read = errno == ENODATA || NoAcls(errno);
      break;
    }
    try {
      acl.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      errno = ENOMEM;
      break;
    }
    const ssize_t got = get(acl.data(), acl.size());
    if (got >= 0) {
      acl.resize(static_cast<std::size_t>(got));
      read = true;
      break;
    }
    // Grown in between: asked again.
    if (errno != ERANGE) break;
  }
  const int why = errno;
  if (fd >= 0) close(fd);
  errno = why;
  return read;
}

// What the owning group may do (its entry within the mask) under the binary ACL acl: version 2,
// then entries of a 16-bit tag, 16-bit rights and a 32-bit id. Nothing for an ACL not of that form.
mode_t OwningGroupRights(const std::vector<char>& acl) {
  const auto field = [&acl](std::size_t at, std::size_t size) {
    unsigned long value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(acl[at + i]);
    return value;
  };
  if (acl.size() < 4 || (acl.size() - 4) % 8 != 0 || field(0, 4) != 2) return 0;
  unsigned long group = 0, mask = 07;
  for (std::size_t at = 4; at < acl.size(); at += 8) {
    if (field(at, 2) == 0x04) group = field(at + 2, 2) & 07;
    if (field(at, 2) == 0x10) mask = field(at + 2, 2) & 07;
  }
  return static_cast<mode_t>((group & mask) << 3);
}
#endif

// Gives the held file what the file it replaces at target has: its owner and group where the user
// may give them (root may), its access ACL (Linux) and its permission bits, set-id bits aside.
// Where the group cannot be kept, the new group gets nothing and others only what both others and
// the old group had, so that no one may do more with the file than before; an ACL, which names
// rights for that group, then goes too. In place of no file, or of a link (which is replaced, not
// written through), it gets what a file created by name gets: a held file created that way has
// it already. False where the file could not be given its rights.
bool TakeModeOf(const PlatformHold* hold, const std::string& target) {
  struct stat held;
  if (fstat(hold->fd, &held) != 0) return false;
  struct stat old;
#if defined(__linux__)
  // Looked at through one descriptor, so that the bits and the ACL are of one file.
  const int oldFd = openat(hold->folder, target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  const bool replaces = oldFd >= 0 && fstat(oldFd, &old) == 0 && S_ISREG(old.st_mode);
  std::vector<char> acl;
  const bool aclRead = replaces && ReadAccessAcl(oldFd, hold->folder, target, old, acl);
  if (oldFd >= 0) close(oldFd);
  if (replaces && !aclRead && errno == ENOMEM) return false;
#else
  const bool replaces = fstatat(hold->folder, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
#endif
  if (!replaces) {
    if (hold->createdPlain) return true;
    const mode_t mode = hold->newMode & ~CurrentUmask() & 0777;
    if ((held.st_mode & 07777) != mode) (void)fchmod(hold->fd, mode);
    return true;
  }
  mode_t mode = old.st_mode & 0777;
  // What the old owning group may do: its bits, or under an ACL its entry within the mask.
  mode_t groupRights = mode & 0070;
  bool groupKept = true;
  if (old.st_uid != held.st_uid || old.st_gid != held.st_gid) {
    // chown clears set-id bits; the bits are set after it.
    if (fchown(hold->fd, old.st_uid, old.st_gid) != 0)
      groupKept = old.st_gid == held.st_gid || fchown(hold->fd, static_cast<uid_t>(-1), old.st_gid) == 0;
  }
#if defined(__linux__)
  if (!aclRead) {
    groupRights = 0;  // the old file may have had an ACL that withheld more
  } else if (!acl.empty()) {
    groupRights = OwningGroupRights(acl);
  }
  // Before the bits: set on the file as created, the old bits would give its group the mask's rights.
  // A held file created by name may have an ACL from its folder's default one, which goes too.
  const bool aclCopied = aclRead && !acl.empty() && groupKept &&
                         fsetxattr(hold->fd, kAccessAcl, acl.data(), acl.size(), 0) == 0;
  if (!aclCopied && fremovexattr(hold->fd, kAccessAcl) != 0 && errno != ENODATA && !NoAcls(errno)) return false;
  if (!aclCopied) groupKept = groupKept && aclRead && acl.empty();
#endif
  if (!groupKept) mode = (mode & 0700) | (mode & (groupRights >> 3) & 0007);
  if ((held.st_mode & 07777) != mode && fchmod(hold->fd, mode) != 0) return (held.st_mode & 0077) == 0;
  return true;
}

}  // namespace

PlatformHold* HoldOpenDescriptor(int fd, const Utf16Char* path, int folder, unsigned newMode, Bool createdPlain) {
  if (fd < 0) return nullptr;
  std::unique_ptr<PlatformHold> hold(new (std::nothrow) PlatformHold);
  if (!hold) {
    errno = ENOMEM;
    return nullptr;
  }
  if (!HeldSystemName(path, hold->name)) return nullptr;
  hold->folder = folder;
  hold->newMode = static_cast<mode_t>(newMode);
  hold->createdPlain = createdPlain;
  // The copy shares the open file, and with it the lock.
  hold->fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return hold->fd >= 0 ? hold.release() : nullptr;
}

Bool PlatformNamesRegularFile(int folder, const Utf16Char* name) {
  std::string target;
  // A name that cannot be looked up counts as one: a temporary made for it stays its writer's alone.
  if (!HeldSystemName(name, target)) return true;
  struct stat st;
  return fstatat(folder, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

Bool PlatformHeldReplace(PlatformHold* hold, const Utf16Char* to) {
  std::string target;
  if (!hold || !HeldSystemName(to, target)) return false;
  // In a bound folder only a name of its own: a path would lead out of it again.
  if (hold->folder != AT_FDCWD && target.find('/') != std::string::npos) {
    errno = EINVAL;
    return false;
  }
  // A device, pipe or socket there (or a link to one) is not a file to replace: the move would
  // take its name for good. A folder the move itself refuses.
  struct stat there;
  if (fstatat(hold->folder, target.c_str(), &there, 0) == 0 && !S_ISREG(there.st_mode) && !S_ISDIR(there.st_mode)) {
    errno = EEXIST;
    return false;
  }
  // The contents must be on the disk before the name is, or a crash could leave an empty file.
  return TakeModeOf(hold, target) && fsync(hold->fd) == 0 && NamesHeldFile(hold) &&
         renameat(hold->folder, hold->name.c_str(), hold->folder, target.c_str()) == 0;
}

Bool PlatformHeldRemove(PlatformHold* hold) {
  return hold && NamesHeldFile(hold) && unlinkat(hold->folder, hold->name.c_str(), 0) == 0;
}

void PlatformHoldRelease(PlatformHold* hold) {
  if (!hold) return;
  close(hold->fd);
  delete hold;
}

}  // namespace scenedoc
