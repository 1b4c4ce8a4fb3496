// The seven port formats: 8-bit, packed 32-bit, 16-bit and float RGB, and 8-bit, 16-bit and
// float grey, with their per-pixel scaling to and from 0 to 255 and their raw line copies.
#include <cstring>

#include "c4d_debug.h"
#include "c4d_drawport.h"
#include "c4d_memory.h"
#include "c4d_pixelformat.h"

namespace scenedoc {

namespace {

// Component codings of the formats on the 0 to 255 scale of SetPixel and GetPixel.
struct Byte8 {
  using T = UChar;
  // The cast keeps the low 8 bits, so 256 would be stored as 0; callers must pass 0 to 255.
  static T Encode(Int32 v) { return T(v); }
  static Int16 Decode(T v) { return v; }
  static Float32 Vector(T v) { return v; }
};
// The value sits in the high byte and the low byte is zero: 255 is stored as 65280, and Decode
// shifts it back to 255.
struct WordRgb {
  using T = UInt16;
  static T Encode(Int32 v) { return T(UInt32(v) << 8); }
  static Int16 Decode(T v) { return Int16(v >> 8); }
  static Float32 Vector(T v) { return Float32(v) / 257.0f; }
};
// Multiplying by 257 repeats the byte in both halves, so 255 fills the whole range as 65535 and
// 128 becomes 32896, which Decode turns back into 128.
struct WordGrey {
  using T = UInt16;
  static T Encode(Int32 v) { return T(Int64(Float64(v) * 257.0)); }
  static Int16 Decode(T v) { return Int16(v >> 8); }
  static Float32 Vector(T v) { return Float32(v) / 257.0f; }
};
struct Real {
  using T = Float32;
  static T Encode(Int32 v) { return Float32(Float64(v) / 255.0); }
  static Int16 Decode(T v) {
    // Written as a negated test so that NaN also gives 0 and never reaches the integer conversion
    // below.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // The factor just under 256 makes truncation undo Encode: 128 is stored as about 0.50196,
    // gives about 128.5 here and returns 128.
    return Int16(v * 255.99f);
  }
  // Not clamped, unlike Decode: a stored 2.0 comes out as 510, so values brighter than white
  // survive.
  static Float32 Vector(T v) { return v * 255.0f; }
};

// A format of N components of one coding; RGB formats (N 3) take r, g, b, grey formats v.
template <typename Coding, Int32 N, bool RowsBottomUp>
class PlainPort final : public IndependentDrawPort {
 public:
  using T = typename Coding::T;
  // Bytes per pixel, for example 6 for 16-bit RGB and 4 for float grey.
  static constexpr Int32 kPixel = Int32(sizeof(T)) * N;

  PlainPort(Int32 colourType, Int32 depth) : IndependentDrawPort(colourType, depth) {}

  Bool SetPixel(Int32 x, Int32 y, Int32 r, Int32 g, Int32 b, Int32 v) override {
    const Int32 values[3] = {N == 3 ? r : v, g, b};
    // The offset is computed in 64 bits, and the components are copied with memcpy because the
    // byte pointer promises no alignment for T.
    UChar* p = Row(y) + Int64(x) * kPixel;
    for (Int32 c = 0; c < N; ++c) {
      const T value = Coding::Encode(values[c]);
      std::memcpy(p + c * sizeof(T), &value, sizeof(T));
    }
    return true;
  }
  void GetPixel(Int32 x, Int32 y, Int16& r, Int16& g, Int16& b) const override {
    T values[3];
    Load(x, y, values);
    r = Coding::Decode(values[0]);
    // A grey port loads values[0] alone, so green and blue must repeat it; the other two entries
    // are uninitialised there.
    g = Coding::Decode(values[N == 3 ? 1 : 0]);
    b = Coding::Decode(values[N == 3 ? 2 : 0]);
  }
  void GetPixelVector(Int32 x, Int32 y, Float32& r, Float32& g, Float32& b) const override {
    T values[3];
    Load(x, y, values);
    r = Coding::Vector(values[0]);
    g = Coding::Vector(values[N == 3 ? 1 : 0]);
    b = Coding::Vector(values[N == 3 ? 2 : 0]);
  }
  Bool SetLineRaw(Int32 x, Int32 y, Int32 count, const UChar* data, Int64 step, Int32 flags) override {
    // Only the packed 32-bit format stores alpha; the others take none.
    if (flags & PIXELCNT_ALPHA) return true;
    UChar* p = Row(y) + Int64(x) * kPixel;
    // The port side advances by kPixel and the caller's side by step, so the caller may keep other
    // data between its pixels. The bytes are copied unconverted.
    for (Int32 i = 0; i < count; ++i, p += kPixel, data += step) std::memcpy(p, data, kPixel);
    return true;
  }
  void GetLineRaw(Int32 x, Int32 y, Int32 count, UChar* data, Int64 step, Int32 flags) const override {
    // An 8-bit grey port answers an alpha request with its grey bytes.
    if ((flags & PIXELCNT_ALPHA) && !(N == 1 && sizeof(T) == 1)) return;
    const UChar* p = Row(y) + Int64(x) * kPixel;
    for (Int32 i = 0; i < count; ++i, p += kPixel, data += step) std::memcpy(data, p, kPixel);
  }

 private:
  // Row asks this to find the start of a line, so every access in this class follows the same row
  // order.
  bool BottomUp() const override { return RowsBottomUp; }
  void Load(Int32 x, Int32 y, T* values) const {
    std::memcpy(values, Row(y) + Int64(x) * kPixel, kPixel);
  }
};

// Packed 32-bit RGB: one little-endian word, blue in the low byte, alpha in the high byte.
class DrawPort_RGBb32 final : public IndependentDrawPort {
 public:
  DrawPort_RGBb32() : IndependentDrawPort(DRAWPORT_RGB, 32) {}

  Bool SetPixel(Int32 x, Int32 y, Int32 r, Int32 g, Int32 b, Int32) override {
    // The whole word is replaced, which sets the pixel's alpha to 0.
    Store(Row(y) + Int64(x) * 4, ((UInt32(r) & 0xFF) << 16) | ((UInt32(g) & 0xFF) << 8) | (UInt32(b) & 0xFF));
    return true;
  }
  void GetPixel(Int32 x, Int32 y, Int16& r, Int16& g, Int16& b) const override {
    const UInt32 w = Load(Row(y) + Int64(x) * 4);
    r = Int16((w >> 16) & 0xFF);
    g = Int16((w >> 8) & 0xFF);
    b = Int16(w & 0xFF);
  }
  void GetPixelVector(Int32 x, Int32 y, Float32& r, Float32& g, Float32& b) const override {
    Int16 ri, gi, bi;
    GetPixel(x, y, ri, gi, bi);
    r = ri;
    g = gi;
    b = bi;
  }
  // Colour arrives as three bytes in the order r, g, b, although four are stored: 11 22 33 (hex)
  // becomes the word 00112233. A colour run clears alpha while an alpha run keeps colour, so write
  // colour first and alpha second.
  Bool SetLineRaw(Int32 x, Int32 y, Int32 count, const UChar* data, Int64 step, Int32 flags) override {
    UChar* p = Row(y) + Int64(x) * 4;
    for (Int32 i = 0; i < count; ++i, p += 4, data += step) {
      if (flags & PIXELCNT_ALPHA) {
        Store(p, (Load(p) & 0x00FFFFFFu) | (UInt32(data[0]) << 24));
      } else {
        Store(p, (UInt32(data[0]) << 16) | (UInt32(data[1]) << 8) | data[2]);
      }
    }
    return true;
  }
  void GetLineRaw(Int32 x, Int32 y, Int32 count, UChar* data, Int64 step, Int32 flags) const override {
    const UChar* p = Row(y) + Int64(x) * 4;
    for (Int32 i = 0; i < count; ++i, p += 4, data += step) {
      const UInt32 w = Load(p);
      if (flags & PIXELCNT_ALPHA) {
        data[0] = UChar(w >> 24);
      } else {
        data[0] = UChar(w >> 16);
        data[1] = UChar(w >> 8);
        data[2] = UChar(w);
      }
    }
  }

 private:
  bool BottomUp() const override { return true; }
  // Building the word byte by byte gives the same layout on any host byte order and needs no
  // alignment. Each byte is widened to unsigned first, since shifting a promoted int by 24 could
  // reach the sign bit.
  static UInt32 Load(const UChar* p) { return UInt32(p[0]) | UInt32(p[1]) << 8 | UInt32(p[2]) << 16 | UInt32(p[3]) << 24; }
  static void Store(UChar* p, UInt32 w) {
    p[0] = UChar(w);
    p[1] = UChar(w >> 8);
    p[2] = UChar(w >> 16);
    p[3] = UChar(w >> 24);
  }
};

using DrawPort_RGBb24 = PlainPort<Byte8, 3, true>;
using DrawPort_RGBw = PlainPort<WordRgb, 3, false>;
using DrawPort_RGBf = PlainPort<Real, 3, false>;
using DrawPort_GREYb8 = PlainPort<Byte8, 1, false>;
using DrawPort_GREYw = PlainPort<WordGrey, 1, false>;
using DrawPort_GREYf = PlainPort<Real, 1, false>;

}  // namespace

DrawPort* DrawPort::Create(Int32 colourType, Int32 depth) {
  // Mapped before any comparison, so the port records DRAWPORT_RGB and the type override at the
  // end leaves it alone.
  if (colourType == 4) colourType = DRAWPORT_RGB;
  DrawPort* port = nullptr;
  if (colourType == DRAWPORT_GREY) {
    switch (depth) {
      case 8: port = NewObj<DrawPort_GREYb8>(colourType, depth); break;
      case 16: port = NewObj<DrawPort_GREYw>(colourType, depth); break;
      case 32: port = NewObj<DrawPort_GREYf>(colourType, depth); break;
      default: return nullptr;
    }
    return port;
  }
  switch (depth) {
    case 24: port = NewObj<DrawPort_RGBb24>(colourType, depth); break;
    // This constructor takes no arguments and always records DRAWPORT_RGB, so a different type has
    // to be put back after the switch.
    case 32: port = NewObj<DrawPort_RGBb32>(); break;
    case 48: port = NewObj<DrawPort_RGBw>(colourType, depth); break;
    case 96: port = NewObj<DrawPort_RGBf>(colourType, depth); break;
    default:
      SCENEDOC_DEBUGSTOP("c4d_drawport_formats.cpp");
      // The port is given depth 24 rather than the requested one, so GetDepth agrees with the real
      // pixel size.
      port = NewObj<DrawPort_RGBb24>(colourType, 24);
      break;
  }
  // Colour type 3 keeps its type so that Init refuses it.
  if (port && colourType != DRAWPORT_RGB) port->_colourType = colourType;
  return port;
}

}  // namespace scenedoc
