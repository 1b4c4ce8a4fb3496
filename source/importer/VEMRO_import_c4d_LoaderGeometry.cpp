// The large sections: points, UVW polygons, normals and polygons. Polygons of more than four
// vertices become fans of triangles; polygons of fewer than three make no record.
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderInput.h"

using namespace scenedoc;

namespace {
// The section check runs before every this many items.
constexpr Int32 kCheckEvery = 1000;

template <typename T>
void Reserve(std::vector<T>& records, Int32 count) {
  records.clear();
  records.reserve(static_cast<size_t>(count));
}
}  // namespace

Int32 cLoader::ReadPoints() {
  const Int32 count = _counts[COUNT_POINTS];
  if (!CheckCount(count, 3 * RealSize())) return ReadFailed();
  _points.resize(static_cast<size_t>(count));
  const Float64 s = _settings.importScale;
  for (Int32 i = 0; i < count; ++i) {
    if (i % kCheckEvery == 0) {
      const Int32 code = SectionCheck();
      if (code != 0) return code;
    }
    if (!ReadVector(&_points[i].p, s)) return ReadFailed();
    ++_tally.points;
  }
  return 0;
}

Int32 cLoader::ReadUvws() {
  const Int32 count = _counts[COUNT_UVWS];
  if (!CheckCount(count, 4)) return ReadFailed();
  Reserve(_uvws, count);
  const Float64 s = _settings.uvScale;
  std::vector<Vector> vertices;
  for (Int32 i = 0; i < count; ++i) {
    if (i % kCheckEvery == 0) {
      const Int32 code = SectionCheck();
      if (code != 0) return code;
    }
    Int32 n = 0;
    if (!ReadInt(&n)) return ReadFailed();
    if (n < 0) return ReadFailed();
    if (!CheckCount(n, 2 * RealSize())) return ReadFailed();
    vertices.resize(static_cast<size_t>(n));
    for (Vector& uv : vertices) {
      if (!ReadReal(&uv.x) || !ReadReal(&uv.y)) return ReadFailed();
      uv.x *= s;
      uv.y = -(uv.y * s);
      uv.z = 0.0;
    }
    if (n == 3 || n == 4) {
      UvwRecord r;
      r.count = n;
      for (Int32 k = 0; k < n; ++k) r.uvw[k] = vertices[k];
      _uvws.push_back(r);
    } else if (n > 4) {
      for (Int32 k = 3; k <= n; ++k) {
        UvwRecord r;
        r.count = 3;
        r.uvw[0] = vertices[0];
        r.uvw[1] = vertices[k - 2];
        r.uvw[2] = vertices[k - 1];
        _uvws.push_back(r);
      }
    }
  }
  _tally.uvws = static_cast<Int32>(_uvws.size());
  return 0;
}

Int32 cLoader::ReadNormals() {
  const Int32 count = _counts[COUNT_NORMALS];
  if (!CheckCount(count, 3 * RealSize())) return ReadFailed();
  _normals.resize(static_cast<size_t>(count));
  for (Int32 i = 0; i < count; ++i) {
    if (i % kCheckEvery == 0) {
      const Int32 code = SectionCheck();
      if (code != 0) return code;
    }
    if (!ReadVector(&_normals[i].n, 1.0)) return ReadFailed();
    ++_tally.normals;
  }
  return 0;
}

void cLoader::CountPolygon(const PolygonRecord& polygon) {
  const Int32 n = polygon.count;
  _tally.indices += n;
  const Int32 e = polygon.elementIndex;
  if (e >= 0 && e < static_cast<Int32>(_elements.size())) {
    ElementRecord& element = _elements[e];
    ++element.polygonCount;
    element.indexCount += n;
    if (element.classIndex >= 0 && element.classIndex < static_cast<Int32>(_classes.size())) {
      ++_classes[element.classIndex].polygonCount;
      _classes[element.classIndex].indexCount += n;
    }
    if (element.storyIndex >= 0 && element.storyIndex < static_cast<Int32>(_stories.size())) {
      ++_stories[element.storyIndex].polygonCount;
      _stories[element.storyIndex].indexCount += n;
    }
    if (element.layerIndex >= 0 && element.layerIndex < static_cast<Int32>(_layers.size())) {
      ++_layers[element.layerIndex].polygonCount;
      _layers[element.layerIndex].indexCount += n;
    }
  }
  const Int32 sh = polygon.shaderIndex;
  if (sh >= 0 && sh < static_cast<Int32>(_shaders.size())) {
    ++_shaders[sh].polygonCount;
    _shaders[sh].indexCount += n;
  }
}

Int32 cLoader::ReadPolygons() {
  const Int32 count = _counts[COUNT_POLYGONS];
  if (!CheckCount(count, 12)) return ReadFailed();
  Reserve(_polygons, count);
  const Int32 points = static_cast<Int32>(_points.size());
  std::vector<Int32> indices;
  for (Int32 i = 0; i < count; ++i) {
    if (i % kCheckEvery == 0) {
      const Int32 code = SectionCheck();
      if (code != 0) return code;
    }
    PolygonRecord r;
    Int32 n = 0;
    if (!ReadInt(&r.shaderIndex) || !ReadInt(&r.elementIndex) || !ReadInt(&n)) return ReadFailed();
    if (n < 0) return ReadFailed();
    if (!CheckCount(n, 4)) return ReadFailed();
    indices.resize(static_cast<size_t>(n));
    for (Int32& index : indices) {
      if (!ReadInt(&index)) return ReadFailed();
    }
    if (n < 3) continue;
    // Scene building indexes the points with these: a polygon outside the points is a broken file.
    for (Int32 index : indices) {
      if (index < 0 || index >= points) return ReadFailed();
    }
    if (n <= 4) {
      r.count = n;
      for (Int32 k = 0; k < n; ++k) r.points[k] = indices[k];
      CountPolygon(r);
      _polygons.push_back(r);
      continue;
    }
    for (Int32 k = 3; k <= n; ++k) {
      r.count = 3;
      r.points[0] = indices[0];
      r.points[1] = indices[k - 2];
      r.points[2] = indices[k - 1];
      r.points[3] = 0;
      CountPolygon(r);
      _polygons.push_back(r);
      ++_tally.fanTriangles;
    }
  }
  _tally.polygons = static_cast<Int32>(_polygons.size());
  return 0;
}
