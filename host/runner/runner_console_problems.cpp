#include "runner_console_problems.h"

#include <cstdio>

#include "host_resource_files.h"

namespace runner {

namespace {

bool BeginsWith(const host::String& line, const char* start) {
  host::Int32 i = 0;
  for (; start[i] != '\0'; ++i)
    if (i >= line.GetLength() || line.ConstCharRefAt(i) != host::UInt16(static_cast<unsigned char>(start[i])))
      return false;
  return true;
}

}  // namespace

void ConsoleProblems::Note(const host::String& line) {
  if (!BeginsWith(line, "Warning:") && !BeginsWith(line, "Error:") && !BeginsWith(line, "Fatal:")) return;
  if (_count > 0) {
    ++_count;
    return;
  }
  _first = ShownOnOneLine(line);
  _count = 1;
}

std::string ShownOnOneLine(const host::String& text) {
  // A name from the file in it must not break the line or reach the terminal as a command.
  host::String shown = text;
  for (host::Int32 i = 0; i < shown.GetLength(); ++i) {
    const host::UInt16 c = shown.ConstCharRefAt(i);
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) shown.CharRefAt(i) = host::UInt16('?');
  }
  return host::ToUtf8(shown);
}

void ConsoleProblems::Tell() const {
  if (_count == 0) return;
  if (_count == 1)
    std::fprintf(stderr, "vemro-host: the console received 1 warning or error: %s\n", _first.c_str());
  else
    std::fprintf(stderr, "vemro-host: the console received %lld warnings or errors, the first: %s\n", _count,
                 _first.c_str());
}

}  // namespace runner
