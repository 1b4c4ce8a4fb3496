// Joint bones: bone matrices and lengths by length mode and axis, sizes, display shapes, moving a
// joint to a bone length and turning it along its bone.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_jointbone.h"
#include "c4d_jointobject.h"
#include "c4d_pointobject.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace {

void ExpectNear(const Vector& a, const Vector& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << what;
  EXPECT_NEAR(a.y, b.y, 1e-9) << what;
  EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

JointBone& Bone(BaseObject* joint) { return dynamic_cast<JointObjectData*>(joint->GetNodeData())->bone; }

// A joint with the given length mode and axis, at a position, under parent when given.
BaseObject* AddJoint(BaseObject* parent, Int32 mode, Int32 axis, const Vector& at) {
  BaseObject* joint = BaseObject::Alloc(OBJECT_JOINT);
  if (parent) joint->InsertUnderLast(parent);
  joint->GetDataInstance()->SetInt32(JOINT_LENGTH_MODE, mode);
  joint->GetDataInstance()->SetInt32(JOINT_BONE_AXIS, axis);
  joint->SetGlobalMatrix(Matrix(at, Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)));
  return joint;
}

TEST(JointBone, CustomLengthTurnsTheBoneAxisIntoZ) {
  const struct {
    Int32 axis;
    Vector x, y, z;
  } cases[] = {
      {0, Vector(0, 0, -1), Vector(0, 1, 0), Vector(1, 0, 0)},
      {1, Vector(1, 0, 0), Vector(0, 0, -1), Vector(0, 1, 0)},
      {2, Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)},
  };
  for (const auto& c : cases) {
    Owned<BaseObject> joint(AddJoint(nullptr, 0, c.axis, Vector()));
    joint->GetDataInstance()->SetFloat(JOINT_CUSTOM_LENGTH, 100.0);
    Matrix m;
    Float64 length = 0.0;
    Bone(joint.get()).GetBoneMatrix(-1, -1, m, length, nullptr);
    EXPECT_EQ(length, 100.0);
    EXPECT_EQ(m.axisX, c.x) << c.axis;
    EXPECT_EQ(m.axisY, c.y) << c.axis;
    EXPECT_EQ(m.axisZ, c.z) << c.axis;
  }
}

TEST(JointBone, SizesAndTheDoublePyramid) {
  Owned<BaseObject> joint(AddJoint(nullptr, 0, 2, Vector()));
  BaseContainer& c = *joint->GetDataInstance();
  c.SetFloat(JOINT_CUSTOM_LENGTH, 100.0);
  c.SetFloat(JOINT_SECOND_SIZE, 3.0);
  JointBone& bone = Bone(joint.get());
  EXPECT_EQ(bone.GetSize(100.0), 8.0);  // size mode 1 by default: 8 % of the length
  EXPECT_EQ(bone.GetSecondSize(50.0), 4.0);
  EXPECT_EQ(bone.GetSecondSize(0.0), 3.0);  // a bone without length keeps the custom size

  Owned<BaseObject> mesh(PolygonObject::Alloc(0, 0));
  bone.BuildDisplayMesh(mesh.get(), JOINT_SHAPE_PYRAMID);
  ASSERT_EQ(PointObject::GetPointCountOf(mesh.get()), 6);
  ASSERT_EQ(PolygonObject::GetPolygonCountOf(mesh.get()), 8);
  const Vector expected[6] = {Vector(8, 0, 8), Vector(0, 8, 8), Vector(-8, 0, 8),
                              Vector(0, -8, 8), Vector(0, 0, 0), Vector(0, 0, 100)};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PointObject::GetPointsOf(mesh.get())[i], expected[i]) << i;
  const CPolygon& first = PolygonObject::GetPolygonsOf(mesh.get())[0];
  EXPECT_EQ(first.a, 0);
  EXPECT_EQ(first.b, 5);
  EXPECT_EQ(first.c, 1);
  EXPECT_EQ(first.d, 1);  // a triangle repeats its third index

  // The shape lies in the joint's own coordinates wherever the joint stands.
  joint->SetGlobalMatrix(Matrix(Vector(10, 20, 30), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)));
  bone.BuildDisplayMesh(mesh.get(), JOINT_SHAPE_PYRAMID);
  EXPECT_EQ(PointObject::GetPointsOf(mesh.get())[5], Vector(0, 0, 100));
}

TEST(JointBone, NeighbourJointsGiveTheBones) {
  // Mode 2 with three joint children and box shapes: one box per child.
  Owned<BaseObject> root(AddJoint(nullptr, 2, 2, Vector()));
  AddJoint(root.get(), 2, 2, Vector(0, 0, 10));
  AddJoint(root.get(), 2, 2, Vector(0, 10, 0));
  AddJoint(root.get(), 2, 2, Vector(10, 0, 0));
  Owned<BaseObject> mesh(PolygonObject::Alloc(0, 0));
  Bone(root.get()).BuildDisplayMesh(mesh.get(), JOINT_SHAPE_BOX);
  EXPECT_EQ(PointObject::GetPointCountOf(mesh.get()), 24);
  EXPECT_EQ(PolygonObject::GetPolygonCountOf(mesh.get()), 18);

  // A child closer than 0.005: the chosen axis of the joint gives the direction.
  Owned<BaseObject> near(AddJoint(nullptr, 2, 1, Vector()));
  AddJoint(near.get(), 2, 1, Vector(0, 0, 0.004));
  Matrix m;
  Float64 length = 0.0;
  Bone(near.get()).GetBoneMatrix(-1, -1, m, length, nullptr);
  EXPECT_NEAR(length, 0.004, 1e-15);
  ExpectNear(m.axisZ, Vector(0, 1, 0), "near child");

  // Mode 1 under a null object: the joint's own matrix, no length, no shape.
  Owned<BaseObject> null(BaseObject::Alloc(OBJECT_NULL));
  BaseObject* lone = AddJoint(null.get(), 1, 2, Vector(1, 2, 3));
  Bone(lone).GetBoneMatrix(-1, -1, m, length, nullptr);
  EXPECT_EQ(length, 0.0);
  EXPECT_EQ(m, lone->GetGlobalMatrix());
  Bone(lone).BuildDisplayMesh(mesh.get(), JOINT_SHAPE_BOX);
  EXPECT_EQ(PointObject::GetPointCountOf(mesh.get()), 0);
}

TEST(JointBone, OrientedFramesStayOrthonormal) {
  // Directions along each reference vector, where the first cross product vanishes.
  const struct {
    Int32 axis;
    Vector direction;
  } cases[] = {{0, Vector(0, 1, 0)}, {1, Vector(0, 0, -1)}, {2, Vector(0, 1, 0)}, {2, Vector(0.6, 0, 0.8)}};
  for (const auto& c : cases) {
    Matrix m;
    OrientMatrix(m, c.axis, c.direction);
    EXPECT_EQ(m.axisZ, c.direction);
    EXPECT_NEAR(Dot(m.axisX, m.axisY), 0.0, 1e-12) << c.axis;
    EXPECT_NEAR(Dot(m.axisX, m.axisZ), 0.0, 1e-12) << c.axis;
    EXPECT_NEAR(Dot(m.axisY, m.axisZ), 0.0, 1e-12) << c.axis;
    EXPECT_NEAR(Length(m.axisX), 1.0, 1e-12) << c.axis;
    EXPECT_NEAR(Length(m.axisY), 1.0, 1e-12) << c.axis;
  }
}

TEST(JointBone, LengthMovesTheJointOrItsChild) {
  Owned<BaseObject> parent(AddJoint(nullptr, 2, 2, Vector(0, 0, 0)));
  BaseObject* child = AddJoint(parent.get(), 1, 2, Vector(0, 3, 4));
  EXPECT_EQ(Bone(child).GetLength(), 5.0);
  EXPECT_EQ(Bone(parent.get()).GetLength(), 5.0);

  // Mode 1 moves the joint along the bone from its parent.
  Bone(child).SetLength(10.0);
  ExpectNear(child->GetGlobalMatrix().off, Vector(0, 6, 8), "mode 1");
  // Mode 2 moves the first child joint, through the parameter.
  GeData value;
  parent->SetParameter(ParameterPath(JOINT_CUSTOM_LENGTH), GeData(Float(2.5)), 0);
  ExpectNear(child->GetGlobalMatrix().off, Vector(0, 1.5, 2), "mode 2");
  ASSERT_TRUE(parent->GetParameter(ParameterPath(JOINT_CUSTOM_LENGTH), value, 0));
  EXPECT_NEAR(value.GetFloat(), 2.5, 1e-12);

  // Coinciding joints: the parent's chosen axis (Z) gives the direction.
  child->SetGlobalMatrix(Matrix());
  Bone(child).SetLength(3.0);
  ExpectNear(child->GetGlobalMatrix().off, Vector(0, 0, 3), "coinciding");
}

TEST(JointBone, AlignedJointPointsItsAxisAtTheChild) {
  Owned<BaseObject> joint(AddJoint(nullptr, 2, 0, Vector()));
  BaseObject* child = AddJoint(joint.get(), 2, 0, Vector(0, 10, 0));
  Bone(joint.get()).AlignToBone();
  ExpectNear(joint->GetGlobalMatrix().axisX, Vector(0, 1, 0), "joint X along the bone");
  ExpectNear(joint->GetGlobalMatrix().axisZ, Vector(0, 0, 1), "joint Z");
  ExpectNear(child->GetGlobalMatrix().off, Vector(0, 10, 0), "child stays");
  ExpectNear(child->GetGlobalMatrix().axisX, Vector(1, 0, 0), "child axes stay");
  const Vector rotation = joint->GetDataInstance()->GetVector(JOINT_ALIGNED_ROTATION);
  EXPECT_EQ(rotation, joint->GetRelRot());

  // Already aligned: nothing moves.
  Owned<BaseObject> straight(AddJoint(nullptr, 2, 0, Vector()));
  AddJoint(straight.get(), 2, 0, Vector(10, 0, 0));
  Bone(straight.get()).AlignToBone();
  EXPECT_EQ(straight->GetGlobalMatrix().axisX, Vector(1, 0, 0));
}

}  // namespace
}  // namespace objtest
