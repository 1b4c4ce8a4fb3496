// Captures the converter log for the length of a test.
#pragma once

#include <string>
#include <vector>

#include "VEMRO_import_XmlLog.h"

class LogCapture {
 public:
  LogCapture() {
    lines().clear();
    scenedoc::SetConverterLogSink(&LogCapture::Receive);
  }
  ~LogCapture() { scenedoc::SetConverterLogSink(nullptr); }

  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines());
    return taken;
  }

 private:
  // The sink is a static function without a context argument, so the lines live in one static
  // buffer shared by all instances. The constructor therefore empties it before installing the
  // sink.
  static std::vector<std::string>& lines() {
    static std::vector<std::string> captured;
    return captured;
  }
  static void Receive(const char* message) { lines().push_back(message); }
};
