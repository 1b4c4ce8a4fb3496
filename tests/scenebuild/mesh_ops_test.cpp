// The geometry behind the host's modeling commands: welds, unused points, degenerate polygons,
// joining triangles and aligning orientation, in place on the object's arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "host_mesh_ops.h"
#include "run_program.h"

namespace {

using host::MeshPoly;
using host::Vector;

// Two triangles sharing an edge, every corner with a point of its own (as the polygon builder
// fills an object), in the plane z = 0.
void TwoTriangles(std::vector<Vector>& points, std::vector<MeshPoly>& polygons) {
  points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  polygons = {{0, 1, 2, 2}, {3, 4, 5, 5}};
}

// Per-corner data naming where each corner came from: polygon * 4 + corner.
struct Origins {
  explicit Origins(size_t polygons) : ids(polygons * 4) {
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(i);
  }
  host::CornerArrays Arrays() {
    return {host::CornerData{reinterpret_cast<unsigned char*>(ids.data()), sizeof(int)}};
  }
  int Polygon(size_t polygon, int corner) const { return ids[polygon * 4 + corner] / 4; }
  int Corner(size_t polygon, int corner) const { return ids[polygon * 4 + corner] % 4; }
  std::vector<int> ids;
};

void Weld(std::vector<Vector>& points, std::vector<MeshPoly>& polygons, double tolerance,
          bool weld, bool dropUnused) {
  const int kept = host::WeldPoints(points.data(), static_cast<int>(points.size()), polygons.data(),
                                    static_cast<int>(polygons.size()), tolerance, weld, dropUnused);
  points.resize(static_cast<size_t>(kept));
}

TEST(MeshOps, WeldCountsFollowTheToleranceAndTheUnusedSwitch) {
  struct Case {
    const char* what;
    double tolerance;
    bool weld, dropUnused;
    std::vector<Vector> extra;  // points no polygon uses
    size_t points;
  };
  const Case cases[] = {
      {"two triangles sharing an edge: 6 points, 4 after the weld", 0.0, true, true, {}, 4},
      {"an unused point is dropped", 0.0, true, true, {{5, 5, 5}}, 4},
      {"an unused point is kept when asked", 0.0, true, false, {{5, 5, 5}}, 5},
      {"no weld: only the unused point goes", 0.0, false, true, {{5, 5, 5}}, 6},
      {"a point closer than the tolerance is welded", 0.01, true, true, {}, 4},
  };
  for (const Case& c : cases) {
    std::vector<Vector> points;
    std::vector<MeshPoly> polygons;
    TwoTriangles(points, polygons);
    if (c.tolerance > 0.0) points[3] = Vector(0.004, 0.0, 0.003);
    points.insert(points.end(), c.extra.begin(), c.extra.end());
    Weld(points, polygons, c.tolerance, c.weld, c.dropUnused);
    EXPECT_EQ(points.size(), c.points) << c.what;
    for (const MeshPoly& p : polygons)
      for (int k = 0; k < 4; ++k) EXPECT_LT(static_cast<size_t>(p[k]), points.size()) << c.what;
    if (c.weld) {
      EXPECT_EQ(polygons[0].a, polygons[1].a) << c.what;
      EXPECT_EQ(polygons[0].c, polygons[1].b) << c.what;
    }
  }
}

TEST(MeshOps, WeldKeepsTheFirstPointsInTheirOrder) {
  // Point 3 meets point 0 and point 4 meets point 2; point 1 is unused.
  std::vector<Vector> points = {{0, 0, 0}, {9, 9, 9}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  std::vector<MeshPoly> polygons = {{0, 2, 5, 5}, {3, 4, 5, 5}};
  Weld(points, polygons, 0.0, true, true);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].x, 1.0);
  EXPECT_EQ(points[2].y, 1.0);
  EXPECT_EQ(points[2].x, 0.0);
  for (const MeshPoly& p : polygons) {
    EXPECT_EQ(p.a, 0);
    EXPECT_EQ(p.b, 1);
    EXPECT_EQ(p.c, 2);
  }
}

TEST(MeshOps, ExactWeldKeepsPointsThatOnlyNearlyMeet) {
  std::vector<Vector> points;
  std::vector<MeshPoly> polygons;
  TwoTriangles(points, polygons);
  points[3] = Vector(1e-9, 0.0, 0.0);
  Weld(points, polygons, 0.0, true, true);
  EXPECT_EQ(points.size(), 5u);
}

// Many clusters in a shuffled order, each far from the others: every point of a cluster lies
// within the tolerance of its first point (across cell borders too) or, for the exact weld, is a
// copy of it. Each cluster ends as its first point, the clusters in the order they first appear.
// 400,000 clusters outgrow the weld table's first size, so the table grows while welding. The
// polygons name their points in corner order, each once, as the polygon builder fills an object,
// or the same polygons come in a scattered order. Flat: every cluster lies in the plane z = 0, as
// the points of a floor do, on the border of two cells.
TEST(MeshOps, WeldJoinsEachClusterIntoItsFirstPoint) {
  struct Case {
    double tolerance;
    int clusters, copies;
    bool scattered, flat;
  };
  for (const Case& t : {Case{0.0, 5000, 7, false, false}, Case{0.01, 5000, 7, false, false},
                        Case{0.0, 5000, 7, true, false}, Case{0.01, 5000, 7, true, false},
                        Case{0.0, 400000, 2, false, false}, Case{0.01, 400000, 2, false, false},
                        Case{0.0, 400000, 2, true, false}, Case{0.01, 5000, 7, false, true},
                        Case{0.01, 400000, 2, true, true}}) {
    const double tolerance = t.tolerance;
    const int clusters = t.clusters;
    std::vector<Vector> centres;
    for (int c = 0; c < clusters; ++c)
      centres.emplace_back((c % 97) * 0.5 + 0.02 * (c % 3), (c / 97) * 0.5, t.flat ? 0.0 : (c % 7) * 0.25 - 0.7);
    std::vector<Vector> points;
    std::vector<int> clusterOf;
    unsigned state = 12345;
    const auto next = [&state]() { return state = state * 1103515245u + 12345u; };
    for (int copy = 0; copy < t.copies; ++copy) {
      for (int i = 0; i < clusters; ++i) {
        const int c = static_cast<int>((static_cast<unsigned>(i) * 2654435761u + copy * 7u) % clusters);
        Vector p = centres[static_cast<size_t>(c)];
        if (tolerance > 0.0 && copy > 0) {
          p.x += ((next() >> 8) % 1000) * 1e-6 - 0.0005;
          p.y += ((next() >> 8) % 1000) * 1e-6 - 0.0005;
        }
        points.push_back(p);
        clusterOf.push_back(c);
      }
    }
    std::vector<MeshPoly> polygons;
    // Triangles and quadrangles in turn; 35,000 points make whole pairs of them.
    for (int i = 0, size = static_cast<int>(points.size()); i + 2 < size;) {
      const bool quad = polygons.size() % 2 == 1 && i + 3 < size;
      polygons.push_back({i, i + 1, i + 2, quad ? i + 3 : i + 2});
      i += quad ? 4 : 3;
    }
    if (t.scattered)
      for (size_t v = 1; v < polygons.size() / 2; v += 2) std::swap(polygons[v], polygons[polygons.size() - v]);
    const std::vector<Vector> original = points;
    // The first point of each cluster, in order of first appearance.
    std::vector<int> firstOf(clusters, -1), expected;
    for (size_t i = 0; i < points.size(); ++i) {
      if (firstOf[static_cast<size_t>(clusterOf[i])] < 0) {
        firstOf[static_cast<size_t>(clusterOf[i])] = static_cast<int>(i);
        expected.push_back(static_cast<int>(i));
      }
    }
    std::vector<MeshPoly> before = polygons;
    Weld(points, polygons, tolerance, true, true);
    const std::string kind = std::string(t.scattered ? " scattered" : "") + (t.flat ? " flat" : "");
    ASSERT_EQ(points.size(), expected.size()) << tolerance << kind;
    int wrongPoints = 0, wrongCorners = 0;
    for (size_t k = 0; k < expected.size(); ++k) {
      const Vector& want = original[static_cast<size_t>(expected[k])];
      wrongPoints += points[k].x != want.x || points[k].y != want.y || points[k].z != want.z;
    }
    for (size_t v = 0; v < polygons.size(); ++v) {
      for (int k = 0; k < 4; ++k) {
        const Vector& got = points[static_cast<size_t>(polygons[v][k])];
        const Vector& want = original[static_cast<size_t>(firstOf[static_cast<size_t>(clusterOf[static_cast<size_t>(before[v][k])])])];
        wrongCorners += got.x != want.x || got.y != want.y || got.z != want.z;
      }
    }
    EXPECT_EQ(wrongPoints, 0) << tolerance << kind;
    EXPECT_EQ(wrongCorners, 0) << tolerance << kind;
  }
}

// The weld as its rule says, every pair of points looked at. Each point in turn joins a kept point
// (one that joined none) at most the tolerance away, or, with tolerance 0, at the same position (-0
// taken as 0, a NaN only its own bits); else it is kept. Where several kept points qualify, the one
// met first joins: the tolerance weld looks in the point's own cell of a grid twice the tolerance
// wide (cells counted from 0, clamped far out), then per axis in the neighbour on the side of the
// nearer border (x, y, xy, z, xz, yz, xyz), and in a cell at the latest kept point first. Kept
// points keep their first point's value and are numbered in order; with dropUnused those no polygon
// names go and the rest close up.
struct Welded {
  std::vector<Vector> points;
  std::vector<MeshPoly> polygons;
};

long long ReferenceCell(double v, double size) {
  const double c = std::floor(v / size);
  if (!(c > -9.0e15)) return -9000000000000000LL;
  if (c > 9.0e15) return 9000000000000000LL;
  return static_cast<long long>(c);
}

bool SamePosition(const Vector& a, const Vector& b) {
  const auto bits = [](double v) {
    unsigned long long u = 0;
    if (v == 0.0) v = 0.0;
    std::memcpy(&u, &v, sizeof u);
    return u;
  };
  return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

Welded ReferenceWeld(const std::vector<Vector>& points, std::vector<MeshPoly> polygons, double tolerance,
                     bool weld, bool dropUnused) {
  const double size = tolerance * 2.0, t2 = tolerance * tolerance;
  std::vector<int> number(points.size());
  std::vector<size_t> first;  // the point of each kept number
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector& p = points[i];
    int found = -1;
    if (weld && tolerance > 0.0) {
      const long long c[3] = {ReferenceCell(p.x, size), ReferenceCell(p.y, size), ReferenceCell(p.z, size)};
      const double v[3] = {p.x, p.y, p.z};
      long long side[3];
      for (int a = 0; a < 3; ++a) side[a] = v[a] - static_cast<double>(c[a]) * size < size * 0.5 ? -1 : 1;
      for (int m = 0; m < 8 && found < 0; ++m) {
        long long cell[3];
        for (int a = 0; a < 3; ++a) cell[a] = c[a] + ((m >> a) & 1 ? side[a] : 0);
        for (int k = static_cast<int>(first.size()) - 1; k >= 0 && found < 0; --k) {
          const Vector& q = points[first[static_cast<size_t>(k)]];
          const Vector d = q - p;
          if (ReferenceCell(q.x, size) == cell[0] && ReferenceCell(q.y, size) == cell[1] &&
              ReferenceCell(q.z, size) == cell[2] && d.x * d.x + d.y * d.y + d.z * d.z <= t2)
            found = k;
        }
      }
    } else if (weld) {
      for (size_t k = 0; k < first.size() && found < 0; ++k)
        if (SamePosition(points[first[k]], p)) found = static_cast<int>(k);
    }
    if (found < 0) {
      found = static_cast<int>(first.size());
      first.push_back(i);
    }
    number[i] = found;
  }
  std::vector<int> final(first.size(), dropUnused ? -1 : 0);
  for (MeshPoly& v : polygons)
    for (int k = 0; k < 4; ++k) {
      v[k] = number[static_cast<size_t>(v[k])];
      final[static_cast<size_t>(v[k])] = 0;
    }
  Welded w;
  for (size_t k = 0; k < first.size(); ++k) {
    if (final[k] < 0) continue;
    final[k] = static_cast<int>(w.points.size());
    w.points.push_back(points[first[k]]);
  }
  for (MeshPoly& v : polygons)
    for (int k = 0; k < 4; ++k) v[k] = final[static_cast<size_t>(v[k])];
  w.polygons = polygons;
  return w;
}

// Polygons as the builder fills an object (each point once, in order: triangles, and one or two
// quadrangles where the count asks), or naming points out of order, some twice and some never.
std::vector<MeshPoly> CornerOrderPolygons(size_t n) {
  const size_t quads = n % 3 == 0 ? 0 : n % 3 == 1 ? 1 : 2;
  std::vector<MeshPoly> polygons;
  for (int i = 0; static_cast<size_t>(i) < n;) {
    const bool quad = polygons.size() < quads;
    polygons.push_back({i, i + 1, i + 2, quad ? i + 3 : i + 2});
    i += quad ? 4 : 3;
  }
  return polygons;
}
std::vector<MeshPoly> ScatteredPolygons(size_t n) {
  std::vector<MeshPoly> polygons;
  const auto at = [n](size_t k) { return static_cast<int>(k % n); };
  for (size_t v = 0; v < (n + 1) / 2; ++v)
    polygons.push_back({at(3 * v + 1), at(7 * v + 2), at(5 * v), v % 2 ? at(11 * v + 3) : at(5 * v)});
  return polygons;
}

// A table of small meshes welded by WeldPoints and by the rule, compared point by point (bits) and
// corner by corner, with the polygons in corner order and scattered, unused points dropped or kept.
TEST(MeshOps, WeldsGiveWhatTheRuleGivesOnMeshesOfEveryKind) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double tolerance;
    std::vector<Vector> points;
  };
  std::vector<Case> cases = {
      {"within and beyond the tolerance", 0.01,
       {{0, 0, 0}, {0.009, 0, 0}, {0.011, 0, 0}, {0, 0.0099, 0}, {0, 0, 0.0101}, {0.005, 0.005, 0.005}, {3, 3, 3}}},
      {"on cell borders and half way", 0.01,
       {{0.02, 0, 0}, {0.01, 0, 0}, {0.03, 0, 0}, {0.04, 0.02, 0}, {0.02, 0.02, 0.02}, {0.01, 0.01, 0.01},
        {0.02, 0.01, 0.03}, {0.06, 0, 0}, {0.05, 0, 0}}},
      {"negative coordinates and zeros of both signs", 0.01,
       {{-0.005, 0, 0}, {0.004, 0, 0}, {-0.0, -0.0, 0.0}, {-0.02, -0.02, -0.02}, {-0.0199, -0.0201, -0.02},
        {-1.5, 2.25, -0.001}, {-1.5, 2.25, 0.001}, {0.0, 0.0, -0.0}, {-0.515, 0, 0}, {-0.524, 0, 0}}},
      {"a chain: each point near the one before only", 0.01,
       {{0, 0, 0}, {0.008, 0, 0}, {0.016, 0, 0}, {0.024, 0, 0}, {0.032, 0, 0}}},
      {"a point near two kept points, in two cells and in one", 0.01,
       {{0.015, 0, 0}, {0.026, 0, 0}, {0.0205, 0, 0}, {0.5, 0.5, 0}, {0.5, 0.5115, 0}, {0.5, 0.5057, 0}}},
      {"duplicate points", 0.01,
       {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6.001}, {1, 2, 3}}},
      {"NaN and infinite coordinates", 0.01,
       {{nan, 0, 0}, {nan, 0, 0}, {inf, 0, 0}, {inf, 0, 0}, {-inf, 1, 1}, {0, 0, 0}, {0.001, 0, 0}, {0, nan, inf},
        {inf, inf, inf}}},
      {"huge coordinates", 0.01,
       {{1e300, 0, 0}, {1e300, 0, 0}, {-1e300, 5, 5}, {1.8e14, 0, 0}, {1.8e14 + 0.0078125, 0, 0}, {1e17, 1e17, 0},
        {1e17, 1e17, 0.001}, {0, 0, 0}}},
      {"cells spanning more numbers than one integer", 1e-9,
       {{0, 0, 0}, {1e6, 1e6, 1e6}, {5e-10, 0, 0}, {1e6, 1e6, 1e6}, {-1e6, 3, -1e6}, {2e-9, 0, 0}}},
      {"a tolerance so large that everything is near", 1e200,
       {{0, 0, 0}, {1, 2, 3}, {-1e300, 0, 0}, {inf, 0, 0}, {1e300, 1e300, 0}}},
      {"a tolerance so small that only equal points meet", 1e-320,
       {{0, 0, 0}, {1e-320, 0, 0}, {0, 0, 0}, {-0.0, 0, 0}, {2, 2, 2}, {2, 2, 2}}},
      {"cells numbered beyond 32 bits", 0.01,
       {{0, 0, 0}, {1e4, 1e4, 1e4}, {0.005, 0, 0}, {1e4, 1e4 - 0.004, 1e4}, {5e3, 0, 1e4}, {0, 0, 0.03},
        {1e4, 1e4, 1e4}}},
      {"cells numbered too high to share a word with the point's index", 0.01,
       {{0, 0, 0}, {4.5e7, 4.5e7, 0}, {0.004, 0, 0.002}, {4.5e7 - 0.003, 4.5e7, 0.001}, {2e7, 3e7, 0},
        {2e7 + 0.0195, 3e7, 0}, {2e7 + 0.009, 3e7 - 0.001, 0.002}, {4.5e7, 4.5e7, 0}}},
  };
  // Few positions met many times, far apart among points met once (the second kind of zero on
  // every third copy).
  {
    Case copies{"many copies of a few positions among lonely points", 0.01, {}};
    for (int i = 0; i < 3000; ++i) {
      if (i % 13 == 0) {
        const double x = (i / 13) % 3 * 0.25;
        copies.points.push_back({x, i % 3 == 0 ? -0.0 : 0.0, 0.5});
      } else {
        copies.points.push_back({static_cast<double>(i), static_cast<double>(i % 17), 2.0});
      }
    }
    cases.push_back(copies);
  }
  // Pairs of near points across every kind of border between cells: a face, an edge, a corner,
  // with the point of the higher cell first or second. A point at the origin, further than the
  // tolerance from the rest, makes it the lowest corner of the points too, so cells counted from
  // there have the same borders.
  {
    Case borders{"near points across each border of a cell", 0.01, {{0, 0, 0}}};
    int k = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          if (dx == 0 && dy == 0 && dz == 0) continue;
          const auto at = [](int d, bool second) { return d == 0 ? 0.01 : (d > 0) != second ? 0.0195 : 0.0205; };
          const double x = 2.0 * k++;
          borders.points.push_back({x + at(dx, false), at(dy, false), at(dz, false)});
          borders.points.push_back({x + at(dx, true), at(dy, true), at(dz, true)});
        }
    cases.push_back(borders);
  }
  // Enough points for the box of the cells to be guessed from some of them, with near points
  // outside that guess: a pair far below the others and a pair among them.
  {
    Case outside{"near points outside the box of some of the points", 0.01, {}};
    for (int i = 0; i < 1100; ++i) outside.points.push_back({i * 0.5, (i % 7) * 0.5, 0.0});
    outside.points[1] = {-1000.0, 5.0, 5.0};
    outside.points[2] = {-1000.004, 5.0, 5.002};
    outside.points[3] = {2.003, 2.0, 0.001};
    cases.push_back(outside);
  }
  // Zero tolerance on the same points: the exact weld.
  const size_t listed = cases.size();
  for (size_t c = 0; c < listed; ++c) {
    Case exact = cases[c];
    exact.tolerance = 0.0;
    cases.push_back(exact);
  }
  // A cloud: clusters of near points among many lonely ones, shuffled, coordinates on a grid of
  // 1/1024 so some points repeat exactly.
  {
    Case cloud{"a cloud of clusters among lonely points", 0.01, {}};
    unsigned state = 7;
    const auto next = [&state]() { return (state = state * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < 1500; ++i) {
      if (i % 5 == 0) {
        cloud.points.push_back({(next() % 64) / 1024.0, (next() % 64) / 1024.0, (next() % 8) / 1024.0});
      } else {
        cloud.points.push_back({static_cast<double>(next() % 100000) * 0.5, static_cast<double>(next() % 1000),
                                -static_cast<double>(i)});
      }
    }
    cases.push_back(cloud);
    cloud.tolerance = 0.0;
    cases.push_back(cloud);
  }
  for (const Case& c : cases) {
    std::vector<Vector> points = c.points;
    // Counts a corner order cannot make get lonely points added.
    while (points.size() < 3 || points.size() == 5) points.push_back({1000.0 + static_cast<double>(points.size()), 0, 0});
    for (const bool scattered : {false, true}) {
      for (const bool dropUnused : {true, false}) {
        for (const bool weld : {true, false}) {
          if (!weld && (scattered || !dropUnused)) continue;
          const std::string what = std::string(c.what) + " at " + std::to_string(c.tolerance) +
                                   (scattered ? ", scattered" : ", corner order") +
                                   (dropUnused ? "" : ", unused kept") + (weld ? "" : ", no weld");
          const std::vector<MeshPoly> polygons =
              scattered ? ScatteredPolygons(points.size()) : CornerOrderPolygons(points.size());
          const Welded want = ReferenceWeld(points, polygons, c.tolerance, weld, dropUnused);
          std::vector<Vector> gotPoints = points;
          std::vector<MeshPoly> gotPolygons = polygons;
          const int kept = host::WeldPoints(gotPoints.data(), static_cast<int>(gotPoints.size()), gotPolygons.data(),
                                            static_cast<int>(gotPolygons.size()), c.tolerance, weld, dropUnused);
          ASSERT_EQ(static_cast<size_t>(kept), want.points.size()) << what;
          int wrongPoints = 0, wrongCorners = 0;
          for (size_t i = 0; i < want.points.size(); ++i)
            wrongPoints += std::memcmp(&gotPoints[i], &want.points[i], sizeof(Vector)) != 0;
          for (size_t v = 0; v < want.polygons.size(); ++v)
            for (int k = 0; k < 4; ++k) wrongCorners += gotPolygons[v][k] != want.polygons[v][k];
          EXPECT_EQ(wrongPoints, 0) << what;
          EXPECT_EQ(wrongCorners, 0) << what;
        }
      }
    }
  }
}

// A weld that runs out of memory leaves the object as it was: the exact weld of polygons in
// corner order renumbers them and writes its kept points over the front of the points as it goes,
// so both are made again, a -0 where the point had one. The weld runs in a fresh process of this
// program (the next test, asked by the environment) that gets little more address space than it
// has: the weld's first arrays fit, the growth of its table does not.
TEST(MeshOps, AWeldOutOfMemoryLeavesPointsAndPolygonsAsTheyWere) {
#if !defined(__linux__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs an address-space limit";
#else
  const vemrotest::ProgramRun run =
      vemrotest::RunProgram("/proc/self/exe", std::vector<std::string>{"--gtest_filter=MeshOps.WeldShortOfMemory"},
                            {{"MESH_OPS_WELD_SHORT_OF_MEMORY", "1"}});
  EXPECT_EQ(run.status, 0) << "1: polygons changed, 4: points changed, 2: no shortage, 3: no limit set, 127 or -1: no start or no end\n"
                           << run.out;
#endif
}

TEST(MeshOps, WeldShortOfMemory) {
#if !defined(__linux__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs an address-space limit";
#else
  if (std::getenv("MESH_OPS_WELD_SHORT_OF_MEMORY") == nullptr) GTEST_SKIP() << "run by the test above";
  std::vector<Vector> points;
  std::vector<MeshPoly> polygons;
  // Each position twice, so the numbers differ from the indices; whole pairs of polygons below.
  // Some second points have -0 where the first has 0.
  for (int i = 0; i < 2100000; ++i)
    points.emplace_back((i / 2) * 0.5, (i / 2 % 7) * 0.25, i % 2 == 1 && i / 2 % 5 == 0 ? -0.0 : 0.0);
  const std::vector<Vector> pointsBefore = points;
  for (int i = 0, size = static_cast<int>(points.size()); i + 2 < size;) {
    const bool quad = polygons.size() % 2 == 1 && i + 3 < size;
    polygons.push_back({i, i + 1, i + 2, quad ? i + 3 : i + 2});
    i += quad ? 4 : 3;
  }
  const std::vector<MeshPoly> before = polygons;
  long kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr)
      if (std::sscanf(line, "VmSize: %ld kB", &kb) == 1) break;
    std::fclose(f);
  }
  const rlim_t bytes = static_cast<rlim_t>(kb + 24 * 1024) * 1024;
  const rlimit limit{bytes, bytes};
  if (kb == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
  try {
    host::WeldPoints(points.data(), static_cast<int>(points.size()), polygons.data(),
                     static_cast<int>(polygons.size()), 0.0, true, true);
  } catch (const std::bad_alloc&) {
    for (size_t v = 0; v < polygons.size(); ++v)
      for (int k = 0; k < 4; ++k)
        if (polygons[v][k] != before[v][k]) _exit(1);
    if (std::memcmp(points.data(), pointsBefore.data(), points.size() * sizeof(Vector)) != 0) _exit(4);
    _exit(0);
  }
  _exit(2);
#endif
}

TEST(MeshOps, DegeneratePolygonsGoAndQuadsWithARepeatBecomeTriangles) {
  std::vector<MeshPoly> polygons = {{0, 1, 2, 2}, {0, 0, 1, 1}, {0, 1, 1, 2}, {3, 4, 5, 6}};
  Origins origins(polygons.size());
  const int n = host::RemoveDegenerate(polygons.data(), 4, origins.Arrays());
  ASSERT_EQ(n, 3);
  EXPECT_TRUE(polygons[1].IsTriangle());
  EXPECT_EQ(polygons[1].c, 2);
  // 0-1-1-2 keeps its corners 0, 1 and 3; the last corner repeats the third.
  const int corners[4] = {0, 1, 3, 3};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(origins.Polygon(1, k), 2);
    EXPECT_EQ(origins.Corner(1, k), corners[k]);
    EXPECT_EQ(origins.Polygon(2, k), 3);
    EXPECT_EQ(origins.Corner(2, k), k);
  }
}

TEST(MeshOps, CoplanarTrianglesJoinIntoOneQuadrangle) {
  std::vector<Vector> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  std::vector<MeshPoly> polygons = {{0, 1, 2, 2}, {0, 2, 3, 3}};
  Origins origins(polygons.size());
  const int n = host::Untriangulate(points.data(), polygons.data(), 2, true, 0.0017453292519943296,
                                    origins.Arrays());
  ASSERT_EQ(n, 1);
  EXPECT_FALSE(polygons[0].IsTriangle());
  // Every corner carries the data of the polygon corner at the same point.
  std::vector<MeshPoly> before = {{0, 1, 2, 2}, {0, 2, 3, 3}};
  int fromNeighbour = 0;
  for (int k = 0; k < 4; ++k) {
    const int from = origins.Polygon(0, k);
    fromNeighbour += from == 1;
    EXPECT_EQ(before[static_cast<size_t>(from)][origins.Corner(0, k)], polygons[0][k]);
  }
  EXPECT_EQ(fromNeighbour, 1);
}

TEST(MeshOps, AFoldAboveTheAngleStaysTwoTriangles) {
  std::vector<Vector> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
  std::vector<MeshPoly> polygons = {{0, 1, 2, 2}, {0, 2, 3, 3}};
  EXPECT_EQ(host::Untriangulate(points.data(), polygons.data(), 2, true, 0.0017453292519943296, {}), 2);
  EXPECT_EQ(host::Untriangulate(points.data(), polygons.data(), 2, false, 0.0, {}), 1);
}

TEST(MeshOps, ATriangleLeftAloneIsNotJoinedLater) {
  // Triangle 0 runs 0 -> 1; triangles 1 and 2 both run 1 -> 0, so 0 finds no single partner
  // and stays. Triangle 1 then finds 0 as the only one running 0 -> 1: joining them would
  // write triangle 0 a second time, inside a quadrangle.
  std::vector<Vector> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, -2, 0}};
  std::vector<MeshPoly> polygons = {{0, 1, 3, 3}, {1, 0, 2, 2}, {1, 0, 4, 4}};
  const std::vector<MeshPoly> before = polygons;
  ASSERT_EQ(host::Untriangulate(points.data(), polygons.data(), 3, false, 0.0, {}), 3);
  for (size_t i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(polygons[i][k], before[i][k]) << i;
}

TEST(MeshOps, AlignNormalsTurnsANeighbourThatFacesTheOtherWay) {
  std::vector<MeshPoly> same = {{0, 1, 2, 2}, {2, 1, 3, 3}};
  host::AlignNormals(same.data(), 2, 4, {});
  // 0-1-2 runs 1 -> 2; 2-1-3 runs 2 -> 1: opposite, nothing turns.
  EXPECT_EQ(same[1].b, 1);
  std::vector<MeshPoly> wrong = {{0, 1, 2, 2}, {1, 2, 3, 3}};
  Origins origins(wrong.size());
  host::AlignNormals(wrong.data(), 2, 4, origins.Arrays());
  // 1-2-3 also runs 1 -> 2: turned to 1-3-2, its corners with it.
  EXPECT_EQ(wrong[1].b, 3);
  EXPECT_EQ(wrong[1].c, 2);
  EXPECT_EQ(origins.Corner(1, 1), 2);
  EXPECT_EQ(origins.Corner(1, 2), 1);
  EXPECT_EQ(origins.Corner(0, 1), 1);
}

}  // namespace
