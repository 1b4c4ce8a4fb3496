/*
 * Passes processor count, clock and local time on from the platform layer, compares floating-point
 * values by the distance of their bit patterns, and, outside Windows, judges whether a library
 * failed to load for want of memory.
 */
#include "c4d_system.h"

#include <cstring>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include "c4d_memory.h"
#include "platform_system.h"

namespace scenedoc {

Int32 GetCpuCount() {
  Int32 n = platform::ProcessorCount();
  if (n < 1) return 1;
  return n > CPU_COUNT_MAX ? CPU_COUNT_MAX : n;
}

Int64 GetTimerMilliseconds() { return platform::Milliseconds(); }

void GetSystemLocalTime(SystemLocalTime& record) {
  UInt16 parts[6] = {};
  platform::LocalTimeParts(parts);
  record.year = parts[0];
  record.month = parts[1];
  record.day = parts[2];
  record.hour = parts[3];
  record.minute = parts[4];
  record.second = parts[5];
}

namespace {

// |a - b| of two signed values without overflow: the unsigned difference of the larger minus
// the smaller is exact.
UInt64 Distance(Int64 a, Int64 b) {
  // The lowest and the highest Int64 give 2^64 - 1, which a signed subtraction could not hold.
  return a >= b ? static_cast<UInt64>(a) - static_cast<UInt64>(b)
                : static_cast<UInt64>(b) - static_cast<UInt64>(a);
}

}  // namespace

Bool FloatsNearlyEqual(Float32 a, Float32 b) {
  Int32 ia, ib;
  std::memcpy(&ia, &a, sizeof ia);
  std::memcpy(&ib, &b, sizeof ib);
  // From 1.0f the next 7 representable values pass and the 8th does not. A NaN equals itself here,
  // unlike with ==.
  return Distance(ia, ib) < 8;
}

Bool DoublesNearlyEqual(Float64 a, Float64 b) {
  Int64 ia, ib;
  std::memcpy(&ia, &a, sizeof ia);
  std::memcpy(&ib, &b, sizeof ib);
  return Distance(ia, ib) < 8;
}

#if !defined(_WIN32)
Bool LibraryLackedMemory(const char* said, const char* path, int flags) {
  static const char* const kWords[] = {"cannot allocate", "Cannot allocate memory", "out of memory",
                                       "cannot create shared object descriptor", "cannot create searchlist",
                                       "cannot create cache for search path", "cannot create scope list"};
  Bool lacked = false;
  for (const char* words : kWords)
    lacked = lacked || (said != nullptr && std::strstr(said, words) != nullptr);
  // The second try runs only when the words decided nothing. A null path is left out because
  // dlopen would return the main program for it and so seem to succeed.
  if (!lacked && path != nullptr && *path != 0) {
    if (void* again = dlopen(path, flags)) {
      // The handle served only as proof that loading works now, so its reference is given back.
      dlclose(again);
      lacked = true;
    }
  }
  if (lacked) NoteFailedAllocation();
  return lacked;
}
#endif

}  // namespace scenedoc
