// Reflectance layers: the layers a reflectance root lists, added to the material with their
// parameters in the layer's block of material parameter ids.
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlShader.h"
#include "c4d_material.h"
#include "c4d_reflayer.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

namespace {

constexpr Int32 MATERIAL_REFLECTANCE_USED = 33008;

// First parameter id of a layer's block of 512 ids. Layer id 0 starts at 1024 * 512 = 524288 and
// layer id 1 at 524800, so offsets below 512 never reach the next layer's block.
Int32 LayerBase(const XReflectionLayer* layer) { return (layer->GetLayerId() + 1024) * 512; }


}  // namespace

// Each string parameter of the root is a comma-separated list of layer keys. The parameter's name
// is passed on as well, because older mappings name the layer by it. A failing key is logged and
// the next one is tried.
void ShaderBuilder::BuildReflectanceLayers(const ShaderRoot& root, Material* material) {
  for (const ParamTable::Entry& entry : root.params) {
    if (entry.value.value.GetType() != GeDataType::String) {
      LogRootParam("Error: Root Reflections layer type is wrong: %s_%s\n", root, entry.key);
      continue;
    }
    const tolvek_Vector<String> keys = SplitString(entry.value.value.GetString(), String(","));
    for (UInt32 i = 0; i < keys.GetCount(); ++i) {
      const ShaderRoot* layerRoot = FindShaderRoot(*_tree, keys[i]);
      if (!layerRoot) {
        ConverterLog("Error: Missing Reflection layer ShaderRoot: %s\n", LogText(keys[i]).c_str());
      } else if (!BuildReflectanceLayer(*layerRoot, keys[i], entry.key, material)) {
        ConverterLog("Error: Cannot create Reflection Shader: %s\n", LogText(keys[i]).c_str());
      }
    }
  }
}

XReflectionLayer* ShaderBuilder::BuildReflectanceLayer(const ShaderRoot& root, const String& key,
                                                       const String& referringName, Material* material) {
  if (root.kind != 1914 && root.kind != 1915) {
    ConverterLog("Error: This is not RefLayer: %s\n", LogText(key).c_str());
    return nullptr;
  }
  if (!material) {
    ConverterLog("Error: Reflection Layer Material missing: %s\n", LogText(key).c_str());
    return nullptr;
  }
  // Only the first layer clears what the material already holds. The test has to come before the
  // counter goes up, or the old layers would stay.
  if (_layerCounter == 0 && material->GetReflectionLayerCount() != 0) material->ClearReflectionLayers();
  ++_layerCounter;
  // Versions before 1_6, such as 1_5 or 0_9, tell the transparency layer by the name of the
  // referring parameter; from 1_6 on the kind of the root, 1915, decides.
  const Bool oldNaming = _version->main < 1 || (_version->main == 1 && _version->sub < 6);
  const Bool transparency = oldNaming ? referringName == String("REFLAYERT") : root.kind == 1915;
  // A transparency layer the material already has is filled again; a new layer is added only if
  // there is none.
  XReflectionLayer* layer = transparency ? material->GetTransparencyReflectionLayer() : nullptr;
  if (!layer) layer = material->AddReflectionLayer();
  if (!layer) {
    ConverterLog("Error: Cannot add Reflection Layer: %s\n", LogText(key).c_str());
    return nullptr;
  }
  if (transparency) {
    layer->SetName(String(" * Transparency *"));
    layer->SetFlags(REFLAYER_FLAG_TRANSPARENCY);
  } else if (oldNaming) {
    if (referringName == String("REFLAYER1")) {
      layer->SetName(String("Layer 1"));
    } else if (referringName == String("REFLAYER2")) {
      layer->SetName(String("Layer 2"));
    } else {
      // The layer is kept and filled all the same, only without a name set here.
      ConverterLog("Warning: Invalid Reflection Shader gdlName: %s\n", LogText(referringName).c_str());
    }
  } else {
    // The counter includes the transparency layer: if that comes first, the next layer is called
    // "Layer 2".
    layer->SetName(String("Layer ") + String::FromInt32(_layerCounter));
  }
  material->GetDataInstance()->SetBool(MATERIAL_REFLECTANCE_USED, true);
  FillReflectanceLayer(root, layer, material);
  return layer;
}

// Writes the parameters into the material at the layer's block, not into the layer itself.
// Sub-roots are read by recursion with the same layer, so their parameters land in the same block.
Bool ShaderBuilder::FillReflectanceLayer(const ShaderRoot& root, XReflectionLayer* layer, Material* material) {
  const Int32 base = LayerBase(layer);
  for (const ParamTable::Entry& entry : root.params) {
    const XmlParam& param = entry.value;
    const String& name = entry.key;
    if (param.c4dId != 0) {
      const Int32 id = base + param.c4dId;
      if (param.value.GetType() == GeDataType::String && param.type > 1000) {
        // Strings of type above 1000 are lists of shader keys; each shader built is set at the
        // same id, in list order.
        const tolvek_Vector<String> keys = SplitString(param.value.GetString(), String(","));
        for (UInt32 i = 0; i < keys.GetCount(); ++i) {
          ShaderResult result = BuildShader(keys[i], false, String(), nullptr);
          if (!SetOnMaterial(material, id, result)) {
            ConverterLog("Error: Cannot set shader: %s_%s %s\n", LogText(root.name).c_str(), LogText(name).c_str(),
                         LogText(keys[i]).c_str());
          }
        }
      } else {
        SetValue(material, id, root, param, name);
      }
    } else if (param.type >= 1901 && param.type <= 1913) {
      // Nil means the sub-root was not given, which is no error.
      if (param.value.GetType() == GeDataType::Nil) continue;
      const ShaderRoot* sub =
          param.value.GetType() == GeDataType::String ? FindShaderRoot(*_tree, param.value.GetString()) : nullptr;
      if (!sub) {
        LogRootParam("Error: Cannot set Reflection SubShader: %s_%s\n", root, name);
        continue;
      }
      // A root already being read further up is refused, so roots that refer to each other cannot
      // recurse without end.
      Visit visit(*this, param.value.GetString());
      if (!visit.Refused()) FillReflectanceLayer(*sub, layer, material);
    } else if ((root.kind == 1914 || root.kind == 1915) && name == String("STATE")) {
      // Only the layer root itself switches the layer on or off; a STATE entry in a sub-root goes
      // to CheckIdlessParameter instead.
      if (param.value.GetType() == GeDataType::Int32) {
        if (param.value.GetInt32() != 0) {
          layer->SetFlags(REFLAYER_FLAG_ACTIVE);
        } else {
          layer->ClearFlags(REFLAYER_FLAG_ACTIVE);
        }
      } else {
        LogRootParam("Error: Cannot set Reflection State: %s_%s\n", root, name);
      }
    } else {
      CheckIdlessParameter(root, name);
    }
  }
  return true;
}

}  // namespace scenedoc
