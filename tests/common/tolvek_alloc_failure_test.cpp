// The containers when memory runs out, reached through the allocation-failure hook: a refused
// allocation leaves a container consistent and usable.
#include <gtest/gtest.h>

#include <cstdint>

#include "tolvek_AllocFailure.h"
#include "tolvek_Map.h"
#include "tolvek_Vector.h"

namespace {

using IntMap = tolvek_Map<std::int32_t, int>;

class AllocFailure : public ::testing::Test {
 protected:
  ~AllocFailure() override { tolvek_FailAllocation(0); }
};

TEST_F(AllocFailure, MapWithoutTableStoresNothing) {
  // 1: the first bucket array; 2: the first entry, after the array was made.
  for (std::uint32_t nth : {1u, 2u}) {
    IntMap map;
    tolvek_FailAllocation(nth);
    bool inserted = true;
    EXPECT_EQ(map.FindOrInsert(7, inserted), nullptr) << nth;
    EXPECT_FALSE(inserted) << nth;
    EXPECT_EQ(map.GetCount(), 0u) << nth;
    EXPECT_EQ(map.Find(7), nullptr) << nth;
    EXPECT_EQ(map.GetBucketCount(), nth == 1 ? 0u : 4u) << nth;
    // The hook fires once: the next insertion succeeds.
    ASSERT_NE(map.FindOrInsert(7, inserted), nullptr) << nth;
    EXPECT_TRUE(inserted);
    EXPECT_EQ(map.GetCount(), 1u);
  }
}

TEST_F(AllocFailure, FailedGrowthKeepsTheOldTable) {
  IntMap map;
  bool inserted = false;
  for (std::int32_t k = 0; k < 4; ++k) map.FindOrInsert(k, inserted)->value = k * 10;
  ASSERT_EQ(map.GetBucketCount(), 4u);
  tolvek_FailAllocation(1);
  auto* fifth = map.FindOrInsert(4, inserted);
  ASSERT_NE(fifth, nullptr) << "the entry goes into the table in use";
  fifth->value = 40;
  EXPECT_EQ(map.GetBucketCount(), 4u);
  EXPECT_EQ(map.GetCount(), 5u);
  // The next new key tries the growth again.
  map.FindOrInsert(5, inserted)->value = 50;
  EXPECT_EQ(map.GetBucketCount(), 6u);
  EXPECT_EQ(map.GetCount(), 6u);
  std::uint32_t walked = 0;
  for (const auto& e : map) {
    EXPECT_EQ(e.value, e.key * 10);
    ++walked;
  }
  EXPECT_EQ(walked, 6u);
}

TEST_F(AllocFailure, CopyThatRunsOutStaysConsistent) {
  IntMap source;
  bool inserted = false;
  for (std::int32_t k = 0; k < 5; ++k) source.FindOrInsert(k, inserted)->value = k;
  // 1: the bucket array (the copy stays empty); 3: the second entry copied (it is left out).
  for (std::uint32_t nth : {1u, 3u}) {
    IntMap copy;
    copy.FindOrInsert(99, inserted);
    tolvek_FailAllocation(nth);
    copy = source;
    std::uint32_t walked = 0;
    for (const auto& e : copy) {
      EXPECT_EQ(e.value, e.key) << nth;
      EXPECT_EQ(copy.Find(e.key), &e) << nth;
      ++walked;
    }
    EXPECT_EQ(walked, copy.GetCount()) << nth;
    EXPECT_EQ(copy.GetCount(), nth == 1 ? 0u : 4u) << nth;
    EXPECT_EQ(copy.Find(99), nullptr) << nth;
  }
}

TEST_F(AllocFailure, VectorAppendThatRunsOutChangesNothing) {
  // 1: the grown item array; 2: the element copy after the array has grown.
  for (std::uint32_t nth : {1u, 2u}) {
    tolvek_Vector<int> v;
    ASSERT_TRUE(v.Append(1));
    ASSERT_TRUE(v.Append(2));
    tolvek_FailAllocation(nth);
    EXPECT_FALSE(v.Append(3)) << nth;
    EXPECT_EQ(v.GetCount(), 2u) << nth;
    EXPECT_EQ(v.GetCapacity(), nth == 1 ? 2u : 4u) << nth;
    EXPECT_EQ(v[0] + v[1], 3) << nth;
    ASSERT_TRUE(v.Append(4)) << nth;
    EXPECT_EQ(v.GetCount(), 3u);
    EXPECT_EQ(v[2], 4);
  }
}

}  // namespace
