// A plausible building as a scene file: stories, classes, layers, walls and slabs, windows and
// doors placed as repeated elements, shaders with their material descriptions, a texture, lamps
// and cameras. The polygon count scales from a few polygons to millions.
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
};

SceneFile BuildSampleBuilding(const SampleOptions& options);

}  // namespace vemro_test
