// Layer shaders: their layer lists with folders, shader layers and effects, and the image-alpha
// switches of a layer.
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlShader.h"
#include "c4d_baseshader.h"
#include "c4d_blendlayer.h"
#include "c4d_blendlayer_effects.h"
#include "c4d_gradient.h"
#include "c4d_layershader.h"
#include "c4d_link.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

namespace {


// Layer kind of a layer root, 0 for none.
Int32 LayerKind(const ShaderRoot& root) {
  // Three sources are tried in order. With parentKind 2001 the shader id is itself the layer kind,
  // a root of kind 1014 is a folder and gives 1, and anything else that has a shader id gives 2, a
  // layer that holds a shader.
  Int32 kind = 0;
  if (root.parentKind == 2001) {
    kind = root.c4dShaderId;
  } else if (root.kind == 1014) {
    kind = 1;
  } else if (root.c4dShaderId != 0) {
    kind = 2;
  }
  // Only the first source can leave the range, since the others give 0, 1 or 2. A parentKind of
  // 2001 with id 6 gives 6, with id 12 it gives 0, which AddBlendLayer reports as an unknown layer
  // type.
  return kind >= 1 && kind <= 10 ? kind : 0;
}

// The key of the image-alpha root a parent parameter names; empty for any other parameter.
String ImageAlphaKey(const XmlParam& param) {
  // Both the type and the data type must fit. Callers test the result with Content(), so an empty
  // string under type 1010 counts as no key at all.
  if (param.type == 1010 && param.value.GetType() == GeDataType::String) return param.value.GetString();
  return String();
}


}  // namespace

// Reads the four switches of an image-alpha root by name. Errors are logged and never stop the
// caller: a root of another kind, a missing switch or one of the wrong type leaves the field as
// the struct was made, and the values are returned anyway.
ImageAlphaValues ReadImageAlpha(const ShaderRoot& root) {
  ImageAlphaValues values;
  if (root.kind != 1010) {
    ConverterLog("Error: ShaderRoot is not ImgAlpha: %s\n", LogText(root.name).c_str());
    return values;
  }
  // Ties a parameter name to the field it fills through a member pointer, so one loop serves all
  // four switches. A new switch needs a row here, a higher expected count at the end of the
  // function and a bit in MakeImgAlphaFlags.
  struct Switch {
    const Char* name;
    Int32 ImageAlphaValues::*field;
    const Char* message;
  };
  static const Switch kSwitches[] = {
      {"INVIMAGE", &ImageAlphaValues::invImage, "Error: Wrong ImgAlpha 'InvImage' data: %s_%s\n"},
      {"USEALPHA", &ImageAlphaValues::useAlpha, "Error: Wrong ImgAlpha 'UseAlpha' data: %s_%s\n"},
      {"INVALPHA", &ImageAlphaValues::invAlpha, "Error: Wrong ImgAlpha 'InvAlpha' data: %s_%s\n"},
      {"ALPFRMRGB", &ImageAlphaValues::alphaFromRgb, "Error: Wrong ImgAlpha 'AlpFrmRGB' data: %s_%s\n"},
  };
  for (const ParamTable::Entry& entry : root.params) {
    for (const Switch& item : kSwitches) {
      if (entry.key != String(item.name)) continue;
      if (entry.value.value.GetType() == GeDataType::Int32) {
        // Only Int32 data is taken and counted. A switch of another type is logged here and then
        // again, as part of the incomplete set, by the count check after the loop.
        values.*item.field = entry.value.value.GetInt32();
        ++values.accepted;
      } else {
        LogRootParam(item.message, root, entry.key);
      }
    }
  }
  if (values.accepted != 4) ConverterLog("Error: Cannot found all ImgAlpha parameter: %s\n", LogText(root.name).c_str());
  return values;
}

// Packs the switches into one integer parameter. Inverted alpha sets 6, which is 4 plus the 2 of
// useAlpha, so it turns the alpha on even if useAlpha is 0. With invImage and invAlpha set the
// result is 1 | 6 = 7; with all four it is 15.
GeData ShaderBuilder::MakeImgAlphaFlags(const ImageAlphaValues& values) {
  Int32 flags = 0;
  if (values.invImage) flags |= 1;
  if (values.useAlpha) flags |= 2;
  if (values.invAlpha) flags |= 6;
  if (values.alphaFromRgb) flags |= 8;
  return GeData(flags);
}

// A null result has two meanings: the parameter names no image-alpha root, which is silent, or the
// named root is not in the tree, which is logged. The kind of the root is left to ReadImageAlpha
// to check.
const ShaderRoot* ShaderBuilder::FindImageAlphaRoot(const XmlParam& param) {
  const String key = ImageAlphaKey(param);
  if (!key.Content()) return nullptr;
  const ShaderRoot* root = FindShaderRoot(*_tree, key);
  if (!root) ConverterLog("Error: Not found ImgAlpha shader in tree: %s\n", LogText(key).c_str());
  return root;
}

// Sets nothing. It reads the root only for the messages ReadImageAlpha logs, and fails only when a
// named root is not in the tree; a parameter that names none passes.
Bool ShaderBuilder::CheckImageAlpha(const XmlParam& param) {
  if (!ImageAlphaKey(param).Content()) return true;
  const ShaderRoot* root = FindImageAlphaRoot(param);
  if (!root) return false;
  ReadImageAlpha(*root);
  return true;
}

// Unlike CheckImageAlpha, a parameter without a key is a failure here, so the caller tests for
// type 1010 first.
Bool ShaderBuilder::SetLayerImageAlpha(const XmlParam& param, BlendLayer* layer) {
  const ShaderRoot* root = FindImageAlphaRoot(param);
  if (!root) return false;
  layer->SetParameter(param.c4dId, MakeImgAlphaFlags(ReadImageAlpha(*root)));
  return true;
}

// The caller owns the returned shader. Once the node exists, a sub-shader that cannot be added is
// only logged, and the rest of the list is still built.
BaseShader* ShaderBuilder::BuildLayerShader(const ShaderRoot& root, const String& key, Bool inLayer) {
  if (root.c4dShaderId != SHADER_LAYER) {
    ConverterLog("Error: This is not Layer Shader: %s\n", LogText(key).c_str());
    return nullptr;
  }
  BaseShader* node = BaseShader::Alloc(SHADER_LAYER);
  if (!node) {
    ConverterLog("Error: Cannot allocate Layer Shader: %s\n", LogText(key).c_str());
    return nullptr;
  }
  iBlendDataType* data = NewBlendData();
  if (!data) {
    ConverterLog("Error: Cannot create Layer List: %s\n", LogText(key).c_str());
    // Nothing else holds the node yet, so it has to be freed before returning.
    BaseShader::Free(node);
    return nullptr;
  }
  // Inside a layer the parent parameters belong to the layer, and AddBlendLayer sets them there
  // through ApplyLayerParentParameters.
  if (!inLayer) ApplyParentParameters(root, node);
  // Raised before each use, so the first layer gets number 2: the list "a,b" gives 2 and 3. A key
  // that fails still uses up its number.
  Int32 counter = 1;
  for (const ParamTable::Entry& entry : root.params) {
    if (entry.key == String("SHADERS")) {
      if (entry.value.value.GetType() != GeDataType::String) continue;
      const tolvek_Vector<String> keys = SplitString(entry.value.value.GetString(), String(","));
      for (UInt32 i = 0; i < keys.GetCount(); ++i) {
        ++counter;
        if (!AddBlendLayer(node, data, keys[i], counter)) {
          ConverterLog("Error: Cannot set Layer SubShader: %s_%s %s\n", LogText(root.name).c_str(),
                       LogText(entry.key).c_str(), LogText(keys[i]).c_str());
        }
      }
    } else {
      SetShaderParameter(root, node, entry.value, entry.key);
    }
  }
  // The list is handed to the node while data still exists; FreeBlendData has to stay after this.
  const GeData layers(CUSTOMDATATYPE_BLEND, data->GetLayers());
  if (layers.GetType() != GeDataType::Nil) node->SetParameter(LAYERSHADER_LAYERS, layers);
  FreeBlendData(data);
  return node;
}

// Adds one layer to data and fills it according to its kind. Folders call this again for their own
// keys with a separate list but the same node, so the shaders of nested layers also hang under the
// one layer shader.
Bool ShaderBuilder::AddBlendLayer(BaseShader* node, iBlendDataType* data, const String& key, Int32 number) {
  const ShaderRoot* root = FindShaderRoot(*_tree, key);
  if (!root) {
    ConverterLog("Error: Not found Layer SubShader in tree: %s\n", LogText(key).c_str());
    return false;
  }
  Bool result = false;
  const Int32 kind = LayerKind(*root);
  // A root without a usable kind adds nothing. If AddLayer returns null, result stays false and
  // the message at the end reports it.
  BlendLayer* layer = kind ? data->GetLayers()->AddLayer(kind, number, true) : nullptr;
  if (!kind) {
    ConverterLog("Error: Unknown LayerType: %s\n", LogText(key).c_str());
  } else if (layer) {
    switch (kind) {
      case 1: {
        // A folder listing itself, directly or through other folders, is cut here.
        Visit visit(*this, key);
        // The visit lives until the end of this case and so covers the recursive calls below. A
        // refusal leaves result false, which ends in the message after the switch.
        if (visit.Refused()) break;
        ApplyLayerParentParameters(*root, layer);
        SetLayerParams(*root, layer);
        // Children are collected in a temporary list, because AddBlendLayer works on an
        // iBlendDataType; TakeLayers then hands them to the folder, and the temporary list is
        // freed.
        iBlendDataType* children = NewBlendData();
        if (!children) return false;
        // Numbering starts afresh in each folder, again with 2 for the first child.
        Int32 childCounter = 1;
        for (const ParamTable::Entry& entry : root->params) {
          if (entry.key != String("SHADERS") || entry.value.value.GetType() != GeDataType::String ||
              entry.value.type <= 1000) {
            continue;
          }
          const tolvek_Vector<String> keys = SplitString(entry.value.value.GetString(), String(","));
          // A failing child has logged itself, and the folder still counts as set.
          for (UInt32 i = 0; i < keys.GetCount(); ++i) AddBlendLayer(node, children, keys[i], ++childCounter);
        }
        static_cast<BlendFolder*>(layer)->GetChildren()->TakeLayers(children->GetLayers());
        FreeBlendData(children);
        result = true;
        break;
      }
      case 2: {
        ApplyLayerParentParameters(*root, layer);
        if (root->parentKind == 1012) {
          ShaderResult built = BuildShader(key, true, String(), nullptr);
          if (built.kind == SHADERRESULT_SHADER && built.shader) {
            // ReleaseShader takes the shader out of the result, which would otherwise free it at
            // the end of the block. The node takes it in before the layer links to it.
            BaseShader* shader = built.ReleaseShader();
            shader->InsertUnderLast(node);
            if (BaseLink* link = static_cast<BlendShader*>(layer)->GetLink()) link->SetLink(shader);
          } else {
            ConverterLog("Error: TypeShader shader error: '%s'\n", LogText(key).c_str());
          }
          // Also true when no shader could be built: the layer then stays without a link and only
          // the message above tells of it.
          result = true;
        }
        break;
      }
      case 6: {
        ApplyLayerParentParameters(*root, layer);
        SetLayerParams(*root, layer);
        // SetLayerParams passes over strings of type above 1000 that are not enumerations. Here
        // such strings are keys, and each must name exactly one shader that builds to a gradient.
        for (const ParamTable::Entry& entry : root->params) {
          const XmlParam& param = entry.value;
          if (param.c4dId == 0 || param.value.GetType() != GeDataType::String || param.type <= 1000) continue;
          const tolvek_Vector<String> keys = SplitString(param.value.GetString(), String(","));
          Bool set = false;
          if (keys.GetCount() == 1) {
            ShaderResult built = BuildShader(keys[0], true, String(), nullptr);
            if (built.kind == SHADERRESULT_GRADIENT && built.gradient) {
              static_cast<BlendEffectColorize*>(layer)->GetGradient() = GeData(CUSTOMDATATYPE_GRADIENT, built.gradient);
              set = true;
            }
          } else {
            ConverterLog("Error: Wrong shader count: %s_%s %u\n", LogText(root->name).c_str(),
                         LogText(entry.key).c_str(), keys.GetCount());
          }
          if (!set) LogRootParam("Error: TypeColorize shader error: %s_%s\n", *root, entry.key);
        }
        result = true;
        break;
      }
      case 3:
      case 4:
      case 5:
        ApplyLayerParentParameters(*root, layer);
        SetLayerParams(*root, layer);
        result = true;
        break;
      default:
        // LayerKind ends at 10, so kinds 7 to 10 arrive here. They take their own parameters but
        // no parent parameters.
        SetLayerParams(*root, layer);
        result = true;
        break;
    }
  }
  if (!result) ConverterLog("Error: Cannot set LayerSubShader: '%s'\n", LogText(key).c_str());
  return result;
}

void ShaderBuilder::SetLayerValue(const ShaderRoot& root, BlendLayer* layer, const XmlParam& param,
                                  const String& name) {
  if (param.value.GetType() != GeDataType::String) {
    // Nil means no value was given, so the layer keeps its own.
    if (param.value.GetType() != GeDataType::Nil) layer->SetParameter(param.c4dId, param.value);
    return;
  }
  // A string is the name of an enumeration value; a negative number from EnumValue means the name
  // was not found.
  const Int32 value = EnumValue(param);
  if (value >= 0) {
    layer->SetParameter(param.c4dId, GeData(value));
  } else {
    LogRootParam("Error: Not found enum value: %s_%s\n", root, name);
  }
}

Bool ShaderBuilder::ApplyLayerParentParameters(const ShaderRoot& root, BlendLayer* layer) {
  for (const ParamTable::Entry& entry : root.parentParams) {
    const XmlParam& param = entry.value;
    if (param.ownerKind == 0) {
      LogRootParam("Error: This is not Parent Parameter: %s_%s\n", root, entry.key);
    } else if (param.c4dId == 0) {
      LogRootParam("Error: Parent Parameter without ID: %s_%s\n", root, entry.key);
    } else if (param.ownerKind != 1011) {
      // Parent parameters of another owner kind are not meant for the layer and are passed over
      // without a message.
      continue;
    } else if (param.value.GetType() != GeDataType::String || IsEnumKind(param.type)) {
      // Enumerations are strings too, so they are sorted out before a string is tried as an
      // image-alpha key.
      SetLayerValue(root, layer, param, entry.key);
    } else if (param.type == 1010) {
      if (!SetLayerImageAlpha(param, layer)) LogRootParam("Error: Cannot set Layer ImgAlpha Shader: %s_%s\n", root, entry.key);
    } else {
      ConverterLog("Error: Unknown string Parent Parameter: %s_%s %s\n", LogText(root.name).c_str(),
                   LogText(entry.key).c_str(), LogText(param.value.GetString()).c_str());
    }
  }
  return true;
}

Bool ShaderBuilder::SetLayerParams(const ShaderRoot& root, BlendLayer* layer) {
  for (const ParamTable::Entry& entry : root.params) {
    const XmlParam& param = entry.value;
    if (param.c4dId != 0) {
      if (param.value.GetType() != GeDataType::String || IsEnumKind(param.type)) {
        SetLayerValue(root, layer, param, entry.key);
      } else if (param.type <= 1000) {
        if (IsFileParam(entry.key, param)) {
          // Of the plain strings only file parameters are set; others are logged. Strings of type
          // above 1000 get neither, since they are keys that the folder and gradient cases of
          // AddBlendLayer read themselves.
          layer->SetParameter(param.c4dId, param.value);
        } else {
          ConverterLog("Error: Unknown string parameter: %s_%s %s\n", LogText(root.name).c_str(),
                       LogText(entry.key).c_str(), LogText(param.value.GetString()).c_str());
        }
      }
    } else if (!(root.kind == 1014 && entry.key == String("SHADERS"))) {
      // The SHADERS list of a folder has no id by design and is read by AddBlendLayer, so it is
      // kept away from this check.
      CheckIdlessParameter(root, entry.key);
    }
  }
  return true;
}

}  // namespace scenedoc
