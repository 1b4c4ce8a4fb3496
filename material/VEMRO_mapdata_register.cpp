// Registration of the built-in row tables, shared by the builders of every mapping version.
#include "VEMRO_mapdata_rows.h"

namespace scenedoc {

namespace {

String Name(const Char* text) { return String(text, STRING_ENCODING_CODEPAGE); }

}  // namespace

// A row with versions 0 passes for every caller. With the default versionBit of 0 the mask test
// can't match, so only those rows register. For example, versions 12 (4 + 8) registers for bit 4
// and is skipped for bit 2.
void RegisterEnumRows(MappingDatabase& db, const Char* version, const MapEnumRow* rows, Int32 count,
                      Int32 versionBit) {
  EnumMap* map = db.CreateEnumMap(version);
  EnumValueMap* values = nullptr;
  Int32 currentId = 0;
  for (Int32 r = 0; r < count; ++r) {
    const MapEnumRow& row = rows[r];
    if (row.versions != 0 && (row.versions & versionBit) == 0) continue;
    // Rows of one id should stand together: the value map is fetched again only when the id
    // changes. The first registered row needs a nonzero id, since currentId starts at 0 and values
    // would otherwise stay null.
    if (row.id != currentId) {
      currentId = row.id;
      values = EnumMap::GetEnumValues(map, row.id);
    }
    if (row.preset)
      db.AddEnumValue(values, Name(row.name), row.value, GeData(row.preset));
    else
      db.AddEnumValueNoData(values, Name(row.name), row.value);
  }
}

void RegisterChannelRows(MappingDatabase& db, const Char* version, Int32 versionBit, const MapVersionedChannelRow* rows,
                         Int32 count) {
  MatChannelMap* map = db.CreateMatChannelMap(version);
  for (Int32 r = 0; r < count; ++r) {
    // Unlike in the enum tables, a versions mask of 0 matches no version here, so such a row is
    // never registered.
    if ((rows[r].versions & versionBit) == 0) continue;
    const MapChannelRow& row = rows[r].row;
    MatChannel* channel = MatChannelMap::AddMatChannel(map, row.number, Name(row.name), row.materialType);
    for (Int32 i = 0; i < row.paramCount; ++i) {
      const MapParamRow& p = row.params[i];
      db.AddMatParam(channel, Name(p.name), p.c4dId, p.type, MakeDefault(p.value));
    }
  }
}

void RegisterShaderRow(MappingDatabase& db, const ShaderMap& map, const MapShaderRow& row) {
  ShaderDef* def = ShaderMap::AddShader(map, Name(row.name), row.kind, row.parentKind, row.c4dShaderId);
  for (Int32 i = 0; i < row.paramCount; ++i) {
    const MapParamRow& p = row.params[i];
    db.AddShaderParam(def, Name(p.name), p.c4dId, p.type, MakeDefault(p.value));
  }
}

void RegisterPresetRow(MappingDatabase& db, DefaultMap* map, const MapPresetRow& row) {
  DefaultValues* preset = db.AddDefaultValues(map, Name(row.name), row.kind);
  for (Int32 i = 0; i < row.paramCount; ++i) {
    const MapPresetParamRow& p = row.params[i];
    db.AddDefaultParam(preset, Name(p.name), MakeDefault(p.value));
  }
}

void RegisterChannelPresetRow(MappingDatabase& db, DefaultChannelMap* map, const MapChannelPresetRow& row) {
  DefaultChannelValues* preset = db.AddDefaultChannelValues(map, Name(row.name), Name(row.channel));
  for (Int32 i = 0; i < row.paramCount; ++i) {
    const MapPresetParamRow& p = row.params[i];
    db.AddDefaultChannelParam(preset, Name(p.name), MakeDefault(p.value));
  }
}

void RegisterShaderRows(MappingDatabase& db, const Char* version, Int32 versionBit, const MapVersionedShaderRow* rows,
                        Int32 count) {
  const ShaderMap map = db.CreateShaderMap(version);
  for (Int32 r = 0; r < count; ++r) {
    if (rows[r].versions & versionBit) RegisterShaderRow(db, map, rows[r].row);
  }
}

void RegisterPresetRows(MappingDatabase& db, const Char* version, Int32 versionBit, const MapVersionedPresetRow* rows,
                        Int32 count, Int32 channelRowsAfter, const MapChannelPresetRow* channelRows,
                        Int32 channelCount) {
  DefaultMap* shaderPresets = db.CreateDefaultMap(db.defaultMaps, version);
  DefaultChannelMap* channelPresets = db.CreateDefaultMap(db.defaultChannelMaps, version);
  // The loop runs one step past the last row so that channelRowsAfter == count still places the
  // channel presets, after all shader presets. With count 5 and channelRowsAfter 5, they go in at
  // r = 5. A value outside 0 to count registers none of them.
  for (Int32 r = 0; r <= count; ++r) {
    // The position counts table rows, including those skipped for this version, so it stays the
    // same for every version sharing the table.
    if (r == channelRowsAfter) {
      // Channel preset rows carry no version mask, so the caller must pass only those meant for
      // this version.
      for (Int32 c = 0; c < channelCount; ++c) RegisterChannelPresetRow(db, channelPresets, channelRows[c]);
    }
    // The bound is tested first because rows[count] must not be read on the extra step.
    if (r < count && (rows[r].versions & versionBit)) RegisterPresetRow(db, shaderPresets, rows[r].row);
  }
}

}  // namespace scenedoc
