// Spline shapes: tag creation, the two handler sets and their file form (one node chunk per tag,
// level 0).
#include "c4d_splineshape.h"

#include <cstring>

#include "c4d_basetag.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Position i here, in kStrides and in the payload's tag slots means the same tag. A shape with two
// tags uses the first two entries, so new kinds can only go at the end.
const Int32 kTagTypes[3] = {TAG_POINT, TAG_TANGENT, TAG_SEGMENT};
// Bytes per element of the point, tangent and segment arrays.
const Int64 kStrides[3] = {24, 48, 8};

// Element count first (more elements order after), then the bytes.
Int32 CompareElements(const BaseTag* a, const BaseTag* b, Int64 stride) {
  // GetElementBytes reports a size in bytes; dividing by the stride gives elements, for example 72
  // / 24 = 3 points.
  Int64 na = 0, nb = 0;
  const void* pa = a->GetElementBytes(na);
  const void* pb = b->GetElementBytes(nb);
  na /= stride;
  nb /= stride;
  if (na != nb) return na > nb ? 1 : -1;
  if (na == 0 || !pa || !pb) return 0;
  // Compares raw bytes, so the sign gives a repeatable order and not a numeric one, and 0.0
  // differs from -0.0.
  const int c = std::memcmp(pa, pb, size_t(na * stride));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// The payload owns its tags. Slots can be null, as the third one is in a shape of two tags.
TagShapeData::~TagShapeData() {
  for (BaseTag*& tag : _tags)
    if (tag) BaseTag::Free(tag);
}

// On failure the tags made so far are freed again, so a caller never gets a partly filled shape.
Bool TagShapeData::MakeTags() {
  for (Int32 i = 0; i < _count; ++i) {
    _tags[i] = BaseTag::Alloc(kTagTypes[i]);
    if (!_tags[i]) {
      for (BaseTag*& tag : _tags)
        if (tag) BaseTag::Free(tag);
      return false;
    }
  }
  return true;
}

// Creation takes two steps, because MakeTags can fail and its result decides whether the payload
// is kept.
SplineShapeData* SplineShapeData::Alloc() {
  SplineShapeData* data = NewObj<SplineShapeData>();
  if (data && !data->MakeTags()) DeleteObj(data);
  return data;
}

// Either argument may be null when the caller does not want that tag. The payload keeps ownership,
// so the pointers are good only while it lives.
void SplineShapeData::GetTags(BaseTag** point, BaseTag** tangent) const {
  if (point) *point = GetTag(0);
  if (tangent) *tangent = GetTag(1);
}

SegmentedSplineShapeData* SegmentedSplineShapeData::Alloc() {
  SegmentedSplineShapeData* data = NewObj<SegmentedSplineShapeData>();
  if (data && !data->MakeTags()) DeleteObj(data);
  return data;
}

void SegmentedSplineShapeData::GetTags(BaseTag** point, BaseTag** tangent, BaseTag** segment) const {
  if (point) *point = GetTag(0);
  if (tangent) *tangent = GetTag(1);
  if (segment) *segment = GetTag(2);
}

void TagShapeHandlers::FreeData(void* data) {
  TagShapeData* p = static_cast<TagShapeData*>(data);
  DeleteObj(p);
}

// Both sides need the same tag count, so the two shape types cannot be copied into each other. All
// slots are checked before the first copy, so a missing tag leaves the destination untouched.
Bool TagShapeHandlers::CopyData(const void* source, void* destination, LinkTranslation* translation) {
  const TagShapeData* s = static_cast<const TagShapeData*>(source);
  TagShapeData* d = static_cast<TagShapeData*>(destination);
  if (!s || !d || s->_count != d->_count) return false;
  for (Int32 i = 0; i < s->_count; ++i)
    if (!s->_tags[i] || !d->_tags[i]) return false;
  // Tested after the slots, so an incomplete payload answers false even when copied onto itself.
  if (s == d) return true;
  for (Int32 i = 0; i < s->_count; ++i)
    if (!s->_tags[i]->CopyTo(d->_tags[i], 0, translation)) return false;
  return true;
}

Int32 TagShapeHandlers::CompareData(const void* pa, const void* pb) {
  const TagShapeData* a = static_cast<const TagShapeData*>(pa);
  const TagShapeData* b = static_cast<const TagShapeData*>(pb);
  if (!a || !b) return 0;
  const Bool segmented = a->_count == 3;
  if (!a->_tags[0] != !b->_tags[0]) return 1;
  if (!segmented && !a->_tags[1] != !b->_tags[1]) return 1;
  if (a->_tags[0]) {
    // The first difference decides: 3 points against 4 gives -1 without a look at tangents or
    // segments.
    if (const Int32 c = CompareElements(a->_tags[0], b->_tags[0], kStrides[0])) return c;
  }
  // Tangents count only when both shapes have them. Without them a segmented shape still goes on
  // to compare its segments.
  const Bool tangents = a->_tags[1] && b->_tags[1];
  if (!segmented && !tangents) return 0;
  if (tangents) {
    if (const Int32 c = CompareElements(a->_tags[1], b->_tags[1], kStrides[1])) return c;
  }
  if (!segmented || !a->_tags[2] || !b->_tags[2]) return 0;
  return CompareElements(a->_tags[2], b->_tags[2], kStrides[2]);
}

// Writes the tags in slot order, each under its type as chunk id. ReadData has no search and
// expects exactly this sequence.
Bool TagShapeHandlers::WriteData(const void* data, HyperFile* hf) {
  const TagShapeData* p = static_cast<const TagShapeData*>(data);
  if (!p || !hf) return false;
  for (Int32 i = 0; i < p->_count; ++i)
    if (p->_tags[i]) p->_tags[i]->WriteChunk(hf, p->_tags[i]->GetType());
  return true;
}

Bool TagShapeHandlers::ReadData(void* data, HyperFile* hf, Int32 level) {
  TagShapeData* p = static_cast<TagShapeData*>(data);
  if (!p || !hf) return false;
  if (level < 0) return true;
  // For a shape of two tags the file must hold a TAG_POINT chunk and then a TAG_TANGENT chunk.
  // Anything else in either place puts the file into a format error.
  for (Int32 i = 0; i < p->_count; ++i) {
    if (!p->_tags[i]) continue;
    // Each tag sits in a chunk of its own; the value's own chunk end here would leave the reader
    // outside the value.
    Int32 tag = 0, id = 0, chunkLevel = 0;
    if (!hf->ReadTag(tag)) return false;
    if (tag != HyperFileTag::ChunkStart) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    if (!hf->ReadChunkHeader(id, chunkLevel)) return false;
    // A chunk of another tag kind in this place would fill the wrong tag.
    if (id != p->_tags[i]->GetType()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    p->_tags[i]->ReadChunks(hf, true);
  }
  return true;
}

}  // namespace scenedoc
