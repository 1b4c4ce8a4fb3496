/*
 * Works out one shading normal per polygon corner. ComputeCornerNormals checks the object, gets
 * face normals from ComputeFaceNormals and then decodes a stored normal tag, averages the faces at
 * each point, or calls ComputeAngleLimitedNormals. That last route lists the corners at each point
 * with BuildPointCornerIndex and lets SmoothCornerNormals split each list into groups that share a
 * normal. The helpers index points without testing, so the check of the polygon indices has to
 * come first. Temporary memory sits in Block objects, and results leave through Release for the
 * caller to free.
 */
#include "c4d_phongnormals.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "c4d_baseobject.h"
#include "c4d_memory.h"
#include "c4d_pointobject.h"
#include "c4d_variabletag.h"

namespace scenedoc {

namespace {

enum : Int32 {
  PHONG_ANGLE_LIMIT = 1001,
  PHONG_ANGLE = 1002,
  PHONG_USE_BREAKS = 1003,
};

// Owns a block from the library's allocator for the length of one computation.
template <typename T>
struct Block {
  T* p = nullptr;
  // p stays null for a count below 1, a size TagBlockBytes rejects or a failed allocation, so one
  // null test covers them all. Corner counts and point sums rely on the memory being cleared.
  explicit Block(Int64 count, bool clear = true) {
    Int64 bytes = 0;
    if (count > 0 && TagBlockBytes(count, sizeof(T), bytes))
      p = static_cast<T*>(clear ? MemAllocClear(bytes) : MemAlloc(bytes));
  }
  ~Block() {
    if (p) MemFree(p);
  }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  T* Release() {
    T* r = p;
    p = nullptr;
    return r;
  }
};

Vector32 AddVectors(const Vector32& a, const Vector32& b) { return Vector32(a.x + b.x, a.y + b.y, a.z + b.z); }
Float32 Dot32(const Vector32& a, const Vector32& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector32 Cross32(const Vector32& a, const Vector32& b) {
  return Vector32(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Vector32 Sub32(const Vector& a, const Vector& b) {
  return Vector32(Float32(a.x) - Float32(b.x), Float32(a.y) - Float32(b.y), Float32(a.z) - Float32(b.z));
}

Vector32 FaceNormal32(const Vector* pts, const CPolygon& p) {
  // A quad is split along a-c. Both triangle normals are made unit length before adding, so the
  // larger triangle does not outweigh the smaller one.
  const Vector32 u = NormalizeVector32(Cross32(Sub32(pts[p.b], pts[p.a]), Sub32(pts[p.c], pts[p.a])));
  if (p.c == p.d) return u;
  const Vector32 w = NormalizeVector32(Cross32(Sub32(pts[p.c], pts[p.a]), Sub32(pts[p.d], pts[p.a])));
  return NormalizeVector32(AddVectors(u, w));
}

Vector32 FaceNormal64(const Vector* pts, const CPolygon& p) {
  const Vector u = NormalizeVector(Cross(pts[p.b] - pts[p.a], pts[p.c] - pts[p.a]));
  Vector n = u;
  if (p.c != p.d) n = NormalizeVector(u + NormalizeVector(Cross(pts[p.c] - pts[p.a], pts[p.d] - pts[p.a])));
  return Vector32(Float32(n.x), Float32(n.y), Float32(n.z));
}

// c == d is not tested because it marks a triangle. A polygon caught here gets no corners in the
// index, so its entries in the angle-limited result stay zero.
Bool IsDegenerate(const CPolygon& p) { return p.a == p.b || p.a == p.c || p.a == p.d || p.b == p.c || p.b == p.d; }

// Position k of a corner: previous and next positions, edges before and after it.
struct CornerNeighbours {
  Int32 previous;
  Int32 next;
  Int32 edgeBefore;
  Int32 edgeAfter;
};

CornerNeighbours Neighbours(const CPolygon& p, Int32 k) {
  if (p.c == p.d) {
    // Edge k runs from corner k to the next. A triangle repeats c as d, so edge 2 has no length
    // and edge 3 closes the shape: corner 2 has previous 1, next 0, edge 1 before it and edge 3
    // after it. In a quad the same corner has next 3 and edge 2 after it.
    static const CornerNeighbours kTriangle[3] = {{2, 1, 3, 0}, {0, 2, 0, 1}, {1, 0, 1, 3}};
    return kTriangle[k];
  }
  return CornerNeighbours{(k + 3) & 3, (k + 1) & 3, (k + 3) & 3, k};
}

// Reads the members as an array, which needs a, b, c and d to lie next to each other in that
// order.
Int32 PointAt(const CPolygon& p, Int32 k) { return (&p.a)[k]; }

// A counting sort of corners by point; start must come in zeroed with n + 1 entries. Counts become
// each point's last slot, and filling backwards leaves each entry one before the point's first
// slot. For one triangle on points 0, 1, 2 the counts 1, 1, 1 become 0, 1, 2 and end as -1, 0, 1
// with 2 in start[n], so start[v + 1] - start[v] gives 1 corner per point.
void BuildPointCornerIndex(Int32* start, Int32* corners, Int32 n, const CPolygon* polygons, Int32 m) {
  for (Int32 p = 0; p < m; ++p) {
    const CPolygon& q = polygons[p];
    if (IsDegenerate(q)) continue;
    ++start[q.a];
    ++start[q.b];
    ++start[q.c];
    if (q.d != q.c) ++start[q.d];
  }
  start[0] -= 1;
  for (Int32 v = 1; v < n; ++v) start[v] += start[v - 1];
  start[n] = n > 0 ? start[n - 1] : -1;
  for (Int32 p = 0; p < m; ++p) {
    const CPolygon& q = polygons[p];
    if (IsDegenerate(q)) continue;
    const Int32 cornersOfPolygon = q.d != q.c ? 4 : 3;
    for (Int32 k = 0; k < cornersOfPolygon; ++k) {
      const Int32 point = PointAt(q, k);
      // Polygon and corner are packed in one number: corner 2 of polygon 5 is 22, and 22 >> 2 and
      // 22 & 3 give them back.
      corners[start[point]--] = p * 4 + k;
    }
  }
}

struct Smoothing {
  const CPolygon* polygons;
  const Vector32* faces;
  Float32 cosineLimit;
  const UChar* breaks;
  const Int32* list;
  Int32 count;
  UChar* visited;

  // The first unvisited corner across the shared point from polygon g0, or -1.
  Int32 FindSmoothNeighbour(Int32 g0, Int32 q, Int32& other) const {
    for (Int32 i = 0; i < count; ++i) {
      if (visited[i]) continue;
      const Int32 g = list[i] >> 2;
      const Int32 k = list[i] & 3;
      const CPolygon& poly = polygons[g];
      const CornerNeighbours nb = Neighbours(poly, k);
      const Int32 prevPoint = PointAt(poly, nb.previous);
      const Int32 nextPoint = PointAt(poly, nb.next);
      Int32 shared = 0;
      if (prevPoint == q) {
        shared = nb.edgeBefore;
        other = nextPoint;
      } else if (nextPoint == q) {
        shared = nb.edgeAfter;
        other = prevPoint;
      } else {
        continue;
      }
      // A break or too sharp a bend ends the walk at once; later corners on the same edge are not
      // tried.
      if (breaks && breaks[g * 4 + shared]) return -1;
      // A dot product equal to the limit also stops. With a limit of 0.5, faces at 45 degrees
      // (about 0.71) are smoothed and faces at 90 degrees (0) are not.
      if (Dot32(faces[g], faces[g0]) <= cosineLimit) return -1;
      visited[i] = 1;
      return i;
    }
    return -1;
  }
};

void SmoothCornerNormals(const Int32* start, const Int32* corners, Int32 n, const CPolygon* polygons,
                         const Vector32* faces, Float32 cosineLimit, Vector32* result, const UChar* breaks,
                         UChar* visited, Int32* group) {
  for (Int32 v = 0; v < n; ++v) {
    const Int32* list = corners + start[v] + 1;
    const Int32 count = start[v + 1] - start[v];
    if (count <= 0) continue;
    if (count == 1) {
      result[list[0]] = faces[list[0] >> 2];
      continue;
    }
    std::memset(visited, 0, size_t(count));
    Smoothing s{polygons, faces, cosineLimit, breaks, list, count, visited};
    for (;;) {
      // Each pass marks at least its seed, so the loop ends once every corner belongs to a group,
      // and no corner joins two.
      Int32 seed = 0;
      while (seed < count && visited[seed]) ++seed;
      if (seed == count) break;
      visited[seed] = 1;
      const Int32 f = list[seed] >> 2;
      const Int32 k = list[seed] & 3;
      const CornerNeighbours nb = Neighbours(polygons[f], k);
      Int32 size = 0;
      group[size++] = list[seed];
      Vector32 sum = faces[f];
      const Bool walkPrevious = !(breaks && breaks[f * 4 + nb.edgeBefore]);
      const Bool walkNext = !(breaks && breaks[f * 4 + nb.edgeAfter]);
      const Int32 sides[2] = {PointAt(polygons[f], nb.previous), PointAt(polygons[f], nb.next)};
      const Bool walks[2] = {walkPrevious, walkNext};
      // Goes round the point from both edges of the seed, since the seed may lie in the middle of
      // an open fan. In a closed smooth fan the first walk takes all the corners and the second
      // finds none left.
      for (Int32 side = 0; side < 2; ++side) {
        if (!walks[side]) continue;
        Int32 q = sides[side];
        Int32 g0 = f;
        Int32 other = 0;
        for (Int32 found = s.FindSmoothNeighbour(g0, q, other); found >= 0;
             found = s.FindSmoothNeighbour(g0, q, other)) {
          group[size++] = list[found];
          g0 = list[found] >> 2;
          sum = AddVectors(sum, faces[g0]);
          q = other;
        }
      }
      const Vector32 normal = size > 1 ? NormalizeVector32(sum) : faces[f];
      for (Int32 i = 0; i < size; ++i) result[group[i]] = normal;
    }
  }
}

const BaseTag* FirstTag(const BaseObject* object, Int32 type) { return object->GetTag(type); }

}  // namespace

Vector32 NormalizeVector32(const Vector32& v) {
  const Float32 squared = v.x * v.x + v.y * v.y + v.z * v.z;
  const Float32 length = Float32(std::sqrt(Float64(squared)));
  if (length == 0.0f) return Vector32();
  const Float32 inverse = 1.0f / length;
  return Vector32(v.x * inverse, v.y * inverse, v.z * inverse);
}

Vector32* ComputeFaceNormals(const Vector* points, const CPolygon* polygons, Int32 m) {
  if (m < 1 || !points || !polygons) return nullptr;
  Block<Vector32> faces(Int64(m) + 1, false);
  if (!faces.p) return nullptr;
  faces.p[m] = Vector32();
  // For 10 polygons, 0 to 7 go to FaceNormal32 and 8 and 9 to FaceNormal64, so a polygon's result
  // can change slightly with the polygon count.
  const Int32 blocked = m - m % 4;
  // Whole blocks of four in single precision; the rest in double precision.
  for (Int32 p = 0; p < blocked; ++p) faces.p[p] = FaceNormal32(points, polygons[p]);
  for (Int32 p = blocked; p < m; ++p) faces.p[p] = FaceNormal64(points, polygons[p]);
  return faces.Release();
}

Vector32* ComputeAngleLimitedNormals(Int32 n, const CPolygon* polygons, Int32 m, const Vector32* faces,
                                     Float32 cosineLimit, const BaseSelect* breaks) {
  Block<Int32> start(Int64(n) + 1);
  Block<Int32> corners(Int64(m) * 4);
  Block<Vector32> result(Int64(m) * 4);
  if (!start.p || !corners.p || !result.p) return nullptr;
  BuildPointCornerIndex(start.p, corners.p, n, polygons, m);
  Int32 longest = 0;
  for (Int32 v = 0; v < n; ++v) longest = std::max(longest, start.p[v + 1] - start.p[v]);
  // The extra entries keep the size above 0 when no point has a corner, as Block would then give
  // null and look like a failed allocation.
  Block<UChar> visited(Int64(longest) + 5);
  Block<Int32> group(Int64(longest) + 5);
  UChar* flags = nullptr;
  if (breaks) flags = breaks->ToArray(m * 4);
  const Bool ok = visited.p && group.p && (!breaks || flags);
  if (ok) SmoothCornerNormals(start.p, corners.p, n, polygons, faces, cosineLimit, result.p, flags, visited.p, group.p);
  if (flags) MemFree(flags);
  return ok ? result.Release() : nullptr;
}

Vector32* ComputeCornerNormals(const BaseObject* object) {
  if (!object) return nullptr;
  const BaseTag* phong = FirstTag(object, TAG_PHONG);
  if (!phong) return nullptr;
  const Int32 m = PolygonObject::GetPolygonCountOf(object);
  const Int32 n = PointObject::GetPointCountOf(object);
  const CPolygon* polygons = PolygonObject::GetPolygonsOf(object);
  const Vector* points = PointObject::GetPointsOf(object);
  // The upper limit keeps m * 4 and p * 4 + k within Int32.
  if (m < 1 || !polygons || !points || m > 0x7FFFFFFF / 4) return nullptr;
  // Computations index the points by the polygons: a polygon outside them computes nothing.
  const auto* tag = dynamic_cast<const PolygonTag*>(FirstTag(object, TAG_POLYGON));
  if (!tag || !tag->IndicesWithin(n)) return nullptr;
  Block<Vector32> faces(0);
  faces.p = ComputeFaceNormals(points, polygons, m);
  if (!faces.p) return nullptr;

  if (const auto* normals = dynamic_cast<const NormalTag*>(FirstTag(object, TAG_NORMAL))) {
    Block<Vector32> result(Int64(m) * 4);
    if (!result.p) return nullptr;
    // A normal tag shorter than the polygons leaves the rest zero.
    const Int32 stored = std::min(normals->GetCount(), m);
    for (Int32 p = 0; p < stored; ++p) {
      const Int16* v = normals->GetData()[p].v;
      // The factor is 1 / 32000: a stored 32000 becomes 1 and -16000 becomes -0.5.
      for (Int32 k = 0; k < 4; ++k)
        result.p[p * 4 + k] = Vector32(Float32(v[k * 3]) * 3.125e-5f, Float32(v[k * 3 + 1]) * 3.125e-5f,
                                       Float32(v[k * 3 + 2]) * 3.125e-5f);
    }
    return result.Release();
  }

  const BaseContainer& settings = phong->GetDataContainer();
  if (settings.GetBool(PHONG_ANGLE_LIMIT)) {
    // The angle is in radians. Up to pi the cosine falls as the angle grows, so a wider limit
    // gives a smaller number and lets more faces through.
    const Float32 cosineLimit = Float32(std::cos(settings.GetFloat(PHONG_ANGLE)));
    const BaseSelect* breaks =
        settings.GetBool(PHONG_USE_BREAKS) ? PolygonObject::GetPhongBreakSelectionOf(object) : nullptr;
    return ComputeAngleLimitedNormals(n, polygons, m, faces.p, cosineLimit, breaks);
  }

  Block<Vector32> pointNormals(n);
  Block<Vector32> result(Int64(m) * 4);
  if (!result.p) return nullptr;
  if (!pointNormals.p) return result.Release();
  for (Int32 p = 0; p < m; ++p) {
    const CPolygon& q = polygons[p];
    for (Int32 point : {q.a, q.b, q.c}) pointNormals.p[point] = AddVectors(pointNormals.p[point], faces.p[p]);
    // A triangle's d repeats c, so adding it again would count the face twice at that point.
    if (q.d != q.c) pointNormals.p[q.d] = AddVectors(pointNormals.p[q.d], faces.p[p]);
  }
  for (Int32 v = 0; v < n; ++v) pointNormals.p[v] = NormalizeVector32(pointNormals.p[v]);
  for (Int32 p = 0; p < m; ++p) {
    const CPolygon& q = polygons[p];
    result.p[p * 4] = pointNormals.p[q.a];
    result.p[p * 4 + 1] = pointNormals.p[q.b];
    result.p[p * 4 + 2] = pointNormals.p[q.c];
    if (q.d != q.c) result.p[p * 4 + 3] = pointNormals.p[q.d];
  }
  return result.Release();
}

}  // namespace scenedoc
