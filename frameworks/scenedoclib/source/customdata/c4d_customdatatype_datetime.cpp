// The date and time data type: handler set and parameter access. The file handlers live with the
// file layer.
#include "c4d_customdatatype_datetime.h"

#include <cmath>

#include "c4d_gedata.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

// Day number of 1970-01-01.
constexpr Float kUnixEpochDay = 2440588.0;

}  // namespace

void* DateTimeDataTypeClass::AllocData() { return NewObj<DateTimeData>(); }

void DateTimeDataTypeClass::FreeData(void* data) {
  DateTimeData* p = static_cast<DateTimeData*>(data);
  DeleteObj(p);
}

Bool DateTimeDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  if (!source || !destination) return false;
  *static_cast<DateTimeData*>(destination) = *static_cast<const DateTimeData*>(source);
  return true;
}

// The result tells same from different and gives no order in time.
Int32 DateTimeDataTypeClass::CompareData(const void* a, const void* b) {
  if (!a || !b) return 0;
  return static_cast<const DateTimeData*>(a)->IsDifferent(*static_cast<const DateTimeData*>(b)) ? 1 : 0;
}

// The set is built on the first call and lives until the program ends, so the reference may be
// kept.
const CustomDataTypeHandlers& DateTimeDataTypeClass::GetHandlers() {
  static const CustomDataTypeHandlers handlers{TYPE_ID, &AllocData, &FreeData, &CopyData, &CompareData,
                                               &WriteData, &ReadData};
  return handlers;
}

Bool DateTimeDataTypeClass::GetParameter(const DateTimeData* date, const ParameterPath& path, GeData& out,
                                         Int32& flags) {
  if (!date) return false;
  const Float day = date->ToJulianDay();
  switch (path.GetLevel(0).id) {
    // Rounding down rather than towards zero keeps the fraction from 0 up to 1. Day 2440587.75,
    // before the epoch, gives 0.75 here and -1 as day number.
    case DATETIME_PARAM_TIMEOFDAY: out.SetFloat(day - std::floor(day)); break;
    case DATETIME_PARAM_DAYNUMBER: {
      // Saturated: a far-off year must not overflow the conversion.
      const Float days = std::floor(day) - kUnixEpochDay;
      // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an Int32
      // literal.
      out.SetInt32(days >= 2147483647.0 ? 2147483647 : days <= -2147483648.0 ? -2147483647 - 1 : Int32(days));
      break;
    }
    default: break;
  }
  flags |= DATETIME_DESCFLAGS_DONE;
  return true;
}

Bool DateTimeDataTypeClass::SetParameter(DateTimeData* date, const ParameterPath& path, const GeData& value,
                                         Int32& flags) {
  if (!date) return false;
  Float day = date->ToJulianDay();
  const Float whole = std::floor(day);
  switch (path.GetLevel(0).id) {
    // The value is not wrapped: 1.25 moves the date to the next day at a quarter of the day.
    case DATETIME_PARAM_TIMEOFDAY: day = whole + value.GetFloat(); break;
    // The time of day is kept. With day 2440589.75, setting 10 gives 10 + 0.75 + 2440588 =
    // 2440598.75.
    case DATETIME_PARAM_DAYNUMBER: day = value.GetFloat() + (day - whole) + kUnixEpochDay; break;
    default: break;
  }
  // Also reached for an unknown id, where the date is rebuilt from its own day number.
  date->FromJulianDay(day);
  flags |= DATETIME_DESCFLAGS_DONE;
  return true;
}

}  // namespace scenedoc
