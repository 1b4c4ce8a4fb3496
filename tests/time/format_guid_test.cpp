#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "c4d_datetime.h"
#include "time_fixture.h"
#include "c4d_guid.h"
#include "c4d_string.h"

using scenedoc::DateTimeData;
using scenedoc::Int32;
using scenedoc::String;
using scenedoc::UChar;
using scenedoc::Uuid;

namespace {


std::string Utf8(const String& s) {
  char buffer[1024];
  s.GetCString(buffer, sizeof(buffer), scenedoc::STRING_ENCODING_UTF8);
  return buffer;
}

}  // namespace

TEST(FormatDateTimeTest, FormatsFieldsAndWeekday) {
  const struct {
    DateTimeData date;
    const char* format;
    const char* expected;
  } cases[] = {
      {Date(2024, 5, 15, 8, 3, 9), "%Y/%m/%d %H:%M:%S", "2024/05/15 08:03:09"},
      {Date(2024, 5, 15), "%A", "Wednesday"},
      {Date(1999, 12, 31), "%a %d %b", "Fri 31 Dec"},  // a year ending in 99
      {Date(1899, 12, 31), "%A", "Sunday"},
      {Date(2200, 5, 1), "%A", "Thursday"},
      {Date(1650, 1, 1), "%w", "0"},  // no weekday known: Sunday
      {Date(2024, 5, 15), "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    String out("stale");
    scenedoc::FormatDateTime(out, c.format, c.date);
    EXPECT_EQ(Utf8(out), c.expected);
  }
}

TEST(FormatDateTimeTest, RefusesWhatDoesNotFit) {
  String out;
  // A record with a field out of range gives no text rather than reaching the C run-time.
  for (const DateTimeData& bad : {Date(2024, 13, 1), Date(2024, 0, 1), Date(2024, 1, 32), Date(2024, 1, 1, 24),
                                  Date(2024, 1, 1, 0, -1)}) {
    out = String("stale");
    scenedoc::FormatDateTime(out, "%Y/%m/%d", bad);
    EXPECT_EQ(out.GetLength(), 0);
  }
  // Output beyond the 512-byte buffer gives no text, never a cut or overrun one.
  const std::string longFormat(600, 'x');
  scenedoc::FormatDateTime(out, longFormat.c_str(), Date(2024, 1, 1));
  EXPECT_EQ(out.GetLength(), 0);
  const std::string fitting(511, 'y');
  scenedoc::FormatDateTime(out, fitting.c_str(), Date(2024, 1, 1));
  EXPECT_EQ(out.GetLength(), 511);
  scenedoc::FormatDateTime(out, nullptr, Date(2024, 1, 1));
  EXPECT_EQ(out.GetLength(), 0);
}

namespace {

struct CountingSource {
  int calls = 0;
  bool fail = false;
};

scenedoc::Bool CountingGuids(void* user, UChar (&bytes)[16]) {
  auto* source = static_cast<CountingSource*>(user);
  ++source->calls;
  if (source->fail) {
    std::memset(bytes, 0xEE, sizeof(bytes));  // garbage that must not reach the id
    return false;
  }
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<UChar>(source->calls * 16 + i);
  return true;
}

class GuidTest : public testing::Test {
 protected:
  void TearDown() override { scenedoc::ResetGuidSource(); }
};

}  // namespace

TEST_F(GuidTest, InjectedSourceMakesReproducibleIds) {
  CountingSource source;
  scenedoc::SetGuidSource(&CountingGuids, &source);
  Uuid first;
  Uuid second;
  scenedoc::CreateGuid(first);
  scenedoc::CreateGuid(second);
  EXPECT_EQ(source.calls, 2);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(first.GetBytes()[i], 16 + i);
    EXPECT_EQ(second.GetBytes()[i], 32 + i);
  }

  // A failing source leaves the zero id, whatever the id held before.
  source.fail = true;
  scenedoc::CreateGuid(first);
  EXPECT_FALSE(first.IsSet());
}

TEST_F(GuidTest, SystemSourceMakesDistinctRandomIds) {
  CountingSource source;
  scenedoc::SetGuidSource(&CountingGuids, &source);
  scenedoc::ResetGuidSource();
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    Uuid id;
    scenedoc::CreateGuid(id);
    ASSERT_TRUE(id.IsSet());
    const UChar* b = id.GetBytes();
#if defined(_WIN32)
    EXPECT_EQ(b[7] >> 4, 4);         // random identifier; a GUID keeps its third field little-endian
#else
    EXPECT_EQ(b[6] >> 4, 4);         // random identifier
#endif
    EXPECT_EQ(b[8] & 0xC0, 0x80);    // standard variant
    seen.insert(std::string(reinterpret_cast<const char*>(b), 16));
  }
  EXPECT_EQ(source.calls, 0);
  EXPECT_EQ(seen.size(), 64u);
}
