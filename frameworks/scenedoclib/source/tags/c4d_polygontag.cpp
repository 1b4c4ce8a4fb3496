/*
 * Keeps polygons as one block of four-index records and moves them between memory and the scene
 * file. Read offers a chunk to the base tag first, then picks the typed arrays or the legacy array
 * by file version, while Write produces only the typed form. The block and its count live in
 * VariableTag, so replacing them goes through its adopt, release and resize calls. Indices are
 * loaded as they come; IndicesWithin tests them against a point count the caller supplies.
 */
#include "c4d_polygontag.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {
}

PolygonTag::PolygonTag() : VariableTag(TAG_POLYGON, Int32(sizeof(CPolygon))) {}

PolygonTag* PolygonTag::Alloc() { return NewObj<PolygonTag>(); }

Bool PolygonTag::Resize(Int32 n) {
  if (n < 0) return true;
  return ResizeElements(n, sizeof(CPolygon));
}

// Cast to unsigned, -1 becomes 4294967295 and fails any limit. With no points the limit is 0, so
// any polygon fails, while an empty tag passes.
Bool PolygonTag::IndicesWithin(Int32 pointCount) const {
  const CPolygon* p = GetData();
  // Unsigned compares catch negative indices in the same test.
  const UInt32 limit = pointCount > 0 ? UInt32(pointCount) : 0u;
  for (Int32 i = 0; i < _count; ++i) {
    if (UInt32(p[i].a) >= limit || UInt32(p[i].b) >= limit || UInt32(p[i].c) >= limit || UInt32(p[i].d) >= limit)
      return false;
  }
  return true;
}

Bool PolygonTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseTag::Read(hf, id, level)) return true;
  if (id != TAG_POLYGON) return false;
  if (level >= 0) {
    if (hf->GetFileVersion() >= TAG_TYPED_ARRAY_VERSION) {
      Int32 n = 0;
      if (!ReadElementCount(hf, sizeof(CPolygon), n)) return false;
      if (n > 0) {
        void* block = AllocTagBlock(n, sizeof(CPolygon));
        if (!block) return hf->Fail(HYPERFILE_ERROR_MEMORY);
        // Adopted before the reads, so the tag already owns the block when one of them fails and
        // the return needs no free.
        AdoptElements(block, n, sizeof(CPolygon));
        CPolygon* p = GetDataW();
        // All a indices come first, then all b, c and d; the stride of one CPolygon spreads each
        // array over the records.
        if (!hf->ReadArray(&p->a, HYPERFILEARRAY_INT32, sizeof(CPolygon), n) ||
            !hf->ReadArray(&p->b, HYPERFILEARRAY_INT32, sizeof(CPolygon), n) ||
            !hf->ReadArray(&p->c, HYPERFILEARRAY_INT32, sizeof(CPolygon), n) ||
            !hf->ReadArray(&p->d, HYPERFILEARRAY_INT32, sizeof(CPolygon), n))
          return false;
      }
    } else {
      // Emptied first, so a legacy array that fails to load leaves no polygons rather than the
      // earlier ones.
      ReleaseElements();
      Int32* indices = nullptr;
      Int32 n = 0;
      if (hf->ReadLegacyPolygonArray(indices, n)) AdoptElements(indices, n, sizeof(CPolygon));
    }
  }
  hf->SkipToChunkEnd();
  return true;
}

Bool PolygonTag::Write(HyperFile* hf) const {
  if (!BaseTag::Write(hf) || !WriteDataChunkStart(hf)) return false;
  if (_count > 0) {
    const CPolygon* p = GetData();
    if (!hf->WriteArray(&p->a, HYPERFILEARRAY_INT32, sizeof(CPolygon), _count) ||
        !hf->WriteArray(&p->b, HYPERFILEARRAY_INT32, sizeof(CPolygon), _count) ||
        !hf->WriteArray(&p->c, HYPERFILEARRAY_INT32, sizeof(CPolygon), _count) ||
        !hf->WriteArray(&p->d, HYPERFILEARRAY_INT32, sizeof(CPolygon), _count))
      return false;
  }
  return hf->WriteChunkEnd();
}

Bool PolygonTag::CopyData(BaseTag* dest, Int32, LinkTranslation*) const {
  return CopyElementsTo(dynamic_cast<PolygonTag*>(dest));
}

}  // namespace scenedoc
