/*
 * Drives GeSortAndSearch through IntOrder, which supplies the virtual Compare that both sorting
 * and searching rely on. Elements are raw bytes with a size given by the caller, so the tests vary
 * that size as well as counts, duplicates and bad arguments. The last test combines the parts: it
 * builds an array purely from the positions SearchInsert reports and checks that it stays sorted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "c4d_sortsearch.h"

namespace scenedoc {
namespace {

// Orders Int32 values found at the start of each element.
class IntOrder : public GeSortAndSearch {
 public:
  // The values are copied out with memcpy because an element may start at an unaligned address, as
  // with the six-byte records below.
  Int32 Compare(const void* a, const void* b) override {
    Int32 x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    ++calls;
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  int calls = 0;
};

TEST(GeSortAndSearchTest, HeapSortMatchesStdSort) {
  std::mt19937 rng(12345);
  for (Int32 n : {0, 1, 2, 3, 7, 64, 1000, 4097}) {
    std::vector<Int32> v(static_cast<size_t>(n));
    // The remainder is 0 to 49, so the values run from -25 to 24 and include negative keys.
    for (Int32& x : v) x = static_cast<Int32>(rng() % 50) - 25;  // many duplicates
    std::vector<Int32> expected = v;
    std::sort(expected.begin(), expected.end());
    IntOrder order;
    order.Sort(v.data(), n, 4);
    EXPECT_EQ(v, expected) << "n = " << n;
  }
}

TEST(GeSortAndSearchTest, ElementSizesNotMultipleOfFourSwapWholeElements) {
  // Six-byte elements: a key and a two-byte tag that must travel with it.
  struct Rec {
    Int32 key;
    char tag[2];
  };
  // The records are packed by hand, since alignment padding makes sizeof(Rec) larger than 6.
  UChar buf[3 * 6];
  const Rec recs[3] = {{3, {'c', 'C'}}, {1, {'a', 'A'}}, {2, {'b', 'B'}}};
  for (int i = 0; i < 3; ++i) {
    std::memcpy(buf + 6 * i, &recs[i].key, 4);
    std::memcpy(buf + 6 * i + 4, recs[i].tag, 2);
  }
  IntOrder order;
  order.Sort(buf, 3, 6);
  // After sorting, key i + 1 stands at index i and its tag is the pair at 2 * i: key 1 belongs to
  // "aA".
  const char* tags = "aAbBcC";
  for (int i = 0; i < 3; ++i) {
    Int32 k;
    std::memcpy(&k, buf + 6 * i, 4);
    EXPECT_EQ(k, i + 1);
    EXPECT_EQ(buf[6 * i + 4], tags[2 * i]);
    EXPECT_EQ(buf[6 * i + 5], tags[2 * i + 1]);
  }
}

TEST(GeSortAndSearchTest, SortIgnoresBadArguments) {
  Int32 v[2] = {2, 1};
  IntOrder order;
  order.Sort(nullptr, 5, 4);
  order.Sort(v, -3, 4);
  order.Sort(v, 2, 0);
  order.Sort(v, 2, -4);
  EXPECT_EQ(v[0], 2);
  // No comparison ran, so the arguments were rejected before any element was looked at.
  EXPECT_EQ(order.calls, 0);
}

TEST(GeSortAndSearchTest, SearchFindsTheFirstOfARun) {
  Int32 v[] = {1, 2, 2, 2, 5};
  IntOrder order;
  struct Case {
    Int32 key;
    Int32 index;  // -1: not found
  };
  // The key 2 occupies indexes 1 to 3 and must be found at 1. The key 3 falls between 2 and 5 and
  // is not found.
  const Case cases[] = {{2, 1}, {1, 0}, {5, 4}, {0, -1}, {9, -1}, {3, -1}};
  for (const Case& c : cases) {
    void* hit = order.Search(&c.key, v, 5, 4);
    if (c.index < 0)
      EXPECT_EQ(hit, nullptr) << c.key;
    else
      EXPECT_EQ(hit, &v[c.index]) << c.key;
  }
  Int32 all[] = {4, 4, 4, 4};
  Int32 key = 4;
  EXPECT_EQ(order.Search(&key, all, 4, 4), &all[0]);
}

TEST(GeSortAndSearchTest, SearchInsertReportsWhereAKeyBelongs) {
  Int32 v[] = {1, 3, 5};
  IntOrder order;
  struct Case {
    Int32 key;
    Int32 count;
    Bool found;
    Int32 pos;
  };
  // A key that is found leaves the caller's insert position as it was.
  constexpr Int32 kUnchanged = 1234;
  // In {1, 3, 5} the key 4 belongs at 2, in front of the 5, and 9 belongs at 3, past the end. With
  // count 1 only the value 1 is seen, so 7 belongs at 1.
  const Case cases[] = {
      {4, 3, false, 2}, {0, 3, false, 0},          {9, 3, false, 3}, {2, 3, false, 1},
      {3, 3, true, kUnchanged}, {7, 1, false, 1}, {1, 1, true, kUnchanged}, {4, 0, false, -1},
  };
  for (const Case& c : cases) {
    Int32 pos = kUnchanged;
    void* hit = order.SearchInsert(&c.key, v, c.count, 4, pos);
    EXPECT_EQ(hit != nullptr, c.found) << c.key << " in " << c.count;
    EXPECT_EQ(pos, c.pos) << c.key << " in " << c.count;
  }
  Int32 pos = 7;
  Int32 key = 1;
  EXPECT_EQ(order.SearchInsert(nullptr, v, 3, 4, pos), nullptr);
  // Bad arguments set the position to -1, unlike a found key, which leaves it untouched.
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(order.SearchInsert(&key, v, 3, 0, pos), nullptr);
  EXPECT_EQ(order.Search(&key, nullptr, 3, 4), nullptr);
}

TEST(GeSortAndSearchTest, InsertPositionsKeepAnArraySorted) {
  std::mt19937 rng(7);
  std::vector<Int32> v;
  IntOrder order;
  for (int i = 0; i < 300; ++i) {
    const Int32 key = static_cast<Int32>(rng() % 1000);
    Int32 pos = -1;
    // Keys already present are skipped, so the array never gets a duplicate; the final
    // adjacent_find depends on this.
    if (order.SearchInsert(&key, v.data(), Int32(v.size()), 4, pos)) continue;
    if (v.empty()) {
      EXPECT_EQ(pos, -1);  // an empty array counts as a bad argument
      pos = 0;
    }
    ASSERT_GE(pos, 0);
    // A position equal to the size is valid and means appending.
    ASSERT_LE(pos, Int32(v.size()));
    v.insert(v.begin() + pos, key);
  }
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
  EXPECT_EQ(std::adjacent_find(v.begin(), v.end()), v.end());
}

}  // namespace
}  // namespace scenedoc
