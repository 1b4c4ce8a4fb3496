// The geometry tags of any object node (polygon objects, and objects such as joints that keep
// point and polygon tags without a polygon payload): resized together, and the temporary polygon
// objects scene code builds shapes in.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseObject;
class PolygonObject;

// The first point tag (created in front when missing and count > 0) to count points, then every
// per-point tag (vertex maps, per-point colours). Count 0 without points: true, nothing made.
// False for a node that is not an object or when memory fails.
Bool ResizePointTags(BaseObject* object, Int32 count);
// The same for the first polygon tag and every per-polygon tag (UVWs, stored normals, per-polygon
// colours).
Bool ResizePolygonTags(BaseObject* object, Int32 count);

// Points and polygons resized with the tags that follow them; a negative count leaves its part
// alone. A polygon object resizes through its payload, n-gons included (below 1 frees them);
// other objects have no n-gons. False for null or when a step fails.
Bool ResizeObjectGeometry(BaseObject* object, Int32 pointCount, Int32 polygonCount, Int32 ngonCount);

// A polygon object of that many zeroed points and polygons; null on failure.
PolygonObject* AllocTempPolygonObject(Int32 pointCount, Int32 polygonCount);
// Empties the geometry, deletes the object and sets the pointer null; null does nothing.
void FreeTempPolygonObject(PolygonObject*& object);

}  // namespace scenedoc
