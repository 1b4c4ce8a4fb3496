// Preloaded by a test into a program it starts (Linux, LD_PRELOAD): right before the program moves
// a file whose name holds the text of VEMRO_HOLD_MOVE_OF onto its place, the program stops itself
// (SIGSTOP). The written file is then there until the test lets the program go on (SIGCONT),
// however fast its write, so that what the test does meanwhile lands in the middle of that write.
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>

#include <cstdlib>
#include <cstring>

namespace {

bool HeldMove(const char* from) {
  const char* mark = std::getenv("VEMRO_HOLD_MOVE_OF");
  return mark != nullptr && mark[0] != '\0' && from != nullptr && std::strstr(from, mark) != nullptr;
}

}  // namespace

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  using Move = int (*)(int, const char*, int, const char*);
  static const Move next = reinterpret_cast<Move>(dlsym(RTLD_NEXT, "renameat"));
  if (HeldMove(from)) raise(SIGSTOP);
  return next(fromFolder, from, toFolder, to);
}

extern "C" int rename(const char* from, const char* to) {
  using Move = int (*)(const char*, const char*);
  static const Move next = reinterpret_cast<Move>(dlsym(RTLD_NEXT, "rename"));
  if (HeldMove(from)) raise(SIGSTOP);
  return next(from, to);
}

// The importer moves its texture files into place without replacing what is there.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  using Move = int (*)(int, const char*, int, const char*, unsigned);
  static const Move next = reinterpret_cast<Move>(dlsym(RTLD_NEXT, "renameat2"));
  if (HeldMove(from)) raise(SIGSTOP);
  return next(fromFolder, from, toFolder, to, flags);
}
