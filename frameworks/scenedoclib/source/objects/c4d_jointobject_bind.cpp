// The joint's display geometry and bind state: which geometry the joint shows for its shape
// parameter, and how an edited shape follows the bone.
#include <algorithm>
#include <cstring>

#include "c4d_basecontainer.h"
#include "c4d_baseobject.h"
#include "c4d_jointobject.h"
#include "c4d_pointobject.h"

namespace scenedoc {

namespace {

// The joint's point and polygon tags (made when missing) at the counts, contents kept.
Bool ResizeJointGeometry(BaseObject* joint, Int32 pointCount, Int32 polygonCount) {
  auto* points = dynamic_cast<PointTag*>(joint->GetTag(TAG_POINT));
  if (!points) points = dynamic_cast<PointTag*>(joint->MakeTag(TAG_POINT));
  auto* polygons = dynamic_cast<PolygonTag*>(joint->GetTag(TAG_POLYGON));
  if (!polygons) polygons = dynamic_cast<PolygonTag*>(joint->MakeTag(TAG_POLYGON));
  return points && polygons && points->Resize(pointCount) && polygons->Resize(polygonCount);
}

// Replaces the joint's geometry by the given arrays.
Bool SetJointGeometry(BaseObject* joint, const Vector* points, Int32 pointCount, const void* polygons,
                      Int32 polygonCount) {
  if (!ResizeJointGeometry(joint, pointCount, polygonCount)) return false;
  if (pointCount > 0) std::memcpy(static_cast<void*>(PointObject::GetPointsOf(joint)), points, std::size_t(pointCount) * sizeof(Vector));
  if (polygonCount > 0)
    std::memcpy(static_cast<void*>(PolygonObject::GetPolygonsOf(joint)), polygons, std::size_t(polygonCount) * sizeof(CPolygon));
  return true;
}

}  // namespace

void JointObjectData::TakeBindBounds() {
  Matrix b0;
  bone.GetBounds(b0, bindRadius);
  bindMatrix = MatrixInverse(b0) * bone.object->GetGlobalMatrix();
}

Bool JointObjectData::UpdateBind() {
  BaseObject* joint = bone.object;
  if (!joint || !bone.container) return false;
  const Int32 polygonCount = PolygonObject::GetPolygonCountOf(joint);
  if (bone.container->GetInt32(JOINT_SHAPE) != JOINT_SHAPE_ON) {
    if (polygonCount < 1) return true;
    storedPoints.Free();
    storedPolygons.Free();
    if (bindChecksum != 0xFFFFFFFFu && bindChecksum != GeometryChecksum(joint)) {
      // An edited shape is kept while the display is off.
      const Int32 pointCount = PointObject::GetPointCountOf(joint);
      if (!storedPolygons.Resize(polygonCount) || !storedPoints.Resize(pointCount)) return false;
      std::memcpy(static_cast<void*>(storedPolygons.Data()), PolygonObject::GetPolygonsOf(joint),
                  std::size_t(polygonCount) * sizeof(CPolygon));
      if (pointCount > 0)
        std::memcpy(static_cast<void*>(storedPoints.Data()), PointObject::GetPointsOf(joint),
                    std::size_t(pointCount) * sizeof(Vector));
    }
    return ResizeJointGeometry(joint, 0, 0);
  }

  const UInt32 checksum = GeometryChecksum(joint);
  if (storedPolygons.Count() > 0) {
    if (!SetJointGeometry(joint, storedPoints.Data(), Int32(storedPoints.Count()), storedPolygons.Data(),
                          Int32(storedPolygons.Count())))
      return false;
    storedPoints.Free();
    storedPolygons.Free();
    return true;
  }

  if (polygonCount > 0 && bindChecksum != 0xFFFFFFFFu && checksum != bindChecksum) {
    // An edited shape: its points at bind time follow the bone's current frame and length.
    if (checksum != lastChecksum) {
      const Int32 pointCount = PointObject::GetPointCountOf(joint);
      if (!restPoints.Resize(pointCount)) return false;
      if (pointCount > 0)
        std::memcpy(static_cast<void*>(restPoints.Data()), PointObject::GetPointsOf(joint),
                    std::size_t(pointCount) * sizeof(Vector));
      TakeBindBounds();
    }
    if (restPoints.Count() == 0) return true;
    Matrix bounds;
    Float radius = 0.0;
    bone.GetBounds(bounds, radius);
    Matrix stretch;
    stretch.axisZ.z = radius / bindRadius;
    const Matrix t = MatrixInverse(joint->GetGlobalMatrix()) * bounds * stretch * bindMatrix;
    Vector* points = PointObject::GetPointsOf(joint);
    const Int64 n = std::min<Int64>(restPoints.Count(), PointObject::GetPointCountOf(joint));
    for (Int64 i = 0; points && i < n; ++i) points[i] = t * restPoints[i];
    lastChecksum = GeometryChecksum(joint);
    return true;
  }

  // The default shape of the stored kind.
  PolygonObject* shape = PolygonObject::Alloc(0, 0);
  if (!shape) return false;
  bone.BuildDisplayMesh(shape, shapeKind);
  bindChecksum = lastChecksum = GeometryChecksum(shape);
  // A joint that cannot take the shape keeps its geometry; the bind state is still renewed.
  if (checksum != bindChecksum)
    SetJointGeometry(joint, shape->GetPointsReadOnly(), shape->GetPointCount(), shape->GetPolygonsReadOnly(),
                          shape->GetPolygonCount());
  PolygonObject::Free(shape);
  TakeBindBounds();
  return true;
}

}  // namespace scenedoc
