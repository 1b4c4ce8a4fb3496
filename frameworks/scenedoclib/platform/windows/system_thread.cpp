// Thread start of the Windows build.
#ifdef _WIN32

#include <windows.h>
#include <process.h>

#include <new>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

namespace {

struct ThreadStart {
  ThreadRoutine routine;
  void* argument;
};

unsigned __stdcall Trampoline(void* p) {
  ThreadStart start = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  start.routine(start.argument);
  return 0;
}

}  // namespace

ThreadHandle StartThread(ThreadRoutine routine, void* argument, Int64 stackSize, Int32 priority) {
  if (!routine) return nullptr;
  ThreadStart* start = new (std::nothrow) ThreadStart{routine, argument};
  if (!start) return nullptr;
  // Started suspended so that the priority is in place before the routine runs.
  uintptr_t h = _beginthreadex(nullptr, stackSize > 0 ? static_cast<unsigned>(stackSize) : 0, &Trampoline, start,
                               CREATE_SUSPENDED, nullptr);
  if (h == 0) {
    delete start;
    return nullptr;
  }
  HANDLE handle = reinterpret_cast<HANDLE>(h);
  if (priority == THREADPRIO_ABOVE)
    SetThreadPriority(handle, THREAD_PRIORITY_ABOVE_NORMAL);
  else if (priority == THREADPRIO_BELOW)
    SetThreadPriority(handle, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(handle);
  // The thread is never joined: its handle is closed now and the value serves only as a token.
  CloseHandle(handle);
  return reinterpret_cast<ThreadHandle>(h);
}

}  // namespace platform
}  // namespace scenedoc

#endif  // _WIN32
