// Thread start of the macOS build: detached POSIX threads with their own stack size and a
// scheduling priority one step off the default.
#include <pthread.h>
#include <sched.h>

#include <new>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

namespace {

struct ThreadStart {
  ThreadRoutine routine;
  void* argument;
};

void* Trampoline(void* p) {
  const ThreadStart start = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  start.routine(start.argument);
  return nullptr;
}

// Moves the attribute's priority one step within what the default policy allows. A priority
// that cannot be set leaves the thread at normal priority.
void ApplyPriority(pthread_attr_t& attr, Int32 priority) {
  if (priority == THREADPRIO_NORMAL) return;
  int policy = SCHED_OTHER;
  sched_param param;
  if (pthread_attr_getschedpolicy(&attr, &policy) != 0 || pthread_attr_getschedparam(&attr, &param) != 0) return;
  const int low = sched_get_priority_min(policy);
  const int high = sched_get_priority_max(policy);
  int wanted = param.sched_priority + (priority == THREADPRIO_ABOVE ? 1 : -1);
  if (wanted < low) wanted = low;
  if (wanted > high) wanted = high;
  if (wanted == param.sched_priority) return;
  param.sched_priority = wanted;
  if (pthread_attr_setinheritsched(&attr, PTHREAD_EXPLICIT_SCHED) != 0) return;
  pthread_attr_setschedparam(&attr, &param);
}

}  // namespace

ThreadHandle StartThread(ThreadRoutine routine, void* argument, Int64 stackSize, Int32 priority) {
  if (!routine) return nullptr;
  ThreadStart* start = new (std::nothrow) ThreadStart{routine, argument};
  if (!start) return nullptr;

  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) {
    delete start;
    return nullptr;
  }
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  if (stackSize > 0) pthread_attr_setstacksize(&attr, static_cast<size_t>(stackSize));
  ApplyPriority(attr, priority);
  pthread_t thread{};
  int rc = pthread_create(&thread, &attr, &Trampoline, start);
  if (rc != 0 && priority != THREADPRIO_NORMAL) {
    // Refused scheduling settings: start at normal priority rather than not at all.
    pthread_attr_setinheritsched(&attr, PTHREAD_INHERIT_SCHED);
    rc = pthread_create(&thread, &attr, &Trampoline, start);
  }
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete start;
    return nullptr;
  }
  // Only a token that a thread was started: the detached thread may already be gone.
  return reinterpret_cast<ThreadHandle>(thread);
}

}  // namespace platform
}  // namespace scenedoc
