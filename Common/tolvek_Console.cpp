/*
 * Turns text into single, cleaned lines for the host's console. ConsolePrint formats into a stack
 * buffer, strips newlines and passes the text as UTF-8 to ConsolePrintString, which replaces the
 * control characters still left just before output. Newlines have to go first, or each would show
 * up as '?'.
 */
#include "tolvek_Console.h"

#include <cstdarg>
#include <cstdio>

#include "host_console.h"

namespace {

constexpr int kConsoleBufferSize = 2048;

bool IsControlCharacter(host::UInt16 c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

}  // namespace

void RemoveNewlines(char* text) {
  if (text == nullptr) return;
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in)
    if (*in != '\n') *out++ = *in;
  *out = '\0';
}

host::String ReplaceControlCharacters(const host::String& text) {
  host::Int32 first = 0;
  while (first < text.GetLength() && !IsControlCharacter(text.ConstCharRefAt(first).GetChar())) ++first;
  // Text without control characters, the empty one included, leaves here before a second String is
  // made.
  if (first == text.GetLength()) return text;
  host::String clean = text;
  for (host::Int32 i = first; i < clean.GetLength(); ++i)
    if (IsControlCharacter(clean.ConstCharRefAt(i).GetChar())) clean.CharRefAt(i) = host::UInt16('?');
  return clean;
}

void ConsolePrint(const char* format, ...) {
  if (format == nullptr) return;
  char buffer[kConsoleBufferSize];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts at the buffer's end and always terminates.
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // A negative result means the formatting failed, so an empty line is printed rather than
  // whatever the buffer holds.
  if (written < 0) buffer[0] = '\0';
  RemoveNewlines(buffer);
  ConsolePrintString(host::String(buffer, scenedoc::STRING_ENCODING_UTF8));
}

void ConsolePrintString(const host::String& text) {
  host::ConsoleOutput(ReplaceControlCharacters(text), host::CONSOLE_APPLICATION);
}
