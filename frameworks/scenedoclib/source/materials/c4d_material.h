// Material: the standard material (node type 5703). A BaseMaterial with fourteen channels and
// their on/off states, a large set of default parameters in its data container, and reflectance
// layers managed through its MaterialReflections member.
#pragma once

#include "c4d_basechannel.h"
#include "c4d_basematerial.h"
#include "c4d_filename.h"
#include "c4d_reflectance.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseShader;

constexpr Int32 MATERIAL_CHANNEL_COUNT = 14;
constexpr Int32 CHUNK_MATERIAL_STANDARD = 5703;

// Channel indices that the reflectance layers stand for.
enum : Int32 {
  MATERIAL_CHANNEL_COLOR = 0,
  MATERIAL_CHANNEL_REFLECTION = 3,
  MATERIAL_CHANNEL_SPECULAR = 8,
};

// Parameter ids of the channel states (2009 and 2010 both read channel 8; 2010 sets channel 9).
enum : Int32 {
  MATERIAL_STATE_FIRST = 2000,
  MATERIAL_STATE_LAST = 2013,
};

class Material : public BaseMaterial {
 public:
  Material();
  ~Material() override;

  static BaseMaterial* Alloc() { return BaseMaterial::Alloc(NODETYPE_MATERIAL); }
  static void Free(BaseList2D*& node) { BaseMaterial::Free(node); }

  Bool IsInstanceOf(Int32 type) const override { return BaseMaterial::IsInstanceOf(type); }
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Bool Visit() override { return true; }
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;
  // First-level id in 32768 .. 33024 or 524288 .. 589823.
  virtual Bool IsReflectanceParameter(const ParameterPath& path) const;

  // --- Channels
  // False / nothing for indices outside 0 .. 13.
  Bool GetChannelState(Int32 index) const;
  void SetChannelState(Int32 index, Bool state);
  // Ids 1 .. 12 give that channel, -1 channel 13, every other id channel 0.
  BaseChannel* GetChannel(Int32 id);
  // The node the container links under the id; null when absent or no link.
  BaseList2D* GetLinkedNode(Int32 id) const;
  // The shader linked under the id, or a new bitmap shader of the file appended to the shader
  // list and linked there. Null when out of memory.
  BaseShader* GetChannelBitmapShader(Int32 id, Filename file);
  // A new shader of the type appended to the shader list and linked under the id; null when out
  // of memory.
  BaseShader* CreateChannelShader(Int32 id, Int32 shaderType);

  // --- Reflectance layers (forwards to the MaterialReflections member)
  XReflectionLayer* AddReflectionLayer() { return _reflections.AddLayer(); }
  XReflectionLayer* GetReflectionLayerById(Int32 layerId) const { return _reflections.GetLayerById(layerId); }
  XReflectionLayer* GetReflectionLayerByIndex(Int32 index) const { return _reflections.GetLayerByIndex(index); }
  XReflectionLayer* GetTransparencyReflectionLayer() const { return _reflections.GetTransparencyLayer(); }
  Int32 GetReflectionLayerCount() const { return _reflections.GetLayerCount(); }
  Bool RemoveReflectionLayerById(Int32 layerId) { return _reflections.RemoveLayerById(layerId); }
  Bool RemoveReflectionLayerByIndex(Int32 index) { return _reflections.RemoveLayerByIndex(index); }
  void ClearReflectionLayers() { _reflections.ClearLayers(); }
  void CollectReflectionShaders(ReflectionShaderArray& array) const { _reflections.CollectShaders(array); }
  void GetMainReflectionLayers(Int32& reflectionIndex, Int32& specularIndex) const;

  MaterialReflections* GetReflections() { return &_reflections; }
  const MaterialReflections* GetReflections() const { return &_reflections; }

 private:
  // Container defaults of the standard material, in their saved order.
  void InitContainerDefaults();
  Bool ReadStandardChunk(HyperFile* hf, Int32 level);
  void ReadOldLayout(HyperFile* hf, Int32 level);
  void ConvertAfterRead(Int32 fileVersion);
  // Links a new shader under the id; frees it and gives null when the link cannot be made.
  BaseShader* AttachShader(BaseShader* shader, Int32 id);

  BaseChannel _channels[MATERIAL_CHANNEL_COUNT];
  Bool _states[MATERIAL_CHANNEL_COUNT] = {};
  MaterialReflections _reflections;
};

}  // namespace scenedoc
