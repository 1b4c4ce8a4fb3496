// Pixel modes: a layout (grey, RGB, with or without alpha, ...) and a component depth in one code,
// with the line converters that move pixels between any two supported modes.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// Layout in the low bits, depth class in bits 4 and 5 (0 8-bit, 0x10 16-bit, 0x20 float).
struct PixelMode {
  enum : Int32 {
    Alpha = 1,
    Grey = 2,
    AlphaGrey = 3,
    Rgb = 4,
    Argb = 5,
    Mask = 8,
    Depth8 = 0x00,
    Depth16 = 0x10,
    DepthFloat = 0x20,
    DepthMask = 0x30,
    Grey16 = Grey | Depth16,
    GreyFloat = Grey | DepthFloat,
    Rgb16 = Rgb | Depth16,
    RgbFloat = Rgb | DepthFloat,
  };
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
