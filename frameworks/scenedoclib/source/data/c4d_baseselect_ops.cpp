// BaseSelect: byte maps and set operations.
//
// The set operations work on the segments directly rather than on a byte per element: the result
// is the same (maximal runs, as a byte map would give back), but a selection reaching element
// two billion costs no more than one reaching element ten.
#include <climits>
#include <cstring>

#include "c4d_baseselect.h"
#include "c4d_debug.h"
#include "c4d_memory.h"

namespace scenedoc {
namespace {

enum class SetOp { Union, Difference, Intersection, Exclusive };

// Walks the run boundaries of one segment list; positions are half-open.
struct RunCursor {
  const BaseSelectData* runs;
  Int32 count;
  Int32 i = 0;
  Bool inside = false;

  Int64 Next() const {
    if (i >= count) return INT64_MAX;
    return inside ? Int64(runs[i].b) + 1 : Int64(runs[i].a);
  }
  void Advance() {
    if (inside) {
      inside = false;
      ++i;
    } else {
      inside = true;
    }
  }
};

Bool Apply(SetOp op, Bool x, Bool y) {
  switch (op) {
    case SetOp::Union: return x || y;
    case SetOp::Difference: return x && !y;
    case SetOp::Intersection: return x && y;
    case SetOp::Exclusive: return x != y;
  }
  return false;
}

// Combines two ascending, disjoint run lists into maximal runs. With out null only counts.
Int32 Combine(SetOp op, const BaseSelectData* x, Int32 nx, const BaseSelectData* y, Int32 ny,
              BaseSelectData* out) {
  RunCursor cx{x, nx};
  RunCursor cy{y, ny};
  Int32 n = 0;
  Bool on = false;
  Int64 start = 0;
  for (;;) {
    const Int64 nextX = cx.Next();
    const Int64 nextY = cy.Next();
    const Int64 p = nextX < nextY ? nextX : nextY;
    if (p == INT64_MAX) break;
    while (cx.Next() == p) cx.Advance();
    while (cy.Next() == p) cy.Advance();
    const Bool now = Apply(op, cx.inside, cy.inside);
    if (now && !on) {
      start = p;
    } else if (!now && on) {
      if (out) out[n] = BaseSelectData{Int32(start), Int32(p - 1)};
      ++n;
    }
    on = now;
  }
  return n;
}

}  // namespace

UChar* BaseSelect::ToArray(Int32 n) const {
  if (n < 0) return nullptr;
  UChar* map = static_cast<UChar*>(MemAllocClear(n));
  if (!map) {
    SCENEDOC_DEBUGSTOP("c4d_baseselect");
    return nullptr;
  }
  for (Int32 i = 0; i < _count; ++i) {
    if (_segments[i].a >= n) break;
    const Int32 last = _segments[i].b < n ? _segments[i].b : n - 1;
    std::memset(map + _segments[i].a, 1, size_t(Int64(last) - _segments[i].a + 1));
  }
  return map;
}

Bool BaseSelect::FromArray(const UChar* bytes, Int32 n) {
  if (!bytes || n < 0) n = 0;
  Int32 runs = 0;
  for (Int32 i = 0; i < n; ++i) {
    if (bytes[i] && (i == 0 || !bytes[i - 1])) ++runs;
  }
  ++_dirty;
  _lastElement = 0;
  if (!Replace(runs)) return false;
  Int32 r = 0;
  for (Int32 i = 0; i < n; ++i) {
    if (!bytes[i]) continue;
    if (i == 0 || !bytes[i - 1]) _segments[r++].a = i;
    if (i == n - 1 || !bytes[i + 1]) _segments[r - 1].b = i;
  }
  // The element touched last of a rebuilt selection: its largest element.
  if (_count > 0) _lastElement = _segments[_count - 1].b;
  return true;
}

namespace {

// Builds the combination into a new block; false when memory runs out (sel unchanged).
Bool CombineInto(SetOp op, const BaseSelectData* x, Int32 nx, const BaseSelectData* y, Int32 ny,
                 BaseSelectData*& block, Int32& count) {
  count = Combine(op, x, nx, y, ny, nullptr);
  block = nullptr;
  if (count == 0) return true;
  block = static_cast<BaseSelectData*>(MemAlloc(Int(count) * Int(sizeof(BaseSelectData))));
  if (!block) {
    SCENEDOC_DEBUGSTOP("c4d_baseselect");
    return false;
  }
  Combine(op, x, nx, y, ny, block);
  return true;
}

}  // namespace

Bool BaseSelect::ToggleRange(Int32 min, Int32 max) {
  if (min < 0) return false;
  if (min > max) return true;
  const BaseSelectData range{min, max};
  BaseSelectData* block;
  Int32 n;
  if (!CombineInto(SetOp::Exclusive, _segments, _count, &range, 1, block, n)) return false;
  MemFree(_segments);
  _segments = block;
  _count = n;
  _lastElement = max;
  ++_dirty;
  return true;
}

Bool BaseSelect::Merge(const BaseSelect* other) {
  if (!other) return false;
  if (other == this || other->_count == 0) return true;
  if (_count == 0) return other->CopyTo(this);
  BaseSelectData* block;
  Int32 n;
  if (!CombineInto(SetOp::Union, _segments, _count, other->_segments, other->_count, block, n))
    return false;
  MemFree(_segments);
  _segments = block;
  _count = n;
  _lastElement = n > 0 ? block[n - 1].b : 0;
  ++_dirty;
  return true;
}

Bool BaseSelect::Subtract(const BaseSelect* other) {
  if (!other) return false;
  if (_count == 0 || other->_count == 0) return true;
  const Int32 otherLast = other->_lastElement;
  BaseSelectData* block;
  Int32 n;
  if (!CombineInto(SetOp::Difference, _segments, _count, other->_segments, other->_count, block, n))
    return false;
  MemFree(_segments);
  _segments = block;
  _count = n;
  _lastElement = otherLast;
  ++_dirty;
  return true;
}

Bool BaseSelect::Intersect(const BaseSelect* other) {
  if (!other) return false;
  if (other == this) return true;
  if (other->_count == 0) return DeselectAll();
  if (_count == 0) return true;
  if (_count == 1 && other->_count == 1) {
    const BaseSelectData& o = other->_segments[0];
    BaseSelectData& s = _segments[0];
    const Int32 a = s.a > o.a ? s.a : o.a;
    const Int32 b = s.b < o.b ? s.b : o.b;
    if (a > b) return DeselectAll();
    if (a != s.a || b != s.b) {
      s.a = a;
      s.b = b;
      ++_dirty;
    }
    return true;
  }
  // A single range from 0 covering all of this selection keeps it as it is.
  if (other->_count == 1 && other->_segments[0].a == 0 && other->_segments[0].b >= GetLastSelected())
    return true;
  const Int32 otherLast = other->_lastElement;
  BaseSelectData* block;
  Int32 n;
  if (!CombineInto(SetOp::Intersection, _segments, _count, other->_segments, other->_count, block, n))
    return false;
  MemFree(_segments);
  _segments = block;
  _count = n;
  _lastElement = otherLast;
  ++_dirty;
  return true;
}

}  // namespace scenedoc
