// Shading normals per polygon corner of a polygon object: decoded from its normal tag, or computed
// from the geometry with phong smoothing, either over every polygon at a point or, with an angle
// limit, only across shared edges whose faces bend less than the limit and that are not break
// edges.
#pragma once

#include "c4d_baseselect.h"
#include "c4d_polygontag.h"
#include "c4d_vector.h"

namespace scenedoc {

class BaseObject;

// 4 x polygon count normals (MemFree), entry p * 4 + k for corner k of polygon p; null without
// phong tag, without polygons, with point indices outside the points, or when memory fails.
Vector32* ComputeCornerNormals(const BaseObject* object);

// Unit face normals of the polygons plus one zero entry at the end; null for no polygons.
Vector32* ComputeFaceNormals(const Vector* points, const CPolygon* polygons, Int32 polygonCount);
Vector32 NormalizeVector32(const Vector32& v);
// The angle-limited corner normals; null when memory fails.
Vector32* ComputeAngleLimitedNormals(Int32 pointCount, const CPolygon* polygons, Int32 polygonCount,
                                     const Vector32* faceNormals, Float32 cosineLimit, const BaseSelect* breaks);

}  // namespace scenedoc
