// The system time zone of the macOS build, taken once and kept for the life of the process.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

namespace scenedoc {
namespace macos {

// Null while the system cannot give a zone; asked again on the next call then.
CFTimeZoneRef SystemTimeZone();

// Seconds between 1970-01-01 and the system's absolute-time origin (2001-01-01), both UTC.
constexpr double kUnixToAbsoluteTime = 978307200.0;

}  // namespace macos
}  // namespace scenedoc
