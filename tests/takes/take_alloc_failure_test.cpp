// A take that cannot be completed for lack of memory is not handed out, and what was made of
// it is given back.
#include <gtest/gtest.h>

#include "c4d_pluginnode.h"
#include "c4d_takedata.h"
#include "c4d_takenode.h"
#include "memory_testing.h"

namespace {

using namespace scenedoc;

struct SwitchesOff {
  ~SwitchesOff() {
    SetMemoryFailureCountdown(0);
    SetMemoryBlockCounting(false);
  }
};

TEST(TakeAllocFailure, EveryFailingAllocationGivesNullAndLeavesNothingBehind) {
  SwitchesOff off;
  PluginNode* warm = TakeNode::Alloc();  // first use may set up lasting tables
  ASSERT_NE(warm, nullptr);
  TakeNode::Free(warm);

  Int failures = 0;
  for (Int n = 1; n < 200; ++n) {
    SCOPED_TRACE(n);
    SetMemoryBlockCounting(true);
    SetMemoryFailureCountdown(n);
    PluginNode* take = TakeNode::Alloc();
    const Bool failureHappened = GetMemoryFailureCountdown() == 0;
    SetMemoryFailureCountdown(0);
    if (!failureHappened) {
      // Alloc needed fewer than n blocks: every allocation has been failed once.
      ASSERT_NE(take, nullptr);
      TakeNode::Free(take);
      break;
    }
    // Blocks the take cannot do without (the node, its slot array, the payload) make Alloc
    // give null; others may be done without, but a take handed out is always complete.
    if (take) {
      EXPECT_NE(TakeNode::GetData(take), nullptr);
      TakeNode::Free(take);
    } else {
      ++failures;
    }
    EXPECT_EQ(GetMemoryBlockBalance(), 0);
  }
  // The node, the slot array and the payload at least.
  EXPECT_GE(failures, 3);
}

TEST(TakeAllocFailure, SucceedsWithCompletePayloadAfterAFailure) {
  SwitchesOff off;
  SetMemoryFailureCountdown(1);
  PluginNode* failed = TakeNode::Alloc();
  EXPECT_EQ(failed, nullptr);
  PluginNode* take = TakeNode::Alloc();
  ASSERT_NE(take, nullptr);
  ASSERT_NE(TakeNode::GetData(take), nullptr);
  EXPECT_FALSE(TakeNode::IsMain(take));
  TakeNode::Free(take);
}

}  // namespace
