// SegmentedSelect: a selection of element numbers as sorted ranges, like BaseSelect, but with the
// ranges held in segments of at most 512, so that a large selection with many ranges changes
// without moving one huge array. Every insert and removal stays inside one segment, spilling into
// a neighbour only when a full segment must take one more range.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseSelect;

constexpr Int32 SEGSELECT_SEGMENT_SIZE = 512;    // ranges per segment at most
constexpr Int32 SEGSELECT_SEGMENT_START = 32;    // slots of a new segment
constexpr Int32 SEGSELECT_TABLE_START = 128;     // entries of a new segment table

struct SegmentedSelectRange {
  Int32 first;
  Int32 last;
};

struct SegmentedSelectSegment {
  SegmentedSelectRange* ranges;
  Int32 used;
  Int32 capacity;
  // Empty slots of all earlier segments, each counted as 512 slots.
  Int32 offset;
};

class SegmentedSelect {
 public:
  SegmentedSelect();
  ~SegmentedSelect();
  SegmentedSelect(const SegmentedSelect&) = delete;
  SegmentedSelect& operator=(const SegmentedSelect&) = delete;

  Int32 GetCount() const { return _elementCount; }
  Int32 GetRangeCount() const { return _rangeCount; }
  Int32 GetSegmentCount() const { return _segmentCount; }

  // False only when memory fails (the selection is then unchanged).
  Bool Select(Int32 e);
  Bool Deselect(Int32 e);
  Bool Toggle(Int32 e);
  // Toggles every element from a to b; false at the first failure.
  Bool ToggleRange(Int32 a, Int32 b);
  // The one range a .. max(a, b).
  Bool SetSingleRange(Int32 a, Int32 b);
  void DeselectAll();

  Bool IsSelected(Int32 e) const;
  // Global index of the range holding e; false when e is not selected.
  Bool FindRangeIndex(Int32 e, Int32& index) const;
  // The i-th range by global index; false outside 0 .. range count - 1.
  Bool GetRange(Int32 i, Int32& first, Int32& last) const;
  // The range in that slot; returns its global index, -1 when segment or slot does not exist.
  Int32 GetRangeAt(Int32 segment, Int32 slot, Int32& first, Int32& last) const;
  // Iterator: start with position 0; false when the position holds no range.
  Bool GetNextRange(Int32& position, Int32& first, Int32& last) const;
  Bool GetFirstElement(Int32& e) const;

  // Copying into itself does nothing; false when memory fails (dest is then empty).
  Bool CopyTo(SegmentedSelect* dest) const;
  Bool ToBaseSelect(BaseSelect& sel) const;
  Bool FromBaseSelect(const BaseSelect& sel);

  // Allocated range slots of all segments.
  Int32 GetSlotCapacity() const;
  // Bytes of range storage (8 per slot) plus 24 per table entry.
  Int64 GetMemorySize() const;

 private:
  struct Position {
    Int32 segment;
    Int32 slot;
    Int32 index;  // global index, range count when behind the last range
  };

  Int32 GlobalIndex(Int32 segment, Int32 slot) const;
  // Segment and slot of global index i (which must exist).
  void Locate(Int32 i, Int32& segment, Int32& slot) const;
  Bool Lookup(Int32 e, Int32& segment, Int32& slot) const;
  Position InsertPosition(Int32 e) const;
  Bool InsertSlot(Int32 segment, Int32 slot, Int32 first, Int32 last);
  void RemoveSlot(Int32 segment, Int32 slot);
  Bool ResizeSegment(Int32 segment, Int32 capacity);
  Bool InsertSegment(Int32 at, Int32 capacity);
  void RemoveSegment(Int32 at);
  Bool GrowTable();
  void ShrinkTable();
  void UpdateOffsets(Int32 from);
  SegmentedSelectRange& RangeAt(Int32 segment, Int32 slot) const {
    return _segments[segment].ranges[slot];
  }

  Int32 _rangeCount = 0;
  SegmentedSelectSegment* _segments = nullptr;
  Int32 _tableCapacity = 0;
  Int32 _segmentCount = 0;
  Int32 _elementCount = 0;
  mutable Int32 _cached = 0;
};

}  // namespace scenedoc
