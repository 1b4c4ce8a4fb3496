// TextureTag (5616): places a material's projection on an object. Its settings live in the data
// container; the projection matrix is built from offset, size and rotation and cached until one
// of them changes.
#pragma once

#include "c4d_basetag.h"
#include "c4d_matrix.h"
#include "c4d_vector.h"

namespace scenedoc {

enum : Int32 {
  TEXTURETAG_LENGTH_U_INV = 1002,
  TEXTURETAG_LENGTH_V_INV = 1003,
  TEXTURETAG_PROJECTION = 1004,
  TEXTURETAG_SEAMLESS = 1007,
  TEXTURETAG_MATERIAL = 1010,
  TEXTURETAG_POSITION = 1011,
  TEXTURETAG_SIZE = 1012,
  TEXTURETAG_ROTATION = 1013,
  TEXTURETAG_LENGTH_U = 1014,
  TEXTURETAG_LENGTH_V = 1015,
  TEXTURETAG_SECONDLINK = 1017,
  TEXTURETAG_FRAMERATIO = 1018,
  TEXTURETAG_PIXELRATIO = 1020,
  TEXTURETAG_FRAMERATIO_CODE = 10000,
  TEXTURETAG_PIXELRATIO_CODE = 10001,
  TEXTURETAG_LEGACY_CHUNK = 110010,
};

class TextureTag : public BaseTag {
 public:
  TextureTag();
  static TextureTag* Alloc();

  Vector GetOffset() const;
  Vector GetSize() const;
  Vector GetRotation() const;
  // Objects making the tag know these three as SetPos, SetScale and SetRot; these pair with the getters.
  void SetOffset(const Vector& v);
  void SetSize(const Vector& v);
  void SetRotation(const Vector& v);
  Matrix GetProjectionMatrix();
  void SetProjectionMatrix(const Matrix& m);
  BaseList2D* GetLink() const;
  void SetLink(BaseList2D* node);
  // Copies the cached matrix and its validity into another texture tag.
  virtual Bool CopyCachedMatrix(TextureTag* dest) const;

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;
  Int32 GetKindFlags() const override { return 7; }

 private:
  Bool ReadLegacyChunk(HyperFile* hf, Int32 level);

  Bool _matrixValid = false;
  Matrix _cachedMatrix;
};

// Ratio codes 1..7 of the frame and pixel ratios; 0 when no code lies within 0.001.
Int32 FrameRatioToCode(Float64 ratio);
Int32 PixelRatioToCode(Float64 ratio);
// The ratio of a code; 0.0 outside 1..7.
Float64 CodeToFrameRatio(Int32 code);
Float64 CodeToPixelRatio(Int32 code);

}  // namespace scenedoc
