// Layer data of the layer shader (custom data type 1011131): the shader keeps its stack of layers
// as one value under its parameter 1001, a list of blend layers of which folders nest further
// lists. The layer kinds themselves are in c4d_blendlayer.h.
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_dynarray_objects.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class BlendFolder;
class BlendLayer;
class iBlendDataType;
class GeData;
class HyperFile;
class LinkTranslation;
class ParameterPath;

// Parameter of the layer shader that holds the layer data.
constexpr Int32 LAYERSHADER_LAYERS = 1001;
// Format level of a layer list as written.
constexpr Int32 BLENDLAYERS_LEVEL = 3;
// First description id of the layers' animatable values: 10000 + 20 x layer id + value index.
constexpr Int32 BLENDLAYER_VALUE_FIRST_ID = 10000;
constexpr Int32 BLENDLAYER_VALUES_PER_LAYER = 20;

// Layer kinds.
enum : Int32 {
  BLENDLAYER_FOLDER = 1,
  BLENDLAYER_SHADER = 2,
  BLENDLAYER_BC = 3,
  BLENDLAYER_HSL = 4,
  BLENDLAYER_POSTERIZE = 5,
  BLENDLAYER_COLORIZE = 6,
  BLENDLAYER_CLAMP = 7,
  BLENDLAYER_CLIP = 8,
  BLENDLAYER_DISTORT = 9,
  BLENDLAYER_TRANSFORM = 10,
};

// Modes of CBlendLayers::InsertLayer.
enum : Int32 {
  BLENDLAYER_INSERT_BEFORE = 0,
  BLENDLAYER_INSERT_UNDER = 1,  // first child of the anchor folder
  BLENDLAYER_INSERT_AFTER = 2,
};

// An ordered list of owned layers. The list frees its layers; DetachLayer hands one back.
class CBlendLayers : public CDynamicObjectArray<BlendLayer> {
 public:
  explicit CBlendLayers(BlendFolder* ownerFolder = nullptr) : _ownerFolder(ownerFolder) {}
  // Frees the layers still held and both pointer blocks.
  ~CBlendLayers() override;

  // Frees every layer, then the pointer block.
  void FreeAll() override;
  // Destroys the layer in the slot and nulls the slot; nothing for an empty slot.
  void FreeLayer(BlendLayer** entry);
  // New layer of the kind (1 to 10); null for another kind or when memory fails.
  BlendLayer* AllocLayer(Int32 kind);
  // The layer's record: kind, flag 1001, name, id, int32 1002, the kind's record, flag 1000.
  Bool WriteLayer(HyperFile* hf, const BlendLayer* layer) const;
  // Reads one record and creates its layer in *layer (also when a later read fails, so the caller
  // can free it). False with no layer for an unknown kind.
  Bool ReadLayer(HyperFile* hf, BlendLayer** layer, Int32 level);

  // New layer of the kind, last (append) or first; owner this list, ready, not selected, the
  // given id, int32 1002 = 0. Null (list unchanged) when it cannot be made.
  BlendLayer* AddLayer(Int32 kind, Int32 layerId, Bool append);
  // New layer of the kind at the end; null when memory fails.
  BlendLayer* AppendLayer(Int32 kind);
  // New layer of the kind at the index; null when memory fails.
  BlendLayer* InsertNewLayer(Int32 kind, Int32 index);

  Int32 GetCount() const { return array_.GetCount(); }
  // Null outside 0 .. count - 1.
  BlendLayer* GetLayer(Int32 index) const;
  // Index of the layer in this list, -1 when absent.
  Int32 FindIndex(const BlendLayer* layer) const;
  // Depth-first in list order; an entry wins over its own children.
  BlendLayer* FindLayer(Int32 layerId) const;
  void ClearSelection();
  // First layer (depth-first) whose flag 1001 is set.
  BlendLayer* GetSelected() const;

  // Places a layer that is in no list: before or after the anchor, as first child of the anchor
  // folder (mode 1), or first when there is no anchor. False when mode 1 names no folder or the
  // anchor is not in this list (the layer then stays with the caller).
  Bool InsertLayer(BlendLayer* layer, BlendLayer* anchor, Int32 mode);
  // Takes the layer out without freeing it; its owner is cleared.
  void DetachLayer(BlendLayer* layer);
  // Deletes the shaders the layer links, then frees the layer; nothing when it is not here.
  void RemoveLayer(BlendLayer* layer, BaseDocument* document, Bool undo);
  // Deletes the shader nodes every layer links.
  void DeleteShaders(BaseDocument* document, Bool undo);

  // 0 when the counts match and every pair of layers compares equal; else 1.
  Int32 Compare(const CBlendLayers* other) const;
  Bool IsSame(const CBlendLayers* other, Bool flag) const;
  // Replaces the destination's layers by copies of these, with ids kept.
  Bool CopyTo(CBlendLayers* destination, LinkTranslation* translation) const;
  // Moves every layer of source to the end of this list (source ends empty).
  Bool TakeLayers(CBlendLayers* source);

  // Count, level, then the layer records.
  Bool Write(HyperFile* hf, Int32 level) const;
  // Reads a list; with empty the list is freed first. Stops at the first bad record with false,
  // keeping the layers read before it.
  Bool Read(HyperFile* hf, Bool empty);

  BlendFolder* GetOwnerFolder() const { return _ownerFolder; }
  void SetOwnerFolder(BlendFolder* folder) { _ownerFolder = folder; }

  // Hooks of the object array: layers need a kind to be made, so the plain hooks only report.
  BlendLayer* AllocObject() override;
  void FreeObject(BlendLayer** obj) override { FreeLayer(obj); }
  Bool WriteObject(HyperFile* hf, const BlendLayer* obj) const override { return WriteLayer(hf, obj); }
  Bool ReadNewObject(HyperFile* hf, BlendLayer** obj, Int32 level) override { return ReadLayer(hf, obj, level); }

 private:
  friend class iBlendDataType;
  // Stores a made layer at the end; frees it and gives null when the array cannot grow.
  BlendLayer* StoreAtEnd(BlendLayer* layer);

  BlendFolder* _ownerFolder = nullptr;
  // The payload embedding a top-level list; null inside folders.
  iBlendDataType* _payload = nullptr;
  // Filled by no operation; released with the list.
  CDynArray<BlendLayer*> _second;
};

// Payload of a 1011131 value.
class iBlendDataType : public iCustomDataType<iBlendDataType> {
 public:
  iBlendDataType();
  virtual ~iBlendDataType();
  iBlendDataType(const iBlendDataType&) = delete;
  iBlendDataType& operator=(const iBlendDataType&) = delete;

  CBlendLayers* GetLayers() { return &_layers; }
  const CBlendLayers* GetLayers() const { return &_layers; }
  Int32 GetSetting() const { return _setting; }
  void SetSetting(Int32 setting) { _setting = setting; }

  // The enclosing payload of an embedded list (the handlers are given the list).
  static iBlendDataType* FromLayers(CBlendLayers* layers);
  static const iBlendDataType* FromLayers(const CBlendLayers* layers);

  // Animatable value of a layer addressed by a layer shader description id (10000 + 20 x layer id
  // + value index; the rest of the path goes to the layer). False when no layer has that id.
  Bool GetLayerParameter(const ParameterPath& path, GeData& out, Int32& flags) const;
  Bool SetLayerParameter(const ParameterPath& path, const GeData& value, Int32& flags);

 private:
  CBlendLayers _layers;
  Int32 _setting = 2;
};

// Handler set of custom data type 1011131. The data handed around is the embedded list
// (CBlendLayers*), null meaning no data.
class BlendDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_BLEND;
  static Int32 GetId() { return TYPE_ID; }

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

  static const CustomDataTypeHandlers& GetHandlers();
};

// The list a payload of a 1011131 value holds (what GeData::GetValuePointer gives for it).
inline CBlendLayers* GetBlendLayers(void* data) { return static_cast<CBlendLayers*>(data); }

// New empty layer data on the library heap (for builders that fill a list before handing it to a
// GeData); release with FreeBlendData.
iBlendDataType* NewBlendData();
void FreeBlendData(iBlendDataType*& data);

}  // namespace scenedoc
