// The controller's own guarantees: a run that fails after it opened its undo group still closes
// it (and keeps what it already made), a direct run asks for no file, and the seconds format of
// the timing log.
#include <gmock/gmock.h>

#include "VEMRO_import_c4d_ImportController.h"
#include "VEMRO_import_c4d_ImportLog.h"
#include "VEMRO_import_c4d_ImportTools.h"
#include "host_console.h"
#include "importrun_fixture.h"

namespace importtest {
namespace {

class ControllerTest : public ImportTest {
 protected:
  // Enters the plug-in's scope for the length of the call, so RunController runs as it would from
  // the host, always on the fixture's document. A test that needs another document has to open the
  // scope itself.
  host::Int32 Run(cController* controller, bool direct, const std::string& path) {
    host::PluginScope scope(runtime_->Plugins().front().get());
    return RunController(controller, doc_, direct, host::Filename(host::FromUtf8(path)));
  }
};

TEST_F(ControllerTest, FailureAfterTheRootStillClosesTheUndoGroup) {
  const std::string path = Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  cController controller;
  CreateModules(&controller);
  controller.cleaner.reset();  // the run fails where it first needs the cleaner
  // With direct false the path handed to Run is empty, so the scene can only come from this queued
  // answer to the file dialog.
  runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path)));
  EXPECT_EQ(Run(&controller, false, std::string()), 10005);
  // One start matched by one end shows that the failing path closes the group exactly once; a
  // count of zero starts would mean the run stopped too early to test this.
  EXPECT_EQ(UndoStarts(), 1);
  EXPECT_EQ(UndoEnds(), 1);
  // Earlier steps are not undone: the root stays in the document.
  host::BaseObject* root = FirstObject(doc_);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Utf8(root->GetName()), "house");
}

TEST_F(ControllerTest, DirectRunReadsTheGivenFileWithoutAFileDialog) {
  const std::string path = Save("direct.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  runtime_->User().SetStrict(true);
  // Just two answers are queued and no file is chosen, so the count of two dialog titles below
  // leaves no room for a file dialog.
  runtime_->User().PressOk().PressOk();  // the settings and the instance dialog
  cController controller;
  CreateModules(&controller);
  const host::Int32 code = Run(&controller, true, path);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(runtime_->Records().dialogTitles.size(), 2u);
  // The streamed front() is evaluated only when the expectation fails, that is, when the list has
  // an entry to show.
  EXPECT_TRUE(runtime_->User().Failures().empty())
      << Utf8(runtime_->User().Failures().front());
  ASSERT_NE(FirstObject(doc_), nullptr);
  EXPECT_EQ(Utf8(FirstObject(doc_)->GetName()), "direct");
}

TEST_F(ControllerTest, RunWithoutACallingDocumentImportsIntoANewOne) {
  const std::string path = Save("loose.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  cController controller;
  CreateModules(&controller);
  // Declared outside the block so that the result outlives the plug-in scope, which ends before
  // the checks. Run can't serve here, since it passes doc_.
  host::Int32 code;
  {
    host::PluginScope scope(runtime_->Plugins().front().get());
    code = RunController(&controller, nullptr, true, host::Filename(host::FromUtf8(path)));
  }
  EXPECT_EQ(code, 0);
  // RunController returns only a code, so the document it made is reached as the active one.
  host::BaseDocument* made = host::GetActiveDocument();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, doc_);
  ASSERT_NE(FirstObject(made), nullptr);
  EXPECT_EQ(Utf8(FirstObject(made)->GetName()), "loose");
}

TEST_F(ControllerTest, ModulesAreMadeAndFreedWithThePointerAndStatusReset) {
  cController controller;
  CreateModules(&controller);
  EXPECT_NE(controller.parameters, nullptr);
  EXPECT_NE(controller.file, nullptr);
  EXPECT_NE(controller.loader, nullptr);
  EXPECT_NE(controller.attrib, nullptr);
  EXPECT_NE(controller.cleaner, nullptr);
  DestroyModules(&controller);
  EXPECT_EQ(controller.loader, nullptr);
  EXPECT_EQ(controller.parameters, nullptr);
  // Calling back() on an empty list is undefined, hence the assertion first. Only the last entry
  // counts, as earlier ones may precede the reset.
  ASSERT_FALSE(runtime_->Records().mousePointers.empty());
  EXPECT_EQ(runtime_->Records().mousePointers.back(), host::MOUSE_NORMAL);
  ASSERT_FALSE(runtime_->Records().status.empty());
  EXPECT_TRUE(runtime_->Records().status.back().GetLength() == 0);
}

TEST(FormatSecondsTest, ThreeDecimalsWithoutExponent) {
  struct Case {
    double seconds;
    const char* text;
  };
  // 12.3456 tells rounding from cutting, which would give 12.345; 1e9 would turn into 1e+09 in a
  // format that switches to exponents.
  const Case cases[] = {{0.0, "0.000"},       {0.001, "0.001"},     {1.5, "1.500"},
                        {12.3456, "12.346"},  {86400.0, "86400.000"}, {1e9, "1000000000.000"}};
  for (const Case& c : cases) EXPECT_EQ(Utf8(FormatSeconds(c.seconds)), c.text) << c.seconds;
}

}  // namespace
}  // namespace importtest
