// Copying one object into another and cloning objects with their subtrees.
#include "c4d_baseobject.h"

#include "c4d_debug.h"
#include "c4d_link_translation.h"
#include "c4d_memory.h"

namespace scenedoc {

// Replaces the payload first, then copies the node base, the tags and finally the object's own
// members. A false return after the payload step leaves the destination partly changed, so the
// caller should discard it, as CloneTree does.
Bool BaseObject::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  BaseObject* d = dynamic_cast<BaseObject*>(dest);
  if (!d) return false;
  if (d == this) return true;
  const NodeData* payload = GetNodeData();
  if (d->GetType() != GetType()) {
    SCENEDOC_DEBUGSTOP("c4d_baseobject");
    if (payload) d->SetType(GetType());
  }
  if (payload) {
    d->DestroyPayload();
    Bool known = false;
    NodeData* copy = AllocPayload(GetType(), known);
    // A known type without a payload means the allocation failed and ends the copy. An unknown
    // type has no payload class, and the copy goes on without one.
    if (known && !copy) return false;
    if (copy) {
      d->SetNodeData(copy);
      if (!copy->Init()) {
        d->DestroyPayload();
        return false;
      }
      payload->CopyTo(copy, flags, translation);  // the object copy stands whatever the payload says
    }
  }
  // The raw node-data chunk of a payload-less object travels with the node base.
  if (!BaseList4D::CopyTo(d, flags, translation)) return false;
  if (!(flags & COPYFLAGS_NO_TAGS) && !_tags.CopyNode(&d->_tags, flags, translation)) return false;
  if (d->GetType() != GetType() && !(flags & COPYFLAGS_NO_LISTS)) SCENEDOC_DEBUGSTOP("c4d_baseobject");

  // Every member is copied by hand, so a new one needs its own line here. The derived rotation
  // matrices are copied with their sources and need no rebuild; the generated lists _cache and
  // _deformCache are not copied.
  d->_param908 = _param908;
  d->_param907 = _param907;
  d->_param909 = _param909;
  d->_param912 = _param912;
  d->_param913 = _param913;
  d->_param901 = _param901;
  d->_param902 = _param902;
  d->_disabled = _disabled;
  d->_storedMatrix = _storedMatrix;
  d->_frozenFlags = _frozenFlags;
  d->_defaultChunkType = _defaultChunkType;
  d->_relRotMatrix = _relRotMatrix;
  d->_frozenRotMatrix = _frozenRotMatrix;
  d->_frozenRotMatrixInverse = _frozenRotMatrixInverse;
  d->_relPos = _relPos;
  d->_relScale = _relScale;
  d->_relRot = _relRot;
  d->_frozenPos = _frozenPos;
  d->_frozenScale = _frozenScale;
  d->_frozenRot = _frozenRot;
  d->_absPos = _absPos;
  d->_absScale = _absScale;
  d->_absRot = _absRot;
  d->_rotationOrder = _rotationOrder;
  // _localMatrix is not copied, so the destination's cached matrix must not pass as current.
  d->_matrixStale = true;
  return true;
}

BaseObject* BaseObject::CloneTree(Int32 flags, LinkTranslation* translation) const {
  BaseObject* clone = Alloc(GetType());
  if (!clone) return nullptr;
  // With COPYFLAGS_NO_TAGS, CopyTo leaves the tags alone, so any tag given during allocation would
  // otherwise stay on the clone.
  clone->_tags.FlushAll();
  if (!CopyNode(clone, flags, translation)) {
    Free(clone);
    return nullptr;
  }
  if (flags & COPYFLAGS_NO_CHILDREN) return clone;
  BaseObject* last = nullptr;
  for (const BaseObject* child = GetDown(); child; child = child->GetNext()) {
    BaseObject* childClone = child->CloneTree(flags & ~COPYFLAGS_NO_CHILDREN, translation);
    if (!childClone) {
      // One failed child discards the whole clone: the caller gets a complete subtree or null.
      Free(clone);
      return nullptr;
    }
    // Inserting after the previous clone keeps the children in order; only the first one goes
    // directly under the parent.
    if (last)
      childClone->InsertAfter(last);
    else
      childClone->InsertUnder(clone);
    childClone->SetDocument(clone->GetDocument());
    last = childClone;
  }
  return clone;
}

BaseObject* BaseObject::GetClone(Int32 flags, LinkTranslation* translation) const {
  // A caller who passes a translation also has to run it, since links are only translated below
  // for the local one.
  if (translation || (flags & COPYFLAGS_KEEP_IDENTITY)) return CloneTree(flags, translation);
  // One translation for the whole subtree, so links between its objects move to the clones.
  LinkTranslation local;
  if (!local.Init()) return nullptr;
  BaseObject* clone = CloneTree(flags, &local);
  // Links are moved only once the whole tree exists, because a first child may link to a second
  // one that is cloned later.
  if (clone) local.Translate(true);
  return clone;
}

}  // namespace scenedoc
