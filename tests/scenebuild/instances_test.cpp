// Element groups as separate objects (one placed null per element, last first) and as instances
// of one hidden base.
#include "VEMRO_import_c4d_DlgInstance.h"
#include "VEMRO_import_c4d_TreeView.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

// Elements given the same placement string share both name and id, so three calls with "Chair"
// form one group. The x value goes in first[0] and is read back by the tests as the object's
// relative x position.
vemro_test::SceneElement Placed(const char* placement, double x, bool mirror) {
  vemro_test::SceneElement e;
  e.placed = true;
  e.placementName = placement;
  e.id = placement;
  e.first[0] = x;
  for (int i = 0; i < 3; ++i) e.second[i] = e.third[i] = 1.0;
  e.flag = mirror;
  return e;
}

class InstancesTest : public SceneTest {
 protected:
  // Returns the first object of the document, or null when the import command fails, so each test
  // asserts the root before it walks down from it.
  host::BaseObject* Import() {
    vemro_test::SceneFile s;
    s.shaders = {{"Brick", 0, 0, 0.8, 0.2, 0.1}};
    s.classes = {{1, "Furniture"}};
    s.stories = {{0, "Ground", {0, 0}}};
    s.layers = {"Inside"};
    s.elements = {Placed("Chair", 1, false), Placed("Chair", 2, false), Placed("Chair", 3, false),
                  Placed("Lamp", 4, false), Placed("Lamp", 5, true)};
    for (int e = 0; e < 5; ++e) {
      // Element e owns points 3e to 3e+2, all at y = e, so the polygon of element 4 takes points
      // 12, 13 and 14.
      for (int k = 0; k < 3; ++k) s.points.push_back({double(k), double(e), 0.0});
      s.polygons.Add(0, e, {3 * e, 3 * e + 1, 3 * e + 2});
      s.uvws.Add({0, 0, 1, 0, 0, 1});
    }
    const std::string path = Save("rooms.VEMRO", vemro_test::WriteScene(s));
    runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path)));
    runtime_->User().SetGadget(kSeparatorSpaces, host::GeData(false)).PressOk();
    // The answers are laid down before the command runs: the first OK closes the settings, the
    // second the tree. Chair is clicked in the object column and Lamp in the instance column, so
    // one import serves both tests.
    runtime_->User()
        .TreeClick(IDC_INSTANCE_TREE, host::String("Chair"), COLUMN_OBJECT)
        .TreeClick(IDC_INSTANCE_TREE, host::String("Lamp"), COLUMN_INSTANCE)
        .PressOk();
    if (!host::CallCommand(importtest::kImportCommand)) return nullptr;
    return FirstObject(doc_);
  }
};

TEST_F(InstancesTest, SeparateObjectsAreMadeLastFirstAndPlacedAtTheirElements) {
  host::BaseObject* root = Import();
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* chair = At(root, {"Objects", "Chair"});
  ASSERT_NE(chair, nullptr);
  EXPECT_EQ(ChildNames(chair), (std::vector<std::string>{"Chair::0", "Chair::1", "Chair::2"}));
  // Names count from 0 but the x values from 1, so Chair::1 is the second chair, at x = 2.
  EXPECT_EQ(Child(chair, "Chair::1")->GetRelPos().x, 2.0);
  EXPECT_EQ(Child(chair, "Chair::2")->GetRelPos().x, 3.0);
}

TEST_F(InstancesTest, InstancesLinkTheHiddenBaseAndMirrorInX) {
  host::BaseObject* root = Import();
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* base = At(root, {"Instance bases", "Lamp"});
  ASSERT_NE(base, nullptr);
  host::GeData hidden;
  // The hidden state is read from the parent of the bases, not from Lamp itself.
  ASSERT_TRUE(At(root, {"Instance bases"})->GetParameter(901, hidden));
  EXPECT_EQ(hidden.GetInt32(), 1);
  host::BaseObject* lamps = At(root, {"Instances", "Lamp"});
  ASSERT_NE(lamps, nullptr);
  EXPECT_EQ(ChildNames(lamps), (std::vector<std::string>{"Lamp::0", "Lamp::1"}));
  for (host::BaseObject* op = lamps->GetDown(); op != nullptr; op = op->GetNext()) {
    EXPECT_EQ(op->GetType(), kInstanceObject);
    // Compared by pointer: both lamps must link the very object found under "Instance bases", not
    // one with an equal name.
    EXPECT_EQ(op->GetDataInstance()->GetData(1001).GetLink(), base);
  }
  EXPECT_EQ(Child(lamps, "Lamp::0")->GetRelScale().x, 1.0);
  // Only the second lamp was built with the mirror flag. The flag turns its x scale to -1 and
  // leaves its position at 5.
  EXPECT_EQ(Child(lamps, "Lamp::1")->GetRelScale().x, -1.0);
  EXPECT_EQ(Child(lamps, "Lamp::1")->GetRelPos().x, 5.0);
}

}  // namespace
}  // namespace scenetest
