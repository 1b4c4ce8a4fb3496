#include "c4d_fieldlayer.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodeclone.h"

namespace scenedoc {

namespace {

constexpr Int32 kLayerChunkLevel = 3;

// Old files numbered two of the k values apart.
Int32 ConvertOldValueK(Int32 k) {
  if (k == 5) return 32;
  if (k == 10) return 33;
  return k;
}

}  // namespace

FieldLayer::FieldLayer(Int32 layerType) : PluginNode() {
  // Children are layers too: they need a list head that makes layers when it reads or clones.
  if (FieldlayerRootNode* children = NewObj<FieldlayerRootNode>()) SetChildList(children);
  SetType(layerType);
}

FieldLayer::~FieldLayer() = default;

FieldLayer* FieldLayer::Alloc(Int32 layerType) { return NewObj<FieldLayer>(layerType); }

void FieldLayer::Free(FieldLayer*& layer) { DeleteObj(layer); }

void FieldLayer::SetLayerFlags(Int32 bits, Bool on) {
  if (on)
    _flags |= bits;
  else
    _flags &= ~bits;
}

Bool FieldLayer::SameLayer(const FieldLayer& other) const {
  return _valueK == other._valueK && _valueC == other._valueC && _strength == other._strength &&
         _valueD == other._valueD && GetLayerType() == other.GetLayerType();
}

Bool FieldLayer::IsInstanceOf(Int32 type) const { return type == GetLayerType() || PluginNode::IsInstanceOf(type); }

// --- Writing

Bool FieldLayer::Write(HyperFile* hf) const {
  if (!hf || !PluginNode::Write(hf)) return false;
  return hf->WriteChunkStart(CHUNK_FIELDLAYER, kLayerChunkLevel) && hf->WriteInt32(_valueK) && hf->WriteBool(false) &&
         hf->WriteReal(_strength) && hf->WriteInt32(_valueD) && hf->WriteInt32(_valueC) && hf->WriteInt32(_flags) &&
         hf->WriteChunkEnd();
}

// --- Reading

Bool FieldLayer::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (!hf) return false;
  // The plug-in node's own reader would make plain plug-in nodes of the children and drop them.
  if (id == CHUNK_NODELIST) return ReadChildLayers(hf);
  if (PluginNode::Read(hf, id, level)) {
    // A layer's plug-in chunk names no payload class: read back it would leave an empty slot that
    // writes nothing, so the layer's next file would lack the chunk. Without the slot the layer
    // writes the chunk again as it came.
    const PluginNodeSlot* slot = GetSlot(0);
    if (id == CHUNK_PLUGINNODE_DATA && GetSlotCount() == 1 && !slot->payload && slot->rawSize <= 0) FreeNodeData();
    return true;
  }
  if (id != CHUNK_FIELDLAYER) return false;
  return ReadLayerChunk(hf, level);
}

Bool FieldLayer::ReadLayerChunk(HyperFile* hf, Int32 level) {
  Int32 k = _valueK, c = _valueC, d = _valueD, flags = _flags;
  Float strength = _strength;
  if (level >= 0) {
    Bool ignored = false;
    if (!hf->ReadInt32(k) || !hf->ReadBool(ignored) || !hf->ReadReal(strength) || !hf->ReadInt32(d)) return false;
    k = ConvertOldValueK(k);
  }
  if (level >= 1 && !hf->ReadInt32(c)) return false;
  if (level >= 2 && !hf->ReadInt32(flags)) return false;
  _valueK = k;
  _strength = strength;
  _valueD = d;
  _valueC = c;
  _flags = flags;
  hf->SkipToChunkEnd();
  return true;
}

Bool FieldLayer::ReadChildLayers(HyperFile* hf) {
  FieldlayerRootNode children;
  if (!children.ReadChunks(hf, true)) return false;
  if (!GetChildList()) {
    FieldlayerRootNode* list = NewObj<FieldlayerRootNode>();
    if (!list) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    SetChildList(list);
  }
  while (GeListNode* node = children.GetFirst()) GetChildList()->Append(node);
  return true;
}

// --- Copying

Bool FieldLayer::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  if (!PluginNode::CopyTo(dest, flags, translation)) return false;
  FieldLayer* layer = dynamic_cast<FieldLayer*>(dest);
  if (!layer || layer == this) return true;
  layer->_valueK = _valueK;
  layer->_strength = _strength;
  layer->_valueD = _valueD;
  layer->_valueC = _valueC;
  layer->_flags = _flags;
  return true;
}

GeListNode* FieldLayer::GetClone(Int32 flags, LinkTranslation* translation) const {
  // The plug-in node's copy already clones the children in order (unless flag 4), so they are
  // not cloned a second time here.
  return FillClone(*this, FieldLayer::Alloc(GetLayerType()), flags, translation);
}

// --- Tree walk

GeListNode* NextLayerAfterBranch(const GeListNode* node) {
  while (node) {
    if (GeListNode* next = node->GetNext()) return next;
    node = node->GetUp();
  }
  return nullptr;
}

GeListNode* NextLayer(const GeListNode* node) {
  if (!node) return nullptr;
  if (GeListNode* down = node->GetDown()) return down;
  return NextLayerAfterBranch(node);
}

// --- FieldlayerRootNode

Bool FieldlayerRootNode::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (!hf) return false;
  if (id == CHUNK_LISTNODE) {
    hf->SkipToChunkEnd();
    return true;
  }
  // Every chunk is a layer, 110062 included: the walks over the list read layer values.
  FieldLayer* layer = FieldLayer::Alloc(id);
  if (layer) layer->SetDocument(hf->GetDocument());
  return ReadNode(hf, layer, true, 0, 0);
}

Bool FieldlayerRootNode::Write(HyperFile* hf) const { return WriteList(hf, true, 0); }

GeListNode* FieldlayerRootNode::GetClone(Int32 flags, LinkTranslation* translation) const {
  return FillClone(*this, NewObj<FieldlayerRootNode>(), flags, translation);
}

}  // namespace scenedoc
