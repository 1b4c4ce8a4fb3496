// Polygon objects and UVW tags of the document library.
#include "VEMRO_import_c4d_Mesh.h"

#include "c4d_pointobject.h"

using namespace host;
using scenedoc::PointObject;
using scenedoc::PolygonObject;

// MeshPolygons hands out the library's polygon array under this type, so a size mismatch would put
// every index after the first polygon in the wrong place. Only the size is checked here, not the
// order of the fields.
static_assert(sizeof(MeshPolygon) == sizeof(scenedoc::CPolygon), "polygon layout");
static_assert(sizeof(MeshUv) == 8 * sizeof(scenedoc::Float64), "eight reals a polygon");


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

// The new tag belongs to no object yet, so a failed resize must free it here or it would leak.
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

// The cast is unchecked, so the tag must be a UVW tag with at least first + count polygons.
// Corners are read from 0: first 100 and count 3 fill polygons 100 to 102 from corners[0] to
// corners[2].
void SetUvwPolygons(BaseTag* tag, Int32 first, Int32 count, const MeshUv* corners) {
  scenedoc::UVWTag* uvw = static_cast<scenedoc::UVWTag*>(tag);
  for (Int32 k = 0; k < count; ++k) uvw->SetPlain(first + k, corners[k].uv);
}

