// Row forms of the built-in mapping tables: each table is an array of rows that its builder
// registers in a loop, through the registration helpers at the end.
#pragma once

#include "VEMRO_import_XmlMap.h"

namespace scenedoc {

// A default or preset value as a table writes it; MakeDefault turns it into a GeData.
struct MapDefault {
  enum Kind { kNone, kInt, kFloat, kVector, kText } kind;
  Int32 i;
  Float64 x, y, z;  // x alone for kFloat
  const Char* text;
};

constexpr MapDefault NoDefault() { return {MapDefault::kNone, 0, 0.0, 0.0, 0.0, nullptr}; }
constexpr MapDefault IntDefault(Int32 v) { return {MapDefault::kInt, v, 0.0, 0.0, 0.0, nullptr}; }
constexpr MapDefault FloatDefault(Float64 v) { return {MapDefault::kFloat, 0, v, 0.0, 0.0, nullptr}; }
constexpr MapDefault VecDefault(Float64 x, Float64 y, Float64 z) { return {MapDefault::kVector, 0, x, y, z, nullptr}; }
constexpr MapDefault TextDefault(const Char* t) { return {MapDefault::kText, 0, 0.0, 0.0, 0.0, t}; }

inline GeData MakeDefault(const MapDefault& d) {
  switch (d.kind) {
    case MapDefault::kInt:
      return GeData(d.i);
    case MapDefault::kFloat:
      return GeData(d.x);
    case MapDefault::kVector:
      return GeData(Vector(d.x, d.y, d.z));
    case MapDefault::kText:
      return GeData(d.text);
    case MapDefault::kNone:
      break;
  }
  return GeData();
}

template <typename T, size_t N>
constexpr Int32 MapRowCount(const T (&)[N]) {
  return static_cast<Int32>(N);
}

struct MapEnumRow {
  Int32 id;
  const Char* name;
  Int32 value;
  const Char* preset;  // preset that the value brings along, or null
  Int32 versions = 0;  // in a table several versions share: the versions that register it (0: all)
};

struct MapParamRow {
  const Char* name;
  Int32 c4dId;
  Int32 type;
  MapDefault value;
};

struct MapChannelRow {
  const Char* name;
  Int32 number;
  Int32 materialType;
  const MapParamRow* params;
  Int32 paramCount;
};

struct MapShaderRow {
  const Char* name;
  Int32 kind;
  Int32 parentKind;
  Int32 c4dShaderId;
  const MapParamRow* params;
  Int32 paramCount;
};

struct MapPresetParamRow {
  const Char* name;
  MapDefault value;
};

struct MapPresetRow {
  const Char* name;
  Int32 kind;
  const MapPresetParamRow* params;
  Int32 paramCount;
};

struct MapChannelPresetRow {
  const Char* name;
  const Char* channel;
  const MapPresetParamRow* params;
  Int32 paramCount;
};

// Versions that share one table mark each row with the versions that register it.
enum : Int32 {
  kMapVersion_1_6 = 1,
  kMapVersion_1_7 = 2,
  kMapVersion_1_8 = 4,
  kMapVersion_1_9 = 8,
  kMapVersion_1_5 = 16,
  kMapVersion_1_2 = 32,
};

struct MapVersionedChannelRow {
  Int32 versions;
  MapChannelRow row;
};

struct MapVersionedShaderRow {
  Int32 versions;
  MapShaderRow row;
};

struct MapVersionedPresetRow {
  Int32 versions;
  MapPresetRow row;
};

// Registration of rows in table order. Like the builders, the helpers test no result: a refused
// row has been reported and the rows after it still count.
void RegisterEnumRows(MappingDatabase& db, const Char* version, const MapEnumRow* rows, Int32 count,
                      Int32 versionBit = 0);
void RegisterShaderRow(MappingDatabase& db, const ShaderMap& map, const MapShaderRow& row);
void RegisterPresetRow(MappingDatabase& db, DefaultMap* map, const MapPresetRow& row);
void RegisterChannelPresetRow(MappingDatabase& db, DefaultChannelMap* map, const MapChannelPresetRow& row);
// Only the rows whose versions hold versionBit.
void RegisterChannelRows(MappingDatabase& db, const Char* version, Int32 versionBit, const MapVersionedChannelRow* rows,
                         Int32 count);
void RegisterShaderRows(MappingDatabase& db, const Char* version, Int32 versionBit, const MapVersionedShaderRow* rows,
                        Int32 count);
// The channel presets go in after the first channelRowsAfter shader preset rows, where the
// versions' tables place them.
void RegisterPresetRows(MappingDatabase& db, const Char* version, Int32 versionBit, const MapVersionedPresetRow* rows,
                        Int32 count, Int32 channelRowsAfter, const MapChannelPresetRow* channelRows,
                        Int32 channelCount);

}  // namespace scenedoc
