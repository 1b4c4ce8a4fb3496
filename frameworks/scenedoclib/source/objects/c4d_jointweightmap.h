// JointWeightMap: the weights of an object's points for one joint of a weight tag. Only non-zero
// weights are kept, as UInt16 (q / 65535) in ascending point order, indexed by runs of
// consecutive points and a bit per weighted point. Bulk work goes through a dense view that is
// rebuilt into the sparse form when the last opening closes. Each map has its own
// readers/writer lock; the Unlocked forms are for callers holding it.
#pragma once

#include "c4d_bitarray.h"
#include "c4d_spinlock.h"
#include "c4d_weightruns.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

class JointWeightMap {
 public:
  enum : UInt32 { FLAG_MODIFIED = 1, FLAG_RANGE = 2 };

  JointWeightMap() = default;
  ~JointWeightMap();
  JointWeightMap(const JointWeightMap&) = delete;
  JointWeightMap& operator=(const JointWeightMap&) = delete;

  // Rounded (SetWeight) and truncated (array setters) quantisation, clamped to 0 .. 65535.
  static UInt16 QuantiseRounded(Float64 w);
  static UInt16 QuantiseTruncated(Float64 w);

  Float64 GetWeight(Int32 point) const;
  Bool SetWeight(Int32 point, Float64 weight, Bool bypassView = false);
  Bool SetWeights(const Float32* values, Int32 count);
  Bool SetWeights(const Float64* values, Int32 count);
  Bool SetWeights(const UInt16* values, Int32 count);
  void GetWeights(Float32* out, Int32 count) const;
  void GetWeights(Float64* out, Int32 count) const;
  void GetWeights(UInt16* out, Int32 count) const;
  void GetWeightsUnlocked(Float32* out, Int32 count) const;
  void GetWeightsUnlocked(Float64* out, Int32 count) const;
  void GetWeightsUnlocked(UInt16* out, Int32 count) const;
  void GetIndexedWeight(Int32 n, Int32* point, Float64* weight) const;

  Bool OpenDenseView(Int32 count, Bool range);
  Bool CloseDenseView(Bool writeBack);
  Bool CloseDenseViewUnlocked(Bool writeBack);
  // The dense array while a view is open (element k is point k, or dense first + k in a range view).
  UInt16* GetDenseArray() const { return _dense; }
  Int32 GetDenseCount() const { return _denseCount; }
  Int32 GetDenseFirst() const { return _denseFirst; }
  UInt32 GetFlags() const { return _flags; }

  Bool Shift(Int32 offset, Int32 count);
  void Clear();
  void ClearUnlocked();
  // A copy of the sparse form; copying a map into itself does nothing.
  Bool CopyTo(JointWeightMap& dest) const;
  Bool Write(HyperFile& hf) const;
  Bool Read(HyperFile& hf);

  Int32 GetWeightedCount() const { return _bits.GetSetCount(); }
  Int32 GetExtent() const;
  Int32 GetRunCount() const { return _runs.count; }
  const WeightRun* GetRuns() const { return _runs.runs; }
  UInt16 GetRawWeight(Int32 n) const { return _weights ? _weights[n] : 0; }
  Int32 GetWeightSlot(Int32 point) const;
  void UpdateRunOffsets();
  Bool HasDenseView() const { return _dense != nullptr; }
  void ReadLock() const { _lock.ReadLock(); }
  void ReadUnlock() const { _lock.ReadUnlock(); }
  void WriteLock() const { _lock.WriteLock(); }
  void WriteUnlock() const { _lock.WriteUnlock(); }

 private:
  template <typename T>
  Bool SetWeightsTemplate(const T* values, Int32 count);
  template <typename T>
  void GetWeightsTemplate(T* out, Int32 count) const;
  // Replaces the sparse form by the non-zero values of the array; empty (false) when memory fails.
  Bool Rebuild(const UInt16* values, Int32 count);
  Bool SetWeightUnlocked(Int32 point, UInt16 q, Bool bypassView);
  // Sparse weights of points 0 .. count - 1 into the zeroed array.
  void SparseInto(UInt16* out, Int32 count) const;

  BitArray _bits;
  WeightRunList _runs;
  UInt16* _weights = nullptr;
  mutable RWSpinLock _lock;
  UInt16* _dense = nullptr;
  Int32 _denseCount = 0;
  UInt32 _flags = 0;
  Int32 _denseFirst = 0;
  Int32 _openCount = 0;
};

}  // namespace scenedoc
