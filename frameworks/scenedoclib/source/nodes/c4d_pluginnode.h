// PluginNode: a named node whose kind is a plug-in id rather than a class of its own. Its
// behaviour lives in payloads held in numbered slots; a slot whose plug-in id has no payload
// class keeps the bytes of its chunk so they go back into the file unchanged.
#pragma once

#include "c4d_baselist2d.h"
#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Ids of plug-in nodes and their chunks.
enum : Int32 {
  PLUGINNODE_TYPE = 110062,
  CHUNK_PLUGINNODE_DATA = 110064,
  CHUNK_PLUGINNODE_LIST = 110063,

  ID_PLUGINNODE_GVNODE = 1001101,
  ID_PLUGINNODE_GVGROUP = 1001102,
  ID_PLUGINNODE_GVMASTER = 1001103,
  ID_PLUGINNODE_GVOPERATOR = 1001144,
  ID_PLUGINNODE_GVOPERATOR2 = 1022471,
  ID_PLUGINNODE_OMSETTINGS = 100004805,
  ID_PLUGINNODE_TLSETTINGS = 465001515,
  ID_PLUGINNODE_OVERRIDE = 431000051,
  ID_PLUGINNODE_TAKE = 431000054,
  ID_PLUGINNODE_OVERRIDEFOLDER = 431000073,
  ID_PLUGINNODE_OVERRIDEGROUP = 431000075,
  ID_PLUGINNODE_OVERRIDEENTRY = 431000076,
  ID_PLUGINNODE_HOOKENTRY = 465001514,
};

// Copy flags of plug-in nodes.
enum : Int32 {
  COPYFLAGS_PLUGINNODE_NO_SLOTS = 0x200,
};

// One payload slot.
struct PluginNodeSlot {
  Int32 pluginId;
  NodeData* payload;  // owned, attached to the node
  void* rawBytes;     // owned (MemAlloc): the kept body of a chunk without payload class
  Int64 rawSize;
  Int32 rawLevel;     // level of the chunk the bytes came from
};

class PluginNode : public BaseList2D {
 public:
  // Plug-in id 0 (nodes read from a file get theirs from their chunk 110064).
  PluginNode();
  explicit PluginNode(Int32 pluginId);
  ~PluginNode() override;

  // A new node of the plug-in id through the memory hooks; null when out of memory.
  static PluginNode* ConstructWithId(Int32 pluginId);
  static void Free(PluginNode*& node);
  // A node with one slot of its own id whose payload is made, attached and initialised; null
  // when any part cannot be made (a node without its payload would answer as its kind while
  // holding nothing of it).
  static PluginNode* AllocWithPayload(Int32 pluginId);

  // --- Virtual operations
  // 110062, the answer of GetType, 110050 and 0.
  Bool IsInstanceOf(Int32 type) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // The plug-in id while the node type is 110062.
  Int32 GetType() const override;
  Bool Write(HyperFile* hf) const override;
  // Unless COPYFLAGS_PLUGINNODE_NO_SLOTS the slots, unless COPYFLAGS_LIST_CLONE the children.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkType() const override { return PLUGINNODE_TYPE; }

  // --- Payload slots
  // Makes, attaches and initialises the payload of every slot from ids (one per slot; the slot
  // ids are stored by the caller). On any failure every slot is released and false returned.
  Bool InitNodeData(const Int32* ids);
  // Stores the id in the slot; a non-zero id gets its payload made, attached and initialised. A
  // failed Init frees the payload and leaves the slot without one. known tells whether the id
  // has a payload class.
  void InitNodeDataSlot(Int32 index, Int32 pluginId, Bool& known);
  // Exactly one slot with the id and its payload made, attached and initialised; false when
  // memory runs out or the payload cannot be set up (no slots then).
  Bool SetSingleNodeData(Int32 pluginId);
  // Releases every slot and the array.
  void FreeNodeData();
  // Replaces the slots by count zero-filled ones; false when out of memory (no slots then).
  Bool AllocSlots(Int32 count);
  Int32 GetSlotCount() const { return _slotCount; }
  // Null outside the array.
  PluginNodeSlot* GetSlot(Int32 index) const;
  NodeData* GetSlotPayload(Int32 index) const;

  RootPluginNode* GetChildRoot() const { return static_cast<RootPluginNode*>(GetChildList()); }

 private:
  Bool WriteSlots(HyperFile* hf) const;
  Bool WriteRawForm(HyperFile* hf) const;
  Bool ReadSlotChunk(HyperFile* hf, Int32 level);
  Bool GrowSlots();
  Bool CopySlotsTo(PluginNode* dest, LinkTranslation* translation) const;
  Bool CopyChildrenTo(PluginNode* dest, Int32 flags, LinkTranslation* translation) const;

  PluginNodeSlot* _slots = nullptr;  // MemAllocClear block
  Int32 _slotCount = 0;
};

// The one table from plug-in id to payload class: a new, unattached, uninitialised payload.
// known is true for every id of the table (also when memory runs out and the result is null),
// false for any other id, which yields null.
NodeData* AllocPluginNodeData(Int32 pluginId, Bool& known);
NodeData* AllocPluginNodeData(GeListNode* node, Int32 pluginId, Bool& known);

// Installs the plug-in node maker with the node core (plug-in node lists then make nodes when
// they read).
void InstallPluginNodeKind();

// Deletes a payload through its virtual destructor and frees its memory; null afterwards.
void FreeNodeDataObject(NodeData*& data);

}  // namespace scenedoc
