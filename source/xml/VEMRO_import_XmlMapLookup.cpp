// Lookups in the mapping database: version key to the version's table, then one entry; a miss
// logs what was missing and gives null.
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlMap.h"

namespace scenedoc {

// Tables are created under upper-cased version keys, so a key with lower-case letters ends in the
// "Missing EnumMap" message even when its table exists.
const EnumValue* MappingDatabase::FindEnumValue(const String& version, Int32 id, const String& name) const {
  auto* table = enumMaps.Find(version);
  if (!table) {
    ConverterLog("Fatal: Missing EnumMap: %s\n", LogText(version).c_str());
    return nullptr;
  }
  auto* values = table->value.Find(id);
  // An unknown id and an unknown name end in the same message; values is null for an unknown id,
  // which skips the second lookup. "Linear knot" is looked up as "LINEAR KNOT".
  auto* entry = values ? values->value.Find(name.ToUpper()) : nullptr;
  if (!entry) {
    ConverterLog("Error: Cannot find Channel Enum: %d %s\n", id, LogText(name).c_str());
    return nullptr;
  }
  return &entry->value;
}

const MatChannel* MappingDatabase::FindMatChannel(const String& version, const String& channel) const {
  auto* table = matChannelMaps.Find(version);
  if (!table) {
    ConverterLog("Fatal: Missing MatChannelMap: %s\n", LogText(version).c_str());
    return nullptr;
  }
  // Channels are stored upper-cased and the argument is not converted here: "COLOR" can hit where
  // "Color" misses.
  auto* entry = table->value.Find(channel);
  if (!entry) {
    ConverterLog("Error: Cannot find MatChannel: %s\n", LogText(channel).c_str());
    return nullptr;
  }
  return &entry->value;
}

const MatParam* MappingDatabase::FindMatParam(const String& version, const String& channel, const String& param) const {
  const MatChannel* found = FindMatChannel(version, channel);
  // FindMatChannel has already logged its own miss, so one failed lookup gives one message.
  if (!found) return nullptr;
  auto* entry = found->params.Find(param);
  if (!entry) {
    ConverterLog("Error: Cannot find MatParam: %s\n", LogText(param).c_str());
    return nullptr;
  }
  return &entry->value;
}

const ShaderDef* MappingDatabase::FindShaderByName(const String& version, const String& name) const {
  auto* table = shaderMapsStr.Find(version);
  if (!table) {
    ConverterLog("Fatal: Missing ShaderMapStr: %s\n", LogText(version).c_str());
    return nullptr;
  }
  auto* entry = table->value.Find(name.ToUpper());
  if (!entry) {
    ConverterLog("Error: Cannot find Shader ID: %s\n", LogText(name).c_str());
    return nullptr;
  }
  // The name table keeps ownership; the caller borrows a pointer that ends with the table entry.
  return entry->value.get();
}

const ShaderDef* MappingDatabase::FindShaderByKind(const String& version, Int32 kind) const {
  auto* table = shaderMapsInt.Find(version);
  if (!table) {
    ConverterLog("Fatal: Missing ShaderMapInt: %s\n", LogText(version).c_str());
    return nullptr;
  }
  auto* entry = table->value.Find(kind);
  if (!entry) {
    ConverterLog("Error: Cannot find Shader ID: %d\n", kind);
    return nullptr;
  }
  // When two definitions were registered with the same kind, this gives the later one, while
  // FindShaderByName still reaches both.
  return entry->value;
}

namespace {

// Serves both preset tables, so the messages are the same for shader and channel presets. The
// result points into the table and must not outlive it.
const DefaultValues* FindPreset(const VersionTable<DefaultMap>& maps, const String& version, const String& name) {
  auto* table = maps.Find(version);
  if (!table) {
    ConverterLog("Fatal: Missing DefaultMap: %s\n", LogText(version).c_str());
    return nullptr;
  }
  auto* entry = table->value.Find(name.ToUpper());
  if (!entry) {
    ConverterLog("Error: Cannot find Default: %s\n", LogText(name).c_str());
    return nullptr;
  }
  return &entry->value;
}

}  // namespace

const DefaultValues* MappingDatabase::FindDefaultValues(const String& version, const String& name) const {
  return FindPreset(defaultMaps, version, name);
}

const DefaultChannelValues* MappingDatabase::FindDefaultChannelValues(const String& version,
                                                                      const String& name) const {
  return FindPreset(defaultChannelMaps, version, name);
}

// An own parameter hides an inherited one of the same name. For a definition taken straight from
// the database parentParams is empty, so only its own parameters are found.
const ShaderParam* MappingDatabase::FindShaderParam(const ShaderDef& def, const String& name) {
  const String key = name.ToUpper();
  if (auto* own = def.params.Find(key)) return &own->value;
  if (auto* inherited = def.parentParams.Find(key)) return &inherited->value;
  return nullptr;
}

}  // namespace scenedoc
