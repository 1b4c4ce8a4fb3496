// How the grouping switches cut a scene's polygons into group nulls and polygon objects, with the
// names the levels compose.
#include <algorithm>

#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

struct GroupingCase {
  const char* what;
  std::vector<std::pair<host::Int32, bool>> gadgets;
  std::vector<std::string> objects;  // paths of the polygon objects below the root
};

void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.what; }

class GroupingTest : public SceneTest, public ::testing::WithParamInterface<GroupingCase> {};

TEST_P(GroupingTest, MakesTheObjectsTheSwitchesAskFor) {
  const GroupingCase& c = GetParam();
  auto gadgets = c.gadgets;
  gadgets.push_back({kSeparatorSpaces, false});
  host::BaseObject* root = ImportWith(TwoStoryScene(), gadgets);
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  std::vector<std::string> got = PathsOf(root, kPolygonObject);
  std::vector<std::string> want = c.objects;
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Switches, GroupingTest,
    ::testing::Values(
        GroupingCase{"no grouping: one object per shader under the root",
                     {{GADGET_MERGE, false}, {GADGET_LAYER, false}},
                     {"Brick", "Glass"}},
        GroupingCase{"story and layer without merging: no nulls, composed names",
                     {{GADGET_MERGE, false}, {GADGET_STORY, true}, {GADGET_LAYER, true}},
                     {"Ground::Walls::Brick", "Ground::Walls::Glass", "First::Roof::Brick",
                      "First::Roof::Glass"}},
        GroupingCase{"merging with stories: shader nulls, story nulls, story::shader objects",
                     {{GADGET_MERGE, true}, {GADGET_STORY, true}, {GADGET_LAYER, false}},
                     {"Brick/Ground/Ground::Brick", "Brick/First/First::Brick",
                      "Glass/Ground/Ground::Glass", "Glass/First/First::Glass"}},
        GroupingCase{"merging with layers: layer and shader in the name, no layer nulls",
                     {{GADGET_MERGE, true}, {GADGET_LAYER, true}},
                     {"Brick/Walls::Brick", "Brick/Roof::Brick", "Glass/Walls::Glass",
                      "Glass/Roof::Glass"}},
        GroupingCase{"elements: one object per element and shader",
                     {{GADGET_MERGE, false}, {GADGET_LAYER, false}, {GADGET_ELEMENT, true}},
                     {"W1::Brick", "W1::Glass", "R1::Brick", "R1::Glass"}}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) {
      return "Case" + std::to_string(info.index);
    });

TEST_F(SceneTest, WithoutMaterialsEveryPolygonGoesIntoOneObjectUnderTheRoot) {
  host::BaseObject* root = ImportWith(TwoStoryScene(), {{GADGET_MERGE, false},
                                                        {GADGET_LAYER, false},
                                                        {GADGET_MATERIALS, false}});
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  ASSERT_NE(root->GetDown(), nullptr);
  EXPECT_EQ(root->GetDown()->GetType(), kPolygonObject);
  EXPECT_EQ(root->GetDown()->GetNext(), nullptr);
  EXPECT_EQ(PathsOf(root, kPolygonObject).size(), 1u);
}

TEST_F(SceneTest, AStoryWithoutPolygonsOfAShaderMakesNoNull) {
  vemro_test::SceneFile scene = TwoStoryScene();
  scene.polygons = vemro_test::ScenePolygonList();
  scene.polygons.Add(0, 0, {0, 1, 2});  // Brick on the ground floor only
  scene.polygons.Add(1, 1, {3, 4, 5});  // Glass on the first floor only
  scene.uvws = vemro_test::SceneUvwList();
  for (int i = 0; i < 2; ++i) scene.uvws.Add({0, 0, 1, 0, 0, 1});
  host::BaseObject* root = ImportWith(scene, {{GADGET_STORY, true}, {GADGET_LAYER, false},
                                              {kSeparatorSpaces, false}});
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(ChildNames(At(root, {"Brick"})), std::vector<std::string>{"Ground"});
  EXPECT_EQ(ChildNames(At(root, {"Glass"})), std::vector<std::string>{"First"});
}

}  // namespace
}  // namespace scenetest
