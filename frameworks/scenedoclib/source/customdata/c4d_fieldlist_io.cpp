// Field lists in files.
#include "c4d_fieldlist.h"

#include "c4d_hyperfile.h"

namespace scenedoc {

namespace {

// Bits of setting b that files before level 4 used for something else.
constexpr Int64 kOldSettingBBits = 0x10E;

// Drops every layer flagged for removal with its children; the walk needs no recursion.
void RemoveFlaggedLayers(RootList2D* layers) {
  GeListNode* node = layers ? layers->GetFirst() : nullptr;
  while (node) {
    const FieldLayer* layer = dynamic_cast<const FieldLayer*>(node);
    if (!layer || !(layer->GetLayerFlags() & FIELDLAYER_FLAG_REMOVE)) {
      node = NextLayer(node);
      continue;
    }
    // The successor has to be found while the node is still linked, since it cannot be reached
    // from a freed node. Its children are skipped because they go with it.
    GeListNode* next = NextLayerAfterBranch(node);
    node->Remove();
    FreeListNode(node);
    node = next;
  }
}

}  // namespace

Bool FieldListDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const FieldList* list = static_cast<const FieldList*>(data);
  if (!list || !hf) return false;
  // A list without a head is written as an empty one, so the chunk is still there for ReadData,
  // which expects it before the two settings.
  const FieldlayerRootNode empty;
  const FieldlayerRootNode* layers = list->GetLayers() ? list->GetLayers() : &empty;
  return layers->WriteChunk(hf, CHUNK_PLUGINNODE_LIST) && hf->WriteInt32(list->_settingA) &&
         hf->WriteInt64(list->_settingB);
}

Bool FieldListDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  FieldList* list = static_cast<FieldList*>(data);
  if (!list || !hf) return false;
  if (!list->MakeLayers()) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  if (!list->GetLayers()->ReadChunk(hf, true)) return false;
  if (level <= 1) {
    FieldLayer* layer = FieldLayer::Alloc(FIELDLAYER_TYPE_OLD);
    if (!layer) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    layer->SetDocument(hf->GetDocument());
    // Until Append hands the layer to the list, this function owns it and must free it when
    // reading fails.
    if (!layer->ReadChunk(hf, true)) {
      FieldLayer::Free(layer);
      return false;
    }
    list->GetLayers()->Append(layer);
  }
  if (level <= 2) {
    UInt32 a = 0;
    if (!hf->ReadUInt32(a)) return false;
    list->_settingA = static_cast<Int32>(a);
  } else if (!hf->ReadInt32(list->_settingA)) {
    return false;
  }
  if (level >= 1) {
    Int64 b = 0;
    if (!hf->ReadInt64(b)) return false;
    // For example, a stored 0x10F comes out as 1.
    if (level <= 3) b &= ~kOldSettingBBits;
    // Keeps the low 32 bits, so a stored -1 stays -1. At level 0 this block is skipped and b keeps
    // the value it had before the read.
    list->_settingB = static_cast<Int32>(static_cast<UInt32>(static_cast<UInt64>(b) & 0xFFFFFFFFu));
  }
  // Runs after the extra layer of old files was appended, so that layer is checked for the flag
  // too.
  RemoveFlaggedLayers(list->GetLayers());
  return true;
}

}  // namespace scenedoc
