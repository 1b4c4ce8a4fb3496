// Colour records of vertex colours: one RGBA colour per point, or four corner colours per polygon.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// One RGBA colour in single precision.
struct ColorRGBA {
  Float32 r = 0.0f;
  Float32 g = 0.0f;
  Float32 b = 0.0f;
  Float32 a = 0.0f;
};
// The colours of the four corners a, b, c, d of one polygon.
struct PolygonColors {
  ColorRGBA a;
  ColorRGBA b;
  ColorRGBA c;
  ColorRGBA d;
};
static_assert(sizeof(ColorRGBA) == 16, "16-byte colour entries");
static_assert(sizeof(PolygonColors) == 64, "64-byte polygon colour entries");

}  // namespace scenedoc
