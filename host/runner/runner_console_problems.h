// The warnings and errors a run's console received, told once at the run's end: among a hundred
// console lines on standard output, an import that finished with a texture it could not write
// looks like any other.
#pragma once

#include <string>

#include "host_types.h"

namespace runner {

// The text as one line: its control characters shown as '?'. May throw std::bad_alloc.
std::string ShownOnOneLine(const host::String& text);

class ConsoleProblems {
 public:
  // One console line as it is recorded: a warning or an error is one that begins "Warning:",
  // "Error:" or "Fatal:", as the plug-ins write them. May throw std::bad_alloc for the first.
  void Note(const host::String& line);
  // When the console received any: one line on standard error saying how many and the first (its
  // control characters shown as '?').
  void Tell() const;

 private:
  long long _count = 0;
  std::string _first;
};

}  // namespace runner
