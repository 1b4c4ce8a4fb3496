/*
 * Links nodes through pointers inside the nodes themselves, between two markers owned by the list.
 * Insertions through the list end in the node's own InsertBefore or InsertAfter, which need no
 * special case for an empty list because a marker is there as neighbour. A marker is recognised by
 * its missing outer link. The list owns its nodes: FlushAll, also run by the destructor, destroys
 * and frees them.
 */
#include "c4d_toollist.h"

#include "c4d_memory.h"

namespace scenedoc {

GeToolNode2D::~GeToolNode2D() { Remove(); }

void GeToolNode2D::Remove() {
  // Markers have only one link, so their own destructors do nothing here.
  if (!next_ || !prev_) return;
  prev_->next_ = next_;
  next_->prev_ = prev_;
  next_ = nullptr;
  prev_ = nullptr;
}

void GeToolNode2D::InsertBefore(GeToolNode2D* ref) {
  // Inserting in front of the head marker or of an unlinked node would leave a half-linked chain.
  if (!ref || ref == this || !ref->prev_) return;
  // Has to come before ref's links are read: if this node already is ref's neighbour, it would
  // otherwise be linked to itself.
  Remove();
  prev_ = ref->prev_;
  next_ = ref;
  ref->prev_->next_ = this;
  ref->prev_ = this;
}

void GeToolNode2D::InsertAfter(GeToolNode2D* ref) {
  if (!ref || ref == this || !ref->next_) return;
  Remove();
  next_ = ref->next_;
  prev_ = ref;
  ref->next_->prev_ = this;
  ref->next_ = this;
}

GeToolList2D::GeToolList2D() { Reset(); }

GeToolList2D::~GeToolList2D() { FlushAll(); }

GeToolNode2D* GeToolList2D::GetFirst() const { return head_.next_ != &tail_ ? head_.next_ : nullptr; }

GeToolNode2D* GeToolList2D::GetLast() const { return tail_.prev_ != &head_ ? tail_.prev_ : nullptr; }

void GeToolList2D::InsertFirst(GeToolNode2D* node) {
  if (node) node->InsertAfter(&head_);
}

void GeToolList2D::InsertLast(GeToolNode2D* node) {
  if (node) node->InsertBefore(&tail_);
}

void GeToolList2D::InsertAfter(GeToolNode2D* node, GeToolNode2D* ref) {
  if (!node) return;
  if (!ref)
    InsertFirst(node);
  else
    node->InsertAfter(ref);
}

GeToolNode2D* GeToolList2D::GetNode(Int32 i) const {
  if (i < 0) return nullptr;
  for (GeToolNode2D* n = GetFirst(); n; n = n->GetNext(), --i) {
    if (i == 0) return n;
  }
  return nullptr;
}

Int32 GeToolList2D::GetCount() const {
  Int32 count = 0;
  for (GeToolNode2D* n = GetFirst(); n; n = n->GetNext()) ++count;
  return count;
}

void GeToolList2D::Reset() {
  head_.prev_ = nullptr;
  head_.next_ = &tail_;
  tail_.prev_ = &head_;
  tail_.next_ = nullptr;
}

void GeToolList2D::FlushAll() {
  GeToolNode2D* node = GetFirst();
  while (node) {
    // Taken first, since the destructor unlinks the node and its memory is freed afterwards.
    GeToolNode2D* next = node->GetNext();
    // The block starts at the most derived object, which need not be where this base sits.
    void* block = dynamic_cast<void*>(node);
    node->~GeToolNode2D();
    MemFreeBlock(block);
    node = next;
  }
  Reset();
}

}  // namespace scenedoc
