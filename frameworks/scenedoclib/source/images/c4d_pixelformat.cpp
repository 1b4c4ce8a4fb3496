// Pixel sizes of the modes and the nine line converters (three source depths times three
// destination depths), with ordered dithering where 16-bit or float components become 8-bit.
#include "c4d_pixelformat.h"

#include <cstring>

namespace scenedoc {

Int32 PixelModePixelSize(Int32 mode) {
  switch (mode) {
    case 2: case 8: return 1;
    case 3: case 9: case 18: case 24: return 2;
    case 4: return 3;
    case 5: case 6: case 19: case 34: case 40: return 4;
    case 7: return 5;
    case 20: return 6;
    case 21: case 35: return 8;
    case 36: return 12;
    case 37: return 16;
    default: return 0;
  }
}

Int32 PixelModeComponentSize(Int32 mode) {
  if (mode >= 2 && mode <= 9) return 1;
  if ((mode >= 18 && mode <= 21) || mode == 24) return 2;
  if ((mode >= 34 && mode <= 37) || mode == 40) return 4;
  return 0;
}

namespace {

// The 8 x 8 ordered-dither matrix in 64ths, row by row; the first entry is 1, not 0, so a
// component exactly on a level is never raised.
constexpr UChar kBayer[64] = {
    1,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26, 12, 44, 4,  36, 14, 46,
    6,  38, 60, 28, 52, 20, 62, 30, 54, 22, 3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27,
    49, 17, 57, 25, 15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21,
};

// Threshold of one component; negative when no dithering was asked for. The row selects a row of
// the matrix and the phase a column, so all 64 entries are reached.
struct Dither {
  Int32 row = -1;
  Int32 column = 0;
  Float32 Threshold(Int32 pixel, Int32 component) const {
    if (row < 0) return -1.0f;
    return Float32(kBayer[(row & 7) * 8 + ((column + pixel + component) & 7)]) / 64.0f;
  }
};

template <typename T>
T Load(const UChar* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}

template <typename T>
void Store(UChar* p, T v) {
  std::memcpy(p, &v, sizeof(T));
}

template <typename T>
constexpr T Full();
template <>
constexpr UChar Full<UChar>() { return 255; }
template <>
constexpr UInt16 Full<UInt16>() { return 65535; }
template <>
constexpr Float32 Full<Float32>() { return 1.0f; }

// Truncates toward zero after clamping to [lo, hi]; NaN gives lo.
Int32 ClampTruncate(Float32 v, Int32 lo, Int32 hi) {
  if (!(v > Float32(lo))) return lo;
  if (v >= Float32(hi)) return hi;
  return Int32(v);
}

// Component conversion from S to D; threshold below 0 means no dithering.
template <typename S, typename D>
D Conv(S v, Float32 threshold);

template <>
UChar Conv<UChar, UChar>(UChar v, Float32) { return v; }
template <>
UInt16 Conv<UChar, UInt16>(UChar v, Float32) { return UInt16(v * 257); }
template <>
Float32 Conv<UChar, Float32>(UChar v, Float32) { return Float32(v) / 255.0f; }
template <>
UChar Conv<UInt16, UChar>(UInt16 v, Float32 threshold) {
  if (threshold < 0.0f) return UChar(v >> 8);
  const Float32 f = Float32(v) / 257.0f;
  const Int32 c = Int32(f);
  return UChar((c != 0 && c != 255 && threshold < f - Float32(c)) ? c + 1 : c);
}
template <>
UInt16 Conv<UInt16, UInt16>(UInt16 v, Float32) { return v; }
template <>
Float32 Conv<UInt16, Float32>(UInt16 v, Float32) { return Float32(v) / 65535.0f; }
template <>
UChar Conv<Float32, UChar>(Float32 v, Float32 threshold) {
  const Float32 t = v * 255.001f;
  if (threshold < 0.0f) return UChar(ClampTruncate(t, 0, 255));
  if (t == 0.0f) return 0;
  // Far outside the range the fraction no longer matters; clamping first keeps the cast defined.
  const Int32 whole = ClampTruncate(t, -1, 256);
  const Int32 c = (whole > -1 && whole < 256 && threshold < t - Float32(whole)) ? whole + 1 : whole;
  return UChar(c < 0 ? 0 : c > 255 ? 255 : c);
}
template <>
UInt16 Conv<Float32, UInt16>(Float32 v, Float32) { return UInt16(ClampTruncate(v * 65535.0f, 0, 65535)); }
template <>
Float32 Conv<Float32, Float32>(Float32 v, Float32) { return v; }

// Colour times alpha in the source depth.
UChar Premultiply(UChar c, UChar a) { return UChar((UInt32(c) * a) >> 8); }
UInt16 Premultiply(UInt16 c, UInt16 a) { return UInt16((UInt32(c) * a) >> 16); }
Float32 Premultiply(Float32 c, Float32 a) { return c * a; }

// Integer destinations: the truncated mean of the converted components; float: the plain mean.
template <typename D>
D Mean(D r, D g, D b) {
  return D((Int32(r) + Int32(g) + Int32(b)) / 3);
}
template <>
Float32 Mean<Float32>(Float32 r, Float32 g, Float32 b) {
  return (r + g + b) / 3.0f;
}

bool SourceLayoutOk(Int32 layout) { return layout >= PixelMode::Alpha && layout <= PixelMode::Argb; }
bool DestLayoutOk(Int32 layout) {
  return (layout >= PixelMode::Grey && layout <= PixelMode::Argb) || layout == PixelMode::Mask;
}

template <typename S, typename D>
Bool ConvertPixels(Int32 count, const UChar* src, Int64 srcStep, Int32 srcLayout, UChar* dst, Int64 dstStep,
                   Int32 dstLayout, const Dither& dither) {
  const Int32 sn = Int32(sizeof(S));
  const Int32 dn = Int32(sizeof(D));
  const D full = Full<D>();
  for (Int32 i = 0; i < count; ++i, src += srcStep, dst += dstStep) {
    // The source pixel as alpha, grey, red, green, blue in source units.
    S a = Full<S>(), grey = S(), r = S(), g = S(), b = S();
    bool rgb = false;
    switch (srcLayout) {
      case PixelMode::Alpha: a = Load<S>(src); grey = a; break;
      case PixelMode::Grey: grey = Load<S>(src); break;
      case PixelMode::AlphaGrey: a = Load<S>(src); grey = Load<S>(src + sn); break;
      case PixelMode::Rgb: r = Load<S>(src); g = Load<S>(src + sn); b = Load<S>(src + 2 * sn); rgb = true; break;
      default: a = Load<S>(src); r = Load<S>(src + sn); g = Load<S>(src + 2 * sn); b = Load<S>(src + 3 * sn); rgb = true; break;
    }
    const bool hasAlpha = srcLayout != PixelMode::Grey && srcLayout != PixelMode::Rgb;
    auto conv = [&](S v, Int32 component) { return Conv<S, D>(v, dither.Threshold(i, component)); };
    auto grayOf = [&]() { return rgb ? Mean<D>(conv(r, 0), conv(g, 1), conv(b, 2)) : conv(grey, 0); };
    switch (dstLayout) {
      case PixelMode::Grey:
        Store<D>(dst, grayOf());
        break;
      case PixelMode::Mask:
        // Colour without alpha covers fully; otherwise the alpha is the coverage.
        if (srcLayout == PixelMode::Grey) Store<D>(dst, conv(grey, 0));
        else if (srcLayout == PixelMode::Rgb) Store<D>(dst, full);
        else Store<D>(dst, conv(a, 0));
        break;
      case PixelMode::AlphaGrey:
        Store<D>(dst, hasAlpha ? conv(a, 0) : full);
        Store<D>(dst + dn, srcLayout == PixelMode::Alpha ? full : grayOf());
        break;
      case PixelMode::Rgb:
        if (srcLayout == PixelMode::Argb) {
          Store<D>(dst, conv(Premultiply(r, a), 0));
          Store<D>(dst + dn, conv(Premultiply(g, a), 1));
          Store<D>(dst + 2 * dn, conv(Premultiply(b, a), 2));
        } else if (rgb) {
          Store<D>(dst, conv(r, 0));
          Store<D>(dst + dn, conv(g, 1));
          Store<D>(dst + 2 * dn, conv(b, 2));
        } else {
          for (Int32 c = 0; c < 3; ++c) Store<D>(dst + c * dn, conv(grey, c));
        }
        break;
      default:  // ARGB
        Store<D>(dst, hasAlpha ? conv(a, 0) : full);
        if (srcLayout == PixelMode::Alpha) {
          for (Int32 c = 1; c < 4; ++c) Store<D>(dst + c * dn, full);
        } else if (rgb) {
          Store<D>(dst + dn, conv(r, 1));
          Store<D>(dst + 2 * dn, conv(g, 2));
          Store<D>(dst + 3 * dn, conv(b, 3));
        } else {
          for (Int32 c = 1; c < 4; ++c) Store<D>(dst + c * dn, conv(grey, c));
        }
        break;
    }
  }
  return true;
}

// The nine converters, one per pair of depth classes.
using LineConverter = Bool (*)(Int32, const UChar*, Int64, Int32, UChar*, Int64, Int32, const Dither&);
constexpr LineConverter ConvertLine8To8 = &ConvertPixels<UChar, UChar>;
constexpr LineConverter ConvertLine8To16 = &ConvertPixels<UChar, UInt16>;
constexpr LineConverter ConvertLine8ToFloat = &ConvertPixels<UChar, Float32>;
constexpr LineConverter ConvertLine16To8 = &ConvertPixels<UInt16, UChar>;
constexpr LineConverter ConvertLine16To16 = &ConvertPixels<UInt16, UInt16>;
constexpr LineConverter ConvertLine16ToFloat = &ConvertPixels<UInt16, Float32>;
constexpr LineConverter ConvertLineFloatTo8 = &ConvertPixels<Float32, UChar>;
constexpr LineConverter ConvertLineFloatTo16 = &ConvertPixels<Float32, UInt16>;
constexpr LineConverter ConvertLineFloatToFloat = &ConvertPixels<Float32, Float32>;

// Source depth class by row, destination depth class by column (8-bit, 16-bit, float).
constexpr LineConverter kLineConverters[3][3] = {
    {ConvertLine8To8, ConvertLine8To16, ConvertLine8ToFloat},
    {ConvertLine16To8, ConvertLine16To16, ConvertLine16ToFloat},
    {ConvertLineFloatTo8, ConvertLineFloatTo16, ConvertLineFloatToFloat},
};

}  // namespace

Bool ConvertLine(Int32 count, const void* source, Int64 sourceStep, Int32 sourceMode, void* dest, Int64 destStep,
                 Int32 destMode, Int32 ditherRow, Int32 ditherColumn) {
  const Int32 srcLayout = sourceMode & ~PixelMode::DepthMask;
  const Int32 dstLayout = destMode & ~PixelMode::DepthMask;
  if (!SourceLayoutOk(srcLayout) || !DestLayoutOk(dstLayout) || !source || !dest) return false;
  Dither dither;
  dither.row = ditherRow < 0 ? -1 : (ditherRow & 7);
  dither.column = ditherColumn & 7;
  // Depth class 0x30 names no depth.
  const Int32 srcDepth = (sourceMode & PixelMode::DepthMask) >> 4;
  const Int32 dstDepth = (destMode & PixelMode::DepthMask) >> 4;
  if (srcDepth > 2 || dstDepth > 2) return false;
  return kLineConverters[srcDepth][dstDepth](count, static_cast<const UChar*>(source), sourceStep, srcLayout,
                                             static_cast<UChar*>(dest), destStep, dstLayout, dither);
}

}  // namespace scenedoc
