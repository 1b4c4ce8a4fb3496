#include "host_paths.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <string>
#include <vector>

#include "c4d_utf8_names.h"
#include "c4d_wholefile.h"
#include "host_native_files.h"
#include "host_runtime_internal.h"

namespace host {

namespace {

// A folder separator; Windows takes both.
bool IsSeparator(char c) {
#if defined(_WIN32)
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

}  // namespace

#if defined(_WIN32)
Bool EnsureFolder(const Filename& folder) {
  const std::string path = scenedoc::Utf8NameOf(folder.GetString());
  if (path.empty()) return false;
  std::string part;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || (IsSeparator(path[i]) && i > 0 && path[i - 1] != ':')) {
      part = path.substr(0, i);
      if (!MakeNativeFolder(part)) return false;
    }
  }
  return IsNativeFolder(path);
}
#else
#if defined(O_PATH)
constexpr int kFolderAccess = O_PATH;
#else
constexpr int kFolderAccess = O_RDONLY;  // no path-only opens here: a folder the user may read
#endif

// The folders missing on the way are made one in the other from the nearest that exists, opened
// once and judged by what was opened: a link swapped in for a folder of the path meanwhile cannot
// lead the making into the system's own folders, where nothing is made.
Bool EnsureFolder(const Filename& folder) {
  std::string at = scenedoc::Utf8NameOf(folder.GetString());
  while (at.size() > 1 && IsSeparator(at.back())) at.pop_back();
  if (at.empty()) return false;
  std::vector<std::string> missing;
  int fd = -1;
  while ((fd = open(at.c_str(), kFolderAccess | O_DIRECTORY | O_CLOEXEC)) < 0) {
    if (errno != ENOENT) return false;
    const size_t slash = at.rfind('/');
    const std::string name = slash == std::string::npos ? at : at.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return false;
    missing.push_back(name);
    at = slash == std::string::npos ? "." : slash == 0 ? "/" : at.substr(0, slash);
  }
  bool made = scenedoc::SystemFolderOfDescriptor(fd) == nullptr;
  for (auto name = missing.rbegin(); made && name != missing.rend(); ++name) {
    made = mkdirat(fd, name->c_str(), 0755) == 0 || errno == EEXIST;
    const int inner = made ? openat(fd, name->c_str(), kFolderAccess | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
    close(fd);
    fd = inner;
    made = fd >= 0;
  }
  if (fd >= 0) close(fd);
  return made;
}
#endif

Bool GeFExist(const Filename& name, Bool isFolder) {
  const std::string path = scenedoc::Utf8NameOf(name.GetString());
  return isFolder ? IsNativeFolder(path) : IsNativeFile(path);
}

Bool GeFCreateDir(const Filename& name) {
  // True when the folder was made or is one already.
  return MakeNativeFolder(scenedoc::Utf8NameOf(name.GetString()));
}

Bool GeFRename(const Filename& from, const Filename& to) {
  return RenameNativeFile(scenedoc::Utf8NameOf(from.GetString()), scenedoc::Utf8NameOf(to.GetString()));
}

Bool GeFKill(const Filename& name) {
  return RemoveNativeFile(scenedoc::Utf8NameOf(name.GetString()));
}

Filename GetPluginPath() {
  HostRuntime::Plugin* p = CurrentPluginRecord();
  return p != nullptr ? p->folder : Filename();
}

Filename GetHostFolder(Int32 selector) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return Filename();
  // A home whose copy failed gives a failed folder, which its caller must refuse; without a home
  // there is no folder to give: never one in the working folder.
  const Filename home = rt->Home();
  if (home.Failed() || !home.Content()) return home;
  const char* sub = nullptr;
  switch (selector) {
    case HOSTPATH_PREFS: sub = "prefs"; break;
    case HOSTPATH_TEMP: sub = "temp"; break;
    default: return Filename();
  }
  const Filename folder(home, Filename(sub));
  EnsureFolder(folder);
  return folder;
}

}  // namespace host
