/*
 * Owns the packed edge values of one n-gon and answers questions about them by position. The array
 * and its count are set together by allocation, copying or adoption, and the index queries test
 * both before they decode a value. Neither allocation nor copying releases an earlier array, so a
 * list in use has to be freed first. Repeated-polygon flags are not kept up to date by themselves:
 * they have to be marked again after the values change.
 */
#include "c4d_ngonedges.h"

#include <cstring>

#include "c4d_memory.h"

namespace scenedoc {

void NgonEdgeList::Free() {
  if (_edges) MemFree(_edges);
  _edges = nullptr;
  _count = 0;
}

Bool NgonEdgeList::Alloc(Int32 n) {
  if (n <= 0) return false;
  UInt32* block = static_cast<UInt32*>(MemAllocClear(Int(n) * Int(sizeof(UInt32))));
  if (!block) return false;
  _edges = block;
  _count = n;
  return true;
}

Bool NgonEdgeList::CopyFrom(NgonEdgeList& dest, const NgonEdgeList& source) {
  if (!source._edges || source._count <= 0) return true;
  UInt32* block = static_cast<UInt32*>(MemAlloc(Int(source._count) * Int(sizeof(UInt32))));
  if (!block) return false;
  std::memcpy(block, source._edges, size_t(source._count) * sizeof(UInt32));
  dest._edges = block;
  dest._count = source._count;
  return true;
}

// The value 22 decodes to polygon 5, side 2, side mask 4 and edge index 22. A no-edge value still
// names its polygon, but its side and edge index are -1, the same answer as for a bad index; the
// side mask tells them apart with 0 against -1.
Int32 NgonEdgeList::GetPolygon(Int32 i) const { return Valid(i) ? PackedEdge::GetPolygon(_edges[i]) : -1; }
Int32 NgonEdgeList::GetSide(Int32 i) const { return Valid(i) ? PackedEdge::GetSide(_edges[i]) : -1; }
Int32 NgonEdgeList::GetSideMask(Int32 i) const { return Valid(i) ? PackedEdge::GetSideMask(_edges[i]) : -1; }
Int32 NgonEdgeList::GetEdgeIndex(Int32 i) const { return Valid(i) ? PackedEdge::GetEdgeIndex(_edges[i]) : -1; }
Int32 NgonEdgeList::IsFirstOfPolygon(Int32 i) const {
  return Valid(i) ? PackedEdge::IsFirstOfPolygon(_edges[i]) : -1;
}
Int32 NgonEdgeList::GetFlag29(Int32 i) const { return Valid(i) ? PackedEdge::GetFlag29(_edges[i]) : -1; }

Int32 NgonEdgeList::GetFirstPolygon() const { return _count > 0 ? GetPolygon(0) : -1; }

Int32 NgonEdgeList::FindPolygon(Int32 polygon) const {
  for (Int32 i = 0; i < _count && _edges; ++i)
    if (PackedEdge::GetPolygon(_edges[i]) == polygon) return i;
  return -1;
}

void NgonEdgeList::MarkRepeatedPolygons() {
  if (!_edges) return;
  // Old marks must go first, since the loop below skips marked values and would take a stale mark
  // for a repeat.
  for (Int32 i = 0; i < _count; ++i) _edges[i] &= ~PackedEdge::kRepeated;
  for (Int32 i = 0; i < _count; ++i) {
    // The first occurrence has already marked all later ones. For polygons 7, 3, 7, 7 the first
    // pass marks positions 2 and 3, and both are then skipped.
    if (_edges[i] & PackedEdge::kRepeated) continue;
    const Int32 polygon = PackedEdge::GetPolygon(_edges[i]);
    for (Int32 j = i + 1; j < _count; ++j)
      if (PackedEdge::GetPolygon(_edges[j]) == polygon) _edges[j] |= PackedEdge::kRepeated;
  }
}

UInt32 NgonEdgeList::GetEdgePoints(const UInt32* edges, Int32 i, const PolygonIndices* polygons, Int32& first,
                                   Int32& second) {
  const UInt32 v = edges[i];
  if (v & PackedEdge::kNoEdge) {
    first = second = 2147483647;
    return v;
  }
  const PolygonIndices& p = polygons[PackedEdge::GetPolygon(v)];
  switch (v & PackedEdge::kSideMask) {
    case 0: first = p.a; second = p.b; break;
    case 1: first = p.b; second = p.c; break;
    case 2: first = p.c; second = p.d; break;
    // Side 3 closes the polygon: with points 10, 11, 12, 13 it runs from 13 to 10, and 10 is
    // returned.
    default: first = p.d; second = p.a; break;
  }
  return UInt32(second);
}

}  // namespace scenedoc
