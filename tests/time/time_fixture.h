// Calendar values for the time tests.
#pragma once

#include <cstdio>
#include <string>

#include "c4d_datetime.h"

namespace timetest {

using scenedoc::DateTimeData;
using scenedoc::Int32;

// Stores the fields unchecked, so tests can also build impossible dates such as month 13. Without
// a time it means midnight.
inline DateTimeData Date(Int32 y, Int32 mo, Int32 d, Int32 h = 0, Int32 mi = 0, Int32 s = 0) {
  DateTimeData date;
  date.year = y;
  date.month = mo;
  date.day = d;
  date.hour = h;
  date.minute = mi;
  date.second = s;
  return date;
}

// Six fields of at most 11 characters, five separators and the terminator need 72 bytes, so even
// extreme records fit.
inline std::string Text(const DateTimeData& d) {
  char buffer[96];
  std::snprintf(buffer, sizeof(buffer), "%d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return buffer;
}

}  // namespace timetest

using timetest::Date;
using timetest::Text;
