#include "VEMRO_import_c4d_FileLock.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <utility>

#include "VEMRO_import_c4d_WidePath.h"
#include "c4d_filename.h"
#include "c4d_utf8_names.h"
#include "c4d_wholefile.h"

cFileLock::cFileLock(cFileLock&& other) noexcept { *this = std::move(other); }

#if defined(_WIN32)

cFileLock& cFileLock::operator=(cFileLock&& other) noexcept {
  if (this != &other) {
    Release();
    std::swap(_handle, other._handle);
  }
  return *this;
}

host::Bool cFileLock::Held() const { return _handle != nullptr; }

void cFileLock::Release() noexcept {
  if (_handle == nullptr) return;
  OVERLAPPED whole{};
  UnlockFileEx(static_cast<HANDLE>(_handle), 0, 1, 0, &whole);
  CloseHandle(static_cast<HANDLE>(_handle));
  _handle = nullptr;
}

FileLockResult cFileLock::Lock(const host::Filename& path, const std::function<void()>& waiting) {
  Release();
  const std::wstring wide = vemro::WidePathFromUtf8(scenedoc::Utf8NameOf(path.GetString()));
  if (wide.empty()) return FileLockResult::Failed;
  // A reparse point is opened as itself, never through, and then refused.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // No file system of Windows takes a name of more than 255 units; which error refuses one
    // differs between them.
    const std::size_t slash = wide.find_last_of(L"\\/");
    const std::size_t nameLength = slash == std::wstring::npos ? wide.size() : wide.size() - slash - 1;
    return nameLength > 255 ? FileLockResult::NameTooLong : FileLockResult::Failed;
  }
  _handle = file;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) {
    Release();
    return FileLockResult::Failed;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    Release();
    return FileLockResult::IsLink;
  }
  // The first byte stands for the whole file; it need not exist.
  OVERLAPPED first{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first))
    return FileLockResult::Locked;
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
    if (waiting) waiting();
    OVERLAPPED again{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &again)) return FileLockResult::Locked;
  }
  Release();
  return FileLockResult::Failed;
}

host::Bool cFileLock::RemoveBeside(const host::Filename& path) {
  if (_handle == nullptr) return false;
  const std::wstring wide = vemro::WidePathFromUtf8(scenedoc::Utf8NameOf(path.GetString()));
  if (wide.empty()) return false;
  return DeleteFileW(wide.c_str()) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND;
}

#else

namespace {

// Opened for the lookups in it alone where the system allows: a folder the user may write into
// but not list takes the lock file as before.
#if defined(O_PATH)
constexpr int kLockFolderAccess = O_PATH;
#else
constexpr int kLockFolderAccess = O_RDONLY;
#endif

}  // namespace

cFileLock& cFileLock::operator=(cFileLock&& other) noexcept {
  if (this != &other) {
    Release();
    std::swap(_fd, other._fd);
    std::swap(_folder, other._folder);
  }
  return *this;
}

host::Bool cFileLock::Held() const { return _fd >= 0; }

void cFileLock::Release() noexcept {
  // Closing the last descriptor of the open file drops its lock.
  if (_fd >= 0) ::close(_fd);
  if (_folder >= 0) ::close(_folder);
  _fd = _folder = -1;
}

host::Bool cFileLock::RemoveBeside(const host::Filename& path) {
  if (_fd < 0 || _folder < 0) return false;
  std::string folder, name;
  vemro::SplitFolderAndName(scenedoc::Utf8NameOf(path.GetString()), &folder, &name);
  if (name.empty()) return false;
  return ::unlinkat(_folder, name.c_str(), 0) == 0 || errno == ENOENT;
}

FileLockResult cFileLock::Lock(const host::Filename& path, const std::function<void()>& waiting) {
  Release();
  std::string folder, name;
  vemro::SplitFolderAndName(scenedoc::Utf8NameOf(path.GetString()), &folder, &name);
  if (name.empty()) {
    errno = 0;
    return FileLockResult::Failed;
  }
  _folder = ::open(folder.c_str(), kLockFolderAccess | O_DIRECTORY | O_CLOEXEC);
  if (_folder < 0) return FileLockResult::Failed;
  if (scenedoc::SystemFolderOfDescriptor(_folder) != nullptr) {
    Release();
    return FileLockResult::SystemFolder;
  }
  // O_NONBLOCK: a FIFO planted under the name must not stop the open.
  const int fd = ::openat(_folder, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int reason = errno;
    Release();
    errno = reason;
    if (errno == ENAMETOOLONG) return FileLockResult::NameTooLong;
    return errno == ELOOP ? FileLockResult::IsLink : FileLockResult::Failed;
  }
  _fd = fd;
  struct stat info;
  const bool looked = ::fstat(fd, &info) == 0;
  if (!looked || !S_ISREG(info.st_mode)) {
    // No plain file there: no reason of the system's.
    const int reason = looked ? 0 : errno;
    Release();
    errno = reason;
    return FileLockResult::Failed;
  }
  // flock, not fcntl: its lock belongs to this open file, so it holds against another open in
  // the same process too, and no other descriptor of the file can drop it.
  int result = ::flock(fd, LOCK_EX | LOCK_NB);
  if (result != 0 && errno == EWOULDBLOCK) {
    if (waiting) waiting();
    do {
      result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
  }
  if (result == 0) return FileLockResult::Locked;
  const int reason = errno;
  Release();
  errno = reason;
  return FileLockResult::Failed;
}

#endif
