// Heap sort and binary search over arrays of fixed-size elements; the order comes from Compare,
// which every user class supplies.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class GeSortAndSearch {
 public:
  virtual ~GeSortAndSearch() = default;

  // Negative when a orders before b, 0 when equal, positive when after.
  virtual Int32 Compare(const void* a, const void* b) = 0;

  // Sorts count elements of elementSize bytes in ascending order (not stable).
  void Sort(void* elements, Int32 count, Int32 elementSize);

  // The first element of the run that compares equal to key, or null. The elements must be sorted.
  void* Search(const void* key, void* elements, Int32 count, Int32 elementSize);

  // As Search; when the key is absent, insertPos receives the index at which it would be inserted
  // (-1 for bad arguments); when found, the index of the returned element.
  void* SearchInsert(const void* key, void* elements, Int32 count, Int32 elementSize, Int32& insertPos);
};

}  // namespace scenedoc
