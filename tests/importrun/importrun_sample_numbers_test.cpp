// vemro-sample's numbers: a value that is not a whole number in decimal digits within the option's
// range, or a version the writer does not write, is refused with the usage before anything is
// written, rather than read as some other number.
#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "run_program.h"
#include "test_temp_folder.h"
#include "vemro_scene_writer.h"

namespace importtest {
namespace {

#if !defined(_WIN32)

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class SampleNumbersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vemrotest::MakeTempFolder("vemro_sample_numbers_");
    file_ = folder_ + "/out.VEMRO";
  }
  void TearDown() override { vemrotest::RemoveTree(folder_); }

  // What the run writes to standard error alone, and its exit status.
  static vemrotest::ProgramRun RunSample(const std::vector<std::string>& words) {
    std::vector<std::string> args{"-c", "exec \"$0\" \"$@\" 2>&1 >/dev/null",
                                  std::string(VEMRO_BUILD_ROOT) + "/tests/support/vemro-sample"};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram("/bin/sh", args);
  }

  std::string folder_;
  std::string file_;
};

TEST_F(SampleNumbersTest, ValuesThatAreNotTheOptionsNumbersAreRefusedWithTheUsage) {
  struct Case {
    std::vector<std::string> words;
    std::string says;
  };
  const std::string versions = "20010, 20011, 20012, 20013, 20200, 20500";
  const std::map<std::string, std::string> ranges = {{"--polygons", "1 to 2000000000"},
                                                     {"--seed", "0 to 4294967295"},
                                                     {"--empty-polygons", "0 to 2000000000"},
                                                     {"--element-polygons", "1 to 2000000000"},
                                                     {"--version", ""}};
  // The option's value given, and refused: the option and the file as words, the message.
  const auto refused = [&](const std::string& option, const std::string& value) {
    const std::string range = ranges.at(option);
    return Case{{option, value, file_},
                option + (range.empty() ? " takes a version the writer writes, " + versions + "; "
                                        : " takes a whole number in decimal digits, " + range + ", ") +
                    "not \"" + value + "\""};
  };
  std::vector<Case> cases;
  for (const auto& range : ranges) {
    const std::string& option = range.first;
    // Every form a C conversion would take for some number, for the whole numbers' reading and
    // for the version's; the other options read their numbers as --polygons does.
    if (option == "--polygons" || option == "--version") {
      for (const char* value : {"abc", "12abc", "-5", "2.13", "99999999999", "", " 5", "0x10", "+7"})
        cases.push_back(refused(option, value));
    } else {
      for (const char* value : {"12abc", "-5"}) cases.push_back(refused(option, value));
    }
    // The value left out, the option last.
    cases.push_back({{file_, option},
                     option + (range.second.empty() ? " needs a version after it: " + versions
                                                    : " needs a whole number after it, " + range.second)});
  }
  // Just outside each range; versions between those written.
  for (const auto& wrong : std::vector<std::pair<std::string, std::string>>{{"--polygons", "0"},
                                                                            {"--polygons", "2000000001"},
                                                                            {"--element-polygons", "0"},
                                                                            {"--empty-polygons", "2000000001"},
                                                                            {"--seed", "4294967296"},
                                                                            {"--version", "20300"},
                                                                            {"--version", "20014"},
                                                                            {"--version", "2"},
                                                                            {"--version", "0"}})
    cases.push_back(refused(wrong.first, wrong.second));
  // The value left out before the file: the file is no number.
  cases.push_back({{"--polygons", file_},
                   "--polygons takes a whole number in decimal digits, 1 to 2000000000, not \"" + file_ + "\""});

  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.words) line += "[" + w + "] ";
    SCOPED_TRACE(line);
    const vemrotest::ProgramRun r = RunSample(c.words);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-sample: " + c.says + "\n"));
    EXPECT_THAT(r.out, HasSubstr("usage: vemro-sample [--polygons N]"));
    EXPECT_TRUE(vemrotest::FolderNames(folder_).empty()) << r.out;
  }
}

// Each version the writer writes is taken, and written in the file's header; the ends of each
// range are taken.
TEST_F(SampleNumbersTest, TheWritersVersionsAndTheEndsOfTheRangesAreTaken) {
  // The header's version follows the 8-byte signature and the 256-byte text area.
  const auto headerVersion = [this] {
    std::ifstream in(file_, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 268) return std::int32_t{-1};
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[264 + i]) << (8 * i);
    return static_cast<std::int32_t>(v);
  };
  struct Case {
    std::vector<std::string> words;
    std::int32_t version;
  };
  std::vector<Case> cases;
  for (const std::int32_t v : vemro_test::WrittenVersions())
    cases.push_back({{"--version", std::to_string(v), "--polygons", "500"}, v});
  cases.push_back({{"--polygons", "1", "--seed", "4294967295", "--empty-polygons", "0"}, 20500});
  cases.push_back({{"--seed", "0", "--element-polygons", "1", "--polygons", "8"}, 20500});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1]);
    std::vector<std::string> words = c.words;
    words.push_back(file_);
    const vemrotest::ProgramRun r = RunSample(words);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(headerVersion(), c.version);
    fs::remove(file_);
  }
}

#endif

}  // namespace
}  // namespace importtest
