// Runs of consecutive point indices, sorted, never overlapping or touching: the sparse index of a
// joint weight map. A run's offset is where its first weight sits in the map's weights array.
#pragma once

#include <atomic>

#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

struct WeightRun {
  Int32 first;
  Int32 last;    // inclusive
  Int32 offset;  // -1 until the offsets are recomputed
};
static_assert(sizeof(WeightRun) == 12, "runs are three Int32 in memory and in files");

class WeightRunList {
 public:
  WeightRunList() = default;
  ~WeightRunList() { Free(); }
  WeightRunList(const WeightRunList&) = delete;
  WeightRunList& operator=(const WeightRunList&) = delete;

  // The run holding the point, or where a run of only that point would go (0 to count).
  Int32 Search(Int32 point) const;
  // Copies the run holding the point; false when none. Updates the search hint.
  Bool Find(Int32 point, WeightRun& run) const;
  // Position of the run holding the point (or its insert position), the hint tried first.
  Int32 Locate(Int32 point) const;
  Bool Add(Int32 point);
  Bool Remove(Int32 point);
  Bool Append();
  Bool InsertAt(Int32 position);
  Bool EraseAt(Int32 position);
  Bool Reserve(Int32 n);
  Bool Resize(Int32 n);
  Bool SetFromMemory(const WeightRun* runs, Int32 n);
  Bool CopyTo(WeightRunList& dest) const;
  void Free();
  // Weighted count, hint, run count and the runs (the old block form before version 11600).
  Bool Write(HyperFile& hf) const;
  Bool Read(HyperFile& hf);
  // True when the runs are sorted, apart, within 0 .. 2^31-1, their offsets are the running sums
  // and the weighted count is their total length.
  Bool IsValid() const;

  WeightRun* runs = nullptr;
  Int32 capacity = 0;
  Int32 count = 0;
  Int32 weighted = 0;
  // Only a starting guess, checked before use: readers may overwrite each other's value.
  mutable std::atomic<Int32> hint{0};

 private:
  static Bool Contains(const WeightRun& run, Int32 point) { return point >= run.first && point <= run.last; }
  Bool Grow(Int32 position);
};

}  // namespace scenedoc
