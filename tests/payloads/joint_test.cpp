// Joint objects: geometry checksum, defaults and parameters, the file form at each level, copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_jointobject.h"
#include "c4d_link.h"
#include "c4d_parameterpath.h"
#include "c4d_pointobject.h"
#include "../objects/objects_fixture.h"
#include "payload_fixture.h"

namespace objtest {
namespace {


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
  JointObjectData& data = PayloadOf<JointObjectData>(*joint);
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
  FillJoint(PayloadOf<JointObjectData>(*joint));
  Owned<BaseObject> copy(static_cast<BaseObject*>(joint->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  // The bind matrix, radius, rest points and last checksum stay behind.
  EXPECT_EQ(PayloadOf<JointObjectData>(*copy).storedPolygons.Count(), 2);
  EXPECT_EQ(PayloadOf<JointObjectData>(*copy).restPoints.Count(), 0);
  EXPECT_EQ(PayloadOf<JointObjectData>(*copy).bindRadius, 0.0);

  const Bytes items = WriteNode(*joint);
  Int32 error = 0;
  Owned<BaseObject> read = ReadObject(items, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  ASSERT_NE(dynamic_cast<JointObjectData*>(read->GetNodeData()), nullptr);
  const JointObjectData& back = PayloadOf<JointObjectData>(*read);
  EXPECT_EQ(back.bindChecksum, 0x12345678u);
  EXPECT_EQ(back.storedPolygons[1].c, 2);
  EXPECT_EQ(back.storedPoints[2], Vector(1, 2, 3));
  EXPECT_EQ(back.restPoints[3], Vector(-1, 0, 5));
  EXPECT_EQ(back.bindMatrix, PayloadOf<JointObjectData>(*joint).bindMatrix);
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
  FillJoint(PayloadOf<JointObjectData>(*joint));
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(PayloadOf<JointObjectData>(*joint).Write(&hf)); });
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

namespace objtest {
namespace {

// A joint of custom length 100 along Z; its shape is switched by parameter 2003.
Owned<BaseObject> ShapedJoint() {
  Owned<BaseObject> joint = MakeObject(OBJECT_JOINT);
  joint->GetDataInstance()->SetInt32(2008, 0);
  joint->GetDataInstance()->SetFloat(2007, 100.0);
  return joint;
}

void SetShape(BaseObject& joint, Int32 shape) { joint.SetParameter(ParameterPath(2003), GeData(shape), 0); }

TEST(JointBind, ShapeGeometryIsBuiltStoredAndRestored) {
  Owned<BaseObject> joint = ShapedJoint();
  JointObjectData& data = PayloadOf<JointObjectData>(*joint);
  SetShape(*joint, 4);
  EXPECT_EQ(data.shapeKind, 1);  // the double pyramid of the kind it had
  ASSERT_EQ(PointObject::GetPointCountOf(joint.get()), 6);
  EXPECT_EQ(PolygonObject::GetPolygonCountOf(joint.get()), 8);
  EXPECT_EQ(PointObject::GetPointsOf(joint.get())[5], Vector(0, 0, 100));
  EXPECT_EQ(data.bindChecksum, GeometryChecksum(joint.get()));
  EXPECT_EQ(data.bindRadius, 100.0);

  // The unchanged default shape is not kept: it is built again.
  SetShape(*joint, 1);
  EXPECT_EQ(PointObject::GetPointCountOf(joint.get()), 0);
  EXPECT_EQ(data.storedPoints.Count(), 0);
  SetShape(*joint, 4);
  ASSERT_EQ(PointObject::GetPointCountOf(joint.get()), 6);

  // An edited shape is kept while the display is off and comes back as it was.
  PointObject::GetPointsOf(joint.get())[5] = Vector(0, 0, 120);
  SetShape(*joint, 1);
  EXPECT_EQ(PointObject::GetPointCountOf(joint.get()), 0);
  EXPECT_EQ(PolygonObject::GetPolygonCountOf(joint.get()), 0);
  ASSERT_EQ(data.storedPoints.Count(), 6);
  EXPECT_EQ(data.storedPolygons.Count(), 8);
  SetShape(*joint, 4);
  ASSERT_EQ(PointObject::GetPointCountOf(joint.get()), 6);
  EXPECT_EQ(PointObject::GetPointsOf(joint.get())[5], Vector(0, 0, 120));
  EXPECT_EQ(data.storedPoints.Count(), 0);
}

TEST(JointBind, EditedShapeStretchesWithTheBone) {
  Owned<BaseObject> joint = ShapedJoint();
  SetShape(*joint, 4);
  PointObject::GetPointsOf(joint.get())[5] = Vector(0, 0, 120);
  // The first change after the edit takes the edited points as the rest state.
  joint->SetParameter(ParameterPath(2007), GeData(Float(200.0)), 0);
  EXPECT_EQ(PayloadOf<JointObjectData>(*joint).restPoints.Count(), 6);
  EXPECT_EQ(PayloadOf<JointObjectData>(*joint).bindRadius, 200.0);
  EXPECT_EQ(PointObject::GetPointsOf(joint.get())[5], Vector(0, 0, 120));
  // Twice the length: twice as long along the bone.
  joint->SetParameter(ParameterPath(2007), GeData(Float(400.0)), 0);
  EXPECT_EQ(PointObject::GetPointsOf(joint.get())[5], Vector(0, 0, 240));
  EXPECT_EQ(PointObject::GetPointsOf(joint.get())[0], Vector(8, 0, 16));
  EXPECT_EQ(PayloadOf<JointObjectData>(*joint).lastChecksum, GeometryChecksum(joint.get()));
}

// An early joint (file version 11000, level 2): one polygon as a memory block, three points.
Bytes EarlyJoint(const Int32 (&polygon)[4]) {
  Bytes words;
  for (Int32 index : polygon)
    for (int b = 0; b < 4; ++b) words.push_back(std::uint8_t(UInt32(index) >> (8 * b)));  // little-endian
  Bytes points;
  for (int i = 0; i < 9; ++i) {
    const Float32 v = Float32(i);
    UInt32 bits = 0;
    std::memcpy(&bits, &v, 4);
    for (int b = 0; b < 4; ++b) points.push_back(std::uint8_t(bits >> (8 * b)));
  }
  return WriteItems([&](HyperFile& hf) {
    hf.WriteUInt32(1);
    hf.WriteInt32(1);
    for (int i = 0; i < 3; ++i) hf.WriteVector(Vector());
    hf.WriteInt32(1);
    hf.WriteMemory(words.data(), Int64(words.size()));
    hf.WriteInt32(3);
    hf.WriteMemory(points.data(), Int64(points.size()));
  });
}

TEST(JointBind, EarlyPolygonBlocksAreLittleEndianAndIndexTheirPoints) {
  const Bytes good = EarlyJoint({0, 1, 2, 2});
  Reader r(good, 11000);
  JointObjectData data;
  ASSERT_TRUE(data.ReadData(&r.hf, 0, 2));
  ASSERT_EQ(data.storedPolygons.Count(), 1);
  EXPECT_EQ(data.storedPolygons[0].b, 1);
  EXPECT_EQ(data.storedPolygons[0].d, 2);
  ASSERT_EQ(data.storedPoints.Count(), 3);
  EXPECT_EQ(data.storedPoints[2], Vector(6, 7, 8));

  for (const Int32 bad : {3, -1}) {
    const Bytes items = EarlyJoint({0, 1, bad, 2});
    Reader rb(items, 11000);
    JointObjectData refused;
    EXPECT_FALSE(refused.ReadData(&rb.hf, 0, 2)) << bad;
    EXPECT_EQ(rb.hf.GetError(), HYPERFILE_ERROR_FORMAT) << bad;
  }
}

}  // namespace
}  // namespace objtest
