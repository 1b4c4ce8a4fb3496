// HyperFile segmented selections: the ranges as an Int32 array of first/last pairs.
#include "c4d_baseselect.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_segselect.h"

namespace scenedoc {

static_assert(sizeof(BaseSelectData) == 2 * sizeof(Int32), "a range is stored as two Int32");

Bool HyperFile::WriteSegmentedSelect(const SegmentedSelect& select) {
  if (_error != 0) return false;
  BaseSelect ranges;
  if (!select.ToBaseSelect(ranges)) return Fail(HYPERFILE_ERROR_MEMORY);
  return WriteInt32Array(reinterpret_cast<const Int32*>(ranges.GetSegments()), 2 * ranges.GetSegmentCount());
}

Bool HyperFile::ReadSegmentedSelect(SegmentedSelect& select) {
  select.DeselectAll();
  void* block = nullptr;
  Int64 pairs = 0;
  if (IsBeforeVersion11600()) {
    Int64 size = 0;
    if (!ReadMemoryInt32(block, size)) return false;
    pairs = size / 8;
  } else {
    Int32* values = nullptr;
    Int32 count = 0;
    if (!ReadInt32Array(values, count)) return false;
    block = values;
    pairs = count / 2;
  }
  BaseSelect ranges;
  // The ranges must be ascending and disjoint; anything else is a damaged file.
  Bool ok = pairs <= 0x7FFFFFFF &&
            ranges.SetSegments(static_cast<const BaseSelectData*>(block), Int32(pairs));
  MemFree(block);
  if (!ok) return Fail(HYPERFILE_ERROR_FORMAT);
  if (!select.FromBaseSelect(ranges)) return Fail(HYPERFILE_ERROR_MEMORY);
  return true;
}

}  // namespace scenedoc
