// BaseSelect: a selection of element indices (points, polygons, edges, entries) kept as sorted,
// disjoint runs of consecutive indices. Membership is answered by bisection with a hint that makes
// walking the elements in order cheap; set operations go through byte maps.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

// One run of selected elements, first (a) to last (b), both included.
struct BaseSelectData {
  Int32 a;
  Int32 b;
};

// Chunk id of the stored selection.
constexpr Int32 BASESELECT_CHUNK_ID = 110011;

class BaseSelect {
 public:
  BaseSelect();
  virtual ~BaseSelect();
  BaseSelect(const BaseSelect&) = delete;
  BaseSelect& operator=(const BaseSelect&) = delete;

  // Heap selection through the memory hooks; null when out of memory.
  static BaseSelect* Alloc();
  // Destroys the selection the variable points to and sets the variable to null.
  static void Free(BaseSelect*& sel);

  // Number of selected elements.
  Int32 GetCount() const;
  Int32 GetSegmentCount() const { return _count; }
  // Segment i; false for i outside 0 .. count - 1.
  Bool GetRange(Int32 i, Int32& first, Int32& last) const;
  const BaseSelectData* GetSegments() const { return _segments; }
  // For filling the pairs after SetSegments(nullptr, n); keep them ascending and disjoint.
  BaseSelectData* GetSegments() { return _segments; }
  // n = 0 empties the selection. Otherwise n pairs replace the segments (zeroed when pairs is
  // null). The pairs given must be ascending and disjoint; false when they are not or when
  // memory runs out (the selection is then empty).
  Bool SetSegments(const BaseSelectData* pairs, Int32 n);

  Bool IsSelected(Int32 e) const;
  // Membership, and the index of the last segment whose first is not above e (-1 when e lies
  // before the first segment).
  Bool FindSegment(Int32 e, Int32& index) const;

  // False only when memory runs out; the selection is then unchanged.
  Bool Select(Int32 e);
  Bool Deselect(Int32 e);
  Bool Toggle(Int32 e);
  Bool DeselectAll();
  Bool SetSingleRange(Int32 min, Int32 max);
  Bool ToggleRange(Int32 min, Int32 max);
  // One segment starting at 0 and reaching at least n - 1.
  Bool IsAllSelected(Int32 n) const;

  Bool CopyTo(BaseSelect* dest) const;
  BaseSelect* GetClone() const;
  // Same segments, pair by pair (a selection split differently is not equal).
  Bool IsEqual(const BaseSelect* other) const;

  Bool Merge(const BaseSelect* other);
  Bool Subtract(const BaseSelect* other);
  Bool Intersect(const BaseSelect* other);

  // New map of n bytes (MemAlloc), 1 for every selected element below n; the caller frees it
  // with MemFree. Null when out of memory or n is negative.
  UChar* ToArray(Int32 n) const;
  // Rebuilds the segments from n bytes (non-zero = selected).
  Bool FromArray(const UChar* bytes, Int32 n);

  // Incremented by every change.
  Int32 GetDirty() const { return _dirty; }
  // The element touched last (see the operations).
  Int32 GetLastElement() const { return _lastElement; }
  // Largest selected element, -1 when empty.
  Int32 GetLastSelected() const { return _count > 0 ? _segments[_count - 1].b : -1; }

  // Form used inside data types: Int32 version 0, Int32 count, then the pairs.
  Bool Write(HyperFile* hf) const;
  Bool Read(HyperFile* hf);

  // Chunk 110011 level 1: count, pairs, last element.
  virtual Bool WriteChunk(HyperFile* hf) const;
  // Handles only chunk 110011; skips to the chunk end.
  virtual Bool ReadChunk(HyperFile* hf, Int32 id, Int32 level);

 private:
  // Replaces the segment array by a new one of n pairs (old array freed first); false when
  // memory runs out (the selection is then empty).
  Bool Replace(Int32 n);
  // Reads count validated pairs into a fresh array; shared by both stored forms.
  Bool ReadPairs(HyperFile* hf, Int32 count);
  Bool InsertAt(Int32 index, Int32 first, Int32 last);
  Bool RemoveAt(Int32 index);
  void Clear();

  BaseSelectData* _segments = nullptr;
  Int32 _count = 0;
  mutable Int32 _hint = 0;
  Int32 _dirty = 0;
  Int32 _lastElement = 0;
};

}  // namespace scenedoc
