// Volume groups and builders with their object lists, and the level-of-detail object's level
// count.
#include <gtest/gtest.h>

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_entrytree.h"
#include "c4d_fractureobject.h"
#include "c4d_gedata.h"
#include "c4d_link.h"
#include "c4d_lodobject.h"
#include "c4d_parameterpath.h"
#include "c4d_rangedata.h"
#include "c4d_rootlists.h"
#include "c4d_volumeobjects.h"
#include "../objects/objects_fixture.h"
#include "payload_fixture.h"

namespace objtest {
namespace {


// Runs the same checks for a payload class T: the list of a new object, of a clone, of an object
// read back, and after Init. The type must be one whose payload really is a T, and treeId is the
// container id under which that type keeps its entry tree. A failed ASSERT leaves only this
// function, so the second type is still checked when the first one fails.
template <typename T>
void CheckObjectList(Int32 type, Int32 treeId) {
  Owned<BaseObject> volume = MakeObject(type);
  ASSERT_TRUE(volume);
  T& data = PayloadOf<T>(*volume);
  ASSERT_NE(data.GetObjects(), nullptr);
  // The list and the entry tree must both refer back to the object that holds them, and they must
  // do so from creation, before anything is added.
  EXPECT_EQ(data.GetObjects()->GetOwner(), volume.get());
  const auto* tree = static_cast<const EntryTreeData*>(
      volume->GetDataInstance()->GetValuePointer(treeId, CUSTOMDATATYPE_ENTRYTREE));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetOwnerLink()->GetLink(), volume.get());

  // The two objects have different types, so checking the type of the first one after reading also
  // checks the order.
  ASSERT_TRUE(data.GetObjects()->Append(BaseObject::Alloc(OBJECT_NULL)));
  ASSERT_TRUE(data.GetObjects()->Append(BaseObject::Alloc(OBJECT_PLAIN)));
  Owned<BaseObject> copy(static_cast<BaseObject*>(volume->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  EXPECT_EQ(PayloadOf<T>(*copy).GetObjects()->GetCount(), 2);

  const Bytes items = WriteNode(*volume);
  Int32 error = 0;
  Owned<BaseObject> read = ReadObject(items, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  // Asserted, because the next line uses the first object without a null check.
  ASSERT_EQ(PayloadOf<T>(*read).GetObjects()->GetCount(), 2);
  EXPECT_EQ(static_cast<BaseObject*>(PayloadOf<T>(*read).GetObjects()->GetFirst())->GetType(), OBJECT_NULL);
  // Only the node data chunk is compared, so a difference elsewhere in the written object would
  // not show here.
  EXPECT_TRUE(hfbytes::SameBytes(ChunkBytes(items, CHUNK_NODEDATA), ChunkBytes(WriteNode(*read), CHUNK_NODEDATA)));

  // Init empties a list that holds objects.
  ASSERT_TRUE(data.Init());
  EXPECT_EQ(data.GetObjects()->GetCount(), 0);
}

TEST(Volume, GroupAndBuilderKeepTheirObjectLists) {
  CheckObjectList<VolumeGroupData>(OBJECT_VOLUMEGROUP, 6001);
  CheckObjectList<VolumeBuilderData>(OBJECT_VOLUMEBUILDER, 6016);
}

TEST(Volume, BuilderVoxelSize) {
  Owned<BaseObject> builder = MakeObject(OBJECT_VOLUMEBUILDER);
  // This refers to the object's live container, so each SetParameter below can be checked through
  // it without fetching it again.
  const BaseContainer& c = *builder->GetDataInstance();
  EXPECT_EQ(c.GetFloat(VOLUMEBUILDER_VOXEL_SIZE), 10.0);
  EXPECT_EQ(c.GetInt32(6025), 2);
  EXPECT_TRUE(c.GetBool(6022));
  // Only zero is replaced by 0.001, and -0.0 counts as zero because the two compare equal. It is
  // not a lower bound, since -1.0 is stored as it is.
  const struct {
    Float set, stored;
  } cases[] = {{0.0, 0.001}, {-0.0, 0.001}, {2.5, 2.5}, {-1.0, -1.0}};
  for (const auto& k : cases) {
    builder->SetParameter(ParameterPath(VOLUMEBUILDER_VOXEL_SIZE), GeData(k.set), 0);
    EXPECT_EQ(c.GetFloat(VOLUMEBUILDER_VOXEL_SIZE), k.stored) << k.set;
  }
}

TEST(Volume, GroupReadsOnlyWhatItsLevelHolds) {
  // Level 0: the list alone; level 1: a Bool that, when set, leaves the rest of the chunk unread.
  const Bytes items = WriteItems([&](HyperFile& hf) {
    hf.WriteChunkStart(CHUNK_PAYLOAD_OBJECTS, 0);
    hf.WriteChunkEnd();
    hf.WriteBool(true);
    // The reader stops after the Bool, so this number is never interpreted. It still has to be
    // skipped, and the check that no bytes are left shows that ReadData moves past it and past the
    // closing chunk end.
    hf.WriteInt32(99);
    hf.WriteChunkEnd();
  });
  Owned<BaseObject> group = MakeObject(OBJECT_VOLUMEGROUP);
  Reader r(items);
  EXPECT_TRUE(PayloadOf<VolumeGroupData>(*group).ReadData(&r.hf, 0, 1));
  EXPECT_EQ(r.hf.GetBytesLeft(), 0);
}

TEST(Lod, LevelCountAndRanges) {
  Owned<BaseObject> lod = MakeObject(OBJECT_LOD);
  ASSERT_TRUE(lod);
  const BaseContainer& c = *lod->GetDataInstance();
  EXPECT_EQ(c.GetInt32(LOD_CURRENT_LEVEL), -1);
  EXPECT_EQ(c.GetFloat(1006), 500.0);
  // On a new object each of these four entries already holds a range set with exactly one range.
  for (const Int32 id : {1002, 12001, 12002, 12003}) {
    const auto* ranges = static_cast<const RangeData*>(c.GetValuePointer(id, CUSTOMDATATYPE_RANGE));
    ASSERT_NE(ranges, nullptr) << id;
    EXPECT_EQ(ranges->GetRangeCount(), 1) << id;
  }
  // The pointer is fetched once and used after each change below, so the test relies on
  // SetParameter altering this range set in place and not replacing it.
  const auto* ranges = static_cast<const RangeData*>(c.GetValuePointer(LOD_RANGES, CUSTOMDATATYPE_RANGE));

  GeData value;
  // Setting the level count resizes the range set, and the count read back agrees with it.
  lod->SetParameter(ParameterPath(LOD_LEVELS), GeData(Int32(3)), 0);
  EXPECT_EQ(ranges->GetRangeCount(), 3);
  ASSERT_TRUE(lod->GetParameter(ParameterPath(LOD_LEVELS), value, 0));
  EXPECT_EQ(value.GetInt32(), 3);

  // A count below 1 changes nothing.
  lod->SetParameter(ParameterPath(LOD_LEVELS), GeData(Int32(0)), 0);
  EXPECT_EQ(ranges->GetRangeCount(), 3);
  ASSERT_TRUE(lod->GetParameter(ParameterPath(LOD_LEVELS), value, 0));
  EXPECT_EQ(value.GetInt32(), 3);

  // Manual levels: the count is the range set's, whatever is stored.
  lod->SetParameter(ParameterPath(LOD_MANUAL), GeData(Int32(1)), 0);
  // With manual levels on, the 7 reaches the container but the range set keeps its three ranges.
  // Reading the parameter then gives 3, so the stored number and the reported one differ, and code
  // that needs the real count has to go through GetParameter.
  lod->SetParameter(ParameterPath(LOD_LEVELS), GeData(Int32(7)), 0);
  EXPECT_EQ(c.GetInt32(LOD_LEVELS), 7);
  ASSERT_TRUE(lod->GetParameter(ParameterPath(LOD_LEVELS), value, 0));
  EXPECT_EQ(value.GetInt32(), 3);

  // The current level follows 1003 while the mode picks levels by hand.
  lod->SetParameter(ParameterPath(LOD_MANUAL), GeData(Int32(0)), 0);
  // The mode has to be set before the current level, because setting the level moves the range
  // set's current range only in this mode.
  lod->SetParameter(ParameterPath(LOD_MODE), GeData(Int32(1)), 0);
  lod->SetParameter(ParameterPath(LOD_CURRENT), GeData(Int32(2)), 0);
  EXPECT_EQ(ranges->GetCurrentRange(), 2);
  EXPECT_EQ(c.GetInt32(LOD_CURRENT), 2);
}

}  // namespace
}  // namespace objtest

namespace objtest {
namespace {

TEST(Fracture, LinksAreStoredWithTheirTagPositions) {
  Owned<BaseObject> fracture = MakeObject(OBJECT_FRACTURE);
  ASSERT_TRUE(fracture);
  auto& data = PayloadOf<MoGraphFractureVoronoiObject>(*fracture);
  ASSERT_EQ(data.links.GetCount(), 10);
  BaseTag* third = nullptr;
  // Each new tag is passed as the predecessor of the next, so the tags keep this order and the
  // variable ends on the last one, at position 2.
  for (const Int32 type : {TAG_PHONG, TAG_DISPLAY, TAG_COMPOSITING}) third = fracture->MakeTag(type, third);
  ASSERT_EQ(data.TagIndexOf(third), 2);
  // Only slot 7 of the ten links is set. It is stored as tag position 2, while an empty link is
  // stored as -1.
  ASSERT_TRUE(data.links[7]->SetLink(third));
  ASSERT_TRUE(data.GetObjects()->Append(BaseObject::Alloc(OBJECT_NULL)));
  data.value = true;

  // The payload writes itself without the surrounding object, which is why ReadData is called on
  // it directly below, with the level given by hand.
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(data.Write(&hf)); });
  Owned<BaseObject> other = MakeObject(OBJECT_FRACTURE);
  auto& back = PayloadOf<MoGraphFractureVoronoiObject>(*other);
  Reader r(items);
  ASSERT_TRUE(back.ReadData(&r.hf, 0, 7));
  EXPECT_EQ(r.hf.GetError(), 0);
  EXPECT_TRUE(back.value);
  // The second object was given no tags here, so the positions are kept as plain numbers with this
  // flag set, and what is checked is the numbers and not the links.
  EXPECT_TRUE(back.tagIndicesRead);
  ASSERT_EQ(back.tagIndices.GetCount(), 10);
  EXPECT_EQ(back.tagIndices[7], 2);
  EXPECT_EQ(back.tagIndices[0], -1);
  EXPECT_EQ(back.GetObjects()->GetCount(), 1);

  // Level 6 reads the same fields and is still refused.
  Reader r6(items);
  // A fresh reader and a fresh object are used, since the first reader has already consumed its
  // data.
  Owned<BaseObject> third6 = MakeObject(OBJECT_FRACTURE);
  EXPECT_FALSE(PayloadOf<MoGraphFractureVoronoiObject>(*third6).ReadData(&r6.hf, 0, 6));

  // A copy carries the list and the flag.
  Owned<BaseObject> copy(static_cast<BaseObject*>(fracture->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  EXPECT_EQ(PayloadOf<MoGraphFractureVoronoiObject>(*copy).GetObjects()->GetCount(), 1);
  EXPECT_TRUE(PayloadOf<MoGraphFractureVoronoiObject>(*copy).value);
}

TEST(Fracture, ImpossibleIndexCountsAreRefused) {
  // One count is negative and the other is the largest Int32, and no index follows either of them.
  // Both must end in a format error and not in an attempt to read that many entries.
  for (const Int32 n : {-1, 0x7fffffff}) {
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteChunkStart(CHUNK_PAYLOAD_OBJECTS, 0);
      hf.WriteChunkEnd();
      hf.WriteBool(false);
      hf.WriteInt32(n);
    });
    Owned<BaseObject> fracture = MakeObject(OBJECT_FRACTURE);
    Reader r(items);
    EXPECT_FALSE(PayloadOf<MoGraphFractureVoronoiObject>(*fracture).ReadData(&r.hf, 0, 4)) << n;
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT) << n;
  }
}

}  // namespace
}  // namespace objtest
