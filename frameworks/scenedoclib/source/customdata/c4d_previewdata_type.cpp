// Preview data as a custom data type: the handler set and the file form (level 7).
#include "c4d_debug.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_previewdata.h"

namespace scenedoc {

void* PreviewDataTypeClass::AllocData() { return NewObj<PreviewData>(); }

void PreviewDataTypeClass::FreeData(void* data) {
  PreviewData* preview = static_cast<PreviewData*>(data);
  DeleteObj(preview);
}

// Makes own copies of the link and the bitmap but shares the raw source pointers. After a failure
// the destination has already lost its former link and bitmap while its settings are still the old
// ones, so it should not be used as a copy.
Bool PreviewDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation* translation) {
  const PreviewData* s = static_cast<const PreviewData*>(source);
  PreviewData* d = static_cast<PreviewData*>(destination);
  if (!s || !d) return false;
  // Must precede ClearSource, which would otherwise free the link and bitmap about to be cloned.
  if (s == d) return true;
  d->ClearSource();
  if (s->_sourceLink) {
    // The translation lets the cloned link be redirected, for example when its target is copied
    // along with it.
    d->_sourceLink = s->_sourceLink->GetClone(translation);
    if (!d->_sourceLink) return false;
  }
  if (s->_bitmapCopy) {
    d->_bitmapCopy = PreviewData::CloneBitmap(s->_bitmapCopy);
    if (!d->_bitmapCopy) return false;
  }
  d->_sourceNumber = s->_sourceNumber;
  d->_indexA = s->_indexA;
  d->_indexB = s->_indexB;
  d->_flag = s->_flag;
  d->_matrixValid = s->_matrixValid;
  d->_matrix = s->_matrix;
  d->_number = s->_number;
  d->_real1 = s->_real1;
  d->_time = s->_time;
  d->_real2 = s->_real2;
  d->_vector = s->_vector;
  // The cache stays with the source value. Since CompareData tests whether a cache is present, a
  // copy of a preview that has one compares as different.
  d->_cache = nullptr;
  d->_cacheNumber = s->_cacheNumber;
  d->_region = s->_region;
  d->_regionA = s->_regionA, d->_regionB = s->_regionB, d->_regionC = s->_regionC, d->_regionD = s->_regionD;
  d->_objectSource = s->_objectSource;
  d->_nodeSource = s->_nodeSource;
  d->_secondNodeSource = s->_secondNodeSource;
  d->_bitmapSource = s->_bitmapSource;
  d->_mode = s->_mode;
  d->_name = s->_name;
  return true;
}

Int32 PreviewDataTypeClass::CompareData(const void* pa, const void* pb) {
  const PreviewData* a = static_cast<const PreviewData*>(pa);
  const PreviewData* b = static_cast<const PreviewData*>(pb);
  if (!a || !b) return 1;
  // Links are compared by the node they lead to, because a cloned link is a separate object even
  // when it has the same target.
  const GeListNode* nodeA = a->_sourceLink ? a->_sourceLink->GetLink() : nullptr;
  const GeListNode* nodeB = b->_sourceLink ? b->_sourceLink->GetLink() : nullptr;
  // The cache counts only as present or absent, and the bitmap copies are not compared, just the
  // original bitmap pointers. Times go through BaseTimeDiffers, so 1/2 and 15/30 do not make a
  // difference.
  const Bool same =
      a->_sourceNumber == b->_sourceNumber && a->_objectSource == b->_objectSource &&
      a->_nodeSource == b->_nodeSource && a->_secondNodeSource == b->_secondNodeSource &&
      a->_bitmapSource == b->_bitmapSource && a->_mode == b->_mode && a->_flag == b->_flag &&
      a->_number == b->_number && a->_matrix == b->_matrix && a->_matrixValid == b->_matrixValid &&
      a->_name == b->_name && (a->_sourceLink != nullptr) == (b->_sourceLink != nullptr) &&
      a->_real1 == b->_real1 && !BaseTimeDiffers(a->_time, b->_time) && nodeA == nodeB && a->_real2 == b->_real2 &&
      a->_vector == b->_vector && (a->_cache != nullptr) == (b->_cache != nullptr) &&
      a->_cacheNumber == b->_cacheNumber && a->_regionA == b->_regionA && a->_regionB == b->_regionB &&
      a->_regionC == b->_regionC && a->_regionD == b->_regionD && a->_region == b->_region &&
      a->_indexA == b->_indexA && a->_indexB == b->_indexB;
  return same ? 0 : 1;
}

// The order of these writes is the level 7 layout that ReadData follows, so a new field belongs at
// the end together with a higher level. Time, source and cache are not written.
Bool PreviewDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const PreviewData* p = static_cast<const PreviewData*>(data);
  if (!p || !hf) return false;
  hf->WriteBool(p->_flag);
  hf->WriteInt32(p->_mode);
  hf->WriteInt32(p->_number);
  hf->WriteMatrix(p->_matrix);
  hf->WriteBool(p->_matrixValid);
  hf->WriteString(p->_name);
  hf->WriteReal(p->_real1);
  hf->WriteReal(p->_real2);
  hf->WriteVector(p->_vector);
  hf->WriteReal(p->_regionA);
  hf->WriteReal(p->_regionB);
  hf->WriteReal(p->_regionC);
  hf->WriteReal(p->_regionD);
  hf->WriteBool(p->_region);
  // Fills a slot that ReadData consumes and discards; leaving it out would shift the values behind
  // it.
  hf->WriteBool(true);
  hf->WriteInt32(p->_indexA);
  hf->WriteInt32(p->_indexB);
  // A failed write stays in the file's error state, which the caller tests.
  return true;
}

// Each level adds fields to the end of the one before. Fields are set to their defaults before the
// level test, so an older file does not leave previous values in a reused object. Level 5, for
// example, reads up to the first real and gets 0, (1, 1, 1) and a switched-off region for the
// rest.
Bool PreviewDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  PreviewData* p = static_cast<PreviewData*>(data);
  if (!p || !hf) return false;
  if (level >= 0) {
    hf->ReadBool(p->_flag);
    hf->ReadInt32(p->_mode);
  }
  p->_number = 2000;
  if (level >= 1) hf->ReadInt32(p->_number);
  p->_matrix = Matrix();
  if (level >= 2) hf->ReadMatrix(p->_matrix);
  p->_matrixValid = false;
  if (level >= 3) hf->ReadBool(p->_matrixValid);
  p->_name = String();
  // Below level 4 the mode read above is replaced, so the stored one has no effect.
  if (level >= 4)
    hf->ReadString(p->_name);
  else
    p->_mode = PREVIEW_MODE_OLD_FILE;
  p->_real1 = 1.0;
  if (level >= 5) hf->ReadReal(p->_real1);
  p->_real2 = 0.0;
  p->_vector = Vector(1.0, 1.0, 1.0);
  if (level >= 6) {
    hf->ReadReal(p->_real2);
    hf->ReadVector(p->_vector);
  }
  // The same region defaults as in the class: off, with the values 0, 0, 1, 1.
  p->SetRegion(false, 0.0, 0.0, 1.0, 1.0);
  if (level >= 7) {
    Bool dropped = false;
    hf->ReadReal(p->_regionA);
    hf->ReadReal(p->_regionB);
    hf->ReadReal(p->_regionC);
    hf->ReadReal(p->_regionD);
    hf->ReadBool(p->_region);
    // Read only to move past its slot, so that a level 8 read of index a starts at the right
    // place.
    hf->ReadBool(dropped);
  }
  p->_indexA = -1;
  // Data of level 7 or lower leaves index a at -1.
  if (level >= 8) hf->ReadInt32(p->_indexA);
  // Index b is written for other readers; this one always starts it afresh.
  p->_indexB = -1;
  // True even when a read failed; the result only reports that there was an object and a file to
  // work with.
  return true;
}

const CustomDataTypeHandlers& PreviewDataTypeClass::GetHandlers() {
  // Created on the first call and shared by all later ones; the functions are matched to the
  // struct by position.
  static const CustomDataTypeHandlers handlers{TYPE_ID,      &AllocData, &FreeData, &CopyData,
                                               &CompareData, &WriteData, &ReadData};
  return handlers;
}

}  // namespace scenedoc
