/*
 * Brings an object's point and polygon counts, and the tags sized to them, to new values in one
 * call. An object with a polygon payload hands the whole job to that payload. For others
 * ResizePointTags runs before ResizePolygonTags, and both go through ResizeWithFollowers, which
 * resizes the leading tag and then offers every tag of the object to a callback that picks out its
 * own kinds. On this route a failure stops the work and undoes nothing, so tags handled earlier
 * keep their new size.
 */
#include "c4d_objectgeometry.h"

#include "c4d_pointobject.h"
#include "c4d_vertexcolortag.h"

namespace scenedoc {

namespace {

// The first tag of the holder's type resized to count (made in front when missing), then every tag
// of the object handed to follow. A tag of that type without the holder's class cannot hold
// elements.
template <typename Holder, typename Follow>
Bool ResizeWithFollowers(BaseObject* object, Int32 type, Int32 count, Follow follow) {
  if (count < 0) return true;
  BaseTag* found = object ? object->GetTag(type) : nullptr;
  auto* holder = dynamic_cast<Holder*>(found);
  // Tested before the object checks, so count 0 with nothing to empty succeeds even for a null
  // object. When the holder has elements, count 0 goes on and empties it with its followers.
  if (count == 0 && (!holder || holder->GetCount() == 0)) return true;
  if (!object || !object->IsInstanceOf(NODETYPE_OBJECTBASE) || (found && !holder)) return false;
  if (!holder) {
    holder = Holder::Alloc();
    if (!holder) return false;
    object->InsertTag(holder, nullptr);
  }
  if (!holder->Resize(count)) return false;
  for (BaseTag* tag = object->GetFirstTag(); tag; tag = tag->GetNext()) {
    if (!follow(tag)) return false;
  }
  return true;
}

}  // namespace

Bool ResizePointTags(BaseObject* object, Int32 count) {
  return ResizeWithFollowers<PointTag>(object, TAG_POINT, count, [count](BaseTag* tag) {
    if (auto* map = dynamic_cast<VertexMapTag*>(tag)) return map->Resize(count);
    // Colours sized per polygon are reported as done and left to ResizePolygonTags, which skips
    // the per-point ones in turn.
    if (auto* colors = dynamic_cast<VertexColorTag*>(tag))
      return !colors->IsPerPointMode() || colors->Resize(count, sizeof(ColorRGBA));
    return true;
  });
}

Bool ResizePolygonTags(BaseObject* object, Int32 count) {
  return ResizeWithFollowers<PolygonTag>(object, TAG_POLYGON, count, [count](BaseTag* tag) {
    if (auto* uvw = dynamic_cast<UVWTag*>(tag)) return uvw->Resize(count);
    if (auto* normals = dynamic_cast<NormalTag*>(tag)) return normals->Resize(count);
    if (auto* colors = dynamic_cast<VertexColorTag*>(tag))
      return colors->IsPerPointMode() || colors->Resize(count, sizeof(PolygonColors));
    return true;
  });
}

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
