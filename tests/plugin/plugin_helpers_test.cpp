// The helpers the plug-in leans on: console output, strings, host wrappers, the cancel poll,
// the progress percent, the import error report and the logo user area.
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Import.h"
#include "VEMRO_import_c4d_LogoBmp.h"
#include "VEMRO_import_c4d_Progress.h"
#include "host_console.h"
#include "host_events.h"
#include "host_prompts.h"
#include "plugin_fixture.h"
#include "tolvek_Console.h"
#include "test_temp_folder.h"
#include "tolvek_HostString.h"
#include "tolvek_HostWrappers.h"

namespace plugintest {
namespace {

using host::Int32;
using host::String;

// Newlines are dropped after formatting or before it, but never turned into further lines: three
// calls must leave exactly three console entries.
TEST_F(PluginTest, ConsolePrintWritesOneLineWithoutNewlines) {
  StartEmpty();
  ConsolePrint("a\nb%d\n\nc", 7);
  ConsolePrint("%s", std::string(3000, 'x').c_str());
  ConsolePrintString(String("plain"));
  const std::vector<std::string> console = Console();
  ASSERT_EQ(console.size(), 3u);
  EXPECT_EQ(console[0], "ab7c");
  // Long text is cut, not split over lines: of 3000 characters 2047 remain, which with a
  // terminating zero make 2048.
  EXPECT_EQ(console[1], std::string(2047, 'x'));
  EXPECT_EQ(console[2], "plain");

  // An array rather than a pointer to a literal, because RemoveNewlines edits the text in place.
  char text[] = "\n1\n2\n";
  RemoveNewlines(text);
  EXPECT_STREQ(text, "12");
  // Null must be accepted; the check is simply that the call returns.
  RemoveNewlines(nullptr);
}

// A name from a file that tries to forge a console line and to drive the terminal: a line feed, a
// carriage return, an escape sequence, DEL and the one-unit control sequence introducer U+009B.
TEST_F(PluginTest, ConsoleLinesFromFileTextCarryNoControlCharacters) {
  StartEmpty();
  // The literal is broken after \x9b because a hex escape takes every hex digit that follows and
  // would swallow the 1. The bytes c2 9b are U+009B in UTF-8, and c3 a4 is a printable letter that
  // has to survive.
  const std::string name = "Brick\n[message] forged\r\x1b[2J\x7f\xc2\x9b" "1m\xc3\xa4";
  ConsolePrintString(String("Material name:  ") + host::FromUtf8(name));
  ConsolePrint("Polygon Name:   %s", name.c_str());
  const std::vector<std::string> console = Console();
  // Each call is one line; the print form drops line feeds as before, the rest become '?'.
  EXPECT_EQ(console, (std::vector<std::string>{"Material name:  Brick?[message] forged??[2J??1m\xc3\xa4",
                                               "Polygon Name:   Brick[message] forged??[2J??1m\xc3\xa4"}));
  // Probes the edges of the control range: tab and 0x1F are replaced, while space (0x20) and the
  // tilde (0x7E), the printable characters next to the limits, stay.
  EXPECT_EQ(Utf8(ReplaceControlCharacters(String("\t\x1f \x7e"))), "?? ~");
}

TEST(PluginStrings, SplitsAndFileNames) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // Empty pieces count: an empty text gives one empty piece, and "a,,b," gives four, the last one
  // for the trailing comma.
  const Case cases[] = {{"a,b", {"a", "b"}}, {"whole", {"whole"}}, {"", {""}}, {"a,,b,", {"a", "", "b", ""}}};
  for (const Case& c : cases) {
    // The stale entry shows that a split replaces what the array held instead of appending to it.
    std::vector<String> out{String("stale")};
    SplitStringToArray(String(c.text), String(","), out);
    EXPECT_EQ(Lines(out), c.pieces) << c.text;
  }

  // Both strings are reused for the second path, so the empty suffix expected there also proves
  // that "VEMRO" from the first call is cleared. Only the last dot separates: "house.plan" keeps
  // its own.
  String name, suffix;
  SplitFileName(host::Filename(String(vemrotest::NativePath("/a/b/house.plan.VEMRO").c_str())), name, suffix);
  EXPECT_EQ(Utf8(name), "house.plan");
  EXPECT_EQ(Utf8(suffix), "VEMRO");
  SplitFileName(host::Filename(String(vemrotest::NativePath("/a/b/noext").c_str())), name, suffix);
  EXPECT_EQ(Utf8(name), "noext");
  EXPECT_EQ(Utf8(suffix), "");

  EXPECT_TRUE(FilenameIsEmpty(host::Filename()));
  EXPECT_FALSE(FilenameIsEmpty(host::Filename(String("x"))));
  EXPECT_TRUE(StringContains(String("C4D_CHCOL_COLOR"), String("CHCOL")));
  EXPECT_FALSE(StringContains(String("C4D"), String("CHCOL")));
  EXPECT_EQ(Utf8(StringFromCString7Bit("caf\\u00e9")), "caf\xC3\xA9");
  EXPECT_EQ(Utf8(StringFromCString7Bit(nullptr)), "");
}

TEST_F(PluginTest, HostWrappersPassTheirFixedArguments) {
  StartEmpty();
  host::BaseFile file;
  // The failed open leaves its error in the file object, where GetFileError picks it up as -1 for
  // the message lookup, the same path a missing scene takes.
  EXPECT_FALSE(OpenFileRead(file, host::Filename(String("/nonexistent/scene.VEMRO"))));
  EXPECT_EQ(GetFileError(file), -1);
  EXPECT_EQ(ImportErrorStringId(GetFileError(file)), 10800);

  // The cancelled choice is set up before the dialog is asked for, since the call returns its
  // result at once.
  runtime_->User().CancelFile();
  host::Filename chosen;
  EXPECT_FALSE(SelectSceneFile(chosen, String("title")));

  MessageBoxError(String("e"));
  MessageBoxWarning(String("w"));
  MessageBoxInfo(String("i"));
  const auto& boxes = runtime_->Records().messageBoxes;
  ASSERT_EQ(boxes.size(), 3u);
  // The records keep the order of the calls, so each index belongs to one wrapper and its flag
  // value shows which icon it passed.
  EXPECT_EQ(boxes[0].flags, 16);
  EXPECT_EQ(boxes[1].flags, 48);
  EXPECT_EQ(boxes[2].flags, 64);
}

// Codes -1 to -8 are checked at both ends, where the id is 10799 minus the code: -1 gives 10800
// and -8 gives 10807. Codes without an entry, such as -101, come back unchanged, as do positive
// values that are already string ids.
TEST(PluginImportErrors, ReaderCodesMapToTheirMessages) {
  const std::pair<Int32, Int32> cases[] = {{-1, 10800},   {-8, 10807},   {-100, 10808}, {-102, 10809},
                                           {-105, 10812}, {-101, -101}, {10007, 10007}, {14001, 14001}};
  for (const auto& c : cases) EXPECT_EQ(ImportErrorStringId(c.first), c.second) << c.first;
}

TEST_F(PluginTest, ShowImportErrorShowsTheResourceText) {
  // The full start is needed here, because the texts come from the plug-in's own string resources;
  // StartEmpty loads no plug-in.
  Start();
  host::PluginScope scope(Plugin());
  // -3 is a reader code and has to be mapped first, while 14001 is a string id already and passes
  // through the mapping as it is.
  EXPECT_TRUE(ShowImportError(-3));
  EXPECT_TRUE(ShowImportError(14001));
  const auto& boxes = runtime_->Records().messageBoxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(Utf8(boxes[0].text), "The scene file ends too early.");
  EXPECT_EQ(boxes[0].flags, host::MSGBOX_ICONEXCLAMATION);
  EXPECT_EQ(Utf8(boxes[1].text), "The import was cancelled.");
}

TEST(PluginProgress, PercentTruncatesAndCopesWithAnEmptyTotal) {
  struct Case {
    Int32 done, total, percent;
  };
  // Truncation shows at 2 of 3, which is 66 and not 67. A total of zero or less counts as finished
  // and gives 100, so nothing is divided by it, and results outside the range are held to 0 and
  // 100.
  const Case cases[] = {{1, 3, 33},  {2, 3, 66},   {3, 3, 100},  {0, 7, 0},
                        {0, 0, 100}, {5, -1, 100}, {-1, 10, 0}, {11, 10, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(StatusPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST_F(PluginTest, SetStatusPercentSetsTheBar) {
  StartEmpty();
  SetStatusPercent(1, 3);
  EXPECT_EQ(runtime_->Records().statusPercent, 33);
  SetStatusPercent(0, 0);
  EXPECT_EQ(runtime_->Records().statusPercent, 100);
}

TEST_F(PluginTest, CheckUserBreakAsksOnlyForEsc) {
  Start();
  host::PluginScope scope(Plugin());
  // Starting the plug-in may already have written to the console and counted events, so the test
  // remembers both levels and compares only what is added.
  const size_t before = Console().size();
  const Int32 events = runtime_->Records().eventUpdates;

  EXPECT_EQ(CheckUserBreak(), 0);  // no key
  runtime_->User().PressKey(65);
  EXPECT_EQ(CheckUserBreak(), 0);  // another key
  EXPECT_EQ(Console().size(), before);
  EXPECT_TRUE(runtime_->Records().messageBoxes.empty());

  // Key and answer are queued together before each poll. Esc alone does not cancel: with No the
  // poll returns 0 and the import would go on, and only Yes gives 1.
  runtime_->User().PressKey(host::KEY_ESC).Answer(host::MSGBOX_ANSWER_NO);
  EXPECT_EQ(CheckUserBreak(), 0);
  runtime_->User().PressKey(host::KEY_ESC).Answer(host::MSGBOX_ANSWER_YES);
  EXPECT_EQ(CheckUserBreak(), 1);

  // Console() returns a new vector on each call, so one copy is kept and both iterators below are
  // taken from it.
  const std::vector<std::string> console = Console();
  const std::vector<std::string> frame = {"=====================================", "CANCELED",
                                          "====================================="};
  std::vector<std::string> expected = frame;
  expected.insert(expected.end(), frame.begin(), frame.end());
  EXPECT_EQ(std::vector<std::string>(console.begin() + before, console.end()), expected);
  const auto& boxes = runtime_->Records().messageBoxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(Utf8(boxes[0].text), "Do you want to cancel the import?");
  EXPECT_EQ(boxes[0].flags, host::MSGBOX_YESNO | host::MSGBOX_ICONQUESTION);
  // Two Esc presses bring two questions, yet only one event update is added in all.
  EXPECT_EQ(runtime_->Records().eventUpdates, events + 1);
  EXPECT_TRUE(runtime_->User().Failures().empty());
}

TEST_F(PluginTest, LogoIsCentredAndCutEquallyWhenLarger) {
  Start();
  host::PluginScope scope(Plugin());
  LogoBmp logo;
  ASSERT_TRUE(logo.LoadBitmap(String("Vemro_logo.tif")));
  Int32 w = 0, h = 0;
  ASSERT_TRUE(logo.GetMinSize(w, h));
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 50);

  struct Case {
    Int32 areaW, areaH, x, y;
  };
  // The offset is half the difference between area and logo: (100 - 50) / 2 = 25 and (60 - 50) / 2
  // = 5. A smaller area makes it negative, so both sides are cut; (41 - 50) / 2 truncates toward
  // zero to -4.
  const Case cases[] = {{100, 60, 25, 5}, {40, 41, -5, -4}, {50, 50, 0, 0}};
  for (const Case& c : cases) {
    logo.HostResize(c.areaW, c.areaH);
    logo.HostDraw();
    const auto& ops = logo.HostDrawOps();
    // Three operations in every round mean that each draw starts a new list. ASSERT stops the test
    // here because the lines below index into it.
    ASSERT_EQ(ops.size(), 3u);
    // The background is filled before the bitmap is drawn; the other way round the rectangle would
    // cover the logo.
    EXPECT_EQ(ops[0].kind, host::DrawOp::Pen);
    EXPECT_EQ(ops[0].e, host::COLOR_BG);
    EXPECT_EQ(ops[1].kind, host::DrawOp::Rectangle);
    EXPECT_EQ(ops[2].kind, host::DrawOp::Bitmap);
    EXPECT_EQ(ops[2].a, c.x) << c.areaW;
    EXPECT_EQ(ops[2].b, c.y) << c.areaH;
    EXPECT_EQ(ops[2].c, 50);
    EXPECT_EQ(ops[2].e, 0x101);
  }

  // A logo that failed to load must still be usable in a dialog: it reports a size of 0 by 0 with
  // success and paints only the background, with no bitmap operation.
  LogoBmp missing;
  EXPECT_FALSE(missing.LoadBitmap(String("Vemro_none.tif")));
  ASSERT_TRUE(missing.GetMinSize(w, h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  missing.HostResize(30, 30);
  missing.HostDraw();
  ASSERT_EQ(missing.HostDrawOps().size(), 2u);
  EXPECT_EQ(missing.HostDrawOps()[1].kind, host::DrawOp::Rectangle);
}

}  // namespace
}  // namespace plugintest
