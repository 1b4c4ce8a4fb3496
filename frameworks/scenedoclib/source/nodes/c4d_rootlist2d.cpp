/*
 * Owns a chain of nodes and carries it through insertion, copying, writing and reading. Every
 * insert takes the node out of its former list, links it here and then sets its list head, which
 * InsertBefore and InsertAfter later use to tell whether a reference node belongs to this list.
 * Read empties the list and starts the chunk loop, and the kinds pass each node they make to
 * ReadNode, which fills and appends it. Nodes still in the list are freed with it.
 */
#include "c4d_rootlist2d.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

RootList2D::~RootList2D() {
  FlushAll();
  _owner = nullptr;
}

GeListNode* RootList2D::GetFirst() const { return static_cast<GeListNode*>(_list.GetFirst()); }
GeListNode* RootList2D::GetLast() const { return static_cast<GeListNode*>(_list.GetLast()); }

// A node still sitting in some list leaves it first, so no list is ever left pointing at it. Its
// document stays as it is: the caller's insert operation decides it.
static void Unlink(GeListNode* node) { static_cast<GeToolNode2D*>(node)->Remove(); }

Bool RootList2D::InsertFirst(GeListNode* node) {
  if (!node) return false;
  Unlink(node);
  _list.InsertFirst(node);
  node->SetListHead(this);
  return true;
}

Bool RootList2D::Append(GeListNode* node) {
  if (!node) return false;
  Unlink(node);
  _list.InsertLast(node);
  node->SetListHead(this);
  return true;
}

Bool RootList2D::InsertBefore(GeListNode* node, GeListNode* ref) {
  if (!node || node == ref) return false;
  // A ref that sits in another list counts as no ref: linking beside it would put the node in that
  // list while its head named this one.
  if (!ref || ref->GetListHead() != this || ref == GetFirst()) return InsertFirst(node);
  Unlink(node);
  static_cast<GeToolNode2D*>(node)->InsertBefore(ref);
  node->SetListHead(this);
  return true;
}

Bool RootList2D::InsertAfter(GeListNode* node, GeListNode* ref) {
  if (!node || node == ref) return false;
  if (!ref || ref->GetListHead() != this) return InsertFirst(node);
  Unlink(node);
  _list.InsertAfter(node, ref);
  node->SetListHead(this);
  return true;
}

void RootList2D::Remove(GeListNode* node) {
  if (node) node->Remove();
}

void RootList2D::FlushAll() {
  while (GeListNode* node = GetFirst()) {
    // Unlinking first moves GetFirst on to the next node, which ends the loop, and the node no
    // longer belongs to a list when it is freed.
    node->Remove();
    FreeListNode(node);
  }
}

GeListNode* RootList2D::AllocNode(Int32) { return nullptr; }

Bool RootList2D::Write(HyperFile*) const { return true; }

Bool RootList2D::WriteList(HyperFile* hf, Bool writeEmpty, Int32 fixedChunkType) const {
  if (!hf) return false;
  if (IsEmpty() && !writeEmpty) return true;
  if (!hf->WriteChunkStart(CHUNK_NODELIST, 0)) return false;
  for (GeListNode* node = GetFirst(); node; node = node->GetNext()) {
    const Int32 chunk = fixedChunkType != 0 ? fixedChunkType : node->GetChunkType();
    if (!node->WriteChunk(hf, chunk)) return false;
  }
  return hf->WriteChunkEnd();
}

Bool RootList2D::Read(HyperFile* hf, Int32 id, Int32) {
  if (id != CHUNK_NODELIST || !hf) return false;
  // The nodes read replace the present ones; they are not added to them.
  FlushAll();
  ReadChunks(hf, true);
  return true;
}

Bool RootList2D::ReadNode(HyperFile* hf, GeListNode* node, Bool bodyOnly, Int32 memoryError, Int32 readError) {
  if (!node) {
    if (memoryError != 0) hf->Fail(memoryError);
    return false;
  }
  // Owner and document are known while the node reads, as they are once it sits in the list.
  node->SetListHead(this);
  const Bool ok = bodyOnly ? node->ReadChunk(hf, false) : node->ReadChunks(hf, true);
  // The head was lent for the read only, as the node is not linked yet. Append sets it again, and
  // a failed node is freed without naming a list it never joined.
  node->SetListHead(nullptr);
  if (!ok) {
    if (readError != 0) hf->Fail(readError);
    FreeListNode(node);
    return false;
  }
  Append(node);
  return true;
}

Bool RootList2D::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  if (flags & COPYFLAGS_NO_LISTS) return true;
  RootList2D* list = dynamic_cast<RootList2D*>(dest);
  if (!list) return false;
  if (list == this) return true;
  // With the flag cleared, nodes that hold child lists, such as PluginNode, clone their children
  // too.
  const Int32 cloneFlags = flags & ~COPYFLAGS_LIST_CLONE;
  list->FlushAll();
  for (GeListNode* node = GetFirst(); node; node = node->GetNext()) {
    GeListNode* clone = node->GetClone(cloneFlags, translation);
    if (!clone) {
      // A failed clone leaves dest empty, not half filled.
      list->FlushAll();
      return false;
    }
    list->Append(clone);
  }
  return GeListNode::CopyTo(dest, flags, translation);
}

void FreeRootList(RootList2D*& list) {
  if (!list) return;
  // The destructor is virtual, so that of the actual kind runs before the memory is released.
  list->~RootList2D();
  MemFree(list);
}

}  // namespace scenedoc
