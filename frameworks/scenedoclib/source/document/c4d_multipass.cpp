// Multipasses: node file form, copy and their list head.
#include "c4d_multipass.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

MultipassObject::MultipassObject() : BaseList4D(NODETYPE_MULTIPASS) {
  GetDataInstance()->SetInt32(1002, 1);
}

MultipassObject* MultipassObject::Alloc() { return NewObj<MultipassObject>(); }

Bool MultipassObject::Write(HyperFile* hf) const {
  // The extra container follows the base class's data in a chunk of its own, which lets Read
  // recognise it by id.
  return BaseList4D::Write(hf) && hf->WriteChunkStart(NODETYPE_MULTIPASS, 0) &&
         hf->WriteContainer(_extra) && hf->WriteChunkEnd();
}

Bool MultipassObject::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList4D::Read(hf, id, level)) return true;
  if (!hf || id != NODETYPE_MULTIPASS) return false;
  hf->ReadContainer(_extra, false);
  // Moves past anything the chunk holds after the container, so the next read starts at the
  // following chunk.
  hf->SkipToChunkEnd();
  return true;
}

Bool MultipassObject::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  MultipassObject* d = dynamic_cast<MultipassObject*>(dest);
  if (!d) return false;
  // The cast above must succeed first, since this writes into a private member of the target.
  _extra.CopyTo(&d->_extra, 0, translation);
  return BaseList4D::CopyTo(dest, flags, translation);
}

GeListNode* MultipassObject::GetClone(Int32 flags, LinkTranslation* translation) const {
  GeListNode* clone = Alloc();
  if (!clone) return nullptr;
  if (!CopyNode(clone, flags, translation)) FreeListNode(clone);
  return clone;
}

Bool RootMultipass::Read(HyperFile* hf, Int32 id, Int32 level) {
  // Id 300001048 marks both a pass in the list and the data chunk inside that pass. The list head
  // meets the outer one and makes a node; MultipassObject::Read meets the inner one.
  if (RootList2D::Read(hf, id, level)) return true;
  if (!hf || id != NODETYPE_MULTIPASS) return false;
  return ReadNode(hf, MultipassObject::Alloc(), false, HYPERFILE_ERROR_MEMORY, BASEFILE_ERROR_READ);
}

Bool RootMultipass::Write(HyperFile* hf) const { return WriteList(hf, true, NODETYPE_MULTIPASS); }

}  // namespace scenedoc
