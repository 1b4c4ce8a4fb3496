// Unit scale: a scale factor and a unit code, stored by every document under its parameter 2117
// as custom data type 200000275.
#pragma once

#include "c4d_customdatatype.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;

class UnitScaleData : public CustomDataType {
 public:
  // Copies the source's members; without a source: scale 1.0 and unit 2.
  explicit UnitScaleData(const UnitScaleData* source = nullptr);

  // New value on the library heap with scale 1.0 and unit 3; null when out of memory.
  static UnitScaleData* Alloc();
  // Releases the value (null allowed); the pointer becomes null.
  static void Free(UnitScaleData*& data);

  Bool Get(Float& scale, Int32& unit) const;
  Bool Set(Float scale, Int32 unit);

  // Equal scales (a NaN scale is never equal) and equal units.
  Bool operator==(const UnitScaleData& other) const;
  Bool operator!=(const UnitScaleData& other) const { return !(*this == other); }
  // Identity tests.
  Bool IsSame(const UnitScaleData& other) const { return this == &other; }
  Bool Differs(const UnitScaleData& other) const { return this != &other; }

 private:
  friend class UnitScaleDataTypeClass;

  Float64 _scale = 1.0;
  Int32 _unit = 2;  // a code the library stores and compares without giving it a meaning
};

class UnitScaleDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_UNITSCALE;
  static Int32 GetId() { return TYPE_ID; }

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when both exist with equal scale and unit (NaN scales never equal), else 1.
  static Int32 CompareData(const void* a, const void* b);
  // Real scale (the file's precision), then Int32 unit.
  static Bool WriteData(const void* data, HyperFile* hf);
  // The unit is stored only when both reads succeed.
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

  static const CustomDataTypeHandlers& GetHandlers();
};

}  // namespace scenedoc
