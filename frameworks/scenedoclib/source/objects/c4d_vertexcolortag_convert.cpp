// Conversion of vertex colours between the per-point and the per-polygon layout through the
// owning object's points and polygons. Only the part of a tag that matches its object is
// converted: polygons beyond the saved colours and point indices beyond the points are skipped.
#include <cstring>

#include "c4d_memory.h"
#include "c4d_pointobject.h"
#include "c4d_vertexcolortag.h"

namespace scenedoc {

namespace {

// A point object by class or by payload: an object read back from a file is a plain node of its
// type that still carries the point payload, and it converts like a new one.
Bool HasPoints(const BaseObject* object) {
  return object->IsInstanceOf(OBJECT_POINTCHUNK) || GetPointObjectData(object) != nullptr;
}

void AddColor(ColorRGBA& sum, const ColorRGBA& c) {
  sum.r += c.r;
  sum.g += c.g;
  sum.b += c.b;
  sum.a += c.a;
}

struct BlockGuard {
  void* block = nullptr;
  ~BlockGuard() {
    if (block) MemFree(block);
  }
};

Bool ToPerPoint(VertexColorTag* tag, BaseObject* object) {
  const Int32 saved = tag->GetCount();
  BlockGuard copy;
  if (saved > 0 && tag->GetData()) {
    copy.block = AllocTagBlock(saved, sizeof(PolygonColors));
    if (!copy.block) return false;
    std::memcpy(copy.block, tag->GetData(), size_t(saved) * sizeof(PolygonColors));
  }
  tag->Resize(0, 0);
  if (!object) return false;
  if (!HasPoints(object)) return true;
  const Int32 n = PointObject::GetPointCountOf(object);
  if (!tag->Resize(n, sizeof(ColorRGBA)) || !tag->GetData()) return false;
  BlockGuard counters;
  counters.block = AllocTagBlock(n, sizeof(Int32));
  if (!counters.block) return false;
  auto* counts = static_cast<Int32*>(counters.block);
  auto* colors = static_cast<ColorRGBA*>(tag->GetDataW());
  const CPolygon* polygons = PolygonObject::GetPolygonsOf(object);
  const Int32 polygonCount = PolygonObject::GetPolygonCountOf(object);
  if (object->IsInstanceOf(OBJECT_POLYGON) && polygons && copy.block) {
    const auto* corners = static_cast<const PolygonColors*>(copy.block);
    const Int32 m = saved < polygonCount ? saved : polygonCount;
    for (Int32 i = 0; i < m; ++i) {
      const Int32 points[4] = {polygons[i].a, polygons[i].b, polygons[i].c, polygons[i].d};
      const ColorRGBA* c[4] = {&corners[i].a, &corners[i].b, &corners[i].c, &corners[i].d};
      for (Int32 k = 0; k < 4; ++k) {
        if (points[k] < 0 || points[k] >= n) continue;
        ++counts[points[k]];
        AddColor(colors[points[k]], *c[k]);
      }
    }
  }
  for (Int32 v = 0; v < n; ++v) {
    if (counts[v] <= 0) continue;
    const Float32 f = Float32(counts[v]);
    colors[v].r /= f;
    colors[v].g /= f;
    colors[v].b /= f;
    colors[v].a /= f;
  }
  return true;
}

Bool ToPerPolygon(VertexColorTag* tag, BaseObject* object) {
  if (!object) return false;
  if (!object->IsInstanceOf(OBJECT_POLYGON)) {
    tag->Resize(0, 0);
    return true;
  }
  const Int32 saved = tag->GetCount();
  BlockGuard copy;
  if (saved > 0 && tag->GetData()) {
    copy.block = AllocTagBlock(saved, sizeof(ColorRGBA));
    if (!copy.block) return false;
    std::memcpy(copy.block, tag->GetData(), size_t(saved) * sizeof(ColorRGBA));
  }
  const Int32 m = PolygonObject::GetPolygonCountOf(object);
  tag->Resize(0, 0);
  if (!tag->Resize(m, sizeof(PolygonColors))) return false;
  const CPolygon* polygons = PolygonObject::GetPolygonsOf(object);
  if (!polygons || !copy.block) return true;
  const auto* colors = static_cast<const ColorRGBA*>(copy.block);
  auto* corners = static_cast<PolygonColors*>(tag->GetDataW());
  auto colorOf = [&](Int32 point) { return point >= 0 && point < saved ? colors[point] : ColorRGBA(); };
  for (Int32 i = 0; i < m; ++i) {
    corners[i].a = colorOf(polygons[i].a);
    corners[i].b = colorOf(polygons[i].b);
    corners[i].c = colorOf(polygons[i].c);
    corners[i].d = colorOf(polygons[i].d);
  }
  return true;
}

}  // namespace

Bool VertexColorTag::ConvertColors(VertexColorTag* tag, Bool toPerPoint) {
  if (!tag) return false;
  return toPerPoint ? ToPerPoint(tag, tag->GetObject()) : ToPerPolygon(tag, tag->GetObject());
}

}  // namespace scenedoc
