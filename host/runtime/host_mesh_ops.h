// The geometry of the host's modeling commands on a polygon object's own arrays: welding,
// dropping unused points and degenerate polygons, joining triangles into quadrangles and aligning
// polygon orientation. Every operation works in place and runs in time linear in the mesh (hash
// tables over points and edges, a radix sort of cells, never a comparison of every pair). Running out of memory
// (std::bad_alloc) leaves the arrays as they were: what an operation allocates is allocated before
// it changes them, or it puts back what it changed. Polygons hold four point indices; a triangle
// repeats c in d.
#pragma once

#include <cstddef>
#include <vector>

#include "host_types.h"

namespace host {

struct MeshPoly {
  Int32 a, b, c, d;
  Bool IsTriangle() const { return c == d; }
  Int32& operator[](Int32 i) { return i == 0 ? a : i == 1 ? b : i == 2 ? c : d; }
  Int32 operator[](Int32 i) const { return i == 0 ? a : i == 1 ? b : i == 2 ? c : d; }
};

// Per-corner data that follows the polygons' corners (UVWs): one record of four corners of
// cornerBytes each per polygon.
struct CornerData {
  unsigned char* data;
  size_t cornerBytes;
};
using CornerArrays = std::vector<CornerData>;

// With weld, merges points closer than tolerance (0: identical positions) into the first of them
// and points every polygon at the survivors; with dropUnused, points no polygon uses are removed.
// The kept points move to the front in their order; returns their count.
Int32 WeldPoints(Vector* points, Int32 pointCount, MeshPoly* polygons, Int32 polygonCount,
                 Float64 tolerance, Bool weld, Bool dropUnused);
// Removes polygons with fewer than three distinct points (a quadrangle with one repeated corner
// becomes a triangle); the kept ones move to the front with their corners. Returns their count.
Int32 RemoveDegenerate(MeshPoly* polygons, Int32 polygonCount, const CornerArrays& corners);
// Joins pairs of triangles that share an edge with opposite orientation and whose normals differ
// by at most maxAngle (radians; any angle when limitAngle is false) into quadrangles, in the
// place of the first of the two. Returns the polygon count.
Int32 Untriangulate(const Vector* points, MeshPoly* polygons, Int32 polygonCount,
                    Bool limitAngle, Float64 maxAngle, const CornerArrays& corners);
// Turns polygons so that neighbours across every shared edge agree with the first polygon of
// their connected piece. Point indices must lie below pointCount.
void AlignNormals(MeshPoly* polygons, Int32 polygonCount, Int32 pointCount,
                  const CornerArrays& corners);

}  // namespace host
