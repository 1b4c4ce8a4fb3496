// File handlers of the custom data types built into the library: unit scale, value array and
// date and time. Each writes its values only; the value's chunk is written around them.
#include "c4d_customdatatype_datetime.h"
#include "c4d_hyperfile.h"
#include "c4d_unitscale.h"
#include "c4d_valuearray.h"

namespace scenedoc {

// --- Unit scale: real scale, Int32 unit

Bool UnitScaleDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  if (!data || !hf) return false;
  const UnitScaleData* scale = static_cast<const UnitScaleData*>(data);
  return hf->WriteReal(scale->_scale) && hf->WriteInt32(scale->_unit);
}

Bool UnitScaleDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 /*level*/) {
  if (!data || !hf) return false;
  UnitScaleData* scale = static_cast<UnitScaleData*>(data);
  Float value = 0.0;
  if (!hf->ReadReal(value)) return false;
  scale->_scale = value;
  Int32 unit = 0;
  if (!hf->ReadInt32(unit)) return false;
  scale->_unit = unit;
  return true;
}

// --- Value array: Int32 count, then a typed array of Float64

Bool DoubleArrayDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  if (!data || !hf) return false;
  const DoubleArrayData* array = static_cast<const DoubleArrayData*>(data);
  const Int32 count = array->GetCount();
  return hf->WriteInt32(count) &&
         hf->WriteArray(array->GetData(), HYPERFILEARRAY_FLOAT, Int32(sizeof(Float64)), count);
}

// Levels 0 (what this library writes) and 1 hold the same form.
Bool DoubleArrayDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 /*level*/) {
  if (!data || !hf) return false;
  DoubleArrayData* array = static_cast<DoubleArrayData*>(data);
  array->SetCount(0);
  Int32 count = -1;
  if (!hf->ReadInt32(count) || count < 0) return false;
  if (count > 0) {
    // No stored element is shorter than four bytes.
    if (Int64(count) * 4 > hf->GetBytesLeft()) return hf->Fail(BASEFILE_ERROR_READ);
    if (array->GetCapacity() < count && !array->ResetToCapacity(count)) return false;
  }
  if (!array->SetCount(count)) return false;
  return hf->ReadArray(array->GetData(), HYPERFILEARRAY_FLOAT, Int32(sizeof(Float64)), count);
}

// --- Date and time: six Int32 from year to second

Bool DateTimeDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  if (!data || !hf) return false;
  const DateTimeData* d = static_cast<const DateTimeData*>(data);
  for (Int32 v : {d->year, d->month, d->day, d->hour, d->minute, d->second}) hf->WriteInt32(v);
  return true;
}

// Always true: a failed read shows in the file's error.
Bool DateTimeDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 /*level*/) {
  if (!data || !hf) return false;
  DateTimeData* d = static_cast<DateTimeData*>(data);
  for (Int32* v : {&d->year, &d->month, &d->day, &d->hour, &d->minute, &d->second}) hf->ReadInt32(*v);
  return true;
}

}  // namespace scenedoc
