// Folder listings and the removal of files no opener holds, for the Linux and the macOS layers:
// both lock their open files with flock, which is what tells a held file from a left one. And the
// removal of a file by its identity, which tells the file a write made from one put at its name.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "c4d_memory.h"
#include "platform_file.h"
#include "platform_unix_hold.h"
#include "platform_utf8.h"

namespace scenedoc {

namespace {

bool EntrySystemName(const Utf16Char* path, std::string& name) {
  return path && platform::Utf16ToUtf8(path, platform::Utf16Length(path), name) && !name.empty();
}

struct FolderClose {
  void operator()(DIR* folder) const { closedir(folder); }
};

// PlatformFileRemoveUnheld of name looked up in folder (AT_FDCWD: a path).
Bool RemoveUnheldAt(int folder, const Utf16Char* path) {
  std::string name;
  if (!EntrySystemName(path, name)) return false;
  // Not following a link, and not waiting on a pipe.
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat held;
  struct stat now;
  // Checked again once the lock is ours: the name may have been moved onto its target and
  // taken by another file in between.
  const bool removed = fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == held.st_dev &&
                       now.st_ino == held.st_ino && unlinkat(folder, name.c_str(), 0) == 0;
  close(fd);
  return removed;
}

// PlatformFileRemoveIdentified of name looked up in folder (AT_FDCWD: a path).
Bool RemoveIdentifiedAt(int folder, const Utf16Char* path, const PlatformFileIdentity& identity) {
  std::string name;
  struct stat now;
  return EntrySystemName(path, name) && fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(now.st_mode) && static_cast<UInt64>(now.st_dev) == identity.device &&
         static_cast<UInt64>(now.st_ino) == identity.number && unlinkat(folder, name.c_str(), 0) == 0;
}

// PlatformListFolder of path looked up in folder (AT_FDCWD: a path of its own).
Bool ListAt(int folder, const char* path, Bool (*found)(const Utf16Char* name, void* context), void* context) {
  const int fd = openat(folder, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Closed also when found throws.
  const std::unique_ptr<DIR, FolderClose> entries(fdopendir(fd));
  if (!entries) {
    if (errno == ENOMEM) NoteFailedAllocation();
    close(fd);
    return false;
  }
  std::vector<Utf16Char> units;
  while (const dirent* entry = readdir(entries.get())) {
    const std::string n = entry->d_name;
    if (n == "." || n == ".." || !platform::Utf8ToUtf16(entry->d_name, units)) continue;
    if (!found(units.data(), context)) break;
  }
  return true;
}

}  // namespace

Bool PlatformFileRemoveUnheld(const Utf16Char* path) { return RemoveUnheldAt(AT_FDCWD, path); }

Bool PlatformFileRemoveUnheldIn(const PlatformFolder* folder, const Utf16Char* name) {
  const int fd = PlatformFolderDescriptor(folder);
  return fd >= 0 && RemoveUnheldAt(fd, name);
}

Bool IdentifyDescriptor(int fd, PlatformFileIdentity& identity) {
  struct stat opened;
  if (fd < 0 || fstat(fd, &opened) != 0) return false;
  identity.device = static_cast<UInt64>(opened.st_dev);
  identity.number = static_cast<UInt64>(opened.st_ino);
  return true;
}

Bool PlatformFileRemoveIdentified(const Utf16Char* path, const PlatformFileIdentity& identity) {
  return RemoveIdentifiedAt(AT_FDCWD, path, identity);
}

Bool PlatformFileRemoveIdentifiedIn(const PlatformFolder* folder, const Utf16Char* name,
                                    const PlatformFileIdentity& identity) {
  const int fd = PlatformFolderDescriptor(folder);
  return fd >= 0 && RemoveIdentifiedAt(fd, name, identity);
}

Bool PlatformLinkRemoveIn(const PlatformFolder* folder, const Utf16Char* name) {
  const int fd = PlatformFolderDescriptor(folder);
  std::string entry;
  struct stat there;
  return fd >= 0 && EntrySystemName(name, entry) && fstatat(fd, entry.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISLNK(there.st_mode) && unlinkat(fd, entry.c_str(), 0) == 0;
}

Bool PlatformListFolder(const Utf16Char* folder, Bool (*found)(const Utf16Char* name, void* context),
                        void* context) {
  std::string name;
  return found && EntrySystemName(folder, name) && ListAt(AT_FDCWD, name.c_str(), found, context);
}

Bool PlatformListFolderIn(const PlatformFolder* folder, Bool (*found)(const Utf16Char* name, void* context),
                          void* context) {
  const int fd = PlatformFolderDescriptor(folder);
  return found && fd >= 0 && ListAt(fd, ".", found, context);
}

}  // namespace scenedoc
