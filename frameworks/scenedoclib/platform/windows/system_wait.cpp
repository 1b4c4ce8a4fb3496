// Yielding, sleeping and the spin-lock back-off of the Windows build.
#ifdef _WIN32

#include <windows.h>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

void YieldThread() { SwitchToThread(); }

void SleepMs(Int32 ms) { Sleep(ms > 0 ? static_cast<DWORD>(ms) : 0); }

// Passes of 1, 2, 4, 8, 16 and 32 pauses, then 969 yields (k from 64 to 1032), then 1 ms sleeps.
void SpinBackoff(Int32& k) {
  if (k <= 32) {
    for (Int32 i = 0; i < k; ++i) YieldProcessor();
    k *= 2;
  } else if (k <= 1032) {
    SwitchToThread();
    ++k;
  } else {
    Sleep(1);
  }
}

}  // namespace platform
}  // namespace scenedoc

#endif  // _WIN32
