// Test-only control over the memory hooks, so out-of-memory paths and what they give back can
// be checked. Not part of the library's public surface.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// The n-th following allocation or reallocation through the hooks (MemAlloc, MemAllocClear,
// MemRealloc and everything built on them) returns null, once; 0 (the default) switches it off.
void SetMemoryFailureCountdown(Int n);

// What is left of the countdown: 0 once the failure has happened or when off.
Int GetMemoryFailureCountdown();

// Switching on starts a fresh balance of blocks the hooks handed out minus blocks freed through
// them (a reallocation that moves a block counts for neither); off by default.
void SetMemoryBlockCounting(Bool on);
Int GetMemoryBlockBalance();

// Called at each allocation or reallocation through the hooks while set (null, the default: none),
// the failing one included, with the return address into the hook's caller, so that a test can
// note where the run allocates.
using MemoryAllocationObserver = void (*)(const void* caller);
void SetMemoryAllocationObserver(MemoryAllocationObserver observer);

// A program that fails allocations for a test (the allocation sweep's runner) exports a C function
// of this name and type: every copy of these hooks in the process, also one a library keeps to
// itself, asks it at each allocation or reallocation (the caller as above) and fails that one when
// it answers nonzero.
using MemoryRunnerFailure = int (*)(const void* caller);
constexpr const char* kMemoryRunnerFailureName = "VemroRunnerAllocationFails";

}  // namespace scenedoc
