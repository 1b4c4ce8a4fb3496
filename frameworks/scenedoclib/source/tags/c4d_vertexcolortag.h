// VertexColorTag (431000045): colours per point (one r, g, b, a each) or per polygon (four corner
// colours), chosen by container entry 1001 (0: per point). Conversions between the two layouts go
// through the owning object's points and polygons.
#pragma once

#include "c4d_variabletag.h"
#include "c4d_vertexcolor_types.h"

namespace scenedoc {

enum : Int32 {
  VERTEXCOLOR_PERPOLYGON = 1001,  // Int32: 0 per point, otherwise per polygon
  VERTEXCOLOR_PREVIOUSMODE = 8000,
};

class VertexColorTag : public VariableTag {
 public:
  VertexColorTag();
  // A new tag with n zero per-point colours; null when memory fails.
  static VertexColorTag* Alloc(Int32 n);
  static void Free(VertexColorTag*& tag);

  const void* GetData() const { return _data; }
  void* GetDataW() { return _data; }
  static const void* GetDataOf(const VertexColorTag* tag) { return tag ? tag->_data : nullptr; }
  static void* GetDataOfW(VertexColorTag* tag) { return tag ? tag->_data : nullptr; }

  Bool IsPerPointMode() const;
  // Stores the mode, converting the colours when it really changes. A switch that fails leaves
  // the tag as it was (colours, mode and previous mode).
  Bool SetPerPointColor(Bool perPoint);
  // n elements of width bytes (16 per point, 64 per polygon); n 0 or width 0 empties.
  Bool Resize(Int32 n, Int32 width);
  Int32 GetKindFlags() const override { return 3; }

  // Per-polygon element i, each component clamped to 0..1 on the way. No range test.
  static void GetPolygon(const void* array, Int32 i, PolygonColors& out);
  static void SetPolygon(void* array, Int32 i, const PolygonColors& in);

  // Rewrites the colours in the other layout; the mode entry is left alone.
  static Bool ConvertColors(VertexColorTag* tag, Bool toPerPoint);

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // Reports a failed write (the value writes stop at the first failure).
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;

 private:
  Bool ReadColors(HyperFile* hf, Int32 colorsPerElement, Int32 width, Int32 failError);
  // The colours of the data chunk, colorsPerElement to an element; false at the first failure.
  Bool WriteColors(HyperFile* hf, Int32 colorsPerElement) const;
  Bool WritePerPoint(HyperFile* hf) const { return WriteColors(hf, 1); }
};

}  // namespace scenedoc
