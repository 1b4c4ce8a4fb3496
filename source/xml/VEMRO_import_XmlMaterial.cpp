// Material creation: the standard material (and the grass material where the record asks for it)
// named after the record's index, with the channel tree applied to it.
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlShader.h"
#include "c4d_basematerial.h"
#include "c4d_gradient.h"
#include "c4d_material.h"
#include "c4d_splinedata.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

namespace {

// Turns one record into material objects and writes its channel parameters onto them.
// CreateMaterials gathers channel groups into a tree, fills it, allocates the material and hands
// both to ApplyChannelTree; the grass material takes the same path with a tree of its own.
// ApplyChannelTree sorts parameters by id, value type and type number into plain values, enum
// values, file strings and keys of shader roots, and gives those keys to a ShaderBuilder. The
// SetNode helpers store values, gradients and splines and also serve the shader building. Legacy
// reflectance is converted last, from the settings already written.
constexpr Int32 MATERIAL_GRASS = 1028461;
constexpr Int32 GRASS_CHANNEL_NUMBER = 21;
// The first file version whose materials hold reflectance layers.
constexpr Int32 kFirstLayeredFileVersion = 16000;

void LogChannelParam(const Char* format, const String& channel, const String& param) {
  ConverterLog(format, LogText(channel).c_str(), LogText(param).c_str());
}

}  // namespace

// Refuses a Nil value, so a parameter without a value leaves the node's own setting as it was.
Bool SetNodeParameter(BaseList2D* node, Int32 id, const GeData& value) {
  if (!node || value.GetType() == GeDataType::Nil) return false;
  return node->SetParameter(ParameterPath(id), value, 0);
}

// Writes through the data container. The caller keeps the gradient: a ShaderResult still holds it
// after the store and frees it in its destructor.
Bool SetNodeGradient(BaseList2D* node, Int32 id, const Gradient* gradient) {
  if (!node || !gradient) return false;
  return node->GetDataInstance()->SetParameterByPath(ParameterPath(id), GeData(CUSTOMDATATYPE_GRADIENT, gradient));
}

Bool SetNodeSpline(BaseList2D* node, Int32 id, const SplineData* spline) {
  if (!node || !spline) return false;
  return node->GetDataInstance()->SetParameterByPath(ParameterPath(id), GeData(CUSTOMDATATYPE_SPLINE, spline));
}

// Fills members of the processor: tree and material, and for grass grassTree and grassMaterial. A
// failed allocation is logged, and the grass part still runs.
Int32 MaterialProcessor::CreateMaterials() {
  builder.BeginTree();
  for (const auto& group : groups.channelGroups) {
    // CHGRA is kept out of the standard tree because its parameters belong to the grass material.
    // With grassState 0 the group is not used at all.
    if (group.key != String("CHGRA")) builder.AddToDefaultTree(tree, group.key);
  }
  // The keys are copied before any channel is filled, and each is looked up again. FillChannel
  // receives the whole tree, so the loop must not depend on iterators into tree.channels.
  for (const String& key : [&] {
         std::vector<String> keys;
         for (const auto& channel : tree.channels) keys.push_back(channel.key);
         return keys;
       }()) {
    if (auto* channel = tree.channels.Find(key)) builder.FillChannel(tree, channel->value);
  }
  material = BaseMaterial::Alloc(CHUNK_MATERIAL_STANDARD);
  if (material) {
    material->SetName(String::FromInt32(index));
    ApplyChannelTree(tree, material);
    // Must follow ApplyChannelTree: the conversion reads the material's data container, which
    // holds the record's reflection and specular settings only once they have been applied.
    ConvertLegacyReflectance();
  } else {
    ConverterLog("Error: cannot allocate material: %s\n", LogText(name).c_str());
  }
  if (grassState != 0) {
    // Starts the builder again, so that the grass tree is not built as a continuation of the
    // standard one.
    builder.BeginTree();
    if (groups.channelGroups.Find(String("CHGRA"))) builder.AddToDefaultTree(grassTree, String("CHGRA"));
    for (auto& channel : grassTree.channels) builder.FillChannel(grassTree, channel.value);
    CreateGrassMaterial();
  }
  return 1;
}

void MaterialProcessor::ConvertLegacyReflectance() {
  // Versions before 1_5 describe reflection and specular as plain material settings (channels
  // "CHREF" and "CHSPE"). The file keeps them only as reflectance layers, so they are turned into
  // layers as a material of an old file is when it is read. A record that names neither channel
  // keeps the new material's own layers.
  if (!selected.IsOlderThan(XmlVersion(1, 5))) return;
  // Either channel alone is enough to go on. With both missing, converting would replace the
  // default layers with nothing from the record to base them on.
  if (!tree.channels.Find(String("CHREF")) && !tree.channels.Find(String("CHSPE"))) return;
  auto* standard = dynamic_cast<Material*>(material);
  if (!standard) return;
  standard->GetReflections()->ConvertOnRead(*standard->GetDataInstance(), false, kFirstLayeredFileVersion);
}

// Names the material after the same index as the standard one: index 7 gives "7" and "7_grass".
// Returns 0 if the allocation fails, and grassMaterial is then null.
Int32 MaterialProcessor::CreateGrassMaterial() {
  grassMaterial = BaseMaterial::Alloc(MATERIAL_GRASS);
  if (!grassMaterial) {
    ConverterLog("Error: cannot allocate material: %s\n", LogText(name).c_str());
    return 0;
  }
  grassMaterial->SetName(String::FromInt32(index) + String("_grass"));
  return ApplyChannelTree(grassTree, grassMaterial);
}

Int32 MaterialProcessor::ApplyChannelTree(ChannelTree& channelTree, BaseMaterial* target) {
  // One builder serves the whole tree, so its build budget and visit list span all channels of
  // this material. The grass material gets a fresh builder and a full budget.
  ShaderBuilder shaders(reader, &channelTree, &selected);
  // Null when the target is not a Material; reflectance roots are then built without one.
  Material* standard = dynamic_cast<Material*>(target);
  for (const auto& channel : channelTree.channels) {
    const String& channelName = channel.key;
    for (const ParamTable::Entry& entry : channel.value.params) {
      const XmlParam& param = entry.value;
      const String& paramName = entry.key;
      const Bool isString = param.value.GetType() == GeDataType::String;
      if (param.c4dId == 0) {
        if (param.type >= MAPTYPE_REFLAYER_FIRST && param.type <= MAPTYPE_REFLAYER_LAST) {
          if (!isString) continue;
          const tolvek_Vector<String> parts = SplitString(param.value.GetString(), String(","));
          if (parts.GetCount() == 1) {
            // Reflectance parameters have no id, since layers are not linked under one. The
            // parameter's name goes along as the referring name, and the material is passed
            // because it is the one that owns the layers.
            ShaderResult result = shaders.BuildShader(parts[0], false, paramName, standard);
            if (!shaders.SetOnMaterial(target, param.c4dId, result)) {
              ConverterLog("Error: Cannot set shader: %s_%s %s\n", LogText(channelName).c_str(),
                           LogText(paramName).c_str(), LogText(parts[0]).c_str());
            }
          } else {
            ConverterLog("Error: Wrong shader count: %s_%s %u\n", LogText(channelName).c_str(),
                         LogText(paramName).c_str(), parts.GetCount());
          }
        } else if (!(channel.value.channelNumber == GRASS_CHANNEL_NUMBER && paramName == String("STATE"))) {
          // STATE in the grass channel is expected to have no id and passes quietly; another
          // id-less name in channel 21 is reported here.
          LogChannelParam("Error: parameter without ID: %s_%s\n", channelName, paramName);
        }
      } else if (!isString) {
        if (param.value.GetType() != GeDataType::Nil) target->SetParameter(ParameterPath(param.c4dId), param.value, 0);
      } else if (param.type >= MAPTYPE_ENUM_FIRST && param.type <= MAPTYPE_ENUM_LAST) {
        const String& text = param.value.GetString();
        // An empty text skips the lookup and ends in the same message as an unknown one. A
        // negative enum value counts as not found too.
        const EnumValue* value =
            text.Content() ? reader->GetDatabase()->FindEnumValue(selected.key, param.type, text) : nullptr;
        if (value && value->value >= 0) {
          target->SetParameter(ParameterPath(param.c4dId), GeData(value->value), 0);
        } else {
          LogChannelParam("Error: Not found enum value: %s_%s\n", channelName, paramName);
        }
      } else if (param.type <= 1000) {
        // Type numbers up to 1000 hold no shader keys, so a string here is accepted only as a file
        // parameter.
        if (IsFileParam(paramName, param)) {
          SetNodeParameter(target, param.c4dId, param.value);
        } else {
          ConverterLog("Error: Unknown string parameter: %s_%s %s\n", LogText(channelName).c_str(),
                       LogText(paramName).c_str(), LogText(param.value.GetString()).c_str());
        }
      } else {
        // Above 1000 the string names shader roots. A material parameter takes exactly one: "a" is
        // built and linked, while "a,b" gives a count of 2, is reported and sets nothing.
        const tolvek_Vector<String> parts = SplitString(param.value.GetString(), String(","));
        if (parts.GetCount() == 1) {
          ShaderResult result = shaders.BuildShader(parts[0], false, String(), nullptr);
          if (!shaders.SetOnMaterial(target, param.c4dId, result)) {
            ConverterLog("Error: Cannot set shader: %s_%s %s\n", LogText(channelName).c_str(),
                         LogText(paramName).c_str(), LogText(parts[0]).c_str());
          }
        } else {
          ConverterLog("Error: Wrong root shader count: %s_%s %u\n", LogText(channelName).c_str(),
                       LogText(paramName).c_str(), parts.GetCount());
        }
      }
    }
  }
  return 1;
}

}  // namespace scenedoc
