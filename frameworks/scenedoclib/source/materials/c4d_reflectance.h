// MaterialReflections: the member of every standard material that manages its reflectance
// layers. It creates the default layers of a new material, gives access to the layers, keeps the
// older reflection (3) and specular (8) channel parameters in step with the layers around a
// write and after a read, and reacts to layer settings being set.
#pragma once

#include "c4d_gedata.h"
#include "c4d_reflayer.h"
#include "c4d_reflayer_settings.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;
class BaseList2D;
class Material;
class ParameterPath;
class iXRLayersDataType;

// Material container ids of the reflectance.
enum : Int32 {
  MATERIAL_REFLECTANCE_FIRST = 32768,
  MATERIAL_REFLECTANCE_LAST = 33024,
  MATERIAL_REFLECTANCE_LAYERS = 32928,      // the 1031184 value
  MATERIAL_REFLECTANCE_REFFACTOR = 32944,   // factor of the reflection strength
  MATERIAL_REFLECTANCE_SPEFACTOR = 32960,   // factor of the specular strength
  MATERIAL_REFLECTANCE_32976 = 32976,
  MATERIAL_REFLECTANCE_LAYERSSET = 33008,   // layers were filled by the material converter
  MATERIAL_REFLECTANCE_STATE = 33009,       // reflection channel state plus one
  MATERIAL_REFLECTANCE_33010 = 33010,
  MATERIAL_REFLECTANCE_33023 = 33023,
};

// Older reflection and specular channel parameters the layers map to.
enum : Int32 {
  MATERIAL_REFLECTION_COLOR = 2500,
  MATERIAL_REFLECTION_BRIGHTNESS = 2501,
  MATERIAL_REFLECTION_MIXSTRENGTH = 2502,
  MATERIAL_REFLECTION_MIXMODE = 2503,
  MATERIAL_REFLECTION_SHADER = 8004,
  MATERIAL_REFLECTION_DISPERSION = 8021,
  MATERIAL_REFLECTION_8022 = 8022,
  MATERIAL_REFLECTION_8110 = 8110,
  MATERIAL_REFLECTION_SAMPLESMAX = 1132,
  MATERIAL_REFLECTION_SAMPLESMIN = 1133,
  MATERIAL_SPECULAR_COLOR = 3100,
  MATERIAL_SPECULAR_BRIGHTNESS = 3101,
  MATERIAL_SPECULAR_MIXSTRENGTH = 3102,
  MATERIAL_SPECULAR_MIXMODE = 3103,
  MATERIAL_SPECULAR_SHADER = 8008,
  MATERIAL_SPECULAR_WIDTH = 1016,
  MATERIAL_SPECULAR_HEIGHT = 1017,
  MATERIAL_SPECULAR_MODE = 1018,
  MATERIAL_SPECULAR_KIND = 1134,
  MATERIAL_SPECULAR_FALLOFF = 1137,
  MATERIAL_SPECULAR_INNERWIDTH = 1139,
};

// Names of the default layers.
extern const Char* const REFLAYER_NAME_TRANSPARENCY;  // " * Transparency *"
extern const Char* const REFLAYER_NAME_SPECULAR;      // "Default Specular"
extern const Char* const REFLAYER_NAME_REFLECTION;    // "Default Reflection"

class MaterialReflections {
 public:
  MaterialReflections() = default;
  virtual ~MaterialReflections() = default;
  MaterialReflections(const MaterialReflections&) = delete;
  MaterialReflections& operator=(const MaterialReflections&) = delete;

  // Offset inside a block, layer id and block start of a layer setting's container id.
  static constexpr Int32 GetLayerParameterIndex(Int32 id) { return id & (REFLAYER_BLOCK_SIZE - 1); }
  static constexpr Int32 GetLayerIdOfParameter(Int32 id) { return (id - REFLAYER_PARAMETER_FIRST) >> 9; }
  static constexpr Int32 GetLayerBaseId(Int32 id) { return id & ~(REFLAYER_BLOCK_SIZE - 1); }

  // Binds to the material and its container and creates the layer list with its two default
  // layers (" * Transparency *" and, in front of it, "Default Specular").
  void InitDefaults(Material* material);

  // Null when the list already holds 16 layers; else a new layer at the front with the next id.
  XReflectionLayer* AddLayer();
  XReflectionLayer* GetLayerById(Int32 layerId) const;
  // Index among the layers that are not the transparency layer.
  XReflectionLayer* GetLayerByIndex(Int32 index) const;
  XReflectionLayer* GetTransparencyLayer() const;
  // Layers minus one, not below 0.
  Int32 GetLayerCount() const;
  // False when there is no such layer; true without change for the transparency layer.
  Bool RemoveLayerById(Int32 layerId);
  Bool RemoveLayerByIndex(Int32 index);
  // Removes every layer but the transparency layer.
  void ClearLayers();
  void CollectShaders(ReflectionShaderArray& array) const;
  // Indices (list order) of the brightest reflection and specular layers; -1 when none.
  XReflectionLayers* FindMainLayers(const BaseContainer& container, Int32& reflectionIndex,
                                    Int32& specularIndex) const;

  // Maps the main layers to the older channel parameters before a write; RestoreAfterWrite puts
  // back the channel states it changed.
  void PrepareWrite(BaseContainer& container, Bool noReflection);
  void RestoreAfterWrite();
  // Converts the older channel parameters of a read material into layers (or tidies up).
  void ConvertOnRead(BaseContainer& container, Bool final, Int32 fileVersion);
  // Copies a container value (and its tracks) between ids; links become shader clones unless
  // keepLinks. With scale, Float and vector values are multiplied by the factor.
  void CopyParameter(Int32 sourceId, Int32 destId, Bool keepLinks, Bool scale, Float factor);

  // Side effects of setting a layer setting (before it is stored). True also when the layer
  // does not exist.
  Bool SetParameter(const ParameterPath& path, const GeData& value);
  // Settings the layers answer themselves (3 the preview, 183 the flag). False without a list.
  Bool GetParameter(const ParameterPath& path, GeData& out) const;

  // The list value and its list under 32928; null when missing.
  iXRLayersDataType* GetLayerData() const;
  XReflectionLayers* GetLayers() const;

 private:
  XReflectionLayer* NewLayer(iXRLayersDataType* data, const Char* name);
  Bool RemoveLayer(XReflectionLayer* layer);
  BaseDocument* GetDocument() const;
  // CopyParameter; answers the shader clone it linked at the destination (null when none).
  BaseList2D* CopyValue(Int32 sourceId, Int32 destId, Bool keepLinks, Bool scale, Float factor);
  // Links a legacy channel link to the layer's shader for the write; remembers what it held.
  void CopyLegacyLink(Int32 slot, Int32 sourceId, Int32 destId, Bool keepLinks);
  // Empties a legacy channel link; the shader it linked is freed when it sits in this material's
  // shader list and nothing else links it.
  void ClearLegacyLink(Int32 id);

  // The legacy links a write changes and the values they held before.
  struct LegacyLink {
    Bool used = false;
    Int32 id = 0;
    GeData saved;
    BaseList2D* clone = nullptr;
  };

  Material* _material = nullptr;
  BaseContainer* _container = nullptr;
  Bool _savedReflection = false;
  Bool _savedSpecular = false;
  LegacyLink _legacyLinks[2];
};

}  // namespace scenedoc
