// Record scanning and version selection, and the channel tree built from the groups.
#include "VEMRO_import_XmlCollector.h"

#include <algorithm>
#include <string>

#include "VEMRO_import_XmlLog.h"
#include "c4d_geommath.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

namespace {

// Nested shader lists deeper than this are cut; real materials nest a handful of levels.
constexpr size_t kMaxShaderDepth = 64;

Bool Contains(const std::vector<String>& keys, const String& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Text(const char* field, Int32 length) { return std::string(field, static_cast<size_t>(length)); }

// Takes the length from FieldLength and passes it on, so the copy does not depend on a terminator
// inside the array.
template <size_t N>
std::string Text(const char (&field)[N]) {
  return Text(field, FieldLength(field));
}

// Stores a parameter entry under a name: the table's own entry when it exists, else a new entry
// with c4dId and type from the model. False when no new entry could be made.
Bool PutEntry(ParamTable& table, const String& name, Int32 c4dId, Int32 type, const GeData& value) {
  // An existing entry keeps its c4dId, type and default; the arguments for those count only for
  // names the table lacks.
  if (ParamTable::Entry* existing = table.Find(name)) {
    existing->value.value = value;
    return true;
  }
  bool inserted = false;
  ParamTable::Entry* entry = table.FindOrInsert(name, inserted);
  if (!entry || !inserted) return false;
  entry->value.c4dId = c4dId;
  entry->value.type = type;
  entry->value.defaultValue = value;
  entry->value.value = value;
  entry->value.ownerKind = 0;
  return true;
}

// A decoded id name compared with ASCII names unit by unit, so that no String is made per
// comparison (every parameter of every record passes here).
class IdName {
 public:
  explicit IdName(const String& name) : _length(name.CopyUnits(_units, kMaxUnits)) {}
  // Against "C4D_VER_MAIN", the name "C4D_VER_SUB" agrees for eight units and fails at index 8,
  // 'S' against 'M'.
  bool operator==(const char* ascii) const {
    Int32 i = 0;
    for (; i < _length && ascii[i]; ++i)
      if (_units[i] != static_cast<UInt16>(static_cast<unsigned char>(ascii[i]))) return false;
    // Both must end together, so a mere prefix is unequal: "C4D_VER" stops the loop at i = 7,
    // where the longer name still has '_'.
    return i == _length && !ascii[i];
  }

 private:
  static constexpr Int32 kMaxUnits = sizeof(MaterialParamRecord::idName);  // a byte gives at most one unit
  UInt16 _units[kMaxUnits];
  Int32 _length;
};

}  // namespace

std::vector<ParamTable::Entry*> ParamEntries(ParamTable& table) {
  std::vector<ParamTable::Entry*> entries;
  entries.reserve(table.GetCount());
  for (ParamTable::Entry& entry : table) entries.push_back(&entry);
  return entries;
}

// ---------------------------------------------------------------------------------------------
// Groups

Bool ChannelTreeBuilder::AddChannelParam(const MaterialParamRecord* record) {
  // The decoded group name becomes the map key, and FillChannel later looks the records up under
  // the channel's table name. An empty name could not be matched to a channel, so it is refused
  // here.
  const String group = FieldString(record->group, STRING_ENCODING_CODEPAGE);
  if (!group.Content()) {
    ConverterLog("Error: Group Name is empty: %s\n", Text(record->idName).c_str());
    return false;
  }
  bool inserted = false;
  auto* entry = _groups->channelGroups.FindOrInsert(group, inserted);
  if (!entry) {
    ConverterLog("Error: Cannot get channel node: %s\n", Text(record->group).c_str());
    return false;
  }
  // The list holds pointers into the record array, so that array must outlive the groups.
  // Appending keeps scan order, which decides the winner among duplicates in FillChannel.
  return entry->value.Append(record);
}

Bool ChannelTreeBuilder::AddShaderParam(const MaterialParamRecord* record) {
  bool inserted = false;
  // The key is the decimal text of the number: 12 is filed under "12", the same text a parameter
  // value such as "12,15" uses to name the shader. AddShaderToTree can therefore look up a list
  // item unchanged.
  auto* entry = _groups->shaderGroups.FindOrInsert(String::FromInt32(RecordInt32(record->number)), inserted);
  if (!entry) {
    ConverterLog("Error: Cannot get channel node: %s\n", Text(record->group).c_str());
    return false;
  }
  return entry->value.Append(record);
}

// ---------------------------------------------------------------------------------------------
// Channels

void ChannelTreeBuilder::AddToDefaultTree(ChannelTree& tree, const String& group) {
  // The lookup goes by the version key, so SetVersionKey must have run before. A group the tables
  // do not know leaves the tree as it was.
  const MatChannel* channel = Db()->FindMatChannelForTree(_versionKey, group);
  if (!channel) return;
  bool inserted = false;
  auto* entry = tree.channels.FindOrInsert(group, inserted);
  if (!entry) {
    ConverterLog("Fatal: Create VemroChannel in AddToDefaultTree: %s\n", LogText(group).c_str());
    return;
  }
  // These are assigned even when the group already had an entry, so a second call for the same
  // group puts its parameters back to those of the table.
  entry->value.kind = channel->materialType;
  entry->value.channelNumber = channel->c4dChannel;
  entry->value.name = channel->name;
  entry->value.params = channel->params;
}

// Works in two passes: first the record values go over the table's parameters, then each parameter
// is resolved. Resolving can apply presets to this or another channel, and ApplyChannelPreset only
// finds channels already in the tree, so add all needed channels before filling the first one.
void ChannelTreeBuilder::FillChannel(ChannelTree& tree, VemroChannel& channel) {
  if (const auto* group = _groups->channelGroups.Find(channel.name)) {
    const ParamRecordList& records = group->value;
    for (UInt32 i = 0; i < records.GetCount(); ++i) {
      const MaterialParamRecord& record = *records[i];
      const String name = FieldString(record.parameter, STRING_ENCODING_CODEPAGE);
      // Only parameters the table lists are taken; the entry's type decides how the record is
      // read. With duplicate names the later record wins, even when it is unreadable, since the
      // value is stored whatever GetXmlValue returns.
      if (ParamTable::Entry* entry = channel.params.Find(name)) {
        GeData value;
        _reader->GetXmlValue(entry->value.type, record, value);
        entry->value.value = value;
      } else {
        Db()->FindMatParam(_versionKey, channel.name, name);  // reports the miss
      }
    }
  } else {
    ConverterLog("Error: not found Channel in tree: '%s'\n", LogText(channel.name).c_str());
  }
  // Runs after all record values are in, so a preset is chosen by the final enum value and
  // overwrites record values of the names it lists. Entries a preset adds during this walk are not
  // in the snapshot and are not resolved by it.
  for (ParamTable::Entry* entry : ParamEntries(channel.params)) {
    ResolveXmlParam(tree, entry->key, entry->value, nullptr);
  }
}

// Completes one parameter and follows what its string value refers to: a preset, a list of shaders
// or a file. The root is null for channel parameters, and that alone decides whether an enum
// applies a channel preset or a shader preset.
void ChannelTreeBuilder::ResolveXmlParam(ChannelTree& tree, const String& name, XmlParam& entry, ShaderRoot* root) {
  if (entry.value.GetType() == GeDataType::Nil) {
    entry.value = entry.defaultValue;
  } else if (entry.value.GetType() == GeDataType::Filename && entry.defaultValue.GetType() == GeDataType::String) {
    // A file name where the table holds a string default is an accepted pairing, so it leaves
    // before the type warning.
    return;
  }
  // A mismatch is only reported; the value stays and is still resolved below.
  if (entry.defaultValue.GetType() != GeDataType::Nil && entry.defaultValue.GetType() != entry.value.GetType()) {
    ConverterLog("Warning: XmlParam type is different: '%s' %d - %d\n", LogText(name).c_str(),
                 entry.defaultValue.GetType(), entry.value.GetType());
  }
  if (entry.value.GetType() != GeDataType::String) return;
  const Int32 type = entry.type;
  // The enum range is tested before the shader range, in the same order as
  // ValueReader::GetXmlValue, so that reading and resolving agree on what a type means.
  if (type >= MAPTYPE_ENUM_FIRST && type <= MAPTYPE_ENUM_LAST) {
    // Presets may add entries to the table this entry lives in; entries stay where they are.
    const XmlParam copy = entry;
    if (root) {
      ApplyShaderPreset(copy, *root);
    } else {
      ApplyChannelPreset(tree, copy);
    }
  } else if (type > 1000) {
    const String text = entry.value.GetString();
    if (!text.Content()) return;
    const tolvek_Vector<String> parts = SplitString(text, String(","));
    // "12,15" builds the roots "12" and "15". The result is ignored, so one shader that fails does
    // not stop the others or the parameter's owner.
    for (UInt32 i = 0; i < parts.GetCount(); ++i) AddShaderToTree(tree, parts[i]);
  } else if (!IsFileParam(name, entry)) {
    ConverterLog("Warning: Unknown string value: %s %s\n", LogText(name).c_str(),
                 LogText(entry.value.GetString()).c_str());
  }
}

// The key serves only the error message; with null, entries that could not be added are passed
// over silently.
void ChannelTreeBuilder::SetPresetParams(ParamTable& params, const DefaultValues& preset, const String* key) {
  for (UInt32 i = 0; i < preset.params.GetCount(); ++i) {
    const DefaultParam& param = preset.params[i];
    if (!PutEntry(params, param.name, param.c4dId, param.type, param.value) && key) {
      ConverterLog("Error: in AddShaderToTree: '%s'-'%s'\n", LogText(*key).c_str(), LogText(param.name).c_str());
    }
  }
}

// Goes from the enum's text to its EnumValue, takes that entry's string data as the preset key,
// and applies the preset to the channel it names. An enum value without string data simply has no
// preset.
void ChannelTreeBuilder::ApplyChannelPreset(ChannelTree& tree, const XmlParam& entry) {
  const EnumValue* value = Db()->FindEnumValue(_versionKey, entry.type, entry.value.GetString());
  if (!value || value->data.GetType() != GeDataType::String || !value->data.GetString().Content()) return;
  const DefaultChannelValues* preset = Db()->FindDefaultChannelValues(_versionKey, value->data.GetString());
  if (!preset || !preset->channel) return;
  auto* channel = tree.channels.Find(preset->channel->name);
  if (!channel) {
    ConverterLog("Error: Missing EnumChannel: %s\n", LogText(value->data.GetString()).c_str());
    return;
  }
  SetPresetParams(channel->value.params, *preset, nullptr);
}

void ChannelTreeBuilder::ApplyShaderPreset(const XmlParam& entry, ShaderRoot& root) {
  const EnumValue* value = Db()->FindEnumValue(_versionKey, entry.type, entry.value.GetString());
  if (!value || value->data.GetType() != GeDataType::String || !value->data.GetString().Content()) return;
  const DefaultValues* preset = Db()->FindDefaultValues(_versionKey, value->data.GetString());
  if (!preset) return;
  // A preset's parameters belong to one shader kind, so they are applied only to a root of that
  // kind. They go into the root's own parameters even when the enum was a parent parameter.
  if (preset->root && preset->root->kind == root.kind) {
    SetPresetParams(root.params, *preset, nullptr);
  } else {
    ConverterLog("Error: Different Shader root: '%s' - '%s'\n", LogText(root.name).c_str(),
                 preset->root ? LogText(preset->root->name).c_str() : "");
  }
}

// ---------------------------------------------------------------------------------------------
// Shader roots

void ChannelTreeBuilder::AddParentParams(ShaderRoot& root) {
  // Parent chains come from the tables; a chain that loops or runs long is cut.
  std::vector<Int32> visited;
  for (Int32 kind = root.parentKind; kind > 0;) {
    if (std::find(visited.begin(), visited.end(), kind) != visited.end() || visited.size() >= kMaxShaderDepth) {
      ConverterLog("Error: Cyclic shader parent: %s %d\n", LogText(root.name).c_str(), kind);
      return;
    }
    visited.push_back(kind);
    const ShaderDef* def = Db()->FindShaderByKind(_versionKey, kind);
    if (!def) return;
    // Parameters of reflection layer kinds become the shader's own. Those of other parents stay
    // apart and are stamped with the parent's kind, which tells later code whose parameter it is.
    const Bool layerKind = def->kind >= MAPTYPE_REFLAYER_FIRST && def->kind <= MAPTYPE_REFLAYER_LAST;
    ParamTable& target = layerKind ? root.params : root.parentParams;
    for (const ParamTable::Entry& source : def->params) {
      bool inserted = false;
      ParamTable::Entry* entry = target.FindOrInsert(source.key, inserted);
      if (!entry) continue;
      // Assigned whether or not the name was new, so a name met again further up the chain
      // replaces the nearer entry.
      entry->value = source.value;
      if (!layerKind) entry->value.ownerKind = def->kind;
    }
    kind = def->parentKind;
  }
}

Bool ChannelTreeBuilder::AddShaderToTree(ChannelTree& tree, const String& key) {
  // A root built completely for this tree is built the same way again: keep the stored one.
  if (Contains(_built, key) && tree.shaders.Find(key)) return true;
  // If shader 12 names 15 and 15 names 12, the inner call finds "12" in progress and returns
  // false. Both roots are still built, because ResolveXmlParam ignores the result.
  if (Contains(_inProgress, key) || _inProgress.size() >= kMaxShaderDepth) {
    ConverterLog("Error: Cyclic shader reference: %s\n", LogText(key).c_str());
    return false;
  }
  _inProgress.push_back(key);
  const Bool built = BuildShaderRoot(tree, key);
  _inProgress.pop_back();
  // Only successful keys are remembered; a failed one is tried again at its next mention.
  if (built) _built.push_back(key);
  return built;
}

// Builds a root from the record group filed under the key or, without one, from the preset of that
// name. The root stays local until the end, so a failure stores nothing under the key.
Bool ChannelTreeBuilder::BuildShaderRoot(ChannelTree& tree, const String& key) {
  ShaderRoot root;
  Bool parentValues = false;
  auto startFrom = [&](const ShaderDef& def) {
    root.name = def.name;
    root.kind = def.kind;
    root.parentKind = def.parentKind;
    root.c4dShaderId = def.c4dShaderId;
    root.params = def.params;
    root.parentParams = def.parentParams;
    // Must come last: it adds to the two tables, and the assignments above would discard what it
    // added.
    AddParentParams(root);
  };

  if (const auto* group = _groups->shaderGroups.Find(key)) {
    const ParamRecordList& records = group->value;
    if (records.GetCount() == 0) {
      ConverterLog("Fatal: ArchiCAD shader param size is null: %s\n", LogText(key).c_str());
      return false;
    }
    // The first record's group name picks the definition for the whole group.
    const ShaderDef* def =
        Db()->FindShaderByName(_versionKey, FieldString(records[0]->group, STRING_ENCODING_CODEPAGE));
    if (!def) return false;
    startFrom(*def);
    for (UInt32 i = 0; i < records.GetCount(); ++i) {
      const MaterialParamRecord& record = *records[i];
      const String n = FieldString(record.parameter, STRING_ENCODING_CODEPAGE);
      const String upper = n.ToUpper();
      // The model is found by the upper-case name, but the value is stored under the record's own
      // spelling. For "Blur" with a model "BLUR", a new entry "Blur" takes the model's id and
      // type, while "BLUR" keeps its default.
      if (const ParamTable::Entry* model = root.params.Find(upper)) {
        GeData value;
        _reader->GetXmlValue(model->value.type, record, value);
        if (ParamTable::Entry* own = root.params.Find(n)) {
          own->value.value = value;
        } else {
          const Int32 c4dId = model->value.c4dId;
          const Int32 type = model->value.type;
          bool inserted = false;
          ParamTable::Entry* entry = root.params.FindOrInsert(n, inserted);
          if (entry && inserted) {
            entry->value.c4dId = c4dId;
            entry->value.type = type;
            entry->value.defaultValue = value;
            entry->value.value = value;
            entry->value.ownerKind = 0;
          } else {
            ConverterLog("Error: in AddShaderToTree: '%s'-'%s'\n", LogText(key).c_str(), LogText(n).c_str());
          }
        }
      } else if (const ParamTable::Entry* parentModel = root.parentParams.Find(upper)) {
        GeData value;
        _reader->GetXmlValue(parentModel->value.type, record, value);
        // Unlike the shader's own parameters, parent parameters gain no new spellings: a name that
        // differs from the table's in case is only reported.
        if (ParamTable::Entry* own = root.parentParams.Find(n)) {
          own->value.value = value;
          parentValues = true;
        } else {
          ConverterLog("Error: Parent parameter not exist: '%s'-'%s'\n", LogText(key).c_str(), LogText(n).c_str());
        }
      } else {
        ConverterLog("Error: not found ShaderParam: '%s'-'%s'\n", LogText(root.name).c_str(), LogText(n).c_str());
      }
    }
  } else if (key.Content()) {
    // A key that is no shader number in this record is taken as a preset name.
    const DefaultValues* preset = Db()->FindDefaultValues(_versionKey, key);
    if (!preset || !preset->root) return false;
    startFrom(*preset->root);
    SetPresetParams(root.params, *preset, &key);
  } else {
    ConverterLog("Fatal: DefaultShaderName is empty:\n");
    return false;
  }

  // Parent parameters count only if a record set at least one of them. Otherwise they are dropped,
  // so their defaults are neither resolved nor stored; a root built from a preset always takes
  // this way.
  if (!parentValues) {
    root.parentParams.Reset();
  } else {
    for (ParamTable::Entry* entry : ParamEntries(root.parentParams)) {
      ResolveXmlParam(tree, entry->key, entry->value, &root);
    }
  }
  // This snapshot is taken after the parent parameters are resolved, so entries their presets
  // added to the root's own table are resolved too.
  for (ParamTable::Entry* entry : ParamEntries(root.params)) {
    ResolveXmlParam(tree, entry->key, entry->value, &root);
  }

  bool inserted = false;
  // Inserted only now, after the nested shaders. A root left under this key from before BeginTree
  // is replaced.
  auto* stored = tree.shaders.FindOrInsert(key, inserted);
  if (!stored) {
    ConverterLog("Fatal: In AddShaderToTree: %s\n", LogText(key).c_str());
    return false;
  }
  stored->value = std::move(root);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Processor: scanning and version selection

MaterialProcessor::MaterialProcessor(const ValueReader* valueReader, const MaterialRecord* records, Int32 recordIndex)
    : reader(valueReader), builder(valueReader, &groups), index(recordIndex), _record(&records[recordIndex]) {
  ConverterLog("Process material: '%s'\n", Text(_record->name).c_str());
  // The order matters: scanning fills the main and sub numbers that SelectVersion reads, and the
  // builder needs the selected key before it can look anything up in the tables.
  ScanParameters();
  SelectVersion();
  builder.SetVersionKey(selected.key);
}

MaterialProcessor::~MaterialProcessor() {
  grassTree.Clear();
  tree.Clear();
  groups.shaderGroups.Clear();
  groups.channelGroups.Clear();
}

void MaterialProcessor::ScanParameters() {
  // Without parameters the groups stay empty and the requested version stays 0, 0.
  if (!_record->params || _record->paramCount <= 0) return;
  for (Int64 i = 0; i < _record->paramCount; ++i) {
    const MaterialParamRecord* param = &_record->params[i];
    if (param->kind == PARAM_KIND_NONE || param->valid == 0) {
      ConverterLog("Warning: Parameter not valid: %s\n", Text(param->idName).c_str());
      continue;
    }
    // Any number other than zero marks a shader parameter, so the special names below are
    // recognised only among records numbered zero.
    if (param->number != 0) {
      builder.AddShaderParam(param);
      continue;
    }
    const IdName idName(FieldString(param->idName, STRING_ENCODING_CODEPAGE));
    // The names handled here are consumed and do not reach the channel groups. If one occurs
    // twice, the later record wins.
    if (idName == "C4D_VER_MAIN") {
      groups.main = TruncateToInt32(param->value);
    } else if (idName == "C4D_VER_SUB") {
      groups.sub = TruncateToInt32(param->value);
    } else if (idName == "C4D_CHSIZE_HORSIZE" || idName == "C4D_CHSIZE_VERSIZE" || idName == "C4D_CHSIZE_DEPSIZE" ||
               idName == "C4D_CHSIZE_ANGLE" || idName == "C4D_CHSIZE_KEEPPROP" || idName == "C4D_CHSIZE_RANDORIG") {
      // texture size facts: used by the plug-in, not here
    } else if (idName == "C4D_CHGRA_STATE") {
      if (param->kind == PARAM_KIND_NUMBER) grassState = TruncateToInt32(param->value);
    } else {
      builder.AddChannelParam(param);
    }
  }
}

// The reader must hold a database, as it is used without a check. An exact match of main and sub
// is preferred; otherwise RemapVersion picks a substitute.
void MaterialProcessor::SelectVersion() {
  name = FieldString(_record->name, STRING_ENCODING_UTF8);
  requested = XmlVersion(groups.main, groups.sub);
  const MappingDatabase* db = reader->GetDatabase();
  if (db->HasVersion(requested.main, requested.sub)) {
    selected = requested;
    ConverterLog("Info: version found: %s\n", LogText(requested.key).c_str());
  } else {
    selected = db->RemapVersion(requested);
    ConverterLog("Warning: version remap: %s->%s\n", LogText(requested.key).c_str(),
                 LogText(selected.key).c_str());
  }
  // An empty key means no mapping version was selected, which marks the material as not
  // convertible.
  convertible = selected.key.Content() ? 1 : 0;
}

}  // namespace scenedoc
