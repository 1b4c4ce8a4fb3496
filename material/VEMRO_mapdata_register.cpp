// The loops that turn a version's row arrays into registrations; every version's builders share
// them, so the tables differ only in their rows.
#include "VEMRO_mapdata_rows.h"

namespace scenedoc {

void RegisterEnumRows(MappingDatabase& db, EnumMap* map, const MapEnumRow* rows, Int32 count) {
  EnumValueMap* values = nullptr;
  Int32 currentId = 0;
  for (Int32 r = 0; r < count; ++r) {
    const MapEnumRow& row = rows[r];
    if (row.id != currentId) {
      currentId = row.id;
      values = EnumMap::GetEnumValues(map, row.id);
    }
    const String name(row.name, STRING_ENCODING_CODEPAGE);
    if (row.preset)
      db.AddEnumValue(values, name, row.value, GeData(row.preset));
    else
      db.AddEnumValueNoData(values, name, row.value);
  }
}

void RegisterChannelRows(MappingDatabase& db, MatChannelMap* map, const MapChannelRow* rows, Int32 count) {
  for (Int32 r = 0; r < count; ++r) {
    const MapChannelRow& row = rows[r];
    MatChannel* channel =
        MatChannelMap::AddMatChannel(map, row.number, String(row.name, STRING_ENCODING_CODEPAGE), row.materialType);
    for (Int32 i = 0; i < row.paramCount; ++i) {
      const MapParamRow& p = row.params[i];
      db.AddMatParam(channel, String(p.name, STRING_ENCODING_CODEPAGE), p.c4dId, p.type, MakeDefault(p.value));
    }
  }
}

void RegisterShaderRows(MappingDatabase& db, const ShaderMap& map, const MapShaderRow* rows, Int32 count) {
  for (Int32 r = 0; r < count; ++r) {
    const MapShaderRow& row = rows[r];
    ShaderDef* def = ShaderMap::AddShader(map, String(row.name, STRING_ENCODING_CODEPAGE), row.kind, row.parentKind,
                                          row.c4dShaderId);
    for (Int32 i = 0; i < row.paramCount; ++i) {
      const MapParamRow& p = row.params[i];
      db.AddShaderParam(def, String(p.name, STRING_ENCODING_CODEPAGE), p.c4dId, p.type, MakeDefault(p.value));
    }
  }
}

void RegisterPresetRows(MappingDatabase& db, DefaultMap* map, const MapPresetRow* rows, Int32 count) {
  for (Int32 r = 0; r < count; ++r) {
    const MapPresetRow& row = rows[r];
    DefaultValues* preset = db.AddDefaultValues(map, String(row.name, STRING_ENCODING_CODEPAGE), row.kind);
    for (Int32 i = 0; i < row.paramCount; ++i) {
      const MapPresetParamRow& p = row.params[i];
      db.AddDefaultParam(preset, String(p.name, STRING_ENCODING_CODEPAGE), MakeDefault(p.value));
    }
  }
}

}  // namespace scenedoc
