/*
 * Keeps nodes in a tree and copies, reads and writes the state they have in common. A node reaches
 * its parent through the head of the list it sits in, and its children through a child list it
 * owns. Loading runs through ReadChunks, which hands chunk after chunk to the virtual Read and
 * then looks at the file's error state; WriteChunk and Write are the saving side. CopyNode wraps
 * the virtual CopyTo in a link translation, so that links among copied nodes lead to the copies.
 */
#include "c4d_gelistnode.h"

#include <cstring>

#include "c4d_baselist2d.h"
#include "c4d_debug.h"
#include "c4d_hyperfile.h"
#include "c4d_link_nodes.h"
#include "c4d_link_translation.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_nodeclone.h"
#include "c4d_rootlist2d.h"

namespace scenedoc {

namespace {

// Links reach nodes through these services. Members another layer installed are kept; missing
// ones are filled in again whenever a node is made (a test may have swapped the set meanwhile).
void InstallLinkServices() {
  const LinkNodeServices& current = GetLinkNodeServices();
  if (current.getAliasGoal && current.isInstanceOf && current.getDown && current.getNext && current.getUuid) return;
  LinkNodeServices services = current;
  if (!services.getAliasGoal)
    services.getAliasGoal = [](GeListNode* node) { return node ? node->GetAliasGoal() : nullptr; };
  if (!services.isInstanceOf)
    services.isInstanceOf = [](const GeListNode* node, Int32 type) { return node && node->IsInstanceOf(type); };
  if (!services.getDown) services.getDown = [](GeListNode* node) { return node ? node->GetDown() : nullptr; };
  if (!services.getNext) services.getNext = [](GeListNode* node) { return node ? node->GetNext() : nullptr; };
  if (!services.getUuid) {
    services.getUuid = [](const GeListNode* node) -> const Uuid* {
      if (!node || !node->IsBaseList()) return nullptr;
      return &static_cast<const BaseList2D*>(node)->GetUuid();
    };
  }
  SetLinkNodeServices(services);
}

// Word of a bit number: numbers above 127 land in the last word.
Int32 WordOf(Int32 bit) { return bit >= 96 ? 3 : bit / 32; }

}  // namespace

GeListNode::GeListNode() {
  InstallLinkServices();
  _goal.SetNode(this);
}

GeListNode::~GeListNode() {
  FreeKeptChunk();
  FreeRootList(_childList);
  GeToolNode2D::Remove();
  _listHead = nullptr;
  _document = nullptr;
}

// --- Virtual operations

GeListNode* GeListNode::GetClone(Int32, LinkTranslation*) const { return nullptr; }
Bool GeListNode::Message(Int32, void*) { return false; }
Bool GeListNode::IsBaseList() const { return false; }
Int32 GeListNode::QueryAux() const { return 0; }
Int32 GeListNode::GetChunkType() const { return GetType(); }

Bool GeListNode::GetNodeBit(Int32 bit) const {
  if (bit < 0) {
    if (bit >= -4) return _bits[-bit - 1] != 0;
    SCENEDOC_DEBUGSTOP("c4d_gelistnode");
    return false;
  }
  // Bit 100 is position 4 of word 3. Bit 130 also lands in word 3, at position 2, and so shares
  // its place with bit 98.
  return (_bits[WordOf(bit)] & (UInt32(1) << (bit % 32))) != 0;
}

Bool GeListNode::ChangeBit(Int32 bit, Int32 mode) {
  if (bit < 0) {
    SCENEDOC_DEBUGSTOP("c4d_gelistnode");
    return false;
  }
  UInt32& word = _bits[WordOf(bit)];
  const UInt32 mask = UInt32(1) << (bit % 32);
  // The bits 0xF0 are masked off first, so mode 0x11 acts as BITMODE_SET. Setting a bit that is
  // already set changes nothing and answers false, which lets a caller tell whether there is
  // anything to update.
  switch (mode & ~0xF0) {
    case BITMODE_SET:
      if (word & mask) return false;
      word |= mask;
      return true;
    case BITMODE_CLEAR:
      if (!(word & mask)) return false;
      word &= ~mask;
      return true;
    case BITMODE_TOGGLE:
      word ^= mask;
      return true;
    default:
      return false;
  }
}

UInt32 GeListNode::GetBitWord(Int32 index) const { return (index >= 0 && index < 4) ? _bits[index] : 0; }

void GeListNode::SetBitWord(Int32 index, UInt32 value) {
  if (index >= 0 && index < 4) _bits[index] = value;
}

Bool GeListNode::HasLinks() const {
  GeAliasLinkIterator it = nullptr;
  return _goal.GetFirstLink(it, false) != nullptr;
}

Bool GeListNode::WritesGoalMarker() const { return HasLinks() || _goal.WasMarkedInFile(); }

// --- Tree

GeListNode* GeListNode::GetNext() const { return static_cast<GeListNode*>(GeToolNode2D::GetNext()); }
GeListNode* GeListNode::GetPrev() const { return static_cast<GeListNode*>(GeToolNode2D::GetPred()); }
GeListNode* GeListNode::GetUp() const { return _listHead ? _listHead->GetOwner() : nullptr; }
GeListNode* GeListNode::GetDown() const { return _childList ? _childList->GetFirst() : nullptr; }
GeListNode* GeListNode::GetDownLast() const { return _childList ? _childList->GetLast() : nullptr; }

void GeListNode::InsertBefore(GeListNode* ref) {
  if (!ref || ref == this || !ref->_listHead) return;
  ref->_listHead->InsertBefore(this, ref);
  // Set after the insertion, because taking the node out of an earlier list may clear _document,
  // as Remove does.
  _document = ref->_document;
}

void GeListNode::InsertAfter(GeListNode* ref) {
  if (!ref || ref == this || !ref->_listHead) return;
  ref->_listHead->InsertAfter(this, ref);
  _document = ref->_document;
}

namespace {
// A node may not go under itself or under one of its own descendants: the tree would become a
// cycle that no walk or destructor ever leaves.
Bool IsSelfOrAncestor(const GeListNode* node, const GeListNode* parent) {
  // With A above B above C, putting A under C walks C, B, A and finds A, so the insertion is
  // refused. The walk starts at the parent itself, which also covers a node put under itself.
  for (const GeListNode* up = parent; up; up = up->GetUp())
    if (up == node) return true;
  return false;
}
}  // namespace

void GeListNode::InsertUnder(GeListNode* parent) {
  if (!parent || !parent->_childList || IsSelfOrAncestor(this, parent)) return;
  parent->_childList->InsertFirst(this);
  _document = parent->_document;
}

void GeListNode::InsertUnderLast(GeListNode* parent) {
  if (!parent || !parent->_childList || IsSelfOrAncestor(this, parent)) return;
  parent->_childList->Append(this);
  _document = parent->_document;
}

void GeListNode::Remove() {
  GeToolNode2D::Remove();
  // GetUp goes through _listHead, so a head left set would still name the old parent.
  _listHead = nullptr;
  _document = nullptr;
}

void GeListNode::SetChildList(RootList2D* list) {
  // Without this check, setting the list already in place would delete it and then keep a dead
  // pointer.
  if (list == _childList) return;
  FreeRootList(_childList);
  _childList = list;
  if (_childList) _childList->SetOwner(this);
}

// --- Kept chunk

Bool GeListNode::KeepChunk(HyperFile* hf, Int32 level) {
  // The old chunk goes before anything can fail, so after a failed read the node has no kept chunk
  // instead of an outdated one.
  FreeKeptChunk();
  if (!hf) return false;
  void* bytes = nullptr;
  Int64 size = 0;
  if (!hf->ReadRawChunk(bytes, size, true)) return false;
  _keptBytes = bytes;
  _keptSize = size;
  // Level -1 marks that no chunk is kept. Raising negatives to 0 lets HasKeptChunk recognise even
  // an empty chunk, for which there may be no bytes to go by.
  _keptLevel = level < 0 ? 0 : level;
  return true;
}

Bool GeListNode::WriteKeptChunk(HyperFile* hf, Int32 id) const {
  if (!hf || !HasKeptChunk()) return false;
  // The bytes were kept without their chunk end: exactly one end is written after them.
  if (!hf->WriteChunkStart(id, _keptLevel)) return false;
  if (_keptSize > 0 && !hf->WriteRawChunk(_keptBytes, _keptSize, true)) return false;
  return hf->WriteChunkEnd();
}

const void* GeListNode::GetKeptChunk(Int64& size, Int32& level) const {
  size = _keptSize;
  level = _keptLevel;
  return _keptBytes;
}

void GeListNode::FreeKeptChunk() {
  MemFree(_keptBytes);
  _keptSize = 0;
  _keptLevel = -1;
}

Bool GeListNode::CopyKeptChunk(GeListNode* dest) const {
  // A self-copy counts as success and must leave before dest's chunk is freed, which would be the
  // source's own.
  if (!dest || dest == this) return dest != nullptr;
  dest->FreeKeptChunk();
  if (!HasKeptChunk()) return true;
  if (_keptSize > 0) {
    dest->_keptBytes = MemAlloc(_keptSize);
    if (!dest->_keptBytes) return false;
    std::memcpy(dest->_keptBytes, _keptBytes, static_cast<size_t>(_keptSize));
  }
  dest->_keptSize = _keptSize;
  dest->_keptLevel = _keptLevel;
  return true;
}

// --- Copying

Bool GeListNode::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  GeListNode* node = dynamic_cast<GeListNode*>(dest);
  if (!node) return false;
  if (node == this) return true;
  for (Int32 i = 0; i < 4; ++i) node->_bits[i] = _bits[i];
  // Data the node kept unread belongs to it like any other: a copy that dropped it would lose it
  // at the next save.
  if (!CopyKeptChunk(node)) return false;
  // Without this registration, Translate has no copy to lead this node's links to.
  if (!(flags & COPYFLAGS_NO_ALIASGOALS)) _goal.CopyTo(&node->_goal, translation);
  return true;
}

Bool GeListNode::CopyNode(GeListNode* dest, Int32 flags, LinkTranslation* translation) const {
  if (!dest) return false;
  // Passing a translation leaves Translate to the caller. BaseList2D::CopyTo hands its own on to
  // its lists this way, so links between the node and its lists can be resolved together. With
  // COPYFLAGS_KEEP_IDENTITY and no translation, nothing is re-targeted.
  if (translation || (flags & COPYFLAGS_KEEP_IDENTITY)) return CopyTo(dest, flags, translation);
  LinkTranslation local;
  if (!local.Init()) return false;
  const Bool ok = CopyTo(dest, flags, &local);
  // Links into the copied nodes move to the copies; links to nodes outside stay where they were.
  if (ok) local.Translate(true);
  return ok;
}

// --- Reading and writing

Bool GeListNode::Read(HyperFile* hf, Int32 id, Int32 level) {
  // False means the chunk is not this class's and may be tried by a derived Read or skipped. Once
  // the id matches, the answer is true even on failure, and errors are left for ReadChunks to find
  // in hf.
  if (id != CHUNK_LISTNODE || !hf) return false;
  Int32 count = 0;
  if (!hf->ReadInt32(count)) return true;
  // Every value is a tagged Int32 of five bytes; a count beyond what is left is a broken file.
  if (count < 0 || Int64(count) * 5 > hf->GetBytesLeft()) {
    hf->Fail(HYPERFILE_ERROR_FORMAT);
    return true;
  }
  // Values past the fourth are read and dropped so that the goal marker behind them is found: a
  // count of 6 needs 30 bytes left and fills the words from the first four. A count of 2 leaves
  // words 2 and 3 as they were.
  for (Int32 i = 0; i < count; ++i) {
    Int32 value = 0;
    if (!hf->ReadInt32(value)) return true;
    if (i < 4) _bits[i] = static_cast<UInt32>(value);
  }
  if (level >= 2) {
    UInt8 hasGoal = 0;
    if (!hf->ReadUInt8(hasGoal)) return true;
    if (hasGoal && !_goal.Read(hf)) return true;
  }
  hf->SkipToChunkEnd();
  return true;
}

Bool GeListNode::Write(HyperFile* hf) const {
  if (!hf) return false;
  if (!hf->WriteChunkStart(CHUNK_LISTNODE, 2) || !hf->WriteInt32(4)) return false;
  for (Int32 i = 0; i < 4; ++i)
    if (!hf->WriteInt32(static_cast<Int32>(_bits[i]))) return false;
  // Named nodes save their goal in their own chunk.
  const Bool goal = !IsBaseList() && WritesGoalMarker();
  if (!hf->WriteUInt8(goal ? 1 : 0)) return false;
  if (goal && !_goal.Write(hf)) return false;
  return hf->WriteChunkEnd() && hf->GetError() == 0;
}

Bool GeListNode::ReadChunks(HyperFile* hf, Bool skipUnhandled) {
  if (!hf) return false;
  for (;;) {
    if (hf->GetError() != 0) return false;
    Int32 tag = 0;
    if (!hf->ReadTag(tag)) return false;
    // An end tag seen here closes the enclosing chunk, because an inner chunk must be taken up to
    // its own end by Read or by the skip below. A Read that stops short of it would put this loop
    // out of step.
    if (tag == HyperFileTag::ChunkEnd) {
      if (hf->GetError() != 0) return false;
      return hf->ReadChunkEnd();
    }
    if (tag != HyperFileTag::ChunkStart) return hf->Fail(HYPERFILE_ERROR_NODE_103);
    // Lists hold nodes that hold lists: a file cannot make the reader nest without bound.
    if (hf->GetChunkDepth() > HYPERFILE_MAX_DEPTH) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    Int32 id = 0;
    Int32 level = 0;
    if (!hf->ReadChunkHeader(id, level)) return false;
    if (!Read(hf, id, level)) {
      const Bool skipped = hf->SkipToChunkEnd();
      // Without skipUnhandled the first unknown chunk ends the loop, and the rest of the enclosing
      // chunk is still unread.
      if (!skipUnhandled) return skipped;
      if (!skipped) return hf->Fail(HYPERFILE_ERROR_NODE_104);
    }
    const NodeKindServices& services = GetNodeKindServices();
    if (hf->GetDocument() && services.getLoadFilter) {
      // The filter can stop loading early: the loop then reports success right after the matching
      // chunk, with the enclosing chunk not read to its end.
      const Int32 filter = services.getLoadFilter(hf->GetDocument());
      if ((filter & 0x800) && id == 110015) return true;
      if ((filter & 0x400) && id == 110024 && level == 2) return true;
    }
    if (hf->GetError() != 0) return false;
    // Reaching the file's length here means the enclosing chunk never ended, so the data is cut
    // short.
    if (hf->GetPosition() >= hf->GetFileLength()) return false;
  }
}

Bool GeListNode::ReadChunk(HyperFile* hf, Bool readLeadingTag) {
  if (!hf) return false;
  if (readLeadingTag) {
    Int32 tag = 0;
    if (!hf->ReadTag(tag)) return false;
    if (tag == HyperFileTag::ChunkStart) {
      Int32 id = 0;
      Int32 level = 0;
      if (!hf->ReadChunkHeader(id, level)) return false;
    } else if (tag != HyperFileTag::ChunkEnd) {
      return hf->Fail(HYPERFILE_ERROR_FORMAT);
    }
  }
  return ReadChunks(hf, true);
}

Bool GeListNode::WriteChunk(HyperFile* hf, Int32 id) const {
  if (!hf) return false;
  return hf->WriteChunkStart(id, 0) && Write(hf) && hf->WriteChunkEnd();
}

void FreeListNode(GeListNode*& node) {
  if (!node) return;
  node->~GeListNode();
  MemFree(node);
}

GeListNode* FillClone(const GeListNode& source, GeListNode* clone, Int32 flags, LinkTranslation* translation) {
  // A null clone passes through, and after a failed copy the clone is freed and becomes null, so
  // the caller only has to test the result.
  if (clone && !source.CopyNode(clone, flags, translation)) FreeListNode(clone);
  return clone;
}

}  // namespace scenedoc
