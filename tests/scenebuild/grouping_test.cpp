// How the grouping switches cut a scene's polygons into group nulls and polygon objects, with the
// names the levels compose.
#include <algorithm>
#include <vector>

#include "VEMRO_import_c4d_ImportController.h"
#include "c4d_baseobject.h"
#include "host_object_names.h"
#include "memory_testing.h"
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

// The scene document library's allocations since the count was reset, and for each new null the
// number of the last allocation that made it.
scenedoc::Int g_allocations = 0;
std::vector<scenedoc::Int> g_nullsMadeAt;
void CountAllocation(const void*) { ++g_allocations; }
void NoteNewObject(scenedoc::BaseObject* object) {
  if (object != nullptr && object->GetType() == kNull) g_nullsMadeAt.push_back(g_allocations);
  host::NameNewObject(object);
}

// A group null that cannot be made ends the run with its own code, and what the run made before it
// stays. The import command turns any run that lost an allocation into out of memory, so the run is
// called here as the command calls it, and its own result is seen.
TEST_F(SceneTest, AGroupNullThatCannotBeMadeEndsTheRunWithItsOwnCode) {
  const std::string path = Save("groups.VEMRO", vemro_test::WriteScene(TwoStoryScene()));
  // One run into a new document, with the n-th allocation of the library failing (0: none).
  const auto runFailingAt = [&](scenedoc::Int n) {
    doc_ = runtime_->NewDocument(true);
    for (const auto& g : std::vector<std::pair<host::Int32, bool>>{
             {GADGET_MERGE, true}, {GADGET_STORY, true}, {GADGET_LAYER, false}, {GADGET_CLASS, false}})
      runtime_->User().SetGadget(g.first, host::GeData(g.second));
    runtime_->User().PressOk().PressOk();
    cController controller;
    CreateModules(&controller);
    host::PluginScope scope(runtime_->Plugins().front().get());
    g_allocations = 0;
    scenedoc::SetMemoryFailureCountdown(n);
    const host::Int32 code = RunController(&controller, doc_, true, host::Filename(host::FromUtf8(path)));
    scenedoc::SetMemoryFailureCountdown(0);
    DestroyModules(&controller);
    return code;
  };
  // The first two runs store the settings and the presets the later ones read alike; the third
  // counts.
  ASSERT_EQ(runFailingAt(0), 0) << ::testing::PrintToString(MessageTexts());
  ASSERT_EQ(runFailingAt(0), 0);
  scenedoc::SetNewObjectHook(&NoteNewObject);
  scenedoc::SetMemoryAllocationObserver(&CountAllocation);
  g_nullsMadeAt.clear();
  const host::Int32 undisturbed = runFailingAt(0);
  scenedoc::SetMemoryAllocationObserver(nullptr);
  scenedoc::SetNewObjectHook(&host::NameNewObject);
  ASSERT_EQ(undisturbed, 0);
  host::BaseObject* root = FirstObject(doc_);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(ChildNames(root), (std::vector<std::string>{"Brick", "Glass"}));
  // The root, then the first shader's group null.
  ASSERT_GE(g_nullsMadeAt.size(), 2u);

  // Its last allocation fails.
  EXPECT_EQ(runFailingAt(g_nullsMadeAt[1]), 10019);
  root = FirstObject(doc_);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Utf8(root->GetName()), "groups");
  EXPECT_EQ(ChildNames(root), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenetest
