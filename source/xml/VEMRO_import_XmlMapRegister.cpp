// Registration into the mapping database: keys upper-cased, defaults normalised, duplicates
// refused with a message (the earlier entry stays), presets bound to their definition or channel.
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlMap.h"
#include "tolvek_AllocFailure.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

// Null means the table could not be made; inserted tells a new, empty table from one that was
// there before, which lets the caller decide whether a repeat deserves a message.
EnumValueMap* EnumMap::FindOrInsertEnum(Int32 id, Bool& inserted) {
  auto* entry = FindOrInsert(id, inserted);
  return entry ? &entry->value : nullptr;
}

EnumValueMap* EnumMap::InsertEnum(Int32 id) {
  Bool inserted = false;
  return FindOrInsertEnum(id, inserted);
}

EnumValueMap* EnumMap::GetEnumValues(EnumMap* map, Int32 id) {
  if (!map) return nullptr;
  Bool inserted = false;
  EnumValueMap* values = map->FindOrInsertEnum(id, inserted);
  if (!values) {
    ConverterLog("Fatal: in EnumValueMap creation: %d\n", id);
    return nullptr;
  }
  // A repeated id is reported but not refused: later rows join the existing table, where
  // AddEnumValue turns away names it already holds.
  if (!inserted) ConverterLog("Error: Duplicated EnumValueMap: %d\n", id);
  return values;
}

MatChannel* MatChannelMap::AddMatChannel(MatChannelMap* map, Int32 c4dChannel, const String& name, Int32 materialType) {
  if (!map) return nullptr;
  const String key = name.ToUpper();
  Bool inserted = false;
  auto* entry = map->FindOrInsert(key, inserted);
  if (!entry) {
    ConverterLog("Fatal: in MatChannel creation: %s\n", LogText(name).c_str());
    return nullptr;
  }
  // Returns before the fields are set, so the first registration keeps its c4dChannel and
  // materialType, while parameters added through the returned pointer extend the same channel.
  if (!inserted) {
    ConverterLog("Error: Duplicated MatChannel: %s\n", LogText(name).c_str());
    return &entry->value;
  }
  entry->value.c4dChannel = c4dChannel;
  entry->value.name = key;
  entry->value.materialType = materialType;
  return &entry->value;
}

ShaderDef* ShaderMap::AddShader(const ShaderMap& map, const String& name, Int32 kind, Int32 parentKind,
                                Int32 c4dShaderId) {
  // Both halves are checked before anything is allocated or entered, so a definition never goes
  // into one table while the other is absent.
  if (!map.intMap) {
    ConverterLog("Fatal: Missing ShaderMapsInt:\n");
    return nullptr;
  }
  if (!map.strMap) {
    ConverterLog("Fatal: Missing ShaderMapsStr:\n");
    return nullptr;
  }
  const String key = name.ToUpper();
  // Refusing a known name here also protects the kind table: overwriting the owning entry further
  // down would free a definition that a kind entry may still point at.
  if (map.strMap->Find(key)) {
    ConverterLog("Error: Duplicated ShaderMapInt: %s\n", LogText(name).c_str());
    return nullptr;
  }
  // The nothrow form gives null when memory runs out, so that case ends in the message below and
  // not in an exception.
  std::unique_ptr<ShaderDef> def(tolvek_AllocationFails() ? nullptr
                                                         : tolvek_Checked(new (std::nothrow) ShaderDef));
  if (!def) {
    ConverterLog("Fatal: Cannot allocate ShaderMap: %s\n", LogText(name).c_str());
    return nullptr;
  }
  def->name = key;
  def->kind = kind;
  def->parentKind = parentKind;
  def->c4dShaderId = c4dShaderId;

  Bool inserted = false;
  auto* byName = map.strMap->FindOrInsert(key, inserted);
  if (!byName) {
    ConverterLog("Fatal: in ShaderMapStr creation: %s\n", LogText(name).c_str());
    return nullptr;
  }
  byName->value = std::move(def);
  // def is empty after the move, so the pointer for the kind table and the caller comes from the
  // entry that now owns the definition.
  ShaderDef* result = byName->value.get();

  // A kind registered before is taken over by the newer definition; the older one stays
  // reachable by its name and is still freed through the name table.
  auto* byKind = map.intMap->FindOrInsert(kind, inserted);
  if (!byKind) {
    ConverterLog("Fatal: in ShaderMapInt creation: %s\n", LogText(name).c_str());
    return nullptr;
  }
  byKind->value = result;
  return result;
}

// Works in place and must run once per value, since a second run would scale a length again. With
// lengthScale 10, a length of 2.5 becomes 25 and a length vector (1, 2, 3) becomes (10, 20, 30). A
// length whose value is not a Float, or a length vector whose value is not a Vector, stays
// unscaled and draws the warning. Strings are upper-cased whatever the type.
void MappingDatabase::NormalizeDefault(GeData& value, Int32 type, const String& name) const {
  if (value.GetType() == GeDataType::String) value.SetString(value.GetString().ToUpper());
  if (type == MAPTYPE_LENGTH) {
    if (value.GetType() == GeDataType::Float)
      value.SetFloat(value.GetFloat() * lengthScale);
    else
      ConverterLog("Warning: wrong default type: %s\n", LogText(name).c_str());
  } else if (type == MAPTYPE_LENGTH_VECTOR) {
    if (value.GetType() == GeDataType::Vector)
      value.SetVector(value.GetVector() * lengthScale);
    else
      ConverterLog("Warning: wrong default type: %s\n", LogText(name).c_str());
  }
}

Bool MappingDatabase::AddEnumValue(EnumValueMap* values, const String& name, Int32 value, const GeData& data) {
  if (!values) return false;
  Bool inserted = false;
  // Duplicates are judged on the upper-cased name, so "Red" and "RED" collide and the first value
  // stays.
  auto* entry = values->FindOrInsert(name.ToUpper(), inserted);
  if (!entry || !inserted) {
    ConverterLog("Error: Duplicated EnumValue: %s\n", LogText(name).c_str());
    return false;
  }
  entry->value.value = value;
  entry->value.data = data;
  // "Linear Knot" is also found as "LinearKnot": record texts are not consistent about blanks.
  Int32 blank = -1;
  // The result is ignored on purpose of the row itself: if the form without blanks is taken
  // already, that is logged, yet the name as given counts as added. The shortened name holds no
  // blank, so the call goes one level deep.
  if (name.FindFirst(String(" "), &blank, 0)) AddEnumValueNoData(values, StringRemoveWhitespace(name), value);
  return true;
}

Bool MappingDatabase::AddEnumValueNoData(EnumValueMap* values, const String& name, Int32 value) {
  return AddEnumValue(values, name, value, GeData());
}

Bool MappingDatabase::AddParam(ParamTable& table, const String& name, Int32 c4dId, Int32 type,
                               const GeData& defaultValue, const Char* duplicateMessage) {
  GeData normalized = defaultValue;
  // A nil default means that none was given; skipping it spares a length parameter without a
  // default the wrong-type warning.
  if (normalized.GetType() != GeDataType::Nil) NormalizeDefault(normalized, type, name);
  Bool inserted = false;
  auto* entry = table.FindOrInsert(name.ToUpper(), inserted);
  if (!entry || !inserted) {
    // duplicateMessage is used as the format string, so each caller must pass text with exactly
    // one %s.
    ConverterLog(duplicateMessage, LogText(name).c_str());
    return false;
  }
  entry->value.c4dId = c4dId;
  entry->value.type = type;
  entry->value.defaultValue = normalized;
  return true;
}

Bool MappingDatabase::AddMatParam(MatChannel* channel, const String& name, Int32 c4dId, Int32 type,
                                  const GeData& defaultValue) {
  if (!channel) return false;
  return AddParam(channel->params, name, c4dId, type, defaultValue, "Error: Duplicated MatParam: %s\n");
}

Bool MappingDatabase::AddShaderParam(ShaderDef* def, const String& name, Int32 c4dId, Int32 type,
                                     const GeData& defaultValue) {
  if (!def) return false;
  return AddParam(def->params, name, c4dId, type, defaultValue, "Error: Duplicated ShaderParam: %s\n");
}

Bool MappingDatabase::AddShaderParamNoDefault(ShaderDef* def, const String& name, Int32 c4dId, Int32 type) {
  return AddShaderParam(def, name, c4dId, type, GeData());
}

DefaultValues* MappingDatabase::AddDefaultValues(DefaultMap* map, const String& name, Int32 kind) {
  if (!map) {
    ConverterLog("Error: Missing DefaultMap:\n");
    return nullptr;
  }
  Bool inserted = false;
  auto* entry = map->FindOrInsert(name.ToUpper(), inserted);
  if (!entry) {
    ConverterLog("Fatal: in DefaultValues creation: %s\n", LogText(name).c_str());
    return nullptr;
  }
  // The earlier preset keeps its kind and root, and parameters added through the returned pointer
  // are appended to it.
  if (!inserted) {
    ConverterLog("Error: Duplicated DefaultValues: %s\n", LogText(name).c_str());
    return &entry->value;
  }
  entry->value.kind = kind;
  // The shader table of the same version must be filled before its presets. For an unknown kind
  // root stays null: the preset is kept, but AddDefaultParam refuses its parameters. A kind
  // re-pointed later does not change a root bound here.
  entry->value.root = FindShaderByKind(map->versionKey, kind);
  return &entry->value;
}

// name may be in any case, but channel must be upper-cased already, because FindMatChannel
// compares it as given with the stored keys.
DefaultChannelValues* MappingDatabase::AddDefaultChannelValues(DefaultChannelMap* map, const String& name,
                                                               const String& channel) {
  if (!map) {
    ConverterLog("Error: Missing DefaultMap:\n");
    return nullptr;
  }
  const String key = name.ToUpper();
  if (auto* existing = map->Find(key)) {
    ConverterLog("Error: Duplicated DefaultValues: %s\n", LogText(name).c_str());
    return &existing->value;
  }
  // The channel is resolved before the entry is made, so a preset without a channel is never kept.
  const MatChannel* found = FindMatChannel(map->versionKey, channel);
  if (!found) {
    ConverterLog("Error: Cannot found DefaultChannelMap channel: %s\n", LogText(channel).c_str());
    return nullptr;
  }
  Bool inserted = false;
  auto* entry = map->FindOrInsert(key, inserted);
  if (!entry) {
    ConverterLog("Fatal: in DefaultValues creation: %s\n", LogText(name).c_str());
    return nullptr;
  }
  // A borrowed pointer into the version's channel table, which therefore has to outlive the
  // presets.
  entry->value.channel = found;
  return &entry->value;
}

Bool MappingDatabase::AddDefaultParam(DefaultValues* preset, const String& name, const GeData& value) {
  // Covers a preset that was never created, one whose kind was not found, and a root of kind 0 or
  // below.
  if (!preset || !preset->root || preset->root->kind < 1) {
    ConverterLog("Error: Cannot found ShaderRoot: %s\n", LogText(name).c_str());
    return false;
  }
  // Only the root definition's own parameters count, not those it inherits through parentKind.
  const String key = name.ToUpper();
  auto* entry = preset->root->params.Find(key);
  // A negative c4dId, -1 by default, marks a parameter without a description id, for which a
  // preset value would have no target.
  if (!entry || entry->value.c4dId < 0) {
    ConverterLog("Error: Cannot found DefaultParam c4dId: %s\n", LogText(name).c_str());
    return false;
  }
  DefaultParam param;
  param.name = key;
  // Id and type are copied from the definition, so the preset row is scaled by the same rule as
  // the parameter's own default: a length of 3 with lengthScale 10 is stored as 30.
  param.c4dId = entry->value.c4dId;
  param.type = entry->value.type;
  param.value = value;
  NormalizeDefault(param.value, param.type, key);
  // The list is not keyed: a name given twice is stored twice, in call order.
  return preset->params.Append(param);
}

Bool MappingDatabase::AddDefaultChannelParam(DefaultChannelValues* preset, const String& name, const GeData& value) {
  if (!preset || !preset->channel) return false;
  const String key = name.ToUpper();
  auto* entry = preset->channel->params.Find(key);
  if (!entry) {
    ConverterLog("Error: Cannot find MatParam: %s\n", LogText(key).c_str());
    return false;
  }
  // Type 0 is what a parameter holds when no kind was set; without a kind the value could not be
  // normalised or converted.
  if (entry->value.type < 1) {
    ConverterLog("Error: Cannot found Parent: %s\n", LogText(name).c_str());
    return false;
  }
  if (entry->value.c4dId < 0) {
    ConverterLog("Error: Cannot found DefaultParam c4dId: %s\n", LogText(name).c_str());
    return false;
  }
  DefaultParam param;
  param.name = key;
  param.c4dId = entry->value.c4dId;
  param.type = entry->value.type;
  param.value = value;
  // Nil is not filtered out here as it is in AddParam, so a nil value for a length parameter draws
  // the wrong-type warning and is still appended.
  NormalizeDefault(param.value, param.type, key);
  return preset->params.Append(param);
}

}  // namespace scenedoc
