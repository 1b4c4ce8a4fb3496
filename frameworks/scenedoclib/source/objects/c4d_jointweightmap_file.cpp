// The stored form of a joint weight map. What a file brings is checked before the map takes it:
// runs sorted and apart with matching offsets, the bits exactly the runs' points, and one weight
// per weighted point.
#include "c4d_hyperfile.h"
#include "c4d_jointweightmap.h"
#include "c4d_memory.h"

namespace scenedoc {

Bool JointWeightMap::Write(HyperFile& hf) const {
  ReadLock();
  Bool ok = _runs.Write(hf) && _bits.Write(&hf);
  const Int32 n = GetWeightedCount();
  if (ok && _weights && n > 0) ok = hf.WriteInt32(n) && hf.WriteArray(_weights, HYPERFILEARRAY_INT16, sizeof(UInt16), n);
  ReadUnlock();
  return ok;
}

Bool JointWeightMap::Read(HyperFile& hf) {
  WriteLock();
  ClearUnlocked();
  Bool ok = _runs.Read(hf) && _bits.Read(&hf);
  if (ok && (!_runs.IsValid() || _bits.GetSetCount() != _runs.weighted)) ok = hf.Fail(HYPERFILE_ERROR_FORMAT);
  for (Int32 i = 0; ok && i < _runs.count; ++i) {
    // Equal counts and every run point set: the bits are exactly the runs.
    if (!_bits.IsSet(_runs.runs[i].first) || !_bits.IsSet(_runs.runs[i].last)) ok = hf.Fail(HYPERFILE_ERROR_FORMAT);
    for (Int32 j = _runs.runs[i].first + 1; ok && j < _runs.runs[i].last; ++j)
      if (!_bits.IsSet(j)) ok = hf.Fail(HYPERFILE_ERROR_FORMAT);
  }
  const Int32 n = _runs.weighted;
  if (ok && n > 0) {
    if (hf.GetFileVersion() >= 11600) {
      Int32 stored = 0;
      ok = hf.ReadInt32(stored);
      if (ok && (stored != n || Int64(n) * 2 > hf.GetBytesLeft())) ok = hf.Fail(HYPERFILE_ERROR_FORMAT);
      if (ok) {
        _weights = static_cast<UInt16*>(MemAllocClear(Int64(n) * 2));
        ok = _weights ? hf.ReadArray(_weights, HYPERFILEARRAY_INT16, sizeof(UInt16), n) : hf.Fail(HYPERFILE_ERROR_MEMORY);
      }
    } else {
      void* block = nullptr;
      Int64 size = 0;
      ok = hf.ReadMemoryInt16(block, size);
      if (ok && size != Int64(n) * 2) {
        MemFree(block);
        ok = hf.Fail(HYPERFILE_ERROR_FORMAT);
      } else if (ok) {
        _weights = static_cast<UInt16*>(block);
      }
    }
    // A stored weight of 0 would be a weighted point without weight.
    for (Int32 i = 0; ok && i < n; ++i)
      if (_weights[i] == 0) ok = hf.Fail(HYPERFILE_ERROR_FORMAT);
  }
  if (!ok) ClearUnlocked();
  WriteUnlock();
  return ok;
}

}  // namespace scenedoc
