// Processor count and ids of the macOS build.
#include <unistd.h>

#include <atomic>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

Int32 ProcessorCount() {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  if (n < 1) return 1;
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<Int32>(n);
}

Int32 CurrentThreadId() {
  // The system's thread ids are 64-bit; a per-process number given to each thread on first use
  // is unique among the threads, fits 32 bits and is never handed out twice.
  static std::atomic<Int32> next{1};
  thread_local const Int32 id = next.fetch_add(1);
  return id;
}

Int32 CurrentProcessId() { return static_cast<Int32>(getpid()); }

}  // namespace platform
}  // namespace scenedoc
