// The mapping database's lifetime, its version list and the creation of per-version tables.
#include "VEMRO_import_XmlMap.h"

#include "VEMRO_import_XmlLog.h"

namespace scenedoc {

namespace {

const Char* KeyText(const Char* versionKey) { return versionKey ? versionKey : "ALL"; }

String VersionKey(const Char* versionKey) {
  return String(KeyText(versionKey), STRING_ENCODING_CODEPAGE).ToUpper();
}

// Enters a new table under the upper-cased key. A key that has one already logs duplicateMessage
// and gives the existing table when returnExisting, else null.
template <typename T>
T* CreateVersionTable(VersionTable<T>& tables, const Char* versionKey, const Char* duplicateMessage,
                      const Char* fatalMessage, Bool returnExisting) {
  Bool inserted = false;
  auto* entry = tables.FindOrInsert(VersionKey(versionKey), inserted);
  if (!entry) {
    ConverterLog(fatalMessage, KeyText(versionKey));
    return nullptr;
  }
  if (!inserted) {
    ConverterLog(duplicateMessage, KeyText(versionKey));
    return returnExisting ? &entry->value : nullptr;
  }
  return &entry->value;
}

}  // namespace

MappingDatabase::MappingDatabase(Float64 scale, Empty) : lengthScale(scale) {}

MappingDatabase::~MappingDatabase() {
  versions.Free();
  // Presets and kind entries only point at channels and definitions: drop them first, then the
  // tables that own what they pointed at.
  defaultChannelMaps.Clear();
  defaultMaps.Clear();
  shaderMapsInt.Clear();
  shaderMapsStr.Clear();
  matChannelMaps.Clear();
  enumMaps.Clear();
}

EnumMap* MappingDatabase::CreateEnumMap(const Char* versionKey) {
  return CreateVersionTable(enumMaps, versionKey, "Error: Duplicated EnumMap: %s\n", "Fatal: in EnumMap creation: %s\n",
                            false);
}

MatChannelMap* MappingDatabase::CreateMatChannelMap(const Char* versionKey) {
  return CreateVersionTable(matChannelMaps, versionKey, "Error: Duplicated MatChannelMap: %s\n",
                            "Fatal: in MatChannelMap creation: %s\n", true);
}

ShaderMap MappingDatabase::CreateShaderMap(const Char* versionKey) {
  ShaderMap map;
  map.intMap = CreateVersionTable(shaderMapsInt, versionKey, "Error: Duplicated ShaderMap: %s\n",
                                  "Fatal: in ShaderMap creation: %s\n", false);
  map.strMap = CreateVersionTable(shaderMapsStr, versionKey, "Error: Duplicated ShaderMap: %s\n",
                                  "Fatal: in ShaderMap creation: %s\n", false);
  return map;
}

DefaultMap* MappingDatabase::CreateDefaultMap(VersionTable<DefaultMap>& target, const Char* versionKey) {
  DefaultMap* map = CreateVersionTable(target, versionKey, "Error: Duplicated DefaultMap: %s\n",
                                       "Fatal: in DefaultMap creation: %s\n", false);
  if (map) map->versionKey = VersionKey(versionKey);
  return map;
}

void MappingDatabase::AddVersion(const XmlVersion& version) { versions.Append(version); }

Bool MappingDatabase::HasVersion(Int32 main, Int32 sub) const {
  for (UInt32 i = 0; i < versions.GetCount(); ++i) {
    if (versions[i].main == main && versions[i].sub == sub) return true;
  }
  return false;
}

XmlVersion MappingDatabase::RemapVersion(const XmlVersion& requested) const {
  if (versions.GetCount() == 0) return requested;
  // The list runs from oldest to newest: take the last one that is not newer than the request,
  // so a record is converted with the tables closest to, but not beyond, what it was written for.
  UInt32 chosen = 0;
  for (UInt32 i = 0; i < versions.GetCount(); ++i) {
    if (!requested.IsOlderThan(versions[i])) chosen = i;
  }
  return versions[chosen];
}

}  // namespace scenedoc
