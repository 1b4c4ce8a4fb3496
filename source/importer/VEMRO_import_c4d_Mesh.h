// The polygon objects and UVW tags of the host document, as the polygon builder fills them: one
// place that knows the document library's geometry classes.
#pragma once

#include "host_types.h"

struct MeshPolygon {
  host::Int32 a, b, c, d;  // a triangle repeats c in d
};

// A polygon object with room for the counts; null when it cannot be made.
host::BaseObject* AllocPolygonObject(host::Int32 points, host::Int32 polygons);
// Writable arrays of a polygon object; null when it has none.
// Gives an existing polygon object the counts it is refilled with (an update's emptied object).
host::Bool ResizeMesh(host::BaseObject* op, host::Int32 points, host::Int32 polygons);
host::Vector* MeshPoints(host::BaseObject* op);
MeshPolygon* MeshPolygons(host::BaseObject* op);
host::Int32 MeshPointCount(const host::BaseObject* op);
host::Int32 MeshPolygonCount(const host::BaseObject* op);
// u and v of a polygon's four UVW corners, w being 0: a, b, c, d as (u, v) pairs.
struct MeshUv {
  host::Float64 uv[8];
};
// A UVW tag for the polygons (not on an object yet), and the corners of its polygons first ..
// first + count - 1, a run at a time: the tag is the document library's, and a call per polygon
// into it costs more than the corners' encoding.
host::BaseTag* AllocUvwTag(host::Int32 polygons);
void SetUvwPolygons(host::BaseTag* tag, host::Int32 first, host::Int32 count, const MeshUv* corners);
