// Waiting of the macOS build: yielding, sleeping and the back-off of spin-lock waiters, which
// spin briefly and then give the processor away, but never sleep.
#include <sched.h>
#include <time.h>

#include <cerrno>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

namespace {

inline void CpuPause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  __asm__ __volatile__("yield");
#endif
}

// Longest spinning pass; after the passes of 1, 2, 4, 8 and 16 pauses a waiter yields.
constexpr Int32 kLongestSpin = 16;

}  // namespace

void YieldThread() { sched_yield(); }

void SleepMs(Int32 ms) {
  if (ms < 0) ms = 0;
  struct timespec left;
  left.tv_sec = ms / 1000;
  left.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void SpinBackoff(Int32& k) {
  if (k <= kLongestSpin) {
    for (Int32 i = 0; i < k; ++i) CpuPause();
    k *= 2;
    return;
  }
  sched_yield();
}

}  // namespace platform
}  // namespace scenedoc
