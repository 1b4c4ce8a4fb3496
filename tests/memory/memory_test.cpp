#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "c4d_largepages.h"
#include "c4d_memory.h"

using namespace scenedoc;

TEST(Memory, FreeNullsTheVariableAndIgnoresNull) {
  char* p = static_cast<char*>(MemAllocClear(16));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);
  MemFree(p);
  EXPECT_EQ(p, nullptr);
  MemFree(p);  // freeing a null variable does nothing
  EXPECT_EQ(p, nullptr);
}

TEST(Memory, FreeArrayBlockReleasesTheBlockAndNullsThePointer) {
  void* block = MemAlloc(64);
  ASSERT_NE(block, nullptr);
  FreeArrayBlock(&block);
  EXPECT_EQ(block, nullptr);
  FreeArrayBlock(&block);  // a null block does nothing
  EXPECT_EQ(block, nullptr);
  FreeArrayBlock(nullptr);
}

TEST(Memory, ReallocKeepsContents) {
  char* p = static_cast<char*>(MemAlloc(4));
  ASSERT_NE(p, nullptr);
  p[0] = 'a'; p[3] = 'z';
  char* q = static_cast<char*>(MemRealloc(p, 4096));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q[0], 'a');
  EXPECT_EQ(q[3], 'z');
  MemFree(q);
}

// Blocks of several large pages, reused after a block of the same size was dirtied and freed:
// cleared blocks read as zero everywhere, grown and shrunk blocks keep their bytes.
TEST(Memory, LargeBlocksClearAndKeepTheirContents) {
  const Int big = (Int(1) << 23) + 4099;
  unsigned char* dirty = static_cast<unsigned char*>(MemAlloc(big));
  ASSERT_NE(dirty, nullptr);
  for (Int i = 0; i < big; ++i) dirty[i] = static_cast<unsigned char>(i * 7 + 1);
  MemFree(dirty);

  unsigned char* p = static_cast<unsigned char*>(MemAllocClear(big));
  ASSERT_NE(p, nullptr);
  Int nonZero = 0;
  for (Int i = 0; i < big; ++i) nonZero += p[i] != 0;
  EXPECT_EQ(nonZero, 0);
  for (Int i = 0; i < big; ++i) p[i] = static_cast<unsigned char>(i % 251);
  unsigned char* grown = static_cast<unsigned char*>(MemRealloc(p, big * 2));
  ASSERT_NE(grown, nullptr);
  Int wrong = 0;
  for (Int i = 0; i < big; ++i) wrong += grown[i] != static_cast<unsigned char>(i % 251);
  EXPECT_EQ(wrong, 0);
  unsigned char* shrunk = static_cast<unsigned char*>(MemRealloc(grown, big / 3));
  ASSERT_NE(shrunk, nullptr);
  for (Int i = 0; i < big / 3; ++i) wrong += shrunk[i] != static_cast<unsigned char>(i % 251);
  EXPECT_EQ(wrong, 0);
  MemFree(shrunk);

  // Advice over odd, small or missing ranges changes nothing.
  unsigned char small[64] = {1, 2, 3};
  AdviseLargePages(small + 1, 63);
  AdviseLargePages(nullptr, big);
  EXPECT_EQ(small[2], 3);
}

// A populated block has all its pages present and keeps what it and its neighbours hold; missing
// or empty blocks are left alone.
TEST(Memory, PopulatedBlocksArePresentAndUnchanged) {
  const Int bytes = 2 * LARGE_PAGE_BYTES + 5000;
  unsigned char* whole = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(bytes)));
  ASSERT_NE(whole, nullptr);
  whole[0] = 7;
  whole[bytes - 1] = 9;
  // From an odd address to one byte before the end: the pages at both ends are shared.
  unsigned char* block = whole + 3;
  const Int size = bytes - 4;
  const bool populated = PopulateBlock(block, size);
  EXPECT_FALSE(PopulateBlock(nullptr, size));
  EXPECT_FALSE(PopulateBlock(block, 0));
#if defined(__linux__)
  if (populated) {
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(block) + static_cast<std::uintptr_t>(size);
    std::vector<unsigned char> present((end - begin + page - 1) / page);
    ASSERT_EQ(mincore(reinterpret_cast<void*>(begin), end - begin, present.data()), 0);
    size_t missing = 0;
    for (unsigned char p : present) missing += (p & 1) == 0;
    EXPECT_EQ(missing, 0u);
  }
#else
  (void)populated;
#endif
  EXPECT_EQ(whole[0], 7);
  EXPECT_EQ(whole[bytes - 1], 9);
  std::free(whole);
}

// A cleared block reads zero from its first byte to its last, whatever it held, and the bytes
// around it keep theirs: from an odd address to one before a page's end, over whole pages and
// within one page. A large block from MemAllocClear reads zero where a freed one was written.
TEST(Memory, ClearedBlocksReadZeroAndTheirNeighboursStay) {
  const Int bytes = 2 * LARGE_PAGE_BYTES + 3 * 4096;
  unsigned char* whole = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(bytes)));
  ASSERT_NE(whole, nullptr);
  struct Case {
    Int from, size;
  };
  for (const Case c : {Case{3, bytes - 4}, Case{4096 - 5, 3 * 4096 + 9}, Case{100, 50}, Case{0, bytes}}) {
    SCOPED_TRACE(c.from);
    std::memset(whole, 0xAB, static_cast<size_t>(bytes));
    ClearBlock(whole + c.from, c.size);
    Int wrong = 0;
    for (Int i = 0; i < bytes; ++i) {
      const bool inside = i >= c.from && i < c.from + c.size;
      wrong += whole[i] != (inside ? 0 : 0xAB);
    }
    EXPECT_EQ(wrong, 0);
  }
  ClearBlock(nullptr, bytes);
  ClearBlock(whole, 0);
  EXPECT_EQ(whole[0], 0);
  std::free(whole);

  for (int round = 0; round < 3; ++round) {
    unsigned char* dirty = static_cast<unsigned char*>(MemAlloc(bytes));
    ASSERT_NE(dirty, nullptr);
    std::memset(dirty, 0xCD, static_cast<size_t>(bytes));
    MemFree(dirty);
    unsigned char* clear = static_cast<unsigned char*>(MemAllocClear(bytes));
    ASSERT_NE(clear, nullptr);
    Int nonZero = 0;
    for (Int i = 0; i < bytes; ++i) nonZero += clear[i] != 0;
    EXPECT_EQ(nonZero, 0);
    MemFree(clear);
  }
}

// Blocks from the given size on start on a large page (so large pages can back all of them);
// smaller ones are plain blocks. Both hold what is written, and the allocator's arrays too.
TEST(Memory, LargePageBlocksStartOnALargePage) {
  for (const Int bytes : {Int(1000), LARGE_PAGE_BYTES / 4, LARGE_PAGE_BYTES + 1, 3 * LARGE_PAGE_BYTES}) {
    unsigned char* p = static_cast<unsigned char*>(AllocLargePageBlock(bytes, LARGE_PAGE_BYTES / 4));
    ASSERT_NE(p, nullptr) << bytes;
#if defined(__linux__)
    if (bytes >= LARGE_PAGE_BYTES / 4) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % LARGE_PAGE_BYTES, 0u) << bytes;
    }
#endif
    for (Int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(i % 253);
    Int wrong = 0;
    for (Int i = 0; i < bytes; ++i) wrong += p[i] != static_cast<unsigned char>(i % 253);
    EXPECT_EQ(wrong, 0) << bytes;
    std::free(p);
  }
  EXPECT_EQ(AllocLargePageBlock(-1), nullptr);
  std::vector<Int32, LargePageAllocator<Int32>> values(1 << 20, 5);
  values.push_back(6);
  EXPECT_EQ(values[(1 << 20) - 1], 5);
  EXPECT_EQ(values.back(), 6);
}
