// Cameras and lights: creation order, names, targets, focal length and the plain light
// parameters taken from the record.
#include <cmath>
#include <stdexcept>

#include "c4d_basedocument.h"
#include "c4d_viewpanel_basedraw.h"
#include "found.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

// Builds a camera record with the fields these tests vary. A set of -1 leaves the camera directly
// under the "Cameras" null; a set of 0 picks the first entry of cameraSets where the file version
// has sets. Only the x of eye and target is given, 1 and 5, so the target's place can be checked
// by one number.
vemro_test::SceneCamera Camera(const char* name, std::int32_t number, std::int32_t set) {
  vemro_test::SceneCamera c;
  c.name = name;
  c.number = number;
  c.value = set;
  c.angleDegrees = 57.29577951308232;  // 1 radian
  c.eye[0] = 1.0;
  c.target[0] = 5.0;
  return c;
}

TEST_F(SceneTest, CamerasAreMadeLastFirstWithTargetsAndFocalLength) {
  vemro_test::SceneFile scene = TwoStoryScene();
  scene.cameras = {Camera("A", 0, -1), Camera("B", 0, -1), Camera("C", 0, -1)};
  // With this switch off the parts of a name are joined by a bare "::", which the expected names
  // below rely on.
  host::BaseObject* root = ImportWith(scene, {{kSeparatorSpaces, false}});
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* group = At(root, {"Cameras"});
  ASSERT_NE(group, nullptr);
  // C is made first, A last; each camera goes first, after its target null went first.
  EXPECT_EQ(ChildNames(group), (std::vector<std::string>{"A", "A::Target", "B", "B::Target", "C",
                                                        "C::Target"}));
  host::BaseObject* a = Child(group, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetType(), kCamera);
  // The focal length follows from the aperture of 36 and the angle of 1 radian: 36 / (2 *
  // tan(0.5)) = 18 / 0.5463, about 32.95.
  EXPECT_NEAR(a->GetDataInstance()->GetFloat(500), 32.95, 0.01);
  EXPECT_EQ(a->GetDataInstance()->GetFloat(1006), 36.0);
  host::BaseTag* tag = a->GetTag(kTargetTag);
  ASSERT_NE(tag, nullptr);
  // The tag's link must lead to the very null that stands next to the camera, not merely to one of
  // the same name.
  EXPECT_EQ(tag->GetDataInstance()->GetData(1001).GetLink(), Child(group, "A::Target"));
  EXPECT_EQ(Child(group, "A::Target")->GetType(), kNull);
  EXPECT_EQ(Child(group, "A::Target")->GetRelPos().x, 5.0);
}

TEST_F(SceneTest, CameraNamesAndSetsByFileVersion) {
  struct Case {
    std::int32_t version;
    std::vector<std::string> names;
  };
  // The same record, number 3 in set 0, gives a plain "Cam" below version 20200, where neither
  // number nor set shows. From 20200 on it gives a null "Set1" with "Cam::3" inside.
  const Case cases[] = {{20013, {"Cam", "Cam::Target"}}, {20500, {"Set1"}}};
  for (const Case& c : cases) {
    // The framework calls SetUp once per test, so each turn of the loop swaps the fixture for a
    // new one and no case sees the objects of the one before. Ending on SetUp leaves the
    // framework's own final TearDown something to match.
    TearDown();
    SetUp();
    vemro_test::SceneFile scene = TwoStoryScene();
    scene.version = c.version;
    scene.cameraSets = {"Set1"};
    scene.cameras = {Camera("Cam", 3, 0)};
    // For the older version the eye and target are given by index, 0 and 1, instead of by the
    // coordinates Camera() filled in.
    if (c.version < 20200) {
      scene.elements[0].placed = scene.elements[1].placed = false;
      scene.cameras[0].eyeIndex = 0;
      scene.cameras[0].targetIndex = 1;
    }
    host::BaseObject* root = ImportWith(scene, {{kSeparatorSpaces, false}});
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(ChildNames(At(root, {"Cameras"})), c.names) << c.version;
    if (c.version >= 20200) {
      EXPECT_EQ(ChildNames(At(root, {"Cameras", "Set1"})),
                (std::vector<std::string>{"Cam::3", "Cam::3::Target"}));
    }
  }
}

TEST_F(SceneTest, ExtremeFieldsOfViewKeepAFiniteFocalLength) {
  // Put into 36 / (2 * tan(angle / 2)), 0 would divide by zero, 360 would give a huge negative
  // number through rounding, and -10 about -205.7. At 180 the tangent is so large that the result
  // is almost 0.
  for (double degrees : {0.0, 180.0, 360.0, -10.0}) {
    TearDown();
    SetUp();
    vemro_test::SceneFile scene = TwoStoryScene();
    scene.cameras = {Camera("A", 0, -1)};
    scene.cameras[0].angleDegrees = degrees;
    host::BaseObject* root = ImportWith(scene, {});
    ASSERT_NE(root, nullptr);
    // At() throws when the camera is absent, so the chained call never runs on null.
    const double focal = At(root, {"Cameras", "A"})->GetDataInstance()->GetFloat(500);
    EXPECT_TRUE(std::isfinite(focal) && focal > 0.0) << degrees << " gives " << focal;
  }
}

// A lookup that finds nothing fails the test that asks (its exception is the test's failure), where
// using what it found would end the whole program; a test that looks for an absence asks the form
// that gives null.
TEST_F(SceneTest, ALookupThatFindsNothingFailsItsTest) {
  host::BaseObject* root = ImportWith(TwoStoryScene(), {});
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(AtOrNull(root, {"Nowhere", "Nobody"}), nullptr);
  EXPECT_EQ(ChildOrNull(root, "Nobody"), nullptr);
  EXPECT_THROW(At(root, {"Nowhere", "Nobody"}), std::runtime_error);
  EXPECT_THROW(Child(root, "Nobody"), std::runtime_error);
}

// "ACCamera_0" becomes the scene camera of the active document's active view, and only while
// that view's parameter 1018 is the whole number 0.
TEST_F(SceneTest, TheActiveCameraRecordBecomesTheViewsSceneCamera) {
  struct Case {
    const char* name;
    int mode;  // the view's 1018: -1 not set, kFloat a Float 0.0, else that Int32
    bool taken;
  };
  // A marker outside the integer modes used in the table. As it is also >= 0, it has to be tested
  // before the integer branch below, or the view would get Int32 100 instead of a Float.
  constexpr int kFloat = 100;
  // Only the first row is taken. The others show that a Float 0.0 or an unset parameter does not
  // count as 0, that the number in the name matters, and that the name is compared with regard to
  // case.
  const Case cases[] = {{"ACCamera_0", 0, true},      {"ACCamera_0", 1, false},
                        {"ACCamera_0", 2, false},     {"ACCamera_0", -1, false},
                        {"ACCamera_0", kFloat, false}, {"ACCamera_1", 0, false},
                        {"accamera_0", 0, false}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // The view belongs to the document of the fresh fixture, so it is fetched again for each case,
    // and its parameter is set before the import runs.
    scenedoc::BaseDraw* view = doc_->GetActiveBaseDraw();
    ASSERT_NE(view, nullptr);
    if (c.mode == kFloat) {
      view->SetParameter(1018, host::GeData(0.0));
    } else if (c.mode >= 0) {
      view->SetParameter(1018, host::GeData(host::Int32(c.mode)));
    }
    vemro_test::SceneFile scene = TwoStoryScene();
    // Cameras are made last record first, so "Other" is made after the tested one. An import that
    // simply gave the view the last camera made would fail the first case.
    scene.cameras = {Camera("Other", 0, -1), Camera(c.name, 0, -1)};
    host::BaseObject* root = ImportWith(scene, {{kSeparatorSpaces, false}});
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
    host::BaseObject* camera = At(root, {"Cameras", c.name});
    ASSERT_NE(camera, nullptr) << c.name;
    EXPECT_EQ(view->GetSceneCamera() == camera, c.taken) << c.name << " with 1018 = " << c.mode;
    if (!c.taken) {
      // A refused record must leave the view on its editor camera; this also catches "Other" being
      // taken in its place.
      EXPECT_EQ(view->GetSceneCamera(), view->GetEditorCamera()) << c.name << " " << c.mode;
    }
  }
}

// Builds a light record whose number ends up in the name: 2 gives "Spot::2", while -1 adds
// nothing.
vemro_test::SceneLight Light(const char* name, std::int32_t code, std::int32_t number) {
  vemro_test::SceneLight l;
  l.name = name;
  l.kindCode = code;
  l.fileValue = number;
  l.direction[0] = 1.0, l.direction[1] = 0.5, l.direction[2] = 0.25;  // the colour
  l.position[0] = 2.0;
  l.secondPoint[0] = 4.0;
  l.value = 1;
  l.number = 0.75;
  // The entries all differ, so a parameter read from the wrong slot shows up. The spot test below
  // checks slots 1 and 2 as angles and slots 4, 5 and 6 as plain values.
  const double values[7] = {5.0, 30.0, 45.0, 0.0, 1.0, 8.0, 2.5};
  std::copy(values, values + 7, l.values);
  return l;
}

TEST_F(SceneTest, LightsKeepRecordOrderWithTargetsForAllButOmni) {
  vemro_test::SceneFile scene = TwoStoryScene();
  // Kind codes: 1 becomes omni (0), 2 spot (1), 0 parallel (4).
  scene.lights = {Light("Omni", 1, -1), Light("Spot", 2, 2), Light("Sun", 0, -1)};
  host::BaseObject* root = ImportWith(scene, {{kSeparatorSpaces, false}});
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* group = At(root, {"Lights"});
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(ChildNames(group), (std::vector<std::string>{"Omni", "Spot::2", "Spot::2::Target",
                                                        "Sun", "Sun::Target"}));
  host::BaseObject* omni = Child(group, "Omni");
  ASSERT_NE(omni, nullptr);
  EXPECT_EQ(omni->GetType(), kLight);
  EXPECT_EQ(omni->GetTag(kTargetTag), nullptr);

  host::BaseObject* spot = Child(group, "Spot::2");
  ASSERT_NE(spot, nullptr);
  host::GeData v;
  // One variable serves all the reads, so each read is asserted first; otherwise a failed one
  // could be judged by the value left from the read before.
  ASSERT_TRUE(spot->GetParameter(90002, v));
  EXPECT_EQ(v.GetInt32(), 1);
  ASSERT_TRUE(spot->GetParameter(90000, v));
  EXPECT_EQ(v.GetVector(), host::Vector(1.0, 0.5, 0.25));
  ASSERT_TRUE(spot->GetParameter(90001, v));
  EXPECT_EQ(v.GetFloat(), 0.75);
  ASSERT_TRUE(spot->GetParameter(90010, v));
  // The record holds degrees and the light radians: 30 * pi / 180 is about 0.5236, and 45 below
  // gives about 0.7854. The tolerance allows for rounding in the conversion.
  EXPECT_NEAR(v.GetFloat(), 30.0 * 0.017453292519943295, 1e-12);
  ASSERT_TRUE(spot->GetParameter(90011, v));
  EXPECT_NEAR(v.GetFloat(), 45.0 * 0.017453292519943295, 1e-12);
  ASSERT_TRUE(spot->GetParameter(70009, v));
  EXPECT_EQ(v.GetFloat(), 1.0);
  ASSERT_TRUE(spot->GetParameter(70027, v));
  EXPECT_EQ(v.GetFloat(), 8.0);
  ASSERT_TRUE(spot->GetParameter(70004, v));
  EXPECT_EQ(v.GetFloat(), 2.5);
  ASSERT_NE(spot->GetTag(kTargetTag), nullptr);
  EXPECT_EQ(
      vemrotest::Found(spot->GetTag(kTargetTag), "the spot's target tag")->GetDataInstance()->GetData(1001).GetLink(),
      Child(group, "Spot::2::Target"));
}

TEST_F(SceneTest, NoLightsOrCamerasSwitchedOffMakesNoGroup) {
  vemro_test::SceneFile scene = TwoStoryScene();
  scene.lights = {Light("Omni", 1, -1)};
  scene.cameras = {Camera("A", 0, -1)};
  // The scene has one light and one camera, so the missing groups come from the two switches and
  // not from empty tables. The root is still made.
  host::BaseObject* root = ImportWith(scene, {{12301, false}, {12302, false}});
  ASSERT_NE(root, nullptr);
  // The form that gives null is needed here, because At() would throw on the absence the test
  // expects.
  EXPECT_EQ(AtOrNull(root, {"Lights"}), nullptr);
  EXPECT_EQ(AtOrNull(root, {"Cameras"}), nullptr);
}

}  // namespace
}  // namespace scenetest
