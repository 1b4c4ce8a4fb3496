// The light build's shader dispatch: every shader a light parameter names is a gradient.
#include "VEMRO_import_XmlShader_Light.h"

#include <vector>

#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlMap_LightMapper.h"
#include "c4d_gradient.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

namespace {

// The knot kind of the material tables, which the engine's knot reader accepts. The light tables
// number their colour knot differently (LIGHTKIND_KNOT_RGB).
constexpr Int32 kMaterialKnotKind = 1001;

Bool IsLightGradient(Int32 kind) {
  return kind == LIGHTKIND_GRADIENT_BASE || kind == LIGHTKIND_GRADIENT_RGB || kind == 1005 || kind == 1006;
}

Bool IsKnotList(const String& name, const XmlParam& param) {
  return param.c4dId == 0 && param.type == LIGHTKIND_KNOT_RGB && name == String("KNOTS");
}

}  // namespace

ShaderResult LightShaderBuilder::BuildShader(const String& key) {
  ShaderResult result;
  result.key = key;
  const ShaderRoot* root = FindShaderRoot(*_tree, key);
  if (!root) {
    ConverterLog("Error: Not found shader in tree: %s\n", LogText(key).c_str());
    return result;
  }
  if (!IsLightGradient(root->kind)) {
    ConverterLog("Error: Shader without allocation: %s '%s'\n", LogText(root->name).c_str(), LogText(key).c_str());
    return result;
  }
  result.gradient = BuildGradient(*root);
  if (result.gradient) {
    result.kind = SHADERRESULT_GRADIENT;
  } else {
    ConverterLog("Error: Cannot create Gradient shader: %s\n", LogText(key).c_str());
  }
  return result;
}

Gradient* LightShaderBuilder::BuildGradient(const ShaderRoot& root) {
  // The knot list goes by the light tables' knot kind; every other parameter follows the
  // engine's gradient rules.
  ShaderRoot rest;
  rest.name = root.name;
  rest.kind = root.kind;
  rest.parentKind = root.parentKind;
  rest.c4dShaderId = root.c4dShaderId;
  rest.parentParams = root.parentParams;
  std::vector<String> knots;
  for (const ParamTable::Entry& entry : root.params) {
    if (IsKnotList(entry.key, entry.value)) {
      const GeData& value = entry.value.value;
      if (value.GetType() != GeDataType::String || !value.GetString().Content()) continue;
      const tolvek_Vector<String> keys = SplitString(value.GetString(), String(","));
      for (UInt32 i = 0; i < keys.GetCount(); ++i) knots.push_back(keys[i]);
      continue;
    }
    Bool inserted = false;
    if (ParamTable::Entry* copy = rest.params.FindOrInsert(entry.key, inserted)) copy->value = entry.value;
  }
  Gradient* gradient = _shaders.BuildGradient(rest);
  if (!gradient) return nullptr;
  for (const String& key : knots) {
    const ShaderRoot* knot = FindShaderRoot(*_tree, key);
    if (!knot) continue;
    if (knot->kind != LIGHTKIND_KNOT_RGB) {
      ConverterLog("Error: ShaderRoot is not GradientKnot: %s\n", LogText(knot->name).c_str());
      continue;
    }
    ShaderRoot asMaterialKnot = *knot;
    asMaterialKnot.kind = kMaterialKnotKind;
    gradient->InsertKnot(_shaders.MakeGradientKnot(asMaterialKnot));
  }
  return gradient;
}

}  // namespace scenedoc
