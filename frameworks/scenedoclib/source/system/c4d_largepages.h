// Large pages for large blocks that are written once, front to back.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include "scenedoc_types.h"

namespace scenedoc {

// The size of a large page; smaller blocks hold none whole.
constexpr Int LARGE_PAGE_BYTES = Int(1) << 21;

// Asks the system for large pages over the whole large pages inside the block. Large arrays are
// written front to back once; with small pages their page faults cost more than the writing.
// Advice only: nothing changes where the system has no large pages.
void AdviseLargePages(void* block, Int bytes);

// Makes every page of a block about to be written in full present in one call, in large pages
// where they are advised: a page fault for each page costs more than the writing on a virtual
// machine. Contents stay as they are, also on the pages the block shares with its neighbours.
// True when the system did it; elsewhere the pages come with the first writes as ever.
Bool PopulateBlock(void* block, Int bytes);

// Gives the system back the whole small pages inside a block whose contents are no longer read:
// they take no memory until written again (then zeroed). Advice only: elsewhere nothing happens.
void ReleasePages(void* block, Int bytes);

// Makes a block read as zero. Where the system can drop pages (Linux: private memory reads as
// zero after it), the whole pages inside are given back instead of written, so they take memory
// only as the block's owner writes them; only the partial pages at its ends are written.
// Elsewhere every byte is written.
void ClearBlock(void* block, Int bytes);

// An uninitialised block of at least `bytes` (null when out of memory), freed with std::free.
// From `from` bytes on (at least one large page's worth by default) it starts on a large page and
// spans whole ones, all of them advised: a block only advised inside would still fault in up to
// two large pages' worth of small pages at its ends. Smaller blocks come from std::malloc.
void* AllocLargePageBlock(Int bytes, Int from = LARGE_PAGE_BYTES);

// A standard allocator over AllocLargePageBlock for working arrays that grow large. They live
// for one task, so their blocks take large pages from a quarter of one on: a large page costs
// less to fault in than the small pages of a quarter of one.
template <typename T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::bad_alloc();
    void* p = AllocLargePageBlock(static_cast<Int>(n * sizeof(T)), LARGE_PAGE_BYTES / 4);
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) { std::free(p); }
  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const { return true; }
  template <typename U>
  bool operator!=(const LargePageAllocator<U>&) const { return false; }
};

// The same for arrays written in full before they are read: elements made without a value
// (resize, the count constructor) are left uninitialised instead of zero-filled.
template <typename T>
struct UninitialisedLargePageAllocator : LargePageAllocator<T> {
  UninitialisedLargePageAllocator() = default;
  template <typename U>
  UninitialisedLargePageAllocator(const UninitialisedLargePageAllocator<U>&) {}
  template <typename U>
  struct rebind {
    using other = UninitialisedLargePageAllocator<U>;
  };
  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

}  // namespace scenedoc
