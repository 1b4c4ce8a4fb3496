// Clock, time zone and identifiers on Windows: the C run-time's 64-bit time functions and the
// COM GUID generator.
#ifdef _WIN32

#include <windows.h>
#include <objbase.h>
#include <time.h>

#include <cstring>

#include "platform_time.h"

namespace scenedoc {
namespace platform {

namespace {

// _localtime64_s and _mkgmtime64 answer for 1970-01-01 to 3000-12-31; instants outside take the
// offset of the nearest day the run-time can convert (two days' margin keeps the local time of
// any zone inside as well).
constexpr __int64 kFirstInstant = 2 * 86400;
constexpr __int64 kLastInstant = 32535215999LL - 2 * 86400;

}  // namespace

void TimeZoneInit() { _tzset(); }

Int64 TimeNowSeconds() { return static_cast<Int64>(_time64(nullptr)); }

Bool TimeZoneOffsetAt(Int64 utcSeconds, Int32& offsetSeconds) {
  __int64 t = utcSeconds;
  if (t < kFirstInstant) t = kFirstInstant;
  if (t > kLastInstant) t = kLastInstant;
  struct tm local;
  std::memset(&local, 0, sizeof(local));
  if (_localtime64_s(&local, &t) != 0) return false;
  // The local fields read as UTC, minus the instant, are the offset.
  const __int64 asUtc = _mkgmtime64(&local);
  if (asUtc == -1) return false;
  offsetSeconds = static_cast<Int32>(asUtc - t);
  return true;
}

Bool GenerateGuid(UChar (&bytes)[16]) {
  GUID guid;
  if (CoCreateGuid(&guid) != S_OK) return false;
  static_assert(sizeof(guid) == 16, "a GUID is 16 bytes");
  std::memcpy(bytes, &guid, sizeof(bytes));
  return true;
}

}  // namespace platform
}  // namespace scenedoc

#endif  // _WIN32
