// SegmentedSelect: lookup, element changes and conversion from and to BaseSelect.
#include "c4d_segselect.h"

#include <climits>
#include <cstring>

#include "c4d_baseselect.h"
#include "c4d_debug.h"
#include "c4d_memory.h"

namespace scenedoc {
namespace {

// Binary search over ascending keys: the last index below count whose key(index) is not above
// e; 0 when even the first key is.
template <typename Key>
Int32 LastNotAbove(Int32 count, Int32 e, Key key) {
  // With keys 10, 20, 30 and e = 25 the first probe is index 1 (20, kept), the second is index 2
  // (30, above e), so the result is 1. The + 1 rounds the probe up: with low 4 and high 5,
  // rounding down would probe 4 again and the loop would not end.
  Int32 low = 0;
  Int32 high = count - 1;
  while (low < high) {
    const Int32 probe = low + (high - low + 1) / 2;
    if (key(probe) > e)
      high = probe - 1;
    else
      low = probe;
  }
  return low;
}

}  // namespace

Int32 SegmentedSelect::GlobalIndex(Int32 segment, Int32 slot) const {
  // The offset takes out the unused slots of the earlier segments. If segment 0 holds 500 ranges,
  // segment 1 has offset 12 and its slot 3 is global index 512 + 3 - 12 = 503.
  return segment * SEGSELECT_SEGMENT_SIZE + slot - _segments[segment].offset;
}

void SegmentedSelect::Locate(Int32 i, Int32& segment, Int32& slot) const {
  // Last segment whose first global index is not above i.
  const Int32 low = LastNotAbove(_segmentCount, i, [this](Int32 s) { return GlobalIndex(s, 0); });
  // Global indices of segment starts strictly ascend because a stored segment holds at least one
  // range and UpdateOffsets runs after each change.
  segment = low;
  slot = i - GlobalIndex(low, 0);
}

Bool SegmentedSelect::Lookup(Int32 e, Int32& segment, Int32& slot) const {
  if (_rangeCount == 0) return false;
  // The cached position is coded as segment * 512 + slot, not as a global index. It is only a
  // hint: the slot must still exist and its range must hold e, so a stale value costs a search but
  // gives no wrong answer.
  const Int32 cs = _cached / SEGSELECT_SEGMENT_SIZE;
  const Int32 ci = _cached % SEGSELECT_SEGMENT_SIZE;
  if (cs < _segmentCount && ci < _segments[cs].used) {
    const SegmentedSelectRange& r = RangeAt(cs, ci);
    if (e >= r.first && e <= r.last) {
      segment = cs;
      slot = ci;
      return true;
    }
  }
  // Last segment whose first range starts at or before e.
  if (e < _segments[0].ranges[0].first) return false;
  const Int32 low = LastNotAbove(_segmentCount, e, [this](Int32 s) { return _segments[s].ranges[0].first; });
  // Last slot in it whose range starts at or before e.
  const SegmentedSelectSegment& seg = _segments[low];
  const Int32 a = LastNotAbove(seg.used, e, [&seg](Int32 r) { return seg.ranges[r].first; });
  // The slot found starts at or before e, so only its end is left to compare; past it, e lies in
  // the gap before the next range.
  if (e > seg.ranges[a].last) return false;
  segment = low;
  slot = a;
  _cached = low * SEGSELECT_SEGMENT_SIZE + a;
  return true;
}

SegmentedSelect::Position SegmentedSelect::InsertPosition(Int32 e) const {
  // Finds the first range ending at or after e, which either holds e or is the one a new range
  // must go in front of. With ranges 10-20 and 40-50, e = 30 gives slot 1, index 1. For an e
  // behind everything the index equals the range count and the segment does not exist yet.
  if (_rangeCount == 0 || e <= _segments[0].ranges[0].last) return Position{0, 0, 0};
  const Int32 ls = _segmentCount - 1;
  const SegmentedSelectRange& lastRange = RangeAt(ls, _segments[ls].used - 1);
  if (e > lastRange.last) {
    _cached = 0;
    return Position{_segmentCount, 0, _rangeCount};
  }
  if (e >= lastRange.first) {
    _cached = ls * SEGSELECT_SEGMENT_SIZE + _segments[ls].used - 1;
    return Position{ls, _segments[ls].used - 1, _rangeCount - 1};
  }
  // From here e lies between the end of the first range and the start of the last one, so a range
  // ending at or after e exists and low + 1 below is a valid segment.
  const Int32 low = LastNotAbove(_segmentCount, e, [this](Int32 s) { return _segments[s].ranges[0].first; });
  // First slot whose range ends at or after e: the range holding e or the first one after it.
  const SegmentedSelectSegment& seg = _segments[low];
  Int32 a = 0;
  Int32 b = seg.used;
  while (a < b) {
    const Int32 probe = a + (b - a) / 2;
    if (seg.ranges[probe].last < e)
      a = probe + 1;
    else
      b = probe;
  }
  Position pos{low, a, 0};
  if (a == seg.used) pos = Position{low + 1, 0, 0};  // e lies between two segments
  pos.index = GlobalIndex(pos.segment, pos.slot);
  _cached = pos.segment * SEGSELECT_SEGMENT_SIZE + pos.slot;
  return pos;
}

Bool SegmentedSelect::IsSelected(Int32 e) const {
  Int32 segment, slot;
  return Lookup(e, segment, slot);
}

Bool SegmentedSelect::FindRangeIndex(Int32 e, Int32& index) const {
  Int32 segment, slot;
  if (!Lookup(e, segment, slot)) return false;
  index = GlobalIndex(segment, slot);
  return true;
}

Bool SegmentedSelect::GetRange(Int32 i, Int32& first, Int32& last) const {
  if (i < 0 || i >= _rangeCount) return false;
  Int32 segment, slot;
  // Locate does no checking of its own, so the index must be tested against _rangeCount first.
  Locate(i, segment, slot);
  first = RangeAt(segment, slot).first;
  last = RangeAt(segment, slot).last;
  return true;
}

Int32 SegmentedSelect::GetRangeAt(Int32 segment, Int32 slot, Int32& first, Int32& last) const {
  if (segment < 0 || segment >= _segmentCount || slot < 0 || slot >= _segments[segment].used) return -1;
  first = RangeAt(segment, slot).first;
  last = RangeAt(segment, slot).last;
  return GlobalIndex(segment, slot);
}

Bool SegmentedSelect::GetNextRange(Int32& position, Int32& first, Int32& last) const {
  if (position < 0) return false;
  // The position is segment * 512 + slot, so it jumps between segments: with 40 ranges in segment
  // 0 it goes from 39 to 512. After the last range it points to a missing segment and the next
  // call returns false.
  const Int32 segment = position / SEGSELECT_SEGMENT_SIZE;
  const Int32 slot = position % SEGSELECT_SEGMENT_SIZE;
  if (GetRangeAt(segment, slot, first, last) < 0) return false;
  if (slot + 1 < _segments[segment].used)
    ++position;
  else
    position = (segment + 1) * SEGSELECT_SEGMENT_SIZE;
  return true;
}

Bool SegmentedSelect::GetFirstElement(Int32& e) const {
  // Segments are removed as soon as they are empty, so slot 0 can be read whenever a segment
  // exists.
  if (_segmentCount == 0) return false;
  e = _segments[0].ranges[0].first;
  return true;
}

Bool SegmentedSelect::Select(Int32 e) {
  // Element numbers are 0 or more; the conversions to BaseSelect rely on it.
  if (e < 0) return false;
  if (_rangeCount == 0) {
    if (!InsertSlot(_segmentCount, 0, e, e)) return false;
    _elementCount = 1;
    return true;
  }
  Position pos = InsertPosition(e);
  Int32 s = pos.segment;
  Int32 i = pos.slot;
  // Behind the last range there is no slot to work on. Either a gap remains and a new range is
  // appended, or e touches the last range and the code below grows that one.
  if (pos.index == _rangeCount) {
    Locate(_rangeCount - 1, s, i);
    if (Int64(RangeAt(s, i).last) + 1 < e) {
      if (!InsertSlot(_segmentCount, 0, e, e)) return false;
      ++_elementCount;
      return true;
    }
    pos.index = _rangeCount - 1;
  }
  {
    const SegmentedSelectRange& r = RangeAt(s, i);
    if (e >= r.first && e <= r.last) return true;
  }
  // e just behind the previous range: grow that one instead.
  if (pos.index > 0 && RangeAt(s, i).first > e) {
    Int32 ps, pi;
    Locate(pos.index - 1, ps, pi);
    if (Int64(RangeAt(ps, pi).last) + 1 == e) {
      s = ps;
      i = pi;
      --pos.index;
    }
  }
  SegmentedSelectRange& r = RangeAt(s, i);
  // Selecting 4 with ranges 1-3 and 5-9: the position is 5-9, the step above moves back to 1-3,
  // which grows to 1-4 and then takes over 5-9 to become 1-9. The sums use Int64 because last + 1
  // would overflow at the largest Int32.
  if (Int64(r.last) + 1 == e) {
    r.last = e;
    if (pos.index + 1 < _rangeCount) {
      Int32 ns, ni;
      Locate(pos.index + 1, ns, ni);
      if (Int64(RangeAt(ns, ni).first) == Int64(e) + 1) {
        // The end is copied before the removal, and r must not be used after it: RemoveSlot can
        // shrink a segment into a new block.
        r.last = RangeAt(ns, ni).last;
        RemoveSlot(ns, ni);
      }
    }
  } else if (Int64(r.first) == Int64(e) + 1) {
    r.first = e;
    if (pos.index > 0) {
      Int32 ps, pi;
      Locate(pos.index - 1, ps, pi);
      if (Int64(RangeAt(ps, pi).last) + 1 == e) {
        RangeAt(ps, pi).last = r.last;
        RemoveSlot(s, i);
      }
    }
  } else if (!InsertSlot(s, i, e, e)) {
    return false;
  }
  ++_elementCount;
  return true;
}

Bool SegmentedSelect::Deselect(Int32 e) {
  Int32 s, i;
  if (!Lookup(e, s, i)) return true;
  SegmentedSelectRange& r = RangeAt(s, i);
  if (r.first == r.last) {
    RemoveSlot(s, i);
  } else if (e == r.first) {
    r.first = e + 1;
  } else if (e == r.last) {
    r.last = e - 1;
  } else {
    const Int32 first = r.first;
    // Taking 5 out of 1-9 first cuts the range to 6-9, then puts 1-4 in front of it. InsertSlot
    // fails before it moves any range, so s and i still name the cut range and its old start can
    // be put back.
    r.first = e + 1;
    if (!InsertSlot(s, i, first, e - 1)) {
      RangeAt(s, i).first = first;
      return false;
    }
  }
  --_elementCount;
  return true;
}

Bool SegmentedSelect::Toggle(Int32 e) { return IsSelected(e) ? Deselect(e) : Select(e); }

Bool SegmentedSelect::ToggleRange(Int32 a, Int32 b) {
  // The Int64 counter lets the loop end when b is the largest Int32. Elements toggled before a
  // failure stay toggled, and a above b does nothing.
  for (Int64 e = a; e <= b; ++e) {
    if (!Toggle(Int32(e))) return false;
  }
  return true;
}

Bool SegmentedSelect::SetSingleRange(Int32 a, Int32 b) {
  DeselectAll();
  if (a < 0) return false;
  const Int32 last = b > a ? b : a;
  if (!InsertSlot(_segmentCount, 0, a, last)) return false;
  // The range 0 to INT32_MAX has one element more than an Int32 can count, so the count is capped.
  const Int64 n = Int64(last) - a + 1;
  _elementCount = n > INT32_MAX ? INT32_MAX : Int32(n);
  return true;
}

Bool SegmentedSelect::ToBaseSelect(BaseSelect& sel) const {
  if (_rangeCount == 0) return sel.DeselectAll();
  if (!sel.SetSegments(nullptr, _rangeCount)) return false;
  BaseSelectData* out = sel.GetSegments();
  Int32 n = 0;
  for (Int32 s = 0; s < _segmentCount; ++s) {
    for (Int32 i = 0; i < _segments[s].used; ++i) out[n++] = BaseSelectData{RangeAt(s, i).first, RangeAt(s, i).last};
  }
  return true;
}

Bool SegmentedSelect::FromBaseSelect(const BaseSelect& sel) {
  const Int32 count = sel.GetSegmentCount();
  const BaseSelectData* pairs = sel.GetSegments();
  // Runs that touch are joined: ranges here are never adjacent.
  Int32 n = 0;
  // The joined ranges are counted first so that the table and segments can be allocated at their
  // final size.
  for (Int32 k = 0; k < count; ++k) {
    if (k == 0 || Int64(pairs[k - 1].b) + 1 != pairs[k].a) ++n;
  }
  DeselectAll();
  if (n == 0) return true;
  const Int32 segments = (n + SEGSELECT_SEGMENT_SIZE - 1) / SEGSELECT_SEGMENT_SIZE;
  Int32 table = SEGSELECT_TABLE_START;
  while (table < segments) table *= 2;
  _segments = static_cast<SegmentedSelectSegment*>(
      MemAllocClear(Int(table) * Int(sizeof(SegmentedSelectSegment))));
  if (!_segments) {
    SCENEDOC_DEBUGSTOP("c4d_segselect");
    return false;
  }
  _tableCapacity = table;
  for (Int32 s = 0; s < segments; ++s) {
    // Segments are filled completely except the last: 1300 ranges give 512, 512 and 276, and the
    // last one gets 512 slots because capacities double from 32.
    const Int32 used = s + 1 < segments ? SEGSELECT_SEGMENT_SIZE : n - SEGSELECT_SEGMENT_SIZE * (segments - 1);
    Int32 capacity = SEGSELECT_SEGMENT_START;
    while (capacity < used) capacity *= 2;
    auto* ranges = static_cast<SegmentedSelectRange*>(
        MemAlloc(Int(capacity) * Int(sizeof(SegmentedSelectRange))));
    if (!ranges) {
      SCENEDOC_DEBUGSTOP("c4d_segselect");
      DeselectAll();
      return false;
    }
    _segments[s] = SegmentedSelectSegment{ranges, 0, capacity, 0};
    // The count follows each allocation, so that DeselectAll frees exactly the segments made so
    // far when a later one fails.
    _segmentCount = s + 1;
  }
  Int32 s = 0;
  SegmentedSelectRange* current = nullptr;
  for (Int32 k = 0; k < count; ++k) {
    if (current && Int64(current->last) + 1 == pairs[k].a) {
      current->last = pairs[k].b;
      continue;
    }
    if (_segments[s].used == SEGSELECT_SEGMENT_SIZE) ++s;
    current = &_segments[s].ranges[_segments[s].used++];
    *current = SegmentedSelectRange{pairs[k].a, pairs[k].b};
  }
  // The segments were filled directly without InsertSlot, so offsets and both totals have to be
  // set here.
  UpdateOffsets(0);
  _rangeCount = n;
  _elementCount = sel.GetCount();
  return true;
}

}  // namespace scenedoc
