// Pixel modes: a layout (grey, RGB, with or without alpha, ...) and a component depth in one code,
// with the line converters that move pixels between any two supported modes.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// Layout in the low bits, depth class in bits 4 and 5 (0 8-bit, 0x10 16-bit, 0x20 float).
enum PixelMode : Int32 {
  PIXELMODE_ALPHA = 1,
  PIXELMODE_GREY = 2,
  PIXELMODE_ALPHAGREY = 3,
  PIXELMODE_RGB = 4,
  PIXELMODE_ARGB = 5,
  PIXELMODE_MASK = 8,
  PIXELMODE_DEPTH_8 = 0x00,
  PIXELMODE_DEPTH_16 = 0x10,
  PIXELMODE_DEPTH_FLOAT = 0x20,
  PIXELMODE_DEPTH_MASK = 0x30,
  PIXELMODE_GREY_16 = PIXELMODE_GREY | PIXELMODE_DEPTH_16,
  PIXELMODE_GREY_FLOAT = PIXELMODE_GREY | PIXELMODE_DEPTH_FLOAT,
  PIXELMODE_RGB_16 = PIXELMODE_RGB | PIXELMODE_DEPTH_16,
  PIXELMODE_RGB_FLOAT = PIXELMODE_RGB | PIXELMODE_DEPTH_FLOAT,
};

// Flag bit of the pixel-run operations: dither when reducing to 8 bits.
constexpr Int32 PIXELCNT_DITHERING = 0x1;
// Flag bit of the raw line copies: the alpha of each pixel, one byte per pixel.
constexpr Int32 PIXELCNT_ALPHA = 0x40000000;

// Bytes of one pixel of the mode; 0 for codes that name no pixel.
Int32 PixelModePixelSize(Int32 mode);
// Bytes of one component; 0 for codes that name no pixel.
Int32 PixelModeComponentSize(Int32 mode);

// Converts count pixels from one mode to another. ditherRow and ditherColumn select the dither
// pattern (y and x of the first pixel, both taken modulo 8); a negative ditherRow means no
// dithering. False, with nothing written, for a pair of modes that has no converter.
Bool ConvertLine(Int32 count, const void* source, Int64 sourceStep, Int32 sourceMode, void* dest, Int64 destStep,
                 Int32 destMode, Int32 ditherRow, Int32 ditherColumn);

}  // namespace scenedoc
