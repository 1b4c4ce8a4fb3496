// PointTag (5600): the points of a point object, three Float64 each. NormalTag (5711): twelve
// Int16 per polygon, the corner normals a, b, c, d times 32000. VertexMapTag (5682): one Float32
// per point.
#pragma once

#include "c4d_cornervectors.h"
#include "c4d_variabletag.h"
#include "c4d_vector.h"

namespace scenedoc {

class PointTag : public VariableTag {
 public:
  PointTag();
  static PointTag* Alloc();

  const Vector* GetData() const { return static_cast<const Vector*>(_data); }
  Vector* GetDataW() { return static_cast<Vector*>(_data); }
  Bool Resize(Int32 n) { return ResizeElements(n, Int32(sizeof(Vector))); }

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;
};

// One polygon's normals as stored: corner a (x, y, z), then b, c, d.
struct NormalStruct {
  Int16 v[12];
};

class NormalTag : public VariableTag {
 public:
  NormalTag();
  static NormalTag* Alloc();

  const NormalStruct* GetData() const { return static_cast<const NormalStruct*>(_data); }
  NormalStruct* GetDataW() { return static_cast<NormalStruct*>(_data); }
  Bool Resize(Int32 n) { return ResizeElements(n, Int32(sizeof(NormalStruct))); }
  Int32 GetMaxCount() const override { return 0x7FFFFFFF / 12; }
  Int32 GetKindFlags() const override { return 1; }

  // Entry i decoded (each Int16 / 32000) or encoded (each component x 32000, truncated toward
  // zero, the low 16 bits kept). No range test: i lies below the array's count.
  static void Get(const NormalStruct* array, Int32 i, CornerVectors& out);
  static void Set(NormalStruct* array, Int32 i, const CornerVectors& in);
  static void Copy(NormalStruct* dest, Int32 destIndex, const NormalStruct* src, Int32 srcIndex);
  static Int16 EncodeComponent(Float64 v);

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;
};

class VertexMapTag : public VariableTag {
 public:
  VertexMapTag();
  static VertexMapTag* Alloc();

  const Float32* GetData() const { return static_cast<const Float32*>(_data); }
  Float32* GetDataW() { return static_cast<Float32*>(_data); }
  Bool Resize(Int32 n) { return ResizeElements(n, Int32(sizeof(Float32))); }
  Int32 GetKindFlags() const override { return 3; }

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;
};

}  // namespace scenedoc
