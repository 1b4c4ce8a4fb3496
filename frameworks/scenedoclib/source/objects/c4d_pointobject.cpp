// Point and polygon objects: construction, instance tests and geometry accessors.
#include "c4d_pointobject.h"

#include "c4d_debug.h"
#include "c4d_memory.h"
#include "c4d_phongnormals.h"
#include "c4d_splinetags.h"
#include "c4d_vertexcolortag.h"

namespace scenedoc {

// --- PointObject

PointObject::PointObject() : BaseObject() { SetType(OBJECT_POINTCHUNK); }

// The inherited types are listed by hand and the rest goes straight to BaseList4D, so a type
// between the two has to be added here to be recognised. The qualified GetType call makes the
// object's own type match too.
Bool PointObject::IsInstanceOf(Int32 id) const {
  if (id == OBJECT_POINTCHUNK || id == NODETYPE_OBJECTBASE || id == BaseList2D::GetType()) return true;
  return BaseList4D::IsInstanceOf(id);
}

// The count comes from the point tag, not from a payload, so this also works for objects that only
// carry the tag. A missing object or tag, or a tag of another class, gives 0.
Int32 PointObject::GetPointCountOf(const BaseObject* object) {
  const auto* tag = object ? dynamic_cast<const PointTag*>(object->GetTag(TAG_POINT)) : nullptr;
  return tag ? tag->GetCount() : 0;
}

Vector* PointObject::GetPointsOf(const BaseObject* object) {
  auto* tag = object ? dynamic_cast<PointTag*>(object->GetTag(TAG_POINT)) : nullptr;
  return tag ? tag->GetDataW() : nullptr;
}

// Needs a payload, so an object with just a point tag gets false; ResizePointTags handles those.
Bool PointObject::ResizePointsOf(BaseObject* object, Int32 count) {
  PointObjectData* payload = GetPointObjectData(object);
  return payload && payload->ResizeObject(count);
}

BaseSelect* PointObject::GetSelectionAOf(const BaseObject* object) {
  PointObjectData* payload = GetPointObjectData(object);
  return payload ? payload->GetSelectionA() : nullptr;
}

BaseSelect* PointObject::GetSelectionBOf(const BaseObject* object) {
  PointObjectData* payload = GetPointObjectData(object);
  return payload ? payload->GetSelectionB() : nullptr;
}

// --- PolygonObject

PolygonObject::PolygonObject() : PointObject() { SetType(OBJECT_POLYGON); }

Bool PolygonObject::IsInstanceOf(Int32 id) const {
  if (id == OBJECT_POLYGON || id == OBJECT_POINTCHUNK || id == NODETYPE_OBJECTBASE || id == BaseList2D::GetType())
    return true;
  return BaseList4D::IsInstanceOf(id);
}

PolygonObject* PolygonObject::Alloc(Int32 pointCount, Int32 polygonCount) {
  BaseObject* object = BaseObject::Alloc(OBJECT_POLYGON);
  auto* polygon = dynamic_cast<PolygonObject*>(object);
  PolygonObjectData* payload = GetPolygonObjectData(object);
  // Both the class and the payload must be there before resizing, and -1 leaves the n-gons alone.
  // A failed resize also ends here, so a half-built object is freed and never returned.
  if (!polygon || !payload || !payload->ResizeObject(pointCount, polygonCount, -1)) {
    BaseObject::Free(object);
    return nullptr;
  }
  return polygon;
}

void PolygonObject::Free(PolygonObject*& object) {
  if (!object) return;
  // The geometry is emptied while the payload can still be reached through the node.
  if (PolygonObjectData* payload = GetPolygonObjectData(object)) payload->ResizeObject(0, 0, -1);
  // Free works on a separate variable, so the caller's pointer has to be set to null by hand
  // afterwards.
  BaseObject* node = object;
  BaseObject::Free(node);
  object = nullptr;
}

CPolygon* PolygonObject::GetPolygonsOf(const BaseObject* object) {
  auto* tag = object ? dynamic_cast<PolygonTag*>(object->GetTag(TAG_POLYGON)) : nullptr;
  return tag ? tag->GetDataW() : nullptr;
}

Int32 PolygonObject::GetPolygonCountOf(const BaseObject* object) {
  const auto* tag = object ? dynamic_cast<const PolygonTag*>(object->GetTag(TAG_POLYGON)) : nullptr;
  return tag ? tag->GetCount() : 0;
}

Bool PolygonObject::ResizeObjectOf(BaseObject* object, Int32 pointCount, Int32 polygonCount, Int32 ngonCount) {
  PolygonObjectData* payload = GetPolygonObjectData(object);
  return payload && payload->ResizeObject(pointCount, polygonCount, ngonCount);
}

// Asks for the table without making one, so counting never adds an n-gon table to the object;
// GetNgonTableOf does create it.
Int32 PolygonObject::GetNgonCountOf(const BaseObject* object) {
  const PolygonObjectData* payload = GetPolygonObjectData(object);
  return payload && payload->GetNgons() ? payload->GetNgons()->GetCount() : 0;
}

NgonArray* PolygonObject::GetNgonTableOf(const BaseObject* object) {
  PolygonObjectData* payload = GetPolygonObjectData(object);
  // An object without a polygon payload hits the debug stop before null comes back, so check the
  // kind first where that can happen.
  if (!payload) {
    SCENEDOC_DEBUGSTOP("c4d_polygonobject");
    return nullptr;
  }
  return payload->GetOrCreateNgons();
}

BaseSelect* PolygonObject::GetSelectionC() const {
  PolygonObjectData* payload = GetPolygonObjectData(this);
  return payload ? payload->GetSelectionC() : nullptr;
}

BaseSelect* PolygonObject::GetSelectionD() const {
  PolygonObjectData* payload = GetPolygonObjectData(this);
  return payload ? payload->GetSelectionD() : nullptr;
}

BaseSelect* PolygonObject::GetSelectionE() const {
  PolygonObjectData* payload = GetPolygonObjectData(this);
  return payload ? payload->GetSelectionE() : nullptr;
}

BaseSelect* PolygonObject::GetSelectionF() const {
  PolygonObjectData* payload = GetPolygonObjectData(this);
  return payload ? payload->GetSelectionF() : nullptr;
}

// The angle-limited smoothing reads this as one flag per edge at polygon * 4 + edge. Null there
// means that no edge is a break.
BaseSelect* PolygonObject::GetPhongBreakSelectionOf(const BaseObject* object) {
  PolygonObjectData* payload = GetPolygonObjectData(object);
  return payload ? payload->GetPhongBreakSelection() : nullptr;
}

UVWTag* PolygonObject::AddUVWTagTo(BaseObject* object) {
  if (!object) return nullptr;
  UVWTag* tag = UVWTag::Alloc();
  if (!tag) return nullptr;
  // Sized before it is inserted, so a failure frees only the new tag and leaves the object
  // unchanged.
  if (!tag->Resize(GetPolygonCountOf(object))) {
    BaseTag* node = tag;
    BaseTag::Free(node);
    return nullptr;
  }
  // Goes in front of the other tags, ahead of any UVW tag the object already has; existing ones
  // are not replaced.
  object->InsertTag(tag, nullptr);
  return tag;
}

// The qualifier is needed because the member of the same name hides the free function.
Vector32* PolygonObject::ComputeCornerNormals() const { return scenedoc::ComputeCornerNormals(this); }

// --- Geometry that fits together

const Char* GeometryFault(const BaseObject* object) {
  if (!object) return nullptr;
  const Bool geometry = GetPointObjectData(object) != nullptr;
  const Int32 points = geometry ? PointObject::GetPointCountOf(object) : 0;
  const Int32 polygons = geometry ? PolygonObject::GetPolygonCountOf(object) : 0;
  // Empty tags pass. With 8 points and 6 polygons, a UVW tag may hold 0 or 6 entries, and 8 is
  // reported.
  auto fits = [](Int32 count, Int32 wanted) { return count == 0 || count == wanted; };
  // Tangents are left out: a spline keeps them through a resize of its points (they follow the
  // next resize to a positive count), and nothing reads them by point index.
  for (const BaseTag* tag = object->GetFirstTag(); tag; tag = tag->GetNext()) {
    // Comes before the test for geometry because the width rule holds for every object, while the
    // count rule below needs points or polygons to compare with.
    if (const auto* colors = dynamic_cast<const VertexColorTag*>(tag)) {
      // The reader takes the colours' width from the mode, on any object: a count alone can match
      // while the elements have the other mode's width.
      const Int32 width = colors->IsPerPointMode() ? Int32(sizeof(ColorRGBA)) : Int32(sizeof(PolygonColors));
      if (colors->GetCount() > 0 && colors->GetElementWidth() != width)
        return "has a vertex colour tag whose colours do not match its mode";
      if (geometry && !fits(colors->GetCount(), colors->IsPerPointMode() ? points : polygons))
        return "has a vertex colour tag not sized to its points or polygons";
    } else if (!geometry) {
      continue;
    } else if (const auto* p = dynamic_cast<const PolygonTag*>(tag)) {
      // Each polygon tag is tested, not just the one the count was taken from.
      if (!p->IndicesWithin(points)) return "has polygons that use points it does not have";
    } else if (const auto* uvw = dynamic_cast<const UVWTag*>(tag)) {
      if (!fits(uvw->GetCount(), polygons)) return "has a UVW tag not sized to its polygons";
    } else if (const auto* normals = dynamic_cast<const NormalTag*>(tag)) {
      if (!fits(normals->GetCount(), polygons)) return "has a normal tag not sized to its polygons";
    } else if (const auto* map = dynamic_cast<const VertexMapTag*>(tag)) {
      if (!fits(map->GetCount(), points)) return "has a vertex map not sized to its points";
    }
  }
  return nullptr;
}

}  // namespace scenedoc
