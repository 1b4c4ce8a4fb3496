// A plausible building as a scene file: stories, classes, layers, walls and slabs, windows and
// doors placed as repeated elements, shaders with their material descriptions, a texture, lamps
// and cameras. The polygon count scales from a few polygons to millions. The grid kind is a
// building of two large elements of quads on a regular grid (a facade and a roof, each on its own
// layer and material), neighbouring quads sharing their corner points: about one scene point and
// four UVW corners per quad. With elementPolygons set, the grid is one flat grid of quads cut
// into elements of that many polygons each (rows of quads in turn), the two shaders alternating
// element by element and neighbouring elements sharing the points of their common edge.
#pragma once

#include <cstdint>

#include "vemro_scene_writer.h"

namespace vemro_test {

struct SampleOptions {
  std::int64_t polygons = 2000;  // about this many polygons (at least one box)
  std::int32_t version = 20500;
  bool float64 = false;
  bool utf8 = true;
  std::uint32_t seed = 1;
  bool grid = false;
  std::int64_t elementPolygons = 0;  // the grid kind in elements of this many polygons; 0: two
  // Beside the boxes, however few: three stories, a lamp of each light kind on them, two windows
  // of one part and a door, and a shader that has no material description, whose texture is
  // also its bump and its alpha.
  bool furnished = false;
};

SceneFile BuildSampleBuilding(const SampleOptions& options);

}  // namespace vemro_test
