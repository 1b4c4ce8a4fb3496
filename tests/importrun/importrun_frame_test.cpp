// The import's last step frames the new scene in the active view, except when it updates an
// earlier import, which leaves the view as the person framed it; the saved document keeps the
// framed camera.
#include <gmock/gmock.h>

#include <algorithm>

#include "c4d_docsave.h"
#include "c4d_viewpanel_basedraw.h"
#include "host_events.h"
#include "host_views.h"
#include "importrun_fixture.h"
#include "view_frame_check.h"

namespace importtest {
namespace {

using host::Vector;

constexpr host::Int32 kIntoNewDocument = 11304;
constexpr host::Int32 kUpdateEarlierImport = 11306;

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
  for (int i = 0; i < 8; ++i) s.points.push_back({i & 1 ? 6.0 : -4.0, i & 2 ? 3.0 : 0.0, i & 4 ? 20.0 : 10.0});
  const std::initializer_list<std::int32_t> faces[] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& face : faces) {
    s.polygons.Add(0, 0, face);
    s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1});
  }
  return s;
}

class FrameTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    path_ = Save("box.VEMRO", vemro_test::WriteScene(BoxScene()));
  }

  bool ImportWith(host::Int32 target) {
    runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path_)));
    if (target != 0) runtime_->User().SetGadget(target, host::GeData(true));
    runtime_->User().PressOk();
    return host::CallCommand(kImportCommand);
  }

  static host::BaseObject* ViewCamera(host::BaseDocument* doc) {
    scenedoc::BaseDraw* view = doc != nullptr ? doc->GetActiveBaseDraw() : nullptr;
    return view != nullptr ? dynamic_cast<host::BaseObject*>(view->GetSceneCamera()) : nullptr;
  }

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
    EXPECT_EQ(read->GetAbsPos(), camera->GetAbsPos());
    EXPECT_EQ(read->GetAbsRot(), camera->GetAbsRot());
    host::FreeDocument(back);
  }
}

TEST_F(FrameTest, UpdateLeavesTheViewAsThePersonFramedIt) {
  ASSERT_TRUE(ImportWith(0)) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* camera = ViewCamera(doc_);
  ASSERT_NE(camera, nullptr);
  const Vector placed(1, 2, 3), turned(0.5, 0.25, 0);
  camera->SetAbsPos(placed);
  camera->SetAbsRot(turned);
  const std::size_t redraws = runtime_->Records().viewRedraws.size();

  ASSERT_TRUE(ImportWith(kUpdateEarlierImport)) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(ViewCamera(doc_), camera);
  EXPECT_EQ(camera->GetAbsPos(), placed);
  EXPECT_EQ(camera->GetAbsRot(), turned);
  EXPECT_EQ(runtime_->Records().viewRedraws.size(), redraws);
  EXPECT_EQ(std::count(runtime_->Records().commandsRun.begin(), runtime_->Records().commandsRun.end(),
                       host::COMMAND_FRAME_SCENE),
            1);
}

}  // namespace
}  // namespace importtest
