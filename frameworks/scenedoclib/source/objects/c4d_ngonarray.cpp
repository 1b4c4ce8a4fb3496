// The n-gon list of polygon objects: storage, copy and file form (chunk 110133, level 1).
#include <algorithm>
#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_pointobjectdata.h"
#include "c4d_variabletag.h"

namespace scenedoc {

namespace {
// An Int32 or UInt32 item with its tag byte.
constexpr Int64 kItemBytes = 5;
}  // namespace

NgonArray* NgonArray::Alloc() { return NewObj<NgonArray>(); }

void NgonArray::Free(NgonArray*& list) {
  if (list) DeleteObj(list);
  list = nullptr;
}

// The n-gons live in a raw block whose release runs no destructors, so each edge array has to be
// freed before the block that points to it.
void NgonArray::Clear() {
  for (Int32 i = 0; i < _count; ++i) _ngons[i].Free();
  if (_ngons) MemFree(_ngons);
  _ngons = nullptr;
  _count = 0;
}

// A count of zero or less is refused; Clear is the way to empty the list. The new block is
// obtained before the old one is touched, so a failed allocation leaves the list unchanged.
Bool NgonArray::Resize(Int32 count) {
  if (count <= 0) return false;
  if (count == _count) return true;
  // An edge list of all-zero bytes is an empty one, so a cleared block holds empty n-gons.
  auto* block = static_cast<NgonEdgeList*>(AllocTagBlock(count, sizeof(NgonEdgeList)));
  if (!block) return false;
  const Int32 kept = std::min(_count, count);
  // The bytes are moved, edge pointers included, so the kept n-gons now belong to the new block
  // and must not be freed through the old one. Going from 5 to 3 keeps 0 to 2 and frees only 3 and
  // 4; going from 3 to 5 frees none.
  if (kept > 0) std::memcpy(static_cast<void*>(block), static_cast<const void*>(_ngons), size_t(kept) * sizeof(NgonEdgeList));
  for (Int32 i = kept; i < _count; ++i) _ngons[i].Free();
  if (_ngons) MemFree(_ngons);
  _ngons = block;
  _count = count;
  return true;
}

Bool NgonArray::CopyTo(NgonArray& dest) const {
  if (&dest == this) return true;
  // Clearing first matters because NgonEdgeList::CopyFrom does not release an array the
  // destination already has.
  dest.Clear();
  if (_count <= 0) return true;
  if (!dest.Resize(_count)) return false;
  // An n-gon whose copy cannot be had stays empty.
  for (Int32 i = 0; i < _count; ++i) NgonEdgeList::CopyFrom(dest._ngons[i], _ngons[i]);
  return true;
}

Bool NgonArray::Write(HyperFile* hf) const {
  // An empty list writes no chunk at all and still counts as success.
  if (_count <= 0) return true;
  if (!hf->WriteChunkStart(POLYGONOBJECT_NGONS, 1) || !hf->WriteInt32(_count)) return false;
  for (Int32 i = 0; i < _count; ++i) {
    const NgonEdgeList& ngon = _ngons[i];
    if (!hf->WriteInt32(ngon.GetCount())) return false;
    for (Int32 k = 0; k < ngon.GetCount(); ++k)
      if (!hf->WriteUInt32(ngon.GetEdges()[k])) return false;
  }
  return hf->WriteChunkEnd();
}

// The old list is dropped once the id matches, even if reading then fails. A level other than 1
// leaves the list empty, skips the chunk's content and succeeds.
Bool NgonArray::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (id != POLYGONOBJECT_NGONS) return false;
  Clear();
  if (level == 1) {
    Int32 count = 0;
    if (!hf->ReadInt32(count)) return false;
    if (count < 0 || !FileHoldsElements(hf, count, kItemBytes)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    if (count > 0 && !Resize(count)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    for (Int32 i = 0; i < count; ++i) {
      Int32 n = 0;
      if (!hf->ReadInt32(n)) return false;
      if (n < 0 || !FileHoldsElements(hf, n, kItemBytes)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
      // Alloc refuses zero, so an n-gon without edges is simply left in the empty state Resize
      // gave it.
      if (n == 0) continue;
      NgonEdgeList& ngon = _ngons[i];
      if (!ngon.Alloc(n)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
      UInt32* edges = ngon.GetEdgeAddress(0);
      for (Int32 k = 0; k < n; ++k)
        if (!hf->ReadUInt32(edges[k])) return false;
    }
  }
  hf->SkipToChunkEnd();
  return true;
}

}  // namespace scenedoc
