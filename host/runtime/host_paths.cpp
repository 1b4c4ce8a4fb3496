#include "host_paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "host_runtime_internal.h"

namespace host {

namespace {

int MakeDir(const std::string& path) {
#if defined(_WIN32)
  return mkdir(path.c_str());
#else
  return mkdir(path.c_str(), 0755);
#endif
}

// A folder separator; Windows takes both.
bool IsSeparator(char c) {
#if defined(_WIN32)
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

}  // namespace

Bool EnsureFolder(const Filename& folder) {
  const std::string path = ToUtf8(folder.GetString());
  if (path.empty()) return false;
  std::string part;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || (IsSeparator(path[i]) && i > 0 && path[i - 1] != ':')) {
      part = path.substr(0, i);
      if (MakeDir(part) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Bool GeFExist(const Filename& name, Bool isFolder) {
  const std::string path = ToUtf8(name.GetString());
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  return isFolder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

Bool GeFCreateDir(const Filename& name) {
  const std::string path = ToUtf8(name.GetString());
  if (path.empty()) return false;
  if (MakeDir(path) != 0 && errno != EEXIST) return false;
  return GeFExist(name, true);
}

Bool GeFRename(const Filename& from, const Filename& to) {
  const std::string a = ToUtf8(from.GetString());
  const std::string b = ToUtf8(to.GetString());
  return !a.empty() && !b.empty() && std::rename(a.c_str(), b.c_str()) == 0;
}

Bool GeFKill(const Filename& name) {
  const std::string path = ToUtf8(name.GetString());
  return !path.empty() && std::remove(path.c_str()) == 0;
}

Filename GetPluginPath() {
  HostRuntime::Plugin* p = CurrentPluginRecord();
  return p != nullptr ? p->folder : Filename();
}

Filename GetHostFolder(Int32 selector) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return Filename();
  const char* sub = nullptr;
  switch (selector) {
    case HOSTPATH_PREFS: sub = "prefs"; break;
    case HOSTPATH_TEMP: sub = "temp"; break;
    default: return Filename();
  }
  const Filename folder(rt->Home(), Filename(sub));
  EnsureFolder(folder);
  return folder;
}

}  // namespace host
