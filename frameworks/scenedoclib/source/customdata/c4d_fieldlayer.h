// FieldLayer: one layer of a field list, a plug-in node whose node type is the layer's type id.
// Layers form a tree: a layer's children are layers too. FieldlayerRootNode is the list head
// that holds them and makes a layer of the stored type for each chunk it reads.
#pragma once

#include "c4d_link.h"
#include "c4d_pluginnode.h"
#include "c4d_rootlists.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  // Layers of old field lists are read as this type.
  FIELDLAYER_TYPE_OLD = 440000252,
  CHUNK_FIELDLAYER = 440000254,
  // A layer carrying this flag is dropped once its list has been read.
  FIELDLAYER_FLAG_REMOVE = 0x100,
};

class FieldLayer : public PluginNode {
 public:
  explicit FieldLayer(Int32 layerType);
  ~FieldLayer() override;

  // A new layer through the memory hooks; null when out of memory.
  static FieldLayer* Alloc(Int32 layerType);
  // Destroys and releases the layer with its children; the pointer becomes null.
  static void Free(FieldLayer*& layer);

  Int32 GetLayerFlags() const { return _flags; }
  // on: the bits are set; off: they are cleared.
  void SetLayerFlags(Int32 bits, Bool on);

  Int32 GetValueC() const { return _valueC; }
  Int32 GetValueK() const { return _valueK; }
  Int32 GetValueD() const { return _valueD; }
  Float64 GetStrength() const { return _strength; }
  void SetValueC(Int32 value) { _valueC = value; }
  void SetValueK(Int32 value) { _valueK = value; }
  void SetValueD(Int32 value) { _valueD = value; }
  void SetStrength(Float64 value) { _strength = value; }
  BaseLink& GetLayerLink() { return _link; }

  // The stored type id (a layer's type is never translated into a plug-in id).
  Int32 GetLayerType() const { return BaseList2D::GetType(); }
  // Equal values k, c, d, strength (NaN never equal) and type; link and flags do not count.
  Bool SameLayer(const FieldLayer& other) const;

  // --- Virtual operations
  // The layer type, then what the plug-in node answers.
  Bool IsInstanceOf(Int32 type) const override;
  // Child layers (110100), the plug-in node's chunks, then chunk 440000254.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // The plug-in node's chunks, then chunk 440000254 at level 3.
  Bool Write(HyperFile* hf) const override;
  // The plug-in node's copy, then the values (not the link, not the type).
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  // A layer of the same type; children too unless COPYFLAGS_LIST_CLONE.
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkType() const override { return GetLayerType(); }

 private:
  Bool ReadLayerChunk(HyperFile* hf, Int32 level);
  Bool ReadChildLayers(HyperFile* hf);

  BaseLink _link;
  Int32 _flags = 0;
  Int32 _valueC = 15;
  Int32 _valueK = 27;
  Int32 _valueD = 10;
  Float64 _strength = 1.0;
};

class FieldlayerRootNode : public RootPluginNode {
 public:
  // 110100 empties the list and reads it; 110069 is passed over; any other chunk id t is a layer
  // of type t, appended once it has been read.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // Chunk 110100 holding one chunk per layer, its id the layer's type; written when empty too.
  Bool Write(HyperFile* hf) const override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
};

// The next layer of a depth-first walk (children before the next sibling) that does not enter
// the node's own children; null at the end of the tree.
GeListNode* NextLayerAfterBranch(const GeListNode* node);
// The next layer of the depth-first walk; null at the end of the tree.
GeListNode* NextLayer(const GeListNode* node);

}  // namespace scenedoc
