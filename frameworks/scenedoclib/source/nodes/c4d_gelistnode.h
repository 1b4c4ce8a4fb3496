// GeListNode: a node that sits in a list owned by a list head, may own a child list, knows its
// document, carries 128 bit flags and the alias goal that links point at. Also the chunk reading
// loop that every node's Read stands on.
#pragma once

#include "c4d_link_goal.h"
#include "c4d_nodedata.h"
#include "c4d_privatechunk.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class RootList2D;

// Chunk ids the node core reads and writes.
enum : Int32 {
  CHUNK_LISTPARAMETER = 1,
  CHUNK_NAMEDNODE = 110050,
  CHUNK_UNIQUEIDS = 110068,
  CHUNK_LISTNODE = 110069,
  CHUNK_NODELIST = 110100,
  CHUNK_SHADERS = 110131,
  CHUNK_SECONDSHADERS = 431000139,
  CHUNK_TRACKS = 110417,
  CHUNK_PLUGINNODES = 431000052,
};

// Copy flags shared by all node kinds.
enum : Int32 {
  COPYFLAGS_KEEP_IDENTITY = 0x1,       // identifier and unique ids travel; no temporary translation
  COPYFLAGS_LIST_CLONE = 0x4,          // cleared when a list head clones its nodes
  COPYFLAGS_NO_TRACKS = 0x8,
  COPYFLAGS_KEEP_FLAGWORD = 0x10,      // the destination keeps its own flag word
  COPYFLAGS_NO_LISTS = 0x80,           // shader lists and list heads are left out
  COPYFLAGS_NO_ALIASGOALS = 0x100,     // no goal is registered with the translation
  COPYFLAGS_LINKENTRIES_A = 0x1000,    // copies link entries flagged 0x400
  COPYFLAGS_LINKENTRIES_B = 0x2000,    // copies link entries flagged 0x800
  COPYFLAGS_NO_PLUGINNODES = 0x4000,   // plug-in node list and second shader list left out
};

// Modes of GeListNode::ChangeBit (the bits 0xF0 of a mode are ignored).
enum : Int32 {
  BITMODE_SET = 1,
  BITMODE_CLEAR = 2,
  BITMODE_TOGGLE = 3,
};

class GeListNode : public PrivateChunk {
 public:
  GeListNode();
  // Frees the kept chunk, deletes the child list with its nodes, unlinks the node and destroys
  // the alias goal (links to the node read empty afterwards).
  ~GeListNode() override;

  GeListNode(const GeListNode&) = delete;
  GeListNode& operator=(const GeListNode&) = delete;

  // --- Virtual operations
  // Handles chunk 110069 (bit words and, for non-named nodes, the alias goal marker).
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // Writes chunk 110069.
  Bool Write(HyperFile* hf) const override;
  // Copies the bit words and registers the alias goal with the translation (unless flag 0x100).
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // A new node filled with a copy of this one; null for kinds that cannot be cloned.
  virtual GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const;
  virtual Bool Message(Int32 id, void* data);
  virtual Bool IsBaseList() const;
  // The 128 node bits. The query is named apart from BaseList2D::GetBit, which tests a mask of
  // the named node's flag word.
  // Bit b: word b / 32 (numbers above 127 land in word 3), position b % 32. -1 .. -4 ask whether
  // any bit of word 0 .. 3 is set.
  virtual Bool GetNodeBit(Int32 bit) const;
  // BITMODE_SET / _CLEAR answer true when the bit changed; _TOGGLE always true; other modes false.
  virtual Bool ChangeBit(Int32 bit, Int32 mode);
  // The same under the name that pairs with GetNodeBit.
  Bool ChangeNodeBit(Int32 bit, Int32 mode) { return ChangeBit(bit, mode); }
  virtual Int32 QueryAux() const;
  // The chunk id a list writer puts before this node; the node's type by default.
  virtual Int32 GetChunkType() const;

  // --- Tree
  GeListNode* GetNext() const;
  GeListNode* GetPrev() const;
  // Owner of the list holding the node; null when in no list or the list has no owner.
  GeListNode* GetUp() const;
  GeListNode* GetDown() const;
  GeListNode* GetDownLast() const;
  RootList2D* GetListHead() const { return _listHead; }
  BaseDocument* GetDocument() const { return _document; }
  void SetDocument(BaseDocument* document) { _document = document; }

  // Nothing happens when the reference is null or in no list. A node still in another list is
  // taken out of it first.
  void InsertBefore(GeListNode* ref);
  void InsertAfter(GeListNode* ref);
  // Nothing happens when the parent is null or has no child list.
  void InsertUnder(GeListNode* parent);
  void InsertUnderLast(GeListNode* parent);
  // Unlinks the node; list head and document are cleared.
  void Remove();

  // The owned child list; null for kinds without children.
  RootList2D* GetChildList() const { return _childList; }
  // Takes over the list (the previous one is deleted with its nodes) and becomes its owner.
  void SetChildList(RootList2D* list);

  GeAliasGoal* GetAliasGoal() { return &_goal; }
  const GeAliasGoal* GetAliasGoal() const { return &_goal; }
  // True when at least one link points at this node.
  Bool HasLinks() const;
  // Whether a save writes the node's goal marker: it has links, or its file had the marker.
  Bool WritesGoalMarker() const;

  Int32 GetPluginId() const { return _pluginId; }
  void SetPluginId(Int32 id) { _pluginId = id; }

  // The four bit words (index 0 .. 3; 0 outside).
  UInt32 GetBitWord(Int32 index) const;
  void SetBitWord(Int32 index, UInt32 value);

  // --- Kept chunk: a node-data chunk the node did not interpret, written back byte for byte.
  Bool HasKeptChunk() const { return _keptBytes != nullptr || _keptLevel >= 0; }
  // Reads the rest of the current chunk (whose start was read with the given level) as raw bytes.
  Bool KeepChunk(HyperFile* hf, Int32 level);
  // Chunk start (id, the kept level), the kept bytes, one chunk end. False without a kept chunk.
  Bool WriteKeptChunk(HyperFile* hf, Int32 id) const;
  const void* GetKeptChunk(Int64& size, Int32& level) const;
  void FreeKeptChunk();
  // Copies the kept chunk into dest (false when out of memory).
  Bool CopyKeptChunk(GeListNode* dest) const;

  // --- Copying, reading, writing
  // With a translation or with COPYFLAGS_KEEP_IDENTITY: the CopyTo operation directly. Otherwise
  // a temporary translation is made, the copy done through it and its links re-targeted.
  Bool CopyNode(GeListNode* dest, Int32 flags, LinkTranslation* translation) const;
  // Offers chunk after chunk to Read until the enclosing chunk ends. Unhandled chunks are
  // skipped; without skipUnhandled the loop then stops with the skip's result.
  Bool ReadChunks(HyperFile* hf, Bool skipUnhandled);
  // Optionally reads a leading tag (a chunk start whose id and level are dropped, or a chunk end
  // that is accepted), then ReadChunks with skipping.
  Bool ReadChunk(HyperFile* hf, Bool readLeadingTag);
  // Chunk start (id, level 0), Write, chunk end.
  Bool WriteChunk(HyperFile* hf, Int32 id) const;

 private:
  friend class RootList2D;
  void SetListHead(RootList2D* head) { _listHead = head; }

  GeAliasGoal _goal;
  UInt32 _bits[4] = {0, 0, 0, 0};
  RootList2D* _listHead = nullptr;
  RootList2D* _childList = nullptr;
  BaseDocument* _document = nullptr;
  Int32 _pluginId = 0;
  void* _keptBytes = nullptr;
  Int64 _keptSize = 0;
  Int32 _keptLevel = -1;  // -1: no kept chunk
};

// Deletes a node through its virtual destructor and frees its memory; the pointer becomes null.
void FreeListNode(GeListNode*& node);

}  // namespace scenedoc
