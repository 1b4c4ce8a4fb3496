// Checks that every version's built-in tables must pass: enum data names presets of the
// definition or channel that uses the enum, and every default, kind and preset value resolves
// within its own version.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "found.h"
#include "mapping_log_capture.h"
#include "tolvek_StringUtil.h"

namespace mapping_checks {

using namespace scenedoc;

// GetCStringCopy returns a buffer that the caller must release with MemFree, so the text is copied
// out first. A null buffer gives an empty string.
inline std::string Text(const String& s) {
  char* c = s.GetCStringCopy(STRING_ENCODING_UTF8);
  std::string out = c ? c : "";
  if (c) MemFree(c);
  return out;
}

// Reads the tables directly and returns null when either the version or the id is absent. The
// pointer refers into db, so it must not outlive it.
inline const EnumValueMap* Enum(const MappingDatabase& db, const String& version, Int32 id) {
  auto* table = db.enumMaps.Find(version);
  if (!table) return nullptr;
  auto* values = table->value.Find(id);
  return values ? &values->value : nullptr;
}

// Look-ups a test goes on to use: where the version has nothing of that name they throw, naming it.
inline const EnumValueMap& EnumTable(const MappingDatabase& db, const String& version, Int32 id) {
  return *vemrotest::Found(Enum(db, version, id), "enum " + std::to_string(id) + " in " + Text(version));
}
inline const MatParam* MatParamOf(const MappingDatabase& db, const String& version, const char* channel,
                                  const char* param) {
  return vemrotest::Found(db.FindMatParam(version, String(channel), String(param)),
                          std::string(channel) + " " + param + " in " + Text(version));
}
inline const ShaderDef* ShaderNamed(const MappingDatabase& db, const String& version, const char* name) {
  return vemrotest::Found(db.FindShaderByName(version, String(name)),
                          std::string("shader ") + name + " in " + Text(version));
}
inline const ShaderDef* ShaderOfKind(const MappingDatabase& db, const String& version, Int32 kind) {
  return vemrotest::Found(db.FindShaderByKind(version, kind),
                          "shader of kind " + std::to_string(kind) + " in " + Text(version));
}
inline const ShaderParam* ShaderParamOf(const MappingDatabase& db, const String& version, const char* shader,
                                        const char* param) {
  // ShaderNamed throws when the version lacks the shader, so the dereference is reached only with
  // a definition in hand.
  return vemrotest::Found(MappingDatabase::FindShaderParam(*ShaderNamed(db, version, shader), String(param)),
                          std::string(shader) + " " + param + " in " + Text(version));
}
inline const DefaultValues* PresetNamed(const MappingDatabase& db, const String& version, const char* name) {
  return vemrotest::Found(db.FindDefaultValues(version, String(name)),
                          std::string("preset ") + name + " in " + Text(version));
}
inline const DefaultChannelValues* ChannelPresetNamed(const MappingDatabase& db, const String& version,
                                                      const char* name) {
  return vemrotest::Found(db.FindDefaultChannelValues(version, String(name)),
                          std::string("channel preset ") + name + " in " + Text(version));
}
// A preset's value at that place in registration order.
inline const GeData& PresetValue(const MappingDatabase& db, const String& version, const char* name, UInt32 i) {
  const DefaultValues* preset = PresetNamed(db, version, name);
  // The index counts from zero, so a preset with two values accepts 0 and 1. Throwing with the
  // preset's name keeps a short preset from being read past its end.
  if (i >= preset->params.GetCount())
    throw std::runtime_error("no value " + std::to_string(i) + " in preset " + name + " in " + Text(version));
  return preset->params[i].value;
}

// A type in this range is also the enum's id: checkValue passes it unchanged to Enum and
// FindEnumValue.
inline bool IsEnum(Int32 type) { return type >= MAPTYPE_ENUM_FIRST && type <= MAPTYPE_ENUM_LAST; }
// There is no upper bound. A type from here on is itself a shader kind, which is why it can be
// compared with a preset's kind.
inline bool IsShaderKind(Int32 type) { return type >= MAPTYPE_SHADER_FIRST; }

// Where an enum value's preset must live: 132 names channel presets, the others presets of the
// definition whose parameter uses the enum.
inline void ExpectEnumPresetsBelongToTheirUser(const MappingDatabase& db, const String& version) {
  struct Use {
    Int32 id;
    const char* shader;  // null: channel preset of CHTRA
  };
  // Installed before the first look-up, so the check at the end sees the messages of all of them.
  LogCapture log;
  // A version must have all six enums, because EnumTable throws for a missing one. A new enum
  // whose data names presets needs an entry here to be covered.
  for (const Use& u : {Use{118, "RefLayer"}, Use{126, "RLCloth"}, Use{130, "RLFresnel"}, Use{132, nullptr},
                       Use{135, "ShFresnel"}, Use{152, "ShThinfilm"}}) {
    for (const auto& v : EnumTable(db, version, u.id)) {
      // Rows without data name no preset. The blank-free twin of a value name with a blank is such
      // a row.
      if (v.value.data.GetType() == GeDataType::Nil) continue;
      const String& name = v.value.data.GetString();
      if (u.shader) {
        const DefaultValues* preset = db.FindDefaultValues(version, name);
        // ASSERT_NE returns from this function, so the first missing preset ends the check and
        // later rows go unreported. EXPECT_EQ below records a mismatch and carries on.
        ASSERT_NE(preset, nullptr) << Text(name);
        // Compares the definitions themselves: a preset of the right name that belongs to another
        // shader still fails.
        EXPECT_EQ(preset->root, db.FindShaderByName(version, String(u.shader))) << Text(name);
      } else {
        const DefaultChannelValues* preset = db.FindDefaultChannelValues(version, name);
        ASSERT_NE(preset, nullptr) << Text(name);
        EXPECT_EQ(preset->channel, db.FindMatChannel(version, String("CHTRA")));
      }
    }
  }
  // A failed look-up can leave a message as well as a null result, so an empty log is required on
  // top of the pointer checks.
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
}

inline void ExpectEveryReferenceResolves(const MappingDatabase& db, const String& version) {
  LogCapture log;
  const auto& shaders = vemrotest::Found(db.shaderMapsStr.Find(version), "shaders of " + Text(version))->value;
  // An ASSERT inside this lambda leaves the lambda alone. One unresolved value is reported and the
  // loops below go on to the next row.
  auto checkValue = [&](const std::string& where, Int32 type, const GeData& value) {
    if (value.GetType() == GeDataType::Nil) return;
    if (IsEnum(type)) {
      ASSERT_NE(Enum(db, version, type), nullptr) << where;
      EXPECT_NE(db.FindEnumValue(version, type, value.GetString()), nullptr) << where;
    } else if (IsShaderKind(type)) {
      // Shader-kind values name presets of that kind, one or several joined by ",".
      const tolvek_Vector<String> names = SplitString(value.GetString(), String(","));
      // A value such as "A,B" is split into A and B, and each must name a preset of this version
      // whose kind equals the parameter's type.
      for (UInt32 i = 0; i < names.GetCount(); ++i) {
        const DefaultValues* preset = db.FindDefaultValues(version, names[i]);
        ASSERT_NE(preset, nullptr) << where << " -> " << Text(names[i]);
        EXPECT_EQ(preset->kind, type) << where << " -> " << Text(names[i]);
      }
    }
  };
  for (const auto& s : shaders) {
    const ShaderDef& def = *s.value;
    // Fails when a later definition has taken over the kind: the kind table then returns that one,
    // and the earlier definition no longer matches itself.
    EXPECT_EQ(db.FindShaderByKind(version, def.kind), &def) << Text(def.name);
    // A parentKind of 0 stands for no parent, so there is nothing to resolve.
    if (def.parentKind != 0) {
      EXPECT_NE(db.FindShaderByKind(version, def.parentKind), nullptr) << Text(def.name);
    }
    for (const auto& p : def.params) {
      checkValue(Text(def.name) + "." + Text(p.key), p.value.type, p.value.defaultValue);
      // Needed besides checkValue, which returns early for an empty default. A parameter of a
      // shader-kind type without a default must still name a kind that exists.
      if (IsShaderKind(p.value.type)) {
        EXPECT_NE(db.FindShaderByKind(version, p.value.type), nullptr) << Text(p.key);
      }
    }
  }
  for (const auto& c : vemrotest::Found(db.matChannelMaps.Find(version), "channels of " + Text(version))->value) {
    for (const auto& p : c.value.params)
      checkValue(Text(c.key) + "." + Text(p.key), p.value.type, p.value.defaultValue);
  }
  for (const auto& preset : vemrotest::Found(db.defaultMaps.Find(version), "presets of " + Text(version))->value) {
    const DefaultValues& values = preset.value;
    // The lines below dereference root, so a preset without one has to stop here. Outside the
    // lambda, ASSERT ends the whole function.
    ASSERT_NE(values.root, nullptr) << Text(preset.key);
    EXPECT_EQ(values.root->kind, values.kind);
    for (UInt32 i = 0; i < values.params.GetCount(); ++i) {
      const DefaultParam& p = values.params[i];
      // Searches the root's own parameters and not those of its parent, the same rule
      // AddDefaultParam applies when the preset is filled.
      auto* own = values.root->params.Find(p.name);
      ASSERT_NE(own, nullptr) << Text(preset.key) << "." << Text(p.name);
      // Id and type were copied into the preset when its value was added, so they must still agree
      // with the definition they came from.
      EXPECT_EQ(own->value.c4dId, p.c4dId);
      EXPECT_EQ(own->value.type, p.type);
      checkValue(Text(preset.key) + "." + Text(p.name), p.type, p.value);
    }
  }
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
}

}  // namespace mapping_checks
