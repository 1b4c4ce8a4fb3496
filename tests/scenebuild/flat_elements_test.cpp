// Elements whose two size vectors give an axis no usable size ratio (zero components, as a flat
// element or a file that writes one has them, a component that is not a number, or a ratio beyond
// the largest number): those axes stay unscaled, so a separate object, an instance of its hidden
// base and an element's light show in the saved document where the scene file put them, with
// every point and polygon.
#include <algorithm>
#include <array>
#include <cmath>

#include "VEMRO_import_c4d_DlgInstance.h"
#include "VEMRO_import_c4d_TreeView.h"
#include "c4d_docsave.h"
#include "c4d_pointobject.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

using Point = std::array<double, 3>;

// Size vectors as the file holds them (x, then the two exchanged axes): the scale axes are
// x: third[0] / second[0], y: third[2] / second[2], z: third[1] / second[1]. In each case x and y
// have no usable ratio either way round, and z scales by 2.
struct SizeVectors {
  const char* what;
  double second[3];
  double third[3];
};
const SizeVectors kSizeVectors[] = {
    {"flat: x 0 / 1, y 1 / 0", {1.0, 1.0, 0.0}, {0.0, 2.0, 1.0}},
    {"not a number: x 1 / NaN, y NaN / 1", {NAN, 1.0, 1.0}, {1.0, 2.0, NAN}},
    // 1e310 one way round, 1e-310 (not 0) the other.
    {"beyond the largest number: 1e300 / 1e-10", {1e-10, 1.0, 1e-10}, {1e300, 2.0, 1e300}},
};

vemro_test::SceneElement FlatElement(const char* placement, const char* id, const Point& at, bool mirror,
                                     const SizeVectors& size) {
  vemro_test::SceneElement e;
  e.placed = true;
  e.placementName = placement;
  e.id = id;
  e.first[0] = at[0], e.first[1] = at[2], e.first[2] = at[1];
  e.angleDegrees = 30.0;
  std::copy(size.second, size.second + 3, e.second);
  std::copy(size.third, size.third + 3, e.third);
  e.flag = mirror;
  return e;
}

// A door (a separate object with a spot light) and a mirrored window (an instance of its base):
// each a box of eight points and six quads beside its element's position.
vemro_test::SceneFile FlatScene(const SizeVectors& vectors) {
  vemro_test::SceneFile s;
  s.shaders = {{"Wood", 0, 0, 0.5, 0.35, 0.2}};
  s.classes = {{6, "Door"}};
  s.stories = {{0, "Ground", {0, 0}}};
  s.layers = {"Openings"};
  s.elements = {FlatElement("Door", "D1", {10, 5, 0}, false, vectors),
                FlatElement("Window", "W\a1", {-3, 2, 1}, true, vectors)};
  const Point corner[2] = {{10.5, 5, 0}, {-3, 2.25, 1.5}};
  const Point size[2] = {{0.9, 0.1, 2.1}, {1.2, 0.1, 1.4}};
  static const std::int32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (std::int32_t e = 0; e < 2; ++e) {
    const std::int32_t p = static_cast<std::int32_t>(s.points.size());
    for (int i = 0; i < 8; ++i) {
      s.points.push_back({corner[e][0] + (i & 1 ? size[e][0] : 0.0),
                          corner[e][1] + (i & 2 ? size[e][1] : 0.0),
                          corner[e][2] + (i & 4 ? size[e][2] : 0.0)});
    }
    for (const auto& f : faces) {
      s.polygons.Add(0, e, {p + f[0], p + f[1], p + f[2], p + f[3]});
      s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1});
    }
  }
  vemro_test::SceneLight light;
  light.element = 0;
  light.kindCode = 2;  // a spot, with a target
  light.name = "Door light";
  light.fileValue = 1;
  light.position[0] = 11, light.position[1] = 4, light.position[2] = 2.5;
  light.secondPoint[0] = 11.5, light.secondPoint[1] = 5, light.secondPoint[2] = 0.5;
  light.number = 1.0;
  s.lights = {light};
  return s;
}

class FlatElementsTest : public SceneTest {
 protected:
  // Imports the scene (the door as objects, the window as instances), saves the document and
  // reads it back; null when a step fails.
  host::BaseDocument* ImportSaveAndLoad(const vemro_test::SceneFile& scene) {
    const std::string path = Save("flat.VEMRO", vemro_test::WriteScene(scene));
    runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path)));
    runtime_->User().SetGadget(kSeparatorSpaces, host::GeData(false)).PressOk();
    runtime_->User()
        .TreeClick(IDC_INSTANCE_TREE, host::String("Door"), COLUMN_OBJECT)
        .TreeClick(IDC_INSTANCE_TREE, host::String("Window"), COLUMN_INSTANCE)
        .PressOk();
    if (!host::CallCommand(importtest::kImportCommand)) return nullptr;
    const host::Filename saved(host::FromUtf8(folder_ + "/flat.c4d"));
    if (!scenedoc::WriteSceneFile(doc_, saved)) return nullptr;
    return scenedoc::LoadDocument(saved, 3);
  }

  // The world points of every polygon object below top, each object placed by place and its own
  // global matrix; the objects' polygon counts.
  static void WorldPoints(host::BaseObject* top, const host::Matrix& place, std::vector<Point>* points,
                          std::vector<host::Int32>* polygons) {
    for (host::BaseObject* op = top->GetDown(); op != nullptr; op = op->GetNext()) {
      if (op->GetType() == kPolygonObject) {
        const host::Matrix m = place * op->GetGlobalMatrix();
        const host::Vector* p = scenedoc::PointObject::GetPointsOf(op);
        for (host::Int32 i = 0; i < scenedoc::PointObject::GetPointCountOf(op); ++i) {
          const host::Vector w = m * p[i];
          points->push_back({w.x, w.y, w.z});
        }
        polygons->push_back(scenedoc::PolygonObject::GetPolygonCountOf(op));
      }
      WorldPoints(op, place, points, polygons);
    }
  }

  static ::testing::AssertionResult SamePoints(std::vector<Point> built, std::vector<Point> written) {
    if (built.size() != written.size())
      return ::testing::AssertionFailure() << built.size() << " points, not " << written.size();
    std::sort(built.begin(), built.end());
    std::sort(written.begin(), written.end());
    for (size_t i = 0; i < built.size(); ++i) {
      for (int k = 0; k < 3; ++k) {
        if (std::abs(built[i][k] - written[i][k]) > 1e-9)
          return ::testing::AssertionFailure() << "point " << i << " axis " << k << ": " << built[i][k]
                                               << " where the file has " << written[i][k];
      }
    }
    return ::testing::AssertionSuccess();
  }

  static host::Vector World(host::BaseObject* op) { return op->GetGlobalMatrix().off; }
};

TEST_F(FlatElementsTest, SeparateObjectsInstancesAndLightsKeepTheFilesPlaces) {
  for (const SizeVectors& size : kSizeVectors) {
    SCOPED_TRACE(size.what);
    TearDown();
    SetUp();
    const vemro_test::SceneFile scene = FlatScene(size);
    host::BaseDocument* back = ImportSaveAndLoad(scene);
    ASSERT_NE(back, nullptr) << ::testing::PrintToString(MessageTexts());
    host::BaseObject* root = FirstObject(back);
    const std::vector<Point> door(scene.points.begin(), scene.points.begin() + 8);
    const std::vector<Point> window(scene.points.begin() + 8, scene.points.end());

    // The separate object: its null placed like the element, its points in the element's space.
    host::BaseObject* object = At(root, {"Objects", "Door", "Door::0"});
    ASSERT_NE(object, nullptr);
    std::vector<Point> points;
    std::vector<host::Int32> polygons;
    WorldPoints(object, host::Matrix(), &points, &polygons);
    EXPECT_TRUE(SamePoints(points, door));
    EXPECT_EQ(polygons, std::vector<host::Int32>{6});

    // The hidden base holds the points in the element's space; the instance shows them in place.
    host::BaseObject* base = At(root, {"Instance bases", "Window"});
    host::BaseObject* instance = At(root, {"Instances", "Window", "Window::0"});
    ASSERT_NE(base, nullptr);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->GetType(), kInstanceObject);
    EXPECT_EQ(instance->GetDataInstance()->GetData(1001).GetLink(), base);
    points.clear();
    polygons.clear();
    WorldPoints(base, instance->GetGlobalMatrix() * scenedoc::MatrixInverse(base->GetGlobalMatrix()), &points,
                &polygons);
    EXPECT_TRUE(SamePoints(points, window));
    EXPECT_EQ(polygons, std::vector<host::Int32>{6});

    // The door's spot light and its target, placed in the element's space under the object's null.
    host::BaseObject* light = Child(object, "Door::0::Light::1");
    host::BaseObject* target = Child(object, "Door::0::Light::1::Target");
    ASSERT_NE(light, nullptr) << ::testing::PrintToString(ChildNames(object));
    ASSERT_NE(target, nullptr) << ::testing::PrintToString(ChildNames(object));
    const host::Vector l = World(light), t = World(target);
    EXPECT_TRUE(SamePoints({{l.x, l.y, l.z}, {t.x, t.y, t.z}}, {{11, 4, 2.5}, {11.5, 5, 0.5}}));
    scenedoc::FreeSceneDocument(back);

    // One line for each element, naming it and the axes left unscaled; the file's text without
    // its control characters.
    const std::vector<std::string> console = Console();
    for (const char* named : {"Warning: Element D1 (Door): size ratio 0 or not finite on x, y, taken as 1",
                              "Warning: Element W?1 (Window): size ratio 0 or not finite on x, y, taken as 1"}) {
      EXPECT_EQ(std::count(console.begin(), console.end(), std::string(named)), 1) << named;
    }
  }
}

}  // namespace
}  // namespace scenetest
