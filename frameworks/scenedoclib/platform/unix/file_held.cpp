// Holds on files written by this process, for the Linux and the macOS layers: a second descriptor
// of the open file keeps its flock lock after the writer's own descriptor is closed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform_file.h"
#include "platform_unix_hold.h"
#include "platform_utf8.h"

namespace scenedoc {

struct PlatformHold {
  int fd = -1;
  int folder = AT_FDCWD;  // where name is looked up: a bound folder, or the current one for a path
  std::string name;       // the system's form of the held file's path or name
  mode_t newMode = 0666;  // a new file's mode before the umask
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

// Gives the held file the mode it is to have at target (see PlatformHeldReplace). A mode the file
// system does not take leaves the file as it was created: readable by its owner alone.
void TakeModeOf(const PlatformHold* hold, const std::string& target) {
  struct stat held;
  if (fstat(hold->fd, &held) != 0) return;
  struct stat old;
  mode_t mode;
  if (fstatat(hold->folder, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)) {
    mode = old.st_mode & 0777;
    // Members of the file's new group would get the old group's rights, and those of the old
    // group only others' rights.
    if (old.st_gid != held.st_gid && fchown(hold->fd, static_cast<uid_t>(-1), old.st_gid) != 0)
      mode = (mode & 0700) | (mode & (mode >> 3) & 0007);
  } else {
    mode = hold->newMode & ~CurrentUmask() & 0777;
  }
  if ((held.st_mode & 07777) != mode) (void)fchmod(hold->fd, mode);
}

}  // namespace

PlatformHold* HoldOpenDescriptor(int fd, const Utf16Char* path, int folder, unsigned newMode) {
  if (fd < 0) return nullptr;
  std::unique_ptr<PlatformHold> hold(new (std::nothrow) PlatformHold);
  if (!hold) {
    errno = ENOMEM;
    return nullptr;
  }
  if (!HeldSystemName(path, hold->name)) return nullptr;
  hold->folder = folder;
  hold->newMode = static_cast<mode_t>(newMode);
  // The copy shares the open file, and with it the lock.
  hold->fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return hold->fd >= 0 ? hold.release() : nullptr;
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
  TakeModeOf(hold, target);
  // The contents must be on the disk before the name is, or a crash could leave an empty file.
  return fsync(hold->fd) == 0 && NamesHeldFile(hold) &&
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
