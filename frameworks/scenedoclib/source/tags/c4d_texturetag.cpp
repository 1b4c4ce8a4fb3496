/*
 * Holds a texture's placement, tiling, aspect ratios and links in the tag's data container and
 * derives a projection matrix from it. Position, size and rotation in the container are the master
 * values; the matrix is a cache, and the setters and SetParameter mark it stale when one of them
 * changes. Some parameters exist only as computed views: lengths are kept as reciprocals, and
 * ratio codes are looked up from stored ratios. Legacy chunks are unpacked into the same container
 * ids, so later code sees no difference.
 */
#include "c4d_texturetag.h"

#include <cmath>

#include "c4d_gedata.h"
#include "c4d_geommath.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

// The position in each table plus one is the code. The Ratios tables supply the value for a code
// and the Tests tables are matched against a stored ratio; their slightly different last digits
// lie far inside the tolerance of ToCode.
const Float64 kFrameRatios[7] = {1.0, 4.0 / 3.0, 16.0 / 9.0, 1.5, 14.0 / 9.0, 1.85185, 2.38888888};
const Float64 kFrameTests[7] = {1.0, 4.0 / 3.0, 16.0 / 9.0, 1.5, 14.0 / 9.0, 1.85185, 2.3888888};
const Float64 kPixelRatios[7] = {1.0, 0.9, 1.066666666666, 1.2, 1.3333333333333, 1.422222222222, 2.0};
const Float64 kPixelTests[7] = {1.0, 0.9, 1.0666666666666, 1.2, 1.3333333333333, 1.42222222222222, 2.0};

// Returns 1 to 7, or 0 when nothing lies within 0.001. A stored 1.3333333333 matches the second
// frame entry and gives 2. Entries are further apart than twice the tolerance, so at most one can
// match.
Int32 ToCode(const Float64 (&tests)[7], Float64 ratio) {
  for (Int32 i = 0; i < 7; ++i)
    if (std::fabs(tests[i] - ratio) <= 0.001) return i + 1;
  return 0;
}

// A code outside 1 to 7 gives 0.0, which SetParameter takes as "leave the ratio alone".
Float64 FromCode(const Float64 (&ratios)[7], Int32 code) { return code >= 1 && code <= 7 ? ratios[code - 1] : 0.0; }

// Values within 1e-7 of zero give 0.0 instead of a huge or infinite result.
Float64 Reciprocal(Float64 v) { return std::fabs(v) > 1e-7 ? 1.0 / v : 0.0; }

// Reads a link into the link value under id, making the value when the container has none.
void ReadLinkEntry(HyperFile* hf, BaseContainer* data, Int32 id) {
  BaseLink* link = data->GetData(id).GetBaseLink();
  if (!link) {
    data->SetLink(id, nullptr);
    link = data->GetData(id).GetBaseLink();
  }
  if (link) {
    link->Read(hf);
  } else {
    // Without a link value there is nothing to read into, so the file is put into an error state.
    hf->Fail(HYPERFILE_ERROR_MEMORY);
  }
}

}  // namespace

Int32 FrameRatioToCode(Float64 ratio) { return ToCode(kFrameTests, ratio); }
Int32 PixelRatioToCode(Float64 ratio) { return ToCode(kPixelTests, ratio); }
Float64 CodeToFrameRatio(Int32 code) { return FromCode(kFrameRatios, code); }
Float64 CodeToPixelRatio(Int32 code) { return FromCode(kPixelRatios, code); }

TextureTag::TextureTag() : BaseTag(TAG_TEXTURE, -1) {
  // The name the reader gives a nameless one: a new tag saves as it will load.
  SetName(String("Texture"));
  BaseContainer* data = GetDataInstance();
  data->SetFloat(1000, 0.0);
  data->SetFloat(1001, 0.0);
  // Lengths are stored as reciprocals, and GetParameter turns them back: 1.0 here means a length
  // of 1.0.
  data->SetFloat(TEXTURETAG_LENGTH_U_INV, 1.0);
  data->SetFloat(TEXTURETAG_LENGTH_V_INV, 1.0);
  data->SetFloat(1201, 0.0);
  data->SetFloat(1202, 0.0);
  data->SetVector(TEXTURETAG_SIZE, Vector(100.0, 100.0, 100.0));
  data->SetBool(1008, false);
  data->SetBool(1009, false);
  data->SetBool(TEXTURETAG_SEAMLESS, true);
  data->SetBool(1200, true);
  data->SetInt32(TEXTURETAG_PROJECTION, 0);
  data->SetInt32(1005, 0);
  // These defaults read back as codes 2 and 1 through the code parameters.
  data->SetFloat(TEXTURETAG_FRAMERATIO, 1.3333333333);
  data->SetFloat(TEXTURETAG_PIXELRATIO, 1.0);
  data->SetLink(TEXTURETAG_MATERIAL, nullptr);
  data->SetLink(TEXTURETAG_SECONDLINK, nullptr);
  data->SetString(1006, String());
  data->SetVector(TEXTURETAG_POSITION, Vector());
  data->SetVector(TEXTURETAG_ROTATION, Vector());
  data->SetVector(TEXTURETAG_SIZE, Vector(100.0, 100.0, 100.0));
}

TextureTag* TextureTag::Alloc() { return NewObj<TextureTag>(); }

Vector TextureTag::GetOffset() const { return GetDataContainer().GetVector(TEXTURETAG_POSITION); }
Vector TextureTag::GetSize() const { return GetDataContainer().GetVector(TEXTURETAG_SIZE); }
Vector TextureTag::GetRotation() const { return GetDataContainer().GetVector(TEXTURETAG_ROTATION); }

// Writing to the container alone would leave GetProjectionMatrix returning the old matrix, so this
// and the next two setters also clear the flag.
void TextureTag::SetOffset(const Vector& v) {
  GetDataInstance()->SetVector(TEXTURETAG_POSITION, v);
  _matrixValid = false;
}

void TextureTag::SetSize(const Vector& v) {
  GetDataInstance()->SetVector(TEXTURETAG_SIZE, v);
  _matrixValid = false;
}

void TextureTag::SetRotation(const Vector& v) {
  GetDataInstance()->SetVector(TEXTURETAG_ROTATION, v);
  _matrixValid = false;
}

// Built on the first request after a change and then reused. A zero rotation keeps the axes of a
// default Matrix and saves the conversion.
Matrix TextureTag::GetProjectionMatrix() {
  if (_matrixValid) return _cachedMatrix;
  const Vector size = GetSize();
  const Vector rotation = GetRotation();
  Matrix m;
  if (rotation.x != 0.0 || rotation.y != 0.0 || rotation.z != 0.0) m = RotationToMatrix(rotation, 6);
  // Scales each axis by its own size, so with unit axes a size of (200, 100, 50) gives axis
  // lengths 200, 100 and 50. SetProjectionMatrix reads the size back from these lengths.
  m.axisX *= size.x;
  m.axisY *= size.y;
  m.axisZ *= size.z;
  m.off = GetOffset();
  _cachedMatrix = m;
  _matrixValid = true;
  return m;
}

// Takes the matrix apart into the three stored values. The matrix itself is not cached; the
// setters clear the flag, and the next GetProjectionMatrix builds it from the container.
void TextureTag::SetProjectionMatrix(const Matrix& m) {
  const Float64 l1 = Length(m.axisX);
  const Float64 l2 = Length(m.axisY);
  const Float64 l3 = Length(m.axisZ);
  SetOffset(m.off);
  SetSize(Vector(l1, l2, l3));
  // With all axes zero there is no direction to derive angles from, so the rotation becomes zero.
  if (l1 == 0.0 && l2 == 0.0 && l3 == 0.0) {
    SetRotation(Vector());
    return;
  }
  // The size is already stored, so the axes are normalized to leave pure rotation for the angle
  // conversion. GetRotation still returns the earlier angles at this point, and they serve as the
  // reference for GetOptimalAngle.
  Matrix unit(Vector(), NormalizeVector(m.axisX), NormalizeVector(m.axisY), NormalizeVector(m.axisZ));
  SetRotation(GetOptimalAngle(GetRotation(), MatrixToRotation(unit, 6), 6));
}

BaseList2D* TextureTag::GetLink() const { return GetDataContainer().GetLink(TEXTURETAG_MATERIAL); }

void TextureTag::SetLink(BaseList2D* node) { GetDataInstance()->SetLink(TEXTURETAG_MATERIAL, node); }

// Copies flag and matrix together. The destination must hold the same position, size and rotation,
// or its next GetProjectionMatrix returns a matrix that does not belong to its data.
Bool TextureTag::CopyCachedMatrix(TextureTag* dest) const {
  if (!dest) return false;
  dest->_matrixValid = _matrixValid;
  dest->_cachedMatrix = _cachedMatrix;
  return true;
}

// The four ids handled here are computed on each call: a stored reciprocal of 0.25 is reported as
// length 4. Other ids go to the base tag.
Bool TextureTag::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  const BaseContainer& data = GetDataContainer();
  switch (path.GetLevel(0).id) {
    case TEXTURETAG_LENGTH_U: out = GeData(Reciprocal(data.GetFloat(TEXTURETAG_LENGTH_U_INV))); return true;
    case TEXTURETAG_LENGTH_V: out = GeData(Reciprocal(data.GetFloat(TEXTURETAG_LENGTH_V_INV))); return true;
    case TEXTURETAG_FRAMERATIO_CODE: out = GeData(FrameRatioToCode(data.GetFloat(TEXTURETAG_FRAMERATIO))); return true;
    case TEXTURETAG_PIXELRATIO_CODE: out = GeData(PixelRatioToCode(data.GetFloat(TEXTURETAG_PIXELRATIO))); return true;
    default: return BaseTag::GetParameter(path, out, flags);
  }
}

Bool TextureTag::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  const Int32 id = path.GetLevel(0).id;
  switch (id) {
    case TEXTURETAG_POSITION:
    case TEXTURETAG_SIZE:
    // Only the first path level is switched on, so a deeper path below one of these ids marks the
    // matrix stale as well.
    case TEXTURETAG_ROTATION: _matrixValid = false; return BaseTag::SetParameter(path, value, flags);
    case TEXTURETAG_LENGTH_U:
    case TEXTURETAG_LENGTH_V: {
      const Float64 v = value.GetFloat();
      // A length of 4 is stored as 0.25. Zero has no reciprocal, so it is accepted but changes
      // nothing.
      if (v != 0.0) GetDataInstance()->SetFloat(id == TEXTURETAG_LENGTH_U ? TEXTURETAG_LENGTH_U_INV : TEXTURETAG_LENGTH_V_INV, 1.0 / v);
      return true;
    }
    case TEXTURETAG_FRAMERATIO_CODE:
    case TEXTURETAG_PIXELRATIO_CODE: {
      const Bool frame = id == TEXTURETAG_FRAMERATIO_CODE;
      const Float64 r = frame ? CodeToFrameRatio(value.GetInt32()) : CodeToPixelRatio(value.GetInt32());
      const Int32 target = frame ? TEXTURETAG_FRAMERATIO : TEXTURETAG_PIXELRATIO;
      // Code 3 for the frame stores 16 / 9. The ratio goes through SetParameter under its own id,
      // which ends in the default branch, so the recursion is one step deep. An unknown code or an
      // equal ratio sets nothing.
      if (r != 0.0 && r != GetDataContainer().GetFloat(target)) SetParameter(ParameterPath(target), GeData(r), flags);
      return true;
    }
    default: return BaseTag::SetParameter(path, value, flags);
  }
}

// Fields carry no ids and are known only by their order, so even unused ones must be read to reach
// the next. Levels add up: a level 3 chunk has the text and the first link but stops before the
// second. Values of higher levels keep what the container already had.
Bool TextureTag::ReadLegacyChunk(HyperFile* hf, Int32 level) {
  BaseContainer* data = GetDataInstance();
  const Bool old = hf->IsBeforeVersion11600();
  Vector offset;
  Vector size;
  Vector rotation;
  hf->ReadVector(offset);
  hf->ReadVector(size);
  hf->ReadVector(rotation);
  if (old) {
    Matrix ignored;
    Matrix b;
    hf->ReadMatrix(ignored);
    hf->ReadMatrix(b);
    // Old files show mirroring only in the second matrix: with a size of 100 and an x axis
    // pointing to -1, the size becomes -100. The sign must be set before SetSize stores it.
    if (b.axisX.x < -0.9) size.x = -size.x;
    if (b.axisY.y < -0.9) size.y = -size.y;
    if (b.axisZ.z < -0.9) size.z = -size.z;
  }
  SetOffset(offset);
  SetSize(size);
  SetRotation(rotation);
  Float reals[4] = {};
  for (Float& r : reals) hf->ReadReal(r);
  // The four reals go to the consecutive ids 1000 to 1003, so their order in the file fixes which
  // id each one gets.
  for (Int32 i = 0; i < 4; ++i) data->SetFloat(1000 + i, reals[i]);
  Bool flags[3] = {};
  for (Bool& b : flags) hf->ReadBool(b);
  data->SetBool(1007, flags[0]);
  data->SetBool(1008, flags[1]);
  data->SetBool(1009, flags[2]);
  Int32 ints[2] = {};
  for (Int32& v : ints) hf->ReadInt32(v);
  data->SetInt32(1004, ints[0]);
  data->SetInt32(1005, ints[1]);
  if (old) {
    // Two integers found only in files before version 11600; skipping this read would shift
    // everything after it.
    Int32 ignored = 0;
    hf->ReadInt32(ignored);
    hf->ReadInt32(ignored);
  }
  if (level >= 1) {
    String text;
    hf->ReadString(text);
    data->SetString(1006, text);
  }
  if (level >= 2 && old) {
    Bool ignored = false;
    hf->ReadBool(ignored);
  }
  if (level >= 3) ReadLinkEntry(hf, data, TEXTURETAG_MATERIAL);
  if (level >= 4) ReadLinkEntry(hf, data, TEXTURETAG_SECONDLINK);
  if (level >= 5) {
    Int32 a = 0;
    Int32 b = 0;
    Float c = 0.0;
    Float d = 0.0;
    hf->ReadInt32(a);
    hf->ReadInt32(b);
    hf->ReadReal(c);
    hf->ReadReal(d);
    // Ratios are stored as two numbers each: 4 and 3 give 1.3333, which reads back as frame code
    // 2. A zero divisor falls back to 1.0 instead of dividing.
    data->SetFloat(TEXTURETAG_FRAMERATIO, b == 0 ? 1.0 : Float64(a) / Float64(b));
    data->SetFloat(TEXTURETAG_PIXELRATIO, d == 0.0 ? 1.0 : c / d);
  }
  if (level >= 6) {
    Bool v = false;
    hf->ReadBool(v);
    data->SetBool(1200, v);
  }
  return true;
}

Bool TextureTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseTag::Read(hf, id, level)) {
    // A file may hold an empty name, and this puts back the one the constructor sets. It is done
    // only after the named-node chunk, when the name has just been read.
    if (id == CHUNK_NAMEDNODE && !GetName().Content()) SetName(String("Texture"));
    return true;
  }
  if (id != TEXTURETAG_LEGACY_CHUNK) return false;
  if (level >= 0) ReadLegacyChunk(hf, level);
  // Passes whatever ReadLegacyChunk did not read, such as fields of a level above 6, and the whole
  // content when the level is negative.
  hf->SkipToChunkEnd();
  return true;
}

}  // namespace scenedoc
