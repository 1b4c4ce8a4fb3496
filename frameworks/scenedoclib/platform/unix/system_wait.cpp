// Yielding, sleeping and the spin-lock back-off, shared by the Linux and macOS builds: waiters spin
// briefly, then give the processor away, but never sleep.
#include <errno.h>
#include <sched.h>
#include <time.h>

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

// Spinning ends after passes of 1, 2, 4, 8 and 16 pauses; from then on the waiter yields.
constexpr Int32 SPIN_LIMIT = 16;

}  // namespace

void YieldThread() { sched_yield(); }

void SleepMs(Int32 ms) {
  if (ms <= 0) {
    sched_yield();
    return;
  }
  timespec rest{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

void SpinBackoff(Int32& k) {
  if (k <= SPIN_LIMIT) {
    for (Int32 i = 0; i < k; ++i) CpuPause();
    k *= 2;
    return;
  }
  sched_yield();
}

}  // namespace platform
}  // namespace scenedoc
