// Local time and UTC. All shifts run on 64-bit seconds with the library's own calendar, so they
// work for any date; the platform only tells the zone's offset at an instant.
#include <cmath>

#include "c4d_datetime.h"
#include "c4d_datetime_calendar.h"
#include "c4d_debug.h"
#include "platform_time.h"

namespace scenedoc {

namespace {

TimeSource g_timeSource = nullptr;
void* g_timeSourceData = nullptr;
Bool g_timeZoneReady = false;

void EnsureTimeZone() {
  if (g_timeZoneReady) return;
  g_timeZoneReady = true;
  platform::TimeZoneInit();
}

Int64 Now() { return g_timeSource ? g_timeSource(g_timeSourceData) : platform::TimeNowSeconds(); }

// The UTC instant of local seconds. A local time that occurs twice (clocks turned back) is taken
// as daylight saving time, the earlier instant; one that does not occur (clocks turned forward)
// is read with the offset in force before the change.
Bool LocalSecondsToUtc(Int64 local, Int64& utc) {
  EnsureTimeZone();
  // Offsets a day either side bracket every candidate: no zone is more than a day off UTC.
  Int32 before = 0;
  Int32 after = 0;
  if (!platform::TimeZoneOffsetAt(local - 86400, before) || !platform::TimeZoneOffsetAt(local + 86400, after))
    return false;
  Int32 probe = 0;
  if (!platform::TimeZoneOffsetAt(local - before, probe)) return false;
  const Int32 candidates[3] = {before, after, probe};
  Bool found = false;
  Int32 best = 0;
  for (Int32 offset : candidates) {
    Int32 actual = 0;
    if (!platform::TimeZoneOffsetAt(local - offset, actual) || actual != offset) continue;
    if (!found || offset > best) best = offset;
    found = true;
  }
  utc = local - (found ? best : before);
  return true;
}

Bool UtcSecondsToLocal(Int64 utc, Int64& local) {
  EnsureTimeZone();
  Int32 offset = 0;
  if (!platform::TimeZoneOffsetAt(utc, offset)) return false;
  local = utc + offset;
  return true;
}

}  // namespace

void SetTimeSource(TimeSource source, void* userData) {
  g_timeSource = source;
  g_timeSourceData = source ? userData : nullptr;
}

void ResetTimeSource() { SetTimeSource(nullptr, nullptr); }

void GetLocalDateTime(DateTimeData* out) {
  EnsureTimeZone();
  if (out == nullptr) return;
  const Int64 now = Now();
  Int64 local = now;
  if (!UtcSecondsToLocal(now, local)) local = now;  // no zone: the clock's own time
  calendar::RecordFromSeconds(local, *out);
}

Bool GetUtcDateTime(DateTimeData& out) {
  // Straight from the instant: a detour through local time would be an hour off in the hour
  // that occurs twice when the clocks are turned back.
  calendar::RecordFromSeconds(Now(), out);
  return true;
}

Bool DateTimeData::LocalToUtc(DateTimeData& out) const {
  Int64 utc = 0;
  if (!LocalSecondsToUtc(calendar::SecondsFromRecord(*this), utc)) {
    SCENEDOC_DEBUGSTOP("c4d_datetime");
    out = *this;
    return false;
  }
  calendar::RecordFromSeconds(utc, out);
  return true;
}

Bool DateTimeData::UtcToLocal(DateTimeData& out) const {
  Int64 local = 0;
  if (!UtcSecondsToLocal(calendar::SecondsFromRecord(*this), local)) {
    SCENEDOC_DEBUGSTOP("c4d_datetime");
    out = *this;
    return false;
  }
  calendar::RecordFromSeconds(local, out);
  return true;
}

Int64 DateTimeData::ToTime() const {
  Int64 utc = 0;
  if (!LocalSecondsToUtc(calendar::SecondsFromRecord(*this), utc)) return -1;
  return utc;
}

void DateTimeData::FromTime(UInt32 seconds, Bool datePart, Bool timePart, DateTimeData* outCopy) {
  Int64 local = 0;
  if (UtcSecondsToLocal(static_cast<Int64>(seconds), local)) {
    DateTimeData converted;
    calendar::RecordFromSeconds(local, converted);
    CopyDateTimeParts(*this, converted, datePart, timePart);
  }
  if (outCopy != nullptr) *outCopy = *this;
}

}  // namespace scenedoc
