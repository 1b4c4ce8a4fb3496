// The commands the README and `scripts/import --help` show, run as written in a folder laid out as
// the checkout's top (its scripts, its build): the sample building they name is made by the line
// they give for it, every import of it succeeds without a warning and keeps each part a solid, and
// what they write is ignored by git.
#include <gmock/gmock.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "importrun_fixture.h"
#include "run_program.h"

namespace importtest {
namespace {

#if !defined(_WIN32)

namespace fs = std::filesystem;

// The command lines of a text: lines that start (after their indent) with the sample writer or a
// script, joined over a trailing backslash as a shell joins them.
std::vector<std::string> CommandLines(const std::string& text) {
  std::vector<std::string> commands;
  std::string pending;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    line.erase(0, line.find_first_not_of(' '));
    const bool command = line.rfind("build/tests/support/vemro-sample ", 0) == 0 || line.rfind("scripts/", 0) == 0;
    if (pending.empty() && !command) continue;
    const bool goesOn = !line.empty() && line.back() == '\\';
    if (goesOn) line.pop_back();
    pending += line;
    if (!goesOn) {
      commands.push_back(pending);
      pending.clear();
    }
  }
  return commands;
}

class DocumentedExamplesTest : public ImportTest {
 protected:
  // A folder standing for the checkout's top: its scripts and its build reached by the names the
  // examples use, and the checkout's .gitignore.
  std::string TopFolder(const std::string& name) const {
    const std::string top = folder_ + "/" + name;
    fs::create_directories(top);
    fs::create_directory_symlink(fs::path(VEMRO_IMPORT_SCRIPT).parent_path(), top + "/scripts");
    fs::create_directory_symlink(VEMRO_BUILD_ROOT, top + "/build");
    fs::copy_file(fs::path(VEMRO_IMPORT_SCRIPT).parent_path().parent_path() / ".gitignore", top + "/.gitignore");
    return top;
  }

  // What the examples wrote in the top folder leaves the checkout clean: git takes none of it for
  // a new file, only what stands in for the checkout here.
  static void ExpectNothingUntracked(const std::string& top) {
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        "/bin/bash", {"-c",
                      "cd \"$0\" && { command -v git >/dev/null || exit 3; } && git init -q . && "
                      "git status --porcelain --untracked-files=all",
                      top});
    if (r.status == 3) {
      std::printf("git is not installed: what the examples leave untracked is not checked\n");
      return;
    }
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "?? .gitignore\n?? build\n?? scripts\n");
  }

  // Runs the lines in order in a fresh top folder, each import with fresh stored settings, and
  // checks each: the sample written, every import done without a warning and saved with every
  // part a solid.
  void RunInOrder(const std::vector<std::string>& lines, const std::string& name) const {
    const std::string top = TopFolder(name);
    ASSERT_GE(lines.size(), 2u);
    // The file the imports name is made as the text says, before them.
    ASSERT_EQ(lines[0], "build/tests/support/vemro-sample house.VEMRO");
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      fs::remove(top + "/house.c4d");
      const vemrotest::ProgramRun r = vemrotest::RunProgram(
          "/bin/bash", {"-c", "cd \"$0\" && " + lines[i], top},
          {{"VEMRO_HOST_HOME", top + "-home" + std::to_string(i)}, {"VEMRO_BUILD_DIR", "", true}});
      ASSERT_EQ(r.status, 0) << r.out;
      if (i == 0) {
        EXPECT_TRUE(fs::is_regular_file(top + "/house.VEMRO")) << r.out;
        continue;
      }
      EXPECT_THAT(r.out, ::testing::HasSubstr("Total Run Time:"));
      // The sample is written as a real file has it: nothing in it to warn of.
      EXPECT_THAT(r.out, ::testing::Not(::testing::HasSubstr("Warning")));
      EXPECT_TRUE(fs::is_regular_file(top + "/house.c4d")) << r.out;
      // Every polygon object of the tree keeps a solid: at least 4 points and 2 polygons.
      int objects = 0;
      for (size_t at = r.out.find("(Polygon Object)"); at != std::string::npos;
           at = r.out.find("(Polygon Object)", at + 1)) {
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        int points = 0, polygons = 0;
        ASSERT_EQ(std::sscanf(line.substr(line.rfind("; ")).c_str(), "; %d points, %d polygons", &points, &polygons),
                  2)
            << line;
        EXPECT_GE(points, 4) << line;
        EXPECT_GE(polygons, 2) << line;
        ++objects;
      }
      EXPECT_GT(objects, 0) << r.out;
    }
    ExpectNothingUntracked(top);
  }
};

TEST_F(DocumentedExamplesTest, ReadmeExamplesRunAsWritten) {
  std::ifstream in(fs::path(VEMRO_IMPORT_SCRIPT).parent_path().parent_path() / "README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  RunInOrder(CommandLines(readme), "readme");
}

TEST_F(DocumentedExamplesTest, HelpExamplesRunAsWritten) {
  const vemrotest::ProgramRun help = vemrotest::RunProgram("/bin/bash", std::vector<std::string>{VEMRO_IMPORT_SCRIPT, "--help"});
  ASSERT_EQ(help.status, 0) << help.out;
  const std::vector<std::string> lines = CommandLines(help.out);
  // The sample and at least one import with instances.
  ASSERT_GE(lines.size(), 3u) << help.out;
  RunInOrder(lines, "help");
}

// The README says what a machine needs as scripts/setup has it: every package it installs and the
// source list it adds; and it puts the user's commands before the tools of the project's own work,
// with what the system does not do last.
TEST_F(DocumentedExamplesTest, ReadmeSaysWhatSetupInstallsAndPutsTheUsersCommandsFirst) {
  const fs::path top = fs::path(VEMRO_IMPORT_SCRIPT).parent_path().parent_path();
  std::ifstream readmeIn(top / "README.md");
  const std::string readme((std::istreambuf_iterator<char>(readmeIn)), std::istreambuf_iterator<char>());
  std::ifstream setupIn(top / "scripts/setup");
  const std::string setup((std::istreambuf_iterator<char>(setupIn)), std::istreambuf_iterator<char>());
  const size_t needs = readme.find("\n## What a machine needs\n");
  const size_t commands = readme.find("\n## Commands\n");
  const size_t tools = readme.find("\n## Tools for the project's own work\n");
  const size_t notDone = readme.find("\n## What the system does not do (yet)\n");
  ASSERT_NE(needs, std::string::npos);
  ASSERT_LT(needs, commands);
  ASSERT_LT(commands, tools);
  ASSERT_LT(tools, notDone);
  EXPECT_EQ(readme.find("\n## ", notDone + 1), std::string::npos);
  const std::string machine = readme.substr(needs, commands - needs);
  // The packages of both lists in scripts/setup: pkgs=(...) and pkgs+=(...).
  std::vector<std::string> packages;
  for (size_t at = setup.find("pkgs"); at != std::string::npos; at = setup.find("pkgs", at + 1)) {
    const size_t open = setup.find('(', at);
    if (open == std::string::npos || setup.find_first_not_of("+=", at + 4) != open) continue;
    std::istringstream words(setup.substr(open + 1, setup.find(')', open) - open - 1));
    for (std::string word; words >> word;) packages.push_back(word);
  }
  ASSERT_GE(packages.size(), 10u) << setup;
  for (const std::string& package : packages) EXPECT_THAT(machine, ::testing::HasSubstr(package));
  // The list it writes with tee.
  const size_t tee = setup.find("tee /etc/apt/sources.list.d/");
  ASSERT_NE(tee, std::string::npos);
  const size_t list = tee + 4;
  EXPECT_THAT(machine, ::testing::HasSubstr(setup.substr(list, setup.find_first_of(" \n", list) - list)));
  // The user's commands in their section, the project's own tools in theirs.
  for (const char* command : {"- Main command:", "- `vemro-host [", "- Examples,", "- Test:"}) {
    SCOPED_TRACE(command);
    const size_t at = readme.find(command);
    EXPECT_GT(at, commands);
    EXPECT_LT(at, tools);
  }
  for (const char* tool : {"- Allocation sweep:", "- Fuzzing:", "- Benchmarks:", "- Thread checks:"}) {
    SCOPED_TRACE(tool);
    const size_t at = readme.find(tool);
    EXPECT_GT(at, tools);
    EXPECT_LT(at, notDone);
  }
}

// Every change moves the number of tests: the README quotes none.
TEST_F(DocumentedExamplesTest, ReadmeQuotesNoCountOfTests) {
  std::ifstream in(fs::path(VEMRO_IMPORT_SCRIPT).parent_path().parent_path() / "README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A number (digits and commas), blanks, then "tests" or "test cases" as a word.
  for (const std::string word : {"tests", "test cases"}) {
    for (size_t at = readme.find(word); at != std::string::npos; at = readme.find(word, at + 1)) {
      const size_t end = at + word.size();
      if (end < readme.size() && (std::isalnum(static_cast<unsigned char>(readme[end])) || readme[end] == '_'))
        continue;
      size_t from = at;
      while (from > 0 && readme[from - 1] == ' ') --from;
      if (from == at || from == 0 || !std::isdigit(static_cast<unsigned char>(readme[from - 1]))) continue;
      size_t start = from;
      while (start > 0 && (std::isdigit(static_cast<unsigned char>(readme[start - 1])) || readme[start - 1] == ','))
        --start;
      ADD_FAILURE() << "the README quotes a count: " << readme.substr(start, end - start);
    }
  }
}

// The sweep's help is its header comment, and nothing of the code below it.
TEST_F(DocumentedExamplesTest, AllocSweepHelpIsItsHeaderAlone) {
  const std::string script = (fs::path(VEMRO_IMPORT_SCRIPT).parent_path() / "alloc-sweep").string();
  const vemrotest::ProgramRun help =
      vemrotest::RunProgram("/bin/bash", std::vector<std::string>{script, "--help"});
  ASSERT_EQ(help.status, 0) << help.out;
  EXPECT_THAT(help.out, ::testing::StartsWith("The full allocation sweep:"));
  EXPECT_THAT(help.out, ::testing::EndsWith("\nVEMRO_BUILD_DIR: the build folder (default build/).\n"));
}

#endif

}  // namespace
}  // namespace importtest
