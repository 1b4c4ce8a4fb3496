// Phong corner normals of polygon objects: stored normals, smoothing without and with an angle
// limit, break edges, triangles and degenerate polygons.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_phongnormals.h"
#include "c4d_pointobject.h"
#include "found.h"
#include "objects_fixture.h"

namespace objtest {
namespace {


struct Normals {
  Vector32* p = nullptr;
  explicit Normals(Vector32* q) : p(q) {}
  ~Normals() {
    if (p) MemFree(p);
  }
};

// A unit cube with its six faces pointing outwards.
Owned<PolygonObject> MakeCube() {
  Owned<PolygonObject> o(PolygonObject::Alloc(8, 6));
  Vector* pt = o->GetPoints();
  for (Int32 i = 0; i < 8; ++i) pt[i] = Vector((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
  CPolygon* q = o->GetPolygons();
  q[0] = CPolygon(0, 2, 3, 1);  // -z
  q[1] = CPolygon(4, 5, 7, 6);  // +z
  q[2] = CPolygon(0, 1, 5, 4);  // -y
  q[3] = CPolygon(2, 6, 7, 3);  // +y
  q[4] = CPolygon(0, 4, 6, 2);  // -x
  q[5] = CPolygon(1, 3, 7, 5);  // +x
  return o;
}

BaseTag* AddPhong(BaseObject* o, bool limit, Float64 degrees, bool breaks = false) {
  BaseTag* tag = o->MakeTag(TAG_PHONG);
  tag->GetDataInstance()->SetBool(1001, limit);
  if (degrees > 0) tag->GetDataInstance()->SetFloat(1002, degrees * kPi / 180.0);
  tag->GetDataInstance()->SetBool(1003, breaks);
  return tag;
}

Vector32 FaceOf(Int32 polygon) {
  static const Vector32 kFaces[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
  return kFaces[polygon];
}

void ExpectNear(const Vector32& a, const Vector32& b) {
  EXPECT_NEAR(a.x, b.x, 1e-6);
  EXPECT_NEAR(a.y, b.y, 1e-6);
  EXPECT_NEAR(a.z, b.z, 1e-6);
}

// The cube's corner normal of a point: the sum of the three faces at it, normalised.
Vector32 PointDiagonal(const Vector& p) {
  const Float32 s = Float32(1.0 / std::sqrt(3.0));
  return Vector32(Float32(p.x) * s, Float32(p.y) * s, Float32(p.z) * s);
}

TEST(PhongNormals, CubeWithoutAndWithAngleLimit) {
  struct Case {
    bool limit;
    Float64 degrees;
    bool diagonal;  // corners smoothed over the three faces at their point, else own face normal
  };
  const Case cases[] = {{false, 0, true}, {true, 80, false}, {true, 100, true}, {true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Owned<PolygonObject> cube = MakeCube();
    AddPhong(cube.get(), c.limit, c.degrees);
    Normals n(cube->ComputeCornerNormals());
    ASSERT_NE(n.p, nullptr);
    for (Int32 p = 0; p < 6; ++p) {
      for (Int32 k = 0; k < 4; ++k) {
        const Int32 point = (&cube->GetPolygonsReadOnly()[p].a)[k];
        ExpectNear(n.p[p * 4 + k], c.diagonal ? PointDiagonal(cube->GetPointsReadOnly()[point]) : FaceOf(p));
      }
    }
  }
}

TEST(PhongNormals, BreakEdgesSplitTheGroupsAtAPoint) {
  // At point 0: faces 0 (-z), 2 (-y) and 4 (-x). Edge 0-2 lies between faces 0 and 4, edge 0-1
  // between 0 and 2, edge 0-4 between 2 and 4.
  Owned<PolygonObject> one = MakeCube();
  AddPhong(one.get(), true, 100, true);
  one->GetPhongBreakSelection()->Select(0 * 4 + 0);  // face 0's edge 0-2
  Normals n1(one->ComputeCornerNormals());
  ASSERT_NE(n1.p, nullptr);
  // One break edge: the walks still reach all three corners around the other two.
  ExpectNear(n1.p[0 * 4 + 0], PointDiagonal(Vector(-1, -1, -1)));

  Owned<PolygonObject> two = MakeCube();
  AddPhong(two.get(), true, 100, true);
  two->GetPhongBreakSelection()->Select(0 * 4 + 0);  // edge 0-2 of face 0
  two->GetPhongBreakSelection()->Select(0 * 4 + 3);  // edge 1-0 of face 0
  Normals n2(two->ComputeCornerNormals());
  ASSERT_NE(n2.p, nullptr);
  ExpectNear(n2.p[0 * 4 + 0], FaceOf(0));  // both its edges break
  const Float32 h = Float32(1.0 / std::sqrt(2.0));
  ExpectNear(n2.p[2 * 4 + 0], Vector32(-h, -h, 0));  // faces -y and -x share their sum
  ExpectNear(n2.p[4 * 4 + 0], n2.p[2 * 4 + 0]);
}

TEST(PhongNormals, StoredNormalsTrianglesAndDegenerates) {
  Owned<PolygonObject> o(PolygonObject::Alloc(4, 2));
  Vector* pt = o->GetPoints();
  pt[1] = Vector(1, 0, 0);
  pt[2] = Vector(1, 1, 0);
  pt[3] = Vector(0, 1, 0);
  o->GetPolygons()[0] = CPolygon(0, 1, 2);
  o->GetPolygons()[1] = CPolygon(0, 0, 2, 3);  // degenerate: a = b
  auto* stored = dynamic_cast<NormalTag*>(o->MakeTag(TAG_NORMAL));
  ASSERT_TRUE(stored->Resize(2));
  stored->GetDataW()[0].v[0] = 32000;
  stored->GetDataW()[0].v[1] = -16000;
  Normals none(o->ComputeCornerNormals());
  EXPECT_EQ(none.p, nullptr);  // no phong tag

  AddPhong(o.get(), false, 0);
  Normals decoded(o->ComputeCornerNormals());
  ASSERT_NE(decoded.p, nullptr);
  ExpectNear(decoded.p[0], Vector32(1.0f, -0.5f, 0));

  BaseTag* normalTag = stored;
  BaseTag::Free(normalTag);
  Normals plain(o->ComputeCornerNormals());
  ASSERT_NE(plain.p, nullptr);
  ExpectNear(plain.p[0], Vector32(0, 0, 1));
  ExpectNear(plain.p[3], Vector32());  // a triangle's fourth corner
  ExpectNear(plain.p[4 + 3], Vector32(0, 0, 1));  // degenerate corners take their points' normals

  vemrotest::Found(o->GetTag(TAG_PHONG), "the phong tag")->GetDataInstance()->SetBool(1001, true);
  Normals limited(o->ComputeCornerNormals());
  ASSERT_NE(limited.p, nullptr);
  ExpectNear(limited.p[4 + 3], Vector32());  // degenerate polygons are left out with the limit on
  ExpectNear(limited.p[3], Vector32());

  // An index outside the points computes nothing.
  o->GetPolygons()[0].c = 9;
  Normals outside(o->ComputeCornerNormals());
  EXPECT_EQ(outside.p, nullptr);
}

TEST(PhongNormals, FlatGridFacesUp) {
  Owned<PolygonObject> grid(PolygonObject::Alloc(9, 4));
  for (Int32 i = 0; i < 9; ++i) grid->GetPoints()[i] = Vector(i % 3, i / 3, 0);
  for (Int32 p = 0; p < 4; ++p) {
    const Int32 a = (p / 2) * 3 + p % 2;
    grid->GetPolygons()[p] = CPolygon(a, a + 1, a + 4, a + 3);
  }
  for (bool limit : {false, true}) {
    BaseTag* tag = AddPhong(grid.get(), limit, 30);
    Normals n(grid->ComputeCornerNormals());
    ASSERT_NE(n.p, nullptr);
    for (Int32 c = 0; c < 16; ++c) ExpectNear(n.p[c], Vector32(0, 0, 1));
    BaseTag::Free(tag);
  }
}

}  // namespace
}  // namespace objtest
