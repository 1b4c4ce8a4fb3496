// Bones of joints: bone matrices and lengths, sizes, display shapes and aligning a joint.
#include "c4d_jointbone.h"

#include <algorithm>

#include "c4d_basecontainer.h"
#include "c4d_baseobject.h"
#include "c4d_gedata.h"
#include "c4d_jointobject.h"
#include "c4d_parameterpath.h"
#include "c4d_pointobject.h"
#include "c4d_weighttagjoint.h"

namespace scenedoc {

namespace {

// Below this distance two joints give no direction of their own.
constexpr Float64 kBoneDirectionEpsilon = 0.005;
// Used when a length is set, with a finer limit than for matrices: joints 0.001 apart still give a
// direction here, while a bone matrix falls back to an axis.
constexpr Float64 kMoveDirectionEpsilon = 0.0003;
// Least length of a cross product that still defines an axis; for unit vectors it is the sine of
// the angle between them.
constexpr Float64 kParallelEpsilon = 0.001;

// Every value other than 0 and 1 gives Z, so BoneDirection sorts out values outside 0 to 2
// beforehand.
const Vector& AxisOf(const Matrix& m, Int32 axis) {
  if (axis == 0) return m.axisX;
  if (axis == 1) return m.axisY;
  return m.axisZ;
}

// d / length while d is long enough, else the chosen axis of m (normalised when asked); an axis
// outside 0..2 leaves d.
Vector BoneDirection(const Vector& d, Float64 length, Bool longEnough, const Matrix& m, Int32 axis, Bool normalise) {
  if (longEnough) return d / length;
  if (axis < 0 || axis > 2) return d;
  return normalise ? NormalizeVector(AxisOf(m, axis)) : AxisOf(m, axis);
}

// The joint in the list from first on (following siblings when asked) or null.
BaseObject* FindJointFrom(BaseObject* first, Bool followSiblings) {
  // Without followSiblings the loop ends after testing first alone.
  for (BaseObject* o = first; o; o = followSiblings ? o->GetNext() : nullptr)
    if (o->GetType() == OBJECT_JOINT) return o;
  return nullptr;
}

BaseObject* FindJointBefore(BaseObject* object) {
  for (BaseObject* o = object ? object->GetPred() : nullptr; o; o = o->GetPred())
    if (o->GetType() == OBJECT_JOINT) return o;
  return nullptr;
}

}  // namespace

// The neighbour getters below all pass through here, so a null or non-joint object becomes a null
// payload instead of a bad cast.
JointObjectData* GetJointPayload(const BaseObject* object) {
  if (!object || object->GetType() != OBJECT_JOINT) return nullptr;
  return dynamic_cast<JointObjectData*>(object->GetNodeData());
}

// Relies on bone.object, which JointObjectData::Init sets; a payload before that step gives null.
BaseObject* JointObjectOf(const JointObjectData* payload) { return payload ? payload->bone.object : nullptr; }

// Expects a direction of length 1, because it is stored as the Z axis unchanged. The X axis is
// built at right angles to the reference r and the direction, and the Y axis completes the frame.
void OrientMatrix(Matrix& m, Int32 axis, const Vector& direction) {
  // Copies, because the axes of m are overwritten further down. For axis 0 and 1 one of them
  // becomes -Z, so that turning the identity towards its own X axis gives X = -Z, Y = Y and Z = X,
  // the same frame GetBoneMatrix builds for a custom length.
  Vector r = m.axisY, s = m.axisX;
  if (axis == 0) {
    s = -m.axisZ;
  } else if (axis == 1) {
    r = -m.axisZ;
  }
  const Vector c = Cross(r, direction);
  const Float64 cl = Length(c);
  if (cl >= kParallelEpsilon) {
    m.axisX = c / cl;
    m.axisY = NormalizeVector(Cross(direction, m.axisX));
  } else {
    // The direction runs almost along r, so their cross product is too short to trust. The second
    // reference s gives the Y axis first, and X follows from it.
    m.axisY = NormalizeVector(Cross(direction, s));
    m.axisX = NormalizeVector(Cross(m.axisY, direction));
  }
  m.axisZ = direction;
}

Matrix& GetBoundMatrix(Matrix& out, const BaseObject* object, const WeightTagJointArray* bindSet) {
  const Int32 i = FindJoint(bindSet, object);
  if (i >= 0) {
    out = (*bindSet)[i].bindGlobal;
  } else {
    // A null object gives a default matrix.
    out = object ? object->GetGlobalMatrix() : Matrix();
  }
  return out;
}

void BoneTowards(const BaseObject* target, Matrix& out, Float64& length, Int32 axis, const Matrix& start,
                 const WeightTagJointArray* bindSet) {
  // The copy supplies the bone's offset and the axes that serve as references and as the fallback
  // direction.
  out = start;
  if (!target) {
    length = 0.0;
    return;
  }
  Matrix t;
  GetBoundMatrix(t, target, bindSet);
  const Vector d = t.off - start.off;
  // The true distance is reported even when it is too short for a direction. From the origin to
  // (0, 0, 10) this gives length 10 and Z = (0, 0, 1); at a distance of 0.004 the chosen axis of
  // start becomes Z.
  length = Length(d);
  OrientMatrix(out, axis, BoneDirection(d, length, length > kBoneDirectionEpsilon, out, axis, true));
}

void TransformObjects(BaseObject* first, const Matrix& t) {
  // t stands on the left, so it acts in global space. The loop visits only the siblings and does
  // not descend to their children.
  for (BaseObject* o = first; o; o = o->GetNext()) o->SetGlobalMatrix(t * o->GetGlobalMatrix());
}

// Without a container each parameter reads as 0, which as a length mode means neither parent nor
// child and so leads to a custom length of 0.
Int32 JointBone::Param(Int32 id) const { return container ? container->GetInt32(id) : 0; }
Float64 JointBone::ParamFloat(Int32 id) const { return container ? container->GetFloat(id) : 0.0; }

// The result starts at the parent joint when the length comes from the parent, and at this joint
// in the other modes. With a bindSet both ends are looked up there first, so the bone can be
// rebuilt in its bind pose.
void JointBone::GetBoneMatrix(Int32 mode, Int32 axis, Matrix& out, Float64& length,
                              const WeightTagJointArray* bindSet) const {
  if (mode == -1) mode = Param(JOINT_LENGTH_MODE);
  if (axis == -1) axis = Param(JOINT_BONE_AXIS);
  Matrix j;
  GetBoundMatrix(j, object, bindSet);
  if (mode == JOINT_LENGTH_FROM_PARENT) {
    const BaseObject* parent = GetParentJointObject();
    // Without a parent joint there is no bone: length 0, which AddShape draws as nothing.
    if (!parent) {
      out = j;
      length = 0.0;
      return;
    }
    // Loaded before the direction is found, so a parent and joint at the same place fall back to
    // the parent's axis.
    GetBoundMatrix(out, parent, bindSet);
    const Vector d = j.off - out.off;
    length = Length(d);
    OrientMatrix(out, axis, BoneDirection(d, length, length > kBoneDirectionEpsilon, out, axis, true));
    return;
  }
  if (mode == JOINT_LENGTH_TO_CHILD) {
    BoneTowards(GetFirstChildJointObject(), out, length, axis, j, bindSet);
    return;
  }
  // No neighbour is involved here: the length is the parameter as stored, and the axes are only
  // exchanged so that Z runs along the chosen axis. Axis 2 needs no change. One axis is negated to
  // keep the handedness of the frame.
  length = ParamFloat(JOINT_CUSTOM_LENGTH);
  out = j;
  if (axis == 0) {
    out.axisX = -j.axisZ;
    out.axisZ = j.axisX;
  } else if (axis == 1) {
    out.axisY = -j.axisZ;
    out.axisZ = j.axisY;
  }
}

void JointBone::GetBounds(Matrix& bounds, Float64& radius) const {
  constexpr Float64 kLeastRadius = 0.0001;
  Float64 length = 0.0;
  // Takes mode and axis from the parameters and, with no bind set, the current pose. A custom
  // length below the minimum, even a negative one, is raised to it.
  GetBoneMatrix(-1, -1, bounds, length, nullptr);
  radius = std::max(length, kLeastRadius);
}

// Measures between the current global positions, not the bind pose, and returns 0 when the
// neighbour joint is missing.
Float64 JointBone::GetLength() const {
  if (!object) return 0.0;
  const Int32 mode = Param(JOINT_LENGTH_MODE);
  if (mode == JOINT_LENGTH_FROM_PARENT) {
    const BaseObject* parent = GetParentJointObject();
    return parent ? Length(object->GetGlobalMatrix().off - parent->GetGlobalMatrix().off) : 0.0;
  }
  if (mode == JOINT_LENGTH_TO_CHILD) {
    Matrix m;
    Float64 length = 0.0;
    // Only the length is wanted; the matrix is discarded.
    BoneTowards(GetFirstChildJointObject(), m, length, Param(JOINT_BONE_AXIS), object->GetGlobalMatrix(), nullptr);
    return length;
  }
  return ParamFloat(JOINT_CUSTOM_LENGTH);
}

// Moves a joint along the existing bone and keeps its axes: this joint when the length comes from
// the parent, the first child joint when it runs to the child. With the parent at the origin and
// the joint at (0, 0, 4), a length of 10 puts the joint at (0, 0, 10). Other modes move nothing.
void JointBone::SetLength(Float64 x) {
  if (!object) return;
  const Int32 mode = Param(JOINT_LENGTH_MODE);
  const Int32 axis = Param(JOINT_BONE_AXIS);
  if (mode == JOINT_LENGTH_FROM_PARENT) {
    const BaseObject* parent = GetParentJointObject();
    if (!parent) return;
    const Matrix p = parent->GetGlobalMatrix();
    Matrix j = object->GetGlobalMatrix();
    const Vector d = j.off - p.off;
    // Joints at almost the same place use the parent's axis instead. It is not normalised here, so
    // x then counts in lengths of that axis.
    j.off = p.off + BoneDirection(d, Length(d), Length(d) >= kMoveDirectionEpsilon, p, axis, false) * x;
    object->SetGlobalMatrix(j);
  } else if (mode == JOINT_LENGTH_TO_CHILD) {
    BaseObject* child = GetFirstChildJointObject();
    if (!child) return;
    Matrix c = child->GetGlobalMatrix();
    const Matrix j = object->GetGlobalMatrix();
    const Vector d = c.off - j.off;
    c.off = j.off + BoneDirection(d, Length(d), Length(d) >= kMoveDirectionEpsilon, j, axis, false) * x;
    child->SetGlobalMatrix(c);
  }
}

Float64 JointBone::GetSize(Float64 length) const {
  switch (Param(JOINT_SIZE_MODE)) {
    case 0:
      return ParamFloat(JOINT_SIZE);
    case 1:
      // A relative size is 8 percent of the length: a bone of 50 gives 4.
      return length * 0.08;
    default:
      return 0.0;
  }
}

Float64 JointBone::GetSecondSize(Float64 length) const {
  switch (Param(JOINT_SECOND_SIZE_MODE)) {
    case 0:
      return ParamFloat(JOINT_SECOND_SIZE);
    case 1:
      // A relative size of a bone without length would vanish.
      if (length == 0.0 && Param(JOINT_SIZE_MODE) == 1) return ParamFloat(JOINT_SECOND_SIZE);
      return GetSize(length);
    default:
      return 0.0;
  }
}

void JointBone::BuildDisplayMesh(BaseObject* target, Int32 shape) const {
  if (!target || !object) return;
  const Matrix j = object->GetGlobalMatrix();
  const Int32 mode = Param(JOINT_LENGTH_MODE);
  const Int32 axis = Param(JOINT_BONE_AXIS);
  // The resize and the appending below need both tags, so missing ones are made first.
  if (!target->GetTag(TAG_POLYGON) && !target->MakeTag(TAG_POLYGON)) return;
  if (!target->GetTag(TAG_POINT) && !target->MakeTag(TAG_POINT)) return;
  // Emptied first, because AddShape only appends.
  if (!PolygonObject::ResizeObjectOf(target, 0, 0, 0)) return;
  Matrix m;
  Float64 length = 0.0;
  GetBoneMatrix(mode, axis, m, length, nullptr);
  AddShape(target, m, length, shape);
  // Only this mode can have several bones, one for each child joint; the others end with the
  // single shape above.
  if (mode != JOINT_LENGTH_TO_CHILD) return;
  const JointObjectData* first = GetFirstChildJoint();
  if (!first) return;
  // The bone to the first child joint is already drawn, so the loop starts with the sibling after
  // it.
  for (const BaseObject* o = JointObjectOf(first) ? JointObjectOf(first)->GetNext() : nullptr; o; o = o->GetNext()) {
    if (o->GetType() != OBJECT_JOINT) continue;
    const JointObjectData* sibling = GetJointPayload(o);
    if (!sibling) break;
    BoneTowards(JointObjectOf(sibling), m, length, axis, j, nullptr);
    AddShape(target, m, length, shape);
  }
}

// Both pyramid kinds draw the same mesh, and an unknown shape adds nothing.
void JointBone::AddShape(BaseObject* target, const Matrix& bone, Float64 length, Int32 shape) const {
  if (length == 0.0) return;
  if (shape == JOINT_SHAPE_PYRAMID || shape == JOINT_SHAPE_PYRAMID_ALT) {
    AddDoublePyramid(target, bone, length);
  } else if (shape == JOINT_SHAPE_BOX) {
    AddBox(target, bone, length);
  }
}

void JointBone::AppendShape(BaseObject* target, const Matrix& bone, const Vector* points, Int32 pointCount,
                            const Int32 (*polygons)[4], Int32 polygonCount) const {
  if (!target || !object) return;
  // The old counts are where the new elements begin. For a second double pyramid n is 6, so its
  // local index 5 becomes point 11.
  const Int32 n = PointObject::GetPointCountOf(target);
  const Int32 p = PolygonObject::GetPolygonCountOf(target);
  if (!PolygonObject::ResizeObjectOf(target, n + pointCount, p + polygonCount, -1)) return;
  // Fetched after the resize, since earlier pointers could refer to the old storage.
  Vector* outPoints = PointObject::GetPointsOf(target);
  CPolygon* outPolygons = PolygonObject::GetPolygonsOf(target);
  if (!outPoints || !outPolygons) return;
  // Points in the joint's own coordinates.
  const Matrix toJoint = MatrixInverse(object->GetGlobalMatrix()) * bone;
  for (Int32 k = 0; k < pointCount; ++k) outPoints[n + k] = toJoint * points[k];
  for (Int32 k = 0; k < polygonCount; ++k) {
    CPolygon& poly = outPolygons[p + k];
    poly.a = n + polygons[k][0];
    poly.b = n + polygons[k][1];
    poly.c = n + polygons[k][2];
    poly.d = n + polygons[k][3];
  }
}

// Four ring points lie at distance a from the Z axis and at height a, between the tips at 0 (index
// 4) and length (index 5). With a relative size a bone of 100 has its ring at 8. The triangles
// repeat their third index as the fourth.
void JointBone::AddDoublePyramid(BaseObject* target, const Matrix& bone, Float64 length) const {
  const Float64 a = GetSize(length);
  const Vector points[6] = {Vector(a, 0, a),  Vector(0, a, a),  Vector(-a, 0, a),
                            Vector(0, -a, a), Vector(0, 0, 0), Vector(0, 0, length)};
  static const Int32 triangles[8][4] = {{0, 5, 1, 1}, {1, 5, 2, 2}, {2, 5, 3, 3}, {3, 5, 0, 0},
                                        {1, 4, 0, 0}, {2, 4, 1, 1}, {3, 4, 2, 2}, {0, 4, 3, 3}};
  AppendShape(target, bone, points, 6, triangles, 8);
}

// The size is half the width: a bone of 100 with a relative size gives a box 16 wide, running from
// 0 to 100 along Z.
void JointBone::AddBox(BaseObject* target, const Matrix& bone, Float64 length) const {
  const Float64 a = GetSize(length);
  const Vector points[8] = {Vector(-a, a, 0),      Vector(a, a, 0),      Vector(-a, -a, 0),
                            Vector(a, -a, 0),      Vector(-a, a, length), Vector(a, a, length),
                            Vector(-a, -a, length), Vector(a, -a, length)};
  static const Int32 quads[6][4] = {{0, 1, 3, 2}, {5, 4, 6, 7}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  AppendShape(target, bone, points, 8, quads, 6);
}

void JointBone::AlignToBone() {
  if (!object) return;
  const Int32 mode = Param(JOINT_LENGTH_MODE);
  const Int32 axis = Param(JOINT_BONE_AXIS);
  const Matrix j = object->GetGlobalMatrix();
  Matrix n;
  Float64 length = 0.0;
  if (mode == JOINT_LENGTH_TO_CHILD) {
    const JointObjectData* parent = GetParentJoint();
    if (GetFirstChildJoint()) {
      BoneTowards(GetFirstChildJointObject(), n, length, axis, j, nullptr);
    } else if (parent) {
      // A last joint has no bone of its own, so it takes the orientation of its parent's bone,
      // read with the parent's mode and axis, and stays in place.
      parent->bone.GetBoneMatrix(-1, -1, n, length, nullptr);
      n.off = j.off;
    } else {
      n = j;
    }
  } else if (mode == JOINT_LENGTH_FROM_PARENT) {
    // In this mode the joint's own bone ends at it, so the turn follows the first child joint's
    // bone instead; without such a child nothing changes.
    const JointObjectData* child = GetFirstChildJoint();
    if (!child) return;
    child->bone.GetBoneMatrix(-1, -1, n, length, nullptr);
  } else {
    return;
  }
  // The chosen joint axis, not Z, is to point along the bone.
  const Matrix bone = n;
  // Reverses the axis exchange of GetBoneMatrix: there Z took the joint's X and X its -Z, so here
  // X takes the bone's Z and Z its -X.
  if (axis == 0) {
    n.axisX = bone.axisZ;
    n.axisZ = -bone.axisX;
  } else if (axis == 1) {
    n.axisY = bone.axisZ;
    n.axisZ = -bone.axisY;
  }
  // Undoes the turn for the children. A child at n * L after the turn becomes j * inverse(n) * n *
  // L = j * L, its former place. This needs the joint's new matrix to be set before the children
  // are read.
  const Matrix t = j * MatrixInverse(n);
  object->SetGlobalMatrix(n);
  // Read after the new matrix is set, so that the stored value is the rotation after the turn.
  object->SetParameter(ParameterPath(JOINT_ALIGNED_ROTATION), GeData(object->GetRelRot()), 0);
  TransformObjects(object->GetDown(), t);
}

// Only the direct parent counts: a non-joint object between two joints separates them.
JointObjectData* JointBone::GetParentJoint() const { return GetJointPayload(object ? object->GetUp() : nullptr); }
BaseObject* JointBone::GetParentJointObject() const { return JointObjectOf(GetParentJoint()); }

// Passes over non-joint children to the first joint among them, without searching deeper levels.
JointObjectData* JointBone::GetFirstChildJoint() const {
  return GetJointPayload(FindJointFrom(object ? object->GetDown() : nullptr, true));
}
BaseObject* JointBone::GetFirstChildJointObject() const { return JointObjectOf(GetFirstChildJoint()); }

JointObjectData* JointBone::GetNextJoint() const {
  return GetJointPayload(FindJointFrom(object ? object->GetNext() : nullptr, true));
}
BaseObject* JointBone::GetNextJointObject() const { return JointObjectOf(GetNextJoint()); }

// Walks backwards past non-joint siblings to the nearest joint before this one.
JointObjectData* JointBone::GetPrevJoint() const { return GetJointPayload(FindJointBefore(object)); }
BaseObject* JointBone::GetPrevJointObject() const { return JointObjectOf(GetPrevJoint()); }

}  // namespace scenedoc
