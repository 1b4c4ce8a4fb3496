#include "VEMRO_import_c4d_FreshFile.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdint>
#include <random>

#include "VEMRO_import_c4d_WidePath.h"
#include "c4d_filename.h"
#include "tolvek_StringUtil.h"

namespace {

// Enough tries that only a folder filled on purpose runs out of them.
constexpr int kFreshNameTries = 64;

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
  std::string name = ".vemro-part-";
  for (int i = 0; i < 12; ++i, x >>= 4) name += kHex[x & 15];
  return name;
}

#if defined(_WIN32)

std::wstring FreshWide(const host::Filename& path) {
  return vemro::WidePathFromUtf8(StringToUtf8(path.GetString()));
}

bool FreshIsReparsePoint(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool FreshWriteAll(HANDLE file, const void* bytes, std::size_t size) {
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr) || written == 0) return false;
    p += written;
    size -= written;
  }
  return true;
}

#else

bool FreshWriteAll(int fd, const void* bytes, std::size_t size) {
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closes the folder descriptor on every way out.
struct FreshFolderHandle {
  int fd = -1;
  ~FreshFolderHandle() {
    if (fd >= 0) ::close(fd);
  }
};

#endif

}  // namespace

host::Bool IsFolderLink(const host::Filename& folder) {
#if defined(_WIN32)
  return FreshIsReparsePoint(GetFileAttributesW(FreshWide(folder).c_str()));
#else
  struct stat info;
  return ::lstat(StringToUtf8(folder.GetString()).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
#endif
}

FreshFileResult WriteFreshFile(const host::Filename& folder, const host::String& name,
                               const void* bytes, std::size_t size, const FreshNameSource& names) {
  if (size > 0 && bytes == nullptr) return FreshFileResult::Failed;
  const auto nextName = [&names] { return names ? names() : RandomFreshName(); };
#if defined(_WIN32)
  const DWORD folderAttributes = GetFileAttributesW(FreshWide(folder).c_str());
  if (FreshIsReparsePoint(folderAttributes)) return FreshFileResult::FolderIsLink;
  if (folderAttributes == INVALID_FILE_ATTRIBUTES || (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return FreshFileResult::Failed;
  const std::wstring target = FreshWide(host::Filename(folder, host::Filename(name)));
  const DWORD targetAttributes = GetFileAttributesW(target.c_str());
  if (FreshIsReparsePoint(targetAttributes)) return FreshFileResult::TargetIsLink;
  if (targetAttributes != INVALID_FILE_ATTRIBUTES)
    return (targetAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FreshFileResult::Failed
                                                              : FreshFileResult::Kept;
  for (int attempt = 0; attempt < kFreshNameTries; ++attempt) {
    const std::wstring part =
        FreshWide(host::Filename(folder, host::Filename(host::String(nextName().c_str()))));
    // CREATE_NEW fails on any entry of that name, links included, and a reparse point is
    // never opened through.
    HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return FreshFileResult::Failed;
    }
    const bool written = FreshWriteAll(file, bytes, size);
    const bool closed = CloseHandle(file) != 0;
    if (written && closed && MoveFileExW(part.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
      return FreshFileResult::Written;
    DeleteFileW(part.c_str());
    return FreshFileResult::Failed;
  }
  return FreshFileResult::Failed;
#else
  struct stat info;
  const std::string folderPath = StringToUtf8(folder.GetString());
  if (::lstat(folderPath.c_str(), &info) != 0) return FreshFileResult::Failed;
  if (S_ISLNK(info.st_mode)) return FreshFileResult::FolderIsLink;
  // Everything below is relative to this descriptor, so the folder cannot be swapped for a link
  // between the checks and the writes.
  FreshFolderHandle dir;
  dir.fd = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir.fd < 0) return errno == ELOOP ? FreshFileResult::FolderIsLink : FreshFileResult::Failed;
  const std::string target = StringToUtf8(name);
  if (::fstatat(dir.fd, target.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(info.st_mode)) return FreshFileResult::TargetIsLink;
    return S_ISREG(info.st_mode) ? FreshFileResult::Kept : FreshFileResult::Failed;
  }
  if (errno != ENOENT) return FreshFileResult::Failed;
  for (int attempt = 0; attempt < kFreshNameTries; ++attempt) {
    const std::string part = nextName();
    // O_EXCL fails on any entry of that name, a dangling link included.
    const int fd = ::openat(dir.fd, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0666);
    if (fd < 0) {
      if (errno == EEXIST || errno == EINTR) continue;
      return FreshFileResult::Failed;
    }
    const bool written = FreshWriteAll(fd, bytes, size);
    const bool closed = ::close(fd) == 0;
    // A rename replaces an entry of the new name, a link included, and never writes through it.
    if (written && closed && ::renameat(dir.fd, part.c_str(), dir.fd, target.c_str()) == 0)
      return FreshFileResult::Written;
    ::unlinkat(dir.fd, part.c_str(), 0);
    return FreshFileResult::Failed;
  }
  return FreshFileResult::Failed;
#endif
}
