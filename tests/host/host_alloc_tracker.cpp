// Replaces the global operator new and delete of the test program (and so of the plug-ins it
// loads) with versions that keep the live blocks in a small hash set of their own.
#include "host_alloc_tracker.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HOSTTEST_TRACKER_ON 0
#else
#define HOSTTEST_TRACKER_ON 1
#endif

namespace hosttest {

#if HOSTTEST_TRACKER_ON

namespace {

// Entries and buckets come from malloc: the set must not call operator new itself.
// Blocks are kept as numbers: they are only compared.
struct Entry {
  std::uintptr_t block;
  Entry* next;
};

constexpr std::size_t kBuckets = 1 << 16;
Entry* g_buckets[kBuckets];
long g_mismatches = 0;

std::mutex& Lock() {
  static std::mutex* lock = new (std::malloc(sizeof(std::mutex))) std::mutex();
  return *lock;
}

std::uintptr_t Key(const void* block) { return reinterpret_cast<std::uintptr_t>(block); }

std::size_t Bucket(std::uintptr_t key) { return (key >> 4) % kBuckets; }

void Add(std::uintptr_t block) {
  auto* e = static_cast<Entry*>(std::malloc(sizeof(Entry)));
  if (e == nullptr) std::abort();
  std::lock_guard<std::mutex> guard(Lock());
  Entry*& head = g_buckets[Bucket(block)];
  *e = Entry{block, head};
  head = e;
}

// True when the block was in the set.
bool Take(std::uintptr_t block) {
  Entry* found = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    for (Entry** e = &g_buckets[Bucket(block)]; *e != nullptr; e = &(*e)->next) {
      if ((*e)->block == block) {
        found = *e;
        *e = found->next;
        break;
      }
    }
    if (found == nullptr) ++g_mismatches;
  }
  std::free(found);
  return found != nullptr;
}

void* New(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  Add(reinterpret_cast<std::uintptr_t>(block));
  return block;
}

void Delete(void* block) {
  if (block == nullptr) return;
  Take(Key(block));
  std::free(block);
}

}  // namespace

bool AllocTrackerActive() { return true; }

bool MadeWithNew(const void* block) {
  std::lock_guard<std::mutex> guard(Lock());
  const std::uintptr_t key = Key(block);
  for (const Entry* e = g_buckets[Bucket(key)]; e != nullptr; e = e->next)
    if (e->block == key) return true;
  return false;
}

long DeleteMismatches() {
  std::lock_guard<std::mutex> guard(Lock());
  return g_mismatches;
}

#else

bool AllocTrackerActive() { return false; }
bool MadeWithNew(const void*) { return false; }
long DeleteMismatches() { return 0; }

#endif

}  // namespace hosttest

#if HOSTTEST_TRACKER_ON

void* operator new(std::size_t size) { return hosttest::New(size); }
void* operator new[](std::size_t size) { return hosttest::New(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return hosttest::New(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* block) noexcept { hosttest::Delete(block); }
void operator delete[](void* block) noexcept { hosttest::Delete(block); }
void operator delete(void* block, std::size_t) noexcept { hosttest::Delete(block); }
void operator delete[](void* block, std::size_t) noexcept { hosttest::Delete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { hosttest::Delete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { hosttest::Delete(block); }

#endif
