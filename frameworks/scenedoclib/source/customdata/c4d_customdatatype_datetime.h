// The date and time data type (1009398): a DateTimeData payload with parameter access to the
// time of day and the day number.
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_datetime.h"
#include "scenedoc_types.h"

namespace scenedoc {

class GeData;
class HyperFile;
class LinkTranslation;
class ParameterPath;

enum : Int32 {
  DATETIME_PARAM_TIMEOFDAY = 10001,  // Float: fraction of the day
  DATETIME_PARAM_DAYNUMBER = 10002,  // Int32: days since 1970-01-01
  DATETIME_DESCFLAGS_DONE = 2,       // set in the flags by both parameter operations
};

class DateTimeDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_DATETIME;
  static Int32 GetId() { return TYPE_ID; }

  // 2000-01-01 00:00:00.
  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when either payload is null or the dates are the same, else 1.
  static Int32 CompareData(const void* a, const void* b);
  // Six Int32 values: year, month, day, hour, minute, second.
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

  static const CustomDataTypeHandlers& GetHandlers();

  // Reads the time of day or the day number by the path's first id (others leave out as it is);
  // sets DATETIME_DESCFLAGS_DONE in flags. False for a null date.
  static Bool GetParameter(const DateTimeData* date, const ParameterPath& path, GeData& out, Int32& flags);
  // Replaces the time of day or the day number and rebuilds the date from the new day number.
  static Bool SetParameter(DateTimeData* date, const ParameterPath& path, const GeData& value, Int32& flags);
};

}  // namespace scenedoc
