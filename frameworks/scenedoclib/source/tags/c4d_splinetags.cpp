/*
 * Stores the tangents and the segment list of a spline and reads and writes them element by
 * element as single values. That form is the same for all file versions, so there is no version
 * branch as in the point and polygon tags. Read offers the chunk to the base tag, checks the count
 * against the smallest possible element size, rebuilds the array and fills it; Write must emit the
 * fields in the same order. Array memory and count belong to VariableTag.
 */
#include "c4d_splinetags.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

// --- TangentTag

TangentTag::TangentTag() : VariableTag(TAG_TANGENT, Int32(sizeof(Tangent))) {}

TangentTag* TangentTag::Alloc() { return NewObj<TangentTag>(); }

// Releasing first means that no earlier tangent survives into the new array, which a plain Resize
// does not promise.
Bool TangentTag::Reset(Int32 n) {
  ReleaseElements();
  return ResizeElements(n, sizeof(Tangent));
}

Bool TangentTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseTag::Read(hf, id, level)) return true;
  if (id != GetType()) return false;
  if (level < 0) {
    hf->SkipToChunkEnd();
    return true;
  }
  Int32 n = 0;
  // Two vectors of three reals each: at least 2 x (1 + 3 x 4) bytes.
  if (!ReadElementCount(hf, 26, n)) return false;
  if (!Reset(n) || (n != 0 && !_data)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  Tangent* t = GetDataW();
  for (Int32 i = 0; i < n; ++i) {
    // After a break the array keeps its n elements; those not reached stay zero from Reset.
    if (!hf->ReadVector(t[i].vl) || !hf->ReadVector(t[i].vr)) break;  // the error stays in the file
  }
  hf->SkipToChunkEnd();
  return true;
}

Bool TangentTag::Write(HyperFile* hf) const {
  if (!BaseTag::Write(hf) || !WriteDataChunkStart(hf)) return false;
  const Tangent* t = GetData();
  for (Int32 i = 0; i < _count; ++i)
    if (!hf->WriteVector(t[i].vl) || !hf->WriteVector(t[i].vr)) return false;
  return hf->WriteChunkEnd();
}

Bool TangentTag::CopyData(BaseTag* dest, Int32, LinkTranslation*) const {
  return CopyElementsTo(dynamic_cast<TangentTag*>(dest));
}

// --- SegmentTag

SegmentTag::SegmentTag() : VariableTag(TAG_SEGMENT, Int32(sizeof(Segment))) {}

SegmentTag* SegmentTag::Alloc() { return NewObj<SegmentTag>(); }

// The order of the tests matters: (5, -1) succeeds and changes nothing, (0, -1) fails at the first
// line, and (5, 0) asks for an empty array.
Bool SegmentTag::Resize(Int32 pointCount, Int32 segmentCount) {
  if (pointCount < 1 && segmentCount < 1) return false;
  if (segmentCount == -1) return true;
  return ResizeElements(segmentCount, sizeof(Segment));
}

Bool SegmentTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseTag::Read(hf, id, level)) return true;
  if (id != TAG_SEGMENT) return false;
  if (level < 0) {
    hf->SkipToChunkEnd();
    return true;
  }
  Int32 n = 0;
  // An Int32 and a Bool value with their tags.
  if (!ReadElementCount(hf, 7, n)) return false;
  // Released before the count is looked at, so a stored count of 0 leaves the tag empty.
  ReleaseElements();
  if (n > 0 && !ResizeElements(n, sizeof(Segment))) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  Segment* s = GetDataW();
  for (Int32 i = 0; i < n; ++i) {
    if (!hf->ReadInt32(s[i].count) || !hf->ReadBool(s[i].closed)) break;  // the error stays in the file
  }
  hf->SkipToChunkEnd();
  return true;
}

// Count, then closed flag, for one segment after the other, matching the pairs that Read takes.
Bool SegmentTag::Write(HyperFile* hf) const {
  if (!BaseTag::Write(hf) || !WriteDataChunkStart(hf)) return false;
  const Segment* s = GetData();
  for (Int32 i = 0; i < _count; ++i)
    if (!hf->WriteInt32(s[i].count) || !hf->WriteBool(s[i].closed)) return false;
  return hf->WriteChunkEnd();
}

Bool SegmentTag::CopyData(BaseTag* dest, Int32, LinkTranslation*) const {
  return CopyElementsTo(dynamic_cast<SegmentTag*>(dest));
}

}  // namespace scenedoc
