// Shader building: the dispatch from a root to its builder, storing results, the value rules by
// which a root's parameters are set on a node, and simple shaders.
#include "VEMRO_import_XmlShader.h"

#include <algorithm>

#include "VEMRO_import_XmlLog.h"
#include "c4d_baseshader.h"
#include "c4d_gradient.h"
#include "c4d_material.h"
#include "c4d_splinedata.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

namespace {

// Builds shader nodes, gradients, splines and reflectance layers from the roots of a channel tree
// and attaches them to a material or parent shader. BuildShader looks up a key, picks the builder
// by the root's kind or shader id and returns a ShaderResult, which owns the object until
// SetOnMaterial or SetOnShader takes it. A node's parameters can name further roots, so
// SetShaderParams calls back into BuildShader and the recursion follows the tree. A visit list and
// a build budget shared by the whole builder keep that recursion finite. Failures are logged, and
// building goes on with the next parameter.
constexpr size_t kMaxVisitDepth = 64;

// These id-less types name a root whose parameters belong on the referring node itself, not on a
// child shader.
Bool IsSubstructure(Int32 type) { return type == 1054 || (type >= 1062 && type <= 1066); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Results

ShaderResult::ShaderResult(ShaderResult&& other) noexcept
    : key(other.key), kind(other.kind), shader(other.shader), gradient(other.gradient), spline(other.spline),
      layer(other.layer) {
  // The three owned pointers are cleared so that the moved-from result frees nothing. The layer
  // belongs to the material and is never freed here, so its pointer may stay.
  other.shader = nullptr;
  other.gradient = nullptr;
  other.spline = nullptr;
}

// Frees whatever was not handed over, such as a shader that found no place to be stored.
ShaderResult::~ShaderResult() {
  BaseShader::Free(shader);
  Gradient::Free(gradient);
  SplineData::Free(spline);
}

// After this call the caller owns the node, and the destructor sees null.
BaseShader* ShaderResult::ReleaseShader() {
  BaseShader* node = shader;
  shader = nullptr;
  return node;
}

void LogRootParam(const Char* format, const ShaderRoot& root, const String& name) {
  ConverterLog(format, LogText(root.name).c_str(), LogText(name).c_str());
}

// The pointer leads into the tree's own table, so it holds only while that entry stays in place.
// Null means the key names no root.
const ShaderRoot* FindShaderRoot(const ChannelTree& tree, const String& key) {
  const auto* entry = tree.shaders.Find(key);
  return entry ? &entry->value : nullptr;
}

ShaderBuilder::Visit::Visit(ShaderBuilder& builder, const String& key) : _builder(builder) {
  std::vector<String>& visiting = builder._visiting;
  // Refuses a key already on the list, and also a new key once 64 are open; both give the same
  // message. The list holds just the roots being worked on now, so using one root twice side by
  // side is allowed.
  _refused = std::find(visiting.begin(), visiting.end(), key) != visiting.end() || visiting.size() >= kMaxVisitDepth;
  if (_refused) {
    ConverterLog("Error: Cyclic shader reference: %s\n", LogText(key).c_str());
  } else {
    visiting.push_back(key);
  }
}

ShaderBuilder::Visit::~Visit() {
  // A refused visit pushed nothing, so popping for it would remove the entry of an outer root.
  // Visits are scoped objects and end in reverse order, which makes the last entry the right one
  // to drop.
  if (!_refused) _builder._visiting.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Dispatch

ShaderResult ShaderBuilder::BuildShader(const String& key, Bool inLayer, const String& referringName,
                                        Material* material) {
  // The key is set before any check, so that messages about an empty result can still name the
  // root.
  ShaderResult result;
  result.key = key;
  const ShaderRoot* root = FindShaderRoot(*_tree, key);
  if (!root) {
    ConverterLog("Error: Not found shader in tree: %s\n", LogText(key).c_str());
    return result;
  }
  // The visit list stops cycles but not lists that multiply. If each root names the next one
  // twice, 13 levels ask for 1 + 2 + ... + 4096 = 8191 builds with no cycle and a depth of just
  // 13. The budget ends this after 4096.
  if (_buildBudget <= 0) {
    ConverterLog("Error: Too many shaders in material: %s\n", LogText(key).c_str());
    return result;
  }
  --_buildBudget;
  // Lives until the function returns, so it covers everything built beneath this root.
  Visit visit(*this, key);
  if (visit.Refused()) return result;

  const LogText keyText(key);
  // The order of the tests matters. Layer and variation roots also have a nonzero shader id, so
  // they must be caught before the general branch, which would make them simple shaders without
  // their special data.
  if (root->kind >= 1003 && root->kind <= 1006) {
    result.gradient = BuildGradient(*root);
    if (result.gradient) {
      result.kind = SHADERRESULT_GRADIENT;
    } else {
      ConverterLog("Error: Cannot create Gradient shader: %s\n", keyText.c_str());
    }
  } else if (root->c4dShaderId == SHADER_LAYER) {
    result.shader = BuildLayerShader(*root, key, inLayer);
    if (result.shader) {
      result.kind = SHADERRESULT_SHADER;
    } else {
      ConverterLog("Error: Cannot create Layer shader: %s\n", keyText.c_str());
    }
  } else if (root->kind == 1916) {
    BuildReflectanceLayers(*root, material);
    // No object comes back for this kind. The kind alone tells SetOnMaterial that the layers were
    // handled.
    result.kind = SHADERRESULT_REFROOT;
  } else if (root->kind == 1914 || root->kind == 1915) {
    result.layer = BuildReflectanceLayer(*root, key, referringName, material);
    if (result.layer) {
      result.kind = SHADERRESULT_REFLAYER;
    } else {
      ConverterLog("Error: Cannot create Reflection shader: %s\n", keyText.c_str());
    }
  } else if (root->c4dShaderId == SHADER_VARIATION) {
    result.shader = BuildVariationShader(*root, key, inLayer);
    if (result.shader) {
      result.kind = SHADERRESULT_SHADER;
    } else {
      ConverterLog("Error: Cannot create Variation shader: %s\n", keyText.c_str());
    }
  } else if (root->kind == 1008 || root->kind == 1053) {
    result.spline = BuildSpline(*root);
    if (result.spline) {
      result.kind = SHADERRESULT_SPLINE;
    } else {
      ConverterLog("Error: Cannot create Spline shader: %s\n", keyText.c_str());
    }
  } else if (root->c4dShaderId != 0) {
    result.shader = BuildSimpleShader(*root, key, inLayer);
    if (result.shader) {
      result.kind = SHADERRESULT_SHADER;
    } else {
      ConverterLog("Error: Cannot create Simple shader: %s\n", keyText.c_str());
    }
  } else {
    ConverterLog("Error: Shader without allocation: %s '%s'\n", LogText(root->name).c_str(), keyText.c_str());
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Storing

namespace {

// The result is not released here: it keeps the gradient or spline and frees it later, unlike a
// shader node, which changes owner.
Bool StoreCurve(BaseList2D* node, Int32 id, ShaderResult& result) {
  if (result.kind == SHADERRESULT_GRADIENT && result.gradient) return SetNodeGradient(node, id, result.gradient);
  if (result.kind == SHADERRESULT_SPLINE && result.spline) return SetNodeSpline(node, id, result.spline);
  return false;
}

// Reflectance kinds fall to the default, since they hold nothing to store under an id. Both
// setters deal with them separately.
Bool HasObject(const ShaderResult& result) {
  switch (result.kind) {
    case SHADERRESULT_SHADER: return result.shader != nullptr;
    case SHADERRESULT_GRADIENT: return result.gradient != nullptr;
    case SHADERRESULT_SPLINE: return result.spline != nullptr;
    default: return false;
  }
}

}  // namespace

// Returns true when there was an object to store or reflectance was already handled. An empty
// result, such as one from an unknown key, is logged and gives false.
Bool ShaderBuilder::SetOnMaterial(BaseList2D* material, Int32 id, ShaderResult& result) {
  if (material && HasObject(result)) {
    if (id == 0) ConverterLog("Error: Shader C4dId in null: '%s'\n", LogText(result.key).c_str());
    if (result.kind == SHADERRESULT_SHADER) {
      // Ownership must leave the result first; otherwise its destructor would free a node the
      // material still links to.
      BaseShader* shader = result.ReleaseShader();
      material->GetDataInstance()->SetLink(id, shader);
      material->InsertShader(shader, nullptr);
      return true;
    }
    StoreCurve(material, id, result);
    return true;
  }
  // Reflectance layers belong to the material already, so there is nothing left to write. A single
  // layer must exist, while a reflectance root counts by its kind.
  if (material && (result.kind == SHADERRESULT_REFLAYER ? result.layer != nullptr
                                                        : result.kind == SHADERRESULT_REFROOT)) {
    return true;
  }
  ConverterLog("Error: Cannot set shader: '%s'\n", LogText(result.key).c_str());
  return false;
}

// Counterpart of SetOnMaterial for a parent shader. It differs in making the new node a child of
// the parent and in rejecting reflectance results, which have a place only on a material.
Bool ShaderBuilder::SetOnShader(BaseShader* shader, const XmlParam& param, ShaderResult& result) {
  const Int32 id = param.c4dId;
  if (shader && HasObject(result)) {
    if (id == 0) ConverterLog("Error: Shader C4dId in null: '%s'\n", LogText(result.key).c_str());
    if (result.kind == SHADERRESULT_SHADER) {
      BaseShader* child = result.ReleaseShader();
      // Appending keeps the order of a key list: "a,b" makes a the first of the two children and b
      // the second.
      child->InsertUnderLast(shader);
      shader->GetDataInstance()->SetLink(id, child);
      return true;
    }
    StoreCurve(shader, id, result);
    return true;
  }
  if (result.kind == SHADERRESULT_REFLAYER || result.kind == SHADERRESULT_REFROOT) {
    ConverterLog("Error: Reflection Shader is not allowed here: '%s'\n", LogText(result.key).c_str());
  }
  ConverterLog("Error: Cannot set shader: '%s'\n", LogText(result.key).c_str());
  return false;
}

// ---------------------------------------------------------------------------------------------
// Parameters

Int32 ShaderBuilder::EnumValue(const XmlParam& param) const {
  // The lookup depends on the record's version, as the same text may be listed per version.
  // Callers treat a negative result as not found.
  return _reader->GetEnumValue(*_version, param.type, param.value);
}

// Numbers, vectors and other non-string values go in unchanged. A string must be an enum text or a
// file parameter; anything else is reported and the node keeps its value.
Bool ShaderBuilder::SetValue(BaseList2D* node, Int32 id, const ShaderRoot& root, const XmlParam& param,
                             const String& name) {
  if (param.value.GetType() != GeDataType::String) {
    SetNodeParameter(node, id, param.value);
    return true;
  }
  if (IsEnumKind(param.type)) {
    const Int32 value = EnumValue(param);
    if (value < 0) {
      ConverterLog("Error: Not found enum value: %s_%s\n", LogText(root.name).c_str(), LogText(name).c_str());
      return false;
    }
    SetNodeParameter(node, id, GeData(value));
    return true;
  }
  if (IsFileParam(name, param)) {
    SetNodeParameter(node, id, param.value);
    return true;
  }
  ConverterLog("Error: Unknown string parameter: %s_%s %s\n", LogText(root.name).c_str(), LogText(name).c_str(),
               LogText(param.value.GetString()).c_str());
  return false;
}

// Handles one parameter, where SetShaderParams walks a whole root. A true result for a key list
// means the list was processed; single keys that failed are just logged.
Bool ShaderBuilder::SetShaderParameter(const ShaderRoot& root, BaseShader* node, const XmlParam& param,
                                       const String& name) {
  if (param.c4dId == 0) {
    CheckIdlessParameter(root, name);
    return false;
  }
  if (param.value.GetType() == GeDataType::String && param.type > 1000) {
    const String& text = param.value.GetString();
    // An empty list is valid and leaves the parameter unset, without a message.
    if (!text.Content()) return true;
    const tolvek_Vector<String> keys = SplitString(text, String(","));
    for (UInt32 i = 0; i < keys.GetCount(); ++i) {
      ShaderResult result = BuildShader(keys[i], false, String(), nullptr);
      if (!SetOnShader(node, param, result)) {
        ConverterLog("Error: Cannot set shader: %s_%s %s\n", LogText(root.name).c_str(), LogText(name).c_str(),
                     LogText(keys[i]).c_str());
      }
    }
    return true;
  }
  return SetValue(node, param.c4dId, root, param, name);
}

// Applies the parameters of the named root to the same node, so no new shader arises. A Nil value
// counts as nothing to do; a string without a matching root is an error.
Bool ShaderBuilder::SetOnSubstructure(const ShaderRoot& root, BaseShader* node, const XmlParam& param,
                                      const String& name) {
  if (param.value.GetType() == GeDataType::Nil) return true;
  const ShaderRoot* sub =
      param.value.GetType() == GeDataType::String ? FindShaderRoot(*_tree, param.value.GetString()) : nullptr;
  if (!sub) {
    ConverterLog("Error: Cannot set SubShader: %s_%s\n", LogText(root.name).c_str(), LogText(name).c_str());
    return false;
  }
  // This path returns to SetShaderParams without passing through BuildShader, so it needs its own
  // guard. A substructure that names itself would otherwise recurse without end.
  Visit visit(*this, param.value.GetString());
  if (visit.Refused()) return false;
  return SetShaderParams(*sub, node);
}

// Splits parameters by id first. With an id, strings of a type above 1000 are key lists and the
// rest are values; without one, the parameter is a substructure or gets reported. Returns true
// even if single parameters failed.
Bool ShaderBuilder::SetShaderParams(const ShaderRoot& root, BaseShader* node) {
  for (const ParamTable::Entry& entry : root.params) {
    const XmlParam& param = entry.value;
    if (param.c4dId != 0) {
      if (param.value.GetType() == GeDataType::String && param.type > 1000) {
        const tolvek_Vector<String> keys = SplitString(param.value.GetString(), String(","));
        for (UInt32 i = 0; i < keys.GetCount(); ++i) {
          // Each key gets its own result, which frees its object at the end of the pass if
          // SetOnShader did not take it.
          ShaderResult result = BuildShader(keys[i], false, String(), nullptr);
          if (!SetOnShader(node, param, result)) {
            ConverterLog("Error: Cannot set shader: %s_%s %s\n", LogText(root.name).c_str(),
                         LogText(entry.key).c_str(), LogText(keys[i]).c_str());
          }
        }
      } else {
        SetValue(node, param.c4dId, root, param, entry.key);
      }
    } else if (IsSubstructure(param.type)) {
      SetOnSubstructure(root, node, param, entry.key);
    } else {
      CheckIdlessParameter(root, entry.key);
    }
  }
  return true;
}

void ShaderBuilder::CheckIdlessParameter(const ShaderRoot& root, const String& name) {
  // For this kind the three names are expected to come without an id, so they raise no message.
  if (root.kind == 1019 && (name == String("ALPHAONLY") || name == String("MIRRORX") || name == String("MIRRORY"))) {
    return;
  }
  ConverterLog("Error: parameter without ID: %s_%s\n", LogText(root.name).c_str(), LogText(name).c_str());
}

// Parent parameters are stored with the shader's root but come from the place that refers to it,
// marked by a nonzero ownerKind.
Bool ShaderBuilder::ApplyParentParameters(const ShaderRoot& root, BaseShader* node) {
  for (const ParamTable::Entry& entry : root.parentParams) {
    const XmlParam& param = entry.value;
    if (param.ownerKind == 0) {
      ConverterLog("Error: This is not Parent Parameter: %s_%s\n", LogText(root.name).c_str(),
                   LogText(entry.key).c_str());
    } else if (param.c4dId == 0) {
      ConverterLog("Error: Parent Parameter without ID: %s_%s\n", LogText(root.name).c_str(),
                   LogText(entry.key).c_str());
    } else if (param.ownerKind == 1012) {
      // Values from this owner must be floats; another type is reported and not converted.
      if (param.value.GetType() == GeDataType::Float) {
        SetNodeParameter(node, param.c4dId, param.value);
      } else {
        ConverterLog("Error: Wrong Parent Parameter type: %s_%s\n", LogText(root.name).c_str(),
                     LogText(entry.key).c_str());
      }
    } else if (param.type == 1010) {
      // Checks the image alpha settings; nothing is set on the node in this branch.
      CheckImageAlpha(param);
    }
  }
  return true;
}

BaseShader* ShaderBuilder::BuildSimpleShader(const ShaderRoot& root, const String& key, Bool inLayer) {
  (void)key;
  if (root.c4dShaderId == 0) {
    ConverterLog("Error: Shader alloc is null: %s\n", LogText(root.name).c_str());
    return nullptr;
  }
  BaseShader* node = BaseShader::Alloc(root.c4dShaderId);
  if (!node) {
    ConverterLog("Error: Cannot allocate shader: %s\n", LogText(root.name).c_str());
    return nullptr;
  }
  // Parent parameters go first, so if both sets use the same id, the root's own value wins. Inside
  // a layer they are left off the node.
  if (!inLayer) ApplyParentParameters(root, node);
  SetShaderParams(root, node);
  // The caller owns the new node; BuildShader puts it into its result at once.
  return node;
}

}  // namespace scenedoc
