#include "runner_paths.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "host_native_files.h"

namespace runner {

namespace {

enum class Entry { None, Folder, Other };

Entry EntryAt(const std::string& path) {
#if defined(_WIN32)
  const DWORD a = GetFileAttributesW(host::WidePath(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return Entry::None;
  return (a & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Entry::Folder : Entry::Other;
#else
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return Entry::None;
  return S_ISDIR(st.st_mode) ? Entry::Folder : Entry::Other;
#endif
}

// The folder a full path names its file in ("/" for a file at the root).
std::string FolderOf(const std::string& path) {
#if defined(_WIN32)
  const size_t slash = path.find_last_of("\\/");
#else
  const size_t slash = path.rfind('/');
#endif
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

void MakePathsAbsolute(Options& options) {
  options.home = host::AbsoluteNativePath(options.home);
  options.plugin = host::AbsoluteNativePath(options.plugin);
  for (Action& action : options.actions) {
    if (action.name == "open" || action.name == "import" || action.name == "save" || action.name == "load")
      action.argument = host::AbsoluteNativePath(action.argument);
  }
}

bool CheckSaveTargets(const Options& options, std::string& error) {
  for (const Action& action : options.actions) {
    if (action.name != "save") continue;
    const std::string& target = action.argument;
    const std::string folder = FolderOf(target);
    const std::string prefix = "--save " + target + ": ";
    if (EntryAt(target) == Entry::Folder) {
      error = prefix + "it is a folder; name the .c4d file to write";
      return false;
    }
    switch (EntryAt(folder)) {
      case Entry::None: error = prefix + "its folder " + folder + " does not exist"; return false;
      case Entry::Other: error = prefix + folder + " is not a folder"; return false;
      case Entry::Folder: break;
    }
#if !defined(_WIN32)
    // The save writes a new file beside the target and moves it there: it needs the folder's
    // write and search rights.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
      error = prefix + "cannot write into its folder " + folder + ": " + std::strerror(errno);
      return false;
    }
#endif
  }
  return true;
}

}  // namespace runner
