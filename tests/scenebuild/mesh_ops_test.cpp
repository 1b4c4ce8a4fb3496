// The geometry behind the host's modeling commands: welds, unused points, degenerate polygons,
// joining triangles and aligning orientation, in place on the object's arrays.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
