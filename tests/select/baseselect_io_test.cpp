// BaseSelect stored forms: pinned bytes, round trips and hostile files.
#include <gtest/gtest.h>

#include <climits>

#include "c4d_baseselect.h"
#include "select_fixture.h"

namespace {

using namespace seltest;

// Pins the two stored forms of a selection byte by byte, reads them back, and feeds both readers
// malformed runs. The chunk form has a header whose level decides whether the element touched last
// is stored; the plain data form starts with a version instead and stores no such element. Both
// then hold a run count and inclusive first and last pairs, each Int32 behind a 0F tag with its
// high byte first. Tests preselect an element before many reads, so that leftovers of the old
// selection would show.
constexpr const char* kChunkBytes =
    "01 00 01 AD BB 00 00 00 01"  // chunk 110011, level 1
    "0F 00 00 00 02"              // two runs
    "0F 00 00 00 02 0F 00 00 00 04 0F 00 00 00 07 0F 00 00 00 07"
    "0F 00 00 00 07"              // element touched last
    "02";

// Selects 2 to 4 and 7, both ends included: two runs, four elements. The single element is stored
// as the pair (7, 7).
void SmallSelection(BaseSelect& sel) {
  const BaseSelectData pairs[] = {{2, 4}, {7, 7}};
  ASSERT_TRUE(sel.SetSegments(pairs, 2));
}

// Reads the chunk header and hands the chunk to the selection.
Bool ReadSelectionChunk(HyperFile& hf, BaseSelect& sel) {
  // The tag and header must be consumed here, in this order, because ReadChunk is given the id and
  // level and goes on from the chunk's contents.
  Int32 tag = 0, id = 0, level = 0;
  if (!hf.ReadTag(tag) || tag != HyperFileTag::ChunkStart || !hf.ReadChunkHeader(id, level)) return false;
  return sel.ReadChunk(&hf, id, level);
}

TEST(BaseSelectFile, ChunkBytesAndRoundTrip) {
  BaseSelect sel;
  SmallSelection(sel);
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(sel.WriteChunk(&hf)); });
  EXPECT_EQ(ToHex(items), ToHex(FromHex(kChunkBytes)));

  Reader r(items);
  BaseSelect back;
  // Element 50 is not in the stored runs, so the equality below also proves that reading replaces
  // the selection rather than adding to it.
  ASSERT_TRUE(back.Select(50));
  ASSERT_TRUE(ReadSelectionChunk(r.hf, back));
  EXPECT_TRUE(back.IsEqual(&sel));
  EXPECT_EQ(back.GetLastElement(), 7);
  EXPECT_EQ(r.hf.GetError(), 0);
  // Depth 0 shows that the read also consumed the closing 02 of the chunk.
  EXPECT_EQ(r.hf.GetChunkDepth(), 0);
}

TEST(BaseSelectFile, ChunkLevelZeroAndUnknownId) {
  // Level 0 with one run, 3 to 5, and then the end tag directly, where level 1 would have the
  // element touched last.
  Bytes items = FromHex("01 00 01 AD BB 00 00 00 00 0F 00 00 00 01 0F 00 00 00 03 0F 00 00 00 05 02");
  Reader r(items);
  BaseSelect sel;
  ASSERT_TRUE(sel.Select(9));
  ASSERT_TRUE(sel.Select(10));  // element touched last: 10
  ASSERT_TRUE(ReadSelectionChunk(r.hf, sel));
  EXPECT_EQ(sel.GetSegmentCount(), 1);
  EXPECT_EQ(sel.GetCount(), 3);
  EXPECT_EQ(sel.GetLastElement(), 10);  // level 0 stores none

  EXPECT_FALSE(sel.ReadChunk(&r.hf, 110012, 1));
}

TEST(BaseSelectFile, DataFormBytesAndSelectionOfStoredRuns) {
  BaseSelect sel;
  SmallSelection(sel);
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(sel.Write(&hf)); });
  EXPECT_EQ(ToHex(items), ToHex(FromHex("0F 00 00 00 00 0F 00 00 00 02"
                                        "0F 00 00 00 02 0F 00 00 00 04 0F 00 00 00 07 0F 00 00 00 07")));
  Reader r(items);
  BaseSelect back;
  ASSERT_TRUE(back.Read(&r.hf));
  EXPECT_TRUE(back.IsEqual(&sel));
  EXPECT_EQ(back.GetLastElement(), 4);  // (7, 7) only inserts

  // Stored runs that touch come back joined, as selecting them one by one would give.
  Bytes touching;
  // Version 0, two runs, then the pairs (0, 1) and (2, 3). They share no element but are
  // neighbours, so they join into 0 to 3.
  PutInt32(touching, 0);
  PutInt32(touching, 2);
  for (Int32 v : {0, 1, 2, 3}) PutInt32(touching, v);
  Reader t(touching);
  ASSERT_TRUE(back.Read(&t.hf));
  EXPECT_EQ(back.GetSegmentCount(), 1);
  EXPECT_EQ(back.GetCount(), 4);
  EXPECT_EQ(back.GetLastElement(), 3);

  // A negative version leaves the selection alone.
  Bytes negative;
  // Nothing follows the version, so the read can succeed only by stopping there; the four elements
  // are those of the read before.
  PutInt32(negative, -1);
  Reader n(negative);
  ASSERT_TRUE(back.Read(&n.hf));
  EXPECT_EQ(back.GetCount(), 4);
}

TEST(BaseSelectFile, HugeRunIsStoredAsOneRun) {
  Bytes items;
  PutInt32(items, 0);
  PutInt32(items, 1);
  PutInt32(items, 0);
  PutInt32(items, INT32_MAX);
  Reader r(items);
  BaseSelect sel;
  ASSERT_TRUE(sel.Read(&r.hf));  // would run for ages if it selected element by element
  EXPECT_EQ(sel.GetSegmentCount(), 1);
  // The run 0 to INT32_MAX has one element more than an Int32 can count, so the expected count is
  // held at INT32_MAX.
  EXPECT_EQ(sel.GetCount(), INT32_MAX);
  EXPECT_TRUE(sel.IsSelected(INT32_MAX));
}

TEST(BaseSelectFile, HostileFilesFailCleanly) {
  struct Case {
    const char* name;
    Int32 count;
    std::vector<Int32> values;  // pairs as stored
    Int32 error;
  };
  const Case cases[] = {
      {"overlapping", 2, {0, 5, 5, 9}, HYPERFILE_ERROR_FORMAT},
      {"descending", 2, {8, 9, 1, 2}, HYPERFILE_ERROR_FORMAT},
      {"reversed", 1, {9, 1}, HYPERFILE_ERROR_FORMAT},
      {"negative", 1, {-4, 1}, HYPERFILE_ERROR_FORMAT},
      {"negative count", -1, {}, HYPERFILE_ERROR_FORMAT},
      {"count beyond the file", INT32_MAX, {0, 1}, HYPERFILE_ERROR_FORMAT},
      {"truncated", 2, {0, 1, 4}, 0},  // error code from the byte layer
  };
  // Each body is read in both forms. Overlapping runs are refused, as 5 ends one and starts the
  // next, unlike the touching runs accepted above.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes body;
    PutInt32(body, c.count);
    for (Int32 v : c.values) PutInt32(body, v);

    Bytes data;
    PutInt32(data, 0);
    data.insert(data.end(), body.begin(), body.end());
    Reader r(data);
    BaseSelect sel;
    ASSERT_TRUE(sel.Select(3));
    EXPECT_FALSE(sel.Read(&r.hf));
    // A failed read must leave the selection empty: neither the preselected 3 nor runs read before
    // the bad one may remain.
    EXPECT_EQ(sel.GetSegmentCount(), 0);
    EXPECT_NE(r.hf.GetError(), 0);
    if (c.error != 0) {
      EXPECT_EQ(r.hf.GetError(), c.error);
    }

    Bytes chunk = FromHex("01 00 01 AD BB 00 00 00 01");
    chunk.insert(chunk.end(), body.begin(), body.end());
    // Completes the level 1 chunk with a last element of 0 and the end tag. In the truncated case
    // this 0 stands where the missing fourth value would be, so below only the presence of an
    // error is checked, not its code.
    PutInt32(chunk, 0);
    chunk.push_back(2);
    Reader rc(chunk);
    BaseSelect csel;
    ASSERT_TRUE(csel.Select(3));
    EXPECT_FALSE(ReadSelectionChunk(rc.hf, csel));
    EXPECT_EQ(csel.GetSegmentCount(), 0);
    EXPECT_NE(rc.hf.GetError(), 0);
  }
}

}  // namespace
