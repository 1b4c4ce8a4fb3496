// BaseSelect: element changes, runs, lookups, copies and set operations.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "c4d_baseselect.h"
#include "c4d_memory.h"

namespace {

using namespace scenedoc;
using Runs = std::vector<std::pair<Int32, Int32>>;

// Collects the runs by index through GetRange, so a whole selection can be compared with one
// EXPECT_EQ. Runs appear as they are stored: touching runs are not joined here, which is why {0,
// 1}, {2, 3} and {0, 3} compare as different.
Runs RunsOf(const BaseSelect& sel) {
  Runs out;
  for (Int32 i = 0; i < sel.GetSegmentCount(); ++i) {
    Int32 a = 0, b = 0;
    EXPECT_TRUE(sel.GetRange(i, a, b));
    out.emplace_back(a, b);
  }
  return out;
}

// Replaces the content of sel through SetSegments, so the pairs must be ascending and free of
// overlaps, though they may touch. A failed ASSERT_TRUE leaves only this helper; the calling test
// goes on with whatever sel then holds.
void Fill(BaseSelect& sel, const Runs& runs) {
  std::vector<BaseSelectData> pairs;
  for (auto& r : runs) pairs.push_back(BaseSelectData{r.first, r.second});
  // The data() of an empty vector need not be null, so an empty list is passed as an explicit null
  // pointer with count 0.
  ASSERT_TRUE(sel.SetSegments(pairs.empty() ? nullptr : pairs.data(), Int32(pairs.size())));
}

enum class Op { Select, Deselect, Toggle };

// One call on one starting selection. The runs in after are compared exactly, so they must be
// listed joined and in order, as the selection is expected to store them.
struct ChangeCase {
  const char* name;
  Runs before;
  Op op;
  Int32 element;
  Runs after;
  Int32 lastElement;  // -1: unchanged from before
};

// The last element follows the changed element only when an existing run is grown, trimmed or
// joined. It stays as it was when a run is inserted, split or removed whole: selecting 4 before
// {5, 9} gives 4, selecting 2 leaves the old value.
TEST(BaseSelectChange, SingleElementTable) {
  // The INT32_MAX row matters because that element has no successor: a neighbour test written as
  // element + 1 would overflow there.
  const ChangeCase cases[] = {
      {"select into empty", {}, Op::Select, 3, {{3, 3}}, -1},
      {"select grows first run down", {{5, 9}}, Op::Select, 4, {{4, 9}}, 4},
      {"select inserts in front", {{5, 9}}, Op::Select, 2, {{2, 2}, {5, 9}}, -1},
      {"select grows run up", {{5, 9}}, Op::Select, 10, {{5, 10}}, 10},
      {"select appends", {{5, 9}}, Op::Select, 12, {{5, 9}, {12, 12}}, -1},
      {"select joins two runs", {{5, 5}, {7, 7}}, Op::Select, 6, {{5, 7}}, 6},
      {"select grows next run down", {{1, 2}, {6, 7}}, Op::Select, 5, {{1, 2}, {5, 7}}, 5},
      {"select inserts between", {{1, 2}, {8, 9}}, Op::Select, 5, {{1, 2}, {5, 5}, {8, 9}}, -1},
      {"select already selected", {{1, 4}}, Op::Select, 2, {{1, 4}}, -1},
      {"select top element", {{0, 1}}, Op::Select, INT32_MAX, {{0, 1}, {INT32_MAX, INT32_MAX}}, -1},
      {"deselect splits", {{5, 7}}, Op::Deselect, 6, {{5, 5}, {7, 7}}, -1},
      {"deselect first", {{5, 7}}, Op::Deselect, 5, {{6, 7}}, 5},
      {"deselect last", {{5, 7}}, Op::Deselect, 7, {{5, 6}}, 7},
      {"deselect single run", {{1, 1}, {5, 5}}, Op::Deselect, 5, {{1, 1}}, -1},
      {"deselect unselected", {{1, 1}}, Op::Deselect, 3, {{1, 1}}, -1},
      {"toggle off", {{0, 3}}, Op::Toggle, 1, {{0, 0}, {2, 3}}, -1},
      {"toggle on", {{0, 0}, {2, 3}}, Op::Toggle, 1, {{0, 3}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseSelect sel;
    Fill(sel, c.before);
    // Both start values are read after Fill, so that only the one call under test is measured.
    const Int32 lastBefore = sel.GetLastElement();
    const Int32 dirty = sel.GetDirty();
    Bool ok = false;
    switch (c.op) {
      case Op::Select: ok = sel.Select(c.element); break;
      case Op::Deselect: ok = sel.Deselect(c.element); break;
      case Op::Toggle: ok = sel.Toggle(c.element); break;
    }
    // The result reports success, not change: selecting 2 in {1, 4} or deselecting 3 from {1, 1}
    // also returns true.
    EXPECT_TRUE(ok);
    EXPECT_EQ(RunsOf(sel), c.after);
    EXPECT_EQ(sel.GetLastElement(), c.lastElement < 0 ? lastBefore : c.lastElement);
    // A real change raises the dirty counter by exactly one, even when one run becomes two, and a
    // call that changes nothing must leave it alone.
    const Bool changed = RunsOf(sel) != c.before;
    EXPECT_EQ(sel.GetDirty(), dirty + (changed ? 1 : 0));
  }
}

// A range with one negative end is refused as a whole. It is not clipped to 0..2, so the segment
// count stays 0.
TEST(BaseSelectChange, NegativeElementsAreRefused) {
  BaseSelect sel;
  EXPECT_FALSE(sel.Select(-1));
  EXPECT_FALSE(sel.SetSingleRange(-3, 2));
  EXPECT_FALSE(sel.ToggleRange(-3, 2));
  EXPECT_EQ(sel.GetSegmentCount(), 0);
  EXPECT_FALSE(sel.IsSelected(-1));
}

// Random changes against a plain set: runs stay maximal, sorted and count what they hold.
TEST(BaseSelectChange, MatchesSetModel) {
  BaseSelect sel;
  std::set<Int32> model;
  // The fixed seed and unsigned arithmetic, which wraps by definition, give the same sequence in
  // each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  for (int step = 0; step < 4000; ++step) {
    seed = seed * 1103515245u + 12345u;
    // Only 200 different elements for 4000 steps: each is hit about twenty times, which makes
    // joins, splits and repeated changes frequent.
    const Int32 e = Int32((seed >> 8) % 200);
    switch ((seed >> 24) % 3) {
      case 0: ASSERT_TRUE(sel.Select(e)); model.insert(e); break;
      case 1: ASSERT_TRUE(sel.Deselect(e)); model.erase(e); break;
      default:
        ASSERT_TRUE(sel.Toggle(e));
        // erase returns how many elements it removed. 0 means the element was absent, so the
        // toggle has to insert it.
        if (!model.erase(e)) model.insert(e);
    }
  }
  Runs expected;
  for (Int32 e : model) {
    // The set is walked in ascending order, so an element joins the last run exactly when it
    // follows its end: 3, 4, 7 become {3, 4}, {7, 7}.
    if (!expected.empty() && expected.back().second + 1 == e)
      expected.back().second = e;
    else
      expected.emplace_back(e, e);
  }
  EXPECT_EQ(RunsOf(sel), expected);
  EXPECT_EQ(sel.GetCount(), Int32(model.size()));
  // The walk includes -1, 200 and 201, which no step can have selected, to cover lookups outside
  // the changed area.
  for (Int32 e = -1; e < 202; ++e) EXPECT_EQ(sel.IsSelected(e), model.count(e) == 1) << e;
}

// The runs {0, 1} and {2, 3} touch but stay separate, so element 1 belongs to index 0 and element
// 2 to index 1.
TEST(BaseSelectLookup, FindSegmentAndHintedWalk) {
  BaseSelect sel;
  Fill(sel, {{0, 1}, {2, 3}, {10, 12}});
  // In order, backwards and jumping: the hint must never give a wrong answer.
  const Int32 order[] = {0, 1, 2, 3, 4, 9, 10, 12, 13, 3, 0, 11, 5, 2};
  for (Int32 e : order) {
    // 99 is not a valid answer for three runs, so it shows that the index is written on a miss as
    // well.
    Int32 index = 99;
    const Bool expected = e <= 3 || (e >= 10 && e <= 12);
    EXPECT_EQ(sel.FindSegment(e, index), expected) << e;
    // On a miss the index names the last run that starts before the element: 4 and 9 give 1, 13
    // gives 2.
    const Int32 want = e < 2 ? 0 : e < 10 ? 1 : 2;
    EXPECT_EQ(index, want) << e;
  }
  Int32 index = 0;
  EXPECT_FALSE(BaseSelect().FindSegment(4, index));
  EXPECT_EQ(index, -1);
  BaseSelect late;
  // Element 4 lies before the first run, so there is no run to name and the index is -1, as for an
  // empty selection.
  Fill(late, {{5, 6}});
  EXPECT_FALSE(late.FindSegment(4, index));
  EXPECT_EQ(index, -1);
}

// ToggleRange flips each element from min to max, both included, and joins the result with its
// neighbours. Toggling 5..7 on {0, 1}, {4, 5} turns 5 off and 6 and 7 on, which leaves {4, 4} and
// {6, 7}.
TEST(BaseSelectRanges, SetSingleRangeToggleRangeAndCounts) {
  struct Case {
    const char* name;
    Runs before;
    Int32 min, max;
    Runs after;
  };
  const Case cases[] = {
      {"into empty", {}, 2, 4, {{2, 4}}},
      {"whole selection off", {{0, 9}}, 0, 9, {}},
      {"gaps from zero", {{2, 3}}, 0, 9, {{0, 1}, {4, 9}}},
      {"hole in the middle", {{0, 9}}, 3, 5, {{0, 2}, {6, 9}}},
      {"joins neighbours", {{0, 2}, {6, 9}}, 3, 5, {{0, 9}}},
      {"beyond the end", {{0, 1}, {4, 5}}, 5, 7, {{0, 1}, {4, 4}, {6, 7}}},
      {"huge range stays cheap", {{10, 20}}, 0, INT32_MAX, {{0, 9}, {21, INT32_MAX}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseSelect sel;
    Fill(sel, c.before);
    ASSERT_TRUE(sel.ToggleRange(c.min, c.max));
    EXPECT_EQ(RunsOf(sel), c.after);
    // The last element becomes max even if max was just switched off: toggling 0..9 on {0, 9}
    // leaves no runs, yet reports 9.
    EXPECT_EQ(sel.GetLastElement(), c.max);
  }
  BaseSelect sel;
  ASSERT_TRUE(sel.SetSingleRange(3, 8));
  EXPECT_EQ(RunsOf(sel), (Runs{{3, 8}}));
  EXPECT_EQ(sel.GetCount(), 6);
  EXPECT_EQ(sel.GetLastElement(), 8);
  // A reversed range is accepted and empties the selection. SegmentedSelect treats the same input
  // differently and keeps the first value.
  EXPECT_TRUE(sel.SetSingleRange(8, 3));
  EXPECT_EQ(sel.GetSegmentCount(), 0);
  // This range holds 2147483648 elements, one more than an Int32 can count.
  ASSERT_TRUE(sel.SetSingleRange(0, INT32_MAX));
  EXPECT_EQ(sel.GetCount(), INT32_MAX);  // clamped, not wrapped
  EXPECT_TRUE(sel.IsAllSelected(1000));
  ASSERT_TRUE(sel.SetSingleRange(0, 9));
  // The argument is a number of elements starting at 0, so 10 asks for 0..9 and 11 also needs
  // element 10.
  EXPECT_TRUE(sel.IsAllSelected(10));
  EXPECT_FALSE(sel.IsAllSelected(11));
  ASSERT_TRUE(sel.SetSingleRange(1, 9));
  EXPECT_FALSE(sel.IsAllSelected(5));
  sel.DeselectAll();
  EXPECT_EQ(sel.GetCount(), 0);
  EXPECT_EQ(sel.GetSegments(), nullptr);
  EXPECT_EQ(sel.GetLastElement(), 0);
}

TEST(BaseSelectCopy, CopyCloneAndEquality) {
  BaseSelect sel;
  Fill(sel, {{0, 1}, {4, 6}});
  ASSERT_TRUE(sel.Select(8));
  BaseSelect copy;
  // The target starts with unrelated runs, which shows that CopyTo replaces and does not merge.
  Fill(copy, {{100, 200}});
  const Int32 dirty = copy.GetDirty();
  ASSERT_TRUE(sel.CopyTo(&copy));
  EXPECT_EQ(RunsOf(copy), RunsOf(sel));
  EXPECT_EQ(copy.GetLastElement(), sel.GetLastElement());
  // The target counts the copy as one change on its own dirty counter.
  EXPECT_EQ(copy.GetDirty(), dirty + 1);
  EXPECT_TRUE(copy.IsEqual(&sel));
  // The copy owns its own runs.
  ASSERT_TRUE(copy.Deselect(5));
  EXPECT_TRUE(sel.IsSelected(5));
  EXPECT_FALSE(copy.IsEqual(&sel));

  BaseSelect* clone = sel.GetClone();
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->IsEqual(&sel));
  BaseSelect::Free(clone);
  EXPECT_EQ(clone, nullptr);

  // Same elements split differently are not equal.
  BaseSelect split, whole;
  // SetSegments keeps touching runs as given and IsEqual compares runs, so equal element sets can
  // still compare as unequal.
  Fill(split, {{0, 1}, {2, 2}});
  Fill(whole, {{0, 2}});
  EXPECT_FALSE(split.IsEqual(&whole));
  EXPECT_FALSE(split.IsEqual(nullptr));
  EXPECT_TRUE(BaseSelect().IsEqual(&copy) == false);
}

TEST(BaseSelectSegments, SetSegmentsRefusesBrokenPairs) {
  const Runs broken[] = {
      {{3, 1}},           // reversed
      {{-1, 2}},          // negative
      {{5, 8}, {1, 2}},   // descending
      {{0, 5}, {5, 9}},   // overlapping
  };
  for (const auto& runs : broken) {
    std::vector<BaseSelectData> pairs;
    for (auto& r : runs) pairs.push_back(BaseSelectData{r.first, r.second});
    BaseSelect sel;
    // The earlier content shows that a refused list leaves the selection untouched.
    Fill(sel, {{40, 41}});
    EXPECT_FALSE(sel.SetSegments(pairs.data(), Int32(pairs.size())));
    EXPECT_EQ(RunsOf(sel), (Runs{{40, 41}}));
  }
  BaseSelect sel;
  // A null list with a count is accepted and yields that many pairs, not an empty selection.
  ASSERT_TRUE(sel.SetSegments(nullptr, 2));
  EXPECT_EQ(sel.GetSegmentCount(), 2);
  EXPECT_EQ(sel.GetSegments()[1].b, 0);
}

TEST(BaseSelectMaps, ToArrayAndFromArray) {
  BaseSelect sel;
  Fill(sel, {{1, 2}, {5, 5}, {8, 20}});
  // One byte per element for 0..9, so the run {8, 20} is cut off after 9. The caller owns the map
  // and releases it with MemFree.
  UChar* map = sel.ToArray(10);
  ASSERT_NE(map, nullptr);
  const UChar want[10] = {0, 1, 1, 0, 0, 1, 0, 0, 1, 1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(map[i], want[i]) << i;
  MemFree(map);

  // Any nonzero byte selects its element: 3 and 7 count just like 1.
  const UChar bytes[] = {3, 1, 0, 0, 7, 0, 1, 1};
  ASSERT_TRUE(sel.FromArray(bytes, 8));
  EXPECT_EQ(RunsOf(sel), (Runs{{0, 1}, {4, 4}, {6, 7}}));
  EXPECT_EQ(sel.GetLastElement(), 7);
  // A null map empties the selection, whatever count comes with it.
  ASSERT_TRUE(sel.FromArray(nullptr, 5));
  EXPECT_EQ(sel.GetSegmentCount(), 0);
}

// In the overlap row, {3, 12} bridges {0, 5} and {10, 15}: merging gives 0..15, subtracting leaves
// 0..2 and 13..15, intersecting keeps 3..5 and 10..12.
TEST(BaseSelectSetOps, MergeSubtractIntersect) {
  struct Case {
    const char* name;
    Runs a, b;
    Runs merged, subtracted, intersected;
  };
  const Case cases[] = {
      {"disjoint", {{0, 2}}, {{5, 6}}, {{0, 2}, {5, 6}}, {{0, 2}}, {}},
      {"touching runs join", {{0, 2}, {8, 9}}, {{3, 7}}, {{0, 9}}, {{0, 2}, {8, 9}}, {}},
      {"overlap", {{0, 5}, {10, 15}}, {{3, 12}}, {{0, 15}}, {{0, 2}, {13, 15}}, {{3, 5}, {10, 12}}},
      {"other empty", {{1, 2}}, {}, {{1, 2}}, {{1, 2}}, {}},
      {"this empty", {}, {{1, 2}}, {{1, 2}}, {}, {}},
      {"single ranges", {{2, 9}}, {{5, 20}}, {{2, 20}}, {{2, 4}}, {{5, 9}}},
      {"other covers all from zero", {{1, 2}, {4, 5}}, {{0, 9}}, {{0, 9}}, {}, {{1, 2}, {4, 5}}},
      {"far elements", {{0, 0}}, {{0, 0}, {INT32_MAX - 1, INT32_MAX}},
       {{0, 0}, {INT32_MAX - 1, INT32_MAX}}, {}, {{0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseSelect b;
    Fill(b, c.b);
    // Each operation changes the object it is called on, so each needs its own copy of the
    // starting runs.
    BaseSelect m, s, i;
    Fill(m, c.a);
    Fill(s, c.a);
    Fill(i, c.a);
    // The calls return true even when the result is empty, as for the intersection of disjoint
    // runs.
    EXPECT_TRUE(m.Merge(&b));
    EXPECT_TRUE(s.Subtract(&b));
    EXPECT_TRUE(i.Intersect(&b));
    EXPECT_EQ(RunsOf(m), c.merged);
    EXPECT_EQ(RunsOf(s), c.subtracted);
    EXPECT_EQ(RunsOf(i), c.intersected);
  }
  BaseSelect sel;
  EXPECT_FALSE(sel.Merge(nullptr));
  EXPECT_FALSE(sel.Intersect(nullptr));
}

TEST(BaseSelectAlloc, HeapSelection) {
  BaseSelect* sel = BaseSelect::Alloc();
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->GetSegmentCount(), 0);
  EXPECT_TRUE(sel->Select(7));
  BaseSelect::Free(sel);
  EXPECT_EQ(sel, nullptr);
  BaseSelect::Free(sel);  // a null pointer is fine
}

}  // namespace
