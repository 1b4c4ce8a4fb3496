// The value array data type: handler set. The file handlers live with the file layer.
#include "c4d_valuearray.h"

#include <cstring>

#include "c4d_memory.h"

namespace scenedoc {

void* DoubleArrayDataTypeClass::AllocData() { return NewObj<DoubleArrayData>(); }

void DoubleArrayDataTypeClass::FreeData(void* data) {
  DoubleArrayData* p = static_cast<DoubleArrayData*>(data);
  DeleteObj(p);
}

Bool DoubleArrayDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  if (!source || !destination || source == destination) return source && destination;
  const DoubleArrayData* s = static_cast<const DoubleArrayData*>(source);
  DoubleArrayData* d = static_cast<DoubleArrayData*>(destination);
  d->Free();
  const Int32 count = s->GetCount();
  if (count == 0) return true;
  if (!d->ResetToCapacity(count) || !d->SetCount(count)) return false;
  std::memcpy(d->GetData(), s->GetData(), size_t(count) * sizeof(Float64));
  return true;
}

// By value: two arrays holding the same numbers are equal, so containers holding them compare
// equal and setting the same array again is no change.
Int32 DoubleArrayDataTypeClass::CompareData(const void* a, const void* b) {
  if (a == b) return 0;
  if (!a || !b) return a ? 1 : -1;
  const DoubleArrayData* x = static_cast<const DoubleArrayData*>(a);
  const DoubleArrayData* y = static_cast<const DoubleArrayData*>(b);
  if (x->GetCount() != y->GetCount()) return x->GetCount() < y->GetCount() ? -1 : 1;
  for (Int32 i = 0; i < x->GetCount(); ++i) {
    const Float64 u = (*x)[i];
    const Float64 v = (*y)[i];
    if (u < v) return -1;
    if (u > v) return 1;
    if (u != v) return 1;  // NaN is never equal
  }
  return 0;
}

const CustomDataTypeHandlers& DoubleArrayDataTypeClass::GetHandlers() {
  static const CustomDataTypeHandlers handlers{TYPE_ID, &AllocData, &FreeData, &CopyData, &CompareData,
                                               &WriteData, &ReadData};
  return handlers;
}

}  // namespace scenedoc
