// Launching another program with a file or argument text.
#include <vector>

#include "c4d_filename.h"
#include "c4d_string.h"
#include "c4d_system.h"
#include "platform_system.h"

namespace scenedoc {

namespace {

using Units = std::vector<Utf16Char>;

// The string's units with a terminating 0.
Units TerminatedUnits(const String& s) {
  Int32 n = s.GetLength();
  Units units(static_cast<size_t>(n > 0 ? n : 0) + 1, 0);
  if (n > 0) s.CopyUnits(reinterpret_cast<UInt16*>(units.data()), n);
  return units;
}

// Refuses a command line longer than EXECUTE_COMMANDLINE_MAX units: a cut-off line would start
// the program with a different file or argument than asked for.
Bool Launch(const String& program, const String* arguments, Int32 count) {
  Int64 line = 2 + static_cast<Int64>(program.GetLength());
  for (Int32 i = 0; i < count; ++i) line += 1 + static_cast<Int64>(arguments[i].GetLength());
  if (line > EXECUTE_COMMANDLINE_MAX) return false;
  if (!program.Content()) return false;

  Units programUnits = TerminatedUnits(program);
  std::vector<Units> argumentUnits;
  std::vector<const Utf16Char*> argv;
  argumentUnits.reserve(static_cast<size_t>(count));
  for (Int32 i = 0; i < count; ++i) {
    argumentUnits.push_back(TerminatedUnits(arguments[i]));
    argv.push_back(argumentUnits.back().data());
  }
  return platform::LaunchProgram(programUnits.data(), argv.data(), count);
}

}  // namespace

Bool ExecuteProgram(const Filename& program, const Filename& arguments) {
  String args = arguments.GetString();
  return Launch(program.GetString(), &args, args.GetLength() > 0 ? 1 : 0);
}

Bool ExecuteProgramWithFile(const Filename& program, const Filename& file, Bool merge) {
  String args = file.GetString();
  if (merge) args = String("$$$MERGE$$$") + args;
  return Launch(program.GetString(), &args, args.GetLength() > 0 ? 1 : 0);
}

Bool ExecuteProgramWithArguments(const Filename& program, const Filename& file, const String& more) {
  // Two arguments: no shell splits the text at blanks, and a path with blanks stays one argument.
  String args[2] = {file.GetString(), more};
  return Launch(program.GetString(), args, more.GetLength() > 0 ? 2 : 1);
}

}  // namespace scenedoc
