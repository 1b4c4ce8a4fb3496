// Unit scale values and their handler set. The file handlers live with the file layer.
#include "c4d_unitscale.h"

#include "c4d_memory.h"

namespace scenedoc {

UnitScaleData::UnitScaleData(const UnitScaleData* source) {
  if (source) {
    _scale = source->_scale;
    _unit = source->_unit;
  }
}

UnitScaleData* UnitScaleData::Alloc() {
  UnitScaleData* data = NewObj<UnitScaleData>();
  // Replaces the member default of 2, so a value from the heap starts with unit 3 while a directly
  // constructed one has unit 2.
  if (data) data->_unit = 3;
  return data;
}

void UnitScaleData::Free(UnitScaleData*& data) { DeleteObj(data); }

Bool UnitScaleData::Get(Float& scale, Int32& unit) const {
  scale = _scale;
  unit = _unit;
  return true;
}

Bool UnitScaleData::Set(Float scale, Int32 unit) {
  _scale = scale;
  _unit = unit;
  return true;
}

Bool UnitScaleData::operator==(const UnitScaleData& other) const {
  return _scale == other._scale && _unit == other._unit;  // NaN never equals
}

void* UnitScaleDataTypeClass::AllocData() { return UnitScaleData::Alloc(); }

void UnitScaleDataTypeClass::FreeData(void* data) {
  // Free takes its pointer by reference and nulls it, which needs a typed local. The caller's own
  // pointer keeps its old address and must not be used again.
  UnitScaleData* p = static_cast<UnitScaleData*>(data);
  UnitScaleData::Free(p);
}

// Both objects must exist; the members are assigned directly, so copying a value onto itself
// changes nothing.
Bool UnitScaleDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  if (!source || !destination) return false;
  const UnitScaleData* s = static_cast<const UnitScaleData*>(source);
  UnitScaleData* d = static_cast<UnitScaleData*>(destination);
  d->_scale = s->_scale;
  d->_unit = s->_unit;
  return true;
}

// Gives no order, only 0 or 1; two null pointers count as different.
Int32 UnitScaleDataTypeClass::CompareData(const void* a, const void* b) {
  if (!a || !b) return 1;
  return *static_cast<const UnitScaleData*>(a) == *static_cast<const UnitScaleData*>(b) ? 0 : 1;
}

const CustomDataTypeHandlers& UnitScaleDataTypeClass::GetHandlers() {
  // One table, made on the first call, serves all callers.
  static const CustomDataTypeHandlers handlers{TYPE_ID, &AllocData, &FreeData, &CopyData, &CompareData,
                                               &WriteData, &ReadData};
  return handlers;
}

}  // namespace scenedoc
