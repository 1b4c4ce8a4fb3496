// UVWTag (5671): texture coordinates, four corners per polygon, each corner in a compact 8-byte
// form: single-precision u and v when w is 0, else u, v and w packed with 15-bit mantissas and
// 5-bit exponent fields. Several UVW tags may sit on one object.
#pragma once

#include <cstring>

#include "c4d_cornervectors.h"
#include "c4d_variabletag.h"

namespace scenedoc {

enum : Int32 {
  UVWTAG_PARAMETER_1000 = 1000,
  UVWTAG_CHUNK_LEVEL = 4,
};

struct UVWEntry {
  UInt32 word0 = 0;
  UInt32 word1 = 0;
};

struct UVWPolygon {
  UVWEntry a;
  UVWEntry b;
  UVWEntry c;
  UVWEntry d;
};

class UVWTag : public VariableTag {
 public:
  UVWTag();
  static UVWTag* Alloc();

  const UVWPolygon* GetData() const { return static_cast<const UVWPolygon*>(_data); }
  UVWPolygon* GetDataW() { return static_cast<UVWPolygon*>(_data); }
  // Count 0 empties; false (unchanged) for a negative count or no memory.
  Bool Resize(Int32 n);
  Int32 GetMaxCount() const override { return 0x7FFFFFFF / 8; }
  Int32 GetKindFlags() const override { return 3; }
  Bool GetParameter1000() const { return _param1000; }

  // Each component limited to -100000..100000; plain form when w is exactly 0. Inline with Set:
  // importers write millions of corners.
  static UVWEntry EncodeEntry(const Vector& uvw);
  // EncodeEntry of (u, v, 0): the plain form without a test of w, for fills whose w is always 0.
  static UVWEntry EncodePlain(Float64 u, Float64 v) {
    return UVWEntry{LimitedBits(Float32(u)), LimitedBits(Float32(v)) & ~1u};
  }
  static Vector DecodeEntry(const UVWEntry& entry);
  // A 16-bit coordinate of files before version 11600.
  static Float64 DecodeLegacyWord(UInt16 s);
  // Polygon i's corners; no range test.
  void Set(Int32 i, const CornerVectors& uvw);
  // Polygon i's corners from their u and v (a, b, c, d), w being 0; no range test.
  void SetPlain(Int32 i, const Float64 uv[8]);
  void Get(Int32 i, CornerVectors& uvw) const;

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;

 private:
  static Float64 Limit(Float64 v) {
    constexpr Float64 kCoordinateLimit = 100000.0;
    return v > kCoordinateLimit ? kCoordinateLimit : v < -kCoordinateLimit ? -kCoordinateLimit : v;
  }
  static UInt32 Bits(Float32 f) {
    UInt32 u = 0;
    std::memcpy(&u, &f, sizeof(u));
    return u;
  }
  // Bits(Float32(Limit(v))) from Float32(v): rounding keeps the order and 100000 is exact in
  // single precision, so the rounded real is limited as well as the real. On the bits it takes no
  // branch: a magnitude past the limit's, infinity's included and a NaN's not, becomes the limit's.
  static UInt32 LimitedBits(Float32 f) {
    constexpr UInt32 kLimitBits = 0x47C35000u;  // 100000.0f
    constexpr UInt32 kInfinityBits = 0x7F800000u;
    const UInt32 bits = Bits(f);
    const UInt32 magnitude = bits & 0x7FFFFFFFu;
    return magnitude > kLimitBits && magnitude <= kInfinityBits ? (bits & 0x80000000u) | kLimitBits : bits;
  }
  // Sign, 15 mantissa bits and the 5-bit exponent field of one component.
  struct Packed {
    UInt32 sign;
    UInt32 mantissa;
    UInt32 exponent;
  };
  static Packed Pack(Float64 v) {
    const UInt32 bits = Bits(Float32(v));
    const Int32 biased = Int32((bits >> 23) & 0xFFu) - 112;
    return Packed{bits >> 31, (bits >> 8) & 0x7FFFu, UInt32(biased < 0 ? 0 : (biased > 31 ? 31 : biased))};
  }
  Bool ReadBefore11600(HyperFile* hf, Int32 level);
  Bool ReadCurrent(HyperFile* hf, Int32 level);

  Bool _param1000 = false;
};

inline UVWEntry UVWTag::EncodeEntry(const Vector& uvw) {
  // The limits keep 0 and only 0 at 0.
  if (uvw.z == 0.0) return EncodePlain(uvw.x, uvw.y);
  const Packed pu = Pack(Limit(uvw.x));
  const Packed pv = Pack(Limit(uvw.y));
  const Packed pw = Pack(Limit(uvw.z));
  UVWEntry e;
  e.word0 = (pu.sign << 31) | (pu.mantissa << 16) | (pv.sign << 15) | pv.mantissa;
  e.word1 = (pw.sign << 31) | (pw.mantissa << 16) | (pu.exponent << 11) | (pv.exponent << 6) | (pw.exponent << 1) | 1u;
  return e;
}

inline void UVWTag::Set(Int32 i, const CornerVectors& uvw) {
  UVWPolygon& p = GetDataW()[i];
  const Vector* from[4] = {&uvw.a, &uvw.b, &uvw.c, &uvw.d};
  UVWEntry* to[4] = {&p.a, &p.b, &p.c, &p.d};
  for (Int32 k = 0; k < 4; ++k) *to[k] = EncodeEntry(*from[k]);
}

inline void UVWTag::SetPlain(Int32 i, const Float64 uv[8]) {
  UVWPolygon& p = GetDataW()[i];
  p.a = EncodePlain(uv[0], uv[1]);
  p.b = EncodePlain(uv[2], uv[3]);
  p.c = EncodePlain(uv[4], uv[5]);
  p.d = EncodePlain(uv[6], uv[7]);
}

}  // namespace scenedoc
