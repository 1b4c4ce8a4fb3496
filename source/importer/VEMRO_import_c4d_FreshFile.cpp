#include "VEMRO_import_c4d_FreshFile.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <string>

#include "VEMRO_import_c4d_SystemReason.h"
#include "VEMRO_import_c4d_WidePath.h"
#include "c4d_filename.h"
#include "c4d_memory.h"
#include "c4d_utf8_names.h"
#include "c4d_wholefile.h"
#if !defined(_WIN32)
#include "platform_unix_hold.h"
#endif

namespace {

// Enough tries that only a folder filled on purpose runs out of them.
constexpr int kFreshNameTries = 64;
constexpr char kPartStart[] = ".vemro-part-";
constexpr std::size_t kPartDigits = 12;

std::string RandomFreshName() {
  static std::atomic<std::uint64_t> counter{0};
  static const std::uint64_t seed = [] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }();
  // A counter mixed into the seed: unique within the process, unguessable from outside.
  std::uint64_t x = seed + 0x9e3779b97f4a7c15ull * ++counter;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  x ^= x >> 31;
  static const char kHex[] = "0123456789abcdef";
  std::string name = kPartStart;
  for (std::size_t i = 0; i < kPartDigits; ++i, x >>= 4) name += kHex[x & 15];
  return name;
}

// A name RandomFreshName gives, in the system's narrow or wide characters.
template <typename C>
bool IsFreshPartName(const C* name) {
  std::size_t i = 0;
  for (; kPartStart[i] != 0; ++i)
    if (name[i] != static_cast<C>(kPartStart[i])) return false;
  for (std::size_t d = 0; d < kPartDigits; ++d, ++i)
    if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
  return name[i] == 0;
}

// The file being written, as the runner's signal handler knows it: told before it is created, then
// once created the file itself, so that a signal removes its name only while that leads to this
// file (never to one moved or linked there since), and forgotten once it has moved or is gone, or
// once its name was found taken.
class WatchedPart {
 public:
  explicit WatchedPart(const host::String& path) : _path(path) { scenedoc::WatchTemporaryFile(&path); }
  ~WatchedPart() { scenedoc::WatchTemporaryFile(nullptr); }
  WatchedPart(const WatchedPart&) = delete;
  WatchedPart& operator=(const WatchedPart&) = delete;

  // The file created, and where it was created in a folder opened (folder), its name in it (null:
  // it is removed by its path).
  void Made(const scenedoc::PlatformFileIdentity& made, int folder = -1, const host::String* name = nullptr) const {
    scenedoc::WatchTemporaryFile(&_path, name != nullptr ? folder : -1, name, &made);
  }

 private:
  const host::String& _path;
};

#if defined(_WIN32)

std::wstring FreshWide(const host::Filename& path) {
  return vemro::WidePathFromUtf8(scenedoc::Utf8NameOf(path.GetString()));
}

bool FreshIsReparsePoint(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// What an entry of the target's name found in the way means; on Failed, reason says why.
FreshFileResult FreshTargetTaken(DWORD attributes, int* reason) {
  if (FreshIsReparsePoint(attributes)) return FreshFileResult::TargetIsLink;
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    *reason = ReasonOfWindowsError(GetLastError());
    return FreshFileResult::Failed;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    *reason = EISDIR;
    return FreshFileResult::Failed;
  }
  return FreshFileResult::Kept;
}

// 0, or why not all of it was written.
int FreshWriteAll(HANDLE file, const void* bytes, std::size_t size) {
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr)) return ReasonOfWindowsError(GetLastError());
    if (written == 0) return EIO;
    p += written;
    size -= written;
  }
  return 0;
}

#else

// 0, or why not all of it was written.
int FreshWriteAll(int fd, const void* bytes, std::size_t size) {
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Closes the descriptor on every way out.
struct FreshDescriptor {
  int fd = -1;
  ~FreshDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// What an entry of the target's name found in the way means; on Failed, reason says why.
FreshFileResult FreshTargetTaken(int dir, const char* target, int* reason) {
  struct stat info;
  if (::fstatat(dir, target, &info, AT_SYMLINK_NOFOLLOW) != 0) {
    *reason = errno;
    return FreshFileResult::Failed;
  }
  if (S_ISLNK(info.st_mode)) return FreshFileResult::TargetIsLink;
  if (S_ISREG(info.st_mode)) return FreshFileResult::Kept;
  // A folder, a fifo or a device of the name: the file's place is taken.
  *reason = S_ISDIR(info.st_mode) ? EISDIR : EEXIST;
  return FreshFileResult::Failed;
}

// The entry name in dir is the open file fd.
bool FreshNamesFile(int dir, const char* name, int fd) {
  struct stat named;
  struct stat open;
  return ::fstat(fd, &open) == 0 && ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Moves from onto to within dir unless to exists (EEXIST then): never a file put there after the
// check replaced.
int FreshMoveNoReplace(int dir, const char* from, const char* to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return 0;
  // File systems (and kernels) without the flag: a new link fails on any entry of that name too.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  if (::linkat(dir, from, dir, to, 0) == 0) {
    ::unlinkat(dir, from, 0);
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOTSUP) return errno;
  // A file system without links either (FAT): only the check right before the rename is left.
  struct stat info;
  if (::fstatat(dir, to, &info, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(dir, from, dir, to) == 0 ? 0 : errno;
}

#endif

}  // namespace

host::Bool IsFolderLink(const host::Filename& folder) {
#if defined(_WIN32)
  return FreshIsReparsePoint(GetFileAttributesW(FreshWide(folder).c_str()));
#else
  struct stat info;
  return ::lstat(scenedoc::Utf8NameOf(folder.GetString()).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
#endif
}

FreshFileResult WriteFreshFile(const host::Filename& folder, const host::String& name,
                               const void* bytes, std::size_t size, const FreshNameSource& names,
                               int* reason) {
  int unasked = REASON_NONE;
  if (reason == nullptr) reason = &unasked;
  // A name cut short by a failed allocation names no folder or file: what the system then says
  // (no such file, say) is not why the write failed, memory is. The system's own want of memory
  // is counted as a failed allocation, so that the import fails as out of memory.
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  const auto failed = [reason, failedBefore](int why) {
    if (why == ENOMEM && scenedoc::GetFailedAllocationCount() == failedBefore) scenedoc::NoteFailedAllocation();
    *reason = scenedoc::GetFailedAllocationCount() != failedBefore ? ENOMEM : why;
    return FreshFileResult::Failed;
  };
  if (size > 0 && bytes == nullptr) return failed(EINVAL);
  const auto nextName = [&names] { return names ? names() : RandomFreshName(); };
#if defined(_WIN32)
  const DWORD folderAttributes = GetFileAttributesW(FreshWide(folder).c_str());
  if (FreshIsReparsePoint(folderAttributes)) return FreshFileResult::FolderIsLink;
  if (folderAttributes == INVALID_FILE_ATTRIBUTES) return failed(ReasonOfWindowsError(GetLastError()));
  if ((folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return failed(ENOTDIR);
  const std::wstring target = FreshWide(host::Filename(folder, host::Filename(name)));
  const DWORD targetAttributes = GetFileAttributesW(target.c_str());
  if (targetAttributes != INVALID_FILE_ATTRIBUTES) return FreshTargetTaken(targetAttributes, reason);
  for (int attempt = 0; attempt < kFreshNameTries; ++attempt) {
    const host::String partPath =
        host::Filename(folder, host::Filename(host::String(nextName().c_str()))).GetString();
    const std::wstring part = vemro::WidePathFromUtf8(scenedoc::Utf8NameOf(partPath));
    const WatchedPart watched(partPath);
    // CREATE_NEW fails on any entry of that name, links included, and a reparse point is never
    // opened through. The handle stays open until the file has moved, so that no other import
    // takes the file for one whose writer is gone; it shares only deletion, which the move and a
    // console handler's removal need.
    HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return failed(ReasonOfWindowsError(error));
    }
    BY_HANDLE_FILE_INFORMATION made;
    if (GetFileInformationByHandle(file, &made))
      watched.Made({made.dwVolumeSerialNumber,
                    (static_cast<scenedoc::UInt64>(made.nFileIndexHigh) << 32) | made.nFileIndexLow});
    // Without the replace flag the move fails on an entry of the target's name, one put there
    // after the check included.
    const int writeError = FreshWriteAll(file, bytes, size);
    const bool moved = writeError == 0 && MoveFileExW(part.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    const DWORD error = moved ? ERROR_SUCCESS : GetLastError();
    if (!moved) DeleteFileW(part.c_str());
    CloseHandle(file);
    if (moved) return FreshFileResult::Written;
    if (writeError != 0) return failed(writeError);
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
      return FreshTargetTaken(GetFileAttributesW(target.c_str()), reason);
    return failed(ReasonOfWindowsError(error));
  }
  return failed(EEXIST);
#else
  struct stat info;
  const std::string folderPath = scenedoc::Utf8NameOf(folder.GetString());
  if (::lstat(folderPath.c_str(), &info) != 0) return failed(errno);
  if (S_ISLNK(info.st_mode)) return FreshFileResult::FolderIsLink;
  // Everything below is relative to this descriptor, so the folder cannot be swapped for a link
  // between the checks and the writes.
  FreshDescriptor dir;
  dir.fd = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir.fd < 0) return errno == ELOOP ? FreshFileResult::FolderIsLink : failed(errno);
  // The system's own folders get no file, whatever the folder's path named when it was checked.
  if (scenedoc::SystemFolderOfDescriptor(dir.fd) != nullptr) return failed(REASON_SYSTEM_FOLDER);
  const std::string target = scenedoc::Utf8NameOf(name);
  if (::fstatat(dir.fd, target.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
    return FreshTargetTaken(dir.fd, target.c_str(), reason);
  if (errno != ENOENT) return failed(errno);
  for (int attempt = 0; attempt < kFreshNameTries; ++attempt) {
    const std::string part = nextName();
    const host::String partPath = host::Filename(folder, host::Filename(host::String(part.c_str()))).GetString();
    const WatchedPart watched(partPath);
    // O_EXCL fails on any entry of that name, a dangling link included.
    FreshDescriptor file;
    file.fd = ::openat(dir.fd, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file.fd < 0) {
      if (errno == EEXIST || errno == EINTR) continue;
      return failed(errno);
    }
    // Removed on a signal in this folder, whatever its path names by then; a name cut short by a
    // lost allocation is not told.
    scenedoc::PlatformFileIdentity made;
    const scenedoc::Int failedBeforeName = scenedoc::GetFailedAllocationCount();
    const host::String partName(part.c_str());
    if (scenedoc::IdentifyDescriptor(file.fd, made)) {
      if (scenedoc::GetFailedAllocationCount() == failedBeforeName) watched.Made(made, dir.fd, &partName);
      else watched.Made(made);
    }
    // Locked until it has moved, by a second descriptor that outlives the writing one: no other
    // import takes it for a file whose writer is gone. One such import may have taken it before
    // the lock was ours: then it is that import's to remove, or gone already.
    FreshDescriptor held;
    const bool locked = ::flock(file.fd, LOCK_EX | LOCK_NB) == 0 && FreshNamesFile(dir.fd, part.c_str(), file.fd);
    if (locked) held.fd = ::fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
    if (held.fd < 0) {
      if (locked) ::unlinkat(dir.fd, part.c_str(), 0);
      continue;
    }
    int writeError = FreshWriteAll(file.fd, bytes, size);
    // A file system may tell of no room only as the file is closed.
    if (::close(file.fd) != 0 && writeError == 0) writeError = errno;
    file.fd = -1;
    const int moveError = writeError == 0 ? FreshMoveNoReplace(dir.fd, part.c_str(), target.c_str()) : -1;
    if (moveError == 0) return FreshFileResult::Written;
    ::unlinkat(dir.fd, part.c_str(), 0);
    if (moveError == EEXIST) return FreshTargetTaken(dir.fd, target.c_str(), reason);
    return failed(writeError != 0 ? writeError : moveError);
  }
  // Every name tried was taken.
  return failed(EEXIST);
#endif
}

host::Bool FileHoldsBytes(const host::Filename& folder, const host::String& name, const void* bytes,
                          std::size_t size) {
  if (size > 0 && bytes == nullptr) return false;
  const char* expected = static_cast<const char*>(bytes);
  char block[16384];
#if defined(_WIN32)
  const std::wstring path = FreshWide(host::Filename(folder, host::Filename(name)));
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER length;
  bool same = GetFileInformationByHandle(file, &info) &&
              (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
              GetFileSizeEx(file, &length) && static_cast<unsigned long long>(length.QuadPart) == size;
  for (std::size_t done = 0; same && done < size;) {
    const DWORD want = static_cast<DWORD>(size - done < sizeof block ? size - done : sizeof block);
    DWORD got = 0;
    same = ReadFile(file, block, want, &got, nullptr) && got > 0 && std::memcmp(block, expected + done, got) == 0;
    done += got;
  }
  CloseHandle(file);
  return same;
#else
  FreshDescriptor file;
  // Not following a link, and not waiting on a pipe put in the file's place.
  file.fd = ::open(scenedoc::Utf8NameOf(host::Filename(folder, host::Filename(name)).GetString()).c_str(),
                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat info;
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<unsigned long long>(info.st_size) != size)
    return false;
  for (std::size_t done = 0; done < size;) {
    const std::size_t want = size - done < sizeof block ? size - done : sizeof block;
    const ssize_t got = ::read(file.fd, block, want);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || std::memcmp(block, expected + done, static_cast<std::size_t>(got)) != 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
#endif
}

void RemoveAbandonedFreshFiles(const host::Filename& folder) noexcept {
#if defined(_WIN32)
  try {
    const std::wstring path = FreshWide(folder);
    if (path.empty() || FreshIsReparsePoint(GetFileAttributesW(path.c_str()))) return;
    WIN32_FIND_DATAW entry;
    struct Search {
      HANDLE handle;
      ~Search() {
        if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
      }
    } const search{FindFirstFileW((path + L"\\.vemro-part-*").c_str(), &entry)};
    if (search.handle == INVALID_HANDLE_VALUE) return;
    do {
      if (!IsFreshPartName(entry.cFileName)) continue;
      // Opened with no sharing: this fails while its writer still has it open.
      const std::wstring part = path + L"\\" + entry.cFileName;
      const HANDLE file = CreateFileW(part.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
      if (file == INVALID_HANDLE_VALUE) continue;
      BY_HANDLE_FILE_INFORMATION info;
      FILE_DISPOSITION_INFO dispose{};
      dispose.DeleteFile = TRUE;
      if (GetFileInformationByHandle(file, &info) &&
          (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0)
        SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose);
      CloseHandle(file);
    } while (FindNextFileW(search.handle, &entry));
  } catch (const std::bad_alloc&) {
    // Left for a later import.
  }
#else
  try {
    const std::string folderPath = scenedoc::Utf8NameOf(folder.GetString());
    FreshDescriptor dir;
    dir.fd = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir.fd < 0 || scenedoc::SystemFolderOfDescriptor(dir.fd) != nullptr) return;
    const int listed = ::fcntl(dir.fd, F_DUPFD_CLOEXEC, 0);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (entries == nullptr) {
      if (listed >= 0) ::close(listed);
      return;
    }
    while (const dirent* entry = ::readdir(entries)) {
      if (!IsFreshPartName(entry->d_name)) continue;
      // Not following a link, and not waiting on a pipe.
      FreshDescriptor part;
      part.fd = ::openat(dir.fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      struct stat info;
      // Its writer's lock tells a file being written from one whose writer is gone; checked again
      // once the lock is ours, as the name may have been moved away and taken by another file.
      if (part.fd >= 0 && ::fstat(part.fd, &info) == 0 && S_ISREG(info.st_mode) &&
          ::flock(part.fd, LOCK_EX | LOCK_NB) == 0 && FreshNamesFile(dir.fd, entry->d_name, part.fd))
        ::unlinkat(dir.fd, entry->d_name, 0);
    }
    ::closedir(entries);
  } catch (const std::bad_alloc&) {
    // Left for a later import.
  }
#endif
}
