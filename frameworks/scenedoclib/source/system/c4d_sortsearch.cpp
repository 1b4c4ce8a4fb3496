#include "c4d_sortsearch.h"

namespace scenedoc {
namespace {

// Exchanges two elements, in 4-byte units when the size allows it.
void SwapElements(UChar* a, UChar* b, Int32 size) {
  if (a == b) return;
  if ((size & 3) == 0) {
    for (Int32 i = 0; i < size; i += 4) {
      UChar t[4];
      for (int k = 0; k < 4; ++k) t[k] = a[i + k];
      for (int k = 0; k < 4; ++k) a[i + k] = b[i + k];
      for (int k = 0; k < 4; ++k) b[i + k] = t[k];
    }
  } else {
    for (Int32 i = 0; i < size; ++i) {
      const UChar t = a[i];
      a[i] = b[i];
      b[i] = t;
    }
  }
}

}  // namespace

void GeSortAndSearch::Sort(void* elements, Int32 count, Int32 elementSize) {
  if (!elements || count < 2 || elementSize <= 0) return;
  UChar* base = static_cast<UChar*>(elements);
  // Elements are counted from 1 as in the textbook heap sort; Int64 keeps 2k from overflowing.
  auto at = [&](Int64 k) { return base + (k - 1) * Int64(elementSize); };
  auto siftDown = [&](Int64 k, Int64 n) {
    for (;;) {
      Int64 child = 2 * k;
      if (child > n) return;
      if (child + 1 <= n && Compare(at(child), at(child + 1)) < 0) ++child;
      if (Compare(at(k), at(child)) >= 0) return;
      SwapElements(at(k), at(child), elementSize);
      k = child;
    }
  };
  for (Int64 k = count / 2; k >= 1; --k) siftDown(k, count);
  for (Int64 n = count; n > 1; --n) {
    SwapElements(at(1), at(n), elementSize);
    siftDown(1, n - 1);
  }
}

void* GeSortAndSearch::Search(const void* key, void* elements, Int32 count, Int32 elementSize) {
  Int32 pos = 0;
  return SearchInsert(key, elements, count, elementSize, pos);
}

void* GeSortAndSearch::SearchInsert(const void* key, void* elements, Int32 count, Int32 elementSize,
                                    Int32& insertPos) {
  if (!key || !elements || count <= 0 || elementSize <= 0) {
    insertPos = -1;
    return nullptr;
  }
  UChar* base = static_cast<UChar*>(elements);
  auto at = [&](Int32 i) { return base + Int64(i) * elementSize; };

  Int32 c = Compare(key, at(0));
  // A key that is found needs no insert position: the caller's value stays as it was.
  if (c == 0) return at(0);
  if (c < 0) {
    insertPos = 0;
    return nullptr;
  }
  Int32 lo = 1;
  Int32 hi = count - 1;
  Int32 mid = 0;
  while (lo <= hi) {
    mid = lo + (hi - lo) / 2;
    c = Compare(key, at(mid));
    if (c == 0) {
      // Hand out the first of a run of equal elements.
      while (mid > 0 && Compare(key, at(mid - 1)) == 0) --mid;
      return at(mid);
    }
    if (c < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  insertPos = mid + (c > 0 ? 1 : 0);
  return nullptr;
}

}  // namespace scenedoc
