/*
 * Converts stored texture coordinates to and from the tag's element array. Read lets the base
 * class take its own chunks first, then picks a reader by file version: the old forms are decoded
 * and re-encoded corner by corner, while the newer ones give the tag a block of entry words just
 * as it was read. Write emits a single layout, which ReadCurrent takes back through its counted
 * branch. The array lives in VariableTag, whose resize, adopt and release steps manage the block.
 */
#include "c4d_uvwtag.h"

#include <cmath>
#include <cstring>

#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

Float32 FromBits(UInt32 u) {
  Float32 f = 0.0f;
  std::memcpy(&f, &u, sizeof(f));
  return f;
}

// Adds back the 112 that Pack took from the exponent and puts the 15 mantissa bits at the top of
// the 23. For 1.0 the exponent 127 is stored as 15 and restored to 127; the low 8 mantissa bits
// are lost.
Float64 Unpack(UInt32 sign, UInt32 mantissa, UInt32 exponent) {
  return FromBits((sign << 31) | ((exponent + 112u) << 23) | (mantissa << 8));
}

// Relies on a, b, c and d lying one after another in that order; k must be 0 to 3.
UVWEntry* Corner(UVWPolygon& p, Int32 k) { return &p.a + k; }

}  // namespace

// The name the reader gives a nameless one: a new tag saves as it will load.
UVWTag::UVWTag() : VariableTag(TAG_UVW, Int32(sizeof(UVWPolygon))) { SetName(String("UVW")); }

UVWTag* UVWTag::Alloc() { return NewObj<UVWTag>(); }

Bool UVWTag::Resize(Int32 n) { return ResizeElements(n, sizeof(UVWPolygon)); }

Vector UVWTag::DecodeEntry(const UVWEntry& e) {
  // The low bit of word1 tells the two forms apart: EncodePlain clears it in v's bits and the
  // packed form sets it, so encoder and decoder must change together.
  if ((e.word1 & 1u) == 0) return Vector(FromBits(e.word0), FromBits(e.word1), 0.0);
  return Vector(Unpack(e.word0 >> 31, (e.word0 >> 16) & 0x7FFFu, (e.word1 >> 11) & 31u),
                Unpack((e.word0 >> 15) & 1u, e.word0 & 0x7FFFu, (e.word1 >> 6) & 31u),
                Unpack(e.word1 >> 31, (e.word1 >> 16) & 0x7FFFu, (e.word1 >> 1) & 31u));
}

// Bit 15 is the sign, bits 13 and 14 choose the step and the low 13 bits count steps: 0xA005 is
// negative, step 0.002, count 5, so -0.01.
Float64 UVWTag::DecodeLegacyWord(UInt16 s) {
  static const Float64 kScale[4] = {0.0002, 0.002, 0.02, 0.2};
  const Float64 v = kScale[(s >> 13) & 3] * Float64(s & 0x1FFF);
  return (s & 0x8000) ? -v : v;
}

void UVWTag::Get(Int32 i, CornerVectors& uvw) const {
  const UVWPolygon& p = GetData()[i];
  uvw = CornerVectors(DecodeEntry(p.a), DecodeEntry(p.b), DecodeEntry(p.c), DecodeEntry(p.d));
}

Bool UVWTag::ReadBefore11600(HyperFile* hf, Int32 level) {
  // From level 1 on, the words are read only to get past them; the coordinates come from the
  // vector array that follows.
  if (level >= 0) {
    ReleaseElements();
    UInt16* words = nullptr;
    Int32 n = 0;
    if (!hf->ReadLegacyWordArray(words, n)) return false;
    // Three words per corner, four corners per polygon; a remainder is dropped, so 30 words give 2
    // polygons.
    const Int32 polygons = n / 12;
    if (polygons > 0 && level < 1) {
      if (!ResizeElements(polygons, sizeof(UVWPolygon))) {
        MemFree(words);
        return hf->Fail(HYPERFILE_ERROR_MEMORY);
      }
      for (Int32 i = 0; i < polygons; ++i) {
        for (Int32 k = 0; k < 4; ++k) {
          const UInt16* w = words + Int64(i) * 12 + k * 3;
          *Corner(GetDataW()[i], k) =
              EncodeEntry(Vector(DecodeLegacyWord(w[0]), DecodeLegacyWord(w[1]), DecodeLegacyWord(w[2])));
        }
      }
    }
    if (words) MemFree(words);
  }
  if (level >= 1) {
    ReleaseElements();
    Vector* vectors = nullptr;
    Int32 n = 0;
    if (!hf->ReadLegacyVectorArray(vectors, n)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    const Int32 polygons = n / 4;
    if (polygons > 0) {
      if (!ResizeElements(polygons, sizeof(UVWPolygon))) {
        MemFree(vectors);
        return hf->Fail(HYPERFILE_ERROR_MEMORY);
      }
      for (Int32 i = 0; i < polygons; ++i)
        for (Int32 k = 0; k < 4; ++k) *Corner(GetDataW()[i], k) = EncodeEntry(vectors[Int64(i) * 4 + k]);
    }
    if (vectors) MemFree(vectors);
  }
  return true;
}

Bool UVWTag::ReadCurrent(HyperFile* hf, Int32 level) {
  if (level == 2) {
    Float32* values = nullptr;
    Int32 n = 0;
    if (!hf->ReadLegacyFloat32Array(values, n)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    // The values are the entry words as they stand; whole polygons only.
    AdoptElements(values, n / 8, sizeof(UVWPolygon));
    // With fewer than 8 values the tag holds a block under a count of 0, so the block is freed and
    // the pointer cleared here.
    if (_count == 0 && values) {
      MemFree(values);
      _data = nullptr;
    }
    return true;
  }
  Int32 n = 0;
  if (!ReadElementCount(hf, sizeof(UVWPolygon), n)) return false;
  // Released only once the count has passed, so a refused count leaves the old elements in place.
  ReleaseElements();
  if (n > 0) {
    void* block = AllocTagBlock(n, sizeof(UVWPolygon));
    if (!block) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    // Eight words per polygon; n * 8 fits an Int32 because ReadElementCount refuses counts above
    // GetMaxCount.
    if (!hf->ReadArray(block, HYPERFILEARRAY_INT32, 4, n * 8)) {
      MemFree(block);
      return hf->Fail(HYPERFILE_ERROR_MEMORY);
    }
    AdoptElements(block, n, sizeof(UVWPolygon));
  } else {
    // An empty tag still carries its (empty) array.
    if (!hf->ReadArray(nullptr, HYPERFILEARRAY_INT32, 4, 0)) return false;
  }
  return true;
}

Bool UVWTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseTag::Read(hf, id, level)) {
    if (id == CHUNK_NAMEDNODE && !GetName().Content()) SetName(String("UVW"));
    return true;
  }
  if (id != TAG_UVW) return false;
  const Bool ok = hf->IsBeforeVersion11600() ? ReadBefore11600(hf, level) : ReadCurrent(hf, level);
  if (!ok) return false;
  if (level >= 2) {
    Bool value = false;
    if (!hf->ReadBool(value)) return false;
    _param1000 = value;
  }
  if (level >= 4) {
    Bool ignored = false;
    if (!hf->ReadBool(ignored)) return false;
  }
  hf->SkipToChunkEnd();
  return true;
}

Bool UVWTag::Write(HyperFile* hf) const {
  if (!BaseTag::Write(hf)) return false;
  if (!hf->WriteChunkStart(TAG_UVW, UVWTAG_CHUNK_LEVEL) || !hf->WriteInt32(_count)) return false;
  // Written even when empty, with length 0, because ReadCurrent expects an array after a count of
  // 0.
  if (!hf->WriteArray(_data, HYPERFILEARRAY_INT32, 4, _data ? _count * 8 : 0)) return false;
  return hf->WriteBool(_param1000) && hf->WriteBool(false) && hf->WriteChunkEnd();
}

Bool UVWTag::CopyData(BaseTag* dest, Int32, LinkTranslation*) const {
  UVWTag* d = dynamic_cast<UVWTag*>(dest);
  if (!d) return false;
  d->_param1000 = _param1000;
  return CopyElementsTo(d);
}

Bool UVWTag::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  if (path.GetLevel(0).id == UVWTAG_PARAMETER_1000) {
    out = GeData(Int32(_param1000 ? 1 : 0));
    return true;
  }
  return BaseTag::GetParameter(path, out, flags);
}

Bool UVWTag::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  if (path.GetLevel(0).id == UVWTAG_PARAMETER_1000) {
    _param1000 = value.GetBool();
    return true;
  }
  return BaseTag::SetParameter(path, value, flags);
}

}  // namespace scenedoc
