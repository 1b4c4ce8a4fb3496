// The built-in tables of mapping version 1_9: sizes, golden rows and the references between
// the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"
#include "mapping_table_checks.h"

using namespace scenedoc;

namespace {

// Key under which each of the database's maps used here holds this version. The tables it leads to
// refer to one another: a parameter's type can be the id of an enum table or the kind of a shader
// definition, its text default can name an enum value or a preset, and a preset's text can name
// further presets. Renaming or renumbering one row can therefore break rows in other tables.
const String k19("1_9");

using mapping_checks::Text;

// Binds the version key, so a caller passes only the enum id. TableSizes asserts that the result
// is not null before it iterates over the table.
const EnumValueMap* Enum(const MappingDatabase& db, Int32 id) { return mapping_checks::Enum(db, k19, id); }

// Builds the database once for the whole suite and keeps the messages logged meanwhile. The tests
// only look things up, which lets them run in any order against the same tables.
class Data19 : public ::testing::Test {
 protected:
  // Googletest calls this once before the first test of the suite, so the tables are not rebuilt
  // for each test.
  static void SetUpTestSuite() {
    // The capture has to exist before the constructor runs, because the messages wanted here are
    // those logged while the tables are being registered.
    LogCapture log;
    db = new MappingDatabase(1.0);
    // The capture ends with this function, so its messages are moved to a vector that lives until
    // the suite is torn down and BuildsWithoutAMessage can look at them.
    buildLog = new std::vector<std::string>(log.Take());
  }
  static void TearDownTestSuite() {
    delete db;
    delete buildLog;
  }
  // Static because googletest creates a new fixture object for each test. A test that changed the
  // database would change what the later tests see.
  static MappingDatabase* db;
  static std::vector<std::string>* buildLog;
};
MappingDatabase* Data19::db = nullptr;
std::vector<std::string>* Data19::buildLog = nullptr;

TEST_F(Data19, BuildsWithoutAMessage) {
  // Comparing with an empty vector instead of checking the size makes a failure print the messages
  // themselves.
  EXPECT_EQ(*buildLog, std::vector<std::string>{});
  // The version is asked for by its two numbers here, while the maps are searched with the text
  // key "1_9".
  EXPECT_TRUE(db->HasVersion(1, 9));
}

// Pins the totals of the tables and then breaks them down, so that a lost, doubled or misfiled row
// shows up even if no golden row covers it. A deliberate change to a table needs the matching
// total and its breakdown changed together.
TEST_F(Data19, TableSizes) {
  auto* enums = db->enumMaps.Find(k19);
  ASSERT_NE(enums, nullptr);
  EXPECT_EQ(enums->value.GetCount(), 68u);
  UInt32 names = 0;
  UInt32 withPreset = 0;
  // Counts registered names, not values: "Hard Light" and "HardLight" of enum 154 add two here
  // although both stand for 2004. A value whose data is a String carries the name of a preset.
  for (const auto& e : enums->value) {
    names += e.value.GetCount();
    for (const auto& value : e.value) withPreset += value.value.data.GetType() == GeDataType::String ? 1 : 0;
  }
  EXPECT_EQ(names, 625u) << "618 values, seven of them under a second name without blanks";
  EXPECT_EQ(withPreset, 88u);
  EXPECT_EQ(enums->value.Find(116), nullptr);
  // The ids 101 to 169 are 69 numbers, and without 116 that leaves 68, the table count checked
  // above. Together the two checks also rule out a table outside this range.
  for (Int32 id = 101; id <= 169; ++id) EXPECT_EQ(enums->value.Find(id) != nullptr, id != 116) << id;
  struct Count {
    Int32 id;
    UInt32 names;
  };
  // These counts include the blank-free twins, unlike the list below. Enum 144 has 16 names here
  // and 12 values there, so four of its names contain a blank.
  for (const Count& c : {Count{140, 28}, Count{148, 29}, Count{149, 29}, Count{150, 29}, Count{102, 10},
                         Count{144, 16}, Count{154, 21}, Count{107, 33}, Count{135, 31}}) {
    EXPECT_EQ(mapping_checks::EnumTable(*db, k19, c.id).GetCount(), c.names) << c.id;
  }
  // Values per enum, as the table counts them: a name with a blank is registered once more
  // without it, so the values are the names less those twins.
  const Count values[] = {
      {101, 4},  {102, 9},  {103, 20}, {104, 8},  {105, 3},  {106, 32}, {107, 33}, {108, 32}, {109, 7},  {110, 11},
      {111, 6},  {112, 5},  {113, 3},  {114, 3},  {115, 6},  {117, 2},  {118, 11}, {119, 4},  {120, 3},  {121, 3},
      {122, 3},  {123, 6},  {124, 4},  {125, 4},  {126, 7},  {127, 6},  {128, 3},  {129, 3},  {130, 18}, {131, 26},
      {132, 17}, {133, 2},  {134, 3},  {135, 31}, {136, 3},  {137, 2},  {138, 2},  {139, 7},  {140, 28}, {141, 2},
      {142, 3},  {143, 3},  {144, 12}, {145, 3},  {146, 6},  {147, 4},  {148, 29}, {149, 29}, {150, 29}, {151, 4},
      {152, 17}, {153, 7},  {154, 19}, {155, 3},  {156, 4},  {157, 3},  {158, 8},  {159, 8},  {160, 5},  {161, 4},
      {162, 3},  {163, 4},  {164, 8},  {165, 3},  {166, 4},  {167, 3},  {168, 7},  {169, 4},
  };
  UInt32 valueTotal = 0;
  UInt32 withBlank = 0;
  UInt32 valuesWithoutData = 0;
  // Works out the number of values per enum from the registered names. Enum 102 has 10 names, one
  // of them with a blank, which gives 9 values.
  for (const Count& c : values) {
    const EnumValueMap* table = Enum(*db, c.id);
    ASSERT_NE(table, nullptr) << c.id;
    UInt32 blanks = 0;
    for (const auto& v : *table) {
      // Counts the spelling with the blank, one for each twin, so subtracting it from the name
      // count removes the twins.
      if (Text(v.key).find(' ') != std::string::npos) ++blanks;
      // Runs over every registered name, twins included, which is why the blanks are taken off
      // again in the check after the loop.
      valuesWithoutData += v.value.data.GetType() == GeDataType::Nil ? 1 : 0;
    }
    EXPECT_EQ(table->GetCount() - blanks, c.names) << c.id;
    valueTotal += c.names;
    withBlank += blanks;
  }
  EXPECT_EQ(valueTotal, 618u);
  EXPECT_EQ(withBlank, 7u);
  // With 625 names and 88 presets, 537 names have no data. Less the 7 twins that is 530, and 530
  // plus the 88 values with a preset gives the 618 values.
  EXPECT_EQ(valuesWithoutData - withBlank, 530u) << "the blank-free twins carry no data either";

  auto* channels = db->matChannelMaps.Find(k19);
  ASSERT_NE(channels, nullptr);
  EXPECT_EQ(channels->value.GetCount(), 14u);
  UInt32 channelParams = 0;
  for (const auto& c : channels->value) channelParams += c.value.params.GetCount();
  EXPECT_EQ(channelParams, 128u);

  // The same definitions are reachable through two maps, by name and by kind, so both must have
  // the same size.
  auto* byName = db->shaderMapsStr.Find(k19);
  auto* byKind = db->shaderMapsInt.Find(k19);
  ASSERT_TRUE(byName && byKind);
  EXPECT_EQ(byName->value.GetCount(), 103u);
  EXPECT_EQ(byKind->value.GetCount(), 103u);
  UInt32 shaderParams = 0;
  UInt32 withoutDefault = 0;
  for (const auto& s : byName->value) {
    shaderParams += s.value->params.GetCount();
    // The comparison adds one for each parameter whose default is Nil, meaning that the table
    // gives it none.
    for (const auto& p : s.value->params) withoutDefault += p.value.defaultValue.GetType() == GeDataType::Nil;
    EXPECT_EQ(s.value->parentParams.GetCount(), 0u);
  }
  EXPECT_EQ(shaderParams, 735u);
  EXPECT_EQ(withoutDefault, 104u);
  // Kinds in use, definitions per group, and the sub-shader slots whose default names a preset.
  std::set<Int32> kinds;
  UInt32 childrenOf1012 = 0;
  UInt32 effects = 0;
  UInt32 presetSlots = 0;
  for (const auto& s : byKind->value) {
    const ShaderDef& d = *s.value;
    kinds.insert(s.key);
    // Below the plain shader slot: the layer shader and the group of Cinema 4D shaders, each of
    // which creates a node of its own.
    if (d.parentKind == 1012) {
      // The layer shader, kind 1013, is itself a child of 1012 and is left out of this count. The
      // group therefore has 50 members in all, 49 of them counted.
      childrenOf1012 += s.key != 1013;
      EXPECT_NE(d.c4dShaderId, 0) << Text(d.name);
    }
    // The base definition 2001 has 1009 as its parent, so it does not count itself among the
    // effects.
    if (d.parentKind == 2001) ++effects;
    // The reverse of the check above: definitions in the reflection layer range must not carry a
    // Cinema 4D shader id.
    if (s.key >= MAPTYPE_REFLAYER_FIRST && s.key <= MAPTYPE_REFLAYER_LAST) {
      EXPECT_EQ(d.c4dShaderId, 0) << Text(d.name);
    }
    for (const auto& p : d.params) {
      // A String default alone does not mark a preset, since an enum parameter names its value in
      // text too, as the channel parameter MIXMODE of type 101 does with "NORMAL". The type has to
      // be a shader type as well.
      presetSlots += p.value.type >= MAPTYPE_SHADER_FIRST && p.value.defaultValue.GetType() == GeDataType::String;
    }
  }
  // The three ranges hold 78, 16 and 9 kinds, 103 together. That equals the number of definitions,
  // so each kind belongs to exactly one definition. A new kind has to extend a range here and
  // raise both map sizes above.
  std::set<Int32> expectedKinds;
  for (Int32 k = 1001; k <= 1078; ++k) expectedKinds.insert(k);
  for (Int32 k = 1901; k <= 1916; ++k) expectedKinds.insert(k);
  for (Int32 k = 2001; k <= 2009; ++k) expectedKinds.insert(k);
  EXPECT_EQ(kinds, expectedKinds);
  EXPECT_EQ(childrenOf1012, 49u) << "besides the layer shader";
  EXPECT_EQ(mapping_checks::ShaderOfKind(*db, k19, 1013)->parentKind, 1012);
  EXPECT_EQ(effects, 8u);
  EXPECT_EQ(presetSlots, 40u);
  for (Int32 k : {1004, 1005, 1006}) EXPECT_EQ(mapping_checks::ShaderOfKind(*db, k19, k)->parentKind, 1003) << k;

  auto* presets = db->defaultMaps.Find(k19);
  auto* channelPresets = db->defaultChannelMaps.Find(k19);
  ASSERT_TRUE(presets && channelPresets);
  EXPECT_EQ(presets->value.GetCount(), 220u);
  EXPECT_EQ(channelPresets->value.GetCount(), 16u);
  UInt32 presetParams = 0;
  for (const auto& p : presets->value) presetParams += p.value.params.GetCount();
  EXPECT_EQ(presetParams, 768u);
  for (const auto& p : channelPresets->value) {
    // Stops the test before the next line would follow a null pointer. A channel preset points to
    // its channel entry instead of naming it.
    ASSERT_NE(p.value.channel, nullptr);
    EXPECT_EQ(p.value.channel->name, String("CHTRA"));
    EXPECT_EQ(p.value.params.GetCount(), 1u);
  }
}

// Looks up single enum values by name. The rows cover names in another case, names with and
// without their blank, the same name in several enums with different values, and values with and
// without a preset.
TEST_F(Data19, GoldenEnumValues) {
  struct Case {
    Int32 id;
    const char* name;
    Int32 value;
    const char* preset;  // as the table writes it (extra data is not upper-cased); null: none
  };
  // The same word can differ between enums: "Cycle" is 1 in enum 169 but 2011 in enum 156, and
  // "Custom" is 1100 in 135 but 0 in 126. A lookup that mixed up the ids would fail on such rows.
  const Case cases[] = {
      {102, "Blend", 8, nullptr},
      {102, "blend", 8, nullptr},
      {102, "LINEAR KNOT", 3, nullptr},
      {102, "LinearKnot", 3, nullptr},
      {101, "SUBSTRACT", 2, nullptr},
      {107, "None", 99, nullptr},
      {106, "BoxNoise", 2001, nullptr},
      {106, "Zada", 2030, nullptr},
      {108, "Sema", 19, nullptr},
      {135, "Plastic", 1124, "PhysicalFresnelPresetEnumPlasticPET"},
      {135, "Plastic2", 1131, "PhysicalFresnelPresetEnumPlastic"},
      {135, "Custom", 1100, nullptr},
      {118, "SpecularPhongLegacy", 10, "SpecularRefLayer"},
      {118, "Anisotropic", 6, "AnisotropicRefLayer"},
      {118, "Beckmann", 2, nullptr},
      {126, "GreenTwillSturdyFabr", 3, "GreenTwillSturdyFabrRLCloth"},
      {126, "Custom", 0, nullptr},
      {130, "Water", 15, "WaterRLFresnel"},
      {132, "Glass", 5, "GlassTransparencyChannel"},
      {152, "PET", 10, "PETThinfilm"},
      {144, "Milk(skim)", 6, nullptr},
      {144, "skin (light)", 10, nullptr},
      {154, "Hard Light", 2004, nullptr},
      {154, "HardLight", 2004, nullptr},
      {154, "Hue", 2014, nullptr},
      {169, "Cycle", 1, nullptr},
      {169, "Clamp", 2, nullptr},
      {156, "Cycle", 2011, nullptr},
      {156, "Clamp", 2012, nullptr},
      {119, "Metal", 4, nullptr},
      {146, "ObjectBufferIDs", 3, nullptr},
      {148, "ColorInverse", 27, nullptr},
      {150, "Normal", 28, nullptr},
      {151, "0Degrees", 0, nullptr},
      {105, "OrenNayar", 2, nullptr},
      {114, "Colored", 2, nullptr},
      {115, "RGBWorld", 4, nullptr},
  };
  LogCapture log;
  for (const Case& c : cases) {
    const EnumValue* v = db->FindEnumValue(k19, c.id, String(c.name));
    ASSERT_NE(v, nullptr) << c.id << " " << c.name;
    EXPECT_EQ(v->value, c.value) << c.id << " " << c.name;
    // A null preset is a check of its own: the value must carry no data at all, so a preset added
    // to such a value by mistake is noticed.
    if (c.preset)
      EXPECT_EQ(Text(v->data.GetString()), c.preset) << c.id << " " << c.name;
    else
      EXPECT_EQ(v->data.GetType(), GeDataType::Nil) << c.id << " " << c.name;
  }
  // Successful lookups must log nothing. The log is taken before the missing names are tried, so a
  // message about one of those cannot fail this check.
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  struct Missing {
    Int32 id;
    const char* name;
  };
  // Near misses that must stay unknown. The table spells the first one "SUBSTRACT", and 116 is the
  // id without a table, so no name can be found under it.
  for (const Missing& m : {Missing{101, "Subtract"}, Missing{108, "None"}, Missing{116, "Normal"},
                           Missing{130, "Plexiglass"}, Missing{135, "Plexiglas"}}) {
    EXPECT_EQ(db->FindEnumValue(k19, m.id, String(m.name)), nullptr) << m.id << " " << m.name;
  }
}

TEST_F(Data19, EnumValuesAreDistinctAndNotNegative) {
  for (const auto& e : vemrotest::Found(db->enumMaps.Find(k19), "enums of 1_9")->value) {
    std::set<Int32> values;
    UInt32 blankFree = 0;
    for (const auto& v : e.value) {
      EXPECT_GE(v.value.value, 0) << e.key;
      // The insertion reports false when the value was seen before, so the check falls on
      // whichever of the two names is visited second. In enum 102 "LINEAR KNOT" and "LinearKnot"
      // both give 3, and one of them lands here.
      if (!values.insert(v.value.value).second) {
        // Only the blank-free twin of a name may repeat a value, and it carries no data.
        ++blankFree;
        EXPECT_EQ(v.value.data.GetType(), GeDataType::Nil);
      }
    }
    // Four is the number reached by enum 144, with 16 names for 12 values. The other enums with
    // twins stay below it.
    EXPECT_LE(blankFree, 4u) << e.key;
  }
}

// Checks channels and their parameters by id, type and default. The type ties a parameter to
// another table: 132 of TRAREFPRE is an enum id, and 1916 of RLS is the kind of the shader
// definition with that name.
TEST_F(Data19, GoldenChannels) {
  LogCapture log;
  const MatChannel* tra = db->FindMatChannel(k19, String("CHTRA"));
  ASSERT_NE(tra, nullptr);
  EXPECT_EQ(tra->c4dChannel, 2);
  EXPECT_EQ(tra->params.GetCount(), 18u);
  const MatChannel* gra = db->FindMatChannel(k19, String("CHGRA"));
  ASSERT_NE(gra, nullptr);
  EXPECT_EQ(gra->materialType, 1028461);
  EXPECT_EQ(gra->c4dChannel, 21);

  struct Case {
    const char* channel;
    const char* param;
    Int32 c4dId;
    Int32 type;
  };
  const Case cases[] = {
      {"CHCOL", "MIXMODE", 2103, 101}, {"CHCOL", "MODEL", 2110, 117},    {"CHTRA", "TRAREFPRE", 2409, 132},
      {"CHRFL", "RLS", 0, 1916},       {"CHGRA", "STATE", 0, 1},         {"CHGRA", "COLOR", 10001, 1004},
      {"CHBUM", "PARALLAXSAMPLES", 10111, 2}, {"CHILL", "CAUSTICSSAMPLES", 1111, 2}, {"CHNOR", "TEXTURE", 8012, 1012},
      {"CHGLO", "RADIUS", 1021, 4},    {"CHILL", "RADIUS", 1110, 4},     {"CHDIS", "TYPE", 3210, 115},
  };
  for (const Case& c : cases) {
    const MatParam* p = db->FindMatParam(k19, String(c.channel), String(c.param));
    ASSERT_NE(p, nullptr) << c.channel << " " << c.param;
    EXPECT_EQ(p->c4dId, c.c4dId) << c.channel << " " << c.param;
    EXPECT_EQ(p->type, c.type) << c.channel << " " << c.param;
  }
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // The return type is spelled out because a lambda without it would return a copy. The reference
  // stays valid since the suite's database outlives the test.
  auto def = [&](const char* ch, const char* param) -> const GeData& {
    return mapping_checks::MatParamOf(*db, k19, ch, param)->defaultValue;
  };
  EXPECT_EQ(def("CHCOL", "MIXMODE").GetString(), String("NORMAL"));
  EXPECT_EQ(def("CHGRA", "COLOR").GetString(), String("GRASSGRRGB"));
  // The stored type is checked apart from the number, so a default written as 128.0 in the table
  // would fail although its value is equal.
  EXPECT_EQ(def("CHTRA", "MAXSAMPLES").GetType(), GeDataType::Int32);
  EXPECT_EQ(def("CHTRA", "MAXSAMPLES").GetInt32(), 128);
  EXPECT_EQ(def("CHTRA", "REFRACTION").GetType(), GeDataType::Float);
  EXPECT_DOUBLE_EQ(def("CHBUM", "STRENGTH").GetFloat(), 0.2);
  EXPECT_DOUBLE_EQ(def("CHALP", "DELTA").GetVector().x, 0.1);
  EXPECT_EQ(def("CHGRA", "COLTEXTURE").GetType(), GeDataType::Nil);

  // State is everywhere but in CHILL; CHREF and CHSPE belong to older versions only.
  for (const auto& c : vemrotest::Found(db->matChannelMaps.Find(k19), "channels of 1_9")->value) {
    // The comparison below expects true for each channel except CHILL, so it fails both when a
    // STATE goes missing and when CHILL gains one.
    const bool hasState = c.value.params.Find(String("STATE")) != nullptr;
    EXPECT_EQ(hasState, c.key != String("CHILL")) << Text(c.key);
  }
  EXPECT_EQ(db->FindMatChannel(k19, String("CHREF")), nullptr);
  EXPECT_EQ(db->FindMatChannel(k19, String("CHSPE")), nullptr);
}

// Checks definitions through both lookups, by name and by kind, then selected parameters and
// defaults.
TEST_F(Data19, GoldenShaders) {
  LogCapture log;
  const ShaderDef* noise = db->FindShaderByName(k19, String("shnoise"));
  ASSERT_NE(noise, nullptr);
  // Compares pointers: both maps must lead to the same object, not to two equal copies. The name
  // above is given in lower case, so this also shows that case does not matter.
  EXPECT_EQ(db->FindShaderByKind(k19, 1016), noise);
  EXPECT_EQ(noise->parentKind, 1012);
  EXPECT_EQ(noise->c4dShaderId, 1011116);
  EXPECT_EQ(noise->params.GetCount(), 16u);
  const ShaderParam* color1 = MappingDatabase::FindShaderParam(*noise, String("Color1"));
  ASSERT_NE(color1, nullptr);
  EXPECT_EQ(color1->c4dId, 1009);
  EXPECT_EQ(color1->type, 12);
  EXPECT_EQ(color1->defaultValue.GetVector().x, 0.0);
  EXPECT_EQ(mapping_checks::ShaderParamOf(*db, k19, "ShNoise", "Seed")->defaultValue.GetInt32(), 665);

  struct Def {
    const char* name;
    Int32 kind;
    Int32 parent;
    Int32 c4dId;
    UInt32 params;
  };
  // The parent column gives the kind of another definition. RefLayerT has parent 1914, which is
  // RefLayer, and EfDistort has 2001, which is EffectsBaseShader with parent 1009 in turn.
  const Def defs[] = {
      {"RLColor", 1901, 0, 0, 5},       {"RefLayer", 1914, 0, 0, 18},        {"RefLayerT", 1915, 1914, 0, 1},
      {"RLS", 1916, 0, 0, 2},           {"GradientBase", 1003, 0, 0, 0},     {"GradientRGBA", 1006, 1003, 0, 2},
      {"ShLayer", 1013, 1012, 1011123, 1}, {"ShStarfield", 1039, 1012, 5808, 0}, {"ShVariation", 1049, 1012, 1033825, 7},
      {"ShBrick", 1067, 1012, 5804, 46}, {"ShHatch", 1077, 1012, 1012166, 41}, {"ShLumas", 1023, 1012, 1011105, 42},
      {"EfDistort", 2009, 2001, 9, 7},  {"EfTransform", 2008, 2001, 10, 5},  {"EffectsBaseShader", 2001, 1009, 0, 0},
  };
  for (const Def& d : defs) {
    const ShaderDef* s = db->FindShaderByKind(k19, d.kind);
    ASSERT_NE(s, nullptr) << d.name;
    EXPECT_EQ(s, db->FindShaderByName(k19, String(d.name))) << d.name;
    EXPECT_EQ(s->parentKind, d.parent) << d.name;
    EXPECT_EQ(s->c4dShaderId, d.c4dId) << d.name;
    EXPECT_EQ(s->params.GetCount(), d.params) << d.name;
  }
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // The trailing blank of the layer effects' "LowClip " is part of the key.
  const ShaderDef* clamp = mapping_checks::ShaderNamed(*db, k19, "EfClamp");
  EXPECT_NE(MappingDatabase::FindShaderParam(*clamp, String("LowClip ")), nullptr);
  EXPECT_EQ(MappingDatabase::FindShaderParam(*clamp, String("LowClip")), nullptr);
  // ShFilter has a parameter of nearly the same name without the trailing blank. Trimming names in
  // the table or in the lookup would merge the two spellings and break the checks above.
  EXPECT_NE(MappingDatabase::FindShaderParam(*mapping_checks::ShaderNamed(*db, k19, "ShFilter"), String("LowClip")),
            nullptr);

  struct Default {
    const char* shader;
    const char* param;
    const char* text;
  };
  // Text defaults of different uses: "NORMAL" is the name of an enum value, while
  // "FRESNELGRADIENT" and "BRICKDIRTRGBA" name presets.
  for (const Default& d : {Default{"RLColor", "MixMode", "NORMAL"}, Default{"ShFresnel", "Gradient", "FRESNELGRADIENT"},
                           Default{"ShGradient", "Type", "2D_U"}, Default{"ShImage", "File", ""},
                           Default{"ShBrick", "DirtColor", "BRICKDIRTRGBA"}}) {
    const ShaderParam* p =
        MappingDatabase::FindShaderParam(*mapping_checks::ShaderNamed(*db, k19, d.shader), String(d.param));
    ASSERT_NE(p, nullptr) << d.shader << " " << d.param;
    EXPECT_EQ(p->defaultValue.GetType(), GeDataType::String) << d.shader << " " << d.param;
    EXPECT_EQ(Text(p->defaultValue.GetString()), d.text) << d.shader << " " << d.param;
  }
  // A quarter turn in radians, pi / 2.
  EXPECT_DOUBLE_EQ(mapping_checks::ShaderParamOf(*db, k19, "RLAniso", "MaxAngle")->defaultValue.GetFloat(),
                   1.5707963267948966);
  EXPECT_EQ(mapping_checks::ShaderParamOf(*db, k19, "RLAniso", "Texture1")->defaultValue.GetType(), GeDataType::Nil);
}

// Checks presets by name, by the order of their parameters and by value. Unlike the parameters of
// channels and shader definitions, which are found by name, those of a preset are read by index,
// so their order is part of what is pinned.
TEST_F(Data19, GoldenPresets) {
  LogCapture log;
  // This is the preset that the COLOR parameter of CHGRA names as its default. Its kind 1004
  // equals the type of that parameter.
  const DefaultValues* grass = db->FindDefaultValues(k19, String("grassgrrgb"));
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->kind, 1004);
  ASSERT_EQ(grass->params.GetCount(), 1u);
  EXPECT_EQ(grass->params[0].name, String("KNOTS"));
  // One text holds several preset names separated by a comma, here the two knots of the gradient.
  EXPECT_EQ(Text(grass->params[0].value.GetString()), "GRASSGRRGBKNOTS1,GRASSGRRGBKNOTS2");
  EXPECT_EQ(grass->params[0].c4dId, 0);
  EXPECT_EQ(grass->params[0].type, 1001);

  const DefaultValues* specular = db->FindDefaultValues(k19, String("SpecularRefLayer"));
  ASSERT_NE(specular, nullptr);
  std::vector<std::string> order;
  for (UInt32 i = 0; i < specular->params.GetCount(); ++i) order.push_back(Text(specular->params[i].name));
  EXPECT_EQ(order, (std::vector<std::string>{"REFBLENDMODE", "ATTENUATION", "RLWR", "RLRS"}));
  EXPECT_EQ(Text(specular->params[2].value.GetString()), "RLWRS05DEF");
  EXPECT_EQ(mapping_checks::PresetNamed(*db, k19, "AnisotropicRefLayer")->params.GetCount(), 1u);

  struct FloatCase {
    const char* preset;
    UInt32 index;
    const char* param;
    double value;
  };
  // Similar presets keep their own numbers: glass is 1.51714 in GlassRLFresnel but 1.517 in
  // GlassThinfilm, and jade is 1.605 or 1.667. Evening them out would fail here.
  const FloatCase floats[] = {
      {"GlassRLFresnel", 0, "IOR", 1.51714},
      {"GlassThinfilm", 0, "IOR", 1.517},
      {"PhysicalFresnelPresetEnumGlass", 0, "IOR", 1.517},
      {"JadeRLFresnel", 0, "IOR", 1.605},
      {"PhysicalFresnelPresetEnumJade", 0, "IOR", 1.667},
      {"SpectGRRGBKnots5", 2, "POSITION", 0.27},
      {"BrickDirtGSKnots1", 2, "POSITION", 0.35},
      {"Cel1GRGSKnots2", 1, "INTENSITY", 0.3},
      {"PurplePolyesterLininRLCloth", 1, "SCALEU", 0.5},
      {"SK5", 0, "POSX", 50.0},
      {"SKF2", 0, "POSX", 1.0},
      {"RLRSS00Def", 0, "REFSTRENGTH", 0.0},
  };
  for (const FloatCase& f : floats) {
    const DefaultValues* p = db->FindDefaultValues(k19, String(f.preset));
    ASSERT_NE(p, nullptr) << f.preset;
    // Guards the index before the parameter is read, since a shorter preset would otherwise be
    // read past its end.
    ASSERT_LT(f.index, p->params.GetCount()) << f.preset;
    EXPECT_EQ(Text(p->params[f.index].name), f.param) << f.preset;
    EXPECT_EQ(p->params[f.index].value.GetType(), GeDataType::Float) << f.preset;
    EXPECT_DOUBLE_EQ(p->params[f.index].value.GetFloat(), f.value) << f.preset;
  }
  const DefaultValues* knot = mapping_checks::PresetNamed(*db, k19, "MarbleColorKnots1");
  // The preset uses the spelling with the blank, which enum 102 resolves to 3 just like
  // "LinearKnot".
  EXPECT_EQ(Text(knot->params[4].value.GetString()), "LINEAR KNOT");
  EXPECT_EQ(knot->params[0].value.GetType(), GeDataType::Vector);
  const DefaultValues* brick = mapping_checks::PresetNamed(*db, k19, "BrickDirtRGBA");
  // A preset can lead to another one: the default of DirtColor in ShBrick names BRICKDIRTRGBA, and
  // that names BRICKDIRTGS here.
  EXPECT_EQ(Text(brick->params[1].value.GetString()), "BRICKDIRTGS");

  const DefaultChannelValues* glass = db->FindDefaultChannelValues(k19, String("glassTRANSPARENCYchannel"));
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(glass->params[0].c4dId, 1005);
  EXPECT_DOUBLE_EQ(glass->params[0].value.GetFloat(), 1.517);
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // Asphalt has presets for only some uses. Both names are tried in both preset tables, after the
  // log was taken, and the two checks below show the asphalt presets that do exist.
  for (const char* absent : {"AsphaltThinfilm", "AsphaltTransparencyChannel"}) {
    EXPECT_EQ(db->FindDefaultValues(k19, String(absent)), nullptr) << absent;
    EXPECT_EQ(db->FindDefaultChannelValues(k19, String(absent)), nullptr) << absent;
  }
  EXPECT_NE(db->FindDefaultValues(k19, String("AsphaltRLFresnel")), nullptr);
  EXPECT_NE(db->FindDefaultValues(k19, String("PhysicalFresnelPresetEnumAsphalt")), nullptr);
}

TEST_F(Data19, EnumPresetsExistForTheDefinitionThatUsesTheEnum) {
  mapping_checks::ExpectEnumPresetsBelongToTheirUser(*db, k19);
}

TEST_F(Data19, EveryReferenceResolves) { mapping_checks::ExpectEveryReferenceResolves(*db, k19); }

// Uses its own databases because the shared one is built with scale 1.0, where a length that
// missed its scaling looks the same as one that got it.
TEST(Data19Scale, LengthDefaultsCarryTheScale) {
  // Scales below and above one, one of them not a whole number. With 2.5 the fog distance becomes
  // 25.0 and the POSX of SK5 becomes 125.0.
  for (double scale : {0.01, 2.0, 2.5}) {
    MappingDatabase db(scale);
    auto mat = [&](const char* ch, const char* param) {
      return mapping_checks::MatParamOf(db, k19, ch, param)->defaultValue;
    };
    auto shader = [&](const char* name, const char* param) {
      return mapping_checks::ShaderParamOf(db, k19, name, param)->defaultValue;
    };
    // Reads the first parameter of the preset, which for SK5 and SKF2 is POSX.
    auto preset = [&](const char* name) { return mapping_checks::PresetValue(db, k19, name, 0); };
    EXPECT_DOUBLE_EQ(mat("CHFOG", "DISTANCE").GetFloat(), 10.0 * scale);
    EXPECT_DOUBLE_EQ(mat("CHGLO", "RADIUS").GetFloat(), 10.0 * scale);
    // A strength is no length, so it must stay 5.0 whatever the scale, although RADIUS of the same
    // channel follows it.
    EXPECT_DOUBLE_EQ(mat("CHGLO", "OUTERSTRENGTH").GetFloat(), 5.0);
    EXPECT_DOUBLE_EQ(mat("CHGRA", "WIDTH").GetFloat(), 0.02 * scale);
    EXPECT_DOUBLE_EQ(shader("RLSampling", "Distance").GetFloat(), 1.0 * scale);
    // For a vector default the scale has to reach the components, so Start goes from -1.0 to -2.5
    // at scale 2.5.
    EXPECT_DOUBLE_EQ(shader("ShGradient", "Start").GetVector().x, -1.0 * scale);
    EXPECT_DOUBLE_EQ(shader("ShGradient", "Angle").GetFloat(), 0.0);
    // A full turn in radians. Being an angle, it must not follow the scale.
    EXPECT_DOUBLE_EQ(shader("ShGalaxy", "Angle").GetFloat(), 6.283185307179586);
    EXPECT_DOUBLE_EQ(shader("SplineKnotF", "PosX").GetFloat(), 0.0);
    EXPECT_DOUBLE_EQ(preset("SK5").GetFloat(), 50.0 * scale);
    EXPECT_DOUBLE_EQ(preset("SK9").GetFloat(), 100.0 * scale);
    // SKF2 has a POSX like SK5, but its position is not a length and stays 1.0. Scaling each POSX
    // alike would break this.
    EXPECT_DOUBLE_EQ(preset("SKF2").GetFloat(), 1.0);
  }
}

}  // namespace
