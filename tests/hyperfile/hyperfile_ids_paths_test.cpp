// Ids, parameter paths and segmented selections in files.
#include "c4d_parameterpath.h"
#include "c4d_segselect.h"
#include "c4d_uuid.h"
#include "hf_fixture.h"

namespace hftest {
namespace {

// Checks the stored bytes of ids, parameter paths and selections against hand-written hex, then
// hands bytes to the matching readers. Valid values go through WriteItems and back through
// ReadItems into a second object; damaged, older or shortened items are typed as hex and go to
// ReadItems directly. Some tests read several times into one object, so the order of those reads
// decides what is expected.
TEST(HyperFileIds, UuidBytesAndShortBlocks) {
  Uuid id;
  for (int i = 0; i < 16; ++i) id.GetBytes()[i] = UChar(i + 1);
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(id.Write(&hf)); });
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("0C 01 80 00000010 0102030405060708090A0B0C0D0E0F10"), items));
  auto r = ReadItems(items);
  Uuid back;
  ASSERT_TRUE(back.Read(&r->hf));
  EXPECT_TRUE(back == id);
  // A block of 8 bytes replaces only the first 8.
  auto shortBlock = ReadItems(FromHex("0C 05 80 00000008 FFFFFFFFFFFFFFFF"));
  // Here back still holds 1 to 16 from the first read, which is why byte 8 is expected to be 9
  // afterwards. The leading UInt8 item is 5 instead of 1 and the read still succeeds.
  ASSERT_TRUE(back.Read(&shortBlock->hf));
  EXPECT_EQ(back.GetBytes()[7], 0xFF);
  EXPECT_EQ(back.GetBytes()[8], 9);
}

TEST(HyperFilePaths, WrittenWithItsDepthAndReadAtEveryLevel) {
  // The third level has id 0 and does not count, so two levels are stored: the chunk level is 2,
  // the first Int32 is the count 2, and each level follows as id, data type and creator.
  const ParameterPath path(ParameterLevel(700, 5, 0), ParameterLevel(3, 19, 0), ParameterLevel(0, 0, 0));
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(path.Write(&hf)); });
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("01 00000001 00000002  0F 00000002"
                                         "  0F 000002BC 0F 00000005 0F 00000000"
                                         "  0F 00000003 0F 00000013 0F 00000000  02"),
                                 items));
  auto r = ReadItems(items);
  // Starts with a level of its own, so the comparison also shows that reading replaces the old
  // path.
  ParameterPath back(9);
  ASSERT_TRUE(back.Read(&r->hf));
  EXPECT_TRUE(back == path);
  EXPECT_EQ(back.GetCount(), 2);

  // Level 1 stores no creators; level 0 no levels at all.
  auto level1 = ReadItems(FromHex("01 00000001 00000001  0F 00000001  0F 00000007 0F 00000013  02"));
  ASSERT_TRUE(back.Read(&level1->hf));
  EXPECT_EQ(back.GetDepth(), 1);
  EXPECT_EQ(back.GetLevel(0).id, 7);
  EXPECT_EQ(back.GetLevel(0).dataType, 19);
  auto level0 = ReadItems(FromHex("01 00000001 00000000  0F 00000001  02"));
  // Until here back held one level; the read succeeds and leaves it empty although the chunk
  // carries the number 1.
  ASSERT_TRUE(back.Read(&level0->hf));
  EXPECT_EQ(back.GetCount(), 0);
}

TEST(HyperFilePaths, DamagedPathsFail) {
  const char* cases[] = {
      "01 00000002 00000002 0F 00000000 02",            // not a path chunk
      "01 00000001 00000002 0F 7FFFFFFF 0F 00000001 02",  // count beyond the file
      "01 00000001 00000002 0F 00000002 0F 00000001 0F 00000002 0F 00000003 02",  // fewer levels
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    auto r = ReadItems(FromHex(c));
    ParameterPath p;
    EXPECT_FALSE(p.Read(&r->hf));
  }
}

TEST(HyperFileSelections, RangesRoundTripAsFirstLastPairs) {
  SegmentedSelect sel;
  // Neighbours merge into 2-4, 10-10 and 1000-1000. That makes 6 numbers, and the block length is
  // 0x19 = 25: one type byte plus 6 x 4 bytes.
  for (Int32 e : {2, 3, 4, 10, 1000}) ASSERT_TRUE(sel.Select(e));
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(hf.WriteSegmentedSelect(sel)); });
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("0F 00000006 8C 00000019 03"
                                         " 00000002 00000004 0000000A 0000000A 000003E8 000003E8"),
                                 items));
  auto r = ReadItems(items);
  SegmentedSelect back;
  ASSERT_TRUE(r->hf.ReadSegmentedSelect(back));
  EXPECT_EQ(back.GetRangeCount(), 3);
  EXPECT_EQ(back.GetCount(), 5);
  EXPECT_TRUE(back.IsSelected(3) && back.IsSelected(1000) && !back.IsSelected(5));

  // Before 11600: a memory block of little-endian pairs.
  auto old = ReadItems(FromHex("80 00000008 05000000 07000000"), 11000);
  // The pair 5, 7 includes both ends and gives 3 elements; the ranges left in back by the first
  // read are gone.
  ASSERT_TRUE(old->hf.ReadSegmentedSelect(back));
  EXPECT_EQ(back.GetCount(), 3);
  EXPECT_TRUE(back.IsSelected(5) && back.IsSelected(7));
}

TEST(HyperFileSelections, OverlappingOrHugeRangesAreRefused) {
  const char* cases[] = {
      "0F 00000004 8C 00000011 03 00000005 00000009 00000007 0000000C",  // overlapping
      "0F 00000004 8C 00000011 03 00000009 0000000C 00000001 00000002",  // descending
      "0F 00000002 8C 00000009 03 00000009 00000001",                    // first above last
      "0F 00000002 8C 00000009 03 FFFFFFFF 00000001",                    // negative element
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    auto r = ReadItems(FromHex(c));
    SegmentedSelect sel;
    EXPECT_FALSE(r->hf.ReadSegmentedSelect(sel));
    // A refused read leaves the selection empty, even in the cases whose first pair is valid by
    // itself.
    EXPECT_EQ(sel.GetCount(), 0);
    EXPECT_EQ(r->hf.GetError(), HYPERFILE_ERROR_FORMAT);
  }
  // One range of 2^31 - 1 elements is two numbers, not a loop over elements.
  auto big = ReadItems(FromHex("0F 00000002 8C 00000009 03 00000000 7FFFFFFE"));
  SegmentedSelect sel;
  ASSERT_TRUE(big->hf.ReadSegmentedSelect(sel));
  EXPECT_EQ(sel.GetRangeCount(), 1);
}

}  // namespace
}  // namespace hftest
