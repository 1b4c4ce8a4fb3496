/*
 * Turns the command line into an Options in one pass from left to right, touching no file, and
 * holds the usage texts. Settings may stand anywhere among the actions, while the actions keep
 * their given order, which is the order they run in. The first bad word ends the pass with its
 * message, and whatever was stored before it stays in the Options, so a caller uses them only
 * after true.
 */
#include "runner_options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace runner {

namespace {

// The whole text must be one decimal number within int: "12x" stops at the x and is refused, and
// out keeps its old value on every failure. Leading white space and a sign pass, as strtol takes
// them.
bool ParseInt(const std::string& text, int& out) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // Without the test for empty text, "" would pass as 0, since strtol then leaves end on the
  // terminator. The int bounds matter where long is wider than int.
  if (text.empty() || errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// An option that ParseOptions learns must be listed here too, or a forgotten value before it would
// swallow it as that value.
bool IsOption(const std::string& word) {
  static const char* const kOptions[] = {"--home",   "--plugin", "--answer",  "--instance",      "--open",
                                         "--import", "--command", "--select", "--save",          "--load",
                                         "--tree",   "--materials", "--plugins", "--cancel-dialog", "--help"};
  for (const char* option : kOptions)
    if (word == option) return true;
  return false;
}

bool NamesAFileOrFolder(const std::string& option) {
  return option == "--home" || option == "--plugin" || option == "--open" || option == "--import" ||
         option == "--save" || option == "--load";
}

}  // namespace

bool OnlyBlanks(const std::string& name) {
  // The search finds nothing in an empty name either, so that case is ruled out first.
  return !name.empty() && name.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

const char* Usage() {
  return "usage: vemro-host [--home DIR] [--plugin DIR] [--answer ID=VALUE ...]\n"
         "                  [--instance GROUP=object|instance|protected|none ...] [--cancel-dialog]\n"
         "                  ACTION...\n"
         "  --home DIR         folder of the stored settings (default: $VEMRO_HOST_HOME, else\n"
         "                     ~/.vemro-host)\n"
         "  --answer ID=VALUE  set gadget ID of the dialog that has it (on/off or 1/0, decimal\n"
         "                     numbers, text)\n"
         "  --instance G=C     the instance dialog's choice for group G\n"
         "  --cancel-dialog    cancel the dialogs instead of confirming them\n"
         "actions, run in order; the first that fails ends the run:\n"
         "  --open FILE        File > Open of FILE\n"
         "  --import FILE      the import command, its file dialog answered with FILE\n"
         "  --command ID       run a registered command on the active document (if enabled)\n"
         "  --select NAME      select the objects of that name in the active document\n"
         "  --tree             print the active document's object tree\n"
         "  --materials        print the active document's materials\n"
         "  --save FILE.c4d    save the active document\n"
         "  --load FILE.c4d    load a .c4d file as the active document\n"
         "  --plugins          list the registered plug-ins\n";
}

const char* UsagePointer() { return "usage: vemro-host [options] ACTION... (--help for more)\n"; }

bool ParseOptions(int argc, char** argv, Options& options, std::string& error, bool& wholeUsage) {
  wholeUsage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the word after the option and moves i past it, so the loop never reads a value as an
    // option. On failure, error is set and both i and out stay as they were.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      // "--answer --open f": the value was left out, not given as "--open".
      if (IsOption(argv[i + 1])) {
        error = arg + " needs " +
                (arg == "--answer" ? "ID=VALUE" : arg == "--instance" ? "GROUP=CHOICE" : "a value") +
                " before " + argv[i + 1];
        return false;
      }
      // An empty name (an unset variable) names nothing: an empty home would be the default one,
      // and an empty save target would fail only after the import.
      if (argv[i + 1][0] == '\0' && NamesAFileOrFolder(arg)) {
        error = arg + " needs " +
                (arg == "--home" ? "a folder" : arg == "--plugin" ? "a library or a folder" : "a file") +
                ", not an empty name";
        return false;
      }
      if (arg == "--home" && OnlyBlanks(argv[i + 1])) {
        error = arg + " needs a folder, not a name made only of blanks";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--home") {
      if (!value(options.home)) return false;
    } else if (arg == "--plugin") {
      if (!value(options.plugin)) return false;
    } else if (arg == "--answer") {
      if (!value(v)) return false;
      // The first '=' parts them, so a text may hold more of them: "12=a=b" gives gadget 12 the
      // text "a=b".
      const size_t eq = v.find('=');
      int id = 0;
      if (eq == std::string::npos || !ParseInt(v.substr(0, eq), id)) {
        error = "--answer takes ID=VALUE, not " + v;
        return false;
      }
      // Answers act in their order, as a person's clicks: a second one for a gadget would undo
      // the first without a word.
      for (const auto& given : options.answers)
        if (given.first == id) {
          error = "--answer " + std::to_string(id) + ": gadget " + std::to_string(id) +
                  " is answered twice, --answer " + std::to_string(id) + "=" + given.second + " and --answer " + v +
                  "; give one answer per gadget";
          return false;
        }
      options.answers.emplace_back(id, v.substr(eq + 1));
    } else if (arg == "--instance") {
      if (!value(v)) return false;
      // Here the last '=' parts them, because a group's name may hold one: "A=B=object" is group
      // "A=B" with choice "object". The choice itself is not checked here.
      const size_t eq = v.rfind('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--instance takes GROUP=CHOICE, not " + v;
        return false;
      }
      options.instances.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (arg == "--help" || arg == "-h") {
      // Help ends the parse at once with success: later words go unread and no action is needed.
      options.help = true;
      return true;
    } else if (arg == "--cancel-dialog") {
      options.cancelDialogs = true;
    } else if (arg == "--open" || arg == "--import" || arg == "--save" || arg == "--load" ||
               arg == "--select") {
      if (!value(v)) return false;
      // The name is the option without its dashes, "--save" becoming "save", which the code that
      // handles actions compares with.
      options.actions.push_back({arg.substr(2), v});
    } else if (arg == "--command") {
      int id = 0;
      if (!value(v) || !ParseInt(v, id)) {
        // A message from value() is kept, so error must come in empty, or a bad id would go
        // without its own. The id is parsed only as a check; the action carries the text.
        if (error.empty()) error = "--command takes a plug-in id, not " + v;
        return false;
      }
      options.actions.push_back({"command", v});
    } else if (arg == "--tree" || arg == "--materials" || arg == "--plugins") {
      options.actions.push_back({arg.substr(2), std::string()});
    } else {
      error = "unknown option " + arg;
      wholeUsage = true;
      return false;
    }
  }
  if (options.actions.empty()) {
    error = "no action given";
    wholeUsage = true;
    return false;
  }
  return true;
}

}  // namespace runner
