// Millisecond timer and local wall clock of the macOS build.
#include <CoreAudio/HostTime.h>
#include <CoreFoundation/CoreFoundation.h>

#include <cmath>

#include "platform_system.h"
#include "time_mac_zone.h"

namespace scenedoc {
namespace platform {

Int64 Milliseconds() {
  // The frequency is asked each time: it is a constant of the machine and cheap to get.
  const double factor = 1000.0 / AudioGetHostClockFrequency();
  return static_cast<Int64>(static_cast<double>(AudioGetCurrentHostTime()) * factor);
}

void LocalTimeParts(UInt16 (&parts)[6]) {
  CFTimeZoneRef zone = macos::SystemTimeZone();
  const CFGregorianDate date = CFAbsoluteTimeGetGregorianDate(CFAbsoluteTimeGetCurrent(), zone);
  // Without a zone the date is UTC, which is still a valid clock reading.
  parts[0] = static_cast<UInt16>(date.year < 0 ? 0 : (date.year > 65535 ? 65535 : date.year));
  parts[1] = static_cast<UInt16>(date.month);
  parts[2] = static_cast<UInt16>(date.day);
  parts[3] = static_cast<UInt16>(date.hour);
  parts[4] = static_cast<UInt16>(date.minute);
  parts[5] = static_cast<UInt16>(std::floor(date.second));
}

}  // namespace platform
}  // namespace scenedoc
