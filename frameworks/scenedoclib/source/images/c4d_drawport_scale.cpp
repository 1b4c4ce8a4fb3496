// The scaling copy between two ports: stretched or proportional (centred with black margins),
// sampled in 14-bit fixed point, optionally smoothed over four or eight neighbours.
#include <algorithm>

#include "c4d_basebitmap.h"
#include "c4d_drawport.h"
#include "c4d_pixelformat.h"

namespace scenedoc {

namespace {

// Must match kFixedOne, which is 2 to the power of 14.
constexpr Int32 kShift = 14;
constexpr Float64 kFixedOne = 16384.0;

struct Rgb {
  Int32 r = 0, g = 0, b = 0;
};

// One source pixel on a 0 to 255 scale; black outside the port.
Rgb Sample(const DrawPort& port, Int32 mode, Int32 x, Int32 y) {
  Rgb c;
  if (x < 0 || y < 0 || x >= port.GetWidth() || y >= port.GetHeight()) return c;
  if (mode == PixelMode::GreyFloat || mode == PixelMode::RgbFloat) {
    Float32 r = 0, g = 0, b = 0;
    port.GetPixelVector(x, y, r, g, b);
    // Limits the float before the integer conversion, yet leaves room above 255 so that a
    // brightness below 256 can bring overbright values back into range.
    c.r = Int32(std::clamp(r, -1.0f, 1000.0f));
    c.g = Int32(std::clamp(g, -1.0f, 1000.0f));
    c.b = Int32(std::clamp(b, -1.0f, 1000.0f));
    return c;
  }
  UChar p[3] = {};
  port.GetPixelCnt(x, y, 1, p, 3, PixelMode::Rgb, 0);
  c.r = p[0];
  c.g = p[1];
  c.b = p[2];
  return c;
}

// The pixel at (x, y) averaged over the neighbours of the smoothing level.
Rgb Smoothed(const DrawPort& port, Int32 mode, Int32 x, Int32 y, Int32 level) {
  if (level <= 0 || x < 0 || y < 0 || x >= port.GetWidth() || y >= port.GetHeight()) return Sample(port, mode, x, y);
  const Int32 lastX = port.GetWidth() - 1;
  const Int32 lastY = port.GetHeight() - 1;
  // Offsets are never negative, so only the right and bottom edges need limiting. Repeating the
  // last pixel there keeps black from bleeding in.
  auto at = [&](Int32 dx, Int32 dy) { return Sample(port, mode, std::min(x + dx, lastX), std::min(y + dy, lastY)); };
  static const Int32 kFour[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // A 3 by 3 block without its far corner, so the average is a shift by 3.
  static const Int32 kEight[8][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {0, 2}, {1, 2}};
  const Int32 n = level == 1 ? 4 : 8;
  const Int32(*offsets)[2] = level == 1 ? kFour : kEight;
  Rgb sum;
  for (Int32 i = 0; i < n; ++i) {
    const Rgb s = at(offsets[i][0], offsets[i][1]);
    sum.r += s.r;
    sum.g += s.g;
    sum.b += s.b;
  }
  const Int32 shift = level == 1 ? 2 : 3;
  sum.r >>= shift;
  sum.g >>= shift;
  sum.b >>= shift;
  return sum;
}

// Brightness 256 leaves a value unchanged: 128 turns 200 into 100, and 512 turns it into 400,
// which is cut to 255.
Int32 Brighten(Int32 c, Int32 brightness) {
  const Int64 v = (Int64(brightness) * c) >> 8;
  return Int32(std::clamp<Int64>(v, 0, 255));
}

}  // namespace

void DrawPort::ScaleTo(DrawPort* dest, Int32 brightness, Bool smooth, Bool stretch) const {
  if (!dest || !_buffer || !_owner) return;
  const Int32 mode = _owner->GetPixelMode();
  const Int32 dw = dest->GetWidth();
  const Int32 dh = dest->GetHeight();
  if (dw <= 0 || dh <= 0) return;
  const Float64 rx = Float64(_width) / dw;
  const Float64 ry = Float64(_height) / dh;
  Int64 xStep = 0, yStep = 0;
  Int32 marginX = 0, marginY = 0, level = 0;
  if (stretch) {
    xStep = Int64(rx * kFixedOne);
    yStep = Int64(ry * kFixedOne);
    level = Int32(std::max(rx, ry));
  } else {
    // The larger ratio makes the whole image fit. For 800x600 into 200x300 the ratios are 4 and 2,
    // so s is 4, the image becomes 200x150 and marginY is 75.
    const Float64 s = std::max(rx, ry);
    xStep = yStep = Int64(s * kFixedOne);
    marginX = Int32((dw - _width / s) * 0.5);
    marginY = Int32((dh - _height / s) * 0.5);
    level = Int32(s);
  }
  // The level is the whole part of the reduction: enlarging gives 0 and no smoothing, 1.5 gives
  // four samples, 2 and above give eight.
  if (level > 2) level = 2;
  if (!smooth) level = 0;
  for (Int32 y = 0; y < dh; ++y) {
    const bool rowInside = y >= marginY && y < dh - marginY;
    // Negative in the top margin, where rowInside keeps it from being used.
    const Int32 sy = Int32(((y - marginY) * yStep) >> kShift);
    for (Int32 x = 0; x < dw; ++x) {
      Rgb c;
      if (rowInside && x >= marginX && x < dw - marginX) {
        c = Smoothed(*this, mode, Int32(((x - marginX) * xStep) >> kShift), sy, level);
      }
      const Int32 r = Brighten(c.r, brightness);
      // Margin pixels are written too, as black, so nothing old remains in the destination. A grey
      // destination stores the last argument, the red result.
      dest->SetPixel(x, y, r, Brighten(c.g, brightness), Brighten(c.b, brightness), r);
    }
  }
}

}  // namespace scenedoc
