// JointBone: the bone between a joint and its neighbour joints, computed from the hierarchy and
// the joint's parameters: the bone matrix (Z along the bone) and length, the length as a
// parameter, the thickness sizes, the display mesh and the turn of a joint along its bone.
#pragma once

#include "c4d_matrix.h"
#include "c4d_ownedarray.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;
class BaseObject;
class JointObjectData;
class WeightTagJoint;
using WeightTagJointArray = OwnedArray<WeightTagJoint>;

enum : Int32 {
  JOINT_BONE_AXIS = 2002,
  JOINT_SIZE = 2004,
  JOINT_SECOND_SIZE = 2006,
  JOINT_CUSTOM_LENGTH = 2007,
  JOINT_LENGTH_MODE = 2008,
  JOINT_SIZE_MODE = 2009,
  JOINT_SECOND_SIZE_MODE = 2010,
  JOINT_ALIGNED_ROTATION = 3018,
  JOINT_LENGTH_FROM_PARENT = 1,
  JOINT_LENGTH_TO_CHILD = 2,
  JOINT_SHAPE_PYRAMID = 1,
  JOINT_SHAPE_BOX = 2,
  JOINT_SHAPE_PYRAMID_ALT = 3,
};

// Turns m so that its Z axis is direction, keeping the offset; axis picks the reference vectors.
void OrientMatrix(Matrix& m, Int32 axis, const Vector& direction);
// The bind-time global matrix of the object's entry as stored, else its current global matrix.
Matrix& GetBoundMatrix(Matrix& out, const BaseObject* object, const WeightTagJointArray* bindSet);
// The bone from start's offset to the target; start and length 0 without a target.
void BoneTowards(const BaseObject* target, Matrix& out, Float64& length, Int32 axis, const Matrix& start,
                 const WeightTagJointArray* bindSet);
// Moves first and its following siblings by t (global matrices).
void TransformObjects(BaseObject* first, const Matrix& t);

// Joints call it JointShape, BuildDisplayMesh BuildShape; the bone's own names stay.
class JointBone {
 public:
  JointBone() = default;

  // Mode or axis -1 takes the joint's parameter.
  void GetBoneMatrix(Int32 mode, Int32 axis, Matrix& out, Float64& length, const WeightTagJointArray* bindSet) const;
  Float64 GetLength() const;
  void SetLength(Float64 length);
  Float64 GetSize(Float64 length) const;
  Float64 GetSecondSize(Float64 length) const;
  // The shape's frame and size: the bone matrix and the bone length (at least 0.0001).
  void GetBounds(Matrix& bounds, Float64& radius) const;
  // Replaces the target's geometry by one shape per bone of this joint.
  void BuildDisplayMesh(BaseObject* target, Int32 shape) const;
  void AddShape(BaseObject* target, const Matrix& bone, Float64 length, Int32 shape) const;
  void AddDoublePyramid(BaseObject* target, const Matrix& bone, Float64 length) const;
  void AddBox(BaseObject* target, const Matrix& bone, Float64 length) const;
  // Turns the joint so that its bone axis runs along its bone; the children keep their placement.
  void AlignToBone();

  JointObjectData* GetParentJoint() const;
  BaseObject* GetParentJointObject() const;
  JointObjectData* GetFirstChildJoint() const;
  BaseObject* GetFirstChildJointObject() const;
  JointObjectData* GetNextJoint() const;
  BaseObject* GetNextJointObject() const;
  JointObjectData* GetPrevJoint() const;
  BaseObject* GetPrevJointObject() const;

  BaseObject* object = nullptr;
  BaseContainer* container = nullptr;

 private:
  Int32 Param(Int32 id) const;
  Float64 ParamFloat(Int32 id) const;
  // Appends the points (bone coordinates) and polygons to the target in the joint's coordinates.
  void AppendShape(BaseObject* target, const Matrix& bone, const Vector* points, Int32 pointCount,
                   const Int32 (*polygons)[4], Int32 polygonCount) const;
};

// The payload of a joint object, null for anything else.
JointObjectData* GetJointPayload(const BaseObject* object);
// The joint object a payload's bone belongs to; null without payload.
BaseObject* JointObjectOf(const JointObjectData* payload);

}  // namespace scenedoc
