// The target of an import by the settings dialog's mode: a new document, the calling document,
// or an update of an earlier import's root, whose stored centre decides the offset.
#include <gmock/gmock.h>

#include "VEMRO_import_c4d_ImportController.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "c4d_basetag.h"
#include "found.h"
#include "host_world.h"
#include "importrun_fixture.h"

namespace importtest {
namespace {

constexpr host::Int32 kTargetNew = 11304;
constexpr host::Int32 kTargetUpdate = 11306;
constexpr host::Int32 kCentreAtOrigin = 12605;
constexpr host::Int32 kScaleField = 12405;
constexpr host::Int32 kUnitScaleSwitch = 12407;
constexpr host::Int32 kUnitLengthField = 12408;
constexpr host::Int32 kUnitCombo = 12409;
constexpr host::Int32 kMillimetres = 3;
constexpr host::Int32 kLastImportPreset = 1002;

class ModesTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    scene_ = SmallBuilding();
    scene_.box[0] = -4.0;  // x from -4 to 6, then the file's exchanged axes
    scene_.box[3] = 6.0;
    scene_.box[1] = 0.0;
    scene_.box[4] = 3.0;
    scene_.box[2] = 10.0;
    scene_.box[5] = 20.0;
    path_ = Save("plan.VEMRO", vemro_test::WriteScene(scene_));
    runtime_->User().SetStrict(true);
  }

  void TearDown() override {
    // Both dialogs showed and took their answers.
    EXPECT_TRUE(runtime_->User().Failures().empty());
    EXPECT_EQ(runtime_->User().PendingSteps(), 0);
    ImportTest::TearDown();
  }

  // A strict person: sets the gadgets in the settings dialog, confirms it and the instance dialog.
  void Answer(std::initializer_list<host::Int32> switchedOn) {
    for (host::Int32 id : switchedOn) runtime_->User().SetGadget(id, host::GeData(true));
    runtime_->User().PressOk().PressOk();
  }

  host::Int32 RunUpdate(cController* controller) {
    host::PluginScope scope(runtime_->Plugins().front().get());
    CreateModules(controller);
    return RunController(controller, doc_, true, host::Filename(host::FromUtf8(path_)));
  }

  static host::Vector TagCentre(const host::BaseTag* tag) {
    const host::BaseContainer* bc = tag->GetDataInstance();
    return host::Vector(bc->GetFloat(30705), bc->GetFloat(30706), bc->GetFloat(30707));
  }

  vemro_test::SceneFile scene_;
  std::string path_;
  const host::Vector sceneCentre_{1.0, 1.5, 15.0};
};

TEST_F(ModesTest, NewDocumentModeMakesAnActiveDocumentNamedAfterTheFile) {
  runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path_)));
  Answer({kTargetNew});
  ASSERT_TRUE(host::CallCommand(kImportCommand)) << ::testing::PrintToString(MessageTexts());
  host::BaseDocument* made = host::GetActiveDocument();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, doc_);
  EXPECT_EQ(FirstObject(doc_), nullptr);
  ASSERT_NE(FirstObject(made), nullptr);
  EXPECT_EQ(Utf8(FirstObject(made)->GetName()), "plan");
  // Named after the file while importing; the suffix goes at the end.
  EXPECT_EQ(Utf8(made->GetDocumentName().GetString()), "plan");
}

TEST_F(ModesTest, LastStepUpdatesTheDocumentAndRedrawsTheViewsUnlessUpdating) {
  struct Case {
    host::Int32 target;  // 0: the dialog's default, the calling document
    std::size_t redraws;
  };
  const Case cases[] = {{0, 1}, {kTargetUpdate, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const host::Int32 updates = doc_->GetUpdateCount();
    const std::size_t redraws = runtime_->Records().viewRedraws.size();
    runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path_)));
    if (c.target != 0) Answer({c.target});
    else Answer({});
    ASSERT_TRUE(host::CallCommand(kImportCommand)) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(doc_->GetUpdateCount(), updates + 1);
    const auto& drawn = runtime_->Records().viewRedraws;
    ASSERT_EQ(drawn.size(), redraws + c.redraws);
    if (c.redraws != 0) {
      EXPECT_EQ(drawn.back(), 0x8000);
    }
  }
}

TEST_F(ModesTest, CentreIsStoredOnlyWhenCentringIsAsked) {
  struct Case {
    bool centring;
    host::Vector stored;
  };
  const Case cases[] = {{false, host::Vector()}, {true, sceneCentre_}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centring);
    runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path_)));
    if (c.centring) Answer({kCentreAtOrigin});
    else Answer({});
    ASSERT_TRUE(host::CallCommand(kImportCommand)) << ::testing::PrintToString(MessageTexts());
    host::BaseTag* tag = FirstObject(doc_)->GetTag(kSettingsTag);
    ASSERT_NE(tag, nullptr);
    const host::Vector v = TagCentre(tag);
    EXPECT_DOUBLE_EQ(v.x, c.stored.x);
    EXPECT_DOUBLE_EQ(v.y, c.stored.y);
    EXPECT_DOUBLE_EQ(v.z, c.stored.z);
  }
}

TEST_F(ModesTest, UpdateOffsetsOnlyBeyondTheTolerance) {
  // The earlier import's root, whose tag remembers a centre close to this file's.
  runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path_)));
  Answer({kCentreAtOrigin});
  ASSERT_TRUE(host::CallCommand(kImportCommand));
  host::BaseObject* root = FirstObject(doc_);
  host::BaseTag* tag = root->GetTag(kSettingsTag);
  ASSERT_NE(tag, nullptr);

  struct Case {
    double shift;
    bool offset;
  };
  const Case cases[] = {{0.0, false}, {9.0e-7, false}, {1.0e-6, true}, {0.25, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shift);
    host::BaseContainer* bc = tag->GetDataInstance();
    bc->SetFloat(30705, sceneCentre_.x - c.shift);
    bc->SetFloat(30706, sceneCentre_.y);
    bc->SetFloat(30707, sceneCentre_.z);
    bc->SetBool(30704, true);
    Answer({kTargetUpdate});
    cController controller;
    ASSERT_EQ(RunUpdate(&controller), 0) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(runtime_->User().PendingSteps(), 0);
    const cParameters& p = *controller.parameters;
    EXPECT_EQ(p.rootObject, root);
    EXPECT_EQ(p.offsetFlag, c.offset);
    EXPECT_NEAR(p.offset.x, c.shift, 1e-12);
    EXPECT_DOUBLE_EQ(p.previousCenter.x, sceneCentre_.x - c.shift);
    // The update reuses the root and its tag.
    EXPECT_EQ(FirstObject(doc_), root);
    EXPECT_EQ(root->GetNext(), nullptr);
    EXPECT_EQ(root->GetTag(kSettingsTag), tag);
  }
}

// At the unit's scale the tag keeps the scale the import used, the unit's (here 10000, beyond the
// scale field's range): an update that reads the tag neither says that a stored setting was out
// of range nor puts that scale into the field, so the last import keeps the scale typed there.
TEST_F(ModesTest, UpdateOfAnImportAtTheUnitsScaleKeepsTheTypedScale) {
  runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path_)));
  runtime_->User()
      .SetGadget(kScaleField, host::GeData(0.5))
      .SetGadget(kUnitScaleSwitch, host::GeData(true))
      .SetGadget(kUnitCombo, host::GeData(kMillimetres))
      .SetGadget(kUnitLengthField, host::GeData(0.1));
  Answer({});
  ASSERT_TRUE(host::CallCommand(kImportCommand)) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* root = FirstObject(doc_);
  ASSERT_NE(root, nullptr);
  const host::BaseContainer& tag =
      *vemrotest::Found(root->GetTag(kSettingsTag), "the root's settings tag")->GetDataInstance();
  EXPECT_NEAR(tag.GetFloat(30507), 10000.0, 1e-6);
  EXPECT_TRUE(tag.GetBool(30509));

  Answer({kTargetUpdate});
  cController controller;
  ASSERT_EQ(RunUpdate(&controller), 0) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(controller.parameters->rootObject, root);
  EXPECT_NEAR(controller.parameters->scale, 10000.0, 1e-6);
  for (const std::string& line : Console()) EXPECT_EQ(line.find("Stored setting"), std::string::npos) << line;
  const host::BaseContainer* presets = host::GetWorldPluginData(kImportCommand);
  ASSERT_NE(presets, nullptr);
  const host::BaseContainer* last = presets->GetContainerInstance(kLastImportPreset);
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ(last->GetFloat(kScaleField), 0.5);
  EXPECT_TRUE(last->GetBool(kUnitScaleSwitch));
}

}  // namespace
}  // namespace importtest
