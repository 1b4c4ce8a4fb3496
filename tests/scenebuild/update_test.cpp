// An update import of an earlier import's root: its polygon objects are emptied and refilled in
// place with the new file's geometry, a branch under a no-update null stays as it was, and an
// object whose polygons left the file goes.
#include <algorithm>

#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Mesh.h"
#include "host_tags.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

constexpr host::Int32 kTargetUpdate = 11306;

const std::vector<std::pair<host::Int32, bool>> kByMaterialAndStory = {
    {GADGET_MERGE, true}, {GADGET_STORY, true}, {GADGET_LAYER, false}, {kSeparatorSpaces, false}};

// The two-story scene changed: Ground's Brick gains a triangle, Ground's Glass triangle moves up
// by 5, and First's Glass triangle is gone.
vemro_test::SceneFile ChangedScene() {
  vemro_test::SceneFile s = TwoStoryScene();
  for (int i = 3; i < 6; ++i) s.points[static_cast<size_t>(i)][2] = 5.0;
  s.points.push_back({0.0, 2.0, 0.0});
  s.polygons = {};
  s.uvws = {};
  s.polygons.Add(0, 0, {0, 1, 2});
  s.polygons.Add(1, 0, {3, 4, 5});
  s.polygons.Add(0, 1, {6, 7, 8});
  s.polygons.Add(0, 0, {0, 1, 12});
  for (int i = 0; i < 4; ++i) s.uvws.Add({0, 0, 1, 0, 0, 1});
  return s;
}

TEST_F(SceneTest, UpdateRefillsTheEarlierObjectsKeepsProtectedOnesAndDropsVanishedOnes) {
  host::BaseObject* root = ImportWith(TwoStoryScene(), kByMaterialAndStory);
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* groundBrick = At(root, {"Brick", "Ground", "Ground::Brick"});
  host::BaseObject* firstBrick = At(root, {"Brick", "First", "First::Brick"});
  host::BaseObject* groundGlass = At(root, {"Glass", "Ground", "Ground::Glass"});
  ASSERT_NE(groundBrick, nullptr);
  ASSERT_NE(firstBrick, nullptr);
  ASSERT_NE(groundGlass, nullptr);
  ASSERT_NE(At(root, {"Glass", "First", "First::Glass"}), nullptr);
  ASSERT_NE(host::MakePluginTag(At(root, {"Glass", "Ground"}), vemro::ID_NOUPDATE_TAG), nullptr);
  ASSERT_EQ(MeshPointCount(groundGlass), 3);
  const std::vector<host::Vector> protectedPoints(MeshPoints(groundGlass), MeshPoints(groundGlass) + 3);

  // The scene has no placed parts: the instance dialog's answer of the first import went unused.
  while (runtime_->User().PendingSteps() > 0) runtime_->User().Take();
  auto gadgets = kByMaterialAndStory;
  gadgets.push_back({kTargetUpdate, true});
  ASSERT_EQ(ImportWith(ChangedScene(), gadgets), root) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(root->GetNext(), nullptr);

  std::vector<std::string> paths = PathsOf(root, kPolygonObject);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"Brick/First/First::Brick", "Brick/Ground/Ground::Brick",
                                             "Glass/Ground/Ground::Glass"}));
  // The same objects, refilled: two triangles with four distinct corners after the weld.
  EXPECT_EQ(At(root, {"Brick", "Ground", "Ground::Brick"}), groundBrick);
  EXPECT_EQ(MeshPolygonCount(groundBrick), 2);
  EXPECT_EQ(MeshPointCount(groundBrick), 4);
  EXPECT_EQ(At(root, {"Brick", "First", "First::Brick"}), firstBrick);
  EXPECT_EQ(MeshPolygonCount(firstBrick), 1);
  EXPECT_EQ(MeshPointCount(firstBrick), 3);
  // Under the no-update null: neither emptied nor moved, and no second object beside it.
  ASSERT_EQ(At(root, {"Glass", "Ground", "Ground::Glass"}), groundGlass);
  EXPECT_EQ(ChildNames(At(root, {"Glass", "Ground"})), std::vector<std::string>{"Ground::Glass"});
  ASSERT_EQ(MeshPointCount(groundGlass), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MeshPoints(groundGlass)[i], protectedPoints[static_cast<size_t>(i)]);
}

TEST_F(SceneTest, UpdateRefillsEachOfTheEarlierObjectsThatShareAName) {
  // Both elements carry the id W1: one object per element and shader gives two objects of each
  // name under the root.
  vemro_test::SceneFile scene = TwoStoryScene();
  scene.elements[1].id = "W1";
  const std::vector<std::pair<host::Int32, bool>> byElement = {
      {GADGET_MERGE, false}, {GADGET_LAYER, false}, {GADGET_ELEMENT, true}, {kSeparatorSpaces, false}};
  host::BaseObject* root = ImportWith(scene, byElement);
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  const auto objects = [&] {
    std::vector<host::BaseObject*> out;
    for (host::BaseObject* op = root->GetDown(); op != nullptr; op = op->GetNext()) out.push_back(op);
    return out;
  };
  const std::vector<host::BaseObject*> before = objects();
  std::vector<std::string> names = ChildNames(root);
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names, (std::vector<std::string>{"W1::Brick", "W1::Brick", "W1::Glass", "W1::Glass"}));

  while (runtime_->User().PendingSteps() > 0) runtime_->User().Take();
  auto gadgets = byElement;
  gadgets.push_back({kTargetUpdate, true});
  ASSERT_EQ(ImportWith(scene, gadgets), root) << ::testing::PrintToString(MessageTexts());
  // The same four objects, every one refilled with its triangle.
  EXPECT_EQ(objects(), before);
  for (host::BaseObject* op : objects()) {
    EXPECT_EQ(MeshPolygonCount(op), 1);
    EXPECT_EQ(MeshPointCount(op), 3);
  }
}

}  // namespace
}  // namespace scenetest
