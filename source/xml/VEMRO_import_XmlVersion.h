// A mapping version: main and sub number, and the key text it was made from ("1_9").
#pragma once

#include "c4d_string.h"

namespace scenedoc {

struct XmlVersion {
  Int32 main = 0;
  Int32 sub = 0;
  String key;

  XmlVersion() = default;
  // Parses "main_sub"; a key of any other form logs and leaves 0 and 0.
  explicit XmlVersion(const String& versionKey);
  // The key is main and sub in decimal joined by "_" (signs kept: -1 and 3 give "-1_3").
  XmlVersion(Int32 mainNumber, Int32 subNumber);

  // Older means a smaller main, or the same main and a smaller sub.
  Bool IsOlderThan(const XmlVersion& other) const {
    return main < other.main || (main == other.main && sub < other.sub);
  }
};

}  // namespace scenedoc
