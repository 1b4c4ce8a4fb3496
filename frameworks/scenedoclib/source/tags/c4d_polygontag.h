// PolygonTag (5604): the polygons of a polygon object, four Int32 point indices each; a triangle
// repeats c in d.
#pragma once

#include "c4d_variabletag.h"

namespace scenedoc {

struct CPolygon {
  Int32 a = 0;
  Int32 b = 0;
  Int32 c = 0;
  Int32 d = 0;

  constexpr CPolygon() = default;
  constexpr CPolygon(Int32 ia, Int32 ib, Int32 ic) : a(ia), b(ib), c(ic), d(ic) {}
  constexpr CPolygon(Int32 ia, Int32 ib, Int32 ic, Int32 id) : a(ia), b(ib), c(ic), d(id) {}
};

class PolygonTag : public VariableTag {
 public:
  PolygonTag();
  static PolygonTag* Alloc();

  const CPolygon* GetData() const { return static_cast<const CPolygon*>(_data); }
  CPolygon* GetDataW() { return static_cast<CPolygon*>(_data); }
  // 0 empties; a negative count changes nothing (true); false when memory fails (unchanged).
  Bool Resize(Int32 n);
  // True when every index lies in 0 .. pointCount - 1.
  Bool IndicesWithin(Int32 pointCount) const;

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;
};

}  // namespace scenedoc
