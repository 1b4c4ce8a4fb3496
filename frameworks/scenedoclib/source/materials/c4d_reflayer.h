// Reflectance layers of a standard material. A layer object carries only its identity and state
// (name, id, flags, change counters); its settings are entries of the material's container in the
// block of its id (c4d_reflayer_settings.h). The layers live in an XReflectionLayers list inside
// the material's 1031184 value.
#pragma once

#include "c4d_dynarray_elements.h"
#include "c4d_dynarray_objects.h"
#include "c4d_string.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;
class BaseDocument;
class BaseList2D;
class HyperFile;
class XReflectionLayers;
class iXRLayersDataType;

// Layer flag bits.
enum : Int32 {
  REFLAYER_FLAG_1 = 1,
  REFLAYER_FLAG_ACTIVE = 2,        // takes part in the brightest-layer search; set on every new layer
  REFLAYER_FLAG_4 = 4,
  REFLAYER_FLAG_TRANSPARENCY = 8,  // the transparency layer
  REFLAYER_FLAG_SEPARATEPASS = 16, // mirrors setting 183
};

// Lowest record level a layer can be read from.
constexpr Int32 REFLAYER_LIST_LEVEL = 10;

// The nodes a material's layers link (shaders), collected in visiting order.
using ReflectionShaderArray = CDynArray<BaseList2D*>;

class XReflectionLayer {
 public:
  XReflectionLayer() = default;
  virtual ~XReflectionLayer() = default;
  XReflectionLayer(const XReflectionLayer&) = delete;
  XReflectionLayer& operator=(const XReflectionLayer&) = delete;

  // New layer on the library heap; null when out of memory. Free destroys it and nulls the pointer.
  static XReflectionLayer* Alloc();
  static void Free(XReflectionLayer*& layer);

  virtual String GetName() const { return _name; }
  // The name, or "Layer " + (id - 3) when the name is empty.
  virtual String GetDisplayName() const;
  // Setting 82 (mask amount) / 20 (blend mode) of the layer in the container; 0 when absent.
  virtual Float GetAmount(const BaseContainer& container) const;
  virtual Int32 GetBlendMode(const BaseContainer& container) const;
  // Copies this layer into dest, a layer of destList. With makeUnique the copied name gets the
  // smallest free number among destList's names; with copySettings the settings (and their tracks)
  // move between the materials' containers. False when dest is null or not in destList.
  virtual Bool CopyTo(XReflectionLayers* destList, XReflectionLayer* dest, void* context,
                      BaseList2D* sourceMaterial, BaseList2D* destMaterial, Bool copyId, Bool copyNames,
                      Bool makeUnique, Bool copySettings) const;
  // The list record: String name, Int32 id, Int32 flags, Int32 0. Levels below 10 are refused.
  virtual Bool Read(HyperFile* hf, Int32 level);
  virtual Bool Write(HyperFile* hf) const;
  // 0 when name, id, flags and both spare values are equal; else 1.
  virtual Int32 Compare(const XReflectionLayer& other) const;
  // Removes and frees the material's tracks of the setting at id (and of a vector's components).
  virtual void RemoveTrack(const BaseContainer& container, BaseList2D* material, Int32 id) const;
  // RemoveTrack for every copied offset of this layer.
  virtual void RemoveTracks(const BaseContainer& container, BaseList2D* material) const;
  // Appends the shaders this layer links to the array.
  virtual void CollectShaders(const BaseContainer& container, BaseDocument* document,
                              ReflectionShaderArray& array) const;
  // Appends the node linked at the offset; its slot, or null when nothing is linked or the
  // append fails.
  virtual BaseList2D** CollectShader(const BaseContainer& container, BaseDocument* document,
                                     ReflectionShaderArray& array, Int32 offset) const;

  // --- Identity and state
  void SetName(const String& name) { _name = name; }
  const String& GetSecondName() const { return _secondName; }
  void SetSecondName(const String& name) { _secondName = name; }
  Int32 GetLayerId() const { return _id; }
  void SetLayerId(Int32 id) { _id = id; }
  Int32 GetBaseId() const;
  Int32 GetFlags() const { return _flags; }
  XReflectionLayers* GetOwner() const { return _owner; }
  void SetOwner(XReflectionLayers* owner) { _owner = owner; }

  // Flag operations. Set, clear and change count a change when the mask holds the active bit.
  Bool TestFlags(Int32 mask) const { return (_flags & mask) != 0; }
  void SetFlags(Int32 mask);
  void ClearFlags(Int32 mask);
  void ChangeFlags(Int32 mask, Bool set);

  // Counter 0 counts every change; 1 .. 6 the changes of setting groups.
  enum { COUNTER_COUNT = 7 };
  Int32 GetChangeCounter(Int32 index) const;
  void BumpChangeCounter(Int32 index);

  // --- Settings (c4d_reflayer_defaults.cpp, c4d_reflayer_presets.cpp)
  // Spare values -1 and counters 0; with a container every default setting is written. True.
  Bool InitDefaults(BaseDocument* document, BaseContainer* container);
  // Writes cloth preset p (1 .. 6) into the container. Other numbers store only p under 193.
  void ApplyClothPreset(BaseContainer* container, BaseDocument* document, Int32 preset);
  // Index of refraction of a dielectric preset; 1.0 for unknown numbers.
  static Float GetPresetIOR(Int32 preset);
  // operation 1: sRGB encode, 2: decode, else copy.
  static void ConvertSRGB(Vector& destination, const Vector& source, Int32 operation);
  // Mixes w into v (updated) by the mode and amount; out receives v.
  static void MixColor(Vector& out, const Vector& w, Vector& v, Int32 mode, Float amount);

 private:
  friend class XReflectionLayers;

  // Values of the last cloth preset applied; not stored, compared or copied.
  struct ClothCache {
    Bool valid = false;
    Int32 pattern = 0;
    Float reals[12] = {};
    Vector colors[4];
  };

  // Copies the setting (and its tracks) between materials; links become clones of their shaders.
  static void CopyParameter(BaseList2D* sourceMaterial, BaseList2D* destMaterial, Int32 sourceId,
                            Int32 destId);

  String _name;
  Int32 _id = 0;
  Int32 _flags = REFLAYER_FLAG_ACTIVE;
  XReflectionLayers* _owner = nullptr;
  String _secondName;
  Int32 _spare[2] = {-1, -1};
  Int32 _counters[COUNTER_COUNT] = {0, 0, 0, 0, 0, 0, 0};
  ClothCache _cloth;
};

class XReflectionLayers : public CDynamicObjectArray<XReflectionLayer> {
 public:
  XReflectionLayers() = default;
  // Releases the pointer block; the layers are freed by FreeAll.
  ~XReflectionLayers() override;

  // Replaces the destination's layers by copies of these (ids, names, flags). True when the
  // destination ends with as many layers as this list.
  Bool CopyTo(CDynamicObjectArray<XReflectionLayer>* dest, Bool append = false) const override;
  void FreeAll() override { CDynamicObjectArray<XReflectionLayer>::FreeAll(); }

  XReflectionLayer* AllocLayer() { return XReflectionLayer::Alloc(); }
  void FreeLayer(XReflectionLayer** entry);

  // Makes a layer with its free "Layer n" name and (with a container) its default settings: at
  // the front of the list, or at the end with append. Null (list unchanged) when out of memory.
  XReflectionLayer* NewLayer(BaseDocument* document, BaseContainer* container, Int32 layerId, Bool append);
  // A new layer at the end; null when the array cannot grow.
  XReflectionLayer* AppendNewLayer();
  // Frees the material's tracks of the layer's settings, then the layer, closing the gap. False
  // (nothing touched) when the layer is not in this list.
  Bool RemoveLayer(BaseList2D* material, BaseContainer* container, XReflectionLayer* layer, Bool flag = false);

  Int32 GetLayerCount() const { return GetCount(); }
  XReflectionLayer* GetLayer(Int32 index) const { return GetObject(index); }
  Int32 FindLayer(const XReflectionLayer* layer) const;
  XReflectionLayer* GetTransparencyLayer() const;
  // 0 when the counts match and every pair compares equal; 1 otherwise.
  Int32 Compare(const XReflectionLayers* other) const;

  // Smallest i from 1 so that no layer name, read from stemLength characters on, parses as i.
  Int32 FindFreeNumber(Int32 stemLength) const;

  // Object array hooks.
  XReflectionLayer* AllocObject() override { return AllocLayer(); }
  void FreeObject(XReflectionLayer** obj) override { FreeLayer(obj); }
  Bool WriteObject(HyperFile* hf, const XReflectionLayer* obj) const override;
  Bool ReadNewObject(HyperFile* hf, XReflectionLayer** obj, Int32 level) override;

  // The 1031184 payload embedding this list; null for a free-standing list.
  iXRLayersDataType* GetPayload() const { return _payload; }

 private:
  friend class iXRLayersDataType;
  iXRLayersDataType* _payload = nullptr;
};

}  // namespace scenedoc
