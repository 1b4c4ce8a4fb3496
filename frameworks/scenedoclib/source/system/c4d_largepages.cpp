/*
 * Rounds a block's addresses to page boundaries and hands the resulting range to the system's
 * memory calls. Advising, releasing and clearing round inward, so memory of neighbouring blocks
 * stays untouched, while populating rounds outward. Where the platform lacks a call, the functions
 * do nothing or use plain memset and malloc.
 */
#include "c4d_largepages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#elif defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace scenedoc {

void AdviseLargePages(void* block, Int bytes) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t page = static_cast<std::uintptr_t>(LARGE_PAGE_BYTES);
  if (!block || bytes < LARGE_PAGE_BYTES) return;
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
  // With 2 MiB pages, a 4 MiB block at 3 MiB gives 4 to 6 MiB; a 2 MiB block at 1 MiB gives an
  // empty range.
  const std::uintptr_t begin = (at + page - 1) & ~(page - 1);
  const std::uintptr_t end = (at + static_cast<std::uintptr_t>(bytes)) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

Bool PopulateBlock(void* block, Int bytes) {
#if defined(MADV_POPULATE_WRITE)
  if (!block || bytes <= 0) return false;
  // The pages holding the block's first and last byte: all of them in its own mappings.
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t begin = at & ~(page - 1);
  // End of the last byte's page: with 4096-byte pages, a block ending at 8192 stops there, one
  // ending at 8193 reaches 12288.
  const std::uintptr_t end = (at + static_cast<std::uintptr_t>(bytes) - 1) / page * page + page;
  return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
#else
  (void)block;
  (void)bytes;
  return false;
#endif
}

void ReleasePages(void* block, Int bytes) {
  if (!block || bytes <= 0) return;
#if defined(__linux__) || defined(__APPLE__)
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
#else
  const std::uintptr_t page = 4096;
#endif
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t begin = (at + page - 1) & ~(page - 1);
  const std::uintptr_t end = (at + static_cast<std::uintptr_t>(bytes)) & ~(page - 1);
  // A small block may hold no whole page; end can then lie below begin, and the unsigned length
  // would wrap to a huge value.
  if (end <= begin) return;
#if defined(__linux__)
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#elif defined(__APPLE__)
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_FREE);
#elif defined(_WIN32)
  VirtualAlloc(reinterpret_cast<void*>(begin), end - begin, MEM_RESET, PAGE_READWRITE);
#endif
}

void ClearBlock(void* block, Int bytes) {
  if (!block || bytes <= 0) return;
#if defined(__linux__)
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t end = at + static_cast<std::uintptr_t>(bytes);
  const std::uintptr_t first = (at + page - 1) & ~(page - 1);
  const std::uintptr_t last = end & ~(page - 1);
  // If madvise fails, control falls through to the full memset below.
  if (last > first &&
      madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) {
    // With 4096-byte pages, a block from 1000 to 10000 drops 4096 to 8192 and writes 3096 bytes
    // before and 1808 after.
    std::memset(block, 0, first - at);
    std::memset(reinterpret_cast<void*>(last), 0, end - last);
    return;
  }
#endif
  std::memset(block, 0, static_cast<std::size_t>(bytes));
}

void* AllocLargePageBlock(Int bytes, Int from) {
  if (bytes < 0) return nullptr;
#if defined(MADV_HUGEPAGE)
  // The upper bound keeps the rounding below from overflowing Int.
  if (bytes >= from && bytes <= INT64_MAX - LARGE_PAGE_BYTES) {
    const Int whole = (bytes + LARGE_PAGE_BYTES - 1) & ~(LARGE_PAGE_BYTES - 1);
    void* block = nullptr;
    if (posix_memalign(&block, static_cast<std::size_t>(LARGE_PAGE_BYTES),
                       static_cast<std::size_t>(whole)) != 0) {
      return nullptr;
    }
    AdviseLargePages(block, whole);
    return block;
  }
#else
  (void)from;
#endif
  // malloc(0) may return null, which would read as out of memory, so zero bytes ask for one.
  return std::malloc(bytes == 0 ? 1 : static_cast<std::size_t>(bytes));
}

}  // namespace scenedoc
