// Joint weight maps: quantisation, single and bulk access, dense views, shifting and copying.
#include "c4d_jointweightmap.h"

#include <cmath>
#include <cstring>

#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Weight 1.0 maps to 65535, the largest UInt16, so one factor serves both directions of the
// conversion.
constexpr Float64 kScale = 65535.0;

// Clamping comes before the cast because converting a double outside the UInt16 range is undefined
// in C++.
UInt16 QuantizeWeight(Float64 q) {
  if (!(q > 0.0)) return 0;  // NaN too
  return q >= kScale ? UInt16(65535) : UInt16(q);
}

// The zeroed memory matters for dense views: SparseInto writes just the weighted points and leaves
// the gaps as they are.
UInt16* NewWeights(Int64 n) { return static_cast<UInt16*>(MemAllocClear(n * Int64(sizeof(UInt16)))); }

void FreeWeights(UInt16*& p) {
  MemFree(p);
  p = nullptr;
}

// Overload resolution picks the conversion for SetWeightsTemplate: floating-point weights are
// scaled and truncated, while UInt16 values are taken as already quantised.
UInt16 Quantised(Float32 v) { return JointWeightMap::QuantiseTruncated(Float64(v)); }
UInt16 Quantised(Float64 v) { return JointWeightMap::QuantiseTruncated(v); }
UInt16 Quantised(UInt16 v) { return v; }

void FromRaw(UInt16 q, Float32& out) { out = Float32(q) / 65535.0f; }
void FromRaw(UInt16 q, Float64& out) { out = q / kScale; }
void FromRaw(UInt16 q, UInt16& out) { out = q; }

// Holds a lock for one scope.
struct ReadGuard {
  const JointWeightMap& map;
  explicit ReadGuard(const JointWeightMap& m) : map(m) { map.ReadLock(); }
  ~ReadGuard() { map.ReadUnlock(); }
};
// Locking through a const map works because the lock member is mutable. The destructor releases
// the lock on every early return.
struct WriteGuard {
  const JointWeightMap& map;
  explicit WriteGuard(const JointWeightMap& m) : map(m) { map.WriteLock(); }
  ~WriteGuard() { map.WriteUnlock(); }
};

}  // namespace

JointWeightMap::~JointWeightMap() { ClearUnlocked(); }

// A weight of 0.5 scales to 32767.5, which becomes 32768 here and 32767 in QuantiseTruncated. A
// positive weight too small to reach 1 becomes 0, which SetWeight treats as clearing the point.
UInt16 JointWeightMap::QuantiseRounded(Float64 w) { return QuantizeWeight(std::floor(w * kScale + 0.5)); }

UInt16 JointWeightMap::QuantiseTruncated(Float64 w) { return QuantizeWeight(std::trunc(w * kScale)); }

// The caller must hold the write lock, except in the destructor. An open dense view is dropped
// too: pointers from GetDenseArray become invalid, and a later close finds an open count of 0 and
// returns true.
void JointWeightMap::ClearUnlocked() {
  FreeWeights(_weights);
  FreeWeights(_dense);
  _runs.Free();
  _bits.FreeAll();
  _denseCount = 0;
  _flags = 0;
  _denseFirst = 0;
  _openCount = 0;
}

void JointWeightMap::Clear() {
  WriteGuard guard(*this);
  ClearUnlocked();
}

// Relies on the runs being in ascending order. Runs 2..4 and 7..8 give 9, one past the last
// weighted point.
Int32 JointWeightMap::GetExtent() const { return _runs.count > 0 ? _runs.runs[_runs.count - 1].last + 1 : 0; }

// With runs 2..4 and 7..8 the offsets are 0 and 3, so point 8 has slot 3 + (8 - 7) = 4. A point
// outside the runs gives -1.
Int32 JointWeightMap::GetWeightSlot(Int32 point) const {
  WeightRun run;
  if (!_runs.Find(point, run) || run.offset < 0) return -1;
  return run.offset + (point - run.first);
}

// Must follow every change to the runs, since a point added or removed moves the slots of all
// later runs.
void JointWeightMap::UpdateRunOffsets() {
  Int32 sum = 0;
  for (Int32 i = 0; i < _runs.count; ++i) {
    _runs.runs[i].offset = sum;
    sum += _runs.runs[i].last - _runs.runs[i].first + 1;
  }
}

// Reads the sparse form even while a dense view is open, so values written to the view do not show
// here before it is written back.
Float64 JointWeightMap::GetWeight(Int32 point) const {
  ReadGuard guard(*this);
  if (point < 0 || !_weights || !_bits.IsSet(point)) return 0.0;
  const Int32 slot = GetWeightSlot(point);
  return slot < 0 ? 0.0 : _weights[slot] / kScale;
}

Bool JointWeightMap::SetWeight(Int32 point, Float64 weight, Bool bypassView) {
  WriteGuard guard(*this);
  return SetWeightUnlocked(point, QuantiseRounded(weight), bypassView);
}

Bool JointWeightMap::SetWeightUnlocked(Int32 p, UInt16 q, Bool bypassView) {
  // With a view open the write goes to the dense array, which cannot grow, so a point beyond its
  // count is refused. The modified flag is raised on a real change, which lets an unchanged view
  // close without a rebuild.
  if (_dense && !bypassView) {
    if (p < 0 || p >= _denseCount) return false;
    if (_dense[p] != q) _flags |= FLAG_MODIFIED;
    _dense[p] = q;
    return true;
  }
  if (p < 0) return false;
  const Bool has = _weights && _bits.IsSet(p);
  // Replacing one non-zero weight by another leaves bits, runs and offsets valid, so it needs no
  // allocation.
  if (has && q != 0) {
    const Int32 slot = GetWeightSlot(p);
    if (slot < 0) return false;
    _weights[slot] = q;
    return true;
  }
  if (!has && q == 0) return true;
  // The number of weights after the change: one more for a new point, one less for a cleared one.
  const Int64 n = Int64(GetWeightedCount()) + (q != 0 ? 1 : -1);
  if (n == 0) {
    // The last weighted point is cleared: the map becomes empty.
    FreeWeights(_weights);
    _runs.Free();
    _bits.FreeAll();
    return true;
  }
  // Where the point's weight sits in ascending order: the new array is made before anything
  // changes, so a failure leaves the map as it was.
  Int64 slot = 0;
  if (q != 0) {
    // The point is in no run yet, so the runs ending before it hold exactly the weights that
    // precede it. Adding point 5 to runs 2..4 and 7..8 gives slot 3, and the two weights of 7..8
    // move up to slots 4 and 5.
    for (Int32 i = 0; i < _runs.count && _runs.runs[i].last < p; ++i)
      slot += Int64(_runs.runs[i].last) - _runs.runs[i].first + 1;
  } else {
    // The slot has to be looked up before the point leaves its run.
    slot = GetWeightSlot(p);
    if (slot < 0) return false;
  }
  UInt16* fresh = NewWeights(n);
  if (!fresh) return false;
  if (q != 0) {
    if (!_bits.Set(p)) {
      FreeWeights(fresh);
      return false;
    }
    // The bit is already set at this point, so a failure here has to clear it again to keep bits
    // and runs in agreement.
    if (!_runs.Add(p)) {
      _bits.Clear(p);
      FreeWeights(fresh);
      return false;
    }
    if (slot > 0) std::memcpy(fresh, _weights, std::size_t(slot) * sizeof(UInt16));
    fresh[slot] = q;
    if (n - 1 > slot) std::memcpy(fresh + slot + 1, _weights + slot, std::size_t(n - 1 - slot) * sizeof(UInt16));
  } else {
    // Removing the point from the runs can fail, so its bit is cleared only afterwards.
    if (!_runs.Remove(p)) {
      FreeWeights(fresh);
      return false;
    }
    _bits.Clear(p);
    if (slot > 0) std::memcpy(fresh, _weights, std::size_t(slot) * sizeof(UInt16));
    // Closes the gap. Clearing point 7 in runs 2..4 and 7..8 gives slot 3 and n = 4, so the old
    // weight 4 moves to slot 3.
    if (n > slot) std::memcpy(fresh + slot, _weights + slot + 1, std::size_t(n - slot) * sizeof(UInt16));
  }
  FreeWeights(_weights);
  _weights = fresh;
  UpdateRunOffsets();
  return true;
}

Bool JointWeightMap::Rebuild(const UInt16* values, Int32 count) {
  // Only the sparse parts are freed, because values may be the map's own dense array, which
  // ClearUnlocked would free before it is read.
  FreeWeights(_weights);
  _runs.Free();
  _bits.FreeAll();
  Int64 n = 0;
  for (Int32 k = count - 1; k >= 0; --k) {
    if (values[k] == 0) continue;
    if (!_bits.Set(k)) {
      ClearUnlocked();
      return false;
    }
    ++n;
  }
  if (n == 0) return true;
  _weights = NewWeights(n);
  if (!_weights) {
    ClearUnlocked();
    return false;
  }
  Int64 next = 0;
  // Ascending order puts each weight in the slot that UpdateRunOffsets later assigns to its point.
  for (Int32 k = 0; k < count; ++k) {
    if (values[k] == 0) continue;
    _weights[next++] = values[k];
    if (!_runs.Add(k)) {
      ClearUnlocked();
      return false;
    }
  }
  UpdateRunOffsets();
  return true;
}

template <typename T>
Bool JointWeightMap::SetWeightsTemplate(const T* values, Int32 count) {
  WriteGuard guard(*this);
  if (_dense) {
    // An open view fixes the number of values, so a different count is refused rather than
    // resizing an array others may hold.
    if (count != _denseCount || !values) return false;
    for (Int32 i = 0; i < count; ++i) _dense[i] = Quantised(values[i]);
    _flags |= FLAG_MODIFIED;
    return true;
  }
  // No values means no weights: the map is emptied and the call succeeds.
  if (count <= 0 || !values) {
    FreeWeights(_weights);
    _runs.Free();
    _bits.FreeAll();
    return true;
  }
  UInt16* quantised = NewWeights(count);
  if (!quantised) {
    // Unlike a failed SetWeight, a failure here loses the previous weights.
    ClearUnlocked();
    return false;
  }
  for (Int32 i = 0; i < count; ++i) quantised[i] = Quantised(values[i]);
  const Bool ok = Rebuild(quantised, count);
  FreeWeights(quantised);
  return ok;
}

Bool JointWeightMap::SetWeights(const Float32* values, Int32 count) { return SetWeightsTemplate(values, count); }
Bool JointWeightMap::SetWeights(const Float64* values, Int32 count) { return SetWeightsTemplate(values, count); }
Bool JointWeightMap::SetWeights(const UInt16* values, Int32 count) { return SetWeightsTemplate(values, count); }

// The array must be zeroed beforehand. A run crossing the end is cut: run 2..4 with a count of 4
// writes points 2 and 3.
void JointWeightMap::SparseInto(UInt16* out, Int32 count) const {
  if (!_weights) return;
  for (Int32 i = 0; i < _runs.count; ++i) {
    const WeightRun& r = _runs.runs[i];
    if (r.first >= count) break;
    const Int32 last = r.last < count - 1 ? r.last : count - 1;
    for (Int32 j = r.first; j <= last; ++j) out[j] = _weights[r.offset + (j - r.first)];
  }
}

template <typename T>
void JointWeightMap::GetWeightsTemplate(T* out, Int32 count) const {
  if (!out || count <= 0) return;
  for (Int32 i = 0; i < count; ++i) out[i] = T(0);
  const Bool rawForm = sizeof(T) == sizeof(UInt16);
  // A UInt16 request longer than the view is answered from the sparse form instead; a
  // floating-point one takes what the view has and leaves the rest 0.
  if (_dense && (!rawForm || _denseCount >= count)) {
    const Int32 n = count < _denseCount ? count : _denseCount;
    for (Int32 i = 0; i < n; ++i) FromRaw(_dense[i], out[i]);
    return;
  }
  if (!_weights) return;
  for (Int32 i = 0; i < _runs.count; ++i) {
    const WeightRun& r = _runs.runs[i];
    if (r.first >= count) break;
    const Int32 last = r.last < count - 1 ? r.last : count - 1;
    for (Int32 j = r.first; j <= last; ++j) FromRaw(_weights[r.offset + (j - r.first)], out[j]);
  }
}

void JointWeightMap::GetWeightsUnlocked(Float32* out, Int32 count) const { GetWeightsTemplate(out, count); }
void JointWeightMap::GetWeightsUnlocked(Float64* out, Int32 count) const { GetWeightsTemplate(out, count); }
void JointWeightMap::GetWeightsUnlocked(UInt16* out, Int32 count) const { GetWeightsTemplate(out, count); }

void JointWeightMap::GetWeights(Float32* out, Int32 count) const {
  ReadGuard guard(*this);
  GetWeightsTemplate(out, count);
}
void JointWeightMap::GetWeights(Float64* out, Int32 count) const {
  ReadGuard guard(*this);
  GetWeightsTemplate(out, count);
}
void JointWeightMap::GetWeights(UInt16* out, Int32 count) const {
  ReadGuard guard(*this);
  GetWeightsTemplate(out, count);
}

// Weights lie in point order, so n is itself the slot, and the runs are walked just to find the
// point. With runs 2..4 and 7..8, n = 3 passes the first run and gives 3 - 3 + 7 = 7. An n out of
// range gives point -1 and weight 0.
void JointWeightMap::GetIndexedWeight(Int32 n, Int32* point, Float64* weight) const {
  ReadGuard guard(*this);
  Int32 p = -1;
  Float64 w = 0.0;
  if (_weights && n >= 0 && n < GetWeightedCount()) {
    Int64 s = 0;
    for (Int32 i = 0; i < _runs.count; ++i) {
      const WeightRun& r = _runs.runs[i];
      const Int64 length = Int64(r.last) - r.first + 1;
      if (n < s + length) {
        p = Int32(n - s + r.first);
        w = _weights[n] / kScale;
        break;
      }
      s += length;
    }
  }
  if (point) *point = p;
  if (weight) *weight = w;
}

Bool JointWeightMap::OpenDenseView(Int32 count, Bool range) {
  WriteGuard guard(*this);
  if (_openCount > 0) {
    // A further opening shares the existing array and ignores count. A full view cannot share a
    // range view, whose first element need not be point 0, but a range request may receive a full
    // view, so callers must read GetDenseFirst and GetDenseCount.
    if (!range && (_flags & FLAG_RANGE)) return false;
    ++_openCount;
    return true;
  }
  if (range) {
    const Int32 weighted = GetWeightedCount();
    const Int32 first = weighted > 0 && _runs.count > 0 ? _runs.runs[0].first : 0;
    // Runs 2..4 and 7..8 give first 2 and 9 - 2 = 7 elements. An empty map still allocates one
    // element, so the view has a non-null array while its count is 0.
    const Int32 n = weighted > 0 && _runs.count > 0 ? GetExtent() - first : 1;
    UInt16* dense = NewWeights(n);
    if (!dense) return false;
    if (weighted > 0 && _weights) {
      for (Int32 i = 0; i < _runs.count; ++i) {
        const WeightRun& r = _runs.runs[i];
        for (Int32 j = r.first; j <= r.last; ++j) dense[j - first] = _weights[r.offset + (j - r.first)];
      }
      _denseCount = n;
      _denseFirst = first;
    } else {
      _denseCount = 0;
      _denseFirst = 0;
    }
    _dense = dense;
    _flags = FLAG_RANGE;
    _openCount = 1;
    return true;
  }
  // Succeeds without opening anything: the array stays null, and the matching close returns at the
  // zero open count.
  if (count == 0) return true;
  if (count < 0 || _dense) return false;
  UInt16* dense = NewWeights(count);
  if (!dense) return false;
  SparseInto(dense, count);
  _dense = dense;
  _denseCount = count;
  _flags = 0;
  _denseFirst = 0;
  _openCount = 1;
  return true;
}

Bool JointWeightMap::CloseDenseViewUnlocked(Bool writeBack) {
  if (_openCount == 0) return true;
  // Earlier closings just count down, so the writeBack argument of the last one decides whether
  // changes are kept.
  if (--_openCount > 0) return true;
  Bool ok = true;
  if (writeBack && _dense && (_flags & FLAG_MODIFIED)) ok = Rebuild(_dense, _denseCount);
  FreeWeights(_dense);
  _denseCount = 0;
  _flags = 0;
  _denseFirst = 0;
  return ok;
}

Bool JointWeightMap::CloseDenseView(Bool writeBack) {
  WriteGuard guard(*this);
  return CloseDenseViewUnlocked(writeBack);
}

Bool JointWeightMap::Shift(Int32 offset, Int32 count) {
  const Int32 extent = GetExtent();
  // A count of -1 keeps every point that is not shifted below 0. With extent 5, offset 2 gives 7
  // and offset -2 gives 3.
  if (count == -1) count = extent + offset;
  if (count == extent && offset == 0) return true;
  if (count <= 0) {
    Clear();
    return true;
  }
  {
    WriteGuard guard(*this);
    if (_openCount > 0) {
      if (_flags & FLAG_RANGE) return false;
      // Counting as one more opening keeps a CloseDenseView elsewhere from freeing the array
      // between the locked sections.
      ++_openCount;
    } else {
      UInt16* dense = NewWeights(count);
      if (!dense) return false;
      SparseInto(dense, count);
      _dense = dense;
      _denseCount = count;
      _denseFirst = 0;
      _openCount = 1;
    }
    // Without this flag the final close would discard the shifted values.
    _flags |= FLAG_MODIFIED;
  }
  UInt16* temporary = extent > 0 ? NewWeights(extent) : nullptr;
  if (extent > 0 && !temporary) {
    CloseDenseView(true);
    return false;
  }
  {
    ReadGuard guard(*this);
    SparseInto(temporary, extent);
  }
  const Int32 n = count < _denseCount ? count : _denseCount;
  for (Int32 i = 0; i < n; ++i) {
    // Each element fetches its value from offset places earlier: with offset 2, point 5 takes the
    // weight of point 3, and points 0 and 1 become 0.
    const Int64 source = Int64(i) - offset;
    _dense[i] = (source >= 0 && source < extent) ? temporary[source] : 0;
  }
  FreeWeights(temporary);
  WriteGuard guard(*this);
  return CloseDenseViewUnlocked(true);
}

Bool JointWeightMap::CopyTo(JointWeightMap& dest) const {
  // Must come first, since clearing dest would otherwise wipe the source before it is copied.
  if (&dest == this) return true;
  ReadGuard source(*this);
  WriteGuard target(dest);
  // Any dense view open on dest is dropped with its old weights, and a failure below leaves dest
  // empty.
  dest.ClearUnlocked();
  const Int32 n = GetWeightedCount();
  if (n > 0 && _weights) {
    dest._weights = NewWeights(n);
    if (!dest._weights) return false;
    std::memcpy(dest._weights, _weights, std::size_t(n) * sizeof(UInt16));
  }
  if (!_runs.CopyTo(dest._runs) || !_bits.CopyTo(&dest._bits)) {
    dest.ClearUnlocked();
    return false;
  }
  return true;
}

}  // namespace scenedoc
