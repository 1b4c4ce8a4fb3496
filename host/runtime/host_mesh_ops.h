// The geometry of the host's modeling commands on plain arrays: welding, dropping unused points
// and degenerate polygons, joining triangles into quadrangles and aligning polygon orientation.
// Every operation runs in time linear in the mesh (hash maps over points and edges, never a
// comparison of every pair). Polygons hold four point indices; a triangle repeats c in d.
#pragma once

#include <vector>

#include "host_types.h"

namespace host {

struct MeshPoly {
  Int32 a, b, c, d;
  Bool IsTriangle() const { return c == d; }
  Int32& operator[](Int32 i) { return i == 0 ? a : i == 1 ? b : i == 2 ? c : d; }
  Int32 operator[](Int32 i) const { return i == 0 ? a : i == 1 ? b : i == 2 ? c : d; }
};

// Where each corner of an output polygon comes from: a polygon and a corner of the input, so
// that per-corner data (UVWs) can follow.
struct CornerSource {
  Int32 polygon[4];
  Int32 corner[4];
};

// With weld, merges points closer than tolerance (0: identical positions) into the first of them
// and points every polygon at the survivors; with dropUnused, points no polygon uses are removed.
void WeldPoints(std::vector<Vector>& points, std::vector<MeshPoly>& polygons, Float64 tolerance,
                Bool weld, Bool dropUnused);
// Removes polygons with fewer than three distinct points; sources tells where each kept one was.
void RemoveDegenerate(std::vector<MeshPoly>& polygons, std::vector<CornerSource>& sources);
// Joins pairs of triangles that share an edge with opposite orientation and whose normals differ
// by at most maxAngle (radians; any angle when limitAngle is false) into quadrangles.
void Untriangulate(const std::vector<Vector>& points, std::vector<MeshPoly>& polygons,
                   Bool limitAngle, Float64 maxAngle, std::vector<CornerSource>& sources);
// Turns polygons so that neighbours across every shared edge agree with the first polygon of
// their connected piece.
void AlignNormals(std::vector<MeshPoly>& polygons, std::vector<CornerSource>& sources);

}  // namespace host
