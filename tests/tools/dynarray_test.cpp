/*
 * Exercises GeToolDynArray, an array of untyped pointers, and its typed form GeTempDynArray. Fill
 * turns a string into entries that point at letters, and Letters turns the array back into a
 * string, so each expected order can be read directly. The tests go through growth, index
 * handling, moving, popping, copying, sorting and searching.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "c4d_dynarray.h"

namespace scenedoc {
namespace {

// Entries point into this string so that contents read back as letters.
const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
// Accepts 'a' to 'z' only. Equal letters give equal pointers, which is what lets RemovePointer and
// Find locate an entry. The const is cast away because the array stores void*, so nothing may
// write through these pointers.
void* L(char c) { return const_cast<char*>(kLetters + (c - 'a')); }

std::string Letters(const GeToolDynArray& arr) {
  std::string s;
  for (Int32 i = 0; i < arr.GetCount(); ++i) s += arr[i] ? *static_cast<char*>(arr[i]) : '_';
  return s;
}

void Fill(GeToolDynArray& arr, const std::string& s) {
  for (char c : s) ASSERT_TRUE(arr.Append(c == '_' ? nullptr : L(c)));
}

TEST(GeToolDynArrayTest, GrowthFollowsInitialCapacityAndStep) {
  struct Case {
    Int32 initial, step;
    std::vector<Int32> capacities;  // after appends that each force one growth
  };
  // A step of 0 doubles the capacity, as in 4, 8, 16, while a step of 10 adds ten each time, as in
  // 4, 14, 24.
  const Case cases[] = {{4, 0, {4, 8, 16}}, {4, 10, {4, 14, 24}}, {1, 0, {1, 2, 4, 8}}};
  for (const Case& c : cases) {
    GeToolDynArray arr(c.initial, c.step);
    std::vector<Int32> seen;
    // The limit of 40 appends ends the loop even if the capacity stops changing.
    for (int i = 0; i < 40 && seen.size() < c.capacities.size(); ++i) {
      ASSERT_TRUE(arr.Append(L('a')));
      if (seen.empty() || seen.back() != arr.GetCapacity()) seen.push_back(arr.GetCapacity());
    }
    EXPECT_EQ(seen, c.capacities) << "initial " << c.initial << " step " << c.step;
  }
  // With neither an initial capacity nor a step there is no size to grow to, so the append fails
  // and the count stays 0.
  GeToolDynArray none(0, 0);
  EXPECT_FALSE(none.Append(L('a')));
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(GeToolDynArrayTest, InsertClampsTheIndexAndRemoveChecksIt) {
  GeToolDynArray arr(2, 0);
  Fill(arr, "bcd");
  // Index -5 becomes the front and 100 becomes the end, giving "abcde" before 'x' goes in at index
  // 2.
  ASSERT_TRUE(arr.Insert(L('a'), -5));
  ASSERT_TRUE(arr.Insert(L('e'), 100));
  ASSERT_TRUE(arr.Insert(L('x'), 2));
  EXPECT_EQ(Letters(arr), "abxcde");

  EXPECT_FALSE(arr.Remove(-1));
  EXPECT_FALSE(arr.Remove(6));
  EXPECT_TRUE(arr.Remove(2));
  EXPECT_EQ(Letters(arr), "abcde");
  EXPECT_TRUE(arr.RemovePointer(L('e')));
  EXPECT_FALSE(arr.RemovePointer(L('z')));
  EXPECT_EQ(Letters(arr), "abcd");
  EXPECT_EQ(arr.Find(L('c')), 2);
  EXPECT_EQ(arr.Find(L('q')), -1);
  EXPECT_EQ(arr[4], nullptr);
  EXPECT_EQ(arr[-1], nullptr);
}

TEST(GeToolDynArrayTest, MoveSwapAndPop) {
  struct Case {
    Int32 from, to;
    const char* result;
  };
  // The target counts positions before the entry is taken out. It may therefore be 4, just past
  // the end, while a source of 4 is invalid. Moving 1 to 2 puts 'b' in front of 'c', where it
  // already stands.
  const Case moves[] = {
      {1, 3, "acbd"},   // lands in front of the entry that was at 3
      {3, 0, "dabc"},   // backwards
      {0, 4, "bcda"},   // to the end
      {1, 2, "abcd"},   // target equals source: nothing
      {4, 0, "abcd"},   // source out of range
      {0, 9, "abcd"},   // target out of range
  };
  for (const Case& c : moves) {
    GeToolDynArray arr;
    Fill(arr, "abcd");
    arr.Move(c.from, c.to);
    EXPECT_EQ(Letters(arr), c.result) << c.from << " -> " << c.to;
  }

  GeToolDynArray arr;
  Fill(arr, "abcd");
  arr.Swap(0, 3);
  // Index 7 is out of range, so this swap changes nothing.
  arr.Swap(1, 7);
  EXPECT_EQ(Letters(arr), "dbca");

  GeToolDynArray popper;
  EXPECT_EQ(popper.Pop(), nullptr);
  Fill(popper, "ab_");
  EXPECT_EQ(popper.Pop(), nullptr);  // a null last entry stays
  EXPECT_EQ(popper.GetCount(), 3);
  // Taking out the null entry lets the next Pop reach 'b'.
  popper.Remove(2);
  EXPECT_EQ(popper.Pop(), L('b'));
  EXPECT_EQ(Letters(popper), "a");
}

TEST(GeToolDynArrayTest, CopyToReplacesTheDestination) {
  GeToolDynArray src(3, 5);
  Fill(src, "abcdefg");
  GeToolDynArray dst(1, 0);
  Fill(dst, "zz");
  ASSERT_TRUE(src.CopyTo(&dst));
  EXPECT_EQ(Letters(dst), "abcdefg");
  // The copy grew by the source's rule: 3, 8.
  EXPECT_EQ(dst.GetCapacity(), 8);

  dst.ResetCount();
  EXPECT_EQ(dst.GetCount(), 0);
  EXPECT_EQ(dst.GetCapacity(), 8);
  dst.FreeAll();
  EXPECT_EQ(dst.GetCapacity(), 0);
  EXPECT_EQ(dst.GetItems(), nullptr);
}

// Receives the addresses of two entries, not the entries themselves, so each argument is
// dereferenced twice to get at its letter.
Int32 CompareLetters(const void* a, const void* b) {
  const char ca = **static_cast<char* const*>(a);
  const char cb = **static_cast<char* const*>(b);
  return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

TEST(GeToolDynArrayTest, SortAndSearchThroughAComparisonFunction) {
  GeToolDynArray arr;
  Fill(arr, "qwertyuiopasdfghjklzxcvbnm");
  arr.Sort(CompareLetters);
  EXPECT_EQ(Letters(arr), "abcdefghijklmnopqrstuvwxyz");
  // The key is passed by address so that it has the same form as an entry in the comparison.
  void* key = L('k');
  EXPECT_EQ(arr.Search(&key, CompareLetters), L('k'));

  GeToolDynArray few;
  Fill(few, "aeiou");
  void* missing = L('c');
  EXPECT_EQ(few.Search(&missing, CompareLetters), nullptr);
}

TEST(GeTempDynArrayTest, TypedAccess) {
  int values[3] = {7, 8, 9};
  GeTempDynArray<int> arr(2, 0);
  for (int& v : values) ASSERT_TRUE(arr.Append(&v));
  EXPECT_EQ(*arr[2], 9);
  EXPECT_EQ(arr[3], nullptr);
  EXPECT_EQ(arr.Pop(), &values[2]);
}

}  // namespace
}  // namespace scenedoc
