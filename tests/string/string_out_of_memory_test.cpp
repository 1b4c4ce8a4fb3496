// A string whose allocation fails is marked failed and empty, never left as a shorter or older
// text, and the mark goes on through every copy, join, insert and part until a whole text is set.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "c4d_string.h"
#include "memory_testing.h"
#include "string_test_support.h"

using namespace scenedoc;
using stringtest::Units;

namespace {

// Turns the failure countdown off when the scope ends, also when a failed assertion leaves it
// early, so that no allocation of a later test is made to fail.
struct CountdownOff {
  ~CountdownOff() { SetMemoryFailureCountdown(0); }
};

// A string whose making ran out of memory.
String FailedString() {
  const CountdownOff off;
  // A countdown of 1 makes the next allocation fail, which is the one for the text below.
  SetMemoryFailureCountdown(1);
  String failed("lost text");
  // The countdown reaches 0 only if the allocation was really attempted; otherwise the string
  // would not be a failed one.
  EXPECT_EQ(GetMemoryFailureCountdown(), 0);
  return failed;
}

TEST(StringOutOfMemory, AGrowThatFailsLeavesTheStringFailedAndEmpty) {
  const String tail("defghijklmnopqrstuvwxyz");  // longer than the 16 units "abc" has room for
  // Each edit builds its strings first and then starts the countdown, so the failure hits the
  // operation under test and not the setup. InsertChar starts from 16 units because those fill the
  // room, and one more has to allocate. Inserting "abc" into itself would fit, so there the
  // failing allocation is not for growth.
  const struct {
    const char* what;
    std::function<String()> edit;  // its first allocation fails
  } cases[] = {
      {"+=", [&] { String s("abc"); SetMemoryFailureCountdown(1); s += tail; return s; }},
      {"Insert", [&] { String s("abc"); SetMemoryFailureCountdown(1); s.Insert(1, tail); return s; }},
      {"Insert of itself", [&] { String s("abc"); SetMemoryFailureCountdown(1); s.Insert(1, s); return s; }},
      {"InsertChar", [&] { String s(16, 'a'); SetMemoryFailureCountdown(1); s.InsertChar(0, 'b'); return s; }},
      {"operator+", [&] { const String s("abc"); SetMemoryFailureCountdown(1); return s + tail; }},
      {"copy", [&] { SetMemoryFailureCountdown(1); return String(tail); }},
      {"assignment over an older text", [&] { String s("abc"); SetMemoryFailureCountdown(1); s = tail; return s; }},
      {"SubStr", [&] { SetMemoryFailureCountdown(1); return tail.SubStr(2, 5); }},
      {"ToUpper", [&] { SetMemoryFailureCountdown(1); return tail.ToUpper(); }},
      {"SetCString", [&] { String s("abc"); SetMemoryFailureCountdown(1); s.SetCString("a text longer than sixteen"); return s; }},
      {"number", [&] { SetMemoryFailureCountdown(1); return String::FromInt32(12345); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CountdownOff off;
    const String result = c.edit();
    EXPECT_EQ(GetMemoryFailureCountdown(), 0) << "the allocation was not made";
    // Switched off before the checks, since Units and the test messages may allocate too if the
    // edit did not use up the countdown.
    SetMemoryFailureCountdown(0);
    EXPECT_TRUE(result.Failed());
    // Nothing of the older "abc" may remain, although it was intact before the edit.
    EXPECT_EQ(Units(result), u"");
  }
}

TEST(StringOutOfMemory, AFailedStringStaysFailedThroughEveryJoinUntilAWholeTextIsSet) {
  const String failed = FailedString();
  ASSERT_TRUE(failed.Failed());
  const String text("dir");
  // The mark has to pass from either operand, since a joined text lacking one part would look
  // complete. SubStr(0, 0) would be empty for a healthy string too, so only Failed() tells the two
  // apart.
  const struct {
    const char* what;
    std::function<String()> make;
  } joins[] = {
      {"copy", [&] { return String(failed); }},
      {"failed + text", [&] { return failed + text; }},
      {"text + failed", [&] { return text + failed; }},
      {"text += failed", [&] { String s(text); s += failed; return s; }},
      {"text.Insert(failed)", [&] { String s(text); s.Insert(0, failed); return s; }},
      {"failed += text", [&] { String s(failed); s += text; return s; }},
      {"failed.InsertChar", [&] { String s(failed); s.InsertChar(0, '/'); return s; }},
      {"part of failed", [&] { return failed.SubStr(0, 0); }},
      {"assigned failed", [&] { String s(text); s = failed; return s; }},
  };
  for (const auto& j : joins) {
    SCOPED_TRACE(j.what);
    const String result = j.make();
    EXPECT_TRUE(result.Failed());
    EXPECT_EQ(Units(result), u"");
  }

  // These calls replace the whole content, so nothing of the lost text matters and the mark is
  // cleared. SetCString with null clears it as well: the string is then empty on purpose, not
  // failed.
  const struct {
    const char* what;
    std::function<void(String&)> set;
    std::u16string expected;
  } wholes[] = {
      {"assigned", [&](String& s) { s = text; }, u"dir"},
      {"SetCString", [](String& s) { s.SetCString("new"); }, u"new"},
      {"SetCString of nothing", [](String& s) { s.SetCString(nullptr); }, u""},
      {"SetFilled", [](String& s) { s.SetFilled(2, 'x'); }, u"xx"},
  };
  for (const auto& w : wholes) {
    SCOPED_TRACE(w.what);
    // The copy takes over the mark, so each row starts from a failed string while the shared one
    // stays as it is.
    String s(failed);
    w.set(s);
    EXPECT_FALSE(s.Failed());
    EXPECT_EQ(Units(s), w.expected);
  }
}

}  // namespace
