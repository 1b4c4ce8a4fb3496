// VPXMBData: the payload of video posts of kind 1023342. A quality selector (3180) stands for a
// set of sampling values; editing one of them by hand switches the selector to custom (4).
#pragma once

#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;

enum : Int32 {
  VIDEOPOST_MB = 1023342,
  MB_QUALITY = 3180,
  MB_QUALITY_DERIVED = 3,  // the sampling values follow the threshold 3123
  MB_QUALITY_CUSTOM = 4,
  MB_THRESHOLD = 3123,
  MB_SAMPLES_MIN = 3124,
  MB_SAMPLES_MAX = 3125,
  MB_SAMPLES = 3126,
};

class VPXMBData : public NodeData {
 public:
  // Stores the sampling defaults in the owner's container; false without owner.
  Bool Init() override;
  // Keeps the sampling values in step; always false, so the node stores the value itself.
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;

  // 3126, 3124 and 3125 from a threshold: a = ceil(log2(trunc(1 / max(0.001, x)))), then a - 1,
  // a - 3 and a, each clamped to 0 .. 16.
  static void DeriveSamples(BaseContainer& bc, Float threshold);
};

// Allocates a VPXMBData on the library heap; null when out of memory.
VPXMBData* AllocVPXMBData();

}  // namespace scenedoc
