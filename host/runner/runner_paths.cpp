#include "runner_paths.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "c4d_memory.h"
#include "c4d_wholefile.h"
#include "c4d_utf8_names.h"
#include "host_native_files.h"
#include "runner_file_kinds.h"

namespace runner {

namespace {

enum class Entry { None, Folder, File, Special, Unknown };

struct EntryFound {
  Entry kind = Entry::None;
  std::string what;  // Special: what it is; Unknown: why it cannot be looked at
};

// What a path names. A missing entry, or a path through a file (which the check of the folder
// tells), is none; any other failure is told by the system's reason.
EntryFound EntryAt(const std::string& path) {
#if defined(_WIN32)
  const std::wstring wide = host::WidePath(path);
  const DWORD a = GetFileAttributesW(wide.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) {
    const DWORD why = GetLastError();
    if (why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND || why == ERROR_DIRECTORY) return {};
    return {Entry::Unknown, "cannot be looked at (error " + std::to_string(why) + ")"};
  }
  if ((a & FILE_ATTRIBUTE_DIRECTORY) != 0) return {Entry::Folder, ""};
  // A device or a pipe opens as one; opened for no access, it is only asked what it is.
  const HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {Entry::File, ""};
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  if (type == FILE_TYPE_CHAR) return {Entry::Special, "a character device"};
  if (type == FILE_TYPE_PIPE) return {Entry::Special, "a pipe"};
  return {Entry::File, ""};
#else
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {Entry::Unknown, std::strerror(errno)};
  }
  if (S_ISDIR(st.st_mode)) return {Entry::Folder, ""};
  if (S_ISREG(st.st_mode)) return {Entry::File, ""};
  return {Entry::Special, host::NativeSpecialKind(st.st_mode)};
#endif
}

bool IsSeparator(char c) {
#if defined(_WIN32)
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

// A path that by its text names a folder: it ends in a separator, ".", or "..".
bool NamesAFolder(const std::string& path) {
  if (path.empty()) return false;
  size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1])) --start;
  const std::string last = path.substr(start);
  return last.empty() || last == "." || last == "..";
}

// Whether two full paths in their normal form name the same file: the same text (on Windows in
// any case), or two names of one existing file (a link to it, a hard link, a folder link on the way).
bool SameFile(const std::string& a, const std::string& b) {
#if defined(_WIN32)
  const std::wstring wa = host::WidePath(a), wb = host::WidePath(b);
  if (CompareStringOrdinal(wa.c_str(), -1, wb.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
  // Opened for no access, only to ask which file of which volume it is.
  const auto identify = [](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
    const HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return ok != FALSE;
  };
  BY_HANDLE_FILE_INFORMATION ia {}, ib {};
  return identify(wa, ia) && identify(wb, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
#else
  if (a == b) return true;
  struct stat sa {}, sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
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

#if !defined(_WIN32)
// The folders where the system keeps its devices, its processes and its state: what is there is
// no file of the user's, and a save writes, replaces or renames nothing there.
const char* SystemFolderOf(const std::string& resolved) {
  for (const char* folder : {"/dev", "/proc", "/sys"}) {
    const size_t n = std::strlen(folder);
    if (resolved.compare(0, n, folder) == 0 && (resolved.size() == n || resolved[n] == '/')) return folder;
  }
  return nullptr;
}

// Where a save onto target would write into a system folder: the target's own folder, or that of
// an entry its links lead to, at any depth (/dev/stdout leads to /proc/self/fd/1), each folder
// taken with every link in it resolved. The system folder, with the entry that lies there in at;
// null where none does, or where a folder cannot be resolved (the folder check tells why).
const char* SystemPlaceOf(const std::string& target, std::string& at) {
  at = target;
  // The system's own limit of links followed in one path.
  for (int hop = 0; hop <= 40; ++hop) {
    // Freed also when the copy below cannot be made.
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(FolderOf(at).c_str(), nullptr), &std::free);
    if (real == nullptr) {
      if (errno == ENOMEM) scenedoc::NoteFailedAllocation();
      return nullptr;
    }
    const std::string folder = real.get();
    if (const char* system = SystemFolderOf(folder)) return system;
    char next[4096];
    const ssize_t n = readlink(at.c_str(), next, sizeof next);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof next) return nullptr;
    // A relative link leads from the folder the link is in.
    at = next[0] == '/' ? std::string(next, static_cast<size_t>(n))
                        : (folder == "/" ? folder : folder + "/") + std::string(next, static_cast<size_t>(n));
  }
  return nullptr;
}
#endif

#if !defined(_WIN32)
// A target the user marked read-only: a save moves a new file over it, which the folder's rights
// allow, but would undo the mark without a word. The entry itself is judged: a save onto a link
// replaces the link and leaves the file it leads to. Root may write any file, so for root a
// file is read-only when no one has its write bit.
bool IsReadOnly(const std::string& target) {
  struct stat st {};
  if (lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  // EPERM: a file the system keeps unchanged (immutable). Other failures (a read-only file
  // system) are told by the folder's check.
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
}

constexpr char kReadOnly[] = "it is read-only; a save replaces no read-only file: make it writable or name another file";

constexpr char kNameAHome[] = "; name the home with --home DIR or VEMRO_HOST_HOME, or set HOME";
#endif

}  // namespace

void MakePathsAbsolute(Options& options) {
  options.home = host::AbsoluteNativePath(options.home);
  options.plugin = host::AbsoluteNativePath(options.plugin);
  for (Action& action : options.actions) {
    if (action.name != "open" && action.name != "import" && action.name != "save" && action.name != "load") continue;
    const bool folder = NamesAFolder(action.argument);
    action.argument = host::AbsoluteNativePath(action.argument);
    // The normal form drops what told a folder; a save target keeps a separator for the check.
    if (action.name == "save" && folder && !action.argument.empty() && !IsSeparator(action.argument.back()))
#if defined(_WIN32)
      action.argument += '\\';
#else
      action.argument += '/';
#endif
  }
}

bool IsUtf8Name(const std::string& name) {
  scenedoc::String text;
  return name.empty() || scenedoc::StringFromUtf8Name(name, text);
}

std::string WhyNoUtf8Name(const std::string& given, const std::string& full) {
  const char* takes = "the host takes names of files and folders only in UTF-8";
  if (!IsUtf8Name(given)) return std::string("the name is not UTF-8 text, and ") + takes + ": rename it";
  if (!IsUtf8Name(full))
    return "its full path " + full + " is not UTF-8 text, the current folder's name is not; " + takes +
           ": rename that folder, or run from one whose name is UTF-8 text";
  return std::string();
}

bool CheckNamesAreText(const Options& given, const Options& absolute, std::string& error) {
  // What names a file or folder: the option (or variable), the name as given, the name in use.
  struct Named {
    std::string what, name, full;
  };
  std::vector<Named> names = {{"--home", given.home, absolute.home}, {"--plugin", given.plugin, absolute.plugin}};
  for (size_t i = 0; i < given.actions.size() && i < absolute.actions.size(); ++i) {
    const Action& action = given.actions[i];
    if (action.name == "open" || action.name == "import" || action.name == "save" || action.name == "load")
      names.push_back({"--" + action.name, action.argument, absolute.actions[i].argument});
  }
  // The variables the runtime takes its home and plug-ins from; made absolute by the system's
  // calls, where the current folder is again part of the name.
  const std::string home = host::NativeVariable("VEMRO_HOST_HOME");
  if (given.home.empty()) names.push_back({"VEMRO_HOST_HOME", home, host::AbsoluteNativePath(home)});
#if !defined(_WIN32)
  const std::string user = host::NativeVariable("HOME");
  if (given.home.empty() && home.empty()) names.push_back({"HOME", user, host::AbsoluteNativePath(user)});
#endif
  const std::string plugins = host::NativeVariable("VEMRO_HOST_PLUGINS");
  if (given.plugin.empty()) names.push_back({"VEMRO_HOST_PLUGINS", plugins, host::AbsoluteNativePath(plugins)});
  for (const Named& n : names) {
    const std::string why = WhyNoUtf8Name(n.name, n.full);
    if (why.empty()) continue;
    error = n.what + " " + n.name + ": " + why;
    return false;
  }
  return true;
}

bool CheckSaveTargets(const Options& options, std::string& error) {
  for (const Action& action : options.actions) {
    if (action.name != "save") continue;
    const std::string& target = action.argument;
    const std::string folder = FolderOf(target);
    const std::string prefix = "--save " + target + ": ";
    const EntryFound found = EntryAt(target);
    if (found.kind == Entry::Folder) {
      error = prefix + "it is a folder; name the .c4d file to write";
      return false;
    }
    if (NamesAFolder(target)) {
      error = prefix + "it names a folder; name the .c4d file to write";
      return false;
    }
    if (found.kind == Entry::Unknown) {
      error = prefix + found.what;
      return false;
    }
    // The save would move its file over the device or pipe, for good.
    if (found.kind == Entry::Special) {
      error = prefix + "it is " + found.what + "; a save replaces only a regular file";
      return false;
    }
#if !defined(_WIN32)
    // /dev/stdout looks like the file standard output goes to; the save would replace the link.
    std::string at;
    if (const char* system = SystemPlaceOf(target, at)) {
      const std::string where = at == target ? std::string("it is in ") + system
                                             : "it is a link that leads to " + at + " in " + system;
      error = prefix + where + ", the system's own folder; a .c4d document is written to a file: name one";
      return false;
    }
#endif
    for (const Action& read : options.actions) {
      if ((read.name != "open" && read.name != "import") || !SameFile(target, read.argument)) continue;
      error = prefix + "it is the scene file that --" + read.name + " " + read.argument +
              " imports; the save would replace the scene: name the .c4d file to write";
      return false;
    }
    // A save over a file of another kind would lose it without a word.
    std::string what;
    if (found.kind == Entry::File && !MayReplaceBySave(target, what)) {
      error = prefix + what;
      return false;
    }
#if !defined(_WIN32)
    if (found.kind == Entry::File && IsReadOnly(target)) {
      error = prefix + kReadOnly;
      return false;
    }
#endif
    const EntryFound inside = EntryAt(folder);
    switch (inside.kind) {
      case Entry::None: error = prefix + "its folder " + folder + " does not exist"; return false;
      case Entry::Unknown: error = prefix + "its folder " + folder + ": " + inside.what; return false;
      case Entry::File:
      case Entry::Special: error = prefix + folder + " is not a folder"; return false;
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

bool CheckSaveTargetAtSave(const std::string& target, std::string& error) {
  const EntryFound found = EntryAt(target);
  std::string what;
  switch (found.kind) {
    case Entry::None: return true;
    case Entry::File:
      if (!MayReplaceBySave(target, what)) break;
#if !defined(_WIN32)
      if (IsReadOnly(target)) {
        what = kReadOnly;
        break;
      }
#endif
      return true;
    case Entry::Folder: what = "it is a folder; name the .c4d file to write"; break;
    case Entry::Special: what = "it is " + found.what + "; a save replaces only a regular file"; break;
    case Entry::Unknown: what = found.what; break;
  }
  error = "--save " + target + ": " + what;
  return false;
}

bool CheckFilesRead(const Options& options, std::string& error) {
  for (const Action& action : options.actions) {
    if (action.name != "open" && action.name != "import" && action.name != "load") continue;
    const EntryFound found = EntryAt(action.argument);
    if (found.kind != Entry::Special && found.kind != Entry::Folder) continue;
    error = "--" + action.name + " " + action.argument + ": it is " +
            (found.kind == Entry::Folder ? std::string("a folder") : found.what) + "; --" + action.name +
            " reads only a regular file";
    return false;
  }
  return true;
}

const char* SystemFolderLedTo(const std::string& folder) {
#if !defined(_WIN32)
  std::string at;
  if (const char* system = SystemPlaceOf(folder, at)) return system;
#endif
  return scenedoc::SystemFolderOnPath(host::PathFilename(folder));
}

bool CheckHome(const std::string& home, const std::string& named, std::string& error) {
  const std::string prefix = named + " " + home + ": ";
  // The run makes folders and writes files there.
  if (const char* system = SystemFolderLedTo(home)) {
    error = prefix + "it leads into " + system +
            " or onto its file system, the system's own folder, where a run keeps nothing: name another folder";
    return false;
  }
  const EntryFound found = EntryAt(home);
  switch (found.kind) {
    case Entry::Folder: break;
    case Entry::File:
    case Entry::Special: error = prefix + "it is not a folder; the stored settings are kept in a folder"; return false;
    case Entry::Unknown: error = prefix + found.what; return false;
    case Entry::None: {
      // The run makes a missing home, and every folder missing on the way, in the nearest that exists.
      std::string up = home;
      EntryFound there;
      while (there.kind == Entry::None && FolderOf(up) != up) {
        up = FolderOf(up);
        there = EntryAt(up);
      }
      if (there.kind == Entry::File || there.kind == Entry::Special) {
        error = prefix + "it cannot be made: " + up + " is not a folder";
        return false;
      }
      if (there.kind == Entry::Unknown) {
        error = prefix + "it cannot be made: " + up + ": " + there.what;
        return false;
      }
#if !defined(_WIN32)
      if (there.kind == Entry::Folder && access(up.c_str(), W_OK | X_OK) != 0) {
        error = prefix + "it cannot be made: cannot write into " + up + ": " + std::strerror(errno);
        return false;
      }
#endif
      return true;
    }
  }
#if !defined(_WIN32)
  // The run writes its settings and the import's material files in it.
  if (access(home.c_str(), W_OK | X_OK) != 0) {
    error = prefix + "cannot write into it: " + std::strerror(errno);
    return false;
  }
#endif
  return true;
}

#if !defined(_WIN32)
bool UserHomeWithoutHome(std::string& folder, std::string& error) {
  const uid_t user = getuid();
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  // Entries are short; a database that asks for more than a megabyte is not believed.
  constexpr size_t kMostBytes = size_t(1) << 20;
  size_t bytes = suggested > 0 && static_cast<size_t>(suggested) <= kMostBytes ? static_cast<size_t>(suggested) : 1024;
  const std::string prefix = "HOME is unset, empty or no full path, and user " + std::to_string(user);
  for (;;) {
    std::vector<char> buffer(bytes);
    struct passwd entry {};
    struct passwd* found = nullptr;
    const int why = getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found);
    if (why == ERANGE && bytes < kMostBytes) {
      bytes *= 2;
      continue;
    }
    if (why != 0) {
      error = prefix + "'s entry in the user database cannot be read: " + std::strerror(why) + kNameAHome;
      return false;
    }
    if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
      error = prefix + (found == nullptr ? " has no entry in the user database" : " has no home folder there") +
              kNameAHome;
      return false;
    }
    folder = found->pw_dir;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return true;
  }
}
#endif

host::NativeFile OpenToRead(const std::string& file, std::string& why) {
#if defined(_WIN32)
  host::NativeFile f = host::OpenNativeFile(file, "rb");
  if (!f) why = std::strerror(errno != 0 ? errno : EIO);
  return f;
#else
  // Opened without waiting: a fifo put where the file was after the check would keep a plain
  // open waiting for a writer for ever.
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // As an open of the library's: one the system had no memory for is a failed allocation.
    const int error = errno;
    if (error == ENOMEM) scenedoc::NoteFailedAllocation();
    why = std::strerror(error);
    return host::NativeFile();
  }
  struct stat st {};
  const bool looked = fstat(fd, &st) == 0;
  // The descriptor is closed before the reason is made, which may throw.
  if (!looked || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))) {
    const int error = errno;
    close(fd);
    why = looked ? std::string("it is ") + host::NativeSpecialKind(st.st_mode) + ", not a regular file"
                 : std::strerror(error);
    return host::NativeFile();
  }
  const int flags = fcntl(fd, F_GETFL);
  std::FILE* f = flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1 ? fdopen(fd, "rb") : nullptr;
  if (f == nullptr) {
    const int error = errno;
    close(fd);
    if (error == ENOMEM) scenedoc::NoteFailedAllocation();
    why = std::strerror(error);
  }
  return host::NativeFile(f);
#endif
}

bool TellUnreadable(const std::string& file, bool always) {
  errno = 0;
  std::string why;
  {
    const host::NativeFile f = OpenToRead(file, why);
    // A folder opens on some systems; its first read fails.
    if (f && std::fgetc(f.get()) == EOF && std::ferror(f.get()) != 0) why = std::strerror(errno != 0 ? errno : EIO);
  }
  if (why.empty() && !always) return false;
  std::fprintf(stderr, "vemro-host: cannot read %s%s%s\n", file.c_str(), why.empty() ? "" : ": ", why.c_str());
  return true;
}

}  // namespace runner
