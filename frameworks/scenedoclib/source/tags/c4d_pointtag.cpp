// Point, normal and vertex-map tags: their arrays, file forms (typed arrays from file version
// 11925 on, the legacy array values before) and copies.
#include "c4d_pointtag.h"

#include <cmath>
#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {


// Offered chunks: the node's common ones first, then the kind's data chunk; a negative level is
// skipped. Answers whether the caller goes on reading the data chunk.
enum class Offer { Taken, NotOurs, Skipped, Data };

// The qualified call to BaseTag::Read bypasses virtual dispatch. A plain tag->Read would land in
// the kind's own override, which calls this function again without end.
Offer OfferChunk(BaseTag* tag, HyperFile* hf, Int32 id, Int32 level) {
  if (tag->BaseTag::Read(hf, id, level)) return Offer::Taken;
  if (id != tag->GetType()) return Offer::NotOurs;
  if (level < 0) {
    hf->SkipToChunkEnd();
    return Offer::Skipped;
  }
  return Offer::Data;
}

// Turns an outcome other than Data into the result of Read: taken and skipped chunks count as
// handled, and false tells the caller that the chunk belongs to someone else.
Bool Done(Offer offer) { return offer != Offer::NotOurs; }

}  // namespace

// --- PointTag

PointTag::PointTag() : VariableTag(TAG_POINT, Int32(sizeof(Vector))) {}

PointTag* PointTag::Alloc() { return NewObj<PointTag>(); }

// Both file forms end in SkipToChunkEnd, so the reader stands behind the chunk even when the
// legacy array failed or left data unread.
Bool PointTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  const Offer offer = OfferChunk(this, hf, id, level);
  if (offer != Offer::Data) return Done(offer);
  if (hf->GetFileVersion() >= TAG_TYPED_ARRAY_VERSION) {
    Int32 n = 0;
    // Float32 arrays are accepted: three components of at least 4 bytes each.
    if (!ReadElementCount(hf, 12, n)) return false;
    if (n > 0) {
      void* block = AllocTagBlock(n, sizeof(Vector));
      if (!block) return hf->Fail(HYPERFILE_ERROR_MEMORY);
      // The tag owns the block from here on, which is why the failing reads below return without
      // freeing it.
      AdoptElements(block, n, sizeof(Vector));
      Vector* p = GetDataW();
      // Coordinates are stored by component: x of every point, then y, then z. The stride of one
      // Vector moves from one x to the next, so the file's arrays land directly in the interleaved
      // block.
      if (!hf->ReadArray(&p->x, HYPERFILEARRAY_FLOAT, sizeof(Vector), n) ||
          !hf->ReadArray(&p->y, HYPERFILEARRAY_FLOAT, sizeof(Vector), n) ||
          !hf->ReadArray(&p->z, HYPERFILEARRAY_FLOAT, sizeof(Vector), n))
        return false;
    }
  } else {
    Vector* points = nullptr;
    Int32 n = 0;
    // A failed legacy array stays in the file's error state; the tag keeps what it had.
    if (hf->ReadLegacyVectorArray(points, n)) AdoptElements(points, n, sizeof(Vector));
  }
  hf->SkipToChunkEnd();
  return true;
}

// Common node data comes first, then the tag's own data chunk. An empty tag still writes that
// chunk, without arrays. The x, y, z order must stay the one Read expects.
Bool PointTag::Write(HyperFile* hf) const {
  if (!BaseTag::Write(hf) || !WriteDataChunkStart(hf)) return false;
  if (_count > 0) {
    const Vector* p = GetData();
    if (!hf->WriteArray(&p->x, HYPERFILEARRAY_FLOAT, sizeof(Vector), _count) ||
        !hf->WriteArray(&p->y, HYPERFILEARRAY_FLOAT, sizeof(Vector), _count) ||
        !hf->WriteArray(&p->z, HYPERFILEARRAY_FLOAT, sizeof(Vector), _count))
      return false;
  }
  return hf->WriteChunkEnd();
}

Bool PointTag::CopyData(BaseTag* dest, Int32, LinkTranslation*) const {
  return CopyElementsTo(dynamic_cast<PointTag*>(dest));
}

// --- NormalTag

NormalTag::NormalTag() : VariableTag(TAG_NORMAL, Int32(sizeof(NormalStruct))) {}

NormalTag* NormalTag::Alloc() { return NewObj<NormalTag>(); }

// Scales by 32000 and truncates: 0.5 becomes 16000 and -1.0 becomes -32000. Only the low 16 bits
// survive, so components beyond about 1.02 wrap: 1.5 gives 48000, stored as -17536. Callers pass
// normalized vectors if they want the value back.
Int16 NormalTag::EncodeComponent(Float64 v) {
  const Float64 p = v * 32000.0;
  Int32 i = 0;
  // NaN fails both range compares below, so it must be caught first. Converting NaN or a value
  // outside the Int32 range to an integer is undefined in C++, hence the clamping before the cast.
  if (std::isnan(p))
    i = 0;
  else if (p <= -2147483648.0)
    i = INT32_MIN;
  else if (p >= 2147483647.0)
    i = INT32_MAX;
  else
    i = Int32(p);
  return Int16(UInt16(UInt32(i) & 0xFFFFu));
}

// The factor 3.125e-5 is 1 / 32000, so 16000 decodes to 0.5. Corner k occupies slots k * 3 to k *
// 3 + 2; corner c, for example, has k = 2 and slots 6, 7 and 8.
void NormalTag::Get(const NormalStruct* array, Int32 i, CornerVectors& out) {
  const Int16* v = array[i].v;
  Vector* corners[4] = {&out.a, &out.b, &out.c, &out.d};
  for (Int32 k = 0; k < 4; ++k)
    *corners[k] = Vector(v[k * 3] * 3.125e-5, v[k * 3 + 1] * 3.125e-5, v[k * 3 + 2] * 3.125e-5);
}

// Inverse of Get with the same slot layout. Truncation loses less than one step of 1 / 32000:
// 0.33333 becomes 10666.56, is stored as 10666 and decodes to 0.3333125.
void NormalTag::Set(NormalStruct* array, Int32 i, const CornerVectors& in) {
  Int16* v = array[i].v;
  const Vector* corners[4] = {&in.a, &in.b, &in.c, &in.d};
  for (Int32 k = 0; k < 4; ++k) {
    v[k * 3] = EncodeComponent(corners[k]->x);
    v[k * 3 + 1] = EncodeComponent(corners[k]->y);
    v[k * 3 + 2] = EncodeComponent(corners[k]->z);
  }
}

// Moves the stored integers as they are, so no precision is lost, as it could be by going through
// Get and Set.
void NormalTag::Copy(NormalStruct* dest, Int32 destIndex, const NormalStruct* src, Int32 srcIndex) {
  dest[destIndex] = src[srcIndex];
}

Bool NormalTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  const Offer offer = OfferChunk(this, hf, id, level);
  if (offer != Offer::Data) return Done(offer);
  if (hf->GetFileVersion() >= TAG_TYPED_ARRAY_VERSION) {
    Int32 n = 0;
    if (!ReadElementCount(hf, sizeof(NormalStruct), n)) return false;
    if (n > 0) {
      void* block = AllocTagBlock(n, sizeof(NormalStruct));
      if (!block) return hf->Fail(HYPERFILE_ERROR_MEMORY);
      // Twelve Int16 per entry in one run; n * 12 fits an Int32 as long as n does not exceed
      // GetMaxCount. The block is still this function's own here, so a failed read has to free it
      // before returning.
      if (!hf->ReadArray(block, HYPERFILEARRAY_INT16, 2, n * 12)) {
        MemFree(block);
        return false;
      }
      AdoptElements(block, n, sizeof(NormalStruct));
    }
  } else {
    UInt16* words = nullptr;
    Int32 n = 0;
    if (!hf->ReadLegacyWordArray(words, n)) return false;
    // The legacy count is in words, not entries: 30 words make two entries, and the last six words
    // are dropped.
    const Int32 entries = n / 12;
    if (entries > 0) {
      // The legacy array's block may be longer than whole entries: keep whole entries only.
      void* block = AllocTagBlock(entries, sizeof(NormalStruct));
      if (!block) {
        MemFree(words);
        return hf->Fail(HYPERFILE_ERROR_MEMORY);
      }
      std::memcpy(block, words, size_t(entries) * sizeof(NormalStruct));
      AdoptElements(block, entries, sizeof(NormalStruct));
    } else {
      // Fewer than twelve words hold no whole entry, so the tag ends up empty instead of keeping
      // its earlier normals.
      ReleaseElements();
    }
    // The tag adopted the new block, not this one, so the word array is freed here on both paths.
    MemFree(words);
  }
  hf->SkipToChunkEnd();
  return true;
}

// The entries go out as plain Int16 values, twelve per polygon, with no decoding, so saving and
// loading keeps them bit for bit.
Bool NormalTag::Write(HyperFile* hf) const {
  if (!BaseTag::Write(hf) || !WriteDataChunkStart(hf)) return false;
  if (_count > 0 && !hf->WriteArray(_data, HYPERFILEARRAY_INT16, 2, _count * 12)) return false;
  return hf->WriteChunkEnd();
}

Bool NormalTag::CopyData(BaseTag* dest, Int32, LinkTranslation*) const {
  return CopyElementsTo(dynamic_cast<NormalTag*>(dest));
}

// --- VertexMapTag

VertexMapTag::VertexMapTag() : VariableTag(TAG_VERTEXMAP, Int32(sizeof(Float32))) {}

VertexMapTag* VertexMapTag::Alloc() { return NewObj<VertexMapTag>(); }

Bool VertexMapTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  const Offer offer = OfferChunk(this, hf, id, level);
  if (offer != Offer::Data) return Done(offer);
  if (hf->GetFileVersion() >= TAG_TYPED_ARRAY_VERSION) {
    Int32 n = 0;
    if (!ReadElementCount(hf, sizeof(Float32), n)) return false;
    if (n > 0) {
      void* block = AllocTagBlock(n, sizeof(Float32));
      if (!block) return hf->Fail(HYPERFILE_ERROR_MEMORY);
      // As with the normals, the block is adopted only after a complete read, so a failure leaves
      // the tag's earlier values in place.
      if (!hf->ReadArray(block, HYPERFILEARRAY_FLOAT32, sizeof(Float32), n)) {
        MemFree(block);
        return false;
      }
      AdoptElements(block, n, sizeof(Float32));
    }
  } else {
    // The legacy chunk puts a name before the values. It has to be read in any case to reach the
    // array, but it is applied to the tag only for files before version 7500.
    String name;
    if (!hf->ReadString(name)) return false;
    if (hf->IsBeforeVersion7500()) SetName(name);
    Float32* values = nullptr;
    Int32 n = 0;
    if (!hf->ReadLegacyFloat32Array(values, n)) return false;
    // The array made by the legacy reader passes to the tag without a copy and must not be freed
    // here.
    AdoptElements(values, n, sizeof(Float32));
  }
  hf->SkipToChunkEnd();
  return true;
}

Bool VertexMapTag::Write(HyperFile* hf) const {
  if (!BaseTag::Write(hf) || !WriteDataChunkStart(hf)) return false;
  if (_count > 0 && !hf->WriteArray(_data, HYPERFILEARRAY_FLOAT32, sizeof(Float32), _count)) return false;
  return hf->WriteChunkEnd();
}

Bool VertexMapTag::CopyData(BaseTag* dest, Int32, LinkTranslation*) const {
  return CopyElementsTo(dynamic_cast<VertexMapTag*>(dest));
}

}  // namespace scenedoc
