// cLightData: a light record's parameter block through the plug-in's build of the mapping engine.
#include "VEMRO_import_c4d_LightData.h"

#include <cstring>

#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlMap_LightMapper.h"
#include "VEMRO_import_XmlShader_Light.h"
#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "c4d_baseobject.h"
#include "c4d_geommath.h"
#include "c4d_ieslight.h"
#include "c4d_lightobject.h"
#include "tolvek_Console.h"
#include "tolvek_StringUtil.h"

using namespace scenedoc;

namespace {

// The format needs exactly two %s. The converted texts are temporaries that live until the call
// has returned, so their pointers stay valid for it.
void LogChannelParam(const Char* format, const String& channel, const String& param) {
  ConverterLog(format, LogText(channel).c_str(), LogText(param).c_str());
}

}  // namespace

// The scan has to come before SelectVersion, which works on the photometric file found there, and
// the builder gets its key only once the version is set. The builder keeps the address of _reader,
// so a later change of folder assigns to that object instead of making another.
cLightData::cLightData(const LightMapper& mapper, cAttrib* attrib, const MaterialRecord& block, Int32 light)
    : _mapper(mapper),
      _attrib(attrib),
      _block(block),
      _reader(&mapper, mapper.GetLengthScale(), attrib->Parameters()->textureFolder),
      _builder(&_reader, &_groups),
      _index(light) {
  ConsolePrint("Process light: %d\n", light);
  ScanParameters();
  SelectVersion();
  _builder.SetVersionKey(_version.key);
}

cLightData::~cLightData() {
  _tree.Clear();
  _groups.shaderGroups.Clear();
  _groups.channelGroups.Clear();
}

// Sorts the block's parameters by use: a number other than 0 marks a shader's parameter, the two
// version names are stored as integers, and the rest go to their channel. Invalid entries are
// logged, counted and left out. An empty block leaves the groups empty.
void cLightData::ScanParameters() {
  if (_block.params == nullptr || _block.paramCount <= 0) return;
  _count = _block.paramCount;
  for (Int32 i = 0; i < _block.paramCount; ++i) {
    const MaterialParamRecord* param = &_block.params[i];
    const String idName = FieldString(param->idName, STRING_ENCODING_CODEPAGE);
    if (param->kind == PARAM_KIND_NONE || param->valid == 0) {
      ConverterLog("Warning: Parameter not valid: %s\n", LogText(idName).c_str());
      ++_invalid;
      continue;
    }
    ++_valid;
    if (param->number != 0) {
      _builder.AddShaderParam(param);
    } else if (idName == String("C4D_VER_MAIN")) {
      _groups.main = TruncateToInt32(param->value);
    } else if (idName == String("C4D_VER_SUB")) {
      _groups.sub = TruncateToInt32(param->value);
    } else {
      if (idName == String("C4D_PHO_FILE") && param->kind == PARAM_KIND_TEXT) {
        // The text may fill its field without a terminator, so the length is bounded by the
        // field's size.
        _photometricFile.assign(param->text, strnlen(param->text, sizeof(param->text)));
        // The channel gets a pointer to this copy and not to the block's record. SelectVersion can
        // then rewrite the file name or drop the entry, and the change shows through the pointer
        // already stored while the block stays untouched.
        _photometricRecord = *param;
        param = &_photometricRecord;
      }
      _builder.AddChannelParam(param);
    }
  }
}

void cLightData::SelectVersion() {
  // The light tables have one version; the record's version numbers select nothing.
  _version = LightVersion();
  String written;
  if (!_photometricFile.empty()) {
    _photometricTexture = _attrib->ExtractTextureOfValue(_photometricFile, &written);
    // The extraction may have moved the texture folder: file values are read against the
    // folder the file is in.
    if (_attrib->Parameters()->textureFolder.GetString() != _reader.GetTextureFolder().GetString())
      _reader = ValueReader(&_mapper, _mapper.GetLengthScale(), _attrib->Parameters()->textureFolder);
  }
  // The light names the file its texture is written under, which may not be the scene's name;
  // with none (not embedded, its name refused, or no name) it names no file rather than another
  // texture's, the folder, or one that is not there. A written name too long for the field is
  // dropped too, as a material's image is.
  if (_photometricRecord.kind == PARAM_KIND_TEXT) {
    const Int32 size = static_cast<Int32>(sizeof(_photometricRecord.text));
    // The length must be below the field's size to leave a byte for the terminator: a field of 256
    // bytes would take a name of at most 255.
    if (written.Content() && written.GetCStringLen(STRING_ENCODING_UTF8) < size) {
      std::memset(_photometricRecord.text, 0, sizeof(_photometricRecord.text));
      written.GetCString(_photometricRecord.text, size, STRING_ENCODING_UTF8);
    } else {
      // KeepMappedParams looks for this kind and removes the entry before the channel is filled.
      _photometricRecord.kind = PARAM_KIND_NONE;
    }
  }
  // Without a version key the mapping has nothing to look up; CreateLight then builds a plain
  // light.
  _ready = _version.key.Content() ? 1 : 0;
}

// Reduces a channel's list to the parameters the light mapping knows, in their old order, and
// replaces the list in place. It has to run before the channel goes into the tree.
void cLightData::KeepMappedParams(const String& channel, ParamRecordList& records) {
  ParamRecordList kept;
  for (UInt32 i = 0; i < records.GetCount(); ++i) {
    // A photometric file that names no file leaves the light's file as it is, and is no value the
    // mapping fails to read.
    if (records[i] == &_photometricRecord && _photometricRecord.kind == PARAM_KIND_NONE) continue;
    const String name = FieldString(records[i]->parameter, STRING_ENCODING_CODEPAGE);
    if (_mapper.FindLightParam(_version.key, channel, name)) kept.Append(records[i]);
  }
  records = std::move(kept);
}

// Builds the tree of known channels, fills it and applies it to a new light object. Channels that
// the mapping does not know are skipped whole. If the allocation fails, _light stays null and
// CreateLight falls back to a plain light.
void cLightData::CreateLightObject() {
  _builder.BeginTree();
  for (auto& group : _groups.channelGroups) {
    if (!_mapper.FindLightChannel(_version.key, group.key)) continue;
    KeepMappedParams(group.key, group.value);
    _builder.AddToDefaultTree(_tree, group.key);
  }
  for (auto& channel : _tree.channels) _builder.FillChannel(_tree, channel.value);

  _light.reset(BaseObject::Alloc(5102));
  if (_light == nullptr) {
    ConsolePrint("Error: cannot allocate LightObject: %d\n", _index);
    return;
  }
  ApplyChannelTree(_tree, _light.get());
  // Asked only after the tree is applied, since that is where the light receives its file name.
  TellProfileNotTaken(_light.get());
}

// Passes on why a photometric file was not loaded. A negative index means that no texture was
// extracted, so there is nothing to tell.
void cLightData::TellProfileNotTaken(const BaseObject* light) {
  if (_photometricTexture < 0) return;
  const auto* payload = dynamic_cast<const LightObjectData*>(light->GetNodeData());
  if (payload != nullptr && payload->GetIESFileResult() != IES_LOADED)
    _attrib->TellProfileNotTaken(_photometricTexture, payload->GetIESFileResult());
}

// Lets the smart pointer release the light through the host's Free, the counterpart of Alloc, and
// not through delete.
void FreeLightObject::operator()(BaseObject* light) const { BaseObject::Free(light); }

// Sets each parameter by the form of its value. Values that are not strings go in directly; a
// string is tried as an enum name, then as a shader, then as a file name. What fits none of these
// is logged and the light keeps its setting, so one bad parameter does not stop the others.
void cLightData::ApplyChannelTree(ChannelTree& tree, BaseObject* light) {
  LightShaderBuilder shaders(&_reader, &tree, &_version);
  for (const auto& channel : tree.channels) {
    const String& channelName = channel.value.name;
    for (const ParamTable::Entry& entry : channel.value.params) {
      const XmlParam& param = entry.value;
      const String& name = entry.key;
      if (param.c4dId == 0) {
        LogChannelParam("Error: parameter without ID: %s_%s\n", channelName, name);
      } else if (param.value.GetType() != GeDataType::String) {
        SetNodeParameter(light, param.c4dId, param.value);
      } else if (IsEnumKind(param.type)) {
        // A negative result means that the name is unknown, so nothing is set.
        const Int32 value = _reader.GetEnumValue(_version, param.type, param.value);
        if (value >= 0) {
          SetNodeParameter(light, param.c4dId, GeData(value));
        } else {
          LogChannelParam("Error: Not found enum value: %s_%s\n", channelName, name);
        }
      } else if (param.type > 1000) {
        // A light parameter takes a single root shader: "a" gives one part and is built, "a,b"
        // gives two and is skipped with an error.
        const tolvek_Vector<String> parts = SplitString(param.value.GetString(), String(","));
        if (parts.GetCount() != 1) {
          ConverterLog("Error: Wrong root shader count: %s_%s %u\n", LogText(channelName).c_str(),
                       LogText(name).c_str(), parts.GetCount());
          continue;
        }
        ShaderResult result = shaders.BuildShader(parts[0]);
        if (!shaders.SetOnLight(light, param.c4dId, result)) {
          ConverterLog("Error: Cannot set shader: %s_%s %s\n", LogText(channelName).c_str(), LogText(name).c_str(),
                       LogText(parts[0]).c_str());
        }
      } else if (IsFileParam(name, param)) {
        SetNodeParameter(light, param.c4dId, GeData(Filename(param.value.GetString())));
      } else {
        ConverterLog("Error: Unknown string parameter: %s_%s %s\n", LogText(channelName).c_str(),
                     LogText(name).c_str(), LogText(param.value.GetString()).c_str());
      }
    }
  }
}
