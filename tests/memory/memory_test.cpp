#include <gtest/gtest.h>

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
