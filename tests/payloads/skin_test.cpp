// Skin objects: defaults, the bind step over listed objects and weight tags, copies, the file
// form and refused counts.
#include <gtest/gtest.h>

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_link.h"
#include "c4d_nodelinklist.h"
#include "c4d_parameterpath.h"
#include "c4d_pointobject.h"
#include "c4d_skinobject.h"
#include "../objects/objects_fixture.h"
#include "payload_fixture.h"

namespace objtest {
namespace {


// Drives the skin payload through its node: objects and tags go into the link list returned by
// Listed, BindStep starts a bind, and the entries in SkinObjectData show which rest points were
// taken. Binding again either puts points back from those entries or takes new ones. The later
// tests fill entries by hand to follow them through a clone and a file, and feed ReadData
// impossible counts. Listed returns a reference into the skin's container and expects the list
// value to exist already.
NodeLinkListData& Listed(BaseObject& skin) {
  return *static_cast<NodeLinkListData*>(skin.GetDataInstance()->GetValuePointer(SKIN_OBJECTS, CUSTOMDATATYPE_NODELINKLIST));
}

// Point i lies at (i, 0, 0), so a restored point can be recognised by its index: point 2 must
// return to (2, 0, 0). The mesh has no polygons, and the caller owns it.
PolygonObject* Mesh(Int32 points) {
  PolygonObject* mesh = PolygonObject::Alloc(points, 0);
  for (Int32 i = 0; i < points; ++i) mesh->GetPoints()[i] = Vector(i, 0, 0);
  return mesh;
}

// Binding happens while 2005 is 0 and 2006 is on.
void BindStep(BaseObject& skin) {
  // Both values are written straight into the container so that they already hold when
  // SetParameter reaches the skin; that call is what sets off the bind.
  skin.GetDataInstance()->SetInt32(2005, 0);
  skin.GetDataInstance()->SetBool(2006, true);
  skin.SetParameter(ParameterPath(2006), GeData(Int32(1)), 0);
}

TEST(Skin, BindStepTakesAndRestoresRestPoints) {
  Owned<BaseObject> skin = MakeObject(OBJECT_SKIN);
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->GetDataInstance()->GetFloat(2002), 0.5);
  EXPECT_EQ(skin->GetDataInstance()->GetData(2009).GetType(), CUSTOMDATATYPE_INTPAIRFLAG);
  Owned<BaseObject> a(Mesh(3)), b(Mesh(2));
  BaseTag* weights = b->MakeTag(TAG_WEIGHT);
  ASSERT_TRUE(Listed(*skin).AddEntry(a.get(), 0));
  ASSERT_TRUE(Listed(*skin).AddEntry(weights, 0));  // a weight tag brings its object
  ASSERT_TRUE(Listed(*skin).AddEntry(a.get(), 0));  // listed twice, bound once

  BindStep(*skin);
  SkinObjectData& data = PayloadOf<SkinObjectData>(*skin);
  // Three list entries lead to two bound objects, the meshes a and b.
  ASSERT_EQ(data.entries.GetCount(), 2);
  for (Int64 i = 0; i < 2; ++i) {
    EXPECT_EQ(data.entries[i].record.state, 0xFFFFFFFFu);
    EXPECT_NE(data.entries[i].record.identity, 0);
  }

  // The deformed points go back to their rest state; a changed point count takes new ones.
  PointObject::GetPointsOf(a.get())[2] = Vector(9, 9, 9);
  // The mesh b grows from 2 to 4 points, so the 2 rest points taken for it no longer fit, while a
  // keeps its 3.
  ASSERT_TRUE(PolygonObject::ResizeObjectOf(b.get(), 4, 0, -1));
  BindStep(*skin);
  EXPECT_EQ(PointObject::GetPointsOf(a.get())[2], Vector(2, 0, 0));
  ASSERT_EQ(data.entries.GetCount(), 2);
  // Adding up the counts avoids relying on which entry belongs to which mesh. The sum 3 + 4 shows
  // that b was taken anew; with its old rest points it would be 5.
  Int64 counts = 0;
  for (Int64 i = 0; i < 2; ++i) counts += data.entries[i].restPoints.Count();
  EXPECT_EQ(counts, 3 + 4);

  // Nothing listed: no entries.
  ASSERT_TRUE(Listed(*skin).RemoveEntry(2));
  // Entries are removed from the last to the first, so the indexes still to be removed do not
  // shift.
  ASSERT_TRUE(Listed(*skin).RemoveEntry(1));
  ASSERT_TRUE(Listed(*skin).RemoveEntry(0));
  BindStep(*skin);
  EXPECT_EQ(data.entries.GetCount(), 0);
}

TEST(Skin, CopiedWrittenAndReadBack) {
  Owned<BaseObject> skin = MakeObject(OBJECT_SKIN);
  SkinObjectData& data = PayloadOf<SkinObjectData>(*skin);
  // Unlinked records keep their bytes through a file of their own.
  for (int i = 0; i < 2; ++i) {
    SkinEntry* e = data.entries.Append();
    // Every entry needs its link before the skin is written; the end of this test shows the write
    // failing without one.
    ASSERT_TRUE(e->record.MakeLink());
    // The 5 tells the two paths apart: a clone resets the state to 0xFFFFFFFF, while the file
    // brings back 5. The identity of 77 passes through the clone unchanged.
    e->record.state = 5;
    e->record.identity = 77;
    // The entries get 1 and 2 rest points, so swapped or merged entries would show up in the
    // counts.
    ASSERT_TRUE(e->restPoints.Resize(i + 1, Vector(1, 2, 3)));
  }
  Owned<BaseObject> copy(static_cast<BaseObject*>(skin->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  SkinObjectData& copied = PayloadOf<SkinObjectData>(*copy);
  EXPECT_EQ(copied.flags & SKIN_FLAG_COPIED, UInt32(SKIN_FLAG_COPIED));
  ASSERT_EQ(copied.entries.GetCount(), 2);
  EXPECT_EQ(copied.entries[1].record.state, 0xFFFFFFFFu);
  EXPECT_EQ(copied.entries[1].record.identity, 77);
  EXPECT_EQ(copied.entries[1].restPoints.Count(), 2);

  const Bytes items = WriteNode(*skin);
  Int32 error = 0;
  Owned<BaseObject> read = ReadObject(items, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  SkinObjectData& back = PayloadOf<SkinObjectData>(*read);
  EXPECT_EQ(back.flags & SKIN_FLAG_READ, UInt32(SKIN_FLAG_READ));
  ASSERT_EQ(back.entries.GetCount(), 2);
  EXPECT_EQ(back.entries[0].record.state, 5u);
  EXPECT_EQ(back.entries[1].restPoints[1], Vector(1, 2, 3));
  // Only the node data chunk is compared, not the whole output of the two writes.
  EXPECT_TRUE(hfbytes::SameBytes(ChunkBytes(items, CHUNK_NODEDATA), ChunkBytes(WriteNode(*read), CHUNK_NODEDATA)));

  // An entry without a link cannot be written.
  SkinEntry* bare = data.entries.Append();
  ASSERT_NE(bare, nullptr);
  const memfile::Written w = memfile::WriteMemory([&](HyperFile& hf) { EXPECT_FALSE(data.Write(&hf)); });
  EXPECT_EQ(w.error, HYPERFILE_ERROR_CHUNKEND_WRITEMODE);
}

TEST(Skin, ImpossibleCountsAreRefused) {
  // One count is negative and the other is the largest Int32; both have to be refused by the count
  // itself, as no entry data follows.
  for (Int32 count : {-1, 0x7fffffff}) {
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteInt32(count);
      hf.WriteUInt32(0);
    });
    Reader r(items);
    // The payload is read on its own, without a node around it.
    SkinObjectData data;
    EXPECT_FALSE(data.ReadData(&r.hf, 0, 1)) << count;
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT) << count;
  }
  // Below level 1 the payload holds nothing.
  const Bytes none;
  Reader r(none);
  SkinObjectData data;
  // The reader has no bytes at all, so success at level 0 means that ReadData returned without
  // needing an item.
  EXPECT_TRUE(data.ReadData(&r.hf, 0, 0));
}

}  // namespace
}  // namespace objtest
