// Test hook for the out-of-memory paths: a test arms it so that one chosen allocation of the
// containers (and of the mapping registration) fails as if memory had run out. Disarmed by
// default; then each allocation costs one compare of a global with zero.
#pragma once

#include <cstdint>

// Allocations left until the armed one; 0 when disarmed.
inline std::uint32_t tolvek_allocFailCountdown = 0;

// Makes the nth hooked allocation from now fail (1: the next one); 0 disarms.
inline void tolvek_FailAllocation(std::uint32_t nth) { tolvek_allocFailCountdown = nth; }

// Allocations of the containers that failed so far, so a run can tell that it lost data.
inline std::uint32_t tolvek_allocFailures = 0;

// Called before each hooked allocation: true when it is the one armed to fail. Disarms itself.
inline bool tolvek_AllocationFails() {
  if (tolvek_allocFailCountdown == 0) return false;
  if (--tolvek_allocFailCountdown != 0) return false;
  ++tolvek_allocFailures;
  return true;
}

// Counts a real allocation failure of the containers; gives the block back for chaining.
template <typename T>
inline T* tolvek_Checked(T* block) {
  if (!block) ++tolvek_allocFailures;
  return block;
}
