// The scripted user at work on the test plug-in's dialog and prompts.
#include <gmock/gmock.h>

#include <cmath>

#include "host_dialog.h"
#include "host_listview.h"
#include "host_plugins.h"
#include "host_prompts.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Steps are queued before the command runs; opening the dialog inside CallCommand then uses them
// up in order. The zero pending count at the end proves that none was left over, and the empty
// failure list that each one fitted.
TEST_F(HostTest, ScriptedStepsSetGadgetsAndConfirm) {
  host::HostRuntime& rt = Start();
  rt.User()
      .SetGadget(GADGET_FLAG, host::GeData(host::Int32(1)))
      .SetGadget(GADGET_NUMBER, host::GeData(host::Float(4.5)))
      .SetGadget(GADGET_TEXT, host::GeData(host::String("typed")))
      .PressOk();
  EXPECT_TRUE(host::CallCommand(ID_DIALOG_COMMAND));
  EXPECT_THAT(Console(), Contains("flag changed: 1"));
  EXPECT_EQ(Console().back(), "ok flag=1 number=4.5 text=typed");
  EXPECT_THAT(Failures(), IsEmpty());
  EXPECT_EQ(rt.User().PendingSteps(), 0);
  EXPECT_THAT(Lines(rt.Records().dialogTitles), ElementsAre("Test dialog"));
}

// A cancelled dialog passes false back through the command, and the text typed before the cancel
// does not show up in the last console line.
TEST_F(HostTest, CancelEndsTheDialogWithFalse) {
  host::HostRuntime& rt = Start();
  rt.User().SetGadget(GADGET_TEXT, host::GeData(host::String("lost"))).PressCancel();
  EXPECT_FALSE(host::CallCommand(ID_DIALOG_COMMAND));
  EXPECT_EQ(Console().back(), "cancelled");
  EXPECT_THAT(Failures(), IsEmpty());
}

// A scripted 99 is pulled back to the field's upper limit of 10 and the dialog still confirms. The
// flag and text keep their starting values because no step touches them.
TEST_F(HostTest, TypedNumbersStayInTheGadgetsRange) {
  host::HostRuntime& rt = Start();
  rt.User().SetGadget(GADGET_NUMBER, host::GeData(host::Float(99.0))).PressOk();
  host::CallCommand(ID_DIALOG_COMMAND);
  EXPECT_EQ(Console().back(), "ok flag=0 number=10 text=start");
}

// A number field holds what is put into it within its range, whoever puts it there; a value that
// is not a number as its lowest. An answer beyond the range is not typed in at all.
TEST_F(HostTest, NumberFieldsHoldTheirRange) {
  struct Case {
    double put, min, max, held;
  };
  // Each row reads value put, lower limit, upper limit, value held: -1 in 0.5 to 10 is held as
  // 0.5. NaN needs its own row because it compares false with both limits, so a plain pair of
  // comparisons would let it through.
  const Case cases[] = {
      {50.0, 0.0, 10.0, 10.0}, {-1.0, 0.5, 10.0, 0.5}, {3.0, 0.0, 10.0, 3.0},
      {std::nan(""), 1.0, 10.0, 1.0}, {HUGE_VAL, 0.0, 10.0, 10.0}, {-HUGE_VAL, 0.0, 10.0, 0.0},
  };
  host::HostRuntime& rt = Start();
  // This dialog is not opened, so the range has to be applied when the value is set, not when a
  // gadget is drawn or typed into.
  host::GeDialog dialog;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.put);
    // The start value lies outside every range in the table, so a getter that reports success
    // without writing its result cannot pass.
    host::Float held = -99.0;
    dialog.SetFloat(1, c.put, c.min, c.max);
    ASSERT_TRUE(dialog.GetFloat(1, held));
    EXPECT_EQ(held, c.held);
  }
  // One value below and one above the range 0 to 9: -3 is held as 0 and 12 as 9.
  for (const host::Int32 put : {-3, 12}) {
    host::Int32 held = -99;
    dialog.SetInt32(2, put, 0, 9);
    ASSERT_TRUE(dialog.GetInt32(2, held));
    EXPECT_EQ(held, put < 0 ? 0 : 9);
  }

  // With no steps queued, a strict user would record a failure; a lenient one works from the
  // preset answers instead.
  rt.User().SetStrict(false);
  // "nan" and "inf" are read as numbers, so they fail the range test with the same message as
  // 10.5, not the "is not a decimal number" message that other text gets.
  for (const char* typed : {"10.5", "-0.1", "nan", "inf"}) {
    SCOPED_TRACE(typed);
    rt.User().PresetGadget(GADGET_NUMBER, host::String(typed));
    EXPECT_FALSE(host::CallCommand(ID_DIALOG_COMMAND));
    EXPECT_EQ(Console().back(), "cancelled");
    const std::vector<host::String> errors = rt.User().TakePresetErrors();
    // Exactly one error in each pass also shows that taking the errors empties the list; otherwise
    // the second pass would find two.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(host::ToUtf8(errors[0]), HasSubstr("--answer " + std::to_string(GADGET_NUMBER) + ": \"" + typed +
                                                   "\" is not within the range of gadget " +
                                                   std::to_string(GADGET_NUMBER) + ": 0 to 10"));
  }
}

TEST_F(HostTest, PromptInsideADialogTakesTheNextStep) {
  host::HostRuntime& rt = Start();
  // The order matters: the click opens the question while the dialog is still running, so the
  // answer must sit between the click and the OK that closes the dialog.
  rt.User().Click(GADGET_ASK).Answer(host::MSGBOX_ANSWER_NO).PressOk();
  host::CallCommand(ID_DIALOG_COMMAND);
  EXPECT_THAT(Console(), Contains("asked: 7"));
  ASSERT_EQ(rt.Records().messageBoxes.size(), 1u);
  EXPECT_EQ(Utf8(rt.Records().messageBoxes[0].text), "Enable the text?");
  EXPECT_THAT(Failures(), IsEmpty());
}

TEST_F(HostTest, UnexpectedPromptsAndDialogsAreFailures) {
  host::HostRuntime& rt = Start();
  // The person clicks "Ask" but the script holds no answer: the question is a failure and is
  // answered No; then the dialog finds no step to close it.
  rt.User().Click(GADGET_ASK);
  EXPECT_FALSE(host::CallCommand(ID_DIALOG_COMMAND));
  EXPECT_THAT(Console(), Contains("asked: 7"));
  // Both failures are kept in the order they happened, the unanswered question first and the
  // dialog left without a closing step second.
  ASSERT_EQ(Failures().size(), 2u);
  EXPECT_THAT(Failures()[0], HasSubstr("unexpected message box: Enable the text?"));
  EXPECT_THAT(Failures()[1], HasSubstr("opened with no step to close it"));
}

TEST_F(HostTest, StepThatDoesNotFitTheDialogIsAFailure) {
  host::HostRuntime& rt = Start();
  // No gadget of the dialog has this id. The step is recorded as a failure and used up, and the OK
  // after it still closes the dialog with true.
  rt.User().SetGadget(424242, host::GeData(host::Int32(1))).PressOk();
  EXPECT_TRUE(host::CallCommand(ID_DIALOG_COMMAND));
  ASSERT_EQ(Failures().size(), 1u);
  EXPECT_THAT(Failures()[0], HasSubstr("set gadget 424242"));
}

TEST_F(HostTest, LenientUserAcceptsDefaultsAndPresets) {
  host::HostRuntime& rt = Start();
  rt.User().SetStrict(false);
  rt.User().PresetGadget(GADGET_TEXT, host::String("preset"));
  // Presets are given as text and converted to suit the gadget: "on" becomes 1 for the flag. The
  // number has no preset, so it keeps its default of 2.5.
  rt.User().PresetGadget(GADGET_FLAG, host::String("on"));
  EXPECT_TRUE(host::CallCommand(ID_DIALOG_COMMAND));
  EXPECT_EQ(Console().back(), "ok flag=1 number=2.5 text=preset");
  EXPECT_THAT(Failures(), IsEmpty());
  EXPECT_TRUE(rt.User().PresetUsed(GADGET_TEXT));
  EXPECT_FALSE(rt.User().PresetUsed(GADGET_TEXT + 1000));
  EXPECT_THAT(rt.User().TakePresetErrors(), IsEmpty());

  // A value of the wrong kind is not typed in: the person cancels, and the host says why.
  rt.User().PresetGadget(GADGET_NUMBER, host::String("not a number"));
  EXPECT_FALSE(host::CallCommand(ID_DIALOG_COMMAND));
  EXPECT_EQ(Console().back(), "cancelled");
  const std::vector<host::String> errors = rt.User().TakePresetErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(host::ToUtf8(errors[0]),
              HasSubstr("--answer " + std::to_string(GADGET_NUMBER) + ": \"not a number\" is not a decimal number"));
  // A valid number replaces the refused one, so the cancel that follows can only come from
  // SetCancelDialogs.
  rt.User().PresetGadget(GADGET_NUMBER, host::String("4.5"));

  rt.User().SetCancelDialogs(true);
  EXPECT_FALSE(host::CallCommand(ID_DIALOG_COMMAND));
  EXPECT_EQ(Console().back(), "cancelled");
}

TEST_F(HostTest, FileDialogTakesTheChosenFileOrIsCancelled) {
  host::HostRuntime& rt = Start();
  rt.User().ChooseFile(host::Filename("/data/scene.HTEST"));
  EXPECT_TRUE(host::CallCommand(ID_FILE_COMMAND));
  EXPECT_EQ(Console().back(), "file scene.HTEST");
  EXPECT_THAT(Lines(rt.Records().urls), ElementsAre("https://example.invalid/scene.HTEST"));
  // The empty second entry is the status line being cleared after the read.
  EXPECT_THAT(Lines(rt.Records().status), ElementsAre("reading", ""));

  rt.User().CancelFile();
  EXPECT_FALSE(host::CallCommand(ID_FILE_COMMAND));
  EXPECT_EQ(Console().back(), "no file");
  EXPECT_THAT(Failures(), IsEmpty());

  // No step at all: the dialog is closed, and that was not expected.
  EXPECT_FALSE(host::CallCommand(ID_FILE_COMMAND));
  EXPECT_THAT(Failures(), ElementsAre(HasSubstr("unexpected file dialog: Choose a scene")));
}

TEST_F(HostTest, MessageBoxAnswersMustFitItsButtons) {
  host::HostRuntime& rt = Start();
  struct Case {
    host::Int32 flags;
    host::Int32 scripted;  // 0: no step
    bool strict;
    host::Int32 expected;
    size_t failures;
  };
  // A scripted answer that the box has no button for counts as a failure and falls back to No.
  // Without a step, a lenient user takes Yes or OK with no failure, while a strict one takes
  // Cancel, or OK where that is the only button, and records one.
  const Case cases[] = {
      {host::MSGBOX_YESNO, host::MSGBOX_ANSWER_YES, true, host::MSGBOX_ANSWER_YES, 0},
      {host::MSGBOX_YESNO, host::MSGBOX_ANSWER_OK, true, host::MSGBOX_ANSWER_NO, 1},
      {host::MSGBOX_YESNO, 0, false, host::MSGBOX_ANSWER_YES, 0},
      {host::MSGBOX_OK | host::MSGBOX_ICONEXCLAMATION, 0, false, host::MSGBOX_ANSWER_OK, 0},
      {host::MSGBOX_OK | host::MSGBOX_ICONSTOP, 0, true, host::MSGBOX_ANSWER_OK, 1},
      {host::MSGBOX_OKCANCEL, 0, true, host::MSGBOX_ANSWER_CANCEL, 1},
  };
  for (const Case& c : cases) {
    // Failures add up in the user across calls, so without this the third row would still see the
    // one from the second.
    rt.User().ClearFailures();
    rt.User().SetStrict(c.strict);
    if (c.scripted != 0) rt.User().Answer(c.scripted);
    EXPECT_EQ(host::MessageBox(host::String("question"), c.flags), c.expected) << c.flags;
    EXPECT_EQ(rt.User().Failures().size(), c.failures) << c.flags;
  }
}

TEST_F(HostTest, RenameDialogTakesTheTypedName) {
  host::HostRuntime& rt = Start();
  host::String name("Preset");
  // Two steps serve two successive calls: the first rename takes "Mine", the second is cancelled
  // and must leave the name as it was.
  rt.User().Rename(host::String("Mine")).CancelRename();
  EXPECT_TRUE(host::RenameDialog(&name));
  EXPECT_EQ(Utf8(name), "Mine");
  EXPECT_FALSE(host::RenameDialog(&name));
  EXPECT_EQ(Utf8(name), "Mine");
  rt.User().SetStrict(false);
  EXPECT_TRUE(host::RenameDialog(&name));  // the prefilled name, confirmed
  EXPECT_EQ(Utf8(name), "Mine");
  EXPECT_THAT(Failures(), IsEmpty());
}

TEST(HostTreeView, KeepsTheColumnLayoutAPlugInSets) {
  host::TreeViewGui tree;
  host::BaseContainer layout;
  // The layout is a flat list of pairs: column n has its key at id 2n and its kind at 2n + 1. Two
  // columns fill ids 0 to 3, so a count of three would need ids 4 and 5, which are not set.
  layout.SetInt32(0, 11);
  layout.SetInt32(1, host::TREEVIEW_COLUMN_TREE);
  layout.SetInt32(2, 12);
  layout.SetInt32(3, host::TREEVIEW_COLUMN_USER);
  EXPECT_FALSE(tree.SetLayout(3, layout)) << "a third column without its pair";
  EXPECT_FALSE(tree.SetLayout(0, layout));
  // A refused layout must leave no columns behind, not even the two complete pairs.
  EXPECT_TRUE(tree.HostColumns().empty());
  ASSERT_TRUE(tree.SetLayout(2, layout));
  EXPECT_TRUE(tree.SetColumnWidth(12, 50));
  // Widths are set by column key, not by position, and a key outside the layout is refused. A
  // column whose width was not set reports 0.
  EXPECT_FALSE(tree.SetColumnWidth(13, 50));
  ASSERT_EQ(tree.HostColumns().size(), 2u);
  EXPECT_EQ(tree.HostColumns()[0].key, 11);
  EXPECT_EQ(tree.HostColumns()[0].kind, host::TREEVIEW_COLUMN_TREE);
  EXPECT_EQ(tree.HostColumns()[0].width, 0);
  EXPECT_EQ(tree.HostColumns()[1].width, 50);
}

}  // namespace
}  // namespace hosttest
