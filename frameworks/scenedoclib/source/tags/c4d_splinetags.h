// TangentTag (5617): two tangent vectors per spline point. SegmentTag (5672): the segments of a
// spline, each a point count and a closed flag.
#pragma once

#include "c4d_variabletag.h"
#include "c4d_vector.h"

namespace scenedoc {

struct Tangent {
  Vector vl;
  Vector vr;
};

struct Segment {
  Int32 count = 0;
  Bool closed = false;
};

class TangentTag : public VariableTag {
 public:
  TangentTag();
  static TangentTag* Alloc();

  const Tangent* GetData() const { return static_cast<const Tangent*>(_data); }
  Tangent* GetDataW() { return static_cast<Tangent*>(_data); }
  Bool Resize(Int32 n) { return ResizeElements(n, sizeof(Tangent)); }
  // Releases the array, then n zero-filled elements; false (empty) when memory fails.
  Bool Reset(Int32 n);

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;
};

class SegmentTag : public VariableTag {
 public:
  SegmentTag();
  static SegmentTag* Alloc();

  const Segment* GetData() const { return static_cast<const Segment*>(_data); }
  Segment* GetDataW() { return static_cast<Segment*>(_data); }
  // False when both counts are below 1; a segment count of -1 changes nothing.
  Bool Resize(Int32 pointCount, Int32 segmentCount);

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;
};

}  // namespace scenedoc
