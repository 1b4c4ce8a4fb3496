// N-gon edge lists: each n-gon of a polygon object is a list of packed edge values, each naming a
// polygon (bits 2-28) and one side of it (bits 0-1), with a no-edge flag (bit 30), a repeated-
// polygon flag (bit 31) and a kept flag (bit 29). PolygonIndices is the four-index polygon record
// edge values are resolved against.
#pragma once

#include "c4d_polygontag.h"
#include "scenedoc_types.h"

namespace scenedoc {

// The polygon record of the polygon tag: four point indices a, b, c, d.
using PolygonIndices = CPolygon;

namespace PackedEdge {
constexpr UInt32 kSideMask = 0x3u;
constexpr UInt32 kEdgeMask = 0x1FFFFFFFu;
constexpr UInt32 kFlag29 = 1u << 29;
constexpr UInt32 kNoEdge = 1u << 30;
constexpr UInt32 kRepeated = 1u << 31;

inline Int32 IsFirstOfPolygon(UInt32 v) { return (v & kRepeated) ? 0 : 1; }
inline Int32 GetFlag29(UInt32 v) { return (v & kFlag29) ? 1 : 0; }
inline Int32 GetPolygon(UInt32 v) { return Int32((v & kEdgeMask) >> 2); }
inline Int32 GetSide(UInt32 v) { return (v & kNoEdge) ? -1 : Int32(v & kSideMask); }
inline Int32 GetSideMask(UInt32 v) { return (v & kNoEdge) ? 0 : (1 << (v & kSideMask)); }
inline Int32 GetEdgeIndex(UInt32 v) { return (v & kNoEdge) ? -1 : Int32(v & kEdgeMask); }
}  // namespace PackedEdge

class NgonEdgeList {
 public:
  NgonEdgeList() = default;
  ~NgonEdgeList() { Free(); }
  NgonEdgeList(const NgonEdgeList&) = delete;
  NgonEdgeList& operator=(const NgonEdgeList&) = delete;

  void Free();
  // n zero-filled values; false for n <= 0 or no memory. An array the list had is not released.
  Bool Alloc(Int32 n);
  // The source's values into dest (its former array is not released); true for an empty source.
  static Bool CopyFrom(NgonEdgeList& dest, const NgonEdgeList& source);
  // Takes over a block of n values (MemAlloc).
  void Adopt(UInt32* edges, Int32 n) {
    _edges = edges;
    _count = edges ? n : 0;
  }

  Int32 GetCount() const { return _count; }
  const UInt32* GetEdges() const { return _edges; }
  UInt32* GetEdgeAddress(Int32 i) const { return _edges ? _edges + i : nullptr; }

  // Queries on value i: -1 without array or at or beyond the count.
  Int32 GetPolygon(Int32 i) const;
  Int32 GetSide(Int32 i) const;
  Int32 GetSideMask(Int32 i) const;
  Int32 GetEdgeIndex(Int32 i) const;
  Int32 IsFirstOfPolygon(Int32 i) const;
  Int32 GetFlag29(Int32 i) const;
  Int32 GetFirstPolygon() const;
  Int32 FindPolygon(Int32 polygon) const;
  // Bit 31 set on every value whose polygon already occurred at an earlier position.
  void MarkRepeatedPolygons();
  // The point pair of edge value i (no range test); both 2147483647 for a no-edge value. The
  // answer is the value for a no-edge value, else the second point.
  static UInt32 GetEdgePoints(const UInt32* edges, Int32 i, const PolygonIndices* polygons, Int32& first,
                              Int32& second);

 private:
  Bool Valid(Int32 i) const { return _edges && i >= 0 && i < _count; }

  UInt32* _edges = nullptr;
  Int32 _count = 0;
};

}  // namespace scenedoc
