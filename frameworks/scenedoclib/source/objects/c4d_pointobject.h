// PointObject (5156): the base of objects whose geometry is a list of points, kept in the
// object's point tag. PolygonObject (5100): the mesh object; polygons in its polygon tag, UVWs and
// normals in further tags, selections and n-gons in its payload. The static accessors work on any
// object node, since a polygon object read back from a file is a plain object of type 5100.
#pragma once

#include "c4d_baseobject.h"
#include "c4d_pointobjectdata.h"
#include "c4d_pointtag.h"
#include "c4d_polygontag.h"
#include "c4d_uvwtag.h"

namespace scenedoc {

class PointObject : public BaseObject {
 public:
  PointObject();
  ~PointObject() override = default;

  Bool IsInstanceOf(Int32 id) const override;
  Int32 GetType() const override { return OBJECT_POINTCHUNK; }
  Int32 GetChunkType() const override { return OBJECT_POINTCHUNK; }

  Int32 GetPointCount() const { return GetPointCountOf(this); }
  Vector* GetPoints() { return GetPointsOf(this); }
  const Vector* GetPointsReadOnly() const { return GetPointsOf(this); }
  Bool ResizePoints(Int32 count) { return ResizePointsOf(this, count); }
  BaseSelect* GetSelectionA() const { return GetSelectionAOf(this); }
  BaseSelect* GetSelectionB() const { return GetSelectionBOf(this); }

  // The first point tag's count and array; 0 and null without one.
  static Int32 GetPointCountOf(const BaseObject* object);
  static Vector* GetPointsOf(const BaseObject* object);
  // Through the payload; false without one.
  static Bool ResizePointsOf(BaseObject* object, Int32 count);
  static BaseSelect* GetSelectionAOf(const BaseObject* object);
  static BaseSelect* GetSelectionBOf(const BaseObject* object);
};

class PolygonObject : public PointObject {
 public:
  PolygonObject();
  ~PolygonObject() override = default;

  // A polygon object with pointCount zero points and polygonCount zero polygons; null on failure.
  static PolygonObject* Alloc(Int32 pointCount, Int32 polygonCount);
  // Empties the geometry, destroys the object; the pointer becomes null.
  static void Free(PolygonObject*& object);

  Bool IsInstanceOf(Int32 id) const override;
  Int32 GetType() const override { return OBJECT_POLYGON; }
  Int32 GetChunkType() const override { return OBJECT_POLYGONCHUNK; }

  CPolygon* GetPolygons() { return GetPolygonsOf(this); }
  const CPolygon* GetPolygonsReadOnly() const { return GetPolygonsOf(this); }
  Int32 GetPolygonCount() const { return GetPolygonCountOf(this); }
  // With n-gon count -1 (the n-gons are freed).
  Bool ResizeObject(Int32 pointCount, Int32 polygonCount) { return ResizeObjectOf(this, pointCount, polygonCount, -1); }
  Bool ResizeObjectWithNgons(Int32 pointCount, Int32 polygonCount, Int32 ngonCount) {
    return ResizeObjectOf(this, pointCount, polygonCount, ngonCount);
  }
  Int32 GetNgonCount() const { return GetNgonCountOf(this); }
  NgonArray* GetNgonTable() { return GetNgonTableOf(this); }
  BaseSelect* GetSelectionC() const;
  BaseSelect* GetSelectionD() const;
  BaseSelect* GetSelectionE() const;
  BaseSelect* GetSelectionF() const;
  BaseSelect* GetPhongBreakSelection() const { return GetPhongBreakSelectionOf(this); }
  // A new UVW tag sized to the polygons, inserted first; null on failure.
  UVWTag* AddUVWTag() { return AddUVWTagTo(this); }
  // Shading normals per corner (see ComputeCornerNormals); the caller frees them with MemFree.
  Vector32* ComputeCornerNormals() const;

  static CPolygon* GetPolygonsOf(const BaseObject* object);
  static Int32 GetPolygonCountOf(const BaseObject* object);
  static Bool ResizeObjectOf(BaseObject* object, Int32 pointCount, Int32 polygonCount, Int32 ngonCount);
  static Int32 GetNgonCountOf(const BaseObject* object);
  static NgonArray* GetNgonTableOf(const BaseObject* object);
  static BaseSelect* GetPhongBreakSelectionOf(const BaseObject* object);
  static UVWTag* AddUVWTagTo(BaseObject* object);
};

// What does not fit together in a point or polygon object: a polygon index at or beyond the point
// count, or a per-point or per-polygon tag neither empty nor sized to its count; on any object, a
// vertex colour tag whose elements have the other mode's width. Such an object is neither written
// nor read. Null when all fits.
const Char* GeometryFault(const BaseObject* object);

}  // namespace scenedoc
