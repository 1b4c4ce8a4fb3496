// Processor count, clock, local time and ids of the Windows build.
#ifdef _WIN32

#include <windows.h>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

Int32 ProcessorCount() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  UInt32 mask = static_cast<UInt32>(info.dwActiveProcessorMask & 0xFFFFFFFFu);
  Int32 count = 0;
  for (; mask; mask &= mask - 1) ++count;
  if (count < 1) count = 1;

  // Machines with more than one processor group report all of them only through this call,
  // which older systems lack; so it is looked up at run time.
  using ActiveProcessorCountFn = DWORD(WINAPI*)(WORD);
  HMODULE kernel = GetModuleHandleW(L"kernel32");
  if (kernel) {
    auto fn = reinterpret_cast<ActiveProcessorCountFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "GetActiveProcessorCount")));
    if (fn) {
      DWORD all = fn(0xFFFF);
      if (all > static_cast<DWORD>(count)) count = all > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<Int32>(all);
    }
  }
  return count;
}

Int64 Milliseconds() {
  // The performance counter neither wraps (as timeGetTime's 32-bit count does after 49 days)
  // nor goes backwards.
  static const Int64 frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<Int64>(f.QuadPart > 0 ? f.QuadPart : 1);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  Int64 ticks = static_cast<Int64>(now.QuadPart);
  return (ticks / frequency) * 1000 + (ticks % frequency) * 1000 / frequency;
}

void LocalTimeParts(UInt16 (&parts)[6]) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  parts[0] = t.wYear;
  parts[1] = t.wMonth;
  parts[2] = t.wDay;
  parts[3] = t.wHour;
  parts[4] = t.wMinute;
  parts[5] = t.wSecond;
}

Int32 CurrentThreadId() { return static_cast<Int32>(GetCurrentThreadId()); }

Int32 CurrentProcessId() { return static_cast<Int32>(GetCurrentProcessId()); }

}  // namespace platform
}  // namespace scenedoc

#endif  // _WIN32
