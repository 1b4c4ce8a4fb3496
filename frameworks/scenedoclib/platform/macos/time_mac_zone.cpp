// Time zone and clock of the macOS build, through the system calendar.
#include "time_mac_zone.h"

#include <atomic>
#include <cmath>

#include "platform_time.h"

namespace scenedoc {
namespace macos {

CFTimeZoneRef SystemTimeZone() {
  static std::atomic<CFTimeZoneRef> cached{nullptr};
  CFTimeZoneRef zone = cached.load(std::memory_order_acquire);
  if (zone) return zone;
  CFTimeZoneRef fresh = CFTimeZoneCopySystem();
  if (!fresh) return nullptr;
  // Two first callers may race; the loser gives its copy back.
  if (!cached.compare_exchange_strong(zone, fresh, std::memory_order_acq_rel)) {
    CFRelease(fresh);
    return zone;
  }
  return fresh;
}

}  // namespace macos

namespace platform {

void TimeZoneInit() { macos::SystemTimeZone(); }

Int64 TimeNowSeconds() {
  return static_cast<Int64>(std::floor(CFAbsoluteTimeGetCurrent() + macos::kUnixToAbsoluteTime));
}

Bool TimeZoneOffsetAt(Int64 utcSeconds, Int32& offsetSeconds) {
  CFTimeZoneRef zone = macos::SystemTimeZone();
  if (!zone) return false;
  const CFAbsoluteTime at = static_cast<double>(utcSeconds) - macos::kUnixToAbsoluteTime;
  offsetSeconds = static_cast<Int32>(CFTimeZoneGetSecondsFromGMT(zone, at));
  return true;
}

}  // namespace platform
}  // namespace scenedoc
