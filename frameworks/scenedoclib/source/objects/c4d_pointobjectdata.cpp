// Point and polygon payloads: resizing the geometry tags together, selections and n-gons in the
// file, copies.
#include "c4d_pointobjectdata.h"

#include "c4d_baseobject.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_objectgeometry.h"
#include "c4d_pointobject.h"

namespace scenedoc {

// Finds the payload behind an object node and does the work that belongs to it: resizing, file
// form and copying. Resizing starts at the payload, which reaches its object through the node it
// is attached to and hands the tags to the geometry helpers. In the file each non-empty selection
// is a chunk of its own; reading passes each chunk id to the virtual ReadPayloadChunk, where the
// polygon payload tries the point payload first, then its own selections, then the n-gons.
PointObjectData* GetPointObjectData(const BaseObject* object) {
  return object ? dynamic_cast<PointObjectData*>(object->GetNodeData()) : nullptr;
}

PolygonObjectData* GetPolygonObjectData(const BaseObject* object) {
  return object ? dynamic_cast<PolygonObjectData*>(object->GetNodeData()) : nullptr;
}

// --- PointObjectData

PointObjectData* PointObjectData::Alloc() { return NewObj<PointObjectData>(); }

BaseObject* PointObjectData::GetObject() const { return dynamic_cast<BaseObject*>(GetNode()); }

Bool PointObjectData::ResizeObject(Int32 n) { return ResizePointTags(GetObject(), n); }

Bool PointObjectData::WriteSelection(HyperFile* hf, Int32 id, const BaseSelect& select) {
  // An empty selection leaves no chunk, so on reading the selection simply stays as it was.
  if (select.GetSegmentCount() <= 0) return true;
  // Two chunks are nested: the outer carries the payload's id, the inner is the selection's own.
  // ReadSelection unpacks the same two levels.
  return hf->WriteChunkStart(id, 0) && select.WriteChunk(hf) && hf->WriteChunkEnd();
}

Bool PointObjectData::ReadSelection(HyperFile* hf, BaseSelect& select) {
  Int32 tag = 0;
  if (!hf->ReadTag(tag)) return false;
  // The caller has already read the outer header, so an end tag here means an empty wrapper:
  // valid, with the selection unchanged.
  if (tag == HyperFileTag::ChunkEnd) return hf->ReadChunkEnd();
  if (tag != HyperFileTag::ChunkStart) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  Int32 id = 0;
  Int32 level = 0;
  if (!hf->ReadChunkHeader(id, level) || !select.ReadChunk(hf, id, level)) return false;
  hf->SkipToChunkEnd();
  return true;
}

Bool PointObjectData::Write(HyperFile* hf) const {
  return WriteSelection(hf, POINTOBJECT_SELECTION_A, _selA) && WriteSelection(hf, POINTOBJECT_SELECTION_B, _selB);
}

// False means either a foreign id or a failed read; ReadData tells them apart by the file's error
// code.
Bool PointObjectData::ReadPayloadChunk(HyperFile* hf, Int32 id, Int32) {
  switch (id) {
    case POINTOBJECT_SELECTION_A: return ReadSelection(hf, _selA);
    case POINTOBJECT_SELECTION_B: return ReadSelection(hf, _selB);
    default: return false;
  }
}

// Any other id is taken as a single payload chunk, which is how the chunks of a polygon payload
// arrive.
Bool PointObjectData::ReadData(HyperFile* hf, Int32 id, Int32 level) {
  if (id != CHUNK_NODEDATA) return ReadPayloadChunk(hf, id, level);
  // Polygon payloads write after the object chunk: their node-data chunk holds nothing more.
  if (GetChunkType() == OBJECT_POLYGONCHUNK) return true;
  for (;;) {
    Int32 tag = 0;
    if (!hf->ReadTag(tag)) return false;
    if (tag == HyperFileTag::ChunkEnd) return hf->ReadChunkEnd();
    if (tag != HyperFileTag::ChunkStart) {
      if (!hf->SkipValue(tag)) return false;
      continue;
    }
    Int32 inner = 0;
    Int32 innerLevel = 0;
    if (!hf->ReadChunkHeader(inner, innerLevel)) return false;
    if (!ReadPayloadChunk(hf, inner, innerLevel)) {
      // With no error set the id was merely unknown, so the chunk is skipped and the loop goes on;
      // a real error ends the read.
      if (hf->GetError() != 0 || !hf->SkipToChunkEnd()) return false;
    }
  }
}

Bool PointObjectData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const {
  auto* d = dynamic_cast<PointObjectData*>(dest);
  if (!d) return false;
  if (d == this) return true;
  return _selA.CopyTo(&d->_selA) && _selB.CopyTo(&d->_selB);
}

// --- PolygonObjectData

PolygonObjectData* PolygonObjectData::Alloc() { return NewObj<PolygonObjectData>(); }

PolygonObjectData::~PolygonObjectData() { NgonArray::Free(_ngons); }

NgonArray* PolygonObjectData::GetOrCreateNgons() {
  if (!_ngons) _ngons = NgonArray::Alloc();
  return _ngons;
}

// The steps run in order and are not rolled back: if the polygon tags fail, the points keep their
// new size. (8, 6, -1) gives 8 points and 6 polygons and frees the n-gons. (-1, -1, -1) returns at
// once and keeps them, while (-1, -1, 0) frees them.
Bool PolygonObjectData::ResizeObject(Int32 points, Int32 polygons, Int32 ngons) {
  if (points < 0 && polygons < 0 && ngons < 0) return true;
  if (points >= 0 && !PointObjectData::ResizeObject(points)) return false;
  if (polygons >= 0) {
    // No polygons asked and none there: the n-gons stay as they are.
    BaseObject* object = GetObject();
    if (polygons == 0 && PolygonObject::GetPolygonCountOf(object) == 0) return true;
    if (!ResizePolygonTags(object, polygons)) return false;
  }
  if (!_ngons) {
    if (ngons > 0) {
      _ngons = NgonArray::Alloc();
      if (!_ngons || !_ngons->Resize(ngons)) {
        // A list made here but not sized is freed again, so a failure leaves the pointer null.
        NgonArray::Free(_ngons);
        return false;
      }
    }
  } else if (ngons > 0) {
    if (!_ngons->Resize(ngons)) return false;
  } else {
    NgonArray::Free(_ngons);
  }
  return true;
}

// Null for an unknown id is what lets ReadPayloadChunk go on to the n-gon check.
BaseSelect* PolygonObjectData::Selection(Int32 id) {
  switch (id) {
    case POLYGONOBJECT_SELECTION_C: return &_selC;
    case POLYGONOBJECT_SELECTION_D: return &_selD;
    case POLYGONOBJECT_SELECTION_E: return &_selE;
    case POLYGONOBJECT_SELECTION_F: return &_selF;
    case POLYGONOBJECT_PHONGBREAK: return &_phongBreak;
    default: return nullptr;
  }
}

Bool PolygonObjectData::Write(HyperFile* hf) const {
  if (!PointObjectData::Write(hf)) return false;
  if (!WriteSelection(hf, POLYGONOBJECT_SELECTION_C, _selC) || !WriteSelection(hf, POLYGONOBJECT_SELECTION_D, _selD) ||
      !WriteSelection(hf, POLYGONOBJECT_SELECTION_E, _selE) || !WriteSelection(hf, POLYGONOBJECT_SELECTION_F, _selF) ||
      !WriteSelection(hf, POLYGONOBJECT_PHONGBREAK, _phongBreak))
    return false;
  return !_ngons || _ngons->Write(hf);
}

Bool PolygonObjectData::ReadPayloadChunk(HyperFile* hf, Int32 id, Int32 level) {
  if (PointObjectData::ReadPayloadChunk(hf, id, level)) return true;
  if (BaseSelect* select = Selection(id)) return ReadSelection(hf, *select);
  if (id != POLYGONOBJECT_NGONS) return false;
  if (!GetOrCreateNgons()) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  return _ngons->Read(hf, id, level);
}

Bool PolygonObjectData::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  auto* d = dynamic_cast<PolygonObjectData*>(dest);
  if (!d || !PointObjectData::CopyTo(d, flags, translation)) return false;
  if (d == this) return true;
  if (!_selC.CopyTo(&d->_selC) || !_selD.CopyTo(&d->_selD) || !_selE.CopyTo(&d->_selE) ||
      !_selF.CopyTo(&d->_selF) || !_phongBreak.CopyTo(&d->_phongBreak))
    return false;
  // With the flag set, or no n-gons here, the target's own list is left untouched rather than
  // emptied.
  if (!(flags & COPYFLAGS_NO_NGONS) && _ngons && _ngons->GetCount() > 0) {
    NgonArray* target = d->GetOrCreateNgons();
    if (!target || !_ngons->CopyTo(*target)) return false;
  }
  return true;
}

}  // namespace scenedoc
