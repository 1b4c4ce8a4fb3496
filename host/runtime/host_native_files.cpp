/*
 * Runs file, folder and environment calls on names held as UTF-8, with one set of bodies for
 * Windows and another for POSIX, picked by _WIN32. On Windows, names go in through WidePath and
 * come back through Utf8Path, and a name that cannot be converted turns into an empty string.
 * Failed system calls come back as a null handle, false, or an empty or unchanged result. On
 * POSIX, AbsoluteNativePath puts the current folder in front and SystemNormalPath splits, resolves
 * and rejoins the parts, consulting the file system only at a "..".
 */
#include "host_native_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "c4d_memory.h"
#include "c4d_utf8_names.h"
#include "host_resource_files.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dirent.h>
#include <unistd.h>
#endif

namespace host {

#if defined(_WIN32)

// The first conversion call only measures and the second fills. The length is passed explicitly,
// so n counts no terminator: the two bytes of "é" give n = 1.
std::wstring WidePath(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  // Bytes that are no UTF-8 would become U+FFFD, the name of another file: none instead.
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), &wide[0], n);
  return wide;
}

std::string Utf8Path(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  // A surrogate without its pair would become U+FFFD, the name of another file: none instead.
  const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()),
                                    nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()), &utf8[0], n,
                      nullptr, nullptr);
  return utf8;
}

NativeFile OpenNativeFile(const std::string& path, const char* mode) {
  NativeFile file(_wfopen(WidePath(path).c_str(), WidePath(mode).c_str()));
  if (!file && errno == ENOMEM) scenedoc::NoteFailedAllocation();
  return file;
}

namespace {

// The invalid value has every bit set, the directory bit included, so callers test for it before
// looking at single bits.
DWORD Attributes(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(WidePath(path).c_str());
}

}  // namespace

bool IsNativeFolder(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsNativeFile(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string NativeEntryKind(const std::string& path) {
  const DWORD a = Attributes(path);
  if (a == INVALID_FILE_ATTRIBUTES) return "";
  // Tested before the directory bit, because a link to a folder carries both. Opening without
  // FILE_FLAG_OPEN_REPARSE_POINT goes through to the target, and FILE_FLAG_BACKUP_SEMANTICS lets
  // that target be a folder.
  if ((a & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // Its target looked at through it.
    const HANDLE h = CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      return "a link";
    }
    // Only the two not-found errors count as a missing target; after another failure, such as
    // denied access, the answer stays "a link".
    const DWORD why = GetLastError();
    return why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? "a link that leads nowhere" : "a link";
  }
  return (a & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "a folder" : "a file";
}

// Creation is tried first and the check follows only a failure, so a folder that another process
// makes in the meantime still gives true.
bool MakeNativeFolder(const std::string& path) {
  return !path.empty() && (CreateDirectoryW(WidePath(path).c_str(), nullptr) || IsNativeFolder(path));
}

bool RenameNativeFile(const std::string& from, const std::string& to) {
  return !from.empty() && !to.empty() && _wrename(WidePath(from).c_str(), WidePath(to).c_str()) == 0;
}

bool RemoveNativeFile(const std::string& path) {
  return !path.empty() && _wremove(WidePath(path).c_str()) == 0;
}

std::vector<std::string> ListNativeFolder(const std::string& path) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE h = FindFirstFileW(WidePath(path + "/*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY) scenedoc::NoteFailedAllocation();
    return names;
  }
  // Takes the handle only after the check above: INVALID_HANDLE_VALUE is not null, so the
  // unique_ptr would hand it to FindClose.
  struct Close {
    void operator()(HANDLE search) const { FindClose(search); }
  };
  // Closed also when a name's copy throws.
  const std::unique_ptr<void, Close> search(h);
  // The search already holds its first entry, hence the test at the end; continue jumps to that
  // test, so skipped names still advance the search.
  do {
    const std::wstring n = found.cFileName;
    if (n == L"." || n == L"..") continue;
    // A name that is no Unicode text is left out, as a listing of the library leaves it out.
    const std::string name = Utf8Path(n);
    if (!name.empty()) names.push_back(name);
  } while (FindNextFileW(h, &found));
  return names;
}

std::string NativeVariable(const char* name) {
  const wchar_t* value = _wgetenv(WidePath(name).c_str());
  return value != nullptr ? Utf8Path(value) : std::string();
}

std::string AbsoluteNativePath(const std::string& path) {
  if (path.empty()) return path;
  const std::wstring wide = WidePath(path);
  // Without a buffer the call returns the size including the terminator, with a large enough one
  // the length without it: for "C:\a" n is 5 and got is 4. A got of n or more means the result no
  // longer fits, as when the current folder changed between the calls.
  const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  const DWORD got = GetFullPathNameW(wide.c_str(), n, &full[0], nullptr);
  if (got == 0 || got >= n) return path;
  full.resize(got);
  return Utf8Path(full);
}

#else

NativeFile OpenNativeFile(const std::string& path, const char* mode) {
  NativeFile file(std::fopen(path.c_str(), mode));
  // A stream the system had no memory for is a failed allocation, not a file that is not there.
  if (!file && errno == ENOMEM) scenedoc::NoteFailedAllocation();
  return file;
}

bool IsNativeFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsNativeFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const char* NativeSpecialKind(unsigned mode) {
  if (S_ISFIFO(mode)) return "a fifo";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

std::string NativeEntryKind(const std::string& path) {
  struct stat st {};
  if (path.empty() || lstat(path.c_str(), &st) != 0) return "";
  // lstat described the link itself; stat now follows it. Only ENOENT counts as a missing target,
  // so a loop of links stays "a link".
  if (S_ISLNK(st.st_mode))
    return stat(path.c_str(), &st) != 0 && errno == ENOENT ? "a link that leads nowhere" : "a link";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISREG(st.st_mode)) return "a file";
  return NativeSpecialKind(st.st_mode);
}

bool MakeNativeFolder(const std::string& path) {
  return !path.empty() && (mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && IsNativeFolder(path)));
}

bool RenameNativeFile(const std::string& from, const std::string& to) {
  return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveNativeFile(const std::string& path) { return !path.empty() && std::remove(path.c_str()) == 0; }

std::vector<std::string> ListNativeFolder(const std::string& path) {
  std::vector<std::string> names;
  struct Close {
    void operator()(DIR* d) const { closedir(d); }
  };
  // Closed also when a name's copy throws.
  const std::unique_ptr<DIR, Close> dir(opendir(path.c_str()));
  if (!dir) {
    // A listing the system had no memory for is a failed allocation, not an empty folder.
    if (errno == ENOMEM) scenedoc::NoteFailedAllocation();
    return names;
  }
  while (const dirent* e = readdir(dir.get())) {
    // Copied at once, since the next readdir may overwrite the entry.
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  return names;
}

std::string NativeVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : std::string();
}

namespace {

std::string JoinedPath(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += "/" + part;
  return path.empty() ? "/" : path;
}

// Empty parts are dropped, so "//a/b/" gives "a" and "b", and "/" gives none, which JoinedPath
// turns back into "/".
std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts;
  for (size_t at = 0; at < path.size();) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (end > at) parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

}  // namespace

// Where /a/link leads to /x/y, "/a/link/../b" has its parts a, link replaced by x, y at the "..",
// loses y and ends as "/x/b"; by the text alone it would be "/a/b".
std::string SystemNormalPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  const std::vector<std::string> given = PathParts(path);
  std::vector<std::string> parts;
  for (size_t i = 0; i < given.size(); ++i) {
    if (given[i] == ".") continue;
    if (given[i] != "..") {
      parts.push_back(given[i]);
      continue;
    }
    if (parts.empty()) continue;  // "/.." is "/"
    // The system goes up from where a link leads, not back to the folder holding the link.
    const std::string before = JoinedPath(parts);
    struct stat st {};
    // Only the last part matters here: if it is a real folder, dropping its name leads to its
    // parent even when an earlier part is a link.
    if (lstat(before.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      const bool folder = stat(before.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      const std::unique_ptr<char, decltype(&std::free)> resolved(folder ? realpath(before.c_str(), nullptr) : nullptr,
                                                                 &std::free);
      // After running out of memory the return below also leaves the rest as written. That rest
      // starts at the ".." itself: "/a/dead" and "/../b" are joined again.
      if (folder && !resolved && errno == ENOMEM) scenedoc::NoteFailedAllocation();
      // A link that leads to no folder: the system finds nothing below it, nor does the path as written.
      if (!resolved) return before + JoinedPath(std::vector<std::string>(given.begin() + i, given.end()));
      parts = PathParts(resolved.get());
    }
    // A link that leads to "/" leaves no parts, and ".." then stays at the root.
    if (!parts.empty()) parts.pop_back();
  }
  return JoinedPath(parts);
}

std::string AbsoluteNativePath(const std::string& path) {
  if (path.empty()) return path;
  if (path[0] == '/') return SystemNormalPath(path);
  std::string folder(256, '\0');
  while (getcwd(&folder[0], folder.size()) == nullptr) {
    // ERANGE means the buffer is too small, so it doubles from 256 bytes; the last size tried is 2
    // MiB.
    if (errno != ERANGE || folder.size() > (1u << 20)) return path;
    folder.resize(folder.size() * 2);
  }
  // Cuts the buffer at getcwd's terminator; otherwise the unused zero bytes would stand between
  // the folder and the path.
  folder.resize(std::strlen(folder.c_str()));
  return SystemNormalPath(folder + "/" + path);
}

#endif

Filename PathFilename(const std::string& utf8) {
#if defined(_WIN32)
  if (utf8.compare(0, 9, "preset://") != 0) {
    std::string native = utf8;
    for (char& c : native)
      if (c == '/') c = '\\';
    return Filename(FromUtf8(native));
  }
#endif
  return Filename(FromUtf8(utf8));
}

// On Windows the name goes through UTF-8 so that the other overload can replace its slashes.
Filename PathFilename(const Filename& name) {
#if defined(_WIN32)
  return PathFilename(scenedoc::Utf8NameOf(name.GetString()));
#else
  return name;
#endif
}

}  // namespace host
