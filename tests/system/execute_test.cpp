/*
 * Starts real programs through the Execute functions and checks what arrives on the other side.
 * The fixture writes a shell script into a fresh folder, a test launches it, and ReceivedArguments
 * waits for the script's output file and returns its lines. The program runs apart from the test,
 * so a return value of true only says that it was started.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "c4d_filename.h"
#include "c4d_string.h"
#include "c4d_system.h"
#include "wait_until.h"

namespace scenedoc {
namespace {

// A scratch folder with a script that writes its arguments, one per line, to a file. It writes
// a temporary file first and renames it, so a reader never sees half of it.
class ExecuteProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/scenedoc_exec_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    script = dir + "/echoargs";
    output = dir + "/args.txt";
    std::ofstream f(script);
    f << "#!/bin/sh\n"
      << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << output << ".tmp'\n"
      << "mv '" << output << ".tmp' '" << output << "'\n";
    // Closing flushes the text and gives up write access before the script is run; the system can
    // refuse to execute a file that is still open for writing.
    f.close();
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  }
  void TearDown() override {
    std::remove(output.c_str());
    std::remove(script.c_str());
    // rmdir removes only an empty folder, so both files have to go first.
    rmdir(dir.c_str());
  }

  // The arguments the script received.
  std::vector<std::string> ReceivedArguments() {
    EXPECT_TRUE(WaitUntil([&] { return access(output.c_str(), F_OK) == 0; }));
    std::ifstream f(output);
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
  }

  static Filename Name(const std::string& s) { return Filename(String(s.c_str(), STRING_ENCODING_UTF8)); }

  std::string dir, script, output;
};

TEST_F(ExecuteProgramTest, StartsARealProgram) {
  EXPECT_TRUE(ExecuteProgram(Name("/bin/true"), Filename()));
}

TEST_F(ExecuteProgramTest, FailsForAMissingProgram) {
  EXPECT_FALSE(ExecuteProgram(Name(dir + "/no-such-program"), Filename()));
  EXPECT_FALSE(ExecuteProgram(Filename(), Filename()));
}

TEST_F(ExecuteProgramTest, ArgumentTextReachesTheProgramUninterpreted) {
  // A shell would split this text at the blanks, run the substitutions and redirect the output.
  // One received line equal to the whole text shows that it stayed a single argument.
  const std::string text = dir + "/a b;echo $(id) `id` > x & | *";
  ASSERT_TRUE(ExecuteProgram(Name(script), Name(text)));
  EXPECT_EQ(ReceivedArguments(), std::vector<std::string>{text});
}

TEST_F(ExecuteProgramTest, FileIsPrefixedWithTheMergeMarkerWhenMerging) {
  ASSERT_TRUE(ExecuteProgramWithFile(Name(script), Name("/scenes/a b.c4d"), true));
  EXPECT_EQ(ReceivedArguments(), std::vector<std::string>{"$$$MERGE$$$/scenes/a b.c4d"});
}

TEST_F(ExecuteProgramTest, FileWithoutMergeAndFileWithMoreText) {
  ASSERT_TRUE(ExecuteProgramWithFile(Name(script), Name("/scenes/a.c4d"), false));
  EXPECT_EQ(ReceivedArguments(), std::vector<std::string>{"/scenes/a.c4d"});
  // Without this the next wait would be met at once by the first run's file, and the old arguments
  // would be read.
  std::remove(output.c_str());
  ASSERT_TRUE(ExecuteProgramWithArguments(Name(script), Name("/scenes/a b.c4d"),
                                          String("-x more", STRING_ENCODING_UTF8)));
  EXPECT_EQ(ReceivedArguments(), (std::vector<std::string>{"/scenes/a b.c4d", "-x more"}));
}

TEST_F(ExecuteProgramTest, CommandLineLongerThanTheLimitIsRefusedNotCut) {
  // The line is: quote, program, quote, blank, argument.
  const std::string program = "/bin/true";
  // Two quotes and one blank make the 3, so for the 9 characters of /bin/true this is 12. An
  // argument of EXECUTE_COMMANDLINE_MAX - 12 fills the line exactly to the limit, which is still
  // accepted; one more character is refused.
  const size_t fixed = program.size() + 3;
  const std::string fits(EXECUTE_COMMANDLINE_MAX - fixed, 'a');
  const std::string tooLong(EXECUTE_COMMANDLINE_MAX - fixed + 1, 'a');
  EXPECT_TRUE(ExecuteProgram(Name(program), Name(fits)));
  EXPECT_FALSE(ExecuteProgram(Name(program), Name(tooLong)));
  // These two fixed lengths count on the limit being smaller than the lines they make; a raised
  // limit needs longer texts here.
  EXPECT_FALSE(ExecuteProgramWithFile(Name(program), Name(std::string(2000, 'b')), true));
  EXPECT_FALSE(ExecuteProgramWithArguments(Name(program), Name("/f"),
                                           String(std::string(1100, 'c').c_str(), STRING_ENCODING_UTF8)));
}

}  // namespace
}  // namespace scenedoc
