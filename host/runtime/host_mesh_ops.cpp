#include "host_mesh_ops.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <algorithm>
#include <utility>

namespace host {

namespace {

Int32 Corners(const MeshPoly& p) { return p.IsTriangle() ? 3 : 4; }

struct CellKey {
  Int64 x, y, z;
  bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

// Exact key of a coordinate: its bits, with -0 taken as 0.
Int64 Bits(Float64 v) {
  if (v == 0.0) v = 0.0;
  Int64 b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

Int64 Cell(Float64 v, Float64 size) {
  const Float64 c = std::floor(v / size);
  // Far outside any model; clamped so the conversion stays defined.
  if (!(c > -9.0e15)) return -9000000000000000LL;
  if (c > 9.0e15) return 9000000000000000LL;
  return static_cast<Int64>(c);
}

Float64 Dist2(const Vector& a, const Vector& b) {
  const Vector d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

UInt64 EdgeKey(Int32 a, Int32 b) {
  return (static_cast<UInt64>(static_cast<UInt32>(a)) << 32) | static_cast<UInt32>(b);
}

Vector Normal(const std::vector<Vector>& pts, const MeshPoly& p) {
  const Vector u = pts[static_cast<size_t>(p.b)] - pts[static_cast<size_t>(p.a)];
  const Vector v = pts[static_cast<size_t>(p.c)] - pts[static_cast<size_t>(p.a)];
  Vector n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
  const Float64 len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  return len > 0.0 ? Vector(n.x / len, n.y / len, n.z / len) : Vector();
}

// Open addressing with linear probing over keys of one kind: one block for the whole mesh
// instead of a node per entry.
template <typename Key, typename Hash>
class FlatMap {
 public:
  explicit FlatMap(size_t expected) {
    size_t n = 16;
    while (n < expected * 2) n <<= 1;
    // Keys are only read where a value is set, so they need no clearing.
    _keys.reset(new Key[n]);
    _values.assign(n, -1);
    _mask = n - 1;
  }
  // The value slot of key; a new key gets value (and inserted is set).
  Int32& FindOrInsert(const Key& key, Int32 value, Bool& inserted) {
    size_t i = Hash()(key) & _mask;
    while (_values[i] != -1 && !(_keys[i] == key)) i = (i + 1) & _mask;
    inserted = _values[i] == -1;
    if (inserted) {
      _keys[i] = key;
      _values[i] = value;
    }
    return _values[i];
  }
  // The value of key, or -1.
  Int32 Find(const Key& key) const {
    size_t i = Hash()(key) & _mask;
    while (_values[i] != -1) {
      if (_keys[i] == key) return _values[i];
      i = (i + 1) & _mask;
    }
    return -1;
  }

 private:
  std::unique_ptr<Key[]> _keys;
  std::vector<Int32> _values;
  size_t _mask = 0;
};

// The finaliser of splitmix64: every input bit reaches the low bits the table's mask keeps (the
// bits of a coordinate like 4.0 are all in the high half).
inline UInt64 Mix(UInt64 h) {
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}
struct EdgeHash {
  size_t operator()(UInt64 k) const { return static_cast<size_t>(Mix(k)); }
};
struct CellHashMix {
  size_t operator()(const CellKey& k) const {
    return static_cast<size_t>(
        Mix(Mix(Mix(static_cast<UInt64>(k.x)) ^ static_cast<UInt64>(k.y)) ^ static_cast<UInt64>(k.z)));
  }
};

CornerSource Identity(Int32 i) { return CornerSource{{i, i, i, i}, {0, 1, 2, 3}}; }

}  // namespace

void WeldPoints(std::vector<Vector>& points, std::vector<MeshPoly>& polygons, Float64 tolerance,
                Bool weld, Bool dropUnused) {
  const size_t n = points.size();
  std::vector<Int32> remap(n);
  if (!weld) {
    for (size_t i = 0; i < n; ++i) remap[i] = static_cast<Int32>(i);
  } else if (!(tolerance > 0.0)) {
    FlatMap<CellKey, CellHashMix> first(n);
    for (size_t i = 0; i < n; ++i) {
      const CellKey key{Bits(points[i].x), Bits(points[i].y), Bits(points[i].z)};
      Bool inserted = false;
      remap[i] = first.FindOrInsert(key, static_cast<Int32>(i), inserted);
    }
  } else {
    // A grid of cells twice as wide as the tolerance: a point closer than the tolerance to
    // another lies in the same cell or, per axis, in the neighbour on the side of the nearer
    // border, so eight cells are searched. Each cell holds a chain of its kept points.
    FlatMap<CellKey, CellHashMix> grid(n);
    std::vector<Int32> next(n, -1);
    const Float64 t2 = tolerance * tolerance;
    const Float64 size = tolerance * 2.0;
    const auto side = [size](Float64 v, Int64 cell) {
      return v - static_cast<Float64>(cell) * size < size * 0.5 ? -1 : 1;
    };
    for (size_t i = 0; i < n; ++i) {
      const Vector& p = points[i];
      const CellKey c{Cell(p.x, size), Cell(p.y, size), Cell(p.z, size)};
      const Int64 sx = side(p.x, c.x), sy = side(p.y, c.y), sz = side(p.z, c.z);
      Int32 found = -1;
      for (Int32 m = 0; m < 8 && found < 0; ++m) {
        const CellKey k{c.x + ((m & 1) ? sx : 0), c.y + ((m & 2) ? sy : 0), c.z + ((m & 4) ? sz : 0)};
        for (Int32 j = grid.Find(k); j >= 0; j = next[static_cast<size_t>(j)]) {
          if (Dist2(points[static_cast<size_t>(j)], p) <= t2) {
            found = j;
            break;
          }
        }
      }
      if (found >= 0) {
        remap[i] = found;
      } else {
        remap[i] = static_cast<Int32>(i);
        Bool inserted = false;
        Int32& head = grid.FindOrInsert(c, static_cast<Int32>(i), inserted);
        if (!inserted) {
          next[i] = head;
          head = static_cast<Int32>(i);
        }
      }
    }
  }
  std::vector<char> used(n, dropUnused ? 0 : 1);
  for (MeshPoly& p : polygons)
    for (Int32 k = 0; k < 4; ++k) {
      p[k] = remap[static_cast<size_t>(p[k])];
      used[static_cast<size_t>(p[k])] = 1;
    }
  for (size_t i = 0; i < n; ++i)
    if (remap[i] != static_cast<Int32>(i)) used[i] = 0;
  std::vector<Int32> index(n, -1);
  std::vector<Vector> kept;
  kept.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (!used[i]) continue;
    index[i] = static_cast<Int32>(kept.size());
    kept.push_back(points[i]);
  }
  for (MeshPoly& p : polygons)
    for (Int32 k = 0; k < 4; ++k) p[k] = index[static_cast<size_t>(p[k])];
  points.swap(kept);
}

void RemoveDegenerate(std::vector<MeshPoly>& polygons, std::vector<CornerSource>& sources) {
  sources.clear();
  std::vector<MeshPoly> kept;
  kept.reserve(polygons.size());
  for (size_t i = 0; i < polygons.size(); ++i) {
    const MeshPoly& p = polygons[i];
    // Distinct corners in order; a quadrangle with one repeated corner becomes a triangle.
    Int32 distinct[4];
    Int32 corner[4];
    Int32 count = 0;
    for (Int32 k = 0; k < Corners(p); ++k) {
      Bool seen = false;
      for (Int32 j = 0; j < count; ++j) seen = seen || distinct[j] == p[k];
      if (seen) continue;
      distinct[count] = p[k];
      corner[count++] = k;
    }
    if (count < 3) continue;
    if (count == 3) {
      distinct[3] = distinct[2];
      corner[3] = corner[2];
    }
    kept.push_back(MeshPoly{distinct[0], distinct[1], distinct[2], distinct[3]});
    const Int32 src = static_cast<Int32>(i);
    sources.push_back(CornerSource{{src, src, src, src}, {corner[0], corner[1], corner[2], corner[3]}});
  }
  polygons.swap(kept);
}

void Untriangulate(const std::vector<Vector>& points, std::vector<MeshPoly>& polygons,
                   Bool limitAngle, Float64 maxAngle, std::vector<CornerSource>& sources) {
  const size_t n = polygons.size();
  // Directed edges of the triangles; an edge used twice in one direction is not joined.
  // -2 marks an edge used twice in one direction.
  FlatMap<UInt64, EdgeHash> owner(n * 3);
  for (size_t i = 0; i < n; ++i) {
    const MeshPoly& p = polygons[i];
    if (!p.IsTriangle()) continue;
    for (Int32 k = 0; k < 3; ++k) {
      Bool inserted = false;
      Int32& v = owner.FindOrInsert(EdgeKey(p[k], p[(k + 1) % 3]), static_cast<Int32>(i), inserted);
      if (!inserted) v = -2;
    }
  }
  const Float64 minCos = std::cos(maxAngle);
  std::vector<char> merged(n, 0);
  std::vector<MeshPoly> out;
  out.reserve(n);
  sources.clear();
  sources.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (merged[i]) continue;
    const MeshPoly& t = polygons[i];
    const Int32 ti = static_cast<Int32>(i);
    Bool joined = false;
    for (Int32 k = 0; k < 3 && t.IsTriangle() && !joined; ++k) {
      const Int32 x = t[k], y = t[(k + 1) % 3], z = t[(k + 2) % 3];
      const Int32 u = owner.Find(EdgeKey(y, x));
      if (u < 0) continue;
      if (u == ti || merged[static_cast<size_t>(u)]) continue;
      const MeshPoly& o = polygons[static_cast<size_t>(u)];
      Int32 w = -1;
      for (Int32 j = 0; j < 3; ++j)
        if (o[j] != x && o[j] != y) w = j;
      if (w < 0 || o[w] == z) continue;
      if (limitAngle) {
        const Vector a = Normal(points, t), b = Normal(points, o);
        if (a.x * b.x + a.y * b.y + a.z * b.z < minCos) continue;
      }
      merged[i] = merged[static_cast<size_t>(u)] = 1;
      // The triangle x, y, z with x-y replaced by x-w-y: x, w, y, z.
      out.push_back(MeshPoly{x, o[w], y, z});
      sources.push_back(CornerSource{{ti, u, ti, ti}, {k, w, (k + 1) % 3, (k + 2) % 3}});
      joined = true;
    }
    if (!joined) {
      out.push_back(t);
      sources.push_back(Identity(ti));
    }
  }
  polygons.swap(out);
}

void AlignNormals(std::vector<MeshPoly>& polygons, std::vector<CornerSource>& sources) {
  const size_t n = polygons.size();
  sources.clear();
  for (size_t i = 0; i < n; ++i) sources.push_back(Identity(static_cast<Int32>(i)));
  // Undirected edges to the polygons that use them (at most two are followed).
  FlatMap<UInt64, EdgeHash> edgeIndex(n * 4);
  std::vector<std::pair<Int32, Int32>> users;
  users.reserve(n * 2);
  const auto edgeOf = [&](Int32 a, Int32 b) -> std::pair<Int32, Int32>& {
    Bool inserted = false;
    const Int32 slot = edgeIndex.FindOrInsert(EdgeKey(std::min(a, b), std::max(a, b)),
                                              static_cast<Int32>(users.size()), inserted);
    if (inserted) users.emplace_back(-1, -1);
    return users[static_cast<size_t>(slot)];
  };
  for (size_t i = 0; i < n; ++i) {
    const MeshPoly& p = polygons[i];
    const Int32 c = Corners(p);
    for (Int32 k = 0; k < c; ++k) {
      std::pair<Int32, Int32>& use = edgeOf(p[k], p[(k + 1) % c]);
      if (use.first < 0) use.first = static_cast<Int32>(i);
      else if (use.second < 0 && use.first != static_cast<Int32>(i)) use.second = static_cast<Int32>(i);
    }
  }
  // Whether polygon i runs from a to b along one of its edges.
  const auto runs = [&](Int32 i, Int32 a, Int32 b) {
    const MeshPoly& p = polygons[static_cast<size_t>(i)];
    const Int32 c = Corners(p);
    for (Int32 k = 0; k < c; ++k)
      if (p[k] == a && p[(k + 1) % c] == b) return true;
    return false;
  };
  std::vector<char> done(n, 0);
  std::vector<Int32> queue;
  for (size_t start = 0; start < n; ++start) {
    if (done[start]) continue;
    done[start] = 1;
    queue.assign(1, static_cast<Int32>(start));
    for (size_t q = 0; q < queue.size(); ++q) {
      const Int32 i = queue[q];
      const MeshPoly p = polygons[static_cast<size_t>(i)];
      const Int32 c = Corners(p);
      for (Int32 k = 0; k < c; ++k) {
        const Int32 a = p[k], b = p[(k + 1) % c];
        const std::pair<Int32, Int32> use = edgeOf(a, b);
        const Int32 other = use.first == i ? use.second : use.first;
        if (other < 0 || done[static_cast<size_t>(other)]) continue;
        done[static_cast<size_t>(other)] = 1;
        if (runs(other, a, b)) {
          // Same direction along the shared edge: the neighbour faces the other way; reverse it.
          MeshPoly& o = polygons[static_cast<size_t>(other)];
          CornerSource& s = sources[static_cast<size_t>(other)];
          if (o.IsTriangle()) {
            std::swap(o.b, o.c);
            o.d = o.c;
            s.corner[1] = 2;
            s.corner[2] = 1;
            s.corner[3] = 1;
          } else {
            std::swap(o.b, o.d);
            s.corner[1] = 3;
            s.corner[3] = 1;
          }
        }
        queue.push_back(other);
      }
    }
  }
}

}  // namespace host
