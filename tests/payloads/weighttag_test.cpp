// Weight tags: binding objects into joint entries, bind-time matrices, the entries' records at
// each chunk level, the marked entry's link parameter, copies and refused counts.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_jointbone.h"
#include "c4d_jointobject.h"
#include "c4d_link.h"
#include "c4d_parameterpath.h"
#include "c4d_weighttag.h"
#include "../objects/objects_fixture.h"
#include "payload_fixture.h"

namespace objtest {
namespace {

// Unit axes at offset v: the inverse is Moved(-v), and a point's coordinates can be read straight
// from the offset in every check below.
Matrix Moved(const Vector& v) { return Matrix(v, Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)); }


TEST(WeightEntry, BindingStoresThePose) {
  WeightTagJoint empty;
  // Binding to null succeeds and leaves an identity pose of length 0, which the tests further down
  // use to get entries without an object.
  ASSERT_TRUE(empty.Bind(nullptr));
  EXPECT_EQ(empty.bindMatrix, Matrix());
  EXPECT_EQ(empty.length, 0.0);

  // Any other object: its global matrix, and the distance to its first child of its own type.
  Owned<BaseObject> null = MakeObject(OBJECT_NULL);
  null->SetGlobalMatrix(Moved(Vector(1, 0, 0)));
  // A child of another type placed first; the length has to pass over it and use the null that
  // follows.
  BaseObject* other = BaseObject::Alloc(OBJECT_PLAIN);
  other->InsertUnder(null.get());
  BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
  child->InsertUnderLast(null.get());
  // The global matrix is set after insertion, since a global placement is converted to the
  // parent's space at that moment. The distance from (1, 0, 0) to (1, 6, 8) is the square root of
  // 36 + 64, which is 10.
  child->SetGlobalMatrix(Moved(Vector(1, 6, 8)));
  WeightTagJoint entry;
  ASSERT_TRUE(entry.Bind(null.get()));
  EXPECT_EQ(entry.GetJoint(), null.get());
  EXPECT_EQ(entry.bindGlobal, Moved(Vector(1, 0, 0)));
  EXPECT_EQ(entry.bindMatrixInverse, Moved(Vector(-1, 0, 0)));
  EXPECT_EQ(entry.length, 10.0);
  // Binding again recomputes the whole pose: the child has no child of its own, so the earlier
  // length of 10 must fall to 0.
  ASSERT_TRUE(entry.Bind(child));
  EXPECT_EQ(entry.length, 0.0);

  // A joint: its bone matrix (custom length along X) and its global matrix.
  Owned<BaseObject> joint = MakeObject(OBJECT_JOINT);
  joint->GetDataInstance()->SetInt32(JOINT_LENGTH_MODE, 0);
  joint->GetDataInstance()->SetInt32(JOINT_BONE_AXIS, 0);
  joint->GetDataInstance()->SetFloat(JOINT_CUSTOM_LENGTH, 7.0);
  ASSERT_TRUE(entry.Bind(joint.get()));
  EXPECT_EQ(entry.length, 7.0);
  // The bone matrix has its Z axis along the bone, here the joint's X axis, while bindGlobal is
  // the joint's plain global matrix. For a joint the two differ, unlike for the null above.
  EXPECT_EQ(entry.bindMatrix.axisZ, Vector(1, 0, 0));
  EXPECT_EQ(entry.bindGlobal, Matrix());
}

TEST(WeightEntry, BindPosesFromTheBindSet) {
  Owned<BaseObject> parent = MakeObject(OBJECT_JOINT);
  BaseObject* child = BaseObject::Alloc(OBJECT_JOINT);
  child->InsertUnder(parent.get());
  // The present placement (0, 0, 50) differs from the stored matrices set below, so each result
  // tells which of the two was used.
  child->SetGlobalMatrix(Moved(Vector(0, 0, 50)));
  WeightTagJointArray set;
  ASSERT_TRUE(set.Append()->Bind(parent.get()));
  ASSERT_TRUE(set.Append()->Bind(child));
  set[0].bindGlobal = Moved(Vector(1, 0, 0));
  set[1].bindGlobal = Moved(Vector(0, 2, 0));
  // The result is the index in the set; without a set the lookup gives -1.
  EXPECT_EQ(FindJoint(&set, child), 1);
  EXPECT_EQ(FindJoint(nullptr, child), -1);

  Matrix m;
  EXPECT_EQ(GetBindGlobalMatrix(m, child, &set).off, Vector(0, 2, 0));
  set[1].flags = WEIGHTJOINT_PARENT_RELATIVE;
  // With the flag, the stored matrix counts relative to the parent's stored one: (1, 0, 0) plus
  // (0, 2, 0) gives (1, 2, 0).
  EXPECT_EQ(GetBindGlobalMatrix(m, child, &set).off, Vector(1, 2, 0));
  // Without a set there is nothing stored to look up, and the object's present global matrix is
  // returned.
  EXPECT_EQ(GetBindGlobalMatrix(m, child, nullptr).off, Vector(0, 0, 50));
  // The bone lookup takes the stored matrix as it is.
  EXPECT_EQ(GetBoundMatrix(m, child, &set).off, Vector(0, 2, 0));

  // The parent's bone runs between the stored positions (1, 0, 0) and (0, 2, 0).
  Float64 length = 0.0;
  // The child still carries the parent-relative flag, yet the bone ends at its raw offset (0, 2,
  // 0). The length is the square root of 1 + 4; resolving the flag would end the bone at (1, 2, 0)
  // and give 2.
  EXPECT_EQ(set[0].ComputeBind(m, length, false, &set), parent.get());
  EXPECT_EQ(m.off, Vector(1, 0, 0));
  EXPECT_DOUBLE_EQ(length, std::sqrt(5.0));

  // A joint of fixed length is left out when asked.
  parent->GetDataInstance()->SetInt32(JOINT_LENGTH_MODE, 3);
  // Recognisable values in both outputs, to prove that a skipped joint leaves them untouched.
  m = Moved(Vector(9, 9, 9));
  length = 4.0;
  EXPECT_EQ(set[0].ComputeBind(m, length, true, &set), nullptr);
  EXPECT_EQ(m, Moved(Vector(9, 9, 9)));
  EXPECT_EQ(length, 4.0);
  WeightTagJoint unbound;
  // An entry without an object also returns null, but unlike the skipped joint it resets the
  // matrix to identity.
  EXPECT_EQ(unbound.ComputeBind(m, length, false, &set), nullptr);
  EXPECT_EQ(m, Matrix());
}

TEST(WeightEntry, CopyOfAnUnboundEntryResets) {
  WeightTagJoint source, dest;
  Owned<BaseObject> null = MakeObject(OBJECT_NULL);
  // The target is filled in every part first: object, matrix, flags, weights and links. Anything
  // that the copy of an empty source failed to clear would show up.
  ASSERT_TRUE(dest.Bind(null.get()));
  dest.bindMatrix = Moved(Vector(1, 1, 1));
  dest.flags = 3;
  ASSERT_TRUE(dest.weights.SetWeight(4, 0.5));
  ASSERT_NE(dest.links.Append(), nullptr);
  ASSERT_TRUE(dest.CopyFrom(source, nullptr));
  EXPECT_EQ(dest.bindMatrix, Matrix());
  EXPECT_EQ(dest.flags, 0);
  EXPECT_EQ(dest.weights.GetWeightedCount(), 0);
  EXPECT_EQ(dest.links.GetCount(), 0);
}

// A weight tag's data with one entry at the level: the fields a level holds, each with its own
// matrix.
Bytes EntryAtLevel(Int32 level) {
  return WriteItems([&](HyperFile& hf) {
    // The fields must be written in exactly the order in which ReadData takes them, since most of
    // them carry no marker of their own. The count comes first, then the tag's matrix, then the
    // entry.
    hf.WriteInt32(1);
    hf.WriteMatrix(Moved(Vector(0, 0, 2)));
    // This field exists from level 1 on; writing it for an older level would shift everything
    // after it.
    if (level >= 1) hf.WriteInt32(0);
    BaseLink().Write(&hf);
    hf.WriteMatrix(Moved(Vector(1, 0, 0)));
    hf.WriteReal(3.0);
    JointWeightMap().Write(hf);
    hf.WriteInt32(WEIGHTJOINT_MARKED);
    BitArray().Write(&hf);
    // No links, so no link records follow.
    hf.WriteInt32(0);
    // Only level 4 has the global bind matrix inline. From level 5 on it sits in a chunk of its
    // own together with the second link.
    if (level == 4) hf.WriteMatrix(Moved(Vector(4, 0, 0)));
    if (level >= 5) {
      hf.WriteChunkStart(CHUNK_WEIGHTJOINT_BIND, 1);
      hf.WriteMatrix(Moved(Vector(5, 0, 0)));
      BaseLink().Write(&hf);
      hf.WriteChunkEnd();
    }
  });
}

TEST(WeightTag, EntryRecordsByLevel) {
  const struct {
    Int32 level;
    // Levels below 4 store no global bind matrix, so the expected value there is the entry's
    // bindMatrix offset (1, 0, 0). Later levels give the separate value written for them.
    Vector bindGlobal;
  } cases[] = {{1, Vector(1, 0, 0)}, {3, Vector(1, 0, 0)}, {4, Vector(4, 0, 0)}, {5, Vector(5, 0, 0)}, {6, Vector(5, 0, 0)}};
  for (const auto& c : cases) {
    const Bytes items = EntryAtLevel(c.level);
    Reader r(items);
    WeightTagData data;
    ASSERT_TRUE(data.ReadData(&r.hf, 0, c.level)) << c.level;
    EXPECT_EQ(data.level, c.level);
    // Inverses are not in the data; they are derived on reading, here (0, 0, -2) from (0, 0, 2).
    EXPECT_EQ(data.bindMatrixInverse, Moved(Vector(0, 0, -2)));
    ASSERT_EQ(data.entries.GetCount(), 1);
    const WeightTagJoint& e = data.entries[0];
    EXPECT_EQ(e.bindMatrix, Moved(Vector(1, 0, 0))) << c.level;
    EXPECT_EQ(e.bindMatrixInverse, Moved(Vector(-1, 0, 0))) << c.level;
    EXPECT_EQ(e.bindGlobal, Moved(c.bindGlobal)) << c.level;
    EXPECT_EQ(e.bindGlobalInverse, Moved(-c.bindGlobal)) << c.level;
    EXPECT_EQ(e.length, 3.0);
    // The second link exists at every tested level, also below 5 where none was written.
    EXPECT_NE(e.secondLink, nullptr);
  }
  // From level 5 on the bind chunk must follow the main records.
  Bytes cut = EntryAtLevel(4);
  Reader r(cut);
  WeightTagData data;
  // The data has level 4 layout with a bare matrix at the place where level 5 expects the chunk,
  // so reading must fail.
  EXPECT_FALSE(data.ReadData(&r.hf, 0, 5));
}

TEST(WeightTag, MarkedEntryLinkParameter) {
  Owned<BaseObject> object = MakeObject(OBJECT_POLYGON);
  BaseTag* tag = object->MakeTag(TAG_WEIGHT);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetDataInstance()->GetFloat(2007), 1.0);
  EXPECT_EQ(tag->GetDataInstance()->GetData(2009).GetType(), CUSTOMDATATYPE_ENTRYTREE);
  WeightTagData& data = PayloadOf<WeightTagData>(*tag);
  Owned<BaseObject> joint = MakeObject(OBJECT_JOINT);
  Owned<BaseObject> shown = MakeObject(OBJECT_NULL);
  // Both entries are bound to the same joint, so only the marks decide which of them answers the
  // parameter.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(data.entries.Append()->Bind(joint.get()));

  BaseLink link;
  ASSERT_TRUE(link.SetLink(shown.get()));
  data.entries[0].flags = WEIGHTJOINT_MARKED;
  // The parameter has no index of its own: it is routed to the single marked entry, here entry 0.
  EXPECT_TRUE(tag->SetParameter(ParameterPath(WEIGHTTAG_JOINT_LINK), GeData(link), 0));
  GeData value;
  ASSERT_TRUE(tag->GetParameter(ParameterPath(WEIGHTTAG_JOINT_LINK), value, 0));
  EXPECT_EQ(value.GetLink(), shown.get());
  EXPECT_EQ(data.entries[0].GetJoint(), joint.get());  // the bound object stays

  // Two marked entries: no single entry answers.
  data.entries[1].flags = WEIGHTJOINT_MARKED;
  ASSERT_TRUE(tag->GetParameter(ParameterPath(WEIGHTTAG_JOINT_LINK), value, 0));
  // The call still succeeds and gives a value of link type with no target, so a caller can't take
  // the return value alone as a sign of a single marked entry.
  EXPECT_EQ(value.GetType(), GeDataType::BaseLink);
  EXPECT_EQ(value.GetLink(), nullptr);
}

TEST(WeightTag, WrittenReadCopiedAndWrittenAgain) {
  Owned<BaseObject> object = MakeObject(OBJECT_POLYGON);
  BaseTag* tag = object->MakeTag(TAG_WEIGHT);
  WeightTagData& data = PayloadOf<WeightTagData>(*tag);
  data.bindMatrix = Moved(Vector(0, 1, 0));
  // Links to nodes outside the file read back unresolved: unbound entries keep the bytes.
  for (int i = 0; i < 2; ++i) {
    WeightTagJoint* e = data.entries.Append();
    ASSERT_TRUE(e->Bind(nullptr));
    // The fields depend on i, so the checks on entry 1 also catch entries that were swapped or
    // read twice.
    e->bindMatrix = Moved(Vector(i, 0, 0));
    e->bindGlobal = Moved(Vector(0, 0, i));
    e->length = 2.5 + i;
    e->flags = i;
    // Entry 0 has its weight at point 2 and entry 1 at point 3.
    ASSERT_TRUE(e->weights.SetWeight(2 + i, 0.25));
    ASSERT_TRUE(e->points.Set(7));
    JointLink* l = e->links.Append();
    ASSERT_TRUE(l->record.MakeLink());
    l->value = 40 + i;
  }
  const Bytes items = WriteNode(*tag);
  Int32 error = 0;
  Owned<BaseTag> read = ReadTag(items, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  WeightTagData& back = PayloadOf<WeightTagData>(*read);
  // The level is the one written with the node, not a default of the reader.
  EXPECT_EQ(back.level, 6);
  ASSERT_EQ(back.entries.GetCount(), 2);
  EXPECT_EQ(back.entries[1].bindGlobal, Moved(Vector(0, 0, 1)));
  EXPECT_EQ(back.entries[1].length, 3.5);
  // Weights are kept in steps of 1/65535, and 0.25 * 65535 = 16383.75 is not whole. The exact
  // comparison therefore goes through the same rounding instead of using 0.25.
  EXPECT_EQ(back.entries[1].weights.GetWeight(3), JointWeightMap::QuantiseRounded(0.25) / 65535.0);
  EXPECT_TRUE(back.entries[1].points.IsSet(7));
  ASSERT_EQ(back.entries[1].links.GetCount(), 1);
  EXPECT_EQ(back.entries[1].links[0].value, 41);
  // Writing the read tag again must give the same node data byte for byte, which also covers
  // fields without a check of their own.
  EXPECT_TRUE(hfbytes::SameBytes(ChunkBytes(items, CHUNK_NODEDATA), ChunkBytes(WriteNode(*read), CHUNK_NODEDATA)));

  // Cloned from the tag that was read, so these bytes have passed through writing, reading and
  // copying.
  Owned<BaseTag> copy(static_cast<BaseTag*>(read->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(hfbytes::SameBytes(ChunkBytes(items, CHUNK_NODEDATA), ChunkBytes(WriteNode(*copy), CHUNK_NODEDATA)));
}

TEST(WeightTag, ImpossibleCountsAreRefused) {
  const struct {
    const char* what;
    // 0x7fffffff is the largest Int32, far more records than the few bytes of this data can hold.
    Int32 entries;
    Int32 links;
  } cases[] = {{"negative entries", -1, 0}, {"entries beyond the file", 0x7fffffff, 0},
               {"negative links", 1, -1}, {"links beyond the file", 1, 0x7fffffff}};
  for (const auto& c : cases) {
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteInt32(c.entries);
      hf.WriteMatrix(Matrix());
      hf.WriteInt32(0);
      BaseLink().Write(&hf);
      hf.WriteMatrix(Matrix());
      hf.WriteReal(0.0);
      JointWeightMap().Write(hf);
      hf.WriteInt32(0);
      BitArray().Write(&hf);
      hf.WriteInt32(c.links);
      // Filler behind the record, so that data is still left when the bad count is met and the
      // refusal is not just the end of the file.
      for (int i = 0; i < 4; ++i) hf.WriteMatrix(Matrix());
    });
    Reader r(items);
    WeightTagData data;
    // Read as level 3, whose entry ends with the links and needs neither the inline matrix nor the
    // bind chunk.
    EXPECT_FALSE(data.ReadData(&r.hf, 0, 3)) << c.what;
    // The error has to be set on the file as well, so that the caller sees a format error and not
    // only a false result.
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT) << c.what;
  }
}

}  // namespace
}  // namespace objtest
