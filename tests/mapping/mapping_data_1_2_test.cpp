// The built-in tables of mapping version 1_2, the oldest one: sizes, golden rows, the
// references between the tables, and what sets them apart from the newer versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"
#include "mapping_version_checks.h"

using namespace scenedoc;
using mapping_checks::Text;

namespace {

// The enum, channel, shader and preset maps are each searched by this version key first, so one
// name or id can mean different things under different keys. It is spelled the way GetVersions()
// lists the version.
const String k12("1_2");

// The static helpers below reach db without an object, so the built database is a static of the
// base and is shared rather than owned by one test. The tests on this fixture only read it; the
// one that adds a preset constructs its own MappingDatabase.
class Data12 : public mapping_checks::BuiltDatabase {
 protected:
  // Where the version has none these throw, naming it; ShaderOrNull gives null there.
  static const MatParam* Mat(const char* channel, const char* param) {
    // Callers chain -> straight onto the result. That works because a missing row leaves by
    // exception and never comes back as null.
    return mapping_checks::MatParamOf(*db, k12, channel, param);
  }
  static const ShaderParam* Shader(const String& version, const char* shader, const char* param) {
    return mapping_checks::ShaderParamOf(*db, version, shader, param);
  }
  static const ShaderParam* ShaderOrNull(const String& version, const char* shader, const char* param) {
    // The lookup has two stages, and a null from either ends it: an unknown shader gives the same
    // answer as a known shader without that parameter. Callers that expect a row must therefore
    // test the pointer before using it.
    const ShaderDef* def = db->FindShaderByName(version, String(shader));
    return def ? MappingDatabase::FindShaderParam(*def, String(param)) : nullptr;
  }
};

// The captured text is compared with an empty list instead of testing a count, so that a failing
// run prints the messages the build wrote.
TEST_F(Data12, BuildsWithoutAMessage) {
  EXPECT_EQ(*buildLog, std::vector<std::string>{});
  EXPECT_TRUE(db->HasVersion(1, 2));
}

// The totals catch a row that was added or lost without being named in the golden tests. Whoever
// changes a table of this version has to change the matching totals too.
TEST_F(Data12, TableSizes) {
  mapping_checks::TableSizes sizes;
  // KeyRange includes both ends, so the four ranges hold 16 + 12 + 7 + 9 = 44 enum ids. The gaps
  // between them, 117 to 133, 146 to 152 and 160, are probed one by one in GoldenEnumValues.
  sizes.enumIds = mapping_checks::KeyUnion({mapping_checks::KeyRange(101, 116), mapping_checks::KeyRange(134, 145),
                                            mapping_checks::KeyRange(153, 159), mapping_checks::KeyRange(161, 169)});
  sizes.enumValues = 367;
  sizes.enumKeys = 374;
  sizes.enumValuesWithPreset = 24;
  sizes.channelParams = {{"CHCOL", 6},  {"CHDIF", 8}, {"CHLUM", 6},  {"CHTRA", 17}, {"CHREF", 12},
                         {"CHENV", 9},  {"CHFOG", 4}, {"CHBUM", 4},  {"CHNOR", 8},  {"CHALP", 8},
                         {"CHSPE", 11}, {"CHGLO", 9}, {"CHDIS", 13}, {"CHILL", 18}, {"CHGRA", 11}};
  sizes.kinds = mapping_checks::KeyUnion({mapping_checks::KeyRange(1001, 1041),
                                          {1051},
                                          mapping_checks::KeyRange(1055, 1065),
                                          mapping_checks::KeyRange(1067, 1078),
                                          mapping_checks::KeyRange(2001, 2009)});
  // The five default counts below split this total by the type of the default: 115 + 257 + 40 + 65
  // + 53 = 530. A new shader parameter changes the total and exactly one of the five.
  sizes.shaderParams = 530;
  sizes.intDefaults = 115;
  sizes.floatDefaults = 257;
  sizes.vectorDefaults = 40;
  sizes.textDefaults = 65;
  sizes.noDefaults = 53;
  // Each pair is a shader kind and its number of presets. The 24 of kind 1017 match
  // enumValuesWithPreset above, since enum 135 is where values carry the name of such a preset.
  sizes.presetsPerKind = {{1001, 50}, {1002, 9}, {1004, 18}, {1005, 2}, {1006, 1}, {1007, 9}, {1008, 1}, {1017, 24}};
  // This splits like the defaults: 264 floats + 50 vectors + 53 texts = 367. That enumValues is
  // 367 as well means nothing, as the two count different things.
  sizes.presetParams = 367;
  sizes.floatValues = 264;
  sizes.vectorValues = 50;
  sizes.textValues = 53;
  mapping_checks::ExpectTableSizes(*db, k12, sizes);
  EXPECT_EQ(vemrotest::Found(db->matChannelMaps.Find(k12), "channels of 1_2")->value.GetCount(), 15u);
}

TEST_F(Data12, GoldenEnumValues) {
  LogCapture log;
  // A row is enum id, name, value and the preset the value brings, with null for no preset. The
  // repeated names show that case is ignored and that a name with a blank also answers without it:
  // "Hard Light", "hard light" and "HardLight" all give 2004 in enum 154.
  mapping_checks::ExpectEnumValues(*db, k12,
                                   {
                                       {135, "Asphalt", 1101, "PhysicalFresnelPresetEnumAsphalt"},
                                       {135, "Custom", 1100, nullptr},
                                       {135, "Water", 1118, "PhysicalFresnelPresetEnumWater"},
                                       {135, "Gold", 1109, "PhysicalFresnelPresetEnumGold"},
                                       {135, "Silver", 1117, "PhysicalFresnelPresetEnumSilver"},
                                       {135, "Plastic", 1124, "PhysicalFresnelPresetEnumPlastic"},
                                       {154, "Hard Light", 2004, nullptr},
                                       {154, "hard light", 2004, nullptr},
                                       {154, "HardLight", 2004, nullptr},
                                       {103, "HardLight", 5, nullptr},
                                       {144, "Milk (skim)", 6, nullptr},
                                       {144, "milk(skim)", 6, nullptr},
                                       {144, "MILK (SKIM)", 6, nullptr},
                                       {116, "VWL", 0, nullptr},
                                       {116, "VON", 0, nullptr},
                                       {116, "lon", 0, nullptr},
                                       {102, "None", 5, nullptr},
                                       {104, "None", 0, nullptr},
                                       {107, "None", 99, nullptr},
                                       {156, "None", 2010, nullptr},
                                       {167, "None", 0, nullptr},
                                       {169, "None", 0, nullptr},
                                       {101, "Multiply", 3, nullptr},
                                       {115, "IntensityCentered", 1, nullptr},
                                       {114, "Plastic", 0, nullptr},
                                       {105, "Blinn", 1, nullptr},
                                       {103, "Luminance", 18, nullptr},
                                       {153, "Luminance", 2001, nullptr},
                                       {154, "Luminance", 2017, nullptr},
                                       {168, "Luminance", 0, nullptr},
                                   });
  // Taken before the missing names are tried, so it covers just the lookups that must succeed, and
  // those have to be silent.
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // A blank in the requested name is not dropped: enum 103 stores only "HardLight", so "Hard
  // Light" fails there while it works in 154. "Milk" shows that the start of a name is not enough,
  // and 170 is an id with no enum behind it.
  mapping_checks::ExpectEnumValuesMissing(*db, k12,
                                          {{103, "Hard Light"},
                                           {144, "Milk"},
                                           {108, "None"},
                                           {115, "RGBXYZTangent"},
                                           {136, "Simple"},
                                           {135, "Plastic2"},
                                           {170, "None"}});
  // These ids are the gaps between the key ranges in TableSizes, where no enum may exist at all.
  for (Int32 id = 117; id <= 133; ++id) EXPECT_EQ(mapping_checks::Enum(*db, k12, id), nullptr) << id;
  for (Int32 id = 146; id <= 152; ++id) EXPECT_EQ(mapping_checks::Enum(*db, k12, id), nullptr) << id;
  EXPECT_EQ(mapping_checks::Enum(*db, k12, 160), nullptr);

  // Three names share the value 0 in 116; no other enum gives one value to two names.
  for (const auto& e : vemrotest::Found(db->enumMaps.Find(k12), "enums of 1_2")->value) {
    // A set keeps one copy of a value, so names minus set size is the number of surplus names. In
    // enum 116, VWL, VON and lon add three names but a single 0, which leaves 2.
    std::set<Int32> values;
    UInt32 names = 0;
    for (const auto& v : e.value) {
      // "Hard Light" and "HardLight" are two keys of one value. Counting both would report a
      // shared value in each enum that has a name with a blank.
      if (Text(v.key).find(' ') != std::string::npos) continue;  // its blank-free twin counts
      values.insert(v.value.value);
      ++names;
    }
    // The set can't be larger than the number of names, so this unsigned subtraction doesn't wrap.
    EXPECT_EQ(names - values.size(), e.key == 116 ? 2u : 0u) << e.key;
  }
}

TEST_F(Data12, GoldenChannels) {
  LogCapture log;
  // CHSPE exists only here, with all its rows and defaults.
  struct Row {
    const char* param;
    Int32 c4dId;
    Int32 type;
    // An empty GeData, of type Nil, stands for a parameter without a default.
    GeData value;
  };
  // A type from 101 up can be the id of an enum in the same version, and the default is then the
  // name of a value in it. MODE has type 114 and default "PLASTIC", which enum 114 resolves to 0.
  const Row spe[] = {
      {"STATE", 2009, 1, GeData(Int32(1))},     {"COLOR", 3100, 12, GeData(Vector(1.0, 1.0, 1.0))},
      {"BRIGHTNESS", 3101, 5, GeData(1.0)},     {"TEXTURE", 8008, 1012, GeData()},
      {"MIXMODE", 3103, 101, GeData("NORMAL")}, {"MIXSTRENGTH", 3102, 5, GeData(1.0)},
      {"MODE", 1018, 114, GeData("PLASTIC")},   {"WIDTH", 1016, 5, GeData(0.5)},
      {"HEIGHT", 1017, 5, GeData(0.2)},         {"FALLOFF", 1137, 5, GeData(0.0)},
      {"INNERWIDTH", 1139, 5, GeData(0.0)},
  };
  const MatChannel* channel = db->FindMatChannel(k12, String("CHSPE"));
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->c4dChannel, 8);
  // Together with the lookup of 11 different names below, this count shows that the channel has no
  // further parameter.
  EXPECT_EQ(channel->params.GetCount(), 11u);
  for (const Row& r : spe) {
    const MatParam* p = db->FindMatParam(k12, String("CHSPE"), String(r.param));
    ASSERT_NE(p, nullptr) << r.param;
    EXPECT_EQ(p->c4dId, r.c4dId) << r.param;
    EXPECT_EQ(p->type, r.type) << r.param;
    // The type is compared first, and for a Nil row it is the whole check, as there is no value to
    // compare.
    EXPECT_EQ(p->defaultValue.GetType(), r.value.GetType()) << r.param;
    if (r.value.GetType() != GeDataType::Nil) {
      EXPECT_EQ(p->defaultValue, r.value) << r.param;
    }
  }

  // The flag true makes the first name of each row a material channel; the 1_5 test passes false
  // for shaders. CHGLO and CHILL both have a RADIUS, but with types 3 and 4, so a parameter is
  // known only together with its channel.
  mapping_checks::ExpectParams(*db, k12, true,
                               {
                                   {"CHCOL", "COLOR", 2100, 12},
                                   {"CHCOL", "TEXTURE", 8000, 1012},
                                   {"CHREF", "USEBUMP", 8110, 1},
                                   {"CHREF", "ACCURACY", 1131, 5},
                                   {"CHILL", "MODEL", 1134, 105},
                                   {"CHILL", "ROUGHNESS", 1135, 5},
                                   {"CHGLO", "RADIUS", 1021, 3},
                                   {"CHILL", "RADIUS", 1110, 4},
                                   {"CHGRA", "STATE", 0, 1},
                                   {"CHENV", "MIXMODE", 2603, 101},
                                   {"CHDIS", "HEIGHT", 1026, 4},
                               });
  EXPECT_EQ(Mat("CHCOL", "COLOR")->defaultValue.GetVector(), Vector(0.8, 0.8, 0.8));
  EXPECT_EQ(Mat("CHCOL", "TEXTURE")->defaultValue.GetType(), GeDataType::Nil);
  EXPECT_EQ(Mat("CHENV", "MIXMODE")->defaultValue.GetString(), String("MULTIPLY"));
  EXPECT_EQ(Mat("CHILL", "MODEL")->defaultValue.GetString(), String("BLINN"));
  EXPECT_EQ(Mat("CHGRA", "COLOR")->defaultValue.GetString(), String("GRASSGRRGB"));
  // Number 3 belongs to CHREF here, while in 1_5 the channel CHRFL has it.
  mapping_checks::ExpectChannels(*db, k12,
                                 {{"CHREF", 3, 0}, {"CHSPE", 8, 0}, {"CHGRA", 21, 1028461}, {"CHDIF", 12, 0}});
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // Comparing the two booleans checks both directions at once: a channel that lost its STATE
  // fails, and so does CHILL if it gains one.
  for (const auto& c : vemrotest::Found(db->matChannelMaps.Find(k12), "channels of 1_2")->value) {
    EXPECT_EQ(c.value.params.Find(String("STATE")) != nullptr, c.key != String("CHILL")) << Text(c.key);
  }
  EXPECT_EQ(vemrotest::Found(db->FindMatChannel(k12, String("CHCOL")), "CHCOL")->params.Find(String("MODEL")), nullptr);
  EXPECT_EQ(db->FindMatChannel(k12, String("CHRFL")), nullptr);
}

TEST_F(Data12, GoldenShaders) {
  LogCapture log;
  // The three spellings of ShNoise must give the same row, because shader names ignore case. The
  // second column is the shader's own kind, 1016 for ShNoise.
  mapping_checks::ExpectShaders(*db, k12,
                                {{"ShNoise", 1016, 1012, 1011116, 16},
                                 {"shnoise", 1016, 1012, 1011116, 16},
                                 {"SHNOISE", 1016, 1012, 1011116, 16},
                                 {"BrTexDet", 1062, 0, 0, 6},
                                 {"ShStarfield", 1039, 1012, 5808, 0}});
  EXPECT_EQ(Shader(k12, "ShNoise", "Color1")->c4dId, 1009);
  EXPECT_EQ(Shader(k12, "ShNoise", "Color1")->defaultValue.GetVector(), Vector(0.0, 0.0, 0.0));
  EXPECT_EQ(Shader(k12, "ShNoise", "Contrast")->c4dId, 1016);

  // The normal and poster shaders read these as plain reals (type 3) in this version.
  struct Param {
    const char* shader;
    const char* param;
    Int32 c4dId;
    Int32 type;
    double value;
  };
  // "LowClip " ends in a blank that is part of the key. Types 3 and 5 are both stored as Float, so
  // the type number has to be checked apart from the type of the default.
  for (const Param& p : {Param{"ShNormal", "Strength", 10002, 3, 0.5}, Param{"ShNormal", "Delta", 10005, 3, 1.0},
                         Param{"ShPoster", "Filter", 1003, 3, 0.1}, Param{"EfClamp", "LowClip ", 2000, 5, 0.0},
                         Param{"ShFresnel", "IOR", 1011, 3, 1.33283}}) {
    const ShaderParam* sp = ShaderOrNull(k12, p.shader, p.param);
    ASSERT_NE(sp, nullptr) << p.shader << " " << p.param;
    EXPECT_EQ(sp->c4dId, p.c4dId) << p.shader << " " << p.param;
    EXPECT_EQ(sp->type, p.type) << p.shader << " " << p.param;
    EXPECT_EQ(sp->defaultValue.GetType(), GeDataType::Float) << p.shader << " " << p.param;
    EXPECT_DOUBLE_EQ(sp->defaultValue.GetFloat(), p.value) << p.shader << " " << p.param;
  }
  struct Seed {
    const char* shader;
    Int32 value;
  };
  // The seed has no common default: each shader brings its own, and a shared constant would change
  // three of these four.
  for (const Seed& s :
       {Seed{"ShNoise", 665}, Seed{"ShChanLum", 100000}, Seed{"ShPavement", 333}, Seed{"ShGradient", 0}}) {
    EXPECT_EQ(Shader(k12, s.shader, "Seed")->defaultValue.GetInt32(), s.value) << s.shader;
  }
  EXPECT_EQ(Shader(k12, "ShWeath", "Weighting")->defaultValue.GetString(), String("NONE"));
  EXPECT_EQ(Shader(k12, "ShImage", "File")->defaultValue.GetType(), GeDataType::String);
  EXPECT_EQ(Shader(k12, "ShImage", "File")->defaultValue.GetString(), String(""));
  // The id 1000 and type 102 come back in the INTERPOL entry of the gradient presets, which fill
  // this same parameter.
  const ShaderParam* interpol = Shader(k12, "GradientRGB", "Interpol");
  EXPECT_EQ(interpol->c4dId, 1000);
  EXPECT_EQ(interpol->type, 102);
  EXPECT_EQ(interpol->defaultValue.GetString(), String("SMOOTHKNOT"));

  // Parameter names get no blank-free twin as enum names do, so leaving out the blank finds
  // nothing. The shader is fetched on its own first, so the null can only come from the parameter.
  EXPECT_EQ(MappingDatabase::FindShaderParam(*mapping_checks::ShaderNamed(*db, k12, "EfClamp"), String("LowClip")),
            nullptr);
  // The additions of later versions are absent.
  EXPECT_EQ(ShaderOrNull(k12, "ShTiles", "Seed"), nullptr);
  EXPECT_EQ(ShaderOrNull(k12, "ShCloud", "COMMOD"), nullptr);
  EXPECT_EQ(ShaderOrNull(k12, "ShFilter", "GradCurves"), nullptr);
  EXPECT_EQ(ShaderOrNull(k12, "ShBrick", "DisplMode"), nullptr);
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
  // Samples from the gaps in sizes.kinds. 1054 and 1066 are the kinds that ShFilter's GradCurves
  // and ShBrick's DisplMode have as types in 1_5, so those parameters and their kinds are absent
  // together.
  for (Int32 kind : {1042, 1046, 1050, 1052, 1053, 1054, 1066, 1901, 1914}) {
    EXPECT_EQ(vemrotest::Found(db->shaderMapsInt.Find(k12), "shader kinds of 1_2")->value.Find(kind), nullptr) << kind;
  }
}

TEST_F(Data12, GoldenPresets) {
  LogCapture log;
  const DefaultValues* grass = db->FindDefaultValues(k12, String("grassgrrgb"));
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->kind, 1004);
  // root is the definition of the preset's kind, the same object that a lookup by shader name
  // returns.
  EXPECT_EQ(grass->root, db->FindShaderByName(k12, String("GradientRGB")));
  // Stops the test before params[0] and params[1] are read from a shorter list. The entries keep a
  // fixed order, which the checks by index rely on.
  ASSERT_EQ(grass->params.GetCount(), 2u);
  EXPECT_EQ(Text(grass->params[0].name), "INTERPOL");
  EXPECT_EQ(grass->params[0].c4dId, 1000);
  EXPECT_EQ(grass->params[0].type, 102);
  EXPECT_EQ(Text(grass->params[0].value.GetString()), "SMOOTHKNOT");
  EXPECT_EQ(Text(grass->params[1].name), "KNOTS");
  EXPECT_EQ(grass->params[1].c4dId, 0);
  EXPECT_EQ(grass->params[1].type, 1001);
  // One text can name several presets, separated by a comma. The entry's type 1001 is the kind of
  // the knots it lists.
  EXPECT_EQ(Text(grass->params[1].value.GetString()), "GRASGKRGB1,GRASGKRGB2");

  const DefaultValues* metal = db->FindDefaultValues(k12, String("MetalGRGB"));
  ASSERT_NE(metal, nullptr);
  EXPECT_EQ(Text(metal->params[0].value.GetString()), "LINEAR KNOT");
  EXPECT_EQ(Text(metal->params[1].value.GetString()), "GKRGBBL,METALRGBBLUE");
  // This is the end of a chain: "Water" in enum 135 carries this preset name, the preset has kind
  // 1017, and its first entry sets parameter 1011, the IOR of ShFresnel, to 1.333.
  const DefaultValues* water = db->FindDefaultValues(k12, String("PhysicalFresnelPresetEnumWater"));
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->kind, 1017);
  EXPECT_EQ(water->params[0].c4dId, 1011);
  EXPECT_DOUBLE_EQ(water->params[0].value.GetFloat(), 1.333);
  const DefaultValues* knot = db->FindDefaultValues(k12, String("SK2"));
  ASSERT_NE(knot, nullptr);
  EXPECT_EQ(knot->params[0].type, 4);
  EXPECT_DOUBLE_EQ(knot->params[0].value.GetFloat(), 12.5);
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // Presets that only later versions have.
  for (const char* name :
       {"SpecularRefLayer", "ReflectionRefLayer", "GlassRLFresnel", "SKF1", "PhysicalFresnelPresetEnumPlasticPET"}) {
    EXPECT_EQ(db->FindDefaultValues(k12, String(name)), nullptr) << name;
    // A failed preset lookup writes one message with the name as it was asked for. Take also
    // empties the log, so each pass sees its own message alone.
    EXPECT_EQ(log.Take(), std::vector<std::string>{std::string("Error: Cannot find Default: ") + name + "\n"});
  }
}

// A preset name registered again, in any case, is reported and the first preset stays as it was.
TEST_F(Data12, SecondPresetOfANameIsReported) {
  // Adding a preset would alter the database that other tests read, so this test builds another.
  // It is complete before the capture starts, which keeps build messages out of the log.
  MappingDatabase fresh(1.0);
  DefaultMap* map = &vemrotest::Found(fresh.defaultMaps.Find(k12), "presets of 1_2")->value;
  const DefaultValues* first = mapping_checks::PresetNamed(fresh, k12, "GrassGRRGB");
  LogCapture log;
  // The second call asks for kind 1005 but gets the existing preset of kind 1004 back, so a caller
  // must not assume that the returned preset has the kind it passed. The message shows the new
  // spelling.
  EXPECT_EQ(fresh.AddDefaultValues(map, String("grassGRRGB"), 1005), first);
  EXPECT_EQ(log.Take(), std::vector<std::string>{"Error: Duplicated DefaultValues: grassGRRGB\n"});
  EXPECT_EQ(first->kind, 1004);
  EXPECT_EQ(first->params.GetCount(), 2u);
}

TEST_F(Data12, EveryReferenceResolves) {
  // Defaults and enum data hold names as text, so a misspelled one would surface only when it is
  // looked up. This goes through the version's tables, where the golden rows are samples.
  mapping_checks::ExpectEveryReferenceResolves(*db, k12);
  mapping_checks::ExpectEnumPresetsOfTheirUsersKind(*db, k12);
}

// A name means only what its own version's tables say.
TEST_F(Data12, VersionsKeepTheirOwnMeanings) {
  const String k15("1_5");
  const String k19("1_9");
  EXPECT_EQ(Shader(k12, "ShNormal", "Strength")->type, 3);
  EXPECT_EQ(Shader(k15, "ShNormal", "Strength")->type, 5);
  // Both versions give "Plastic" the value 1124, but the preset behind it differs. In 1_5 the
  // preset used here belongs to "Plastic2", so reading an old document with the newer table would
  // pick another IOR.
  EXPECT_EQ(
      vemrotest::Found(db->FindEnumValue(k12, 135, String("Plastic")), "enum 135 Plastic of 1_2")->data.GetString(),
      String("PhysicalFresnelPresetEnumPlastic"));
  EXPECT_EQ(
      vemrotest::Found(db->FindEnumValue(k15, 135, String("Plastic")), "enum 135 Plastic of 1_5")->data.GetString(),
      String("PhysicalFresnelPresetEnumPlasticPET"));
  EXPECT_NE(db->FindMatChannel(k12, String("CHSPE")), nullptr);
  EXPECT_EQ(vemrotest::Found(db->matChannelMaps.Find(k15), "channels of 1_5")->value.Find(String("CHSPE")), nullptr);
  EXPECT_EQ(mapping_checks::MatParamOf(*db, k12, "CHGLO", "RADIUS")->type, 3);
  EXPECT_EQ(mapping_checks::MatParamOf(*db, k15, "CHGLO", "RADIUS")->type, 3);
  // Type 4 is the one whose defaults follow the scale, so the glow radius is a plain number in 1_2
  // and 1_5 and a length in 1_9.
  EXPECT_EQ(mapping_checks::MatParamOf(*db, k19, "CHGLO", "RADIUS")->type, 4);
  EXPECT_EQ(db->FindShaderByName(k12, String("RefLayer")), nullptr);
  EXPECT_NE(db->FindShaderByName(k15, String("RefLayer")), nullptr);
}

// The build lists its versions oldest first, from 1_2 to 1_9; anything older than 1_2 is
// converted with the 1_2 tables.
TEST_F(Data12, VersionListRunsFromOneTwo) {
  const auto& versions = db->GetVersions();
  // Needed before the fixed indices below: on an empty list, count minus one would wrap to a huge
  // index.
  ASSERT_GE(versions.GetCount(), 3u);
  EXPECT_EQ(versions[0].key, String("1_2"));
  EXPECT_EQ(versions[1].key, String("1_5"));
  EXPECT_EQ(versions[versions.GetCount() - 1].key, String("1_9"));
  // Comparing neighbours is enough for the whole order, and as each must be strictly older than
  // the next, a version listed twice fails too.
  for (UInt32 i = 1; i < versions.GetCount(); ++i) EXPECT_TRUE(versions[i - 1].IsOlderThan(versions[i])) << i;
  // "0_9" shows that the major number decides first: its minor 9 is larger than 2, yet it still
  // counts as older than 1_2.
  for (const char* older : {"1_0", "1_1", "0_9"}) {
    EXPECT_EQ(db->RemapVersion(XmlVersion(String(older))).key, String("1_2")) << older;
  }
  EXPECT_EQ(db->RemapVersion(XmlVersion(String("1_5"))).key, String("1_5"));
}

}  // namespace
