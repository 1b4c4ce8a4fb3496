// A curve's key list in the file, and copies of curves.
#include "c4d_ccurve.h"

#include "c4d_ckey.h"
#include "c4d_hyperfile.h"

namespace scenedoc {

namespace {


}  // namespace

// --- RootCKey

Bool RootCKey::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  // Chunks that neither the base class nor this list knows are reported as not handled.
  if (id != NODETYPE_KEY) return false;
  return ReadNode(hf, CKey::Alloc(), false, HYPERFILE_ERROR_MEMORY, BASEFILE_ERROR_READ);
}

Bool RootCKey::Write(HyperFile* hf) const {
  if (!RootList2D::Write(hf) || !hf->WriteChunkStart(CHUNK_NODELIST, 0)) return false;
  for (GeListNode* key = GetFirst(); key; key = key->GetNext())
    if (!key->WriteChunk(hf, NODETYPE_KEY)) return false;
  return hf->WriteChunkEnd();
}

// --- CCurve

Bool CCurve::Write(HyperFile* hf) const {
  if (!BaseList2D::Write(hf)) return false;
  // A curve without keys writes no key chunk at all.
  if (!_list.GetFirst()) return true;
  return hf->WriteChunkStart(CHUNK_CURVE_KEYS, 0) && _list.Write(hf) && hf->WriteChunkEnd();
}

Bool CCurve::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList2D::Read(hf, id, level)) return true;
  if (id != CHUNK_CURVE_KEYS) return false;
  Int32 tag = 0;
  if (!hf->ReadTag(tag)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  // An empty key chunk returns before the deletion below, so existing keys stay.
  if (tag == HyperFileTag::ChunkEnd) return hf->ReadChunkEnd();
  if (tag != HyperFileTag::ChunkStart) {
    hf->SetError(HYPERFILE_ERROR_FORMAT);
    return false;
  }
  Int32 listId = 0, listLevel = 0;
  // Only the key list may stand here; anything else would leave the stream inside this chunk.
  if (!hf->ReadChunkHeader(listId, listLevel) || listId != CHUNK_NODELIST) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  // Reading replaces the keys.
  DeleteAllKeys();
  if (!_list.Read(hf, listId, listLevel)) return false;
  // CKey::Read returns true even for broken key data and only records the error in the file, so
  // the result of the list alone is not enough.
  if (hf->GetError() != 0) return false;
  // Reading fills the list alone; searches and evaluation see the new keys only after this.
  if (!RebuildKeyArray()) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  hf->SkipToChunkEnd();
  return true;
}

Bool CCurve::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  if (!BaseList2D::CopyTo(dest, flags, translation)) return false;
  CCurve* d = dynamic_cast<CCurve*>(dest);
  if (!d) return false;
  // Copying a curve onto itself must stop here, since the next step deletes the destination's
  // keys.
  if (d == this || (flags & COPYFLAGS_NO_LISTS)) return true;
  d->DeleteAllKeys();
  for (Int32 i = 0; i < GetKeyCount(); ++i) {
    GeListNode* clone = GetKey(i)->GetClone(flags, translation);
    if (!clone) return false;
    CKey* key = static_cast<CKey*>(clone);
    if (!d->_keys.Append(key)) {
      // The clone is not yet in the list, so nothing else would free it. Keys copied before the
      // failure stay in the destination.
      CKey::Free(key);
      return false;
    }
    d->_list.Append(key);
    // The clone's copy carries no curve, and without one its GetTrack returns null.
    key->SetCurve(d);
  }
  return true;
}

}  // namespace scenedoc
