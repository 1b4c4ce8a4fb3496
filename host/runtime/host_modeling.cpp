// The modeling commands over the document library's polygon objects: the mesh operations work
// on the object's own arrays and on its UVW tags, which follow their polygons' corners; only a
// change of count reallocates an array.
#include "host_modeling.h"

#include <new>

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_memory.h"
#include "c4d_pointobject.h"
#include "host_mesh_ops.h"

namespace host {

namespace {

using scenedoc::PointObject;
using scenedoc::PolygonObject;
using scenedoc::UVWEntry;
using scenedoc::UVWTag;

static_assert(sizeof(MeshPoly) == sizeof(scenedoc::CPolygon), "polygon layout");

struct ObjectMesh {
  Vector* points = nullptr;
  Int32 pointCount = 0;
  MeshPoly* polygons = nullptr;
  Int32 polygonCount = 0;
};

Bool OpenMesh(BaseObject* op, ObjectMesh& mesh) {
  mesh.pointCount = PointObject::GetPointCountOf(op);
  mesh.polygonCount = PolygonObject::GetPolygonCountOf(op);
  mesh.points = PointObject::GetPointsOf(op);
  mesh.polygons = reinterpret_cast<MeshPoly*>(PolygonObject::GetPolygonsOf(op));
  const Int32 pc = mesh.pointCount;
  if ((pc > 0 && mesh.points == nullptr) || (mesh.polygonCount > 0 && mesh.polygons == nullptr))
    return false;
  // Indices outside the points would be followed by every operation: refuse the object. A
  // negative index is a large unsigned one; no early exit, so the test runs on whole vectors.
  const UInt32 limit = static_cast<UInt32>(pc);
  UInt32 outside = 0;
  for (Int32 i = 0; i < mesh.polygonCount; ++i) {
    const MeshPoly& v = mesh.polygons[i];
    outside |= static_cast<UInt32>(static_cast<UInt32>(v.a) >= limit) |
               static_cast<UInt32>(static_cast<UInt32>(v.b) >= limit) |
               static_cast<UInt32>(static_cast<UInt32>(v.c) >= limit) |
               static_cast<UInt32>(static_cast<UInt32>(v.d) >= limit);
  }
  return outside == 0;
}

// The UVW tags' corners, each tag holding one record per polygon first.
Bool UvwCorners(BaseObject* op, Int32 polygons, CornerArrays& corners) {
  for (BaseTag* t = op->GetFirstTag(); t != nullptr; t = t->GetNext()) {
    UVWTag* uvw = dynamic_cast<UVWTag*>(t);
    if (uvw == nullptr) continue;
    if (uvw->GetCount() != polygons && !uvw->Resize(polygons)) return false;
    if (polygons > 0 && uvw->GetDataW() == nullptr) return false;
    corners.push_back(CornerData{reinterpret_cast<unsigned char*>(uvw->GetDataW()), sizeof(UVWEntry)});
  }
  return true;
}

// Gives the object the counts the operations left (their data is at the front of the arrays).
Bool Shrink(BaseObject* op, const ObjectMesh& mesh, Int32 points, Int32 polygons) {
  if (points == mesh.pointCount && polygons == mesh.polygonCount) return true;
  return PolygonObject::ResizeObjectOf(op, points != mesh.pointCount ? points : -1,
                                       polygons != mesh.polygonCount ? polygons : -1, -1);
}

Bool Optimize(BaseObject* op, const BaseContainer* bc) {
  const Bool points = bc == nullptr || bc->GetBool(MDATA_OPTIMIZE_POINTS, true);
  const Bool unused = bc == nullptr || bc->GetBool(MDATA_OPTIMIZE_UNUSEDPOINTS, true);
  const Bool polygons = bc == nullptr || bc->GetBool(MDATA_OPTIMIZE_POLYGONS, true);
  const Float64 tolerance = bc != nullptr ? bc->GetFloat(MDATA_OPTIMIZE_TOLERANCE, 0.01) : 0.01;
  ObjectMesh mesh;
  CornerArrays corners;
  if (!OpenMesh(op, mesh) || (polygons && !UvwCorners(op, mesh.polygonCount, corners))) return false;
  // A negative or NaN tolerance welds identical positions only.
  const Int32 pc = WeldPoints(mesh.points, mesh.pointCount, mesh.polygons, mesh.polygonCount,
                              tolerance > 0.0 ? tolerance : 0.0, points, unused);
  const Int32 vc = polygons ? RemoveDegenerate(mesh.polygons, mesh.polygonCount, corners)
                            : mesh.polygonCount;
  return Shrink(op, mesh, pc, vc);
}

Bool Untriangulate(BaseObject* op, const BaseContainer* bc) {
  ObjectMesh mesh;
  CornerArrays corners;
  if (!OpenMesh(op, mesh) || !UvwCorners(op, mesh.polygonCount, corners)) return false;
  const Bool limit = bc == nullptr || bc->GetBool(MDATA_UNTRIANGULATE_ANGLE, true);
  const Float64 angle = bc != nullptr
                            ? bc->GetFloat(MDATA_UNTRIANGULATE_ANGLE_RAD, 0.0017453292519943296)
                            : 0.0017453292519943296;
  const Int32 vc =
      Untriangulate(mesh.points, mesh.polygons, mesh.polygonCount, limit, angle, corners);
  return Shrink(op, mesh, mesh.pointCount, vc);
}

Bool AlignNormals(BaseObject* op) {
  ObjectMesh mesh;
  CornerArrays corners;
  if (!OpenMesh(op, mesh) || !UvwCorners(op, mesh.polygonCount, corners)) return false;
  AlignNormals(mesh.polygons, mesh.polygonCount, mesh.pointCount, corners);
  return true;
}

}  // namespace

Bool SendModelingCommand(Int32 command, ModelingCommandData& data) {
  BaseObject* op = data.op;
  if (op == nullptr || op->GetType() != scenedoc::OBJECT_POLYGON) return false;
  try {
    switch (command) {
      case MCOMMAND_OPTIMIZE: return Optimize(op, data.bc);
      case MCOMMAND_UNTRIANGULATE: return Untriangulate(op, data.bc);
      case MCOMMAND_ALIGNNORMALS: return AlignNormals(op);
      // The shading follows the phong tag's angle when drawn; nothing is stored to bring up to date.
      case MCOMMAND_PHONGUPDATE: return op->GetTag(scenedoc::TAG_PHONG) != nullptr;
      default: return false;
    }
  } catch (const std::bad_alloc&) {
    // The caller sees a failed command; the action it runs in must see that memory ran out.
    scenedoc::NoteFailedAllocation();
    return false;
  }
}

BaseTag* SetPhongTag(BaseObject* op, Bool angleLimit, Float64 angle) {
  if (op == nullptr) return nullptr;
  while (BaseTag* old = op->GetTag(scenedoc::TAG_PHONG)) {
    old->Remove();
    BaseTag::Free(old);
  }
  BaseTag* tag = op->MakeTag(scenedoc::TAG_PHONG);
  if (tag == nullptr) return nullptr;
  BaseContainer* data = tag->GetDataInstance();
  data->SetBool(1001, angleLimit);
  data->SetFloat(1002, angle);
  return tag;
}

}  // namespace host
