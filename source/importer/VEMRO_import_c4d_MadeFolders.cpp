#include "VEMRO_import_c4d_MadeFolders.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#endif

#include <cerrno>

#include "VEMRO_import_c4d_SystemReason.h"
#include "VEMRO_import_c4d_WidePath.h"
#include "c4d_filename.h"
#include "c4d_utf8_names.h"
#include "c4d_wholefile.h"

namespace {

#if defined(_WIN32)

// The volume and index of the open entry; false when it is no folder or a reparse point.
bool FolderIdentity(HANDLE folder, unsigned long* volume, unsigned long long* index) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(folder, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return false;
  *volume = info.dwVolumeSerialNumber;
  *index = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

HANDLE OpenFolderItself(const std::wstring& path, DWORD access) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

#else

// Closes the descriptor on every way out.
struct FolderDescriptor {
  int fd = -1;
  ~FolderDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The entry name in the folder parent is a folder itself (no link), of the given identity.
bool IsFolderAt(int parent, const char* name, struct stat* info) {
  return ::fstatat(parent, name, info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info->st_mode);
}

// A made folder is held only on a descriptor below this: half the process's descriptors stay for
// the import's own files. A new descriptor takes the lowest number free, so one at or above it
// means half of them are taken.
int HeldBelow() {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur / 2 > static_cast<rlim_t>(INT_MAX)) return INT_MAX;
  return static_cast<int>(limit.rlim_cur / 2);
}

#endif

}  // namespace

cMadeFolders::~cMadeFolders() {
  for (Made& made : _made) Release(made);
}

void cMadeFolders::Release(Made& made) noexcept {
#if defined(_WIN32)
  // Nothing held: see Made.
  (void)made;
#else
  if (made.fd >= 0) ::close(made.fd);
  made.fd = -1;
#endif
}

host::Bool cMadeFolders::Make(const host::Filename& folder, int* reason, int mode) {
  int unasked = REASON_NONE;
  if (reason == nullptr) reason = &unasked;
#if defined(_WIN32)
  (void)mode;  // the folder takes its parent's inherited rights
  Made made;
  made.path = vemro::WidePathFromUtf8(scenedoc::Utf8NameOf(folder.GetString()));
  if (made.path.empty()) {
    *reason = ENOENT;
    return false;
  }
  // Listed before it is made: a folder made must never be one the list had no room for.
  _made.push_back(made);
  if (CreateDirectoryW(made.path.c_str(), nullptr)) {
    const HANDLE handle = OpenFolderItself(made.path, FILE_READ_ATTRIBUTES);
    // A folder whose identity is unknown is never taken for the one made.
    const bool known = handle != INVALID_HANDLE_VALUE && FolderIdentity(handle, &_made.back().volume, &_made.back().index);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!known) _made.pop_back();
    return true;
  }
  _made.pop_back();
  *reason = ReasonOfWindowsError(GetLastError());
  const DWORD attributes = GetFileAttributesW(made.path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
  // A file in the way: no folder of that name can be made.
  *reason = ENOTDIR;
  return false;
#else
  Made made;
  std::string path = scenedoc::Utf8NameOf(folder.GetString());
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  vemro::SplitFolderAndName(path, &made.parent, &made.name);
  if (made.name.empty()) {
    *reason = ENOENT;
    return false;
  }
  // Made relative to its parent, whose identity is taken at the same time.
  FolderDescriptor parent;
  parent.fd = ::open(made.parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat info;
  if (parent.fd < 0 || ::fstat(parent.fd, &info) != 0) {
    *reason = errno;
    return false;
  }
  // Nothing is made in the system's own folders, judged by the parent opened, whatever its path
  // named when it was checked.
  if (scenedoc::SystemFolderOfDescriptor(parent.fd) != nullptr) {
    *reason = REASON_SYSTEM_FOLDER;
    return false;
  }
  made.parentDevice = info.st_dev;
  made.parentInode = info.st_ino;
  // Listed before it is made: a folder made must never be one the list had no room for.
  _made.push_back(made);
  if (::mkdirat(parent.fd, made.name.c_str(), static_cast<mode_t>(mode)) == 0) {
    FolderDescriptor madeFolder;
    madeFolder.fd = ::openat(parent.fd, made.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Without a descriptor its identity is taken by its name, and it is still removed when the
    // import fails. A folder whose identity is unknown is never taken for the one made.
    const bool known = madeFolder.fd >= 0 ? ::fstat(madeFolder.fd, &info) == 0
                                          : IsFolderAt(parent.fd, made.name.c_str(), &info);
    if (!known) {
      _made.pop_back();
      *reason = ENOENT;  // gone again at once
      return IsFolderAt(parent.fd, made.name.c_str(), &info);
    }
    Made& last = _made.back();
    last.device = info.st_dev;
    last.inode = info.st_ino;
    if (madeFolder.fd >= 0 && madeFolder.fd < HeldBelow()) {
      last.fd = madeFolder.fd;
      madeFolder.fd = -1;
    }
    return true;
  }
  _made.pop_back();
  *reason = errno;
  if (*reason != EEXIST) return false;
  if (::fstatat(parent.fd, made.name.c_str(), &info, 0) != 0) {
    *reason = errno;
    return false;
  }
  if (S_ISDIR(info.st_mode)) return true;
  // A file in the way: no folder of that name can be made.
  *reason = ENOTDIR;
  return false;
#endif
}

void cMadeFolders::RemoveEmpty() noexcept {
  for (auto it = _made.rbegin(); it != _made.rend(); ++it) {
#if defined(_WIN32)
    // Opened as itself: a reparse point in its place is not followed, and refused.
    const HANDLE handle = OpenFolderItself(it->path, DELETE | FILE_READ_ATTRIBUTES);
    if (handle != INVALID_HANDLE_VALUE) {
      unsigned long volume = 0;
      unsigned long long index = 0;
      FILE_DISPOSITION_INFO dispose{};
      dispose.DeleteFile = TRUE;
      // The removal of a folder that is not empty fails.
      if (FolderIdentity(handle, &volume, &index) && volume == it->volume && index == it->index)
        SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose);
      CloseHandle(handle);
    }
#else
    FolderDescriptor parent;
    parent.fd = ::open(it->parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info;
    // rmdir fails on a folder that is not empty.
    if (parent.fd >= 0 && ::fstat(parent.fd, &info) == 0 && info.st_dev == it->parentDevice &&
        info.st_ino == it->parentInode && IsFolderAt(parent.fd, it->name.c_str(), &info) &&
        info.st_dev == it->device && info.st_ino == it->inode)
      ::unlinkat(parent.fd, it->name.c_str(), AT_REMOVEDIR);
#endif
    Release(*it);
  }
  _made.clear();
}
