// The points of a built polygon object, read back from the saved document: corners that share a
// position are welded into the first of them, in the order the polygons name them, whether the
// object was filled with a point per corner (the normals command runs on that) or with each scene
// point once.

#include <cstring>

#include "VEMRO_import_c4d_Mesh.h"
#include "c4d_docsave.h"
#include "c4d_uvwtag.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

constexpr host::Int32 kNormalsSwitch = 12304;

// One element, two shaders. Scene points 5 and 6 lie where point 0 lies (6 at x = -0); point 7 is
// named by no polygon. Brick's polygons name their points out of the scene's order.
vemro_test::SceneFile SharedPointScene() {
  vemro_test::SceneFile s = OneWallScene();
  s.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {0, 0, 0}, {-0.0, 0, 0}, {5, 5, 5}};
  s.polygons.Add(0, 0, {2, 1, 0});     // Brick
  s.polygons.Add(0, 0, {6, 1, 2, 3});  // Brick
  s.polygons.Add(1, 0, {4, 1, 2});     // Glass
  s.polygons.Add(0, 0, {5, 4, 1});     // Brick
  s.uvws.Add({0.5, 0.25, 0, 0, 1, 0});
  s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1});
  s.uvws.Add({0.125, 0, 0, 0.75, 1, 1});
  s.uvws.Add({2, 0, 0, 2, 0.5, 0.5});
  return s;
}

struct Built {
  std::vector<host::Vector> points;
  std::vector<MeshPolygon> polygons;
  std::vector<scenedoc::CornerVectors> uvws;
};

Built Read(host::BaseObject* op) {
  Built b;
  const host::Vector* p = MeshPoints(op);
  for (host::Int32 i = 0; i < MeshPointCount(op); ++i) b.points.push_back(p[i]);
  const MeshPolygon* v = MeshPolygons(op);
  for (host::Int32 i = 0; i < MeshPolygonCount(op); ++i) b.polygons.push_back(v[i]);
  const auto* uvw = static_cast<const scenedoc::UVWTag*>(op->GetTag(5671));
  for (host::Int32 i = 0; uvw != nullptr && i < uvw->GetCount(); ++i) {
    scenedoc::CornerVectors c;
    uvw->Get(i, c);
    b.uvws.push_back(c);
  }
  return b;
}

void Find(host::BaseObject* op, const std::string& text, host::BaseObject** found) {
  for (; op != nullptr; op = op->GetNext()) {
    if (op->GetType() == kPolygonObject && Utf8(op->GetName()).find(text) != std::string::npos) *found = op;
    Find(op->GetDown(), text, found);
  }
}

bool SameBits(const host::Vector& a, const host::Vector& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(SceneTest, PolygonObjectsKeepTheFirstOfEachPositionWithOrWithoutTheNormalsCommand) {
  struct Expected {
    const char* name;
    std::vector<host::Vector> points;
    std::vector<std::array<host::Int32, 4>> polygons;
  };
  // Corners in order: Brick (1,1,0) (1,0,0) (0,0,0) | (-0,0,0) (1,0,0) (1,1,0) (0,1,0) | (0,0,0)
  // (2,0,0) (1,0,0): five positions, numbered where they first appear; -0 is 0, and the kept
  // point is the first, +0.
  const Expected expected[] = {
      {"Brick",
       {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {2, 0, 0}},
       {{0, 1, 2, 2}, {2, 1, 0, 3}, {2, 4, 1, 1}}},
      {"Glass", {{2, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2, 2}}},
  };
  std::vector<Built> runs[2];
  for (const bool normals : {true, false}) {
    SCOPED_TRACE(normals ? "normals command" : "no normals command");
    TearDown();
    SetUp();
    host::BaseObject* root = ImportWith(SharedPointScene(), {{kNormalsSwitch, normals},
                                                             {GADGET_OPTIMIZE, false},
                                                             {GADGET_UNTRIANGULATE, false}});
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
    const std::string saved = folder_ + "/shared-points.c4d";
    ASSERT_TRUE(scenedoc::WriteSceneFile(doc_, host::Filename(host::FromUtf8(saved))));
    host::BaseDocument* back = scenedoc::LoadDocument(host::Filename(host::FromUtf8(saved)), 3);
    ASSERT_NE(back, nullptr);
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.name);
      host::BaseObject* op = nullptr;
      Find(FirstObject(back), e.name, &op);
      ASSERT_NE(op, nullptr);
      const Built b = Read(op);
      ASSERT_EQ(b.points.size(), e.points.size());
      for (size_t i = 0; i < e.points.size(); ++i) EXPECT_TRUE(SameBits(b.points[i], e.points[i])) << i;
      ASSERT_EQ(b.polygons.size(), e.polygons.size());
      for (size_t i = 0; i < e.polygons.size(); ++i) {
        EXPECT_EQ((std::array<host::Int32, 4>{b.polygons[i].a, b.polygons[i].b, b.polygons[i].c, b.polygons[i].d}),
                  e.polygons[i])
            << i;
      }
      runs[normals ? 0 : 1].push_back(b);
    }
    scenedoc::FreeSceneDocument(back);
  }
  // The UVW polygons follow the polygons (v turned) and are the same either way.
  ASSERT_EQ(runs[0].size(), 2u);
  ASSERT_EQ(runs[1].size(), 2u);
  const std::vector<scenedoc::CornerVectors>& brick = runs[1][0].uvws;
  ASSERT_EQ(brick.size(), 3u);
  EXPECT_EQ(brick[0].a, host::Vector(0.5, -0.25, 0));
  EXPECT_EQ(brick[1].d, host::Vector(0, -1, 0));
  EXPECT_EQ(brick[2].b, host::Vector(0, -2, 0));
  for (size_t o = 0; o < 2; ++o) {
    ASSERT_EQ(runs[0][o].uvws.size(), runs[1][o].uvws.size());
    for (size_t i = 0; i < runs[0][o].uvws.size(); ++i) {
      const scenedoc::CornerVectors& x = runs[0][o].uvws[i];
      const scenedoc::CornerVectors& y = runs[1][o].uvws[i];
      EXPECT_TRUE(x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d) << o << " " << i;
    }
  }
}

// Two quadrangles that share an edge and run along it the same way, so they face opposite sides.
// The normals command turns nothing on polygons filled with a point per corner, as the weld
// finds them; whether it is on or off, both keep the corner order of the file.
TEST_F(SceneTest, TheNormalsCommandTurnsNoPolygonOfAFreshObject) {
  for (const bool normals : {true, false}) {
    SCOPED_TRACE(normals ? "normals command" : "no normals command");
    TearDown();
    SetUp();
    vemro_test::SceneFile s = OneWallScene();
    s.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    s.polygons.Add(0, 0, {0, 1, 2, 3});  // Brick: 1 -> 2
    s.polygons.Add(0, 0, {2, 5, 4, 1});  // Brick: 1 -> 2 again
    s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1});
    s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1});
    host::BaseObject* root = ImportWith(s, {{kNormalsSwitch, normals},
                                            {GADGET_OPTIMIZE, false},
                                            {GADGET_UNTRIANGULATE, false}});
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
    const std::string saved = folder_ + "/facing.c4d";
    ASSERT_TRUE(scenedoc::WriteSceneFile(doc_, host::Filename(host::FromUtf8(saved))));
    host::BaseDocument* back = scenedoc::LoadDocument(host::Filename(host::FromUtf8(saved)), 3);
    ASSERT_NE(back, nullptr);
    host::BaseObject* op = nullptr;
    Find(FirstObject(back), "Brick", &op);
    ASSERT_NE(op, nullptr);
    const Built b = Read(op);
    // Positions numbered where they first appear: scene points 0 1 2 3 5 4.
    const std::vector<host::Vector> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}};
    ASSERT_EQ(b.points.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(SameBits(b.points[i], points[i])) << i;
    ASSERT_EQ(b.polygons.size(), 2u);
    EXPECT_EQ((std::array<host::Int32, 4>{b.polygons[0].a, b.polygons[0].b, b.polygons[0].c, b.polygons[0].d}),
              (std::array<host::Int32, 4>{0, 1, 2, 3}));
    EXPECT_EQ((std::array<host::Int32, 4>{b.polygons[1].a, b.polygons[1].b, b.polygons[1].c, b.polygons[1].d}),
              (std::array<host::Int32, 4>{2, 4, 5, 1}));
    scenedoc::FreeSceneDocument(back);
  }
}

}  // namespace
}  // namespace scenetest
