// Range data: the interval 0..1 split by ascending points into ranges, with a value, a current
// range, a selected split and a colour per range; custom data type 431000178 ("RANGE").
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_ownedarray.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;
class HyperFile;
class LinkTranslation;

class RangeData : public CustomDataType {
 public:
  RangeData() = default;
  RangeData(const RangeData&) = delete;
  RangeData& operator=(const RangeData&) = delete;

  // A set with one range and its generated colour; null when out of memory.
  static RangeData* Alloc();
  static void Free(RangeData*& data);

  // Current range, value and selected split cleared, splits and colours released, both colour
  // switches on; then one range unless keepEmpty is set.
  void Reset(Bool keepEmpty);
  // n ranges of equal width (the split points are kept when the count does not change); false
  // for n < 1 or when memory fails.
  Bool SetRangeCount(Int64 n);
  Int64 GetRangeCount() const { return _splits.GetCount() + 1; }
  // Adds x limited to 0..1 at its sorted place with a colour of its own.
  Bool AddSplit(Float64 x);
  // Removes split i and appends x unsorted; false for i outside.
  Bool SetSplit(Int64 i, Float64 x);
  void RemoveSplit(Int64 i);
  // Split i, for i inside only.
  Float64 GetSplit(Int64 i) const { return _splits[i]; }
  Int64 FindSplit(Float64 x) const;
  Int64 GetSplitCount() const { return _splits.GetCount(); }
  Float64 GetValue() const { return _value; }
  void SetValue(Float64 v) { _value = v; }
  Int64 GetRangeIndex(Float64 x) const;
  // (0, 1) without splits; (0, 0) beyond the last range.
  void GetRangeBounds(Int64 i, Float64& start, Float64& end) const;
  Int64 GetCurrentRange() const;
  void SetCurrentRange(Int64 i);
  Int64 GetSelectedSplit() const;
  void SetSelectedSplit(Int64 i);
  Vector GetRangeColor(Int64 i) const;
  void SetRangeColor(Int64 i, const Vector& color);
  Bool GetPerRangeColors() const { return _perRange; }
  void SetPerRangeColors(Bool value);
  Bool GetAutomaticColors() const { return _automatic; }
  void SetAutomaticColors(Bool value);
  Int64 GetColorCount() const { return _colors.GetCount(); }
  Bool CopyFrom(const RangeData& source);
  Bool CopyTo(RangeData* destination) const { return destination && destination->CopyFrom(*this); }

 private:
  friend class RangeDataTypeClass;

  void GenerateColors();
  // Colours sized to exactly n, new ones black; false when memory fails.
  Bool ResizeColors(Int64 n) { return _colors.ResizeExact(n); }

  Int64 _currentRange = -1;
  Int64 _selectedSplit = -1;
  Float64 _value = 0.0;
  PlainArray<Float64> _splits;
  Bool _perRange = true;
  Bool _automatic = true;
  PlainArray<Vector> _colors;
};

class RangeDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_RANGE;

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when either is null; -1 when the values differ; 1 for any other difference.
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);
  // Description settings of the type, appended to bc.
  static void GetDefaultSettings(BaseContainer& bc);
  static const char* GetResourceSymbol() { return "RANGE"; }

};

}  // namespace scenedoc
