// Table-of-cases checks for the tests of the built-in mapping versions, and the sizes of a
// version's tables; the reference checks stand in mapping_table_checks.h.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"
#include "mapping_table_checks.h"

namespace mapping_checks {

using namespace scenedoc;

// The tables of one database built with the length scale 1.0, shared by a suite's tests, and
// what the build logged.
class BuiltDatabase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LogCapture log;
    db = new MappingDatabase(1.0);
    buildLog = new std::vector<std::string>(log.Take());
  }
  static void TearDownTestSuite() {
    delete db;
    delete buildLog;
    db = nullptr;
    buildLog = nullptr;
  }
  static inline MappingDatabase* db = nullptr;
  static inline std::vector<std::string>* buildLog = nullptr;
};

inline std::set<Int32> KeyRange(Int32 first, Int32 last) {
  std::set<Int32> out;
  for (Int32 i = first; i <= last; ++i) out.insert(i);
  return out;
}

inline std::set<Int32> KeyUnion(std::initializer_list<std::set<Int32>> parts) {
  std::set<Int32> out;
  for (const auto& p : parts) out.insert(p.begin(), p.end());
  return out;
}

struct EnumCase {
  Int32 id;
  const char* name;  // as a record may write it
  Int32 value;
  const char* preset;  // the value's data as the table writes it; null: no data
};

// Each case is found with its value and data.
inline void ExpectEnumValues(const MappingDatabase& db, const String& version, const std::vector<EnumCase>& cases) {
  for (const EnumCase& c : cases) {
    const EnumValue* v = db.FindEnumValue(version, c.id, String(c.name));
    ASSERT_NE(v, nullptr) << c.id << " " << c.name;
    EXPECT_EQ(v->value, c.value) << c.id << " " << c.name;
    if (c.preset) {
      EXPECT_EQ(Text(v->data.GetString()), c.preset) << c.id << " " << c.name;
    } else {
      EXPECT_EQ(v->data.GetType(), GeDataType::Nil) << c.id << " " << c.name;
    }
  }
}

struct MissingEnumCase {
  Int32 id;
  const char* name;
};

// Each look-up fails with its message.
inline void ExpectEnumValuesMissing(const MappingDatabase& db, const String& version,
                                    const std::vector<MissingEnumCase>& cases) {
  LogCapture log;
  for (const MissingEnumCase& m : cases) {
    EXPECT_EQ(db.FindEnumValue(version, m.id, String(m.name)), nullptr) << m.id << " " << m.name;
    EXPECT_EQ(log.Take(), std::vector<std::string>{std::string("Error: Cannot find Channel Enum: ") +
                                                   std::to_string(m.id) + " " + m.name + "\n"});
  }
}

// A Float value of a preset: its parameter at that place in registration order.
struct PresetFloatCase {
  const char* preset;
  UInt32 index;
  const char* param;  // upper-case, as stored
  double value;
};

inline void ExpectPresetFloats(const MappingDatabase& db, const String& version,
                               const std::vector<PresetFloatCase>& cases) {
  for (const PresetFloatCase& f : cases) {
    const DefaultValues* p = db.FindDefaultValues(version, String(f.preset));
    ASSERT_NE(p, nullptr) << f.preset;
    ASSERT_LT(f.index, p->params.GetCount()) << f.preset;
    EXPECT_EQ(Text(p->params[f.index].name), f.param) << f.preset;
    EXPECT_EQ(p->params[f.index].value.GetType(), GeDataType::Float) << f.preset;
    EXPECT_DOUBLE_EQ(p->params[f.index].value.GetFloat(), f.value) << f.preset;
  }
}

// A parameter of a channel (channel and parameter names upper-case, as stored) or of a shader
// definition (any case): its description id and type code.
struct ParamCase {
  const char* owner;
  const char* param;
  Int32 c4dId;
  Int32 type;
};

inline void ExpectParams(const MappingDatabase& db, const String& version, bool channels,
                         const std::vector<ParamCase>& cases) {
  for (const ParamCase& c : cases) {
    const MappingParam* p = nullptr;
    if (channels) {
      p = db.FindMatParam(version, String(c.owner), String(c.param));
    } else if (const ShaderDef* def = db.FindShaderByName(version, String(c.owner))) {
      p = MappingDatabase::FindShaderParam(*def, String(c.param));
    }
    ASSERT_NE(p, nullptr) << c.owner << " " << c.param;
    EXPECT_EQ(p->c4dId, c.c4dId) << c.owner << " " << c.param;
    EXPECT_EQ(p->type, c.type) << c.owner << " " << c.param;
  }
}

struct ChannelCase {
  const char* name;  // upper-case, as stored
  Int32 c4dChannel;
  Int32 materialType;
};

inline void ExpectChannels(const MappingDatabase& db, const String& version, const std::vector<ChannelCase>& cases) {
  for (const ChannelCase& c : cases) {
    const MatChannel* channel = db.FindMatChannel(version, String(c.name));
    ASSERT_NE(channel, nullptr) << c.name;
    EXPECT_EQ(channel->c4dChannel, c.c4dChannel) << c.name;
    EXPECT_EQ(channel->materialType, c.materialType) << c.name;
  }
}

struct ShaderCase {
  const char* name;
  Int32 kind;
  Int32 parent;
  Int32 c4dShaderId;
  UInt32 params;  // its own
};

// Found by name and by kind alike, with its columns and parameter count.
inline void ExpectShaders(const MappingDatabase& db, const String& version, const std::vector<ShaderCase>& cases) {
  for (const ShaderCase& c : cases) {
    const ShaderDef* s = db.FindShaderByKind(version, c.kind);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s, db.FindShaderByName(version, String(c.name))) << c.name;
    EXPECT_EQ(s->parentKind, c.parent) << c.name;
    EXPECT_EQ(s->c4dShaderId, c.c4dShaderId) << c.name;
    EXPECT_EQ(s->params.GetCount(), c.params) << c.name;
  }
}

// What a version's tables hold after the build. Enum keys count the blank-free twins; values do
// not.
struct TableSizes {
  std::set<Int32> enumIds;
  UInt32 enumValues;
  UInt32 enumKeys;
  UInt32 enumValuesWithPreset;
  std::vector<std::pair<std::string, UInt32>> channelParams;  // registration order
  std::set<Int32> kinds;
  UInt32 shaderParams;
  // Defaults of the shader parameters by kind of value.
  UInt32 intDefaults, floatDefaults, vectorDefaults, textDefaults, noDefaults;
  std::map<Int32, UInt32> presetsPerKind;
  UInt32 presetParams;
  UInt32 floatValues, vectorValues, textValues;
};

inline void ExpectTableSizes(const MappingDatabase& db, const String& version, const TableSizes& expected) {
  SCOPED_TRACE(Text(version));
  auto* enums = db.enumMaps.Find(version);
  ASSERT_NE(enums, nullptr);
  std::set<Int32> ids;
  UInt32 keys = 0;
  UInt32 twins = 0;
  UInt32 withPreset = 0;
  for (const auto& e : enums->value) {
    ids.insert(e.key);
    keys += e.value.GetCount();
    for (const auto& v : e.value) {
      twins += Text(v.key).find(' ') != std::string::npos;
      withPreset += v.value.data.GetType() == GeDataType::String;
    }
  }
  EXPECT_EQ(ids, expected.enumIds);
  EXPECT_EQ(keys, expected.enumKeys);
  EXPECT_EQ(keys - twins, expected.enumValues) << "each name with a blank has one blank-free twin";
  EXPECT_EQ(withPreset, expected.enumValuesWithPreset);

  auto* channels = db.matChannelMaps.Find(version);
  ASSERT_NE(channels, nullptr);
  EXPECT_EQ(channels->value.GetCount(), expected.channelParams.size());
  for (const auto& c : expected.channelParams) {
    const MatChannel* channel = db.FindMatChannel(version, String(c.first.c_str()));
    ASSERT_NE(channel, nullptr) << c.first;
    EXPECT_EQ(channel->params.GetCount(), c.second) << c.first;
  }

  auto* byName = db.shaderMapsStr.Find(version);
  auto* byKind = db.shaderMapsInt.Find(version);
  ASSERT_TRUE(byName && byKind);
  EXPECT_EQ(byName->value.GetCount(), expected.kinds.size());
  std::set<Int32> kinds;
  for (const auto& s : byKind->value) kinds.insert(s.key);
  EXPECT_EQ(kinds, expected.kinds);
  UInt32 params = 0;
  std::map<Int32, UInt32> defaults;
  for (const auto& s : byName->value) {
    params += s.value->params.GetCount();
    for (const auto& p : s.value->params) ++defaults[p.value.defaultValue.GetType()];
  }
  EXPECT_EQ(params, expected.shaderParams);
  EXPECT_EQ(defaults[GeDataType::Int32], expected.intDefaults);
  EXPECT_EQ(defaults[GeDataType::Float], expected.floatDefaults);
  EXPECT_EQ(defaults[GeDataType::Vector], expected.vectorDefaults);
  EXPECT_EQ(defaults[GeDataType::String], expected.textDefaults);
  EXPECT_EQ(defaults[GeDataType::Nil], expected.noDefaults);

  auto* presets = db.defaultMaps.Find(version);
  ASSERT_NE(presets, nullptr);
  std::map<Int32, UInt32> perKind;
  std::map<Int32, UInt32> values;
  UInt32 presetParams = 0;
  for (const auto& p : presets->value) {
    ++perKind[p.value.kind];
    presetParams += p.value.params.GetCount();
    for (UInt32 i = 0; i < p.value.params.GetCount(); ++i) ++values[p.value.params[i].value.GetType()];
  }
  EXPECT_EQ(perKind, expected.presetsPerKind);
  EXPECT_EQ(presetParams, expected.presetParams);
  EXPECT_EQ(values[GeDataType::Float], expected.floatValues);
  EXPECT_EQ(values[GeDataType::Vector], expected.vectorValues);
  EXPECT_EQ(values[GeDataType::String], expected.textValues);
  EXPECT_EQ(values.size(), 3u) << "no Int32 and no empty preset value";
  EXPECT_EQ(db.defaultChannelMaps.Find(version), nullptr) << "no channel presets";
}

// Every enum value with data names a preset of the kind of the definitions whose parameters use
// that enum (versions without channel presets).
inline void ExpectEnumPresetsOfTheirUsersKind(const MappingDatabase& db, const String& version) {
  std::map<Int32, std::set<Int32>> users;  // enum id -> kinds of the definitions using it
  for (const auto& s : db.shaderMapsStr.Find(version)->value) {
    for (const auto& p : s.value->params) {
      if (IsEnum(p.value.type)) users[p.value.type].insert(s.value->kind);
    }
  }
  LogCapture log;
  for (const auto& e : db.enumMaps.Find(version)->value) {
    for (const auto& v : e.value) {
      if (v.value.data.GetType() == GeDataType::Nil) continue;
      const DefaultValues* preset = db.FindDefaultValues(version, v.value.data.GetString());
      ASSERT_NE(preset, nullptr) << e.key << " " << Text(v.key);
      EXPECT_EQ(users[e.key], std::set<Int32>{preset->kind}) << e.key << " " << Text(v.key);
    }
  }
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
}

}  // namespace mapping_checks
