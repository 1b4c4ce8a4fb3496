// Sorting gradient knots by position: an introspective sort (median-of-three partitioning, heap
// sort when partitioning degrades, insertion sort to finish). Every scan is bounded by its range,
// so positions that do not order (NaN) leave the knots unsorted but never move outside the array.
#include <utility>

#include "c4d_gradient.h"

namespace scenedoc {

namespace {

constexpr Int64 kInsertionLimit = 32;

void SiftDown(GradientKnotData* k, Int64 node, Int64 n) {
  // Nodes are counted from 1.
  for (;;) {
    Int64 child = 2 * node;
    if (child > n) return;
    if (child + 1 <= n && k[child].pos > k[child - 1].pos) ++child;
    if (!(k[child - 1].pos > k[node - 1].pos)) return;
    std::swap(k[child - 1], k[node - 1]);
    node = child;
  }
}

void HeapSort(GradientKnotData* k, Int64 n) {
  for (Int64 node = n / 2; node >= 1; --node) SiftDown(k, node, n);
  for (Int64 size = n; size > 1; --size) {
    std::swap(k[0], k[size - 1]);
    SiftDown(k, 1, size - 1);
  }
}

Int64 MedianOfThree(const GradientKnotData* k, Int64 first, Int64 last) {
  const Int64 middle = first + (last - first) / 2;
  const Float64 a = k[first].pos, b = k[middle].pos, c = k[last - 1].pos;
  if (b > a) {
    if (c > b) return middle;
    return c > a ? last - 1 : first;
  }
  if (c > a) return first;
  return c > b ? last - 1 : middle;
}

void IntroLoop(GradientKnotData* k, Int64 first, Int64 last, Int64 depth) {
  while (last - first > kInsertionLimit) {
    if (depth == 0) {
      HeapSort(k + first, last - first);
      return;
    }
    --depth;
    Int64 pivot = MedianOfThree(k, first, last);
    Int64 i = first - 1, j = last;
    for (;;) {
      do ++i;
      while (i < last - 1 && k[i].pos < k[pivot].pos);
      do --j;
      while (j > first && k[j].pos > k[pivot].pos);
      if (i >= j) break;
      std::swap(k[i], k[j]);
      if (pivot == i)
        pivot = j;
      else if (pivot == j)
        pivot = i;
    }
    IntroLoop(k, i, last, depth);
    last = i;
  }
}

// Stable for equal positions: a knot only passes predecessors that are strictly greater.
void InsertionSort(GradientKnotData* k, Int64 n) {
  for (Int64 i = 1; i < n; ++i) {
    const GradientKnotData moving = k[i];
    Int64 j = i;
    while (j > 0 && k[j - 1].pos > moving.pos) {
      k[j] = k[j - 1];
      --j;
    }
    k[j] = moving;
  }
}

}  // namespace

void SortKnotsByPosition(GradientKnotData* knots, Int64 n) {
  if (!knots || n < 2) return;
  Int64 log2n = 0;
  for (Int64 m = n; m > 1; m >>= 1) ++log2n;
  IntroLoop(knots, 0, n, 2 * log2n);
  InsertionSort(knots, n);
}

}  // namespace scenedoc
