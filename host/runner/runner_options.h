// The command line of vemro-host.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace runner {

struct Action {
  std::string name;  // "open", "import", "command", "tree", "materials", "save", "load"
  std::string argument;
};

struct Options {
  std::string home;
  std::string plugin;  // a plug-in library or a folder of them
  std::vector<std::pair<int, std::string>> answers;
  std::vector<std::pair<std::string, std::string>> instances;  // group name, choice
  bool cancelDialogs = false;
  std::vector<Action> actions;
  bool help = false;
};

// A name made only of white space (blanks, tabs, line breaks): as a home it names no folder one
// means. A file name drops its trailing blanks, so a home of blanks would be the folder it is
// taken against; one of tabs, an unseen folder there.
bool OnlyBlanks(const std::string& name);

// Parses argv; false with a message in error for a bad command line, and wholeUsage set where
// the words themselves are not known (an unknown option, no action), so that the usage helps.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error, bool& wholeUsage);
const char* Usage();
// The one line that follows a refused value: the usage is known, the value was wrong.
const char* UsagePointer();

}  // namespace runner
