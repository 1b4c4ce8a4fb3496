// Stored form of SegmentedSelect: pinned bytes, both file generations, hostile files.
#include <gtest/gtest.h>

#include "c4d_segselect.h"
#include "select_fixture.h"

namespace {

using namespace seltest;

// Selecting 2, 3, 4 and 9 leaves the ranges {2, 4} and {9, 9}. The stored count is 4 because it
// counts values, two for each range, not ranges.
TEST(SegmentedSelectFile, BytesAndRoundTrip) {
  SegmentedSelect sel;
  for (Int32 e : {2, 3, 4, 9}) ASSERT_TRUE(sel.Select(e));
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(hf.WriteSegmentedSelect(sel)); });
  EXPECT_EQ(ToHex(items), ToHex(FromHex("0F 00 00 00 04 8C 00 00 00 11 03"
                                        "00 00 00 02 00 00 00 04 00 00 00 09 00 00 00 09")));
  Reader r(items);
  SegmentedSelect back;
  // Element 77 is not in the stored data and must disappear, since reading replaces the selection.
  ASSERT_TRUE(back.Select(77));
  ASSERT_TRUE(r.hf.ReadSegmentedSelect(back));
  EXPECT_EQ(back.GetRangeCount(), 2);
  EXPECT_EQ(back.GetCount(), 4);
  EXPECT_FALSE(back.IsSelected(77));
  EXPECT_TRUE(back.IsSelected(9));

  SegmentedSelect empty;
  const Bytes none = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(hf.WriteSegmentedSelect(empty)); });
  // An empty selection is stored as the zero count alone, with no array after it.
  EXPECT_EQ(ToHex(none), "0F 00 00 00 00");
  Reader e(none);
  ASSERT_TRUE(e.hf.ReadSegmentedSelect(back));
  EXPECT_EQ(back.GetRangeCount(), 0);
}

TEST(SegmentedSelectFile, OldFilesHoldLittleEndianPairs) {
  Bytes items;
  // The pairs {1, 5} and {8, 8} hold 5 + 1 = 6 elements. No count comes first, so their number
  // must follow from the size of the block.
  PutMemoryWords(items, {1, 5, 8, 8});
  Reader r(items, 11000);
  SegmentedSelect sel;
  ASSERT_TRUE(r.hf.ReadSegmentedSelect(sel));
  EXPECT_EQ(sel.GetRangeCount(), 2);
  EXPECT_EQ(sel.GetCount(), 6);
  EXPECT_TRUE(sel.IsSelected(8));
}

// The stored ranges must be ascending, separate and not negative. Unlike BaseSelect::SetSegments,
// a refused read also empties the earlier selection.
TEST(SegmentedSelectFile, HostileRangesAreRefused) {
  struct Case {
    const char* name;
    std::vector<Int32> values;
  };
  const Case cases[] = {
      {"overlapping", {0, 5, 3, 9}},
      {"descending", {8, 9, 1, 2}},
      {"reversed", {9, 1}},
      {"negative", {-5, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes items;
    PutInt32Array(items, c.values);
    Reader r(items);
    SegmentedSelect sel;
    ASSERT_TRUE(sel.Select(1));
    EXPECT_FALSE(r.hf.ReadSegmentedSelect(sel));
    EXPECT_EQ(sel.GetRangeCount(), 0);
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT);
  }
  // A count far beyond the file.
  Bytes huge;
  // The count is even, so it would pass as whole pairs. Only comparing it with the data present,
  // here the single pair {0, 1}, can refuse it.
  PutInt32(huge, 0x7FFFFFFE);
  huge.push_back(140);
  PutRaw32(huge, 9);
  huge.push_back(3);
  PutRaw32(huge, 0);
  PutRaw32(huge, 1);
  Reader r(huge);
  SegmentedSelect sel;
  EXPECT_FALSE(r.hf.ReadSegmentedSelect(sel));
  EXPECT_NE(r.hf.GetError(), 0);
  EXPECT_EQ(sel.GetRangeCount(), 0);
}

}  // namespace
