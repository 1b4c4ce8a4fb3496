// BaseSelect: segment storage, lookup and single-element changes.
#include "c4d_baseselect.h"

#include <climits>
#include <cstring>

#include "c4d_debug.h"
#include "c4d_memory.h"

namespace scenedoc {

// Keeps a selection as a heap array of inclusive runs in ascending order and changes it one
// element at a time. Select and Deselect take the run index that FindSegment yields, then either
// move a run's bound in place or go through InsertAt and RemoveAt, which build the new array
// before freeing the old one, so a failed change leaves the runs as they were. Replace frees first
// instead, so SetSegments, SetSingleRange and CopyTo end with an empty selection when memory runs
// out. _hint may go stale, because FindSegment checks it before use.
BaseSelect::BaseSelect() = default;

BaseSelect::~BaseSelect() { MemFree(_segments); }

BaseSelect* BaseSelect::Alloc() {
  BaseSelect* sel = NewObj<BaseSelect>();
  if (!sel) SCENEDOC_DEBUGSTOP("c4d_baseselect");
  return sel;
}

void BaseSelect::Free(BaseSelect*& sel) { DeleteObj(sel); }

void BaseSelect::Clear() {
  MemFree(_segments);
  _count = 0;
}

Int32 BaseSelect::GetCount() const {
  // Summed in 64 bits and capped: the run 0 to INT32_MAX alone holds one element more than an
  // Int32 can express.
  Int64 sum = 0;
  for (Int32 i = 0; i < _count; ++i) sum += Int64(_segments[i].b) - _segments[i].a + 1;
  return sum > INT32_MAX ? INT32_MAX : static_cast<Int32>(sum);
}

Bool BaseSelect::GetRange(Int32 i, Int32& first, Int32& last) const {
  if (i < 0 || i >= _count) return false;
  first = _segments[i].a;
  last = _segments[i].b;
  return true;
}

Bool BaseSelect::Replace(Int32 n) {
  MemFree(_segments);
  _count = 0;
  if (n <= 0) return true;
  // The zeroing matters to SetSegments without pairs, where the caller finds n pairs of 0, 0 to
  // fill in.
  _segments = static_cast<BaseSelectData*>(MemAllocClear(Int(n) * Int(sizeof(BaseSelectData))));
  if (!_segments) {
    SCENEDOC_DEBUGSTOP("c4d_baseselect");
    return false;
  }
  _count = n;
  return true;
}

Bool BaseSelect::SetSegments(const BaseSelectData* pairs, Int32 n) {
  if (n < 0) return false;
  if (pairs) {
    // The pairs must keep the order the lookup relies on.
    Int64 previous = -1;
    for (Int32 i = 0; i < n; ++i) {
      // Runs that only touch pass, so 1-3 and 4-6 stay two segments. An overlap such as 1-3 and
      // 3-6 is refused before anything has changed.
      if (pairs[i].a < 0 || pairs[i].a > pairs[i].b || pairs[i].a <= previous) return false;
      previous = pairs[i].b;
    }
  }
  ++_dirty;
  if (!Replace(n)) {
    _lastElement = 0;
    return false;
  }
  if (n == 0) {
    _lastElement = 0;
    return true;
  }
  if (pairs) std::memcpy(_segments, pairs, size_t(n) * sizeof(BaseSelectData));
  _lastElement = pairs ? pairs[n - 1].b : 0;
  return true;
}

Bool BaseSelect::FindSegment(Int32 e, Int32& index) const {
  index = -1;
  if (_count == 0) return false;
  const Int32 h = _hint;
  // The hint holds when e lies from the start of run h up to the start of the next run, gap
  // included. Testing h against _count covers runs removed since it was stored.
  if (h >= 0 && h < _count && e >= _segments[h].a && (h == _count - 1 || e < _segments[h + 1].a)) {
    index = h;
    // Walking forward: the next element opens the following segment.
    if (h + 1 < _count && Int64(e) + 1 >= _segments[h + 1].a) _hint = h + 1;
    return e <= _segments[h].b;
  }
  if (e < _segments[0].a) return false;
  Int32 low = 0;
  Int32 high = _count - 1;
  while (low < high) {
    // Rounding up keeps the loop moving: with low 0 and high 1 the probe is 1, while rounding down
    // would give 0 and low = probe would repeat forever.
    const Int32 probe = low + (high - low + 1) / 2;
    if (e < _segments[probe].a)
      high = probe - 1;
    else
      low = probe;
  }
  _hint = low;
  index = low;
  // For an element in a gap the answer is false, yet index names the run before it, which Select
  // needs to test for joins.
  return e <= _segments[low].b;
}

Bool BaseSelect::IsSelected(Int32 e) const {
  Int32 index;
  return FindSegment(e, index);
}

// Expects index within 0 to _count; keeping the order, joining neighbours and counting the change
// are left to the caller.
Bool BaseSelect::InsertAt(Int32 index, Int32 first, Int32 last) {
  BaseSelectData* block =
      static_cast<BaseSelectData*>(MemAlloc(Int(_count + 1) * Int(sizeof(BaseSelectData))));
  if (!block) {
    SCENEDOC_DEBUGSTOP("c4d_baseselect");
    return false;
  }
  if (index > 0) std::memcpy(block, _segments, size_t(index) * sizeof(BaseSelectData));
  block[index].a = first;
  block[index].b = last;
  if (index < _count)
    std::memcpy(block + index + 1, _segments + index, size_t(_count - index) * sizeof(BaseSelectData));
  MemFree(_segments);
  _segments = block;
  ++_count;
  return true;
}

Bool BaseSelect::RemoveAt(Int32 index) {
  if (_count == 1) {
    Clear();
    return true;
  }
  BaseSelectData* block =
      static_cast<BaseSelectData*>(MemAlloc(Int(_count - 1) * Int(sizeof(BaseSelectData))));
  if (!block) {
    SCENEDOC_DEBUGSTOP("c4d_baseselect");
    return false;
  }
  if (index > 0) std::memcpy(block, _segments, size_t(index) * sizeof(BaseSelectData));
  if (index < _count - 1)
    std::memcpy(block + index, _segments + index + 1, size_t(_count - 1 - index) * sizeof(BaseSelectData));
  MemFree(_segments);
  _segments = block;
  --_count;
  return true;
}

Bool BaseSelect::Select(Int32 e) {
  // Negative indices have no place in the byte maps the set operations use.
  if (e < 0) return false;
  Int32 s;
  if (FindSegment(e, s)) return true;
  const Int64 next = Int64(e) + 1;
  if (_count == 0) {
    // A run opened on its own, here and further down, does not move _lastElement; a run that grows
    // does.
    if (!InsertAt(0, e, e)) return false;
  } else if (s < 0) {
    if (_segments[0].a == next) {
      _segments[0].a = e;
      _lastElement = e;
    } else if (!InsertAt(0, e, e)) {
      return false;
    }
  } else {
    const Bool joinsBefore = Int64(_segments[s].b) + 1 == e;
    const Bool joinsAfter = s + 1 < _count && _segments[s + 1].a == next;
    // With runs 1-3 and 5-8, selecting 4 removes the second run and stretches the first to 8.
    // RemoveAt goes first because it can fail, and its end is read before it disappears.
    if (joinsBefore && joinsAfter) {
      const Int32 last = _segments[s + 1].b;
      if (!RemoveAt(s + 1)) return false;
      _segments[s].b = last;
      _lastElement = e;
    } else if (joinsBefore) {
      _segments[s].b = e;
      _lastElement = e;
    } else if (joinsAfter) {
      _segments[s + 1].a = e;
      _lastElement = e;
    } else if (!InsertAt(s + 1, e, e)) {
      return false;
    }
  }
  ++_dirty;
  return true;
}

Bool BaseSelect::Deselect(Int32 e) {
  Int32 s;
  if (!FindSegment(e, s)) return true;
  BaseSelectData& seg = _segments[s];
  if (seg.a == seg.b) {
    if (!RemoveAt(s)) return false;
  } else if (e == seg.a) {
    seg.a = e + 1;
    _lastElement = e;
  } else if (e == seg.b) {
    seg.b = e - 1;
    _lastElement = e;
  } else {
    // Taking 5 out of 2-9 inserts 6-9 behind the run, then shortens it to 2-4. InsertAt frees the
    // array seg refers to, so the end is saved beforehand and the run is reached through _segments
    // afterwards.
    const Int32 last = seg.b;
    if (!InsertAt(s + 1, e + 1, last)) return false;
    _segments[s].b = e - 1;
  }
  ++_dirty;
  return true;
}

Bool BaseSelect::Toggle(Int32 e) { return IsSelected(e) ? Deselect(e) : Select(e); }

Bool BaseSelect::DeselectAll() {
  Clear();
  ++_dirty;
  _hint = 0;
  _lastElement = 0;
  return true;
}

Bool BaseSelect::SetSingleRange(Int32 min, Int32 max) {
  if (min < 0) return false;
  // Emptying precedes the order check, so min above max ends with nothing selected, while a
  // negative min leaves the selection alone.
  DeselectAll();
  if (min > max) return true;
  if (!Replace(1)) return false;
  _segments[0].a = min;
  _segments[0].b = max;
  _lastElement = max;
  return true;
}

Bool BaseSelect::IsAllSelected(Int32 n) const {
  // Touching runs 0-4 and 5-9 do not count as all of 10, and an empty selection fails even for n =
  // 0.
  return _count == 1 && _segments[0].a == 0 && Int64(_segments[0].b) >= Int64(n) - 1;
}

Bool BaseSelect::CopyTo(BaseSelect* dest) const {
  if (!dest) return false;
  if (dest == this) return true;
  // Counted before Replace, because a failed copy changes dest as well.
  ++dest->_dirty;
  if (!dest->Replace(_count)) return false;
  if (_count > 0) std::memcpy(dest->_segments, _segments, size_t(_count) * sizeof(BaseSelectData));
  dest->_lastElement = _lastElement;
  return true;
}

BaseSelect* BaseSelect::GetClone() const {
  BaseSelect* clone = Alloc();
  if (!clone) return nullptr;
  // Free sets clone to null, so a failed copy is returned as null.
  if (!CopyTo(clone)) Free(clone);
  return clone;
}

Bool BaseSelect::IsEqual(const BaseSelect* other) const {
  if (!other || other->_count != _count) return false;
  for (Int32 i = 0; i < _count; ++i) {
    if (_segments[i].a != other->_segments[i].a || _segments[i].b != other->_segments[i].b) return false;
  }
  return true;
}

}  // namespace scenedoc
