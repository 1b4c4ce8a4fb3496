// The import's last step frames the new scene in the active view, except when it updates an
// earlier import, which leaves the view as the person framed it; the saved document keeps the
// framed camera.
#include <gmock/gmock.h>

#include <algorithm>

#include "VEMRO_import_c4d_DlgInstance.h"
#include "VEMRO_import_c4d_TreeView.h"
#include "c4d_docsave.h"
#include "c4d_memory.h"
#include "c4d_nodedata.h"
#include "c4d_viewpanel_basedraw.h"
#include "host_events.h"
#include "host_runtime.h"
#include "host_views.h"
#include "importrun_fixture.h"
#include "view_frame_check.h"

namespace importtest {
namespace {

using host::Vector;

// Ids of dialog gadgets that ImportWith switches on before it presses OK; 0 in their place leaves
// the dialog as it opens.
constexpr host::Int32 kIntoNewDocument = 11304;
constexpr host::Int32 kUpdateEarlierImport = 11306;

// The eight corners lo .. hi and six quads of element e.
void AddBox(vemro_test::SceneFile& s, std::int32_t e, const Vector& lo, const Vector& hi) {
  // Polygons index the scene's one shared point list, so a box added after another must shift its
  // corner numbers: the second box of a scene starts at p = 8.
  const std::int32_t p = static_cast<std::int32_t>(s.points.size());
  // The bits of i choose the corner: bit 0 takes hi.x, bit 1 hi.y, bit 2 hi.z. So i = 5 is (hi.x,
  // lo.y, hi.z).
  for (int i = 0; i < 8; ++i)
    s.points.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
  // Each quad joins the four corners that agree in one bit: 0, 2, 3, 1 all lack bit 2 and make the
  // lo.z side. The corners run round each side so that the cross product of its first two edges
  // points out of the box; a new order must keep that.
  const std::int32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    s.polygons.Add(0, e, {p + f[0], p + f[1], p + f[2], p + f[3]});
    // One uvw entry for each polygon, added in the same order, keeps the two lists in step.
    s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1});
  }
}

// One element: a box from (-4, 0, 10) to (6, 3, 20).
vemro_test::SceneFile BoxScene() {
  vemro_test::SceneFile s;
  s.shaders = {{"Brick", 0, 0, 0.8, 0.2, 0.1}};
  s.classes = {{1, "Wall"}};
  s.stories = {{0, "Ground", {0, 0}}};
  s.layers = {"Walls"};
  vemro_test::SceneElement e;
  e.layer = 0, e.story = 0, e.id = "B1";
  s.elements = {e};
  // FrameTest repeats these corners as min_ and max_; change them together.
  AddBox(s, 0, Vector(-4, 0, 10), Vector(6, 3, 20));
  return s;
}

// A box from (-1, -1, -1) to (1, 1, 1) placed at x 1000, and its copy placed at x 2000: one group
// of placed elements. Their hidden base holds the box in the element's space, around the origin,
// where no instance shows it.
vemro_test::SceneFile InstancedBoxScene() {
  // Only the shader, class, story, layer and element are kept from BoxScene. Points, polygons and
  // uvws are emptied together, as the old polygons would otherwise index points that are gone.
  vemro_test::SceneFile s = BoxScene();
  s.points.clear();
  s.polygons = vemro_test::ScenePolygonList();
  s.uvws = vemro_test::SceneUvwList();
  // Copied before the loop, so both elements have the same id, layer and story, and the loop gives
  // both the same placement name.
  s.elements.push_back(s.elements[0]);
  for (std::int32_t e = 0; e < 2; ++e) {
    vemro_test::SceneElement& el = s.elements[static_cast<size_t>(e)];
    el.placed = true;
    el.placementName = "Box";
    // Element 0 stands at x 1000 and element 1 at x 2000. Their points are written already placed,
    // so the boxes span 999 to 1001 and 1999 to 2001.
    const double x = 1000.0 * (e + 1);
    el.first[0] = x;
    for (int i = 0; i < 3; ++i) el.second[i] = el.third[i] = 2.0;
    AddBox(s, e, Vector(x - 1, -1, -1), Vector(x + 1, 1, 1));
  }
  return s;
}

// Counts the messages a view receives, noting whether the frame command had run by then.
struct ViewMessages : scenedoc::NodeData {
  explicit ViewMessages(const host::HostRecords* records) : records(records) {}
  host::Bool Message(scenedoc::GeListNode*, host::Int32 id, void*) override {
    if (id == scenedoc::MSG_UPDATE) {
      ++updates;
      // The whole record is searched, so the answer means something only on a host that has not
      // framed before. Each further update overwrites it.
      const auto& run = records->commandsRun;
      framedFirst = std::find(run.begin(), run.end(), host::COMMAND_FRAME_SCENE) != run.end();
    }
    return true;
  }
  const host::HostRecords* records;
  int updates = 0;
  bool framedFirst = false;
};

// Runs imports of a one-box scene through the import dialog, with the person's answers lined up
// beforehand, and can press Esc at the moment the view refresh is announced.
class FrameTest : public ImportTest {
 protected:
  // The callback must be set before the base SetUp, which hands it to the host it starts; the
  // scene is saved after it, once the folder exists.
  void SetUp() override {
    // Esc, when asked for, is pressed as the import starts to refresh the view.
    statusChanged_ = [this](const host::String& text, host::Int32) {
      // The flag is tested first, so status changes while the host is still starting never reach
      // PluginString, which needs runtime_. It is cleared before the key press, so one request
      // gives one key.
      if (escAtRefresh_ && host::ToUtf8(text) == PluginString(kRefreshStatus)) {
        escAtRefresh_ = false;
        runtime_->User().PressKey(host::KEY_ESC);
      }
    };
    ImportTest::SetUp();
    path_ = Save("box.VEMRO", vemro_test::WriteScene(BoxScene()));
  }

  bool ImportWith(host::Int32 target) {
    runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path_)));
    if (target != 0) runtime_->User().SetGadget(target, host::GeData(true));
    runtime_->User().PressOk();
    return host::CallCommand(kImportCommand);
  }

  // Null when the document, its active view or the view's camera is missing, so callers assert on
  // the result before using it.
  static host::BaseObject* ViewCamera(host::BaseDocument* doc) {
    scenedoc::BaseDraw* view = doc != nullptr ? doc->GetActiveBaseDraw() : nullptr;
    return view != nullptr ? dynamic_cast<host::BaseObject*>(view->GetSceneCamera()) : nullptr;
  }

  static constexpr host::Int32 kRefreshStatus = 10908;
  bool escAtRefresh_ = false;
  std::string path_;
  const Vector min_{-4, 0, 10};
  const Vector max_{6, 3, 20};
};

TEST_F(FrameTest, NewAndCurrentDocumentImportsFrameTheBuildingAndSaveTheFramedCamera) {
  struct Case {
    host::Int32 target;  // 0: the dialog's default, the calling document
    const char* saved;
  };
  const Case cases[] = {{0, "/current.c4d"}, {kIntoNewDocument, "/new.c4d"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // Both cases run on one host, whose records grow; only the commands after this count belong to
    // the current import.
    const std::size_t commands = runtime_->Records().commandsRun.size();
    ASSERT_TRUE(ImportWith(c.target)) << ::testing::PrintToString(MessageTexts());
    host::BaseDocument* doc = host::GetActiveDocument();
    EXPECT_EQ(doc != doc_, c.target == kIntoNewDocument);
    // Drawn, then framed through the host's command.
    EXPECT_EQ(runtime_->Records().viewRedraws.back(), host::DRAWFLAGS_FORCEFULLREDRAW);
    const std::vector<host::Int32> run(runtime_->Records().commandsRun.begin() + commands,
                                       runtime_->Records().commandsRun.end());
    EXPECT_THAT(run, ::testing::ElementsAre(kImportCommand, host::COMMAND_FRAME_SCENE));
    host::BaseObject* camera = ViewCamera(doc);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(vemrotest::FramesBox(doc, camera, min_, max_));

    const host::Filename file(host::FromUtf8(folder_ + c.saved));
    ASSERT_TRUE(scenedoc::WriteSceneFile(doc, file));
    host::BaseDocument* back = scenedoc::LoadDocument(file, 3);
    ASSERT_NE(back, nullptr);
    host::BaseObject* read = ViewCamera(back);
    ASSERT_NE(read, nullptr);
    // Position and rotation must come back exactly equal, not merely close.
    EXPECT_EQ(read->GetAbsPos(), camera->GetAbsPos());
    EXPECT_EQ(read->GetAbsRot(), camera->GetAbsRot());
    host::FreeDocument(back);
  }
}

TEST_F(FrameTest, TheViewIsToldOfTheFrameUnlessEscBreaksOffItsDrawing) {
  for (const bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc pressed" : "no key");
    // A new host for each pass gives empty records and an unframed camera, which the checks below
    // for no redraw and exact command lists rely on.
    TearDown();
    SetUp();
    scenedoc::BaseDraw* view = doc_->GetActiveBaseDraw();
    ASSERT_NE(view, nullptr);
    auto* messages = scenedoc::NewObj<ViewMessages>(&runtime_->Records());
    ASSERT_NE(messages, nullptr);
    view->SetNodeData(messages);
    host::BaseObject* camera = ViewCamera(doc_);
    ASSERT_NE(camera, nullptr);
    const Vector before = camera->GetAbsPos();
    escAtRefresh_ = esc;
    ASSERT_TRUE(ImportWith(0)) << ::testing::PrintToString(MessageTexts());
    // In the Esc pass this proves that the refresh status was shown and the key pressed; without
    // it, the pass could test nothing.
    EXPECT_FALSE(escAtRefresh_);
    const std::vector<host::Int32>& run = runtime_->Records().commandsRun;
    if (esc) {
      EXPECT_EQ(camera->GetAbsPos(), before);
      EXPECT_TRUE(runtime_->Records().viewRedraws.empty());
      EXPECT_THAT(run, ::testing::ElementsAre(kImportCommand));
      EXPECT_EQ(messages->updates, 0);
      // The key stays for whoever reads the keyboard next.
      EXPECT_EQ(runtime_->User().PendingSteps(), 1);
    } else {
      EXPECT_TRUE(vemrotest::FramesBox(doc_, camera, min_, max_));
      EXPECT_THAT(runtime_->Records().viewRedraws, ::testing::ElementsAre(host::DRAWFLAGS_FORCEFULLREDRAW));
      EXPECT_THAT(run, ::testing::ElementsAre(kImportCommand, host::COMMAND_FRAME_SCENE));
      EXPECT_EQ(messages->updates, 1);
      EXPECT_TRUE(messages->framedFirst);
    }
    // Detached while the host still lives, because the counter points at the runtime's records,
    // which the next TearDown destroys.
    view->SetNodeData(nullptr);
  }
}

TEST_F(FrameTest, AnImportWithInstancesFramesTheInstancesAndNotTheirHiddenBase) {
  const std::string path = Save("boxes.VEMRO", vemro_test::WriteScene(InstancedBoxScene()));
  runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path)));
  runtime_->User().PressOk();
  // Answers for a second dialog: the row clicked is the placement name that both elements share.
  runtime_->User().TreeClick(IDC_INSTANCE_TREE, host::String("Box"), COLUMN_INSTANCE).PressOk();
  ASSERT_TRUE(host::CallCommand(kImportCommand)) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* camera = ViewCamera(doc_);
  ASSERT_NE(camera, nullptr);
  // The two instances together reach from 1000 - 1 to 2000 + 1 in x. Were the hidden base counted,
  // the box would begin at x -1.
  EXPECT_TRUE(vemrotest::FramesBox(doc_, camera, Vector(999, -1, -1), Vector(2001, 1, 1)));
}

TEST_F(FrameTest, UpdateLeavesTheViewAsThePersonFramedIt) {
  ASSERT_TRUE(ImportWith(0)) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* camera = ViewCamera(doc_);
  ASSERT_NE(camera, nullptr);
  // A pose set by hand after the first import, so that any new framing would show as a change.
  const Vector placed(1, 2, 3), turned(0.5, 0.25, 0);
  camera->SetAbsPos(placed);
  camera->SetAbsRot(turned);
  const std::size_t redraws = runtime_->Records().viewRedraws.size();

  ASSERT_TRUE(ImportWith(kUpdateEarlierImport)) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(ViewCamera(doc_), camera);
  EXPECT_EQ(camera->GetAbsPos(), placed);
  EXPECT_EQ(camera->GetAbsRot(), turned);
  EXPECT_EQ(runtime_->Records().viewRedraws.size(), redraws);
  // The one frame command is that of the first import; the update adds none.
  EXPECT_EQ(std::count(runtime_->Records().commandsRun.begin(), runtime_->Records().commandsRun.end(),
                       host::COMMAND_FRAME_SCENE),
            1);
}

}  // namespace
}  // namespace importtest
