// Variation shaders: settings from group roots and one texture entry per texture root.
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlShader.h"
#include "c4d_baseshader.h"
#include "c4d_variationshader.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

namespace {

// Kinds 1043 and 1044 are left out on purpose: they are the texture root and the texture list,
// which AddVariationTexture and AddVariationTextures read.
Bool IsGroupKind(Int32 kind) { return kind == 1042 || (kind >= 1045 && kind <= 1048); }


}  // namespace

// Settings with an id go straight to the shader, while group parameters lead through
// ApplyVariationBlock and AddVariationTextures to the single textures. The caller owns the
// returned shader, and errors in groups are only logged.
BaseShader* ShaderBuilder::BuildVariationShader(const ShaderRoot& root, const String& key, Bool inLayer) {
  BaseShader* node = BaseShader::Alloc(SHADER_VARIATION);
  if (!node) {
    ConverterLog("Error: Cannot allocate Variation Shader: %s\n", LogText(key).c_str());
    return nullptr;
  }
  VariationShaderData* data = dynamic_cast<VariationShaderData*>(node->GetNodeData());
  // The cast gives null if the node data is of another type. Without it no texture can be added,
  // so the new node is freed again.
  if (!data) {
    ConverterLog("Cannot access variation shader: %s\n", LogText(key).c_str());
    BaseShader::Free(node);
    return nullptr;
  }
  if (!inLayer) ApplyParentParameters(root, node);
  // Counts the textures accepted over all groups; it is passed by reference down to
  // AddVariationTextures.
  Int32 counter = 0;
  for (const ParamTable::Entry& entry : root.params) {
    const XmlParam& param = entry.value;
    if (param.c4dId != 0) {
      SetShaderParameter(root, node, param, entry.key);
    } else if (IsGroupKind(param.type)) {
      if (param.value.GetType() != GeDataType::String) continue;
      const tolvek_Vector<String> keys = SplitString(param.value.GetString(), String(","));
      Bool applied = false;
      if (keys.GetCount() == 1) {
        // A group parameter must name exactly one root; a list of two keys is refused whole
        // instead of taking the first.
        applied = ApplyVariationBlock(node, keys[0], data, counter);
      } else {
        ConverterLog("Error: Wrong shader count: %s_%s %u\n", LogText(root.name).c_str(), LogText(entry.key).c_str(),
                     keys.GetCount());
      }
      if (!applied) LogRootParam("Error: Variation SubShader error: %s_%s\n", root, entry.key);
    } else {
      CheckIdlessParameter(root, entry.key);
    }
  }
  // The entry the shader was made with goes once textures of the record took its place.
  if (counter > 0 && data->GetTextureCount() > counter) data->RemoveTexture(0);
  return node;
}

// Reads one group root. False means the root is missing or of the wrong kind; trouble with single
// textures is logged further down and does not change the result.
Bool ShaderBuilder::ApplyVariationBlock(BaseShader* node, const String& key, VariationShaderData* data,
                                        Int32& counter) {
  const ShaderRoot* root = FindShaderRoot(*_tree, key);
  if (!root) {
    ConverterLog("Error: Not found shader in tree: %s\n", LogText(key).c_str());
    return false;
  }
  if (!IsGroupKind(root->kind)) {
    ConverterLog("Error: This is not Vari Shader: %s\n", LogText(key).c_str());
    return false;
  }
  for (const ParamTable::Entry& entry : root->params) {
    const XmlParam& param = entry.value;
    if (param.c4dId != 0) {
      SetShaderParameter(*root, node, param, entry.key);
    } else if (param.type == 1044 && param.value.GetType() == GeDataType::String) {
      const tolvek_Vector<String> keys = SplitString(param.value.GetString(), String(","));
      if (keys.GetCount() == 1) {
        // The result is not needed: AddVariationTextures logs its own failures, and the counter
        // rises only for textures that were taken.
        AddVariationTextures(keys[0], data, counter);
      } else {
        ConverterLog("Error: Wrong shader count: %s_%s %u\n", LogText(root->name).c_str(), LogText(entry.key).c_str(),
                     keys.GetCount());
      }
    } else {
      CheckIdlessParameter(*root, entry.key);
    }
  }
  return true;
}

Bool ShaderBuilder::AddVariationTextures(const String& key, VariationShaderData* data, Int32& counter) {
  const ShaderRoot* root = FindShaderRoot(*_tree, key);
  if (!root) {
    ConverterLog("Error: Not found shader in tree: %s\n", LogText(key).c_str());
    return false;
  }
  if (root->kind != 1044) {
    ConverterLog("Error: This is not VSH Shader: %s\n", LogText(key).c_str());
    return false;
  }
  for (const ParamTable::Entry& entry : root->params) {
    const XmlParam& param = entry.value;
    if (param.type == 1043) {
      if (param.value.GetType() != GeDataType::String) continue;
      const tolvek_Vector<String> keys = SplitString(param.value.GetString(), String(","));
      for (UInt32 i = 0; i < keys.GetCount(); ++i) {
        // Counting only accepted textures matters, as BuildVariationShader compares the counter
        // with the number of entries.
        if (AddVariationTexture(keys[i], data)) ++counter;
      }
    } else {
      CheckIdlessParameter(*root, entry.key);
    }
  }
  return true;
}

// Collects the link, the active switch and the weight of one root into an entry, then offers it to
// the shader data. Wrong data for one of these is logged and the entry is still offered.
Bool ShaderBuilder::AddVariationTexture(const String& key, VariationShaderData* data) {
  const ShaderRoot* root = FindShaderRoot(*_tree, key);
  if (!root) {
    ConverterLog("Error: Not found shader in tree: %s\n", LogText(key).c_str());
    return false;
  }
  if (root->kind != 1043) {
    ConverterLog("Error: This is not Vari Shader: %s\n", LogText(key).c_str());
    return false;
  }
  VariationTexture texture;
  // Owns the shader until the entry is accepted, so every earlier return frees it.
  ShaderResult built;
  for (const ParamTable::Entry& entry : root->params) {
    const XmlParam& param = entry.value;
    switch (param.c4dId) {
      case VARIATION_TEXTURE_LINK: {
        if (param.value.GetType() != GeDataType::String) break;
        const tolvek_Vector<String> keys = SplitString(param.value.GetString(), String(","));
        if (keys.GetCount() == 1) {
          ShaderResult result = BuildShader(keys[0], false, String(), nullptr);
          // A gradient or spline made here has no place in an entry; the result frees it.
          if (result.kind == SHADERRESULT_SHADER && result.shader && !built.shader) {
            // Only the first shader is kept. One from a later link stays in its own result and is
            // freed with it.
            built.shader = result.ReleaseShader();
            built.kind = SHADERRESULT_SHADER;
          }
        } else {
          ConverterLog("Error: Wrong shader count: %s_%s %u\n", LogText(root->name).c_str(),
                       LogText(entry.key).c_str(), keys.GetCount());
        }
        // Tests what has been kept so far, so a link that fails after an earlier one gave a shader
        // is not reported here.
        if (!built.shader) LogRootParam("Error: SubShader error: %s_%s\n", *root, entry.key);
        break;
      }
      case VARIATION_TEXTURE_ACTIVE:
        if (param.value.GetType() == GeDataType::Int32) {
          texture.active = param.value.GetInt32() != 0;
        } else {
          LogRootParam("Error: Wrong VariShader 'ACT' data: %s_%s\n", *root, entry.key);
        }
        break;
      case VARIATION_TEXTURE_WEIGHT:
        if (param.value.GetType() == GeDataType::Float) {
          texture.weight = param.value.GetFloat();
        } else {
          LogRootParam("Error: Wrong VariShader 'PRO' data: %s_%s\n", *root, entry.key);
        }
        break;
      // Parameters without an id arrive here too, since 0 is none of the three cases.
      default:
        ConverterLog("Error: Unknown parameter Id in VariationData: %d %s\n", param.c4dId, LogText(entry.key).c_str());
        break;
    }
  }
  // The entry only borrows the pointer. ReleaseShader may follow only after AddTexture has
  // accepted, or a refused shader would have no owner left.
  texture.shader = built.shader;
  if (!data->AddTexture(texture)) return false;  // the refused shader goes with the result
  built.ReleaseShader();
  return true;
}

}  // namespace scenedoc
