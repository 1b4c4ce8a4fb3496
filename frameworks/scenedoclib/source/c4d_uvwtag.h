// UVWTag (5671): texture coordinates, four corners per polygon, each corner in a compact 8-byte
// form: single-precision u and v when w is 0, else u, v and w packed with 15-bit mantissas and
// 5-bit exponent fields. Several UVW tags may sit on one object.
#pragma once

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
  Int32 GetInfo() const override { return 3; }
  Bool GetParameter1000() const { return _param1000; }

  // Each component limited to -100000..100000; plain form when w is exactly 0.
  static UVWEntry EncodeEntry(const Vector& uvw);
  static Vector DecodeEntry(const UVWEntry& entry);
  // A 16-bit coordinate of files before version 11600.
  static Float64 DecodeLegacyWord(UInt16 s);
  // Polygon i's corners; no range test.
  void Set(Int32 i, const CornerVectors& uvw);
  void Get(Int32 i, CornerVectors& uvw) const;

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;

 private:
  Bool ReadBefore11600(HyperFile* hf, Int32 level);
  Bool ReadCurrent(HyperFile* hf, Int32 level);

  Bool _param1000 = false;
};

}  // namespace scenedoc
