// The light mapper: building it with the light tables, its light channel registration and lookups.
#include "VEMRO_import_XmlMap_LightMapper.h"

#include "VEMRO_import_XmlLog.h"
#include "tolvek_Console.h"

namespace scenedoc {

namespace {
const Char* kRule = "-------------------------------------------\n";
}  // namespace

XmlVersion LightVersion() {
  // Made directly: "ALL" does not parse as main_sub, and the light tables want no message for it.
  XmlVersion version;
  version.key = String("ALL");
  return version;
}

LightMapper::LightMapper(Float64 scale) : MappingDatabase(scale, Empty{}) {
  ConsolePrint("%s", kRule);
  ConsolePrint("%s", "       Xml Mapper\n");
  ConsolePrint("%s", kRule);
  ConsolePrint("%s", "\n");
  BuildLightEnumMaps(this);
  BuildLightChannelMaps(this);
  BuildLightShaderMaps(this);
  BuildLightDefaultMaps(this);
  AddVersion(LightVersion());
}

// The base class frees the version list and the six tables in the order the light tables need.
LightMapper::~LightMapper() = default;

LightChannelMap* LightMapper::CreateLightChannelMap(const Char* versionKey) {
  const Char* text = versionKey ? versionKey : "ALL";
  Bool inserted = false;
  auto* entry = lightChannelMaps.FindOrInsert(String(text, STRING_ENCODING_CODEPAGE).ToUpper(), inserted);
  if (!entry) {
    ConverterLog("Fatal: in LightChannelMap creation: %s\n", text);
    return nullptr;
  }
  if (!inserted) ConverterLog("Error: Duplicated LightChannelMap: %s\n", text);
  return &entry->value;
}

LightChannel* LightMapper::AddLightChannel(LightChannelMap* map, const String& name) {
  if (!map) return nullptr;
  const String key = name.ToUpper();
  Bool inserted = false;
  auto* entry = map->FindOrInsert(key, inserted);
  if (!entry) {
    ConverterLog("Fatal: in LightChannel creation: %s\n", LogText(name).c_str());
    return nullptr;
  }
  if (!inserted) {
    ConverterLog("Error: Duplicated LightChannel: %s\n", LogText(name).c_str());
    return &entry->value;
  }
  entry->value.name = key;
  return &entry->value;
}

Bool LightMapper::AddLightParam(LightChannel* channel, const String& name, Int32 c4dId, Int32 type,
                                const GeData& defaultValue) {
  if (!channel) return false;
  if (channel->params.Find(name.ToUpper())) {
    ConverterLog("Error: Duplicated LightParam: %s\n", LogText(name).c_str());
    return false;
  }
  // The engine's registration normalises the default (upper-cased text, scaled lengths); with
  // the duplicate ruled out it fails only when the entry cannot be made.
  if (!AddMatParam(channel, name, c4dId, type, defaultValue)) {
    ConverterLog("Fatal: Missing LightParam: %s\n", LogText(name).c_str());
    return false;
  }
  return true;
}

const LightChannel* LightMapper::FindLightChannel(const String& version, const String& name) const {
  auto* table = lightChannelMaps.Find(version);
  if (!table) {
    ConverterLog("Fatal: Missing LightChannelMap: %s\n", LogText(version).c_str());
    return nullptr;
  }
  auto* entry = table->value.Find(name);
  if (!entry) {
    ConverterLog("Error: Cannot find LightChannel: %s\n", LogText(name).c_str());
    return nullptr;
  }
  return &entry->value;
}

const LightParam* LightMapper::FindLightParam(const String& version, const String& channel,
                                              const String& param) const {
  auto* table = lightChannelMaps.Find(version);
  if (!table) {
    ConverterLog("Fatal: Missing LightChannelMap:\n");
    return nullptr;
  }
  auto* found = table->value.Find(channel);
  if (!found) {
    ConverterLog("Error: Cannot find LightChannel: %s\n", LogText(channel).c_str());
    return nullptr;
  }
  auto* entry = found->value.params.Find(param);
  if (!entry) {
    ConverterLog("Error: Cannot find LightParam: %s\n", LogText(param).c_str());
    return nullptr;
  }
  return &entry->value;
}

const LightChannel* LightMapper::FindLightChannelForDefaults(const String& version, const String& name) const {
  return FindLightChannel(version, name);
}

}  // namespace scenedoc
