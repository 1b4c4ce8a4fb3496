// Preloaded by a test into a program it starts (Linux, LD_PRELOAD): one call of the C library's
// VEMRO_FAIL_CALL (fopen, fdopen, opendir, fdopendir, realpath or dlopen) fails as when the system
// has no memory for it (null, errno ENOMEM; dlerror then says what the loader says when it
// cannot allocate): the VEMRO_FAIL_CALL_AT-th (1 when unset) of those whose file or folder has a
// path holding the text of VEMRO_FAIL_CALL_OF (any path when unset; a descriptor's path is the one
// the system gives for it). VEMRO_FAIL_CALL=dup fails a copy of a descriptor (fcntl F_DUPFD or
// F_DUPFD_CLOEXEC) as when the process has no descriptor left (EMFILE); from then on every fclose
// and unlinkat that succeeds leaves errno at ENOTTY, as a successful call of the C library may
// (stdio's own look at whether a stream is a terminal does), so that a test sees whether the
// program keeps the failure's reason or tells whatever errno holds later. Every other call goes on
// to the C library.
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<long> g_matching{0};

// Whether this call of function, on path, is the one to fail.
bool Fails(const char* function, const char* path) {
  const char* named = std::getenv("VEMRO_FAIL_CALL");
  if (named == nullptr || std::strcmp(named, function) != 0 || path == nullptr) return false;
  const char* mark = std::getenv("VEMRO_FAIL_CALL_OF");
  if (mark != nullptr && std::strstr(path, mark) == nullptr) return false;
  const char* at = std::getenv("VEMRO_FAIL_CALL_AT");
  const long n = at != nullptr ? std::atol(at) : 1;
  return g_matching.fetch_add(1) + 1 == n;
}

// Fails for the path the system gives for the descriptor.
bool FailsOn(const char* function, int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  char path[4096];
  const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
  if (n < 0) return false;
  path[n] = '\0';
  return Fails(function, path);
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

std::atomic<bool> g_dupFailed{false};

using Control = int (*)(int, int, ...);

// fcntl and fcntl64 alike: the argument is passed on as the C library passes it, a word.
int ControlOrFail(Control next, int fd, int command, va_list arguments) {
  void* argument = va_arg(arguments, void*);
  if ((command == F_DUPFD || command == F_DUPFD_CLOEXEC) && FailsOn("dup", fd)) {
    g_dupFailed.store(true);
    errno = EMFILE;
    return -1;
  }
  return next(fd, command, argument);
}

// What a successful call leaves in errno once the copy failed.
int Succeeded(int result) {
  if (result == 0 && g_dupFailed.load()) errno = ENOTTY;
  return result;
}

}  // namespace

extern "C" int fcntl(int fd, int command, ...) {
  static const auto next = Next<Control>("fcntl");
  va_list arguments;
  va_start(arguments, command);
  const int result = ControlOrFail(next, fd, command, arguments);
  va_end(arguments);
  return result;
}

extern "C" int fcntl64(int fd, int command, ...) {
  static const auto next = Next<Control>("fcntl64");
  va_list arguments;
  va_start(arguments, command);
  const int result = ControlOrFail(next, fd, command, arguments);
  va_end(arguments);
  return result;
}

extern "C" int fclose(FILE* stream) {
  static const auto next = Next<int (*)(FILE*)>("fclose");
  return Succeeded(next(stream));
}

extern "C" int unlinkat(int folder, const char* name, int flags) {
  static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
  return Succeeded(next(folder, name, flags));
}

extern "C" FILE* fopen(const char* path, const char* mode) {
  static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen");
  if (Fails("fopen", path)) {
    errno = ENOMEM;
    return nullptr;
  }
  return next(path, mode);
}

extern "C" FILE* fdopen(int fd, const char* mode) {
  static const auto next = Next<FILE* (*)(int, const char*)>("fdopen");
  if (FailsOn("fdopen", fd)) {
    errno = ENOMEM;
    return nullptr;
  }
  return next(fd, mode);
}

extern "C" DIR* opendir(const char* path) {
  static const auto next = Next<DIR* (*)(const char*)>("opendir");
  if (Fails("opendir", path)) {
    errno = ENOMEM;
    return nullptr;
  }
  return next(path);
}

extern "C" DIR* fdopendir(int fd) {
  static const auto next = Next<DIR* (*)(int)>("fdopendir");
  if (FailsOn("fdopendir", fd)) {
    errno = ENOMEM;
    return nullptr;
  }
  return next(fd);
}

extern "C" char* realpath(const char* path, char* resolved) {
  static const auto next = Next<char* (*)(const char*, char*)>("realpath");
  if (Fails("realpath", path)) {
    errno = ENOMEM;
    return nullptr;
  }
  return next(path, resolved);
}

namespace {
// The text the next dlerror gives after a failed dlopen, as the loader words it.
thread_local const char* g_loaderSaid = nullptr;
}  // namespace

extern "C" void* dlopen(const char* path, int flags) {
  static const auto next = Next<void* (*)(const char*, int)>("dlopen");
  if (Fails("dlopen", path)) {
    g_loaderSaid = "cannot create shared object descriptor: Cannot allocate memory";
    return nullptr;
  }
  return next(path, flags);
}

extern "C" char* dlerror() {
  static const auto next = Next<char* (*)()>("dlerror");
  if (const char* said = g_loaderSaid) {
    g_loaderSaid = nullptr;
    next();
    return const_cast<char*>(said);
  }
  return next();
}
