// Polygon objects and UVW tags of the document library.
#include "VEMRO_import_c4d_Mesh.h"

#include "c4d_pointobject.h"

using namespace host;
using scenedoc::PointObject;
using scenedoc::PolygonObject;

static_assert(sizeof(MeshPolygon) == sizeof(scenedoc::CPolygon), "polygon layout");


BaseObject* AllocPolygonObject(Int32 points, Int32 polygons) {
  return PolygonObject::Alloc(points, polygons);
}
Bool ResizeMesh(BaseObject* op, Int32 points, Int32 polygons) {
  return PolygonObject::ResizeObjectOf(op, points, polygons, -1);
}
Vector* MeshPoints(BaseObject* op) { return PointObject::GetPointsOf(op); }
MeshPolygon* MeshPolygons(BaseObject* op) {
  return reinterpret_cast<MeshPolygon*>(PolygonObject::GetPolygonsOf(op));
}
Int32 MeshPointCount(const BaseObject* op) { return PointObject::GetPointCountOf(op); }
Int32 MeshPolygonCount(const BaseObject* op) { return PolygonObject::GetPolygonCountOf(op); }

BaseTag* AllocUvwTag(Int32 polygons) {
  scenedoc::UVWTag* tag = scenedoc::UVWTag::Alloc();
  if (tag == nullptr) return nullptr;
  if (!tag->Resize(polygons)) {
    BaseTag* plain = tag;
    BaseTag::Free(plain);
    return nullptr;
  }
  return tag;
}

void SetUvwPolygon(BaseTag* tag, Int32 i, const Vector& a, const Vector& b, const Vector& c,
                   const Vector& d) {
  static_cast<scenedoc::UVWTag*>(tag)->Set(i, scenedoc::CornerVectors(a, b, c, d));
}

