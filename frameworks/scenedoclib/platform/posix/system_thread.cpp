// Thread start of the Linux build: detached POSIX threads with their own stack size.
#include <errno.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <new>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

namespace {

struct ThreadStart {
  ThreadRoutine routine;
  void* argument;
  Int32 priority;
};

void* Trampoline(void* p) {
  ThreadStart start = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  if (start.priority != THREADPRIO_NORMAL) {
    // Linux keeps a nice value per thread. Raising it may be refused without privileges; the
    // thread then simply runs at normal priority.
    pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (errno == 0) {
      nice += start.priority == THREADPRIO_ABOVE ? -1 : 1;
      setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
    }
  }
  start.routine(start.argument);
  return nullptr;
}

}  // namespace

ThreadHandle StartThread(ThreadRoutine routine, void* argument, Int64 stackSize, Int32 priority) {
  if (!routine) return nullptr;
  ThreadStart* start = new (std::nothrow) ThreadStart{routine, argument, priority};
  if (!start) return nullptr;

  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) {
    delete start;
    return nullptr;
  }
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  if (stackSize > 0) pthread_attr_setstacksize(&attr, static_cast<size_t>(stackSize));
  pthread_t thread{};
  int rc = pthread_create(&thread, &attr, &Trampoline, start);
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
