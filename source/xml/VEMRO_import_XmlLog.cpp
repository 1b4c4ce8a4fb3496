/*
 * Formats printf-style messages and hands the finished text to one process-wide sink. Message
 * arguments held as String go through LogText, which owns a UTF-8 copy for as long as it lives.
 */
#include "VEMRO_import_XmlLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "c4d_memory.h"

namespace scenedoc {

namespace {
ConverterLogSink g_sink = nullptr;
}  // namespace

void SetConverterLogSink(ConverterLogSink sink) { g_sink = sink; }

ConverterLogSink GetConverterLogSink() { return g_sink; }

void ConverterLog(const Char* format, ...) {
  // Formatting costs something, and the library's build discards everything: skip it there.
  if (!g_sink || !format) return;
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so a second formatting pass needs its own copy.
  va_copy(again, args);
  char small[512];
  const int needed = std::vsnprintf(small, sizeof(small), format, args);
  va_end(args);
  if (needed < 0) {
    va_end(again);
    return;
  }
  // needed leaves out the terminator: 511 characters still fit here, 512 take the heap path.
  if (static_cast<size_t>(needed) < sizeof(small)) {
    va_end(again);
    g_sink(small);
    return;
  }
  std::vector<char> big(static_cast<size_t>(needed) + 1);
  std::vsnprintf(big.data(), big.size(), format, again);
  va_end(again);
  g_sink(big.data());
}

LogText::LogText(const String& text) : _text(text.GetCStringCopy(STRING_ENCODING_UTF8)) {}

LogText::~LogText() {
  if (_text) MemFree(_text);
}

}  // namespace scenedoc
