// Joint objects: geometry checksum, defaults and parameters, the file form at each level, copies.
#include <gtest/gtest.h>

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_jointobject.h"
#include "c4d_link.h"
#include "c4d_parameterpath.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace {

JointObjectData& Payload(BaseObject& object) { return *dynamic_cast<JointObjectData*>(object.GetNodeData()); }

// Stored geometry, rest points and a bind state that differs from the defaults.
void FillJoint(JointObjectData& joint) {
  joint.bindChecksum = 0x12345678u;
  joint.shapeKind = 2;
  ASSERT_TRUE(joint.storedPolygons.Resize(2, JointPolygon{0, 1, 2, 2}));
  ASSERT_TRUE(joint.storedPoints.Resize(3, Vector(1, 2, 3)));
  ASSERT_TRUE(joint.restPoints.Resize(4, Vector(-1, 0, 5)));
  joint.bindMatrix = Matrix(Vector(1, 2, 3), Vector(0, 1, 0), Vector(-1, 0, 0), Vector(0, 0, 1));
  joint.bindRadius = 0.5;
  joint.lastChecksum = 7;
}

TEST(Joint, ChecksumOfAnEmptyObjectCoversOnlyTheTwoCounts) {
  Owned<BaseObject> object = MakeObject(OBJECT_PLAIN);
  ASSERT_TRUE(object);
  EXPECT_EQ(GeometryChecksum(object.get()), 0x6522DF69u);  // CRC-32 of eight zero bytes
  EXPECT_EQ(GeometryChecksum(nullptr), 0x6522DF69u);
}

TEST(Joint, DefaultsAndLengthParameters) {
  Owned<BaseObject> joint = MakeObject(OBJECT_JOINT);
  ASSERT_TRUE(joint);
  JointObjectData& data = Payload(*joint);
  EXPECT_EQ(data.GetChunkType(), 1001091);
  EXPECT_EQ(data.GetChunkLevel(), 5);
  EXPECT_NE(data.targetLink, nullptr);
  const BaseContainer& c = *joint->GetDataInstance();
  EXPECT_EQ(c.GetInt32(2008), 2);
  EXPECT_EQ(c.GetInt32(2003), 1);
  EXPECT_EQ(c.GetFloat(2025), 0.25);
  EXPECT_EQ(c.GetData(2001).GetType(), CUSTOMDATATYPE_INTPAIRFLAG);

  // Length mode 2 without a child joint: no bone.
  GeData value;
  ASSERT_TRUE(joint->GetParameter(ParameterPath(2007), value, 0));
  EXPECT_EQ(value.GetFloat(), 0.0);

  // 2005 is no bone parameter; 2008 is.
  joint->SetParameter(ParameterPath(2005), GeData(Int32(0)), 0);
  EXPECT_EQ(data.changeCounter, 0);
  joint->SetParameter(ParameterPath(2008), GeData(Int32(3)), 0);
  EXPECT_EQ(data.changeCounter, 1);
  EXPECT_EQ(c.GetInt32(2008), 3);
  EXPECT_EQ(c.GetFloat(2007), 0.0);
  ASSERT_TRUE(joint->GetParameter(ParameterPath(2007), value, 0));
  EXPECT_EQ(value.GetFloat(), 0.0);

  // Custom length: the container answers.
  joint->SetParameter(ParameterPath(2008), GeData(Int32(0)), 0);
  joint->SetParameter(ParameterPath(2007), GeData(Float(100.0)), 0);
  EXPECT_EQ(data.GetLength(), 100.0);

  // Switching the shape on remembers the kind it had.
  joint->SetParameter(ParameterPath(2003), GeData(Int32(4)), 0);
  EXPECT_EQ(data.shapeKind, 1);
  EXPECT_EQ(c.GetInt32(2003), 4);
}

TEST(Joint, CopiedWrittenAndReadBack) {
  Owned<BaseObject> joint = MakeObject(OBJECT_JOINT);
  FillJoint(Payload(*joint));
  Owned<BaseObject> copy(static_cast<BaseObject*>(joint->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  // The bind matrix, radius, rest points and last checksum stay behind.
  EXPECT_EQ(Payload(*copy).storedPolygons.Count(), 2);
  EXPECT_EQ(Payload(*copy).restPoints.Count(), 0);
  EXPECT_EQ(Payload(*copy).bindRadius, 0.0);

  const Bytes items = WriteNode(*joint);
  Int32 error = 0;
  Owned<BaseObject> read = ReadObject(items, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  ASSERT_NE(dynamic_cast<JointObjectData*>(read->GetNodeData()), nullptr);
  const JointObjectData& back = Payload(*read);
  EXPECT_EQ(back.bindChecksum, 0x12345678u);
  EXPECT_EQ(back.storedPolygons[1].c, 2);
  EXPECT_EQ(back.storedPoints[2], Vector(1, 2, 3));
  EXPECT_EQ(back.restPoints[3], Vector(-1, 0, 5));
  EXPECT_EQ(back.bindMatrix, Payload(*joint).bindMatrix);
  EXPECT_EQ(back.lastChecksum, 7u);
  EXPECT_TRUE(hfbytes::SameBytes(ChunkBytes(items, CHUNK_NODEDATA), ChunkBytes(WriteNode(*read), CHUNK_NODEDATA)));
}

TEST(Joint, LevelsAndTheMissingLink) {
  // A payload whose link was never made writes an empty link.
  JointObjectData bare;
  FillJoint(bare);
  Bytes bareItems;
  bareItems = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(bare.Write(&hf)); });
  Owned<BaseObject> joint = MakeObject(OBJECT_JOINT);
  FillJoint(Payload(*joint));
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(Payload(*joint).Write(&hf)); });
  EXPECT_TRUE(hfbytes::SameBytes(bareItems, items));

  // Level 3 holds three old vectors after the shape kind and stops before the link: the link
  // Init made stays, empty.
  const Vector rest[2] = {Vector(1, 1, 1), Vector(2, 2, 2)};
  const Bytes old = WriteItems([&](HyperFile& hf) {
    hf.WriteUInt32(9);
    hf.WriteInt32(1);
    for (int i = 0; i < 3; ++i) hf.WriteVector(Vector(i, i, i));
    hf.WriteInt32Array(nullptr, 0);
    hf.WriteVectorArray(nullptr, 0);
    hf.WriteMatrix(Matrix());
    hf.WriteReal(2.0);
    hf.WriteUInt32(3);
    hf.WriteVectorArray(rest, 2);
  });
  Reader r(old);
  JointObjectData level3;
  BaseLink* made = BaseLink::Alloc();
  level3.targetLink = made;
  ASSERT_TRUE(level3.ReadData(&r.hf, 0, 3));
  EXPECT_EQ(level3.targetLink, made);
  EXPECT_EQ(level3.targetLink->GetLink(), nullptr);
  EXPECT_EQ(level3.level, 3);
  EXPECT_EQ(level3.bindRadius, 2.0);
  ASSERT_EQ(level3.restPoints.Count(), 2);
  EXPECT_EQ(level3.restPoints[1], Vector(2, 2, 2));

  Reader r4(items);
  JointObjectData level5;
  ASSERT_TRUE(level5.ReadData(&r4.hf, 0, 5));
  EXPECT_EQ(level5.storedPolygons.Count(), 2);
  EXPECT_NE(level5.targetLink, nullptr);
}

TEST(Joint, OldPolygonCountsMustMatchTheirBlock) {
  // Old files: a polygon count, then a block that must hold exactly that many polygons.
  struct Case {
    Int32 count;
    Int32 words;
  };
  for (const Case& c : {Case{-1, 0}, Case{0x7fffffff, 4}, Case{2, 4}}) {
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteUInt32(1);
      hf.WriteInt32(0);
      hf.WriteInt32(c.count);
      std::vector<Int32> words(std::size_t(c.words), 1);
      hf.WriteMemory(words.data(), Int64(words.size()) * 4);
    });
    Reader r(items, 11000);
    JointObjectData data;
    EXPECT_FALSE(data.ReadData(&r.hf, 0, 2)) << c.count;
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT) << c.count;
  }
}

}  // namespace
}  // namespace objtest
