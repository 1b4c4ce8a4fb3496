#include "tolvek_Console.h"

#include <cstdarg>
#include <cstdio>

#include "host_console.h"

namespace {

constexpr int kConsoleBufferSize = 2048;

}  // namespace

void RemoveNewlines(char* text) {
  if (text == nullptr) return;
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in)
    if (*in != '\n') *out++ = *in;
  *out = '\0';
}

void ConsolePrint(const char* format, ...) {
  if (format == nullptr) return;
  char buffer[kConsoleBufferSize];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts at the buffer's end and always terminates.
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (written < 0) buffer[0] = '\0';
  RemoveNewlines(buffer);
  host::ConsoleOutput(host::String(buffer, scenedoc::STRING_ENCODING_UTF8), host::CONSOLE_APPLICATION);
}

void ConsolePrintString(const host::String& text) {
  host::ConsoleOutput(text, host::CONSOLE_APPLICATION);
}
