#include "host_paths.h"

#include <string>

#include "c4d_utf8_names.h"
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
