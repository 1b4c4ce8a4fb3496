// Range sets: split points, ranges, colours, the handler set and the file form (level 3).
#include "c4d_rangedata.h"

#include <algorithm>
#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_geommath.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Ascending with every NaN last, so sorting read values stays well defined.
Bool SplitBefore(Float64 a, Float64 b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

// Least bytes of a Real and of a Vector item in a file.
constexpr Int64 kLeastRealBytes = 5;
constexpr Int64 kLeastVectorBytes = 13;

}  // namespace

// A fresh object has both colour switches on, so SetRangeCount(1) adds no split point and only
// fills in one generated colour.
RangeData* RangeData::Alloc() {
  RangeData* data = NewObj<RangeData>();
  if (data && !data->SetRangeCount(1)) Free(data);
  return data;
}

void RangeData::Free(RangeData*& data) { DeleteObj(data); }

// The switches are set before SetRangeCount, which reads both. With the splits gone the count is
// already 1, so that call just generates the single colour. With keepEmpty the colours stay empty
// although GetRangeCount still answers 1.
void RangeData::Reset(Bool keepEmpty) {
  _currentRange = -1;
  _value = 0.0;
  _selectedSplit = -1;
  _splits.Free();
  _colors.Free();
  _perRange = true;
  _automatic = true;
  if (!keepEmpty) SetRangeCount(1);
}

// Each range seeds its own generator with its index, so colour i is the same in every set and does
// not depend on the number of ranges. The first number drawn goes to z and the last to x; another
// order would change the colours.
void RangeData::GenerateColors() {
  SetPerRangeColors(true);
  for (Int64 i = 0; i < _colors.GetCount(); ++i) {
    Random random;
    random.Init(Int32(i));
    const Float64 z = random.Get01();
    const Float64 y = random.Get01();
    const Float64 x = random.Get01();
    _colors[i] = Vector(x, y, z);
  }
}

Bool RangeData::SetRangeCount(Int64 n) {
  if (n < 1) return false;
  if (_perRange) {
    if (!ResizeColors(n)) return false;
    // With an unchanged count the function returns before the later GenerateColors call, so the
    // colours are made here.
    if (_automatic && n == GetRangeCount()) GenerateColors();
  } else {
    // ResizeColors makes new entries black, so the grey default is set only when there was no
    // colour before; an existing base colour is kept.
    const Bool hadColor = _colors.GetCount() > 0;
    if (!ResizeColors(1)) return false;
    if (!hadColor) _colors[0] = Vector(0.35, 0.38, 0.41);
  }
  // Split points that were moved by hand survive a call with the same count, even when the widths
  // differ.
  if (n == GetRangeCount()) return true;
  _splits.SetEmpty();
  Float64 x = 0.0;
  // n ranges need n - 1 points: n = 4 gives 0.25, 0.5 and 0.75.
  for (Int64 i = 1; i < n; ++i) {
    x = i == 1 ? 1.0 / Float64(n) : x + 1.0 / Float64(n);
    if (!_splits.Append(x)) return false;
  }
  // Has to follow the split loop, because the colours are sized from the split count.
  if (_automatic) GenerateColors();
  return true;
}

Bool RangeData::AddSplit(Float64 x) {
  // NaN counts as 0 so that the split points stay ordered.
  const Float64 limited = std::isnan(x) ? 0.0 : std::min(1.0, std::max(0.0, x));
  if (!_splits.Append(limited)) return false;
  // The new point is appended and sorted into place, then looked up again to learn its index. With
  // 0.25 and 0.75 present, adding 0.5 gives c = 1; for a duplicate FindSplit returns the first
  // equal point. The lookup succeeds because the limited value is never NaN.
  if (_splits.GetCount() > 1) std::sort(_splits.GetData(), _splits.GetData() + _splits.GetCount(), SplitBefore);
  const Int64 c = FindSplit(limited);
  if (_perRange) {
    // Colours from index c on move up by one, so there is again one per range; the new one is
    // black unless colours are automatic.
    if (!_colors.Insert(c, Vector())) return false;
    if (_automatic) GenerateColors();
  }
  return true;
}

// The moved point ends at the last index, so i names a different point afterwards. From 0.2, 0.5,
// 0.8, SetSplit(0, 0.6) gives 0.5, 0.8, 0.6; the next AddSplit sorts the points again. Colours are
// not touched.
Bool RangeData::SetSplit(Int64 i, Float64 x) {
  if (i < 0 || i >= _splits.GetCount()) return false;
  _splits.RemoveAt(i);
  _splits.Append(x);  // the removal left room
  return true;
}

// Ranges i and i + 1 become one. Colour i is dropped, so the joined range shows what was the
// colour of range i + 1.
void RangeData::RemoveSplit(Int64 i) {
  if (i < 0 || i >= _splits.GetCount()) return;
  _splits.RemoveAt(i);
  if (_perRange) {
    _colors.RemoveAt(i);
    if (_automatic) GenerateColors();
  }
}

// Compares exactly, without tolerance, and returns the first of equal points; NaN is never found.
Int64 RangeData::FindSplit(Float64 x) const {
  for (Int64 i = 0; i < _splits.GetCount(); ++i)
    if (_splits[i] == x) return i;
  return -1;
}

// Ranges include their start and exclude their end. With splits 0.25 and 0.5, x = 0.25 gives 1 and
// x = 0.5 or more gives 2; a negative x or NaN matches no test and gives 0.
Int64 RangeData::GetRangeIndex(Float64 x) const {
  const Int64 n = _splits.GetCount();
  if (n == 0) return 0;
  for (Int64 i = 0; i < n; ++i) {
    const Float64 start = i == 0 ? 0.0 : _splits[i - 1];
    if (start <= x && x < _splits[i]) return i;
  }
  return x >= _splits[n - 1] ? GetRangeCount() - 1 : 0;
}

void RangeData::GetRangeBounds(Int64 i, Float64& start, Float64& end) const {
  const Int64 n = _splits.GetCount();
  start = end = 0.0;
  if (n == 0) {
    end = 1.0;
    return;
  }
  // i == n is valid, as there is one range more than there are splits. With 0.25 and 0.5, range 2
  // runs from 0.5 to 1.
  if (i < 0 || i > n) return;
  start = i == 0 ? 0.0 : _splits[i - 1];
  end = i == n ? 1.0 : _splits[i];
}

// The stored index is not adjusted when ranges disappear; it is checked on reading instead, and
// both -1 and an index too large read as 0.
Int64 RangeData::GetCurrentRange() const {
  return (_currentRange >= 0 && _currentRange < GetRangeCount()) ? _currentRange : 0;
}

// Current range and selected split exclude each other: setting one puts the other back to -1.
void RangeData::SetCurrentRange(Int64 i) {
  _currentRange = i;
  _selectedSplit = -1;
}

Int64 RangeData::GetSelectedSplit() const {
  return (_selectedSplit >= 0 && _selectedSplit < _splits.GetCount()) ? _selectedSplit : 0;
}

void RangeData::SetSelectedSplit(Int64 i) {
  _selectedSplit = i;
  _currentRange = -1;
}

Vector RangeData::GetRangeColor(Int64 i) const {
  if (_perRange) return (i >= 0 && i < _colors.GetCount()) ? _colors[i] : Vector();
  if (_colors.GetCount() == 0) return Vector();
  // One base colour is darkened from range to range: four ranges get the factors 1, 0.75, 0.5 and
  // 0.25, so the last range is not fully black.
  const Float64 f = 1.0 - Float64(i) / Float64(_splits.GetCount() + 1);
  const Vector& c = _colors[0];
  return Vector(c.x * f, c.y * f, c.z * f);
}

// With a single colour every index sets the shared base. Automatic colours refuse the change,
// since the next GenerateColors would overwrite it. An index past the end grows the array, with
// black in between.
void RangeData::SetRangeColor(Int64 i, const Vector& color) {
  if (!_perRange) {
    if (_colors.GetCount() == 0 && !ResizeColors(1)) return;
    _colors[0] = color;
    return;
  }
  if (_automatic || i < 0) return;
  if (i >= _colors.GetCount() && !ResizeColors(i + 1)) return;
  _colors[i] = color;
}

void RangeData::SetPerRangeColors(Bool value) {
  if (value) {
    // Built aside: when memory fails the old colours stay as they were.
    PlainArray<Vector> colors;
    if (colors.ResizeExact(GetRangeCount())) {
      for (Int64 i = 0; i < colors.GetCount(); ++i) {
        if (_perRange)
          colors[i] = i < _colors.GetCount() ? _colors[i] : Vector();
        else
          colors[i] = GetRangeColor(i);
      }
      _colors.CopyFrom(colors);
    }
  } else {
    // Automatic has to go off too, because GenerateColors would switch back to one colour per
    // range.
    _automatic = false;
    ResizeColors(1);
  }
  _perRange = value;
}

// Either value forces one colour per range. Turning automatic off keeps the present colours, which
// SetRangeColor can then change.
void RangeData::SetAutomaticColors(Bool value) {
  SetPerRangeColors(true);
  _automatic = value;
  if (value) GenerateColors();
}

// On false, the members assigned before the failed array already hold the source's values.
Bool RangeData::CopyFrom(const RangeData& source) {
  if (&source == this) return true;
  _currentRange = source._currentRange;
  _selectedSplit = source._selectedSplit;
  _value = source._value;
  if (!_splits.CopyFrom(source._splits)) return false;
  _perRange = source._perRange;
  if (!_colors.CopyFrom(source._colors)) return false;
  _automatic = source._automatic;
  return true;
}

// --- Handlers

void* RangeDataTypeClass::AllocData() { return RangeData::Alloc(); }

void RangeDataTypeClass::FreeData(void* data) {
  RangeData* p = static_cast<RangeData*>(data);
  RangeData::Free(p);
}

Bool RangeDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  const RangeData* s = static_cast<const RangeData*>(source);
  RangeData* d = static_cast<RangeData*>(destination);
  if (!s || !d) return false;
  if (s == d) return true;
  d->Reset(true);
  return d->CopyFrom(*s);
}

Int32 RangeDataTypeClass::CompareData(const void* pa, const void* pb) {
  const RangeData* a = static_cast<const RangeData*>(pa);
  const RangeData* b = static_cast<const RangeData*>(pb);
  if (!a || !b) return 0;
  if (a->_value != b->_value) return -1;
  // The getters turn unset or outdated indices into 0, so a stored -1 and a stored 0 count as
  // equal.
  if (a->GetCurrentRange() != b->GetCurrentRange() || a->GetSelectedSplit() != b->GetSelectedSplit()) return 1;
  if (a->_splits.GetCount() != b->_splits.GetCount()) return 1;
  for (Int64 i = 0; i < a->_splits.GetCount(); ++i)
    if (a->_splits[i] != b->_splits[i]) return 1;
  if (a->_perRange != b->_perRange || a->_automatic != b->_automatic) return 1;
  // With a single colour, index 0 has the factor 1 and stands for the base colour itself.
  const Int64 ranges = a->_perRange ? a->GetRangeCount() : 1;
  for (Int64 i = 0; i < ranges; ++i)
    if (a->GetRangeColor(i) != b->GetRangeColor(i)) return 1;
  return 0;
}

// The order of the items must match ReadData at level 3. Current range and selected split are not
// stored.
Bool RangeDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const RangeData* p = static_cast<const RangeData*>(data);
  if (!p || !hf) return false;
  if (!hf->WriteInt64(p->_splits.GetCount())) return false;
  for (Int64 i = 0; i < p->_splits.GetCount(); ++i)
    if (!hf->WriteReal(p->_splits[i])) return false;
  if (!hf->WriteReal(p->_value) || !hf->WriteBool(p->_perRange) || !hf->WriteInt64(p->_colors.GetCount()))
    return false;
  for (Int64 i = 0; i < p->_colors.GetCount(); ++i)
    if (!hf->WriteVector(p->_colors[i])) return false;
  return hf->WriteBool(p->_automatic);
}

Bool RangeDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  RangeData* p = static_cast<RangeData*>(data);
  if (!p || !hf) return false;
  if (level < 0) return true;
  p->_splits.SetEmpty();
  Int64 n = 0;
  if (!hf->ReadInt64(n)) return false;
  // The count is checked against the bytes left before memory is reserved: 100 bytes can hold at
  // most 20 reals, so a larger count is a format error.
  if (n < 0 || n > hf->GetBytesLeft() / kLeastRealBytes) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (!p->_splits.Reserve(n)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  for (Int64 i = 0; i < n; ++i) {
    Float x = 0.0;
    if (!hf->ReadReal(x) || !p->_splits.Append(x)) return false;
  }
  if (!hf->ReadReal(p->_value)) return false;
  // Levels 0 and 1 hold only splits and value, level 2 adds the colours and level 3 the automatic
  // switch. Members a level lacks keep what the object had.
  if (level >= 2) {
    Int64 m = 0;
    if (!hf->ReadBool(p->_perRange) || !hf->ReadInt64(m)) return false;
    if (m < 0 || m > hf->GetBytesLeft() / kLeastVectorBytes) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    if (!p->ResizeColors(m)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    for (Int64 i = 0; i < m; ++i)
      if (!hf->ReadVector(p->_colors[i])) return false;
  }
  if (level >= 3 && !hf->ReadBool(p->_automatic)) return false;
  return true;
}

void RangeDataTypeClass::GetDefaultSettings(BaseContainer& bc) {
  bc.SetInt32(21, 431000177);
  bc.SetInt32(10, 1);
  // Ids 1000 to 1009 in order; 1003, 1007 and 1009 are off.
  const Bool flags[] = {true, true, true, false, true, true, true, false, true, false};
  for (Int32 i = 0; i < 10; ++i) bc.SetBool(1000 + i, flags[i]);
  bc.SetInt32(1010, 1718445428);  // "fmet"
  bc.SetFloat(1011, 0.0);
  bc.SetFloat(1012, 1.0);
  bc.SetInt32(1014, -1);
}


}  // namespace scenedoc
