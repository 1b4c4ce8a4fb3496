/*
 * Replaces the program's global operator new and delete with malloc and free behind counters that
 * can make one chosen allocation fail. The new forms go through Allocate, which numbers a request,
 * refuses it or records its block; the delete forms go through Free, which takes the block out of
 * the record again. Counters and switches are atomics, while the set of live blocks sits behind a
 * spin lock. Watch must come before the counts are read, since it resets them; after StopWatching
 * they stay readable and frees still lower the live count.
 */
#include "importrun_allocation_switch.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "alloc_sites.h"

// Named apart from the other test files': the folder's files are compiled in batches.
namespace importtest {
namespace allocations {
namespace {

// --- nothrow allocations of one size ---
std::atomic<std::size_t> g_sizeToFail{0};
std::atomic<long> g_sizeSeen{0};
std::atomic<long> g_sizeFailAt{0};

// --- watching every allocation ---
std::atomic<bool> g_watching{false};
std::atomic<long> g_counted{0};
std::atomic<long> g_failAt{0};
std::atomic<std::size_t> g_markSize{0};
std::atomic<long> g_markMade{0};
std::atomic<long> g_markFreed{0};
std::atomic<void*> g_markBlock{nullptr};

// The tracked blocks: an open-addressed set of addresses in memory of its own (malloc), guarded by
// a spin lock, since the set must not allocate through the operators it serves.
constexpr std::size_t kSlots = std::size_t{1} << 20;
// Marks a slot whose block was freed. Resetting it to null instead would end a probe early and
// hide blocks stored further along; Track may reuse the slot.
void* const kRemoved = reinterpret_cast<void*>(std::uintptr_t{1});
void** g_slots = nullptr;
long g_live = 0;
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;

struct Locked {
  Locked() {
    while (g_lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Locked() { g_lock.clear(std::memory_order_release); }
};

// Mixes the address, then takes 20 bits of the product, so the result is always below kSlots.
std::size_t SlotOf(const void* block) {
  auto h = reinterpret_cast<std::uintptr_t>(block);
  h ^= h >> 17;
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h >> 20) & (kSlots - 1);
}

void Track(void* block) {
  const Locked lock;
  if (g_slots == nullptr) return;
  for (std::size_t i = SlotOf(block), n = 0; n < kSlots; i = (i + 1) & (kSlots - 1), ++n) {
    if (g_slots[i] == nullptr || g_slots[i] == kRemoved) {
      g_slots[i] = block;
      ++g_live;
      return;
    }
  }
  std::abort();  // more live blocks than the set holds: the test must watch less
}

// Passes over removed slots and stops at the first null one. A block made before Watch is not
// found and leaves g_live unchanged.
void Untrack(void* block) {
  const Locked lock;
  if (g_slots == nullptr || g_live == 0) return;
  for (std::size_t i = SlotOf(block), n = 0; n < kSlots && g_slots[i] != nullptr; i = (i + 1) & (kSlots - 1), ++n) {
    if (g_slots[i] == block) {
      g_slots[i] = kRemoved;
      --g_live;
      return;
    }
  }
}

// One allocation of any form, called from caller: null when it is the one to fail. Each one
// counted is noted where sites are recorded.
void* Allocate(std::size_t size, bool nothrow, const void* caller) {
  if (nothrow && size != 0 && size == g_sizeToFail.load()) {
    vemrotest::sites::Note(caller);
    if (g_sizeSeen.fetch_add(1) + 1 == g_sizeFailAt.load()) return nullptr;
  }
  // malloc(0) may return null, which callers would take for a failure, so one byte is asked for.
  if (!g_watching.load(std::memory_order_relaxed)) return std::malloc(size == 0 ? 1 : size);
  // Numbers start at 1, so a g_failAt of 0 matches none. With 3, the third request returns null:
  // it is counted but never tracked.
  const long n = g_counted.fetch_add(1) + 1;
  vemrotest::sites::Note(caller);
  if (n == g_failAt.load()) return nullptr;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) return nullptr;
  Track(block);
  if (nothrow && size == g_markSize.load() && g_markMade.load() == 0) {
    g_markMade.store(n);
    g_markBlock.store(block);
  }
  return block;
}

void Free(void* block) {
  if (block == nullptr) return;
  if (block == g_markBlock.load()) {
    // If the marked block was number 5 and 9 allocations are counted by now, numbers 6 to 9 were
    // made during its life.
    g_markFreed.store(g_counted.load());
    g_markBlock.store(nullptr);
  }
  // Must precede free: afterwards another thread could get the same address and track it, and this
  // call would remove that entry.
  Untrack(block);
  std::free(block);
}

void* AllocateOrThrow(std::size_t size, const void* caller) {
  void* block = Allocate(size, false, caller);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void FailNothrowOfSize(std::size_t size, long n) {
  g_sizeSeen.store(0);
  g_sizeFailAt.store(n);
  g_sizeToFail.store(size);
}

long NothrowOfSizeSeen() { return g_sizeSeen.load(); }

void Watch(long failAt, std::size_t markSize) {
  {
    const Locked lock;
    if (g_slots == nullptr) g_slots = static_cast<void**>(std::malloc(kSlots * sizeof(void*)));
    if (g_slots == nullptr) std::abort();
    std::memset(static_cast<void*>(g_slots), 0, kSlots * sizeof(void*));
    g_live = 0;
  }
  g_counted.store(0);
  g_failAt.store(failAt);
  g_markSize.store(markSize);
  g_markMade.store(0);
  g_markFreed.store(0);
  g_markBlock.store(nullptr);
  // Switched on last, once the set and the counters are reset.
  g_watching.store(true);
}

void StopWatching() {
  g_watching.store(false);
  g_failAt.store(0);
}

long Counted() { return g_counted.load(); }

long LiveBlocks() {
  const Locked lock;
  return g_live;
}

long MarkMade() { return g_markMade.load(); }
long MarkFreed() { return g_markFreed.load(); }

}  // namespace allocations
}  // namespace importtest

using importtest::allocations::Allocate;
using importtest::allocations::AllocateOrThrow;
using importtest::allocations::Free;

// The return address is taken here because inside a helper it would point into this operator, not
// at the code that allocates.
void* operator new(std::size_t size) { return AllocateOrThrow(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, true, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, true, __builtin_return_address(0));
}

void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }
