// Test hook for the out-of-memory paths: a test arms it so that one chosen allocation of the
// containers (and of the mapping registration) fails as if memory had run out. Disarmed by
// default; then each allocation costs one compare of a global with zero.
#pragma once

#include <cstdint>

// Allocations left until the armed one; 0 when disarmed.
inline std::uint32_t tolvek_allocFailCountdown = 0;

// Makes the nth hooked allocation from now fail (1: the next one); 0 disarms.
inline void tolvek_FailAllocation(std::uint32_t nth) { tolvek_allocFailCountdown = nth; }

// Called before each hooked allocation: true when it is the one armed to fail. Disarms itself.
inline bool tolvek_AllocationFails() {
  if (tolvek_allocFailCountdown == 0) return false;
  return --tolvek_allocFailCountdown == 0;
}
