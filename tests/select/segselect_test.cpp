// SegmentedSelect: ranges kept in segments of at most 512, checked against a plain set.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "c4d_baseselect.h"
#include "c4d_segselect.h"

namespace {

using namespace scenedoc;
using Runs = std::vector<std::pair<Int32, Int32>>;

// GetNextRange keeps its place in pos, which starts at 0, and returns false once no range is left.
Runs RunsOf(const SegmentedSelect& sel) {
  Runs out;
  Int32 pos = 0, a = 0, b = 0;
  while (sel.GetNextRange(pos, a, b)) out.emplace_back(a, b);
  return out;
}

// Builds the expected runs from the model. The set is sorted, so an element either extends the
// last run by one or starts a new one, and the result is always fully joined.
Runs RunsOf(const std::set<Int32>& model) {
  Runs out;
  for (Int32 e : model) {
    if (!out.empty() && out.back().second + 1 == e)
      out.back().second = e;
    else
      out.emplace_back(e, e);
  }
  return out;
}

// Every way of reaching the ranges agrees, and the counters match what is stored.
void ExpectConsistent(const SegmentedSelect& sel, const Runs& expected) {
  // A failed assertion in this helper ends only the helper, so the calling test carries on with
  // its later steps.
  const Runs walked = RunsOf(sel);
  ASSERT_EQ(walked, expected);
  ASSERT_EQ(sel.GetRangeCount(), Int32(expected.size()));
  // Summed in 64 bits, so that large ranges cannot overflow the total. Both ends belong to a
  // range, hence the + 1.
  Int64 elements = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    Int32 a = -1, b = -1;
    ASSERT_TRUE(sel.GetRange(Int32(i), a, b)) << i;
    ASSERT_EQ(std::make_pair(a, b), expected[i]) << i;
    Int32 index = -1;
    // Looking up the first element of a range must lead back to the same index that GetRange used.
    ASSERT_TRUE(sel.FindRangeIndex(expected[i].first, index));
    ASSERT_EQ(index, Int32(i));
    elements += Int64(b) - a + 1;
  }
  Int32 a, b;
  // The index just past the last range must be refused.
  EXPECT_FALSE(sel.GetRange(Int32(expected.size()), a, b));
  EXPECT_EQ(sel.GetCount(), elements);
  // Slots of every segment, with their global indices.
  Int32 global = 0;
  for (Int32 s = 0; s < sel.GetSegmentCount(); ++s) {
    // GetRangeAt returns the index counted over all segments, or a negative value past the last
    // used slot, which ends the inner loop.
    for (Int32 slot = 0; sel.GetRangeAt(s, slot, a, b) >= 0; ++slot) {
      ASSERT_LT(slot, SEGSELECT_SEGMENT_SIZE);
      // global is not reset for each segment, so a gap or a wrong start index in a later segment
      // shows up here.
      ASSERT_EQ(sel.GetRangeAt(s, slot, a, b), global);
      ++global;
    }
  }
  EXPECT_EQ(global, sel.GetRangeCount());
}

TEST(SegmentedSelect, JoinSplitAndSingleRange) {
  SegmentedSelect sel;
  // 5 and 7 start as separate ranges, and 6 then joins them into one.
  for (Int32 e : {5, 7, 6}) ASSERT_TRUE(sel.Select(e));
  ExpectConsistent(sel, {{5, 7}});
  EXPECT_EQ(sel.GetCount(), 3);
  ASSERT_TRUE(sel.Select(6));  // already selected
  EXPECT_EQ(sel.GetCount(), 3);
  ASSERT_TRUE(sel.Deselect(6));
  ExpectConsistent(sel, {{5, 5}, {7, 7}});
  // Deselecting an element that is not selected succeeds and changes nothing.
  ASSERT_TRUE(sel.Deselect(100));
  ExpectConsistent(sel, {{5, 5}, {7, 7}});
  Int32 first = -1;
  ASSERT_TRUE(sel.GetFirstElement(first));
  EXPECT_EQ(first, 5);

  // With reversed limits only the first value is selected, whereas BaseSelect empties itself for
  // such a range.
  ASSERT_TRUE(sel.SetSingleRange(10, 3));
  ExpectConsistent(sel, {{10, 10}});
  ASSERT_TRUE(sel.SetSingleRange(2, 9));
  ExpectConsistent(sel, {{2, 9}});
  // From 2..9, the elements 4..9 go off and 10..12 come on.
  ASSERT_TRUE(sel.ToggleRange(4, 12));
  ExpectConsistent(sel, {{2, 3}, {10, 12}});
  EXPECT_FALSE(sel.Select(-1));
  sel.DeselectAll();
  EXPECT_EQ(sel.GetCount(), 0);
  EXPECT_EQ(sel.GetSegmentCount(), 0);
  EXPECT_FALSE(sel.GetFirstElement(first));
  // DeselectAll also gives back the segment table, not just the ranges.
  EXPECT_EQ(sel.GetMemorySize(), 0);
}

TEST(SegmentedSelect, ThousandRangesFillTwoSegments) {
  SegmentedSelect sel;
  // Even elements never touch, so each becomes its own range. Ascending inserts fill the first
  // segment with 512 ranges and leave 488 for the second, whose last slot is 487.
  for (Int32 e = 0; e < 2000; e += 2) ASSERT_TRUE(sel.Select(e));
  EXPECT_EQ(sel.GetRangeCount(), 1000);
  EXPECT_EQ(sel.GetSegmentCount(), 2);
  Int32 a, b;
  EXPECT_EQ(sel.GetRangeAt(0, 511, a, b), 511);
  EXPECT_EQ(sel.GetRangeAt(1, 487, a, b), 999);
  EXPECT_EQ(sel.GetRangeAt(1, 488, a, b), -1);
  Int32 index = -1;
  // Element 1030 is range 1030 / 2 = 515. The odd 1031 falls into a gap.
  ASSERT_TRUE(sel.FindRangeIndex(1030, index));
  EXPECT_EQ(index, 515);
  EXPECT_FALSE(sel.FindRangeIndex(1031, index));
  EXPECT_EQ(sel.GetSlotCapacity(), 1024);
  // Each slot takes 8 bytes and each table entry 24. The table is counted at its full starting
  // size, although only two entries are in use.
  EXPECT_EQ(sel.GetMemorySize(), 1024 * 8 + SEGSELECT_TABLE_START * 24);
  // The iterator steps from the last slot of a segment to the next segment's slot 0.
  Int32 pos = 511;
  // Range 511 starts at 2 * 511 = 1022.
  ASSERT_TRUE(sel.GetNextRange(pos, a, b));
  EXPECT_EQ(a, 1022);
  EXPECT_EQ(pos, 512);
}

// Inserting into full segments spills ranges into neighbours; removing frees emptied segments.
TEST(SegmentedSelect, SpillsAndShrinksAgainstModel) {
  SegmentedSelect sel;
  std::set<Int32> model;
  // Ranges at every fourth element, then fill in between at the front: the first segments are
  // full, so each insert there must spill.
  for (Int32 e = 0; e < 4 * 1500; e += 4) {
    ASSERT_TRUE(sel.Select(e));
    model.insert(e);
  }
  // An element such as 2 touches neither 0 nor 4, so each insert adds a new range and does not
  // grow an old one.
  for (Int32 e = 2; e < 4 * 300; e += 8) {
    ASSERT_TRUE(sel.Select(e));
    model.insert(e);
  }
  ExpectConsistent(sel, RunsOf(model));
  // Splits inside a full segment.
  for (Int32 e = 4 * 600; e < 4 * 700; e += 4) {
    // With e already selected, the three calls turn {e, e} into {e, e + 2} and then split it into
    // {e, e} and {e + 2, e + 2}. The model therefore gains only e + 2.
    ASSERT_TRUE(sel.Select(e + 1));
    ASSERT_TRUE(sel.Select(e + 2));
    ASSERT_TRUE(sel.Deselect(e + 1));
    model.insert(e + 2);
  }
  ExpectConsistent(sel, RunsOf(model));
  // Emptying everything segment by segment.
  std::uint32_t seed = 99;
  std::vector<Int32> all(model.begin(), model.end());
  // Shuffles the elements with a fixed seed, so segments thin out in a scattered but repeatable
  // order.
  for (size_t i = all.size(); i > 1; --i) {
    seed = seed * 1664525u + 1013904223u;
    std::swap(all[i - 1], all[seed % i]);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_TRUE(sel.Deselect(all[i]));
    model.erase(all[i]);
    // The full check walks all ranges, so it is made only at every 500th step.
    if (i % 500 == 0) ExpectConsistent(sel, RunsOf(model));
  }
  ExpectConsistent(sel, {});
  EXPECT_EQ(sel.GetSegmentCount(), 0);
}

TEST(SegmentedSelect, FullSegmentHandsFrontInsertToPrevious) {
  SegmentedSelect sel;
  std::set<Int32> model;
  // 1024 ranges fill two segments exactly: the first ends with 2044, the second starts at 2048.
  for (Int32 e = 0; e < 4 * 1024; e += 4) {
    ASSERT_TRUE(sel.Select(e));
    model.insert(e);
  }
  // Frees one slot in the first segment, which the insert below depends on.
  ASSERT_TRUE(sel.Deselect(0));
  model.erase(0);
  // Lies between the two segments; the second is full, so the first takes it as its last range.
  ASSERT_TRUE(sel.Select(2046));
  model.insert(2046);
  ExpectConsistent(sel, RunsOf(model));
  Int32 a, b;
  EXPECT_EQ(sel.GetRangeAt(0, 511, a, b), 511);
  EXPECT_EQ(a, 2046);
}

TEST(SegmentedSelect, TableGrowsAndShrinks) {
  SegmentedSelect sel;
  const Int32 n = 200 * SEGSELECT_SEGMENT_SIZE;
  // Each of the 200 segments ends up full, so the slots take n * 8 bytes, while the table has
  // grown to 256 entries.
  for (Int32 i = 0; i < n; ++i) ASSERT_TRUE(sel.Select(2 * i));
  EXPECT_EQ(sel.GetSegmentCount(), 200);
  EXPECT_EQ(sel.GetMemorySize(), Int64(n) * 8 + 256 * 24);
  Int32 index = -1;
  ASSERT_TRUE(sel.FindRangeIndex(2 * (n - 1), index));
  EXPECT_EQ(index, n - 1);
  // Removing from the top empties the last segments one after another. The 100 ranges left need
  // one segment, cut down to 128 slots, and the table shrinks to 128 entries.
  for (Int32 i = n - 1; i >= 100; --i) ASSERT_TRUE(sel.Deselect(2 * i));
  EXPECT_EQ(sel.GetRangeCount(), 100);
  EXPECT_EQ(sel.GetSegmentCount(), 1);
  EXPECT_EQ(sel.GetMemorySize(), 128 * 8 + 128 * 24);
  ExpectConsistent(sel, [] {
    Runs r;
    for (Int32 i = 0; i < 100; ++i) r.emplace_back(2 * i, 2 * i);
    return r;
  }());
}

TEST(SegmentedSelect, RandomChangesMatchSetModel) {
  SegmentedSelect sel;
  std::set<Int32> model;
  std::uint32_t seed = 7;
  for (int step = 0; step < 30000; ++step) {
    seed = seed * 1103515245u + 12345u;
    const Int32 e = Int32((seed >> 8) % 6000);
    // The top four bits give 0..15, so ten of sixteen steps select and the rest toggle. This keeps
    // the selection well filled while still splitting ranges.
    if ((seed >> 28) < 10) {
      ASSERT_TRUE(sel.Select(e));
      model.insert(e);
    } else {
      ASSERT_TRUE(sel.Toggle(e));
      if (!model.erase(e)) model.insert(e);
    }
    ASSERT_EQ(sel.IsSelected(e), model.count(e) == 1);
    if (step % 3000 == 0) ExpectConsistent(sel, RunsOf(model));
  }
  ExpectConsistent(sel, RunsOf(model));
  for (Int32 e = 0; e < 6000; ++e) ASSERT_EQ(sel.IsSelected(e), model.count(e) == 1) << e;
}

TEST(SegmentedSelect, CopyAndBaseSelectConversion) {
  SegmentedSelect sel;
  for (Int32 e = 0; e < 1300 * 3; e += 3) ASSERT_TRUE(sel.Select(e));
  // Grows {0, 0} to {0, 1}, so the number of ranges stays 1300 but one of them is longer than a
  // single element.
  ASSERT_TRUE(sel.Select(1));
  const Runs runs = RunsOf(sel);

  SegmentedSelect copy;
  ASSERT_TRUE(copy.Select(5000));
  ASSERT_TRUE(sel.CopyTo(&copy));
  ExpectConsistent(copy, runs);
  EXPECT_EQ(copy.GetSlotCapacity(), sel.GetSlotCapacity());
  ASSERT_TRUE(copy.Deselect(0));  // the copy owns its ranges
  EXPECT_TRUE(sel.IsSelected(0));
  // Copying a selection onto itself must succeed without losing its ranges.
  EXPECT_TRUE(sel.CopyTo(&sel));
  ExpectConsistent(sel, runs);

  BaseSelect base;
  ASSERT_TRUE(sel.ToBaseSelect(base));
  ASSERT_EQ(base.GetSegmentCount(), Int32(runs.size()));
  EXPECT_EQ(base.GetCount(), sel.GetCount());

  SegmentedSelect back;
  ASSERT_TRUE(back.FromBaseSelect(base));
  ExpectConsistent(back, runs);
  // The + 511 rounds up: 1300 ranges give three segments, so the conversion packs them as tightly
  // as possible.
  EXPECT_EQ(back.GetSegmentCount(), (Int32(runs.size()) + 511) / 512);
  // The rebuilt selection keeps working: a change in a full segment.
  ASSERT_TRUE(back.Select(4));
  ASSERT_TRUE(back.Select(2));
  std::set<Int32> model;
  for (auto& r : runs)
    for (Int32 e = r.first; e <= r.second; ++e) model.insert(e);
  model.insert(4);
  model.insert(2);
  ExpectConsistent(back, RunsOf(model));

  // Runs of a BaseSelect that touch are joined; an empty one empties.
  const BaseSelectData touching[] = {{0, 1}, {2, 3}, {6, 6}};
  // BaseSelect stores {0, 1} and {2, 3} as given, while SegmentedSelect keeps its ranges fully
  // joined, so the conversion has to make {0, 3} of them.
  ASSERT_TRUE(base.SetSegments(touching, 3));
  ASSERT_TRUE(back.FromBaseSelect(base));
  ExpectConsistent(back, {{0, 3}, {6, 6}});
  base.DeselectAll();
  ASSERT_TRUE(back.FromBaseSelect(base));
  ExpectConsistent(back, {});
  ASSERT_TRUE(back.ToBaseSelect(base));
  EXPECT_EQ(base.GetSegmentCount(), 0);
}

}  // namespace
