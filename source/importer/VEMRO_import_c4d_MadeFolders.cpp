#include "VEMRO_import_c4d_MadeFolders.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "VEMRO_import_c4d_WidePath.h"
#include "c4d_filename.h"
#include "tolvek_StringUtil.h"

namespace {

#if defined(_WIN32)

// True when the folder exists afterwards; made tells whether this call made it.
bool MakeOneFolder(const std::wstring& path, bool* made) {
  *made = CreateDirectoryW(path.c_str(), nullptr) != 0;
  if (*made) return true;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Removes the folder only when it is empty.
void RemoveEmptyFolder(const std::wstring& path) noexcept { RemoveDirectoryW(path.c_str()); }

#else

bool MakeOneFolder(const std::string& path, bool* made) {
  *made = ::mkdir(path.c_str(), 0777) == 0;
  if (*made) return true;
  struct stat info;
  return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void RemoveEmptyFolder(const std::string& path) noexcept { ::rmdir(path.c_str()); }

#endif

}  // namespace

host::Bool cMadeFolders::Make(const host::Filename& folder) {
#if defined(_WIN32)
  const NativePath path = vemro::WidePathFromUtf8(StringToUtf8(folder.GetString()));
#else
  const NativePath path = StringToUtf8(folder.GetString());
#endif
  if (path.empty()) return false;
  // Listed before it is made: a folder made must never be one the list had no room for.
  _made.push_back(path);
  bool made = false;
  const bool exists = MakeOneFolder(path, &made);
  if (!made) _made.pop_back();
  return exists;
}

void cMadeFolders::RemoveEmpty() noexcept {
  for (auto it = _made.rbegin(); it != _made.rend(); ++it) RemoveEmptyFolder(*it);
  _made.clear();
}
