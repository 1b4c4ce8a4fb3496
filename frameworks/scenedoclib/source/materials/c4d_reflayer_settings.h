// Settings of a reflectance layer. A layer's settings are entries of its material's container:
// the setting at offset o of the layer with id k lives under 512 x (k + 1024) + o. This header
// names the offsets, the order in which they are copied and the shader links they hold.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// Material container ids that hold layer settings: 524288 (layer 0, offset 0) up to 589823.
enum : Int32 {
  REFLAYER_PARAMETER_FIRST = 524288,
  REFLAYER_PARAMETER_LAST = 589823,
  REFLAYER_BLOCK_SIZE = 512,
  REFLAYER_MAX_LAYERS = 16,
};

// Offsets inside a layer's block.
enum : Int32 {
  REFLAYER_PREVIEW = 3,
  REFLAYER_TYPE = 16,
  REFLAYER_ATTENUATION = 17,
  REFLAYER_REFCOLORED = 18,
  REFLAYER_SPECOLORED = 19,
  REFLAYER_BLENDMODE = 20,
  REFLAYER_WIDTHROUGH = 32,
  REFLAYER_FALLOFF = 33,
  REFLAYER_INNERWIDTH = 34,
  REFLAYER_ROUGHNESS = 35,
  REFLAYER_REFSTRENGTH = 36,
  REFLAYER_SPESTRENGTH = 37,
  REFLAYER_BUSTRENGTH = 48,
  REFLAYER_COLOR = 65,
  REFLAYER_COLOR_BRIGHTNESS = 66,
  REFLAYER_COLOR_TEXTURE = 67,
  REFLAYER_COLOR_MIXMODE = 68,
  REFLAYER_COLOR_MIXSTRENGTH = 69,
  REFLAYER_MASK_COLOR = 81,
  REFLAYER_MASK_AMOUNT = 82,
  REFLAYER_MASK_TEXTURE = 83,
  REFLAYER_MASK_MIXMODE = 84,
  REFLAYER_MASK_MIXSTRENGTH = 85,
  REFLAYER_FRESNEL_PRESET = 146,
  REFLAYER_FRESNEL_IOR = 150,
  REFLAYER_SEPARATEPASS = 183,
  REFLAYER_SAMPLING_SUBDIVISIONS = 186,
  REFLAYER_CLOTH_PRESET = 193,
  REFLAYER_CLOTH_PATTERN = 194,
  REFLAYER_CLOTH_QUALITY = 195,
  REFLAYER_CLOTH_DIFFUSE_WARP = 232,
  REFLAYER_CLOTH_DIFFUSE_WEFT = 233,
  REFLAYER_CLOTH_SPECULAR_WARP = 234,
  REFLAYER_CLOTH_SPECULAR_WEFT = 235,
};

// First container id of the layer's block.
constexpr Int32 ReflectionLayerBase(Int32 layerId) { return REFLAYER_BLOCK_SIZE * (layerId + 1024); }
// Highest layer id whose settings block lies in the reflectance range of the container.
constexpr Int32 REFLAYER_MAX_LAYER_ID = (REFLAYER_PARAMETER_LAST - REFLAYER_PARAMETER_FIRST + 1) / REFLAYER_BLOCK_SIZE - 1;

// The offsets copied with a layer's settings and whose tracks leave with a removed layer, in
// their processing order.
const Int32* GetReflectionLayerCopyOffsets(Int32& count);
// The 33 offsets that link shaders, in the order shaders are collected.
const Int32* GetReflectionLayerLinkOffsets(Int32& count);

}  // namespace scenedoc
