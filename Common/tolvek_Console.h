// Console output of the makers' common library: every console line of the plug-in goes through
// these two functions to the host's console.
#pragma once

#include "host_types.h"

// Console lines carry names and texts from scene files: every control character left in a line
// (below 0x20, 0x7F and the C1 range 0x80-0x9F) is written as '?', so a file can neither start a
// line of its own nor send escape sequences to a terminal.

// Formats like printf into a 2048-byte buffer (longer output is cut to 2047 characters), removes
// every newline and writes the text as one console line.
void ConsolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the String as one console line.
void ConsolePrintString(const host::String& text);
// The text with each control character replaced by '?'.
host::String ReplaceControlCharacters(const host::String& text);
// Deletes every newline character (code 10) in place; null does nothing.
void RemoveNewlines(char* text);
