/*
 * Checks how the allocation hooks behave when memory runs out, by making a chosen allocation fail
 * on purpose. A countdown set before the calls picks the one that fails, and a separate balance
 * counts the blocks still held. Both settings outlive a single test, so tests that change them
 * first create a guard object whose destructor resets them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "c4d_memory.h"
#include "memory_testing.h"

using namespace scenedoc;

namespace {

// Switches the failure countdown off again whatever the test does.
struct SwitchesOff {
  // Runs on early returns too, so a failed ASSERT cannot leave a pending failure for the next
  // test.
  ~SwitchesOff() {
    SetMemoryFailureCountdown(0);
    SetMemoryBlockCounting(false);
  }
};

// Its counters are shared by all instances and persist between tests, so each test that uses them
// sets them to zero first.
struct Counted {
  static int constructed;
  static int destroyed;
  int value;
  explicit Counted(int v) : value(v) { ++constructed; }
  ~Counted() { ++destroyed; }
};
int Counted::constructed = 0;
int Counted::destroyed = 0;

}  // namespace

TEST(MemoryFailure, CountdownFailsExactlyTheNthAllocationOnceForEveryHook) {
  SwitchesOff off;
  using Hook = void* (*)(Int);
  const struct { const char* name; Hook hook; } cases[] = {
      {"MemAlloc", [](Int n) { return MemAlloc(n); }},
      {"MemAllocClear", [](Int n) { return MemAllocClear(n); }},
      {"MemRealloc", [](Int n) { return MemRealloc(nullptr, n); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With 3, the calls for i = 0 and 1 succeed and i = 2 fails.
    SetMemoryFailureCountdown(3);
    void* blocks[5] = {};
    for (int i = 0; i < 5; ++i) blocks[i] = c.hook(8);
    EXPECT_NE(blocks[0], nullptr);
    EXPECT_NE(blocks[1], nullptr);
    EXPECT_EQ(blocks[2], nullptr);
    EXPECT_NE(blocks[3], nullptr);  // once only: the switch is off again afterwards
    EXPECT_NE(blocks[4], nullptr);
    EXPECT_EQ(GetMemoryFailureCountdown(), 0);
    // Taken by reference because MemFree nulls the variable it is given; the null at index 2 is
    // ignored.
    for (void*& b : blocks) MemFree(b);
  }
}

TEST(MemoryFailure, OffByDefaultAndWhenSetToZeroOrLess) {
  SwitchesOff off;
  EXPECT_EQ(GetMemoryFailureCountdown(), 0);
  for (Int n : {Int(0), Int(-5)}) {
    SetMemoryFailureCountdown(n);
    void* p = MemAlloc(4);
    EXPECT_NE(p, nullptr);
    MemFree(p);
  }
}

TEST(MemoryFailure, FailedReallocKeepsTheOldBlockValidAndUnchanged) {
  SwitchesOff off;
  char* p = static_cast<char*>(MemAlloc(64));
  ASSERT_NE(p, nullptr);
  // The values run from 1 to 190, so the 64 bytes all differ and a shifted or partial copy would
  // show.
  for (int i = 0; i < 64; ++i) p[i] = static_cast<char>(i * 3 + 1);
  SetMemoryFailureCountdown(1);
  // The result is not assigned to p, since that would lose the block that is still held.
  EXPECT_EQ(MemRealloc(p, 100000), nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], static_cast<char>(i * 3 + 1)) << i;
  // Still a live block: growing it now works and carries the contents.
  char* q = static_cast<char*>(MemRealloc(p, 100000));
  ASSERT_NE(q, nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(q[i], static_cast<char>(i * 3 + 1)) << i;
  MemFree(q);
}

TEST(MemoryFailure, NewObjReturnsNullAndConstructsNothingWhenOutOfMemory) {
  SwitchesOff off;
  Counted::constructed = Counted::destroyed = 0;
  SetMemoryFailureCountdown(1);
  // The failed allocation must be noticed before the constructor runs, as there is no memory to
  // construct in.
  Counted* obj = NewObj<Counted>(7);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(Counted::constructed, 0);
  EXPECT_EQ(Counted::destroyed, 0);
}

TEST(MemoryFailure, DeleteObjDestroysOnceAndNullsTheVariable) {
  Counted::constructed = Counted::destroyed = 0;
  Counted* obj = NewObj<Counted>(42);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->value, 42);
  EXPECT_EQ(Counted::constructed, 1);
  DeleteObj(obj);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(Counted::destroyed, 1);
  DeleteObj(obj);  // a null variable is left alone
  EXPECT_EQ(Counted::destroyed, 1);
}

TEST(MemoryFailure, BlockBalanceCountsHookBlocksStillHeld) {
  SwitchesOff off;
  SetMemoryBlockCounting(true);
  char* a = static_cast<char*>(MemAlloc(8));
  char* b = static_cast<char*>(MemAllocClear(8));
  char* c = static_cast<char*>(MemRealloc(nullptr, 8));  // a fresh block
  EXPECT_EQ(GetMemoryBlockBalance(), 3);
  // One block is given up and one gained, so the balance stays at 3.
  a = static_cast<char*>(MemRealloc(a, 4096));  // moving a block is neither
  EXPECT_EQ(GetMemoryBlockBalance(), 3);
  SetMemoryFailureCountdown(1);
  EXPECT_EQ(MemAlloc(8), nullptr);  // a failed allocation holds nothing
  EXPECT_EQ(GetMemoryBlockBalance(), 3);
  MemFree(a);
  MemFree(b);
  MemFree(c);
  // The call before set c to null, so this is no double free, and the balance ends at 0 rather
  // than -1.
  MemFree(c);  // freeing null is not counted
  EXPECT_EQ(GetMemoryBlockBalance(), 0);
}
