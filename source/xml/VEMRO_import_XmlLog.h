// The converter log: the one printf-style sink through which the conversion engine reports.
// The material-file library leaves it silent; the plug-in's build routes it to the host console
// by installing a sink.
#pragma once

#include "c4d_string.h"

namespace scenedoc {

// Receives one formatted message (line break included, as the message was written).
using ConverterLogSink = void (*)(const Char* message);

// Installs the sink; null discards every message (the default).
void SetConverterLogSink(ConverterLogSink sink);
ConverterLogSink GetConverterLogSink();

void ConverterLog(const Char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// UTF-8 form of a String for a message argument; an empty String reads as "".
class LogText {
 public:
  explicit LogText(const String& text);
  ~LogText();
  LogText(const LogText&) = delete;
  LogText& operator=(const LogText&) = delete;
  const Char* c_str() const { return _text ? _text : ""; }

 private:
  Char* _text;
};

}  // namespace scenedoc
