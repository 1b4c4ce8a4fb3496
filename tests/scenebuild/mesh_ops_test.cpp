// The geometry behind the host's modeling commands: welds, unused points, degenerate polygons,
// joining triangles and aligning orientation.
#include <gtest/gtest.h>

#include "host_mesh_ops.h"

namespace {

using host::CornerSource;
using host::MeshPoly;
using host::Vector;

// Two triangles sharing an edge, every corner with a point of its own (as the polygon builder
// fills an object), in the plane z = 0.
void TwoTriangles(std::vector<Vector>& points, std::vector<MeshPoly>& polygons) {
  points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  polygons = {{0, 1, 2, 2}, {3, 4, 5, 5}};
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
    host::WeldPoints(points, polygons, c.tolerance, c.weld, c.dropUnused);
    EXPECT_EQ(points.size(), c.points) << c.what;
    for (const MeshPoly& p : polygons)
      for (int k = 0; k < 4; ++k) EXPECT_LT(static_cast<size_t>(p[k]), points.size()) << c.what;
    if (c.weld) {
      EXPECT_EQ(polygons[0].a, polygons[1].a) << c.what;
      EXPECT_EQ(polygons[0].c, polygons[1].b) << c.what;
    }
  }
}

TEST(MeshOps, ExactWeldKeepsPointsThatOnlyNearlyMeet) {
  std::vector<Vector> points;
  std::vector<MeshPoly> polygons;
  TwoTriangles(points, polygons);
  points[3] = Vector(1e-9, 0.0, 0.0);
  host::WeldPoints(points, polygons, 0.0, true, true);
  EXPECT_EQ(points.size(), 5u);
}

TEST(MeshOps, DegeneratePolygonsGoAndQuadsWithARepeatBecomeTriangles) {
  std::vector<MeshPoly> polygons = {{0, 1, 2, 2}, {0, 0, 1, 1}, {0, 1, 1, 2}, {3, 4, 5, 6}};
  std::vector<CornerSource> sources;
  host::RemoveDegenerate(polygons, sources);
  ASSERT_EQ(polygons.size(), 3u);
  EXPECT_TRUE(polygons[1].IsTriangle());
  EXPECT_EQ(polygons[1].c, 2);
  EXPECT_EQ(sources[1].polygon[0], 2);
  EXPECT_EQ(sources[2].polygon[0], 3);
}

TEST(MeshOps, CoplanarTrianglesJoinIntoOneQuadrangle) {
  std::vector<Vector> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  std::vector<MeshPoly> polygons = {{0, 1, 2, 2}, {0, 2, 3, 3}};
  std::vector<CornerSource> sources;
  host::Untriangulate(points, polygons, true, 0.0017453292519943296, sources);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_FALSE(polygons[0].IsTriangle());
  // The corner of the neighbour comes from the neighbour's polygon.
  int fromNeighbour = 0;
  for (int k = 0; k < 4; ++k) fromNeighbour += sources[0].polygon[k] == 1;
  EXPECT_EQ(fromNeighbour, 1);
}

TEST(MeshOps, AFoldAboveTheAngleStaysTwoTriangles) {
  std::vector<Vector> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
  std::vector<MeshPoly> polygons = {{0, 1, 2, 2}, {0, 2, 3, 3}};
  std::vector<CornerSource> sources;
  host::Untriangulate(points, polygons, true, 0.0017453292519943296, sources);
  EXPECT_EQ(polygons.size(), 2u);
  host::Untriangulate(points, polygons, false, 0.0, sources);
  EXPECT_EQ(polygons.size(), 1u);
}

TEST(MeshOps, AlignNormalsTurnsANeighbourThatFacesTheOtherWay) {
  std::vector<CornerSource> sources;
  std::vector<MeshPoly> same = {{0, 1, 2, 2}, {2, 1, 3, 3}};
  host::AlignNormals(same, sources);
  // 0-1-2 runs 1 -> 2; 2-1-3 runs 2 -> 1: opposite, nothing turns.
  EXPECT_EQ(same[1].b, 1);
  std::vector<MeshPoly> wrong = {{0, 1, 2, 2}, {1, 2, 3, 3}};
  host::AlignNormals(wrong, sources);
  // 1-2-3 also runs 1 -> 2: turned to 1-3-2.
  EXPECT_EQ(wrong[1].b, 3);
  EXPECT_EQ(wrong[1].c, 2);
  EXPECT_EQ(sources[1].corner[1], 2);
}

}  // namespace
