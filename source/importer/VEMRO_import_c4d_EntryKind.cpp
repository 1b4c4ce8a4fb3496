/*
 * Looks at the entry itself first, through file attributes on Windows and lstat elsewhere, and
 * turns its type into words. Only a link is then looked through, to tell whether its target
 * exists. Each kind is a string literal, so callers may keep the pointer.
 */
#include "VEMRO_import_c4d_EntryKind.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>

#include "VEMRO_import_c4d_WidePath.h"
#include "c4d_filename.h"
#include "c4d_utf8_names.h"

cEntryFound EntryAt(const host::Filename& path) {
  cEntryFound found;
  const std::string name = scenedoc::Utf8NameOf(path.GetString());
  if (name.empty()) return found;
#if defined(_WIN32)
  const std::wstring wide = vemro::WidePathFromUtf8(name);
  const DWORD a = wide.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return found;
  if ((a & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // Its target looked at through it.
    const HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Access 0 asks only that the target opens, and the backup flag lets it be a folder. Any error
    // but the two not-found ones, such as access denied, leaves it "a link".
    const DWORD why = h == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    found.kind = why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? "a link that leads nowhere" : "a link";
    return found;
  }
  found.kind = (a & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "a folder" : "a file";
#else
  struct stat info;
  if (::lstat(name.c_str(), &info) != 0) return found;
  found.othersOwn = info.st_uid != ::geteuid();
  // Copied because the stat below overwrites info with the target's data.
  const mode_t mode = info.st_mode;
  if (S_ISLNK(mode)) {
    // Only ENOENT counts as leading nowhere; a loop of links (ELOOP) stays "a link".
    found.kind = ::stat(name.c_str(), &info) != 0 && errno == ENOENT ? "a link that leads nowhere" : "a link";
  } else if (S_ISDIR(mode)) {
    found.kind = "a folder";
  } else if (S_ISREG(mode)) {
    found.kind = "a file";
  } else if (S_ISFIFO(mode)) {
    found.kind = "a fifo";
  } else if (S_ISCHR(mode)) {
    found.kind = "a character device";
  } else if (S_ISBLK(mode)) {
    found.kind = "a block device";
  } else if (S_ISSOCK(mode)) {
    found.kind = "a socket";
  } else {
    found.kind = "no regular file";
  }
#endif
  return found;
}
