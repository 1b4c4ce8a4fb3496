// Processor count, clock, local time and ids of the Linux build.
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

Int32 ProcessorCount() {
  // The processors this process may run on, which a container or taskset may narrow.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  if (n < 1) return 1;
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<Int32>(n);
}

Int64 Milliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<Int64>(ts.tv_sec) * 1000 + static_cast<Int64>(ts.tv_nsec / 1000000);
}

void LocalTimeParts(UInt16 (&parts)[6]) {
  time_t now = time(nullptr);
  tm local{};
  if (!localtime_r(&now, &local)) {
    for (UInt16& p : parts) p = 0;
    return;
  }
  parts[0] = static_cast<UInt16>(local.tm_year + 1900);
  parts[1] = static_cast<UInt16>(local.tm_mon + 1);
  parts[2] = static_cast<UInt16>(local.tm_mday);
  parts[3] = static_cast<UInt16>(local.tm_hour);
  parts[4] = static_cast<UInt16>(local.tm_min);
  // A leap second reads as 60; the record keeps the usual range.
  parts[5] = static_cast<UInt16>(local.tm_sec > 59 ? 59 : local.tm_sec);
}

Int32 CurrentThreadId() { return static_cast<Int32>(syscall(SYS_gettid)); }

Int32 CurrentProcessId() { return static_cast<Int32>(getpid()); }

}  // namespace platform
}  // namespace scenedoc
