// The value array data type (180000104): a growable array of doubles as custom data.
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_dynarray_elements.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;

// Payload of the value array type.
using DoubleArrayData = CDynArray<Float64>;

class DoubleArrayDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_DOUBLEARRAY;
  static Int32 GetId() { return TYPE_ID; }

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when the elements are equal; otherwise the sign of the first difference (counts first).
  static Int32 CompareData(const void* a, const void* b);
  // Int32 count, then an array of count Float64 values.
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

  static const CustomDataTypeHandlers& GetHandlers();
};

}  // namespace scenedoc
