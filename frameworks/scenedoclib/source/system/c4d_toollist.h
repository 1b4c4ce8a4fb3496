// Intrusive doubly linked list with head and tail markers; every node list of a document rests on it.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class GeToolList2D;

class GeToolNode2D {
 public:
  GeToolNode2D() = default;
  // Unlinks the node, so deleting a node that still sits in a list keeps the list consistent.
  virtual ~GeToolNode2D();

  GeToolNode2D(const GeToolNode2D&) = delete;
  GeToolNode2D& operator=(const GeToolNode2D&) = delete;

  // Unlinks the node when both links are set; nothing otherwise.
  void Remove();
  // Link this node in front of / behind ref (a node already in a list is taken out first).
  void InsertBefore(GeToolNode2D* ref);
  void InsertAfter(GeToolNode2D* ref);

  // A node is a list member exactly when both links are set.
  Bool IsLinked() const { return next_ != nullptr && prev_ != nullptr; }

  // Neighbouring member nodes; null at either end of the list (markers are never handed out).
  GeToolNode2D* GetNext() const { return (next_ && next_->next_) ? next_ : nullptr; }
  GeToolNode2D* GetPred() const { return (prev_ && prev_->prev_) ? prev_ : nullptr; }

 private:
  friend class GeToolList2D;
  GeToolNode2D* next_ = nullptr;
  GeToolNode2D* prev_ = nullptr;
};

class GeToolList2D {
 public:
  GeToolList2D();
  // Deletes the nodes it still holds (FlushAll).
  virtual ~GeToolList2D();

  GeToolList2D(const GeToolList2D&) = delete;
  GeToolList2D& operator=(const GeToolList2D&) = delete;

  GeToolNode2D* GetFirst() const;
  GeToolNode2D* GetLast() const;

  void InsertFirst(GeToolNode2D* node);
  void InsertLast(GeToolNode2D* node);
  // The node follows ref; a null ref makes it the first node.
  void InsertAfter(GeToolNode2D* node, GeToolNode2D* ref);

  // The i-th node from 0; null when the list is shorter or i is negative.
  GeToolNode2D* GetNode(Int32 i) const;
  // Walks the list.
  Int32 GetCount() const;

  // Links the markers to each other again; the nodes are forgotten, not deleted, and keep their links.
  void Reset();
  // Destroys every node and frees its memory with MemFree; nodes must come from the memory hooks.
  void FlushAll();

 private:
  GeToolNode2D head_;
  GeToolNode2D tail_;
};

}  // namespace scenedoc
