// The mapping database: per mapping version the enum tables, the material channel table, the
// shader definitions (by name and by kind) and the presets, which tell how a parameter of a
// material record maps to a description id, a value kind and a default.
//
// Registration upper-cases every key, normalises defaults (upper-cased strings, lengths scaled)
// and refuses duplicates with a message; lookups go from a version key to one entry. Every
// operation that is handed a table created earlier accepts null for it, so that a table whose
// creation failed only skips its rows.
#pragma once

#include <memory>

#include "VEMRO_import_XmlVersion.h"
#include "c4d_gedata.h"
#include "c4d_string.h"
#include "tolvek_StringKey.h"
#include "tolvek_Vector.h"

namespace scenedoc {

// Value kinds (type codes) of parameters; shader kinds share the numbering.
enum : Int32 {
  MAPTYPE_SWITCH = 1,
  MAPTYPE_INTEGER = 2,
  MAPTYPE_REAL = 3,
  MAPTYPE_LENGTH = 4,
  MAPTYPE_REAL2 = 5,
  MAPTYPE_REAL3 = 6,
  MAPTYPE_ANGLE = 7,
  MAPTYPE_VECTOR = 8,
  MAPTYPE_ANGLE_VECTOR = 9,
  MAPTYPE_VECTOR2 = 10,
  MAPTYPE_LENGTH_VECTOR = 11,
  MAPTYPE_COLOR = 12,
  MAPTYPE_FILENAME = 13,
  MAPTYPE_ENUM_FIRST = 101,
  MAPTYPE_ENUM_LAST = 999,
  MAPTYPE_SHADER_FIRST = 1001,
  MAPTYPE_SHADER_LAST = 1899,
  MAPTYPE_REFLAYER_FIRST = 1901,
  MAPTYPE_REFLAYER_LAST = 1999,
  MAPTYPE_EFFECT_FIRST = 2001,
  MAPTYPE_EFFECT_LAST = 2009,
};

// ---- enums

struct EnumValue {
  Int32 value = -1;
  GeData data;  // nil, or a String naming a preset that comes with the value
};

using EnumValueMap = tolvek_Map<String, EnumValue>;

class EnumMap : public tolvek_Map<Int32, EnumValueMap> {
 public:
  // The value table of an enum id, made empty when the id is new. A known id logs a duplicate
  // and still gives its table. Null for a null map or when memory runs out.
  static EnumValueMap* GetEnumValues(EnumMap* map, Int32 id);
  // GetEnumValues without the message.
  EnumValueMap* FindOrInsertEnum(Int32 id, Bool& inserted);
  EnumValueMap* InsertEnum(Int32 id);
};

// ---- channels and parameters

// A parameter of a channel (MatParam) or of a shader definition (ShaderParam). value and
// ownerKind stay empty in the database; the channel tree fills its copies.
struct MappingParam {
  Int32 c4dId = -1;
  Int32 type = 0;
  GeData defaultValue;
  GeData value;
  Int32 ownerKind = 0;
};
using MatParam = MappingParam;
using ShaderParam = MappingParam;
using ParamTable = tolvek_Map<String, MappingParam>;

struct MatChannel {
  Int32 materialType = 0;
  Int32 c4dChannel = -1;
  String name;  // upper-cased
  ParamTable params;
};

class MatChannelMap : public tolvek_Map<String, MatChannel> {
 public:
  // A new channel, or the existing one of that name unchanged (with a message). Null for a null
  // map or when memory runs out.
  static MatChannel* AddMatChannel(MatChannelMap* map, Int32 c4dChannel, const String& name, Int32 materialType = 0);
};

// ---- shaders

struct ShaderDef {
  String name;  // upper-cased
  Int32 kind = 0;
  Int32 parentKind = 0;   // 0: no parent
  Int32 c4dShaderId = 0;  // node type to create; the layer type for layer effects; 0: none
  ParamTable params;
  ParamTable parentParams;  // empty in the database; filled in channel-tree copies
};

// The name table owns the definitions; the kind table only points at them.
using ShaderMapStr = tolvek_Map<String, std::unique_ptr<ShaderDef>>;
using ShaderMapInt = tolvek_Map<Int32, ShaderDef*>;

// One version's pair of shader tables; either half is null when it could not be created.
struct ShaderMap {
  ShaderMapInt* intMap = nullptr;
  ShaderMapStr* strMap = nullptr;

  // Registers a definition under its upper-cased name and under its kind. A name known already
  // is refused; a kind known already is re-pointed at the new definition.
  static ShaderDef* AddShader(const ShaderMap& map, const String& name, Int32 kind, Int32 parentKind,
                              Int32 c4dShaderId);
};

// ---- presets

struct DefaultParam {
  String name;  // upper-cased
  Int32 c4dId = 0;
  Int32 type = 0;
  GeData value;
};

// A shader preset (root set, channel null) or a channel preset (channel set, root null).
struct DefaultValues {
  const MatChannel* channel = nullptr;
  Int32 kind = 0;
  tolvek_Vector<DefaultParam> params;  // in registration order
  const ShaderDef* root = nullptr;
};
using DefaultChannelValues = DefaultValues;

class DefaultMap : public tolvek_Map<String, DefaultValues> {
 public:
  String versionKey;  // upper-cased key the map was created under
};
using DefaultChannelMap = DefaultMap;

template <typename T>
using VersionTable = tolvek_Map<String, T>;

// ---- the database

class MappingDatabase {
 public:
  // Builds every mapping version of the library's tables.
  explicit MappingDatabase(Float64 lengthScale);
  // Only stores the scale: the caller registers its own tables.
  struct Empty {};
  MappingDatabase(Float64 lengthScale, Empty);
  ~MappingDatabase();
  MappingDatabase(const MappingDatabase&) = delete;
  MappingDatabase& operator=(const MappingDatabase&) = delete;

  // Creation of per-version tables; the key is 8-bit text, null standing for "ALL".
  EnumMap* CreateEnumMap(const Char* versionKey);
  MatChannelMap* CreateMatChannelMap(const Char* versionKey);
  ShaderMap CreateShaderMap(const Char* versionKey);
  // target is defaultMaps (shader presets) or defaultChannelMaps (channel presets).
  DefaultMap* CreateDefaultMap(VersionTable<DefaultMap>& target, const Char* versionKey);

  // Registration.
  Bool AddEnumValue(EnumValueMap* values, const String& name, Int32 value, const GeData& data);
  Bool AddEnumValueNoData(EnumValueMap* values, const String& name, Int32 value);
  Bool AddMatParam(MatChannel* channel, const String& name, Int32 c4dId, Int32 type, const GeData& defaultValue);
  Bool AddShaderParam(ShaderDef* def, const String& name, Int32 c4dId, Int32 type, const GeData& defaultValue);
  Bool AddShaderParamNoDefault(ShaderDef* def, const String& name, Int32 c4dId, Int32 type);
  DefaultValues* AddDefaultValues(DefaultMap* map, const String& name, Int32 kind);
  DefaultChannelValues* AddDefaultChannelValues(DefaultChannelMap* map, const String& name, const String& channel);
  Bool AddDefaultParam(DefaultValues* preset, const String& name, const GeData& value);
  Bool AddDefaultChannelParam(DefaultChannelValues* preset, const String& name, const GeData& value);

  // Lookups. Version keys, channel names and channel parameter names are compared as given;
  // enum value names, shader names and preset names are upper-cased first.
  const EnumValue* FindEnumValue(const String& version, Int32 id, const String& name) const;
  const MatChannel* FindMatChannel(const String& version, const String& channel) const;
  // The channel tree's name for the same lookup; FindMatChannel keeps its own for the other callers.
  const MatChannel* FindMatChannelForTree(const String& version, const String& group) const {
    return FindMatChannel(version, group);
  }
  const MatParam* FindMatParam(const String& version, const String& channel, const String& param) const;
  const ShaderDef* FindShaderByName(const String& version, const String& name) const;
  const ShaderDef* FindShaderByKind(const String& version, Int32 kind) const;
  const DefaultValues* FindDefaultValues(const String& version, const String& name) const;
  const DefaultChannelValues* FindDefaultChannelValues(const String& version, const String& name) const;
  // A definition's parameter by name (upper-cased): its own first, then those of its ancestors
  // that a channel-tree copy holds in parentParams. Silent when absent.
  static const ShaderParam* FindShaderParam(const ShaderDef& def, const String& name);

  // The version list, oldest first.
  void AddVersion(const XmlVersion& version);
  Bool HasVersion(Int32 main, Int32 sub) const;
  // A listed version for a request that is not listed: the first one for a request older than
  // it, else the newest listed version not newer than the request. Only an empty list gives
  // the request back.
  XmlVersion RemapVersion(const XmlVersion& requested) const;
  const tolvek_Vector<XmlVersion>& GetVersions() const { return versions; }
  Float64 GetLengthScale() const { return lengthScale; }

  // Table builders, one set per mapping version, run by the constructor in version order.
  Bool BuildEnumMap_1_2();
  Bool BuildMatChannelMap_1_2();
  Bool BuildShaderMap_1_2();
  Bool BuildDefaultMap_1_2();
  Bool BuildEnumMap_1_5();
  Bool BuildMatChannelMap_1_5();
  Bool BuildShaderMap_1_5();
  Bool BuildDefaultMap_1_5();
  Bool BuildEnumMap_1_6();
  Bool BuildMatChannelMap_1_6();
  Bool BuildShaderMap_1_6();
  Bool BuildDefaultMap_1_6();
  Bool BuildEnumMap_1_7();
  Bool BuildMatChannelMap_1_7();
  Bool BuildShaderMap_1_7();
  Bool BuildDefaultMap_1_7();
  Bool BuildEnumMap_1_8();
  Bool BuildMatChannelMap_1_8();
  Bool BuildShaderMap_1_8();
  Bool BuildDefaultMap_1_8();
  Bool BuildEnumMap_1_9();
  Bool BuildMatChannelMap_1_9();
  Bool BuildShaderMap_1_9();
  Bool BuildDefaultMap_1_9();

  VersionTable<EnumMap> enumMaps;
  VersionTable<MatChannelMap> matChannelMaps;
  VersionTable<ShaderMapInt> shaderMapsInt;
  VersionTable<ShaderMapStr> shaderMapsStr;
  VersionTable<DefaultMap> defaultMaps;
  VersionTable<DefaultChannelMap> defaultChannelMaps;

 private:
  // Upper-cases a String value and scales a length (kind 4) or length vector (kind 11).
  void NormalizeDefault(GeData& value, Int32 type, const String& name) const;
  Bool AddParam(ParamTable& table, const String& name, Int32 c4dId, Int32 type, const GeData& defaultValue,
                const Char* duplicateMessage);

  Float64 lengthScale = 1.0;
  tolvek_Vector<XmlVersion> versions;
};

}  // namespace scenedoc
