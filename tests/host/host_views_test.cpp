// The views of a document in the host: a document without views gets them, the test before
// drawing into one, and the frame command that moves the active view's camera to take in the
// scene.
#include <gmock/gmock.h>

#include "c4d_basedocument.h"
#include "c4d_pointobject.h"
#include "c4d_viewpanel.h"
#include "c4d_viewpanel_basedraw.h"
#include "host_documents.h"
#include "host_events.h"
#include "host_plugins.h"
#include "host_test_support.h"
#include "host_views.h"
#include "view_frame_check.h"

namespace hosttest {
namespace {

using host::Vector;

// A polygon object with the eight corners of the box lo..hi (its own coordinates), inserted under
// parent (or at the top), placed at pos.
host::BaseObject* AddBox(host::BaseDocument* doc, const Vector& lo, const Vector& hi, const Vector& pos,
                         host::BaseObject* parent = nullptr) {
  scenedoc::PolygonObject* box = scenedoc::PolygonObject::Alloc(8, 1);
  if (box == nullptr) return nullptr;
  Vector* p = box->GetPoints();
  // Bits 0, 1 and 2 of i pick hi or lo for x, y and z, so the eight values give each corner once:
  // i = 5 (binary 101) is (hi.x, lo.y, hi.z).
  for (int i = 0; i < 8; ++i) p[i] = Vector(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
  box->SetAbsPos(pos);
  doc->InsertObject(box, parent, nullptr);
  return box;
}

// A null at pos under parent (or at the top), with its editor visibility (0 on, 1 off, 2 as its
// parent).
host::BaseObject* AddNull(host::BaseDocument* doc, const Vector& pos, host::BaseObject* parent = nullptr,
                          host::Int32 visibility = 2) {
  host::BaseObject* null = host::BaseObject::Alloc(scenedoc::OBJECT_NULL);
  if (null == nullptr) return nullptr;
  null->SetAbsPos(pos);
  null->SetParameter(901, host::GeData(visibility));
  doc->InsertObject(null, parent, nullptr);
  return null;
}

// An instance object of reference at pos under parent (or at the top).
host::BaseObject* AddInstance(host::BaseDocument* doc, host::BaseObject* reference, const Vector& pos,
                              host::BaseObject* parent = nullptr) {
  host::BaseObject* instance = host::BaseObject::Alloc(5126);
  if (instance == nullptr) return nullptr;
  instance->GetDataInstance()->SetLink(1001, reference);
  instance->SetAbsPos(pos);
  doc->InsertObject(instance, parent, nullptr);
  return instance;
}

// Gives null when the document has no active view as well as when the view's scene camera is not a
// BaseObject, so the tests assert on the result before they use it.
host::BaseObject* ViewCamera(host::BaseDocument* doc) {
  scenedoc::BaseDraw* view = doc->GetActiveBaseDraw();
  return view != nullptr ? dynamic_cast<host::BaseObject*>(view->GetSceneCamera()) : nullptr;
}

// The first box spans x 96..100; the second, under a null at x 100, spans (100, 2, 15) .. (106, 3,
// 20). The lower corner of the union comes from one and the upper from the other, so leaving out
// an object or the parent's offset gives a different box.
TEST_F(HostTest, FrameCommandTakesInThePointsOfEveryObjectAlongTheCamerasDirection) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* doc = rt.NewDocument(true);
  ASSERT_NE(doc, nullptr);
  // World box (96, 0, 10) .. (106, 3, 20): one object at the top, one under a moved null.
  ASSERT_NE(AddBox(doc, Vector(-4, 0, 0), Vector(0, 1, 2), Vector(100, 0, 10)), nullptr);
  host::BaseObject* null = host::BaseObject::Alloc(scenedoc::OBJECT_NULL);
  ASSERT_NE(null, nullptr);
  null->SetAbsPos(Vector(100, 0, 0));
  doc->InsertObject(null, nullptr, nullptr);
  ASSERT_NE(AddBox(doc, Vector(0, 0, 0), Vector(6, 1, 5), Vector(0, 2, 15), null), nullptr);

  host::BaseObject* camera = ViewCamera(doc);
  ASSERT_NE(camera, nullptr);
  // Framing may move the camera but not turn it, so the rotation is kept to compare after each
  // command.
  const Vector rotation = camera->GetAbsRot();
  ASSERT_TRUE(host::CallCommand(host::COMMAND_FRAME_SCENE));
  EXPECT_THAT(rt.Records().commandsRun, ::testing::ElementsAre(host::COMMAND_FRAME_SCENE));
  EXPECT_TRUE(vemrotest::FramesBox(doc, camera, Vector(96, 0, 10), Vector(106, 3, 20)));
  EXPECT_EQ(camera->GetAbsRot(), rotation);
  const Vector centre(101, 1.5, 15);
  const double distance = scenedoc::Length(centre - camera->GetAbsPos());

  // A box twice as large about the same centre fits from twice as far.
  ASSERT_NE(AddBox(doc, Vector(91, -1.5, 5), Vector(111, 4.5, 25), Vector()), nullptr);
  // The new box encloses both old ones, so it is the whole union: 20 x 6 x 20 against 10 x 3 x 10
  // before. With the centre and the direction unchanged, doubling every side doubles the distance.
  ASSERT_TRUE(host::CallCommand(host::COMMAND_FRAME_SCENE));
  EXPECT_TRUE(vemrotest::FramesBox(doc, camera, Vector(91, -1.5, 5), Vector(111, 4.5, 25)));
  EXPECT_NEAR(scenedoc::Length(centre - camera->GetAbsPos()), 2 * distance, 1e-9 * distance);
  EXPECT_EQ(camera->GetAbsRot(), rotation);
}

// The expected box of each case includes the one at the top, which the builders also get so that
// an instance can refer to it.
TEST_F(HostTest, FrameCommandTakesInWhatTheViewShowsThroughInstancesAndLeavesHiddenObjectsOut) {
  // Each scene holds the box (-1, -1, -1) .. (1, 1, 1) at the top, and more.
  struct Case {
    const char* what;
    void (*build)(host::BaseDocument* doc, host::BaseObject* box);
    Vector min, max;
  };
  const Case cases[] = {
      {"an instance of the box at x 1000",
       [](host::BaseDocument* doc, host::BaseObject* box) { AddInstance(doc, box, Vector(1000, 0, 0)); },
       Vector(-1, -1, -1), Vector(1001, 1, 1)},
      {"an instance under a moved null, of a box under a hidden null: the instance's global matrix",
       [](host::BaseDocument* doc, host::BaseObject*) {
         // The hidden branch adds nothing itself, but the instance still shows base. Base's own
         // offset of 50 gives way to the instance's global position (1000, 500, 0), while the
         // box's offset of 20 below base stays: the shown box is (999, 499, 19) .. (1001, 501,
         // 21).
         host::BaseObject* hidden = AddNull(doc, Vector(0, 0, 0), nullptr, 1);
         host::BaseObject* base = AddNull(doc, Vector(50, 0, 0), hidden);
         AddBox(doc, Vector(-1, -1, -1), Vector(1, 1, 1), Vector(0, 0, 20), base);
         AddInstance(doc, base, Vector(1000, 0, 0), AddNull(doc, Vector(0, 500, 0)));
       },
       Vector(-1, -1, -1), Vector(1001, 501, 21)},
      {"an instance of a scaled instance",
       [](host::BaseDocument* doc, host::BaseObject* box) {
         // The scaled instance shows (8, -2, -2) .. (12, 2, 2). The outer one uses its own matrix
         // in place of twice's, so it shows the unscaled box at z 99..101; carrying the scale over
         // would give 102 for the upper z.
         host::BaseObject* twice = AddInstance(doc, box, Vector(10, 0, 0));
         twice->SetAbsScale(Vector(2, 2, 2));
         AddInstance(doc, twice, Vector(0, 0, 100));
       },
       Vector(-1, -2, -2), Vector(12, 2, 101)},
      {"hidden objects and instances, and what hides with them; shown under a hidden parent",
       [](host::BaseDocument* doc, host::BaseObject* box) {
         // The box at x 5000 hides with its parent, and the instance at x -5000 is switched off
         // itself. The null with visibility 0 shows again below the hidden one, so its box at y
         // 29..31 counts and sets the upper y of 31.
         host::BaseObject* hidden = AddNull(doc, Vector(0, 0, 0), nullptr, 1);
         AddBox(doc, Vector(-1, -1, -1), Vector(1, 1, 1), Vector(5000, 0, 0), hidden);
         host::BaseObject* shown = AddNull(doc, Vector(0, 30, 0), hidden, 0);
         AddBox(doc, Vector(-1, -1, -1), Vector(1, 1, 1), Vector(), shown);
         AddInstance(doc, box, Vector(-5000, 0, 0))->SetParameter(901, host::GeData(host::Int32(1)));
       },
       Vector(-1, -1, -1), Vector(1, 31, 1)},
  };
  host::HostRuntime& rt = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh document for each case keeps the objects of the earlier ones out of the box. The
    // command takes no document, so it works on the one the host has active.
    host::BaseDocument* doc = rt.NewDocument(true);
    ASSERT_NE(doc, nullptr);
    host::BaseObject* box = AddBox(doc, Vector(-1, -1, -1), Vector(1, 1, 1), Vector());
    ASSERT_NE(box, nullptr);
    c.build(doc, box);
    host::BaseObject* camera = ViewCamera(doc);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(host::CallCommand(host::COMMAND_FRAME_SCENE));
    EXPECT_TRUE(vemrotest::FramesBox(doc, camera, c.min, c.max));
  }
}

// What matters first is that the command returns at all: following the links without a stop would
// never end here. No exact box is expected, just a camera position without infinities or NaN.
TEST_F(HostTest, FrameCommandEndsOnInstancesThatShowThemselves) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* doc = rt.NewDocument(true);
  ASSERT_NE(doc, nullptr);
  // An instance of itself, and one inside the null it shows.
  host::BaseObject* self = AddInstance(doc, nullptr, Vector(7, 0, 0));
  self->GetDataInstance()->SetLink(1001, self);
  host::BaseObject* group = AddNull(doc, Vector());
  AddBox(doc, Vector(-1, -1, -1), Vector(1, 1, 1), Vector(), group);
  // The instance lies inside the group it shows, so expanding the group meets the same instance
  // again, each time 3 further along x.
  AddInstance(doc, group, Vector(3, 0, 0), group);
  host::BaseObject* camera = ViewCamera(doc);
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(host::CallCommand(host::COMMAND_FRAME_SCENE));
  const Vector at = camera->GetAbsPos();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

TEST_F(HostTest, FrameCommandLeavesTheCameraOfAnEmptySceneAndNeedsADocument) {
  host::HostRuntime& rt = Start();
  EXPECT_FALSE(host::IsCommandEnabled(host::COMMAND_FRAME_SCENE));
  EXPECT_FALSE(host::CallCommand(host::COMMAND_FRAME_SCENE));
  EXPECT_TRUE(rt.Records().commandsRun.empty());

  host::BaseDocument* doc = rt.NewDocument(true);
  ASSERT_NE(doc, nullptr);
  host::BaseObject* null = host::BaseObject::Alloc(scenedoc::OBJECT_NULL);
  ASSERT_NE(null, nullptr);
  // A null has no points, so the scene counts as empty wherever the null is moved; the call still
  // succeeds, with the camera left where it was.
  null->SetAbsPos(Vector(50, 50, 50));
  doc->InsertObject(null, nullptr, nullptr);
  host::BaseObject* camera = ViewCamera(doc);
  ASSERT_NE(camera, nullptr);
  const Vector position = camera->GetAbsPos();
  EXPECT_TRUE(host::CallCommand(host::COMMAND_FRAME_SCENE));
  EXPECT_EQ(camera->GetAbsPos(), position);
}

TEST_F(HostTest, DocumentWithoutViewsGetsTheStandardPanel) {
  host::HostRuntime& rt = Start();
  EXPECT_FALSE(host::EnsureDocumentView(nullptr));
  host::BaseDocument* doc = rt.NewDocument(true);
  ASSERT_NE(doc, nullptr);
  // As a file without view panels reads.
  while (scenedoc::GeListNode* panel = doc->GetViewPanelList()->GetFirst()) {
    // The panel is taken out of the list before it is freed; the loop then asks for the first
    // panel again and ends once the list is empty.
    panel->Remove();
    scenedoc::FreeListNode(panel);
  }
  ASSERT_EQ(doc->GetActiveBaseDraw(), nullptr);
  ASSERT_TRUE(host::EnsureDocumentView(doc));
  EXPECT_EQ(doc->GetBaseDrawCount(), scenedoc::VIEWPANEL_VIEW_COUNT);
  scenedoc::BaseDraw* view = doc->GetActiveBaseDraw();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument(), doc);
  // A document with its view keeps it.
  ASSERT_TRUE(host::EnsureDocumentView(doc));
  EXPECT_EQ(doc->GetActiveBaseDraw(), view);
}

TEST_F(HostTest, ViewTestStopsDrawingWithoutAViewOrWhileEscIsPressed) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* doc = rt.NewDocument(true);
  ASSERT_NE(doc, nullptr);
  scenedoc::BaseDraw* view = doc->GetActiveBaseDraw();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(host::TestViewBreak(nullptr));
  struct Case {
    host::Int32 key;  // 0: none pressed
    bool stop;
  };
  const Case cases[] = {{0, false}, {host::KEY_ESC, true}, {'A', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (c.key != 0) rt.User().PressKey(c.key);
    EXPECT_EQ(host::TestViewBreak(view), c.stop);
    // The key stays for whoever reads the keyboard.
    EXPECT_EQ(rt.User().PendingSteps(), c.key != 0 ? 1 : 0);
    host::UserStep taken;
    // The key left in the queue is taken out here, or it would still be pending in the next case
    // and spoil its count.
    rt.User().TakeIf(host::UserStep::PressKey, &taken);
  }
}

}  // namespace
}  // namespace hosttest
