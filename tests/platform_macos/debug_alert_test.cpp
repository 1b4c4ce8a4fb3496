// The alert that an internal-failure report hands to the debugger on macOS.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../frameworks/scenedoclib/platform/macos/system_mac_debug.h"
#include "c4d_debug.h"
#include "standin_hooks.h"

using namespace scenedoc;

namespace {

// Collects the alerts; checks that each is a well-formed length-prefixed text.
class MacAlertTest : public ::testing::Test {
 protected:
  // Static, because the sink takes a plain function and a user pointer, which carries the fixture.
  // Byte 0 is the text length, the text starts at byte 1, and a terminator that the length does
  // not count follows it.
  static void Collect(const unsigned char* message, void* user) {
    auto* self = static_cast<MacAlertTest*>(user);
    const std::size_t length = message[0];
    self->terminated_.push_back(message[1 + length] == '\0');
    self->alerts_.emplace_back(reinterpret_cast<const char*>(message + 1), length);
  }
  void SetUp() override { StandinSetDebugStrSink(&Collect, this); }
  // The sink holds a pointer to this fixture, which is about to be destroyed, and both switches
  // outlive the test. Left alone, they would affect the tests after it.
  void TearDown() override {
    StandinSetDebugStrSink(nullptr, nullptr);
    SetDebugStopEnabled(0);
    SetDebugStopSuppressed(false);
  }
  std::vector<std::string> alerts_;
  // Runs parallel to alerts_: index i belongs to the same alert in both.
  std::vector<bool> terminated_;
};

TEST_F(MacAlertTest, OnlyWithTheSwitchOnAndNotSuppressed) {
  // Nothing has been switched on yet, so this call checks the default state. The next one shows
  // that suppression wins over the enabled switch.
  DebugStop(373, "frameworks/scenedoclib/source/c4d_basefile.cpp");
  EXPECT_TRUE(alerts_.empty());

  SetDebugStopEnabled(1);
  SetDebugStopSuppressed(true);
  DebugStop(373, "frameworks/scenedoclib/source/c4d_basefile.cpp");
  EXPECT_TRUE(alerts_.empty());

  SetDebugStopSuppressed(false);
  DebugStop(373, "frameworks/scenedoclib/source/c4d_basefile.cpp");
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0], "ALERT: frameworks/scenedoclib/source/c4d_basefile.cpp, Line 373");
  EXPECT_TRUE(terminated_[0]);
}

TEST_F(MacAlertTest, LongPathsAreCutAndTheLineNumberKept) {
  SetDebugStopEnabled(1);
  const std::string fits(236, 'p');  // the longest path that fits with a four-digit line
  const std::string tooLong(600, 'q');
  std::string accented;  // two-byte characters, cut between characters only
  while (accented.size() < 400) accented += "\xC3\xA9";
  DebugStop(9999, fits.c_str());
  // The smallest Int32, written as a subtraction because 2147483648 itself does not fit an int. It
  // gives the longest line number.
  DebugStop(-2147483647 - 1, tooLong.c_str());
  DebugStop(1, accented.c_str());
  ASSERT_EQ(alerts_.size(), 3u);

  EXPECT_EQ(alerts_[0], "ALERT: " + fits + ", Line 9999");
  EXPECT_EQ(alerts_[0].size(), 254u);
  for (std::size_t i = 1; i < alerts_.size(); ++i) {
    EXPECT_LE(alerts_[i].size(), 254u);
    EXPECT_TRUE(terminated_[i]);
    EXPECT_EQ(alerts_[i].compare(0, 7, "ALERT: "), 0);
  }
  const std::string minLine = ", Line -2147483648";
  EXPECT_EQ(alerts_[1].substr(alerts_[1].size() - minLine.size()), minLine);
  // The path gives way, never the line number: 254 - 7 - 18 leaves 229 characters of it.
  EXPECT_EQ(alerts_[1], "ALERT: " + tooLong.substr(0, 254 - 7 - minLine.size()) + minLine);
  // Here 254 - 7 - 8 leaves 239 bytes, an odd number that would split a two-byte character, so an
  // even path length shows that the cut fell between characters.
  const std::string path = alerts_[2].substr(7, alerts_[2].size() - 7 - std::strlen(", Line 1"));
  EXPECT_EQ(path.size() % 2, 0u);
  EXPECT_EQ(path, accented.substr(0, path.size()));
}

TEST(MacDebugAlertFormat, NullSourceGivesAnEmptyPath) {
  unsigned char alert[macos::kAlertSize];
  // Filled with a non-zero pattern, so the text and its length byte must come from the formatter
  // and not from a cleared buffer.
  std::memset(alert, 0xEE, sizeof(alert));
  macos::FormatDebugAlert(alert, 12, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(alert + 1), alert[0]), "ALERT: , Line 12");
}

}  // namespace
