// Payload kinds with plain data: cloud grids, point generator mode, instance arrays and the hair
// light tag's computed shadow mode.
#include <gtest/gtest.h>

#include <cstring>

#include "c4d_cloud.h"
#include "c4d_gedata.h"
#include "c4d_hnweighttag.h"
#include "c4d_parameterpath.h"
#include "c4d_plainpayloads.h"
#include "c4d_splinedata.h"
#include "../objects/objects_fixture.h"
#include "payload_fixture.h"

namespace objtest {
namespace {


// Exercises payloads through the nodes that carry them: a test makes a node, reaches its payload
// with PayloadOf, changes members directly or through SetParameter, and then looks at the result
// in place, in a clone, or after WriteNode and ReadObject or ReadTag. The cloud tests cover the
// voxel grid: its size limits, resampling, file form and the spline it owns. The others cover
// parameters whose answer is computed, not simply stored, and arrays that must survive the file.
// PayloadOf dereferences its cast unchecked, so the node must be of the matching kind.
TEST(Cloud, NewGridAndResizing) {
  Owned<BaseObject> cloud = MakeObject(OBJECT_CLOUD);
  ASSERT_TRUE(cloud);
  CloudData& data = PayloadOf<CloudData>(*cloud);
  ASSERT_EQ(data.GetLength(), 49776);
  EXPECT_EQ(data.GetSizeX(), 60);
  EXPECT_EQ(data.GetSizeZ(), 50);
  EXPECT_EQ(cloud->GetDataInstance()->GetFloat(2013), 0.5699999928474426);
  // ASSERT stops at the first wrong voxel; EXPECT could report up to 49776 failures.
  for (Int64 i = 0; i < data.GetLength(); ++i) ASSERT_EQ(data.GetVoxels()[i], 0);

  // Cells are size plus one per axis. 65537 * 65537 is 4295098369, which would wrap to 131073 in
  // 32 bits; -1 gives an axis without cells; 2001 cubed is about 8 billion; and 1048577 * 1025 * 2
  // is 2149582850, just above the largest Int32.
  const struct {
    Int32 nx, ny, nz;
  } refused[] = {{65536, 65536, 0}, {-1, 1, 1}, {2000, 2000, 2000}, {1 << 20, 1 << 10, 1}};
  for (const auto& r : refused) {
    EXPECT_FALSE(data.Resize(r.nx, r.ny, r.nz, true)) << r.nx;
    // A refused Resize must leave the old grid in place, so the length stays that of the new
    // cloud.
    EXPECT_EQ(data.GetLength(), 49776);
  }
  EXPECT_TRUE(data.Resize(0, 0, 0, true));  // nothing to sample with: an empty grid
  // Sizes of zero still mean one cell per axis, so an empty grid has length 1, not 0.
  EXPECT_EQ(data.GetLength(), 1);
}

TEST(Cloud, ResamplingInterpolatesTheOldGrid) {
  CloudData data;
  ASSERT_TRUE(data.Resize(1, 0, 0, false));  // two cells along x
  // GetVoxels hands out const data, so the test casts to write a cell. The old grid is now 0 at x
  // 0 and 200 at x 1.
  const_cast<UChar*>(data.GetVoxels())[1] = 200;
  // The last argument asks for resampling. Three new cells span the two old ones, so new x 1 falls
  // at old x 0.5 and gets (0 + 200) / 2 = 100.
  ASSERT_TRUE(data.Resize(2, 1, 1, true));
  ASSERT_EQ(data.GetLength(), 3 * 2 * 2);
  EXPECT_EQ(data.GetVoxels()[0], 0);
  EXPECT_EQ(data.GetVoxels()[1], 100);  // halfway between 0 and 200
  EXPECT_EQ(data.GetVoxels()[2], 200);
  EXPECT_EQ(data.GetVoxels()[3 + 1], 100);  // y beyond the old grid: the neighbour is left out
}

TEST(Cloud, WrittenAndReadBack) {
  Owned<BaseObject> cloud = MakeObject(OBJECT_CLOUD);
  CloudData& data = PayloadOf<CloudData>(*cloud);
  // Without resampling; sizes of 2 give 3 * 3 * 3 = 27 cells.
  ASSERT_TRUE(data.Resize(2, 2, 2, false));
  const_cast<UChar*>(data.GetVoxels())[5] = 9;
  // A value other than the initial 0 shows that the -1 expected below comes from reading, not from
  // what was set.
  data.valueA = 4;
  const Bytes items = WriteNode(*cloud);
  Int32 error = 0;
  Owned<BaseObject> read = ReadObject(items, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  CloudData& back = PayloadOf<CloudData>(*read);
  ASSERT_EQ(back.GetLength(), 27);
  EXPECT_EQ(back.GetVoxels()[5], 9);
  EXPECT_EQ(back.valueA, -1);  // written at level 0, which holds no values a and b

  // A block that does not match the sizes is refused.
  Bytes bad = items;
  const Bytes block = ChunkBytes(items, CHUNK_NODEDATA);
  // An empty block would be found at the very start of the file, and the next search would then
  // begin in the wrong place.
  ASSERT_FALSE(block.empty());
  // Size x is the first Int32 item after the Bool; make it 3 (the block still holds 27 bytes).
  auto at = std::search(bad.begin(), bad.end(), block.begin(), block.end()) - bad.begin();
  // Three Int32 items in a row, each a 0x0F byte followed by four bytes with the highest first,
  // all holding 2. Searching from the start of the node's block keeps an equal pattern earlier in
  // the file from being hit.
  const std::uint8_t sizes[] = {0x0F, 0, 0, 0, 2, 0x0F, 0, 0, 0, 2, 0x0F, 0, 0, 0, 2};
  auto pos = std::search(bad.begin() + at, bad.end(), std::begin(sizes), std::end(sizes)) - bad.begin();
  // A failed search yields the end position, which equals the size; writing at pos + 4 would then
  // be out of bounds.
  ASSERT_LT(std::size_t(pos), bad.size());
  // Offset 4 is the lowest byte of size x. The sizes now ask for 4 * 3 * 3 = 36 cells while the
  // block still holds 27.
  bad[pos + 4] = 3;
  Owned<BaseObject> refused = ReadObject(bad, 13000, &error);
  EXPECT_EQ(error, HYPERFILE_ERROR_FORMAT);
}

TEST(Cloud, SplineIsReleasedWithThePayloadAndNeitherWrittenNorCopied) {
  Owned<BaseObject> cloud = MakeObject(OBJECT_CLOUD);
  ASSERT_TRUE(cloud);
  CloudData& data = PayloadOf<CloudData>(*cloud);
  EXPECT_EQ(data.spline, nullptr);
  WriteNode(*cloud);  // the first write gives the node the values it then keeps
  const Bytes without = WriteNode(*cloud);
  // The payload takes over the spline: the test never frees it, and the leak check at the end
  // depends on the cloud doing so.
  data.spline = SplineData::Alloc();
  ASSERT_NE(data.spline, nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(WriteNode(*cloud), without));
  Owned<BaseObject> copy(static_cast<BaseObject*>(cloud->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  EXPECT_EQ(PayloadOf<CloudData>(*copy).spline, nullptr);
  // The grid is copied even though the spline is not.
  EXPECT_EQ(PayloadOf<CloudData>(*copy).GetLength(), data.GetLength());
}  // the leak check sees the spline released with the cloud

TEST(PointGenerator, ModeOnlyTakesOneOrTwo) {
  Owned<BaseObject> generator = MakeObject(OBJECT_POINTGENERATOR);
  ASSERT_TRUE(generator);
  EXPECT_TRUE(generator->GetNodeBit(82));
  EXPECT_TRUE(generator->GetNodeBit(63));
  // The order of the cases matters, as each starts from the mode the one before left: 3 is not
  // taken and the initial -1 stays, 2 is taken, 0 leaves 2 standing, and 1 replaces it.
  const struct {
    Int32 set, mode;
  } cases[] = {{3, -1}, {2, 2}, {0, 2}, {1, 1}};
  for (const auto& c : cases) {
    generator->SetParameter(ParameterPath(POINTGENERATOR_MODE), GeData(c.set), 0);
    GeData value;
    ASSERT_TRUE(generator->GetParameter(ParameterPath(POINTGENERATOR_MODE), value, 0));
    EXPECT_EQ(value.GetInt32(), c.mode) << c.set;
    // The container keeps the raw value even when the mode does not take it, so the two can
    // disagree.
    EXPECT_EQ(generator->GetDataInstance()->GetInt32(POINTGENERATOR_MODE), c.set);
  }
}

TEST(Instance, MatricesAndVectorsRoundTrip) {
  Owned<BaseObject> instance = MakeObject(OBJECT_INSTANCE);
  ASSERT_TRUE(instance);
  InstanceObjectData& data = PayloadOf<InstanceObjectData>(*instance);
  ASSERT_TRUE(data.matrices.Resize(2));
  // Only the second matrix is changed; the first must come back as a default Matrix, which shows
  // that positions in the array are kept.
  data.matrices[1].off = Vector(1, 2, 3);
  const Bytes items = WriteNode(*instance);
  Int32 error = 0;
  Owned<BaseObject> read = ReadObject(items, 13000, &error);
  ASSERT_TRUE(read);
  InstanceObjectData& back = PayloadOf<InstanceObjectData>(*read);
  ASSERT_EQ(back.matrices.Count(), 2);
  EXPECT_EQ(back.matrices[1].off, Vector(1, 2, 3));
  EXPECT_EQ(back.matrices[0], Matrix());
  EXPECT_EQ(back.vectors.Count(), 0);
  // Writing the read instance again must give the very same items, not just equal members.
  EXPECT_EQ(WriteNode(*read), items);
}

TEST(HairLight, ShadowModeFollowsTheLight) {
  Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
  Owned<BaseObject> plain = MakeObject(OBJECT_PLAIN);
  // The answer depends on the object that carries the tag. A plain object gives 0. On the light,
  // with tag mode 3, shadow values 1 and 2 come out as 2 and 1, 0 stays 0, and 7 gives 3.
  const struct {
    BaseObject* object;
    Int32 tagMode, lightShadow, expected;
  } cases[] = {{plain.get(), 2, 0, 0}, {light.get(), 2, 1, 2}, {light.get(), 3, 1, 2},
               {light.get(), 3, 2, 1}, {light.get(), 3, 0, 0}, {light.get(), 3, 7, 3}};
  for (const auto& c : cases) {
    BaseTag* tag = c.object->MakeTag(TAG_HAIRLIGHT);
    ASSERT_NE(tag, nullptr);
    tag->GetDataInstance()->SetInt32(1001, c.tagMode);
    if (c.object == light.get()) light->SetParameter(ParameterPath(90003), GeData(c.lightShadow), 0);
    GeData value;
    ASSERT_TRUE(tag->GetParameter(ParameterPath(HAIRLIGHT_SHADOW_MODE), value, 0));
    EXPECT_EQ(value.GetInt32(), c.expected) << c.tagMode << " " << c.lightShadow;
    // Each round frees its own tag, so tags do not pile up on the two objects from case to case.
    GeListNode* node = tag;
    FreeListNode(node);
  }
}

TEST(HNWeight, RecordsWithoutValuesRoundTrip) {
  Owned<BaseTag> tag(BaseTag::Alloc(TAG_HNWEIGHT));
  ASSERT_TRUE(tag);
  // The payload is attached by hand: allocated for the tag type, handed to the tag, and only then
  // given its defaults by Init. PayloadOf works on the tag from SetNodeData onwards.
  Bool known = false;
  NodeData* payload = AllocTagData(TAG_HNWEIGHT, known);
  ASSERT_NE(payload, nullptr);
  tag->SetNodeData(payload);
  ASSERT_TRUE(payload->Init());
  HNWeightTagData& data = PayloadOf<HNWeightTagData>(*tag);
  // Both records start as copies of the fill value; changing one number of the second then shows
  // that records are stored separately. All the numbers used are exact in a float, so plain
  // equality holds.
  ASSERT_TRUE(data.records.Resize(2, HNWeightRecord{{1.5f, 2.5f, 3.5f, 4.5f}}));
  data.records[1].v[3] = -1.0f;
  const Bytes items = WriteNode(*tag);
  Int32 error = 0;
  Owned<BaseTag> read = ReadTag(items, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  HNWeightTagData& back = PayloadOf<HNWeightTagData>(*read);
  EXPECT_EQ(back.values.Count(), 0);
  ASSERT_EQ(back.records.Count(), 2);
  EXPECT_EQ(back.records[0].v[2], 3.5f);
  EXPECT_EQ(back.records[1].v[3], -1.0f);
  // The test never sets 1101 itself, so the 3 was there before writing or was put there while
  // reading.
  EXPECT_EQ(read->GetDataInstance()->GetInt32(1101), 3);
}

}  // namespace
}  // namespace objtest
