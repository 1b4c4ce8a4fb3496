// Presets of reflectance layers: dielectric indices of refraction, cloth presets, the sRGB
// transfer of the cloth colours and the colour mix of the brightest-layer search.
#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_reflayer.h"
#include "c4d_reflayer_settings.h"

namespace scenedoc {

namespace {

// The preset number is the index, so entries can't be reordered or removed without changing what
// stored numbers mean: preset 3 gives 2.417. Entry 0 gives 1.0, the same as a number outside the
// table.
constexpr Float kPresetIOR[] = {1.0,   1.635, 1.345, 2.417, 1.605, 1.36,  1.51714, 1.605,   1.35,
                                1.47,  1.69,  1.575, 1.488, 1.757, 1.779, 1.33283, 1.31, 1.356};

struct ClothPreset {
  Int32 pattern;
  Float reals[12];  // settings 196, 197, 198, 208, 209, 210, 211, 224, 225, 226, 227, 228
  // Linear values. ApplyClothPreset encodes them, so a new entry must not be encoded beforehand.
  Vector colors[4]; // settings 232 .. 235 before encoding
};

// Row preset - 1 belongs to a preset number. The pattern is a separate number: preset 1 uses
// pattern 5, preset 6 uses pattern 2.
const ClothPreset kClothPresets[6] = {
    {5,
     {0.0, 0.01, 4.0, 0.0, 1.0, 1.0, 0.5, 1.0, 0.3, 0.25, 0.5, 0.1},
     {Vector(0.0076877, 0.0096096, 0.014735), Vector(0.13774, 0.13133, 0.16336),
      Vector(0.020799, 0.026346, 0.031893), Vector(0.35359, 0.35359, 0.35359)}},
    {0,
     {0.0, 0.01, 4.0, 0.0, 1.0, 1.0, 0.5, 0.8, 0.1, 0.1, 0.1, 0.5},
     {Vector(0.008, 0.016, 0.024), Vector(0.035, 0.047, 0.078), Vector(0.04, 0.078, 0.12),
      Vector(0.36, 0.47, 0.75)}},
    {1,
     {0.0, 0.01, 4.0, 0.0, 1.0, 1.0, 0.5, 0.5, 0.6, 0.5, 0.1, 0.15},
     {Vector(0.008, 0.032, 0.008), Vector(0.035, 0.078, 0.047), Vector(0.086, 0.36, 0.25),
      Vector(0.57, 0.95, 0.68)}},
    {3,
     {0.5, 0.02, 7.2, 0.0, 1.0, 1.0, 0.5, 0.2, 0.75, 0.2, 0.2, 0.5},
     {Vector(0.064, 0.032, 0.024), Vector(0.064, 0.032, 0.024), Vector(1.0, 0.5, 0.5),
      Vector(1.0, 0.25, 0.25)}},
    {4,
     {0.5, 0.04, 2.0, 0.0, 1.0, 1.0, 0.5, 0.4, 0.1, 0.3, 0.15, 0.05},
     {Vector(0.024, 0.032, 0.064), Vector(0.024, 0.032, 0.064), Vector(0.375, 0.687, 0.94),
      Vector(0.125, 0.25, 0.5)}},
    {2,
     {0.5, 0.02, 1.6, 0.0, 0.5, 0.5, 1.0, 0.4, 0.1, 0.0, 0.0, 0.3},
     {Vector(0.064, 0.016, 0.048), Vector(0.064, 0.016, 0.048), Vector(0.94, 0.25, 0.84),
      Vector(0.64, 0.25, 0.6)}},
};

// Runs parallel to ClothPreset::reals: entry i is the offset that receives reals[i].
// ApplyClothPreset splits the list at index 7, between 211 and 224.
constexpr Int32 kClothRealOffsets[12] = {196, 197, 198, 208, 209, 210, 211, 224, 225, 226, 227, 228};
constexpr Int32 kClothLinkOffsets[8] = {216, 217, 218, 219, 236, 237, 238, 239};

// The negative case returns first, which keeps std::pow away from a negative base. Results are not
// clamped: 0.36 becomes about 0.634, and inputs above 1 stay above 1.
Float EncodeSRGB(Float c) {
  if (c < 0.0) return c;
  if (c <= 0.0031308) return 12.92 * c;
  return 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

Float DecodeSRGB(Float c) {
  if (c <= 0.0) return c;
  if (c <= 0.04045) return c / 12.92;
  return std::pow((c + 0.055) / 1.055, 2.4);
}

// With v = 0.4, w = 1 and a = 0.25, modes 0 to 3 give 0.55, 0.65, 0.9 and 0.1. Other modes leave v
// as it is, and no result is clamped.
Float Mix(Float w, Float v, Int32 mode, Float a) {
  switch (mode) {
    case 0: return (1.0 - a) * v + a * w;
    case 1: return v + a * w;
    case 2: return w - a * v;
    case 3: return a * w * v;
    default: return v;
  }
}

}  // namespace

Float XReflectionLayer::GetPresetIOR(Int32 preset) {
  if (preset < 0 || preset >= Int32(sizeof(kPresetIOR) / sizeof(kPresetIOR[0]))) return 1.0;
  return kPresetIOR[preset];
}

// Each new vector is complete before it is assigned, so destination and source may be the same
// object. Operations other than 1 and 2 copy the value.
void XReflectionLayer::ConvertSRGB(Vector& destination, const Vector& source, Int32 operation) {
  if (operation == 1)
    destination = Vector(EncodeSRGB(source.x), EncodeSRGB(source.y), EncodeSRGB(source.z));
  else if (operation == 2)
    destination = Vector(DecodeSRGB(source.x), DecodeSRGB(source.y), DecodeSRGB(source.z));
  else
    destination = source;
}

// v is both input and result, and out receives the same value. FindMainLayers passes one vector as
// both, which works because the mix is finished before v is overwritten.
void XReflectionLayer::MixColor(Vector& out, const Vector& w, Vector& v, Int32 mode, Float amount) {
  v = Vector(Mix(w.x, v.x, mode, amount), Mix(w.y, v.y, mode, amount), Mix(w.z, v.z, mode, amount));
  out = v;
}

void XReflectionLayer::ApplyClothPreset(BaseContainer* container, BaseDocument*, Int32 preset) {
  if (!container) return;
  const Int32 base = GetBaseId();
  // Stored ahead of the range check, so the chosen number is kept even when it brings no values.
  container->SetInt32(base + REFLAYER_CLOTH_PRESET, preset);
  // "Custom" and unknown numbers have no values of their own: the settings stay as they are
  // rather than receiving whatever an earlier preset left behind.
  if (preset < 1 || preset > 6) return;

  const ClothPreset& p = kClothPresets[preset - 1];
  _cloth.valid = true;
  _cloth.pattern = p.pattern;
  for (Int32 i = 0; i < 12; ++i) _cloth.reals[i] = p.reals[i];
  // Operation 1 encodes, so _cloth.colors holds encoded colours that go into the container
  // unchanged below.
  for (Int32 i = 0; i < 4; ++i) ConvertSRGB(_cloth.colors[i], p.colors[i], 1);

  container->SetInt32(base + REFLAYER_CLOTH_PATTERN, _cloth.pattern);
  // The loops from here on write in ascending offset order: reals 196 to 211, links 216 to 219,
  // reals 224 to 228, colours 232 to 235, links 236 to 239. The links are emptied, so shaders set
  // there earlier don't stay linked beside the preset's values.
  for (Int32 i = 0; i < 7; ++i) container->SetFloat(base + kClothRealOffsets[i], _cloth.reals[i]);
  for (Int32 i = 0; i < 4; ++i) container->SetLink(base + kClothLinkOffsets[i], nullptr);
  for (Int32 i = 7; i < 12; ++i) container->SetFloat(base + kClothRealOffsets[i], _cloth.reals[i]);
  for (Int32 i = 0; i < 4; ++i) container->SetVector(base + REFLAYER_CLOTH_DIFFUSE_WARP + i, _cloth.colors[i]);
  for (Int32 i = 4; i < 8; ++i) container->SetLink(base + kClothLinkOffsets[i], nullptr);
}

}  // namespace scenedoc
