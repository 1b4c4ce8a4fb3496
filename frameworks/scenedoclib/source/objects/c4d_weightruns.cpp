// Weight runs: search, adding and removing points with merging and splitting, and growth.
#include "c4d_weightruns.h"

#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Placeholder for a fresh slot. It counts as a run holding point 0, so callers must overwrite it
// before the list is searched.
const WeightRun kNewRun = {0, 0, -1};

WeightRun* NewBlock(Int32 n) { return static_cast<WeightRun*>(MemAllocClear(Int64(n) * Int64(sizeof(WeightRun)))); }

}  // namespace

// The three tests at the top settle both ends, leaving inner runs to the loop. The loop moves lo
// past a run that starts at or before p, even one that holds p, so the run at lo - 1 is checked
// afterwards. With runs 0-1, 4-5, 8-9 and 12-13, p = 4 ends with lo = 2 and returns 1; p = 6 also
// ends with lo = 2 and returns 2, its insert position.
Int32 WeightRunList::Search(Int32 p) const {
  if (count == 0 || p <= runs[0].last) return 0;
  if (p > runs[count - 1].last) return count;
  if (runs[count - 1].first <= p) return count - 1;
  Int32 lo = 1, hi = count - 2;
  while (lo < hi) {
    const Int32 mid = lo + (hi - lo) / 2;
    if (p < runs[mid].first)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  if (Contains(runs[lo - 1], p)) return lo - 1;
  // The loop can stop without having tested run lo, which may lie wholly before p; the insert
  // position is then one further on.
  return p > runs[lo].last ? lo + 1 : lo;
}

Int32 WeightRunList::Locate(Int32 p) const {
  const Int32 h = hint.load(std::memory_order_relaxed);
  if (h >= 0 && h < count && Contains(runs[h], p)) return h;
  const Int32 position = Search(p);
  // A result of count is no run's index, so 0 is kept as the next guess.
  hint.store(position == count ? 0 : position, std::memory_order_relaxed);
  return position;
}

Bool WeightRunList::Find(Int32 p, WeightRun& run) const {
  const Int32 position = Locate(p);
  if (position >= count || !Contains(runs[position], p)) return false;
  run = runs[position];
  return true;
}

// Opens a slot at position but neither fills it nor raises count; InsertAt does both. When full,
// capacity goes 0, 4, 8, 16, and the tail is copied one slot further on in the same pass.
Bool WeightRunList::Grow(Int32 position) {
  if (count < capacity) {
    std::memmove(runs + position + 1, runs + position, std::size_t(count - position) * sizeof(WeightRun));
    return true;
  }
  const Int32 grown = capacity == 0 ? 4 : capacity * 2;
  if (grown <= capacity) return false;
  WeightRun* block = NewBlock(grown);
  if (!block) return false;
  if (position > 0) std::memcpy(block, runs, std::size_t(position) * sizeof(WeightRun));
  if (count > position) std::memcpy(block + position + 1, runs + position, std::size_t(count - position) * sizeof(WeightRun));
  MemFree(runs);
  runs = block;
  capacity = grown;
  return true;
}

Bool WeightRunList::InsertAt(Int32 position) {
  if (position < 0 || position > count || !Grow(position)) return false;
  runs[position] = kNewRun;
  ++count;
  return true;
}

Bool WeightRunList::Append() { return InsertAt(count); }

Bool WeightRunList::EraseAt(Int32 position) {
  if (position < 0 || position >= count) return false;
  // With capacity 8 and count 4 the three remaining runs move to a block of 4. Blocks of 4 or
  // fewer are not shrunk.
  if (count <= capacity / 2 && capacity > 4) {
    // Shrinking is only a saving: without memory for the smaller block the runs move in place.
    if (WeightRun* block = NewBlock(capacity / 2)) {
      std::memcpy(block, runs, std::size_t(position) * sizeof(WeightRun));
      std::memcpy(block + position, runs + position + 1, std::size_t(count - position - 1) * sizeof(WeightRun));
      MemFree(runs);
      runs = block;
      capacity /= 2;
      --count;
      return true;
    }
  }
  std::memmove(runs + position, runs + position + 1, std::size_t(count - position - 1) * sizeof(WeightRun));
  --count;
  return true;
}

// Keeps runs sorted and apart by extending or merging before inserting. Offsets are not brought up
// to date here, so they must be recomputed before they are used to find weights.
Bool WeightRunList::Add(Int32 p) {
  if (count == 0) {
    if (!Append()) return false;
    runs[0] = {p, p, -1};
    ++weighted;
    return true;
  }
  Int32 h = Locate(p);
  if (h == count) {
    // The sum is done in 64 bits because last can be 2147483647. A point that directly follows the
    // last run falls through and extends it.
    if (runs[count - 1].last + Int64(1) < p) {
      if (!InsertAt(count)) return false;
      runs[count - 1] = {p, p, -1};
      ++weighted;
      return true;
    }
    h = count - 1;
  }
  if (Contains(runs[h], p)) return true;
  // Steps back when p touches the end of the previous run, so that one is extended. With runs 2-4
  // and 6-8, p = 5 is located at 1, h becomes 0, the run grows to 2-5, then takes in its neighbour
  // and ends as 2-8.
  if (h > 0 && p == runs[h - 1].last + Int64(1)) --h;
  if (p == runs[h].last + Int64(1)) {
    runs[h].last = p;
    if (h + 1 < count && runs[h + 1].first == p + Int64(1)) {
      runs[h].last = runs[h + 1].last;
      EraseAt(h + 1);
    }
  } else if (p == runs[h].first - Int64(1)) {
    runs[h].first = p;
    if (h > 0 && runs[h - 1].last + Int64(1) == p) {
      runs[h - 1].last = runs[h].last;
      EraseAt(h);
    }
  } else {
    if (!InsertAt(h)) return false;
    runs[h] = {p, p, -1};
  }
  ++weighted;
  return true;
}

Bool WeightRunList::Remove(Int32 p) {
  const Int32 h = Locate(p);
  if (h >= count || !Contains(runs[h], p)) return true;
  WeightRun& run = runs[h];
  if (run.first == run.last) {
    EraseAt(h);
  } else if (p == run.first) {
    ++run.first;
  } else if (p == run.last) {
    --run.last;
  } else {
    // A copy is needed because InsertAt may replace the block and leave run dangling. Removing 5
    // from 2-8 puts 2-4 at h, while the old run, shifted to h + 1, becomes 6-8.
    const WeightRun old = run;
    if (!InsertAt(h)) return false;
    runs[h] = {old.first, p - 1, -1};
    runs[h + 1].first = p + 1;
  }
  --weighted;
  return true;
}

Bool WeightRunList::Reserve(Int32 n) {
  if (capacity >= n) return true;
  WeightRun* block = NewBlock(n);
  if (!block) return false;
  if (count > 0) std::memcpy(block, runs, std::size_t(count) * sizeof(WeightRun));
  MemFree(runs);
  runs = block;
  capacity = n;
  return true;
}

// Sets only the number of runs: weighted is left to the caller, and slots gained are placeholders
// to be filled. Shrinking keeps the block.
Bool WeightRunList::Resize(Int32 n) {
  if (n < 0 || !Reserve(n)) return false;
  for (Int32 i = count; i < n; ++i) runs[i] = kNewRun;
  count = n;
  return true;
}

// The source must not point into this list, since resizing can free the old block before the copy.
Bool WeightRunList::SetFromMemory(const WeightRun* source, Int32 n) {
  if (!Resize(n)) return false;
  if (n > 0) std::memcpy(runs, source, std::size_t(n) * sizeof(WeightRun));
  return true;
}

Bool WeightRunList::CopyTo(WeightRunList& dest) const {
  if (&dest == this) return true;
  if (!dest.SetFromMemory(runs, count)) return false;
  dest.weighted = weighted;
  return true;
}

void WeightRunList::Free() {
  MemFree(runs);
  runs = nullptr;
  count = capacity = weighted = 0;
  hint.store(0, std::memory_order_relaxed);
}

Bool WeightRunList::IsValid() const {
  Int64 total = 0;
  for (Int32 i = 0; i < count; ++i) {
    const WeightRun& r = runs[i];
    if (r.first < 0 || r.last < r.first || r.offset != total) return false;
    // Touching runs fail as well: 2-4 followed by 5-6 should have been one run. Runs 2-4 at offset
    // 0 and 7-7 at offset 3 pass with a weighted count of 4.
    if (i > 0 && Int64(runs[i - 1].last) + 1 >= r.first) return false;
    total += Int64(r.last) - r.first + 1;
  }
  return total == weighted;
}

Bool WeightRunList::Write(HyperFile& hf) const {
  if (!hf.WriteInt32(weighted) || !hf.WriteInt32(hint.load(std::memory_order_relaxed)) || !hf.WriteInt32(count))
    return false;
  return count == 0 || hf.WriteArray(runs, HYPERFILEARRAY_INT32, sizeof(Int32), count * 3);
}

Bool WeightRunList::Read(HyperFile& hf) {
  Free();
  Int32 w = 0, h = 0, n = 0;
  if (!hf.ReadInt32(w) || !hf.ReadInt32(h) || !hf.ReadInt32(n)) return false;
  // Each run takes 12 bytes, so a count larger than the remaining data could hold is refused
  // before memory is allocated for it.
  if (n < 0 || w < 0 || Int64(n) * 12 > hf.GetBytesLeft()) return hf.Fail(HYPERFILE_ERROR_FORMAT);
  if (n > 0) {
    if (hf.GetFileVersion() >= 11600) {
      if (!Resize(n)) return hf.Fail(HYPERFILE_ERROR_MEMORY);
      if (!hf.ReadArray(runs, HYPERFILEARRAY_INT32, sizeof(Int32), n * 3)) return false;
    } else {
      void* block = nullptr;
      Int64 size = 0;
      if (!hf.ReadMemoryInt32(block, size)) return false;
      // The block must hold at least n runs; extra bytes are ignored. It is freed here either way,
      // as the runs have been copied out.
      const Bool ok = size >= Int64(n) * 12 && SetFromMemory(static_cast<const WeightRun*>(block), n);
      MemFree(block);
      if (!ok) return hf.Fail(HYPERFILE_ERROR_FORMAT);
    }
  }
  weighted = w;
  // The hint from the file is kept only when it is the index of a run just read, otherwise 0.
  hint.store(h >= 0 && h < n ? h : 0, std::memory_order_relaxed);
  return true;
}

}  // namespace scenedoc
