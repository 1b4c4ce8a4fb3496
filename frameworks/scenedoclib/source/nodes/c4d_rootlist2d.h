// RootList2D: the list head that owns a list of nodes. It frees its nodes, clones them when
// copied and writes and reads the list as chunk 110100 with one chunk per node. The kinds
// (c4d_rootlists.h) differ in which node chunks they accept and how they make a node for one.
#pragma once

#include "c4d_gelistnode.h"
#include "c4d_toollist.h"
#include "scenedoc_types.h"

namespace scenedoc {

class RootList2D : public GeListNode {
 public:
  RootList2D() = default;
  // Deletes every node of the list and clears the owner.
  ~RootList2D() override;

  // Chunk 110100: the list is emptied, then the chunks inside are offered to the kind's Read.
  // True whatever the loop answered (a failure stays in the HyperFile's error).
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool IsListHead() const override { return true; }
  // Writes nothing; each kind writes its own list.
  Bool Write(HyperFile* hf) const override;
  // dest must be a list head. Nothing with COPYFLAGS_NO_LISTS; otherwise dest is emptied and
  // receives clones of every node (flag 4 cleared), then the GeListNode part.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  // A new node of the type for the list; null when the kind makes none or memory runs out.
  virtual GeListNode* AllocNode(Int32 type);

  GeListNode* GetFirst() const;
  GeListNode* GetLast() const;
  Int32 GetCount() const { return _list.GetCount(); }
  Bool IsEmpty() const { return _list.GetFirst() == nullptr; }

  // Each puts the node into this list (taking it out of any other first) and sets its list
  // head; true.
  Bool InsertFirst(GeListNode* node);
  Bool Append(GeListNode* node);
  // At the front when ref is null or the first node.
  Bool InsertBefore(GeListNode* node, GeListNode* ref);
  // At the front when ref is null.
  Bool InsertAfter(GeListNode* node, GeListNode* ref);
  // Unlinks the node; its list head and document are cleared.
  void Remove(GeListNode* node);
  // Deletes every node.
  void FlushAll();

  GeListNode* GetOwner() const { return _owner; }
  void SetOwner(GeListNode* owner) { _owner = owner; }

  // The list format shared by the kinds: chunk 110100 (level 0), per node a chunk with the
  // node's chunk type (or fixedChunkType when not 0) holding its Write, then the chunk end.
  // An empty list writes nothing unless writeEmpty is set.
  Bool WriteList(HyperFile* hf, Bool writeEmpty, Int32 fixedChunkType) const;

 protected:
  // Reads one node of a kind: node's chunks through ReadChunks (or ReadChunk without leading tag
  // when bodyOnly); appended on success. Failures destroy the node and set errorCode (when not
  // 0) in the HyperFile: memoryError for a null node, readError for a failed read.
  Bool ReadNode(HyperFile* hf, GeListNode* node, Bool bodyOnly, Int32 memoryError, Int32 readError);

 private:
  GeToolList2D _list;
  GeListNode* _owner = nullptr;
};

// Deletes a list head with its nodes; the pointer becomes null.
void FreeRootList(RootList2D*& list);

}  // namespace scenedoc

#include "c4d_rootlists.h"
