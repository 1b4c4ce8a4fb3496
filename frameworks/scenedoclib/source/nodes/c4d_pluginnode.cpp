/*
 * Implements a node whose behaviour comes from payloads held in an array of slots, each with a
 * plug-in id and either a payload or the raw bytes of a chunk whose id has no payload class.
 * Reading appends one slot per data chunk, builds the payload through the factory and falls back
 * to keeping the bytes; writing and copying follow the same split, so unknown plug-in data
 * survives both. The node owns payloads, bytes and array, and FreeNodeData releases them together.
 * Slots must be allocated before InitNodeData fills them.
 */
#include "c4d_pluginnode.h"

#include <cstring>

#include "c4d_debug.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"

namespace scenedoc {

namespace {

// The type is ignored and the id starts as 0; ReadSlotChunk sets the real one from the data chunk.
BaseList2D* MakePluginNode(Int32) { return PluginNode::ConstructWithId(0); }

// Plug-in node lists read from any file need the maker; installing it when this module is linked
// covers every program that uses plug-in nodes at all.
const Bool g_pluginNodeKindInstalled = (InstallPluginNodeKind(), true);

void ReleaseSlotRaw(PluginNodeSlot& slot) {
  MemFree(slot.rawBytes);
  slot.rawSize = 0;
  slot.rawLevel = 0;
}

}  // namespace

void InstallPluginNodeKind() { SetNodeKindMaker(NODEKIND_PLUGINNODE, &MakePluginNode); }

void FreeNodeDataObject(NodeData*& data) { DeleteObj(data); }

PluginNode::PluginNode() : PluginNode(0) {}

PluginNode::PluginNode(Int32 pluginId) : BaseList2D(PLUGINNODE_TYPE) {
  SetPluginId(pluginId);
  RootPluginNode* children = NewObj<RootPluginNode>();
  // Without memory the node simply has no child list; BaseList2D makes one when children are read.
  if (children) SetChildList(children);
  (void)g_pluginNodeKindInstalled;
}

// Runs before the base class is destroyed, so a payload's Free can still use its node's base data.
PluginNode::~PluginNode() { FreeNodeData(); }

PluginNode* PluginNode::ConstructWithId(Int32 pluginId) { return NewObj<PluginNode>(pluginId); }

void PluginNode::Free(PluginNode*& node) { DeleteObj(node); }

PluginNode* PluginNode::AllocWithPayload(Int32 pluginId) {
  PluginNode* node = ConstructWithId(pluginId);
  if (!node) return nullptr;
  const Int32 ids[1] = {pluginId};
  if (!node->AllocSlots(1)) {
    Free(node);
    return nullptr;
  }
  node->GetSlot(0)->pluginId = pluginId;
  // An id for which no payload can be made ends in null too, unlike reading, which accepts a slot
  // without a payload.
  if (!node->InitNodeData(ids) || !node->GetSlotPayload(0)) {
    Free(node);
    return nullptr;
  }
  return node;
}

Int32 PluginNode::GetType() const {
  const Int32 type = BaseList2D::GetType();
  // A node still carrying the general type answers with its plug-in id, so id 1000 gives type
  // 1000; a base type changed to something else is reported as it is.
  return type == PLUGINNODE_TYPE ? GetPluginId() : type;
}

Bool PluginNode::IsInstanceOf(Int32 type) const {
  // Matches the general plug-in type, the node's own reported type and the named-node type; 0
  // matches any node.
  return type == PLUGINNODE_TYPE || type == GetType() || type == 110050 || type == 0;
}

// --- Slots

PluginNodeSlot* PluginNode::GetSlot(Int32 index) const {
  if (!_slots || index < 0 || index >= _slotCount) return nullptr;
  return &_slots[index];
}

NodeData* PluginNode::GetSlotPayload(Int32 index) const {
  PluginNodeSlot* slot = GetSlot(index);
  return slot ? slot->payload : nullptr;
}

void PluginNode::FreeNodeData() {
  if (_slots) {
    // Every payload is told first, then all are deleted: a payload's Free may still look at its
    // neighbours.
    for (Int32 i = _slotCount - 1; i >= 0; --i) {
      if (_slots[i].payload) _slots[i].payload->Free();
      ReleaseSlotRaw(_slots[i]);
    }
    for (Int32 i = _slotCount - 1; i >= 0; --i) FreeNodeDataObject(_slots[i].payload);
    MemFree(_slots);
  }
  _slotCount = 0;
}

Bool PluginNode::AllocSlots(Int32 count) {
  FreeNodeData();
  if (count <= 0) return true;
  // Cleared memory matters: FreeNodeData and the writers take null pointers and zero sizes to mean
  // an unused slot.
  _slots = static_cast<PluginNodeSlot*>(MemAllocClear(static_cast<Int>(sizeof(PluginNodeSlot)) * count));
  if (!_slots) return false;
  _slotCount = count;
  return true;
}

Bool PluginNode::GrowSlots() {
  const Int size = static_cast<Int>(sizeof(PluginNodeSlot)) * (_slotCount + 1);
  PluginNodeSlot* grown = static_cast<PluginNodeSlot*>(MemAllocClear(size));
  if (!grown) return false;
  // The byte copy hands the payload and raw pointers over to the new block, so only the old array
  // is freed, not what its slots point to. The added last slot stays zeroed.
  if (_slots) std::memcpy(grown, _slots, sizeof(PluginNodeSlot) * static_cast<size_t>(_slotCount));
  MemFree(_slots);
  _slots = grown;
  ++_slotCount;
  return true;
}

// Needs one id per allocated slot and fills payloads only; the callers store the slot ids. It is
// all or nothing: one failure releases every slot, including those already initialised.
Bool PluginNode::InitNodeData(const Int32* ids) {
  if (!ids) return _slotCount == 0;
  for (Int32 i = 0; i < _slotCount; ++i) {
    Bool known = false;
    NodeData* payload = AllocPluginNodeData(ids[i], known);
    if (!payload) {
      FreeNodeData();
      return false;
    }
    // Stored before Init runs, so that a failing Init leaves the payload where FreeNodeData finds
    // it.
    _slots[i].payload = payload;
    payload->SetNode(this);
    if (!payload->Init()) {
      FreeNodeData();
      return false;
    }
  }
  return true;
}

Bool PluginNode::SetSingleNodeData(Int32 pluginId) {
  if (!AllocSlots(1)) return false;
  _slots[0].pluginId = pluginId;
  return InitNodeData(&pluginId) && _slots != nullptr;
}

// Unlike InitNodeData, a failure here leaves the other slots alone. The caller reads the outcome
// from known and the slot: an unknown id keeps its slot and stored id, ready to take raw bytes.
void PluginNode::InitNodeDataSlot(Int32 index, Int32 pluginId, Bool& known) {
  known = false;
  PluginNodeSlot* slot = GetSlot(index);
  if (!slot) return;
  slot->pluginId = pluginId;
  if (pluginId == 0) return;
  NodeData* payload = AllocPluginNodeData(pluginId, known);
  slot->payload = payload;
  if (!payload) return;
  payload->SetNode(this);
  if (!payload->Init()) {
    payload->Free();
    FreeNodeDataObject(slot->payload);
  }
}

// --- Writing

Bool PluginNode::Write(HyperFile* hf) const {
  if (!hf || !BaseList2D::Write(hf)) return false;
  // One of three forms is written: the node's data payload, else the slots, else a single chunk
  // built from what the base class kept. All begin with id, slot index and name, the order
  // ReadSlotChunk expects.
  if (NodeData* data = GetNodeData()) {
    return hf->WriteChunkStart(CHUNK_PLUGINNODE_DATA, data->GetChunkLevel()) && hf->WriteInt32(GetPluginId()) &&
           hf->WriteInt32(0) && hf->WriteString(GetName()) && data->Write(hf) && hf->WriteChunkEnd();
  }
  if (_slotCount >= 1) return WriteSlots(hf);
  return WriteRawForm(hf);
}

Bool PluginNode::WriteSlots(HyperFile* hf) const {
  const String empty;
  for (Int32 i = 0; i < _slotCount; ++i) {
    const PluginNodeSlot& slot = _slots[i];
    // Slot 0 carries the node's name as the other forms do: a node written without slots (an
    // override folder as made) reads back with one, and its next save gives the same bytes.
    const String& name = i == 0 ? GetName() : empty;
    if (slot.payload) {
      if (!hf->WriteChunkStart(CHUNK_PLUGINNODE_DATA, slot.payload->GetChunkLevel()) || !hf->WriteInt32(slot.pluginId) ||
          !hf->WriteInt32(i) || !hf->WriteString(name) || !slot.payload->Write(hf) || !hf->WriteChunkEnd())
        return false;
    } else if (slot.rawBytes && slot.rawSize > 0) {
      // The chunk is written with the level it was read with, since the bytes still have that
      // level's layout.
      if (!hf->WriteChunkStart(CHUNK_PLUGINNODE_DATA, slot.rawLevel) || !hf->WriteInt32(slot.pluginId) ||
          !hf->WriteInt32(i) || !hf->WriteString(name) || !hf->WriteRawChunk(slot.rawBytes, slot.rawSize, true) ||
          !hf->WriteChunkEnd())
        return false;
    }
  }
  return true;
}

Bool PluginNode::WriteRawForm(HyperFile* hf) const {
  Int64 size = 0;
  Int32 level = 0;
  const void* bytes = GetKeptChunk(size, level);
  if (level < 0) level = 0;
  if (!hf->WriteChunkStart(CHUNK_PLUGINNODE_DATA, level) || !hf->WriteInt32(GetPluginId()) || !hf->WriteInt32(0) ||
      !hf->WriteString(GetName()))
    return false;
  // Without kept bytes the chunk holds just id, index 0 and name, which is enough to restore the
  // plug-in id on reading.
  if (bytes && size > 0 && !hf->WriteRawChunk(bytes, size, true)) return false;
  return hf->WriteChunkEnd();
}

// --- Reading

Bool PluginNode::Read(HyperFile* hf, Int32 id, Int32 level) {
  // The base class gets each chunk first; only a data chunk it declines is read as a slot.
  if (BaseList2D::Read(hf, id, level)) return true;
  if (id != CHUNK_PLUGINNODE_DATA || !hf) return false;
  return ReadSlotChunk(hf, level);
}

Bool PluginNode::ReadSlotChunk(HyperFile* hf, Int32 level) {
  Int32 pluginId = 0;
  Int32 index = 0;
  String name;
  if (!hf->ReadInt32(pluginId) || !hf->ReadInt32(index) || !hf->ReadString(name)) return false;
  // Writers number slots 0, 1, 2 ... in order; any other index would land outside the array, so
  // such a chunk is refused (and skipped by the reading loop) before anything changes.
  if (index != 0 && index != _slotCount) return false;
  // With two slots present, index 2 appends and index 0 starts over, while index 1 or 5 has been
  // refused by now.
  SetPluginId(pluginId);
  // The first non-empty name stays; WriteSlots gives slots after the first an empty one.
  if (GetName().GetLength() == 0) SetName(name);
  if (index == 0) FreeNodeData();
  if (!GrowSlots()) return hf->Fail(HYPERFILE_ERROR_MEMORY);

  Bool known = false;
  if (index == 0) {
    // Values already read with the node's own chunk win over the defaults Init puts in.
    BaseContainer read = GetDataContainer();
    GetDataInstance()->FlushAll();
    InitNodeDataSlot(0, pluginId, known);
    GetDataInstance()->MergeContainer(read);
  } else {
    InitNodeDataSlot(index, pluginId, known);
  }

  PluginNodeSlot& slot = _slots[index];
  // A known id without a payload means that making or initialising it failed, so the chunk is not
  // kept as raw bytes; only unknown ids go on to that.
  if (known && !slot.payload) return false;
  if (slot.payload) {
    if (!slot.payload->ReadData(hf, CHUNK_PLUGINNODE_DATA, level)) return false;
    // Passes over whatever the payload's reader left unread, so reading resumes at the end of the
    // chunk.
    return hf->SkipToChunkEnd();
  }
  // For these older files the bytes are not kept; the slot remains with its id alone.
  if (hf->IsBeforeVersion11600()) return hf->SkipToChunkEnd();
  void* bytes = nullptr;
  Int64 size = 0;
  if (!hf->ReadRawChunk(bytes, size, true)) return false;
  // The slot owns the bytes from here on, and ReleaseSlotRaw frees them.
  slot.rawBytes = bytes;
  slot.rawSize = size;
  slot.rawLevel = level;
  return true;
}

// --- Copying

Bool PluginNode::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  PluginNode* node = dynamic_cast<PluginNode*>(dest);
  if (!node) return false;
  if (node == this) return true;
  if (!BaseList2D::CopyTo(dest, flags, translation)) return false;
  // The two flags act independently: leaving out the slots still copies the children, and a list
  // clone still copies the slots.
  if (!(flags & COPYFLAGS_PLUGINNODE_NO_SLOTS) && !CopySlotsTo(node, translation)) return false;
  if (!(flags & COPYFLAGS_LIST_CLONE) && !CopyChildrenTo(node, flags, translation)) return false;
  return true;
}

Bool PluginNode::CopySlotsTo(PluginNode* dest, LinkTranslation* translation) const {
  dest->FreeNodeData();
  if (!_slots) return true;
  if (!dest->AllocSlots(_slotCount)) return false;
  for (Int32 i = 0; i < _slotCount; ++i) {
    const PluginNodeSlot& from = _slots[i];
    PluginNodeSlot& to = dest->_slots[i];
    to.pluginId = from.pluginId;
    if (from.payload) {
      Bool known = false;
      // A payload is made anew from the slot's id and then filled by the source payload, so no
      // payload is shared between nodes. An id that is no longer known falls through to the raw
      // bytes, if there are any.
      NodeData* payload = AllocPluginNodeData(from.pluginId, known);
      if (payload) {
        to.payload = payload;
        payload->SetNode(dest);
        from.payload->CopyTo(payload, 0, translation);
        continue;
      }
      // The class exists but gave no payload, so the copy fails instead of leaving an empty slot.
      // Slots filled so far stay with dest.
      if (known) return false;
    }
    if (from.rawBytes && from.rawSize > 0) {
      to.rawBytes = MemAlloc(static_cast<Int>(from.rawSize));
      if (!to.rawBytes) {
        to.rawSize = 0;
        return false;
      }
      std::memcpy(to.rawBytes, from.rawBytes, static_cast<size_t>(from.rawSize));
    }
    to.rawSize = from.rawSize;
    to.rawLevel = from.rawLevel;
  }
  return true;
}

// Appends after any children dest already has. On failure the clones appended earlier remain in
// dest.
Bool PluginNode::CopyChildrenTo(PluginNode* dest, Int32 flags, LinkTranslation* translation) const {
  for (GeListNode* child = GetDown(); child; child = child->GetNext()) {
    GeListNode* clone = child->GetClone(flags, translation);
    if (!clone) return false;
    // The constructor leaves the list out when memory is short, so it is tried again here.
    if (!dest->GetChildList()) {
      RootPluginNode* children = NewObj<RootPluginNode>();
      if (!children) {
        // The clone is not in any list yet, so it has to be freed here.
        FreeListNode(clone);
        return false;
      }
      dest->SetChildList(children);
    }
    dest->GetChildList()->Append(clone);
  }
  return true;
}

GeListNode* PluginNode::GetClone(Int32 flags, LinkTranslation* translation) const {
  PluginNode* clone = PluginNode::ConstructWithId(GetPluginId());
  if (!clone) return nullptr;
  // Only the plug-in id is set beforehand; everything else has to arrive through CopyNode, and a
  // partly filled clone is freed, not returned.
  if (!CopyNode(clone, flags, translation)) {
    PluginNode::Free(clone);
    return nullptr;
  }
  return clone;
}

}  // namespace scenedoc
