/*
 * Changes an object's point and polygon counts and keeps the arrays that depend on them in step.
 * Objects with polygon data of their own do the whole job themselves; for others the counts live
 * in a point tag and a polygon tag, made on demand. Once the holder tag has its new size, the
 * object's tags are walked and those with one element per point or per polygon follow.
 */
#include "c4d_objectgeometry.h"

#include "c4d_pointobject.h"
#include "c4d_vertexcolortag.h"

namespace scenedoc {

namespace {

// The first tag of the type when it has the class that holds the array; found says whether a tag
// of that type exists at all (one without the class cannot hold elements).
template <typename T>
T* FirstTag(BaseObject* object, Int32 type, Bool& found) {
  BaseTag* tag = object ? object->GetTag(type) : nullptr;
  found = tag != nullptr;
  return dynamic_cast<T*>(tag);
}

// The holder tag, made in front when missing; null when it cannot hold or be made.
template <typename T>
T* HolderTag(BaseObject* object, T* tag, Bool found) {
  // A tag of the right type but the wrong class blocks the holder: making a second tag of that
  // type beside it is refused.
  if (!object || !object->IsInstanceOf(NODETYPE_OBJECTBASE) || (found && !tag)) return nullptr;
  if (!tag) {
    tag = T::Alloc();
    if (tag) object->InsertTag(tag, nullptr);
  }
  return tag;
}

}  // namespace

// A negative count means "leave the points alone" and succeeds. A failure partway leaves the tags
// already handled at the new size.
Bool ResizePointTags(BaseObject* object, Int32 count) {
  if (count < 0) return true;
  Bool found = false;
  PointTag* points = FirstTag<PointTag>(object, TAG_POINT, found);
  // Emptying an object that has no points is already done, so no empty tag is made for it.
  if (count == 0 && (!points || points->GetCount() == 0)) return true;
  points = HolderTag(object, points, found);
  if (!points || !points->Resize(count)) return false;
  for (BaseTag* tag = object->GetFirstTag(); tag; tag = tag->GetNext()) {
    Bool ok = true;
    if (auto* map = dynamic_cast<VertexMapTag*>(tag))
      ok = map->Resize(count);
    else if (auto* colors = dynamic_cast<VertexColorTag*>(tag))
      ok = !colors->IsPerPointColor() || colors->Resize(count, sizeof(ColorRGBA));
    if (!ok) return false;
  }
  return true;
}

// Mirrors ResizePointTags, with vertex colours split between the two: per-point colours are
// resized there, and here only those stored per polygon.
Bool ResizePolygonTags(BaseObject* object, Int32 count) {
  if (count < 0) return true;
  Bool found = false;
  PolygonTag* polygons = FirstTag<PolygonTag>(object, TAG_POLYGON, found);
  if (count == 0 && (!polygons || polygons->GetCount() == 0)) return true;
  polygons = HolderTag(object, polygons, found);
  if (!polygons || !polygons->Resize(count)) return false;
  for (BaseTag* tag = object->GetFirstTag(); tag; tag = tag->GetNext()) {
    Bool ok = true;
    if (auto* uvw = dynamic_cast<UVWTag*>(tag))
      ok = uvw->Resize(count);
    else if (auto* normals = dynamic_cast<NormalTag*>(tag))
      ok = normals->Resize(count);
    else if (auto* colors = dynamic_cast<VertexColorTag*>(tag))
      ok = colors->IsPerPointColor() || colors->Resize(count, sizeof(PolygonColors));
    if (!ok) return false;
  }
  return true;
}

// The n-gon count matters only to objects with polygon data; the tag route ignores it. There the
// points go first, and if they fail the polygons are not touched.
Bool ResizeObjectGeometry(BaseObject* object, Int32 pointCount, Int32 polygonCount, Int32 ngonCount) {
  if (!object) return false;
  if (PolygonObjectData* payload = GetPolygonObjectData(object))
    return payload->ResizeObject(pointCount, polygonCount, ngonCount);
  return ResizePointTags(object, pointCount) && ResizePolygonTags(object, polygonCount);
}

PolygonObject* AllocTempPolygonObject(Int32 pointCount, Int32 polygonCount) {
  return PolygonObject::Alloc(pointCount, polygonCount);
}

void FreeTempPolygonObject(PolygonObject*& object) { PolygonObject::Free(object); }

}  // namespace scenedoc
