#include "c4d_memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include "c4d_largepages.h"
#include "memory_testing.h"

namespace scenedoc {

namespace {

// Test switches. While all are off the hooks pay one relaxed load and a well-predicted branch.
// On until the first allocation has looked for a failing runner (below).
std::atomic<Bool> g_instrumented{true};
std::atomic<Int> g_failureCountdown{0};
std::atomic<Bool> g_counting{false};
std::atomic<Int> g_blockBalance{0};
std::atomic<MemoryAllocationObserver> g_observer{nullptr};
std::atomic<MemoryRunnerFailure> g_runnerFailure{nullptr};
std::once_flag g_runnerLookup;

void StoreInstrumented() {
  g_instrumented.store(g_failureCountdown.load() > 0 || g_counting.load() || g_observer.load() != nullptr ||
                           g_runnerFailure.load() != nullptr,
                       std::memory_order_relaxed);
}

// A copy of these hooks inside a library that keeps its symbols to itself (the material-file
// library) cannot be switched from outside: it takes the decision of a runner that fails
// allocations for a test, found by name in the process, so that the runner counts and fails its
// allocations in one sequence with everybody else's. Other programs have no such function.
void LookUpRunnerFailure() {
  std::call_once(g_runnerLookup, [] {
#if !defined(_WIN32)
    g_runnerFailure.store(reinterpret_cast<MemoryRunnerFailure>(dlsym(RTLD_DEFAULT, kMemoryRunnerFailureName)));
#endif
    StoreInstrumented();
  });
}

void UpdateInstrumented() {
  LookUpRunnerFailure();
  StoreInstrumented();
}

// True when this allocation is the one the countdown fails.
Bool InjectedFailure() {
  Int left = g_failureCountdown.load(std::memory_order_relaxed);
  while (left > 0) {
    if (g_failureCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) return left == 1;
  }
  return false;
}

// The same, the observer told of the allocation first, or the runner's decision.
Bool ObservedFailure(const void* caller) {
  LookUpRunnerFailure();
  if (!g_instrumented.load(std::memory_order_relaxed)) return false;
  if (const MemoryAllocationObserver observer = g_observer.load(std::memory_order_relaxed)) observer(caller);
  const Bool injected = InjectedFailure();
  const MemoryRunnerFailure runner = g_runnerFailure.load(std::memory_order_relaxed);
  return (runner != nullptr && runner(caller) != 0) || injected;
}

// Allocations of this thread the hooks could not serve, injected failures included.
SCENEDOC_THREAD_LOCAL Int t_failedAllocations = 0;

// Blocks from half a large page on take whole large pages: at most twice their size, and one
// fault each instead of hundreds of small-page faults.
constexpr Int kLargeBlockBytes = LARGE_PAGE_BYTES / 2;

void* Served(void* block) {
  if (!block) ++t_failedAllocations;
  return block;
}

Bool Refused() {
  ++t_failedAllocations;
  return true;
}

void AddToBlockBalance(Int delta) {
  if (g_counting.load(std::memory_order_relaxed)) g_blockBalance.fetch_add(delta, std::memory_order_relaxed);
}

}  // namespace

void SetMemoryFailureCountdown(Int n) {
  g_failureCountdown.store(n > 0 ? n : 0);
  UpdateInstrumented();
}

Int GetMemoryFailureCountdown() { return g_failureCountdown.load(); }

void SetMemoryBlockCounting(Bool on) {
  g_blockBalance.store(0);
  g_counting.store(on);
  UpdateInstrumented();
}

Int GetMemoryBlockBalance() { return g_blockBalance.load(); }

void SetMemoryAllocationObserver(MemoryAllocationObserver observer) {
  g_observer.store(observer);
  UpdateInstrumented();
}

void* MemAlloc(Int size) {
  if (size < 0) return nullptr;
  if (g_instrumented.load(std::memory_order_relaxed)) {
    if (ObservedFailure(__builtin_return_address(0)) && Refused()) return nullptr;
    AddToBlockBalance(1);
  }
  return Served(AllocLargePageBlock(size, kLargeBlockBytes));
}

void* MemAllocClear(Int size) {
  if (size < 0) return nullptr;
  if (g_instrumented.load(std::memory_order_relaxed)) {
    if (ObservedFailure(__builtin_return_address(0)) && Refused()) return nullptr;
    AddToBlockBalance(1);
  }
  if (size < kLargeBlockBytes) return Served(std::calloc(1, size == 0 ? 1 : static_cast<size_t>(size)));
  // Large blocks start and end on large pages (calloc's blocks do not), so they are cleared here,
  // without making them present: a large array is then backed as its owner fills it.
  void* block = Served(AllocLargePageBlock(size, kLargeBlockBytes));
  ClearBlock(block, size);
  return block;
}

void* MemRealloc(void* block, Int size) {
  if (size < 0) return nullptr;
  if (g_instrumented.load(std::memory_order_relaxed)) {
    if (ObservedFailure(__builtin_return_address(0)) && Refused()) return nullptr;
    if (!block) AddToBlockBalance(1);
  }
  // A grown block may have moved; large pages are advised over its whole ones.
  void* grown = Served(std::realloc(block, size == 0 ? 1 : static_cast<size_t>(size)));
  if (grown) AdviseLargePages(grown, size);
  return grown;
}

void FreeArrayBlock(void** block) {
  if (block) MemFree(*block);
}

Int GetFailedAllocationCount() { return t_failedAllocations; }

void NoteFailedAllocation() { ++t_failedAllocations; }

void MemFreeBlock(void* block) {
  if (block && g_instrumented.load(std::memory_order_relaxed)) AddToBlockBalance(-1);
  std::free(block);
}

}  // namespace scenedoc
