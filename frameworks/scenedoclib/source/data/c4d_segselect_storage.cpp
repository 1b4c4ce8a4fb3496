// SegmentedSelect: the segment table and range slots (growing, spilling, shrinking).
#include <cstring>

#include "c4d_debug.h"
#include "c4d_memory.h"
#include "c4d_segselect.h"

namespace scenedoc {
namespace {

SegmentedSelectRange* AllocRanges(Int32 capacity) {
  // The slots are not cleared; callers may read only those below used.
  auto* block = static_cast<SegmentedSelectRange*>(
      MemAlloc(Int(capacity) * Int(sizeof(SegmentedSelectRange))));
  if (!block) SCENEDOC_DEBUGSTOP("c4d_segselect");
  return block;
}

}  // namespace

SegmentedSelect::SegmentedSelect() = default;

SegmentedSelect::~SegmentedSelect() { DeselectAll(); }

void SegmentedSelect::DeselectAll() {
  // The range blocks go first, since their pointers live in the table. Setting the counts to zero
  // also makes the object ready for reuse, as CopyTo and FromBaseSelect need.
  for (Int32 s = 0; s < _segmentCount; ++s) MemFree(_segments[s].ranges);
  MemFree(_segments);
  _tableCapacity = 0;
  _segmentCount = 0;
  _rangeCount = 0;
  _elementCount = 0;
  _cached = 0;
}

Bool SegmentedSelect::ResizeSegment(Int32 segment, Int32 capacity) {
  SegmentedSelectSegment& seg = _segments[segment];
  if (capacity == seg.capacity) return true;
  SegmentedSelectRange* block = AllocRanges(capacity);
  if (!block) return false;
  // A smaller capacity must still hold all used ranges, since used itself is not changed here. The
  // new block is filled before the old one is freed, so a failed allocation leaves the segment as
  // it was.
  const Int32 keep = seg.used < capacity ? seg.used : capacity;
  if (keep > 0) std::memcpy(block, seg.ranges, size_t(keep) * sizeof(SegmentedSelectRange));
  MemFree(seg.ranges);
  seg.ranges = block;
  seg.capacity = capacity;
  return true;
}

Bool SegmentedSelect::GrowTable() {
  // Makes room for one more entry and does nothing while there is some. The table may move, so
  // references to its entries must be fetched again after this.
  if (_segmentCount < _tableCapacity) return true;
  const Int32 capacity = _tableCapacity == 0 ? SEGSELECT_TABLE_START : _tableCapacity * 2;
  auto* table = static_cast<SegmentedSelectSegment*>(
      MemAlloc(Int(capacity) * Int(sizeof(SegmentedSelectSegment))));
  if (!table) {
    SCENEDOC_DEBUGSTOP("c4d_segselect");
    return false;
  }
  if (_segmentCount > 0)
    std::memcpy(table, _segments, size_t(_segmentCount) * sizeof(SegmentedSelectSegment));
  MemFree(_segments);
  _segments = table;
  _tableCapacity = capacity;
  return true;
}

void SegmentedSelect::ShrinkTable() {
  // Halves the table once at most half of it is used, but not below 128 entries: 256 entries
  // become 128 when 128 segments are left.
  if (_tableCapacity <= SEGSELECT_TABLE_START || _segmentCount > _tableCapacity / 2) return;
  const Int32 capacity = _tableCapacity / 2;
  auto* table = static_cast<SegmentedSelectSegment*>(
      MemAlloc(Int(capacity) * Int(sizeof(SegmentedSelectSegment))));
  if (!table) return;  // the larger table keeps working
  std::memcpy(table, _segments, size_t(_segmentCount) * sizeof(SegmentedSelectSegment));
  MemFree(_segments);
  _segments = table;
  _tableCapacity = capacity;
}

Bool SegmentedSelect::InsertSegment(Int32 at, Int32 capacity) {
  // Both allocations come before any change to the table contents, so a failure leaves the
  // selection as it was. The new segment is empty with offset 0; the caller must put a range in it
  // and call UpdateOffsets, because the searches read slot 0 of every segment.
  SegmentedSelectRange* ranges = AllocRanges(capacity);
  if (!ranges) return false;
  if (!GrowTable()) {
    MemFree(ranges);
    return false;
  }
  if (at < _segmentCount)
    std::memmove(_segments + at + 1, _segments + at,
                 size_t(_segmentCount - at) * sizeof(SegmentedSelectSegment));
  _segments[at] = SegmentedSelectSegment{ranges, 0, capacity, 0};
  ++_segmentCount;
  return true;
}

void SegmentedSelect::RemoveSegment(Int32 at) {
  MemFree(_segments[at].ranges);
  if (at + 1 < _segmentCount)
    std::memmove(_segments + at, _segments + at + 1,
                 size_t(_segmentCount - at - 1) * sizeof(SegmentedSelectSegment));
  // The count drops before ShrinkTable, which decides and copies by it. Range count and offsets
  // are left to RemoveSlot.
  --_segmentCount;
  if (_segmentCount == 0) {
    MemFree(_segments);
    _tableCapacity = 0;
  } else {
    ShrinkTable();
  }
}

void SegmentedSelect::UpdateOffsets(Int32 from) {
  if (from < 0) from = 0;
  Int32 offset = 0;
  // Recomputes from the given segment on, trusting the offset of the one before it. Segments using
  // 500, 512 and 40 slots get offsets 0, 12 and 12, so the third starts at global index 1024 - 12
  // = 1012.
  if (from > 0 && from <= _segmentCount)
    offset = _segments[from - 1].offset + SEGSELECT_SEGMENT_SIZE - _segments[from - 1].used;
  for (Int32 s = from; s < _segmentCount; ++s) {
    _segments[s].offset = offset;
    offset += SEGSELECT_SEGMENT_SIZE - _segments[s].used;
  }
}

// Puts the range in front of slot i of segment s, or at the very end when s is the segment count;
// the caller has made sure that this keeps the order. Everything that can fail happens before a
// range is moved, which Deselect relies on to undo its cut.
Bool SegmentedSelect::InsertSlot(Int32 s, Int32 i, Int32 first, Int32 last) {
  const SegmentedSelectRange range{first, last};
  Int32 changed = s;
  if (s == _segmentCount) {
    // Append behind the last range.
    SegmentedSelectSegment* tail = _segmentCount > 0 ? &_segments[_segmentCount - 1] : nullptr;
    if (tail && tail->used < SEGSELECT_SEGMENT_SIZE) {
      if (tail->used == tail->capacity && !ResizeSegment(_segmentCount - 1, tail->capacity * 2))
        return false;
      s = _segmentCount - 1;
    } else if (!InsertSegment(_segmentCount, SEGSELECT_SEGMENT_START)) {
      return false;
    }
    // In both cases s is now the last segment: the old tail, or the new one that InsertSegment put
    // at the old count.
    changed = s;
    i = _segments[s].used;
  } else if (_segments[s].used < _segments[s].capacity) {
    // Room in place.
  } else if (_segments[s].capacity < SEGSELECT_SEGMENT_SIZE) {
    if (!ResizeSegment(s, _segments[s].capacity * 2)) return false;
  } else {
    // A full segment: make room by spilling into a neighbour.
    const Bool nextFull = s + 1 >= _segmentCount || _segments[s + 1].used == SEGSELECT_SEGMENT_SIZE;
    Bool intoPrevious = false;
    if (nextFull && s > 0 && _segments[s - 1].used < SEGSELECT_SEGMENT_SIZE) {
      SegmentedSelectSegment& prev = _segments[s - 1];
      if (prev.used == prev.capacity && !ResizeSegment(s - 1, prev.capacity * 2)) return false;
      intoPrevious = true;
    }
    if (intoPrevious) {
      SegmentedSelectSegment& prev = _segments[s - 1];
      SegmentedSelectSegment& seg = _segments[s];
      changed = s - 1;
      // In front of slot 0 is the same place as behind the last range of the previous segment, so
      // nothing in the full segment has to move.
      if (i == 0) {
        prev.ranges[prev.used++] = range;
        ++_rangeCount;
        UpdateOffsets(changed);
        return true;
      }
      // Only ranges in front of i may move out, and i shifts down with them: with i = 100 and 32
      // free slots, 32 ranges leave and the new one goes to slot 68.
      const Int32 room = prev.capacity - prev.used;
      const Int32 k = i < room ? i : room;
      std::memcpy(prev.ranges + prev.used, seg.ranges, size_t(k) * sizeof(SegmentedSelectRange));
      prev.used += k;
      std::memmove(seg.ranges, seg.ranges + k, size_t(seg.used - k) * sizeof(SegmentedSelectRange));
      seg.used -= k;
      i -= k;
    } else {
      if (nextFull && !InsertSegment(s + 1, SEGSELECT_SEGMENT_START)) return false;
      // The references are taken only now because InsertSegment may have moved the table.
      SegmentedSelectSegment& next = _segments[s + 1];
      if (next.used == next.capacity && !ResizeSegment(s + 1, next.capacity * 2)) return false;
      SegmentedSelectSegment& seg = _segments[s];
      const Int32 free = next.capacity - next.used;
      // Only ranges from slot i on may leave, so i stays valid. With a new segment of 32 slots, i
      // = 500 moves 12 ranges and i = 100 moves 32.
      Int32 k = SEGSELECT_SEGMENT_SIZE - i;
      if (k > free) k = free;
      if (k < 1) k = 1;
      std::memmove(next.ranges + k, next.ranges, size_t(next.used) * sizeof(SegmentedSelectRange));
      std::memcpy(next.ranges, seg.ranges + seg.used - k, size_t(k) * sizeof(SegmentedSelectRange));
      next.used += k;
      seg.used -= k;
    }
  }
  SegmentedSelectSegment& seg = _segments[s];
  if (i < seg.used)
    std::memmove(seg.ranges + i + 1, seg.ranges + i, size_t(seg.used - i) * sizeof(SegmentedSelectRange));
  seg.ranges[i] = range;
  ++seg.used;
  ++_rangeCount;
  UpdateOffsets(changed);
  return true;
}

void SegmentedSelect::RemoveSlot(Int32 s, Int32 i) {
  SegmentedSelectSegment& seg = _segments[s];
  if (i + 1 < seg.used)
    std::memmove(seg.ranges + i, seg.ranges + i + 1, size_t(seg.used - i - 1) * sizeof(SegmentedSelectRange));
  --seg.used;
  --_rangeCount;
  // An empty segment may not remain. Otherwise the block is halved once it is at most half used,
  // down to 32 slots.
  if (seg.used == 0) {
    RemoveSegment(s);
  } else if (seg.capacity > SEGSELECT_SEGMENT_START && seg.used <= seg.capacity / 2) {
    ResizeSegment(s, seg.capacity / 2);  // a failed shrink keeps the larger block
  }
  // If the segment was removed, s now names its successor, whose offset must be worked out again
  // as well.
  UpdateOffsets(s);
  // A cached position behind its segment's last range moves on to the next segment.
  const Int32 cs = _cached / SEGSELECT_SEGMENT_SIZE;
  const Int32 ci = _cached % SEGSELECT_SEGMENT_SIZE;
  if (cs >= _segmentCount)
    _cached = 0;
  else if (ci >= _segments[cs].used)
    _cached = (cs + 1 < _segmentCount) ? (cs + 1) * SEGSELECT_SEGMENT_SIZE : 0;
}

Int32 SegmentedSelect::GetSlotCapacity() const {
  Int32 total = 0;
  for (Int32 s = 0; s < _segmentCount; ++s) total += _segments[s].capacity;
  return total;
}

Int64 SegmentedSelect::GetMemorySize() const {
  // The table entry counts as a fixed 24 bytes instead of sizeof, so the figure does not depend on
  // the pointer size.
  return Int64(GetSlotCapacity()) * Int64(sizeof(SegmentedSelectRange)) +
         Int64(_tableCapacity) * 24;
}

Bool SegmentedSelect::CopyTo(SegmentedSelect* dest) const {
  if (!dest) return false;
  if (dest == this) return true;
  dest->DeselectAll();
  if (_segmentCount == 0) return true;
  dest->_segments = static_cast<SegmentedSelectSegment*>(
      MemAllocClear(Int(_tableCapacity) * Int(sizeof(SegmentedSelectSegment))));
  if (!dest->_segments) {
    SCENEDOC_DEBUGSTOP("c4d_segselect");
    return false;
  }
  dest->_tableCapacity = _tableCapacity;
  // Segments are copied with their capacity and offset, so no UpdateOffsets is needed. The count
  // grows with each one, so that DeselectAll can free a half-made copy.
  for (Int32 s = 0; s < _segmentCount; ++s) {
    const SegmentedSelectSegment& src = _segments[s];
    SegmentedSelectRange* ranges = AllocRanges(src.capacity);
    if (!ranges) {
      dest->DeselectAll();
      return false;
    }
    std::memcpy(ranges, src.ranges, size_t(src.used) * sizeof(SegmentedSelectRange));
    dest->_segments[s] = SegmentedSelectSegment{ranges, src.used, src.capacity, src.offset};
    dest->_segmentCount = s + 1;
  }
  dest->_rangeCount = _rangeCount;
  dest->_elementCount = _elementCount;
  return true;
}

}  // namespace scenedoc
