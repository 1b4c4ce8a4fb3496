// Preloaded by a test into a program it starts (Linux, LD_PRELOAD): right before the program moves
// a file whose name holds the text of VEMRO_HOLD_MOVE_OF onto its place, or makes a folder whose
// name holds that of VEMRO_HOLD_MAKE_OF, the program stops itself (SIGSTOP). The written file is
// then there (the folder not yet) until the test lets the program go on (SIGCONT), however fast
// its work, so that what the test does meanwhile lands in the middle of it. So it does right
// after it created a file whose name holds the text of VEMRO_HOLD_CREATED_OF, before it writes it,
// and right before it removes an entry whose name holds that of VEMRO_HOLD_REMOVE_OF, and right after
// it moved (or exchanged) a file whose name holds the text of VEMRO_HOLD_MOVED_OF, and right before
// it makes a copy of a descriptor (F_DUPFD_CLOEXEC, a hold on a file it writes) of a file whose path
// holds the text of VEMRO_HOLD_COPY_OF.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Marked(const char* variable, const char* name) {
  const char* mark = std::getenv(variable);
  return mark != nullptr && mark[0] != '\0' && name != nullptr && std::strstr(name, mark) != nullptr;
}

bool HeldMove(const char* from) { return Marked("VEMRO_HOLD_MOVE_OF", from); }

// A move's result, once the program was stopped after it where it moved a marked file.
int AfterMove(int result, const char* from) {
  if (result == 0 && Marked("VEMRO_HOLD_MOVED_OF", from)) raise(SIGSTOP);
  return result;
}

}  // namespace

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  using Move = int (*)(int, const char*, int, const char*);
  static const Move next = reinterpret_cast<Move>(dlsym(RTLD_NEXT, "renameat"));
  if (HeldMove(from)) raise(SIGSTOP);
  return AfterMove(next(fromFolder, from, toFolder, to), from);
}

extern "C" int rename(const char* from, const char* to) {
  using Move = int (*)(const char*, const char*);
  static const Move next = reinterpret_cast<Move>(dlsym(RTLD_NEXT, "rename"));
  if (HeldMove(from)) raise(SIGSTOP);
  return AfterMove(next(from, to), from);
}

// The importer moves its texture files into place without replacing what is there.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  using Move = int (*)(int, const char*, int, const char*, unsigned);
  static const Move next = reinterpret_cast<Move>(dlsym(RTLD_NEXT, "renameat2"));
  if (HeldMove(from)) raise(SIGSTOP);
  return AfterMove(next(fromFolder, from, toFolder, to, flags), from);
}

extern "C" int mkdir(const char* path, mode_t mode) {
  using Make = int (*)(const char*, mode_t);
  static const Make next = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "mkdir"));
  if (Marked("VEMRO_HOLD_MAKE_OF", path)) raise(SIGSTOP);
  return next(path, mode);
}

extern "C" int mkdirat(int folder, const char* path, mode_t mode) {
  using Make = int (*)(int, const char*, mode_t);
  static const Make next = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "mkdirat"));
  if (Marked("VEMRO_HOLD_MAKE_OF", path)) raise(SIGSTOP);
  return next(folder, path, mode);
}

// The program's removals of an entry in a folder it opened: stopped right before one whose name
// holds the text of VEMRO_HOLD_REMOVE_OF.
extern "C" int unlinkat(int folder, const char* path, int flags) {
  using Remove = int (*)(int, const char*, int);
  static const Remove next = reinterpret_cast<Remove>(dlsym(RTLD_NEXT, "unlinkat"));
  if (Marked("VEMRO_HOLD_REMOVE_OF", path)) raise(SIGSTOP);
  return next(folder, path, flags);
}

// The program's opens that create a file in a folder it opened.
extern "C" int openat(int folder, const char* path, int flags, ...) {
  using Open = int (*)(int, const char*, int, ...);
  static const Open next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "openat"));
  // Its mode is there only where it may create.
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  const int fd = next(folder, path, flags, mode);
  if (fd >= 0 && (flags & O_CREAT) != 0 && Marked("VEMRO_HOLD_CREATED_OF", path)) raise(SIGSTOP);
  return fd;
}

extern "C" int fcntl(int fd, int command, ...) {
  using Control = int (*)(int, int, ...);
  static const Control next = reinterpret_cast<Control>(dlsym(RTLD_NEXT, "fcntl"));
  // Whatever the command takes, an integer or a pointer, is passed on as it came.
  va_list args;
  va_start(args, command);
  void* argument = va_arg(args, void*);
  va_end(args);
  if (command == F_DUPFD_CLOEXEC && std::getenv("VEMRO_HOLD_COPY_OF") != nullptr) {
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n > 0) {
      path[n] = '\0';
      if (Marked("VEMRO_HOLD_COPY_OF", path)) raise(SIGSTOP);
    }
  }
  return next(fd, command, argument);
}
