// Operating-system services behind the library's clock, time zone and identifier functions.
// The calendar arithmetic itself (day numbers, weekdays, local/UTC shifts) is platform-neutral
// and lives in c4d_datetime.cpp; each platform only answers these questions.
// Instants are signed 64-bit seconds since 1970-01-01 00:00:00 UTC, so dates before 1970 and
// after 2038 are representable everywhere.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {
namespace platform {

// Prepares the process's time-zone settings (tzset or the system zone cache). Safe to call
// more than once; the library calls it once before its first local-time query.
void TimeZoneInit();

// The current instant from the system clock, whole seconds since 1970-01-01 00:00:00 UTC.
Int64 TimeNowSeconds();

// The offset of local time from UTC, in seconds east of Greenwich (local = UTC + offset),
// in force at the given UTC instant, daylight saving included. Must answer for any instant
// (a platform whose calendar services have a narrower range uses the offset at the nearest
// instant it can answer for). False only when no time zone can be determined.
Bool TimeZoneOffsetAt(Int64 utcSeconds, Int32& offsetSeconds);

// Fills the 16 bytes with a new identifier from the system's GUID/UUID generator.
// False when the generator failed; the bytes are then unspecified.
Bool GenerateGuid(UChar (&bytes)[16]);

}  // namespace platform
}  // namespace scenedoc
