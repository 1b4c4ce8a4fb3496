// The built-in tables of mapping versions 1_6, 1_7 and 1_8, which share most of their rows:
// sizes, golden rows, where the versions differ, and the references between the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"
#include "mapping_table_checks.h"

using namespace scenedoc;
using mapping_checks::Text;

namespace {

// The parameter of each Data16To18 test and the loop of the scale test both come from this list.
// The strings are the database's own version keys, and they also end up in test names, where
// GoogleTest takes only letters, digits and underscores. A version added here needs a row in the
// Sizes table of TableSizes too, because that loop skips rows of other versions, and the v16 and
// Is() choices in WhereTheVersionsDiffer have to be gone through.
const char* const kVersions[] = {"1_6", "1_7", "1_8"};

// One database holds the tables of every version, so it is built once for the suite and the
// parameter only selects which version the look-ups read. GoogleTest creates a new fixture object
// per test, which is why the database and its build log are static. Tests must only read from it:
// a change made by one would be seen by the tests that run after it, for the other versions as
// well.
class Data16To18 : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    // The capture has to exist before the database is constructed, otherwise messages written
    // while the tables are built would not be in the log that TableSizes checks.
    LogCapture log;
    // With scale 1.0 a length default equals the number written in the table, so the golden rows
    // can be compared directly. Other scales are left to LengthDefaultsCarryTheScale.
    db = new MappingDatabase(1.0);
    // The capture ends with this function, so the messages are moved to a vector that lives as
    // long as the suite.
    buildLog = new std::vector<std::string>(log.Take());
  }
  static void TearDownTestSuite() {
    delete db;
    delete buildLog;
  }
  String Version() const { return String(GetParam()); }
  // The parameter is a plain character pointer. Comparing through std::string compares the text;
  // comparing the pointers would depend on where the literals are stored.
  bool Is(const char* version) const { return std::string(GetParam()) == version; }
  // Null where the version has none; the look-ups without OrNull throw there, naming what is missing.
  const EnumValue* EnumValueOfOrNull(Int32 id, const char* name) const {
    return db->FindEnumValue(Version(), id, String(name));
  }
  const MatParam* ChannelOrNull(const char* channel, const char* param) const {
    return db->FindMatParam(Version(), String(channel), String(param));
  }
  const ShaderDef* ShaderOrNull(const char* name) const { return db->FindShaderByName(Version(), String(name)); }
  // Looks up in two steps, first the shader and then the parameter within its definition. Null can
  // therefore mean that either of the two is missing, so a test that expects null for a parameter
  // should also show that the shader exists, as the LowClip and RefLayer checks do.
  const ShaderParam* ShaderParamOfOrNull(const char* shader, const char* param) const {
    const ShaderDef* def = ShaderOrNull(shader);
    return def ? MappingDatabase::FindShaderParam(*def, String(param)) : nullptr;
  }
  const DefaultValues* PresetOrNull(const char* name) const { return db->FindDefaultValues(Version(), String(name)); }
  // The throwing look-ups allow a result to be dereferenced in the same expression. A missing row
  // then ends only the current test, with a message such as "enum 106 value Ober in 1_6", where a
  // null dereference would bring down the whole run.
  const EnumValue* EnumValueOf(Int32 id, const char* name) const {
    return vemrotest::Found(EnumValueOfOrNull(id, name),
                            "enum " + std::to_string(id) + " value " + name + " in " + GetParam());
  }
  const MatParam* Channel(const char* channel, const char* param) const {
    return vemrotest::Found(ChannelOrNull(channel, param), std::string(channel) + " " + param + " in " + GetParam());
  }
  const ShaderDef* Shader(const char* name) const {
    return vemrotest::Found(ShaderOrNull(name), std::string("shader ") + name + " in " + GetParam());
  }
  const ShaderParam* ShaderParamOf(const char* shader, const char* param) const {
    return vemrotest::Found(ShaderParamOfOrNull(shader, param),
                            std::string(shader) + " " + param + " in " + GetParam());
  }
  const DefaultValues* Preset(const char* name) const {
    return vemrotest::Found(PresetOrNull(name), std::string("preset ") + name + " in " + GetParam());
  }

  static MappingDatabase* db;
  static std::vector<std::string>* buildLog;
};
MappingDatabase* Data16To18::db = nullptr;
std::vector<std::string>* Data16To18::buildLog = nullptr;

// The name generator puts the version key into the test name, as in
// Versions/Data16To18.TableSizes/1_6. Without it GoogleTest would number the instances 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Versions, Data16To18, ::testing::ValuesIn(kVersions),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(Data16To18List, VersionsAreListedOldestFirstBefore19) {
  LogCapture log;
  // This test is not parameterised and does not use the fixture, so it builds its own database,
  // and can check the messages of exactly this construction at the end.
  MappingDatabase db(1.0);
  std::vector<std::string> keys;
  for (UInt32 i = 0; i < db.GetVersions().GetCount(); ++i) {
    const XmlVersion& v = db.GetVersions()[i];
    // Older versions are left out, so the comparison says nothing about them. Within main version
    // 1 it covers order and completeness: a further entry such as 1_10 would make it fail until
    // the expected list is extended.
    if (v.main == 1 && v.sub >= 6) keys.push_back(std::to_string(v.main) + "_" + std::to_string(v.sub));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"1_6", "1_7", "1_8", "1_9"}));
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
}

TEST_P(Data16To18, TableSizes) {
  // The log belongs to the one shared build, so the same messages are checked under each version.
  // A message about one version's tables makes this fail for all three.
  EXPECT_EQ(*buildLog, std::vector<std::string>{});
  auto* enums = db->enumMaps.Find(Version());
  ASSERT_NE(enums, nullptr);
  // The ids run from 101 to 169, which is 69 numbers, and 116 is unused, leaving 68. The list
  // below has one row for each of them.
  EXPECT_EQ(enums->value.GetCount(), 68u);
  EXPECT_EQ(enums->value.Find(116), nullptr);
  // Values per enum as the tables list them; a name with a blank is held once more without it.
  struct Count {
    Int32 id;
    UInt32 values;
  };
  // The rows do not depend on the version: the three versions have equally large enums. Changing
  // an enum in one version only means that its row here must become version dependent, together
  // with the sums below.
  const Count counts[] = {
      {101, 4},  {102, 8}, {103, 20}, {104, 8},  {105, 3}, {106, 32}, {107, 33}, {108, 32}, {109, 7},  {110, 11},
      {111, 6},  {112, 5}, {113, 3},  {114, 3},  {115, 6}, {117, 2},  {118, 11}, {119, 4},  {120, 3},  {121, 3},
      {122, 3},  {123, 6}, {124, 4},  {125, 4},  {126, 7}, {127, 6},  {128, 3},  {129, 3},  {130, 18}, {131, 26},
      {132, 17}, {133, 2}, {134, 3},  {135, 31}, {136, 3}, {137, 2},  {138, 2},  {139, 7},  {140, 28}, {141, 2},
      {142, 3},  {143, 3}, {144, 12}, {145, 3},  {146, 6}, {147, 4},  {148, 29}, {149, 29}, {150, 29}, {151, 4},
      {152, 17}, {153, 7}, {154, 19}, {155, 3},  {156, 4}, {157, 3},  {158, 8},  {159, 8},  {160, 5},  {161, 4},
      {162, 3},  {163, 4}, {164, 8},  {165, 3},  {166, 4}, {167, 3},  {168, 7},  {169, 4},
  };
  UInt32 entries = 0;
  UInt32 values = 0;
  UInt32 blanks = 0;
  UInt32 withPreset = 0;
  for (const Count& c : counts) {
    const EnumValueMap* table = mapping_checks::Enum(*db, Version(), c.id);
    ASSERT_NE(table, nullptr) << c.id;
    UInt32 withBlank = 0;
    for (const auto& v : *table) {
      // The comparison yields 0 or 1, so this counts the keys that contain a blank. Enum 102 shows
      // why they are subtracted: "Linear Knot" and "linearknot" are two entries for the one value
      // 3, and only one of them belongs to the 8 values listed.
      withBlank += Text(v.key).find(' ') != std::string::npos;
      // A string datum is the name of a preset. Entries are counted here, not values, so a value
      // with a preset would count twice if it were held under two spellings.
      withPreset += v.value.data.GetType() == GeDataType::String;
    }
    EXPECT_EQ(table->GetCount() - withBlank, c.values) << c.id;
    entries += table->GetCount();
    values += c.values;
    blanks += withBlank;
  }
  // The sums tie the list together: 617 listed values and 7 additional spellings give the 624
  // entries. When a row above changes, the first and third number have to change with it, and the
  // second if the name has a blank.
  EXPECT_EQ(values, 617u);
  EXPECT_EQ(blanks, 7u);
  EXPECT_EQ(entries, 624u);
  EXPECT_EQ(withPreset, 88u);

  struct ChannelCount {
    const char* name;
    Int32 number;
    UInt32 params;
  };
  auto* channels = db->matChannelMaps.Find(Version());
  ASSERT_NE(channels, nullptr);
  // The loop looks up 14 different names, so together with this count it shows that there are no
  // other channels.
  EXPECT_EQ(channels->value.GetCount(), 14u);
  for (const ChannelCount& c :
       {ChannelCount{"CHCOL", 0, 10}, ChannelCount{"CHDIF", 12, 8}, ChannelCount{"CHLUM", 1, 6},
        ChannelCount{"CHTRA", 2, 18}, ChannelCount{"CHRFL", 3, 4}, ChannelCount{"CHENV", 4, 9},
        ChannelCount{"CHFOG", 5, 4}, ChannelCount{"CHBUM", 6, 6}, ChannelCount{"CHNOR", 13, 8},
        ChannelCount{"CHALP", 7, 8}, ChannelCount{"CHGLO", 10, 9}, ChannelCount{"CHDIS", 11, 13},
        ChannelCount{"CHILL", 14, 14}, ChannelCount{"CHGRA", 21, 11}}) {
    const MatChannel* channel = db->FindMatChannel(Version(), String(c.name));
    ASSERT_NE(channel, nullptr) << c.name;
    EXPECT_EQ(channel->c4dChannel, c.number) << c.name;
    EXPECT_EQ(channel->params.GetCount(), c.params) << c.name;
    // Only CHGRA, the channel with number 21, carries a material type of its own; the other
    // thirteen have 0.
    EXPECT_EQ(channel->materialType, c.number == 21 ? 1028461 : 0) << c.name;
  }

  // Shader definitions, their parameters, those without a default, and presets with their values.
  struct Sizes {
    const char* version;
    UInt32 shaders, params, withoutDefault, presets, presetValues;
  };
  // The differences between the rows match the names checked in WhereTheVersionsDiffer. 1_7 has
  // seven more shaders than 1_6 (96 + 7 = 103) and two more presets (220 + 2 = 222). 1_8 gains two
  // parameters on the variation shader (734 + 2 = 736) and loses two presets (222 - 2 = 220). A
  // change to one of these tables normally has to be made in both tests.
  for (const Sizes& s : {Sizes{"1_6", 96, 727, 97, 220, 709}, Sizes{"1_7", 103, 734, 104, 222, 711},
                         Sizes{"1_8", 103, 736, 104, 220, 709}}) {
    if (!Is(s.version)) continue;
    auto* byName = db->shaderMapsStr.Find(Version());
    auto* byKind = db->shaderMapsInt.Find(Version());
    // The maps are dereferenced below, so a version missing from either one has to stop the test
    // here.
    ASSERT_TRUE(byName && byKind);
    EXPECT_EQ(byName->value.GetCount(), s.shaders);
    // Definitions are indexed by name and by kind. Requiring the same count in both shows a
    // definition that was entered under only one of them, or two that share a kind.
    EXPECT_EQ(byKind->value.GetCount(), s.shaders);
    UInt32 params = 0;
    UInt32 withoutDefault = 0;
    for (const auto& d : byName->value) {
      params += d.value->params.GetCount();
      // A parameter without a default has a value of type Nil. A default of 0 or an empty text has
      // a type of its own and is not counted.
      for (const auto& p : d.value->params) withoutDefault += p.value.defaultValue.GetType() == GeDataType::Nil;
    }
    EXPECT_EQ(params, s.params);
    EXPECT_EQ(withoutDefault, s.withoutDefault);
    auto* presets = db->defaultMaps.Find(Version());
    auto* channelPresets = db->defaultChannelMaps.Find(Version());
    ASSERT_TRUE(presets && channelPresets);
    EXPECT_EQ(presets->value.GetCount(), s.presets);
    UInt32 values = 0;
    for (const auto& p : presets->value) values += p.value.params.GetCount();
    EXPECT_EQ(values, s.presetValues);
    EXPECT_EQ(channelPresets->value.GetCount(), 16u);
    for (const auto& p : channelPresets->value) {
      // A channel preset points to the channel it belongs to, and the next line follows that
      // pointer. All 16 belong to CHTRA and set one parameter each.
      ASSERT_NE(p.value.channel, nullptr);
      EXPECT_EQ(p.value.channel->name, String("CHTRA"));
      EXPECT_EQ(p.value.params.GetCount(), 1u);
    }
  }
}

TEST_P(Data16To18, GoldenEnumValues) {
  struct Case {
    Int32 id;
    const char* name;
    Int32 value;
    const char* preset;  // null: no data; the datum keeps its letter case
  };
  // The same name may stand for different numbers in different enums, so the id is part of each
  // case: "Multiply" is 3 in enum 101 but 2 in 103, and "Normal" is 28, 2001 or 2. Mixed and upper
  // case spellings show that look-up ignores case. Spellings such as "substract" are the keys of
  // the tables and have to stay as they are for the look-up to succeed.
  const Case cases[] = {
      {101, "substract", 2, nullptr},
      {101, "Multiply", 3, nullptr},
      {103, "MULTIPLY", 2, nullptr},
      {102, "SmoothKnot", 2, nullptr},
      {102, "Linear Knot", 3, nullptr},
      {102, "linearknot", 3, nullptr},
      {144, "Milk (skim)", 6, nullptr},
      {144, "MILK(SKIM)", 6, nullptr},
      {144, "skin (light)", 10, nullptr},
      {154, "Hard Light", 2004, nullptr},
      {154, "SoftLight", 2005, nullptr},
      {103, "HardLight", 5, nullptr},
      {107, "None", 99, nullptr},
      {160, "Random", 5, nullptr},
      {169, "Cycle", 2, nullptr},
      {169, "Clamp", 1, nullptr},
      {156, "Cycle", 2011, nullptr},
      {156, "Clamp", 2012, nullptr},
      {115, "RGBLocal", 5, nullptr},
      {115, "RGBWorld", 4, nullptr},
      {148, "Normal", 28, nullptr},
      {154, "Normal", 2001, nullptr},
      {165, "Normal", 2, nullptr},
      {110, "2D_U", 2000, nullptr},
      {151, "180Degrees", 3, nullptr},
      {139, "ShrinkWarp", 2103, nullptr},
      {158, "ShrinkWrapping", 2008, nullptr},
      {126, "GreenTwillSturdyFabr", 3, "GreenTwillSturdyFabrRLCloth"},
      {130, "Glass", 6, "GlassRLFresnel"},
      {130, "Custom", 0, nullptr},
      {132, "Diamond", 2, "DiamondTransparencyChannel"},
      {135, "Custom", 1100, nullptr},
      {135, "Plastic", 1124, "PhysicalFresnelPresetEnumPlasticPET"},
      {135, "Plastic2", 1131, "PhysicalFresnelPresetEnumPlastic"},
      {118, "Anisotropic", 6, "AnisotropicRefLayer"},
      {118, "SpecularBlinnLegacy", 1, "SpecularRefLayer"},
      {118, "SpecularPhongLegacy", 10, "SpecularRefLayer"},
      {118, "ReflectionLegacy", 0, nullptr},
      {152, "Whiskey", 16, "WhiskeyThinfilm"},
  };
  for (const Case& c : cases) {
    const EnumValue* v = EnumValueOfOrNull(c.id, c.name);
    ASSERT_NE(v, nullptr) << c.id << " " << c.name;
    EXPECT_EQ(v->value, c.value) << c.id << " " << c.name;
    // Rows without a preset are checked too: their datum must be Nil, so a preset attached to the
    // wrong value fails here and not only in the total of TableSizes.
    if (c.preset) {
      ASSERT_EQ(v->data.GetType(), GeDataType::String) << c.name;
      EXPECT_EQ(Text(v->data.GetString()), c.preset);
    } else {
      EXPECT_EQ(v->data.GetType(), GeDataType::Nil) << c.id << " " << c.name;
    }
  }
  // Started before the deliberate misses below, so that whatever they log is caught. The result of
  // the last Take is ignored, because this test makes no statement about those messages.
  LogCapture log;
  // Gaps stay gaps; blanks are not removed at look-up; there is no enum 116.
  EXPECT_EQ(EnumValueOf(106, "Ober")->value, 2015);
  // An unused number has no name to look up, so the whole table is searched for it.
  for (const auto& v : mapping_checks::EnumTable(*db, Version(), 106)) EXPECT_NE(v.value.value, 2018);
  // The name has two blanks, so it matches neither of the two stored spellings, the one with a
  // single blank and the one without any.
  EXPECT_EQ(EnumValueOfOrNull(102, "Linear  Knot"), nullptr);
  EXPECT_EQ(EnumValueOfOrNull(116, "Normal"), nullptr);
  log.Take();
}

TEST_P(Data16To18, GoldenChannels) {
  const MatParam* color = ChannelOrNull("CHCOL", "COLOR");
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->c4dId, 2100);
  EXPECT_EQ(color->type, 12);
  EXPECT_EQ(color->defaultValue.GetVector(), Vector(0.8, 0.8, 0.8));
  // Unlike enum values, shaders and presets, channel parameters need the exact letter case, so
  // callers must pass the upper case name.
  EXPECT_EQ(ChannelOrNull("CHCOL", "Color"), nullptr) << "channel parameters are compared as given";
  EXPECT_EQ(Channel("CHCOL", "STATE")->defaultValue.GetInt32(), 1);
  EXPECT_EQ(Channel("CHRFL", "STATE")->defaultValue.GetInt32(), 1);
  EXPECT_EQ(Channel("CHDIF", "STATE")->defaultValue.GetInt32(), 0);
  EXPECT_EQ(ChannelOrNull("CHILL", "STATE"), nullptr);
  // An id of 0 belongs to a row that exists; RLS below and RLWR in the reflectance layer have it
  // as well. Whether a parameter was found is told by the pointer, not by its id.
  EXPECT_EQ(Channel("CHGRA", "STATE")->c4dId, 0);
  // Text defaults are held in upper case, whereas the preset names attached to enum values keep
  // their letter case. Both can be used for a look-up, since enum values and presets are found
  // regardless of case.
  EXPECT_EQ(Text(Channel("CHENV", "MIXMODE")->defaultValue.GetString()), "MULTIPLY");
  EXPECT_EQ(Text(Channel("CHCOL", "MIXMODE")->defaultValue.GetString()), "NORMAL");
  EXPECT_EQ(Text(Channel("CHCOL", "MODEL")->defaultValue.GetString()), "LAMBERTIAN");
  EXPECT_EQ(Text(Channel("CHTRA", "TRAREFPRE")->defaultValue.GetString()), "CUSTOM");
  const MatParam* grass = Channel("CHGRA", "COLOR");
  EXPECT_EQ(grass->c4dId, 10001);
  // The type 1004 is also the kind that GoldenPresets expects of GrassGRRGB. The default is thus
  // the name of a preset of the parameter's own type, not a colour value.
  EXPECT_EQ(grass->type, 1004);
  EXPECT_EQ(Text(grass->defaultValue.GetString()), "GRASSGRRGB");
  const MatParam* rls = Channel("CHRFL", "RLS");
  EXPECT_EQ(rls->c4dId, 0);
  EXPECT_EQ(rls->type, 1916);
  EXPECT_EQ(rls->defaultValue.GetType(), GeDataType::Nil);
  // RADIUS exists in two channels with different ids, 1021 and 1110, so the parameter name alone
  // does not identify a row.
  EXPECT_EQ(Channel("CHGLO", "RADIUS")->c4dId, 1021);
  EXPECT_EQ(Channel("CHILL", "RADIUS")->c4dId, 1110);
  EXPECT_EQ(Channel("CHILL", "GENGISATURAT")->c4dId, 1116);
  EXPECT_EQ(Channel("CHTRA", "MAXSAMPLES")->defaultValue.GetInt32(), 128);
  EXPECT_EQ(Channel("CHALP", "DELTA")->defaultValue.GetVector(), Vector(0.1, 0.1, 0.1));
  EXPECT_EQ(Channel("CHBUM", "PARALLAXSAMPLES")->type, 2);
}

TEST_P(Data16To18, GoldenShaders) {
  for (const char* spelling : {"RLColor", "rlcolor", "RLCOLOR"}) {
    ASSERT_NE(ShaderOrNull(spelling), nullptr) << spelling;
    EXPECT_EQ(Shader(spelling)->kind, 1901);
  }
  const ShaderDef* refLayerT = db->FindShaderByKind(Version(), 1915);
  ASSERT_NE(refLayerT, nullptr);
  EXPECT_EQ(refLayerT->name, String("REFLAYERT"));
  // The parent is given by its kind, not by its name or by a pointer, so following it takes
  // another look-up by kind.
  EXPECT_EQ(refLayerT->parentKind, 1914);
  const ShaderParam* mix = ShaderParamOf("RLColor", "MixMode");
  EXPECT_EQ(mix->c4dId, 68);
  EXPECT_EQ(mix->type, 101);
  EXPECT_EQ(Text(mix->defaultValue.GetString()), "NORMAL");
  const ShaderDef* layer = mapping_checks::ShaderOfKind(*db, Version(), 1013);
  EXPECT_EQ(layer->name, String("SHLAYER"));
  EXPECT_EQ(layer->c4dShaderId, 1011123);
  EXPECT_EQ(layer->parentKind, 1012);
  const ShaderDef* distort = mapping_checks::ShaderOfKind(*db, Version(), 2009);
  EXPECT_EQ(distort->name, String("EFDISTORT"));
  EXPECT_EQ(distort->parentKind, 2001);
  EXPECT_EQ(distort->c4dShaderId, 9);
  EXPECT_NE(ShaderParamOfOrNull("EfDistort", "3D"), nullptr);
  // Both shaders have a parameter called Noise, but its type is 108 here and 106 in ShNoise. The
  // enums with these ids have 32 values each, so the sizes alone would not reveal that the two
  // were swapped.
  EXPECT_EQ(ShaderParamOf("EfDistort", "Noise")->type, 108);
  EXPECT_EQ(ShaderParamOf("ShNoise", "Noise")->type, 106);
  // These shaders are defined without parameters of their own. The look-up throws for an unknown
  // shader, so a count of 0 cannot be mistaken for a missing definition.
  EXPECT_EQ(Shader("GradientBase")->params.GetCount(), 0u);
  EXPECT_EQ(Shader("BaseShader")->params.GetCount(), 0u);
  EXPECT_EQ(Shader("ShStarfield")->params.GetCount(), 0u);
  // "LowClip " of the clamp and clip effects keeps its trailing blank.
  for (const char* effect : {"EfClamp", "EfClip"}) {
    ASSERT_NE(ShaderParamOfOrNull(effect, "LowClip "), nullptr) << effect;
    // Looks in the parameter map directly, with the upper case key, to show that the blank is part
    // of the stored key and not something the look-up function adds or tolerates.
    EXPECT_NE(Shader(effect)->params.Find(String("LOWCLIP ")), nullptr) << effect;
    EXPECT_EQ(ShaderParamOfOrNull(effect, "LowClip"), nullptr) << effect;
  }
  // The parameter of the filter shader has no trailing blank, so the two spellings are not
  // interchangeable between shaders.
  EXPECT_NE(ShaderParamOfOrNull("ShFilter", "LowClip"), nullptr);
  EXPECT_EQ(ShaderParamOf("ShFilter", "LowClip")->c4dId, 1008);
  // The literal decides the value's type.
  const ShaderParam* file = ShaderParamOf("ShImage", "File");
  EXPECT_EQ(file->type, 13);
  ASSERT_EQ(file->defaultValue.GetType(), GeDataType::String);
  EXPECT_EQ(file->defaultValue.GetString().GetLength(), 0);
  // The parameter name does not settle the value's type: Seed is a real in SeedMode but an integer
  // in ShNoise. Code that reads a default has to look at the type of the value before choosing a
  // getter.
  EXPECT_EQ(ShaderParamOf("SeedMode", "Seed")->defaultValue.GetType(), GeDataType::Float);
  EXPECT_DOUBLE_EQ(ShaderParamOf("SeedMode", "Seed")->defaultValue.GetFloat(), 12345.0);
  EXPECT_EQ(ShaderParamOf("ShNoise", "Seed")->defaultValue.GetInt32(), 665);
  EXPECT_EQ(ShaderParamOf("GKGS", "Color")->type, 6);
  // Color of the grey knot holds a single real, while GKRGB has type 12, the type that holds a
  // vector in CHCOL COLOR. GoldenPresets reads its knots by the same distinction.
  EXPECT_EQ(ShaderParamOf("GKGS", "Color")->defaultValue.GetType(), GeDataType::Float);
  EXPECT_EQ(ShaderParamOf("GKRGB", "Color")->type, 12);
  // Angles are held in radians: this is pi/2, or 90 degrees, and the Rotation below is pi/6, or 30
  // degrees.
  EXPECT_DOUBLE_EQ(ShaderParamOf("RLAniso", "MaxAngle")->defaultValue.GetFloat(), 1.5707963267948966);
  EXPECT_DOUBLE_EQ(ShaderParamOf("ShVenus", "Rotation")->defaultValue.GetFloat(), 0.5235987755982988);
  EXPECT_EQ(Text(ShaderParamOf("ShCel", "Illumination")->defaultValue.GetString()), "CEL1GRGS");
  EXPECT_EQ(ShaderParamOf("ShCel", "Illumination")->type, 1005);
  EXPECT_EQ(ShaderParamOf("EfColorize", "Gradient")->defaultValue.GetType(), GeDataType::Nil);
  EXPECT_EQ(Text(ShaderParamOf("ShBrick", "DirtColor")->defaultValue.GetString()), "BRICKDIRTRGBA");
  EXPECT_EQ(ShaderParamOf("SimpleShader", "BlurScale")->c4dId, 1001069);
  EXPECT_EQ(ShaderParamOf("ImgAlpha", "AlpFrmRGB")->c4dId, 8);
}

// 1_6 keeps the reflectance settings on the layer, 1_7 and 1_8 in seven sub-shaders; 1_8's
// variation shader has two more parameters.
TEST_P(Data16To18, WhereTheVersionsDiffer) {
  const bool v16 = Is("1_6");
  const ShaderDef* refLayer = ShaderOrNull("RefLayer");
  ASSERT_NE(refLayer, nullptr);
  // The direct settings that leave the layer after 1_6 outnumber the sub-shader references that
  // replace them, so the layer shrinks from 37 to 18 parameters while the version as a whole gains
  // some.
  EXPECT_EQ(refLayer->params.GetCount(), v16 ? 37u : 18u);
  const ShaderParam* width = ShaderParamOfOrNull("RefLayer", "WidthRough");
  const ShaderParam* bump = ShaderParamOfOrNull("RefLayer", "BuMode");
  const ShaderParam* rlwr = ShaderParamOfOrNull("RefLayer", "RLWR");
  if (v16) {
    // Both pointers are dereferenced below. In the other branch null is the expected result, so
    // the check belongs here and not before the if.
    ASSERT_TRUE(width && bump);
    EXPECT_EQ(width->c4dId, 32);
    EXPECT_EQ(width->type, 5);
    EXPECT_DOUBLE_EQ(width->defaultValue.GetFloat(), 0.0);
    EXPECT_EQ(bump->c4dId, 49);
    EXPECT_EQ(bump->type, 120);
    EXPECT_EQ(Text(bump->defaultValue.GetString()), "DEFAULT");
    EXPECT_EQ(ShaderParamOf("RefLayer", "SeparatePass2")->c4dId, 183);
    EXPECT_EQ(rlwr, nullptr);
  } else {
    EXPECT_EQ(width, nullptr);
    EXPECT_EQ(bump, nullptr);
    ASSERT_NE(rlwr, nullptr);
    // The type of RLWR lies in the range 1907 to 1913, the kinds that the loop below finds only in
    // 1_7 and 1_8. In 1_6 such a parameter would refer to a shader that does not exist there.
    EXPECT_EQ(rlwr->type, 1907);
    EXPECT_EQ(rlwr->c4dId, 0);
  }
  EXPECT_EQ(ShaderParamOf("RefLayer", "RLCo")->type, 1901);
  for (const char* sub : {"RLWRS", "RLFOS", "RLIWS", "RLROS", "RLRSS", "RLSSS", "RLBSS"}) {
    EXPECT_EQ(ShaderOrNull(sub) != nullptr, !v16) << sub;
  }
  // Seven kinds for the seven names above, so the sub-shaders are checked through both indexes.
  for (Int32 kind = 1907; kind <= 1913; ++kind) EXPECT_EQ(db->FindShaderByKind(Version(), kind) != nullptr, !v16);

  const ShaderDef* variation = ShaderOrNull("ShVariation");
  ASSERT_NE(variation, nullptr);
  EXPECT_EQ(variation->params.GetCount(), Is("1_8") ? 7u : 5u);
  const ShaderParam* tileOffset = ShaderParamOfOrNull("ShVariation", "UVWTilOffX");
  EXPECT_EQ(tileOffset != nullptr, Is("1_8"));
  // Null is correct in 1_6 and 1_7. If the parameter is missing in 1_8, the line before has
  // already recorded the failure, and the rest of the test can still run.
  if (tileOffset) {
    EXPECT_EQ(tileOffset->c4dId, 40008);
    EXPECT_EQ(tileOffset->type, 5);
    EXPECT_DOUBLE_EQ(tileOffset->defaultValue.GetFloat(), 0.0);
    EXPECT_EQ(ShaderParamOf("ShVariation", "UVWTilOffY")->c4dId, 40009);
  }

  // Looking up a preset that does not exist writes an error to the log, and several look-ups below
  // are meant to miss.
  LogCapture log;
  const DefaultValues* specular = PresetOrNull("specularreflayer");
  ASSERT_NE(specular, nullptr);
  struct Value {
    const char* name;
    Int32 c4dId, type;
    const char* text;  // null: a real
    Float real;
  };
  // The same preset works in two ways. In 1_6 it sets width and strength on the layer as the
  // numbers 0.5 and 0.0. In 1_7 and 1_8 it names a further preset for each of two sub-shaders, and
  // those must exist, which is checked below. The first two rows are the same in all versions, and
  // the order of the rows matters because they are compared by index.
  const std::vector<Value> expected = v16 ? std::vector<Value>{{"REFBLENDMODE", 20, 133, "ADD", 0},
                                                               {"ATTENUATION", 17, 119, "ADDITIVE", 0},
                                                               {"WIDTHROUGH", 32, 5, nullptr, 0.5},
                                                               {"REFSTRENGTH", 36, 5, nullptr, 0.0}}
                                          : std::vector<Value>{{"REFBLENDMODE", 20, 133, "ADD", 0},
                                                               {"ATTENUATION", 17, 119, "ADDITIVE", 0},
                                                               {"RLWR", 0, 1907, "RLWRS05DEF", 0},
                                                               {"RLRS", 0, 1911, "RLRSS00DEF", 0}};
  // Must stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(specular->params.GetCount(), expected.size());
  for (UInt32 i = 0; i < expected.size(); ++i) {
    const DefaultParam& p = specular->params[i];
    EXPECT_EQ(Text(p.name), expected[i].name);
    EXPECT_EQ(p.c4dId, expected[i].c4dId) << expected[i].name;
    EXPECT_EQ(p.type, expected[i].type) << expected[i].name;
    // The getter has to fit the row: a null text marks the rows that hold a real.
    if (expected[i].text)
      EXPECT_EQ(Text(p.value.GetString()), expected[i].text);
    else
      EXPECT_DOUBLE_EQ(p.value.GetFloat(), expected[i].real);
  }
  const DefaultValues* anisotropic = Preset("AnisotropicRefLayer");
  ASSERT_EQ(anisotropic->params.GetCount(), 1u);
  EXPECT_EQ(Text(anisotropic->params[0].name), v16 ? "WIDTHROUGH" : "RLWR");
  // These are the presets that the last two rows of SpecularRefLayer name in 1_7 and 1_8. The text
  // there is in upper case and still leads here, because preset look-up ignores case.
  EXPECT_EQ(PresetOrNull("RLWRS05Def") != nullptr, !v16);
  EXPECT_EQ(PresetOrNull("RLRSS00Def") != nullptr, !v16);
  EXPECT_EQ(PresetOrNull("PhysicalFresnelPresetEnumGold") != nullptr, !Is("1_8"));
  EXPECT_EQ(PresetOrNull("PhysicalFresnelPresetEnumSilver") != nullptr, !Is("1_8"));
  // Preset throws when the name is missing, which is the normal case in 1_8, so the value is read
  // only where the preset exists.
  if (PresetOrNull("PhysicalFresnelPresetEnumGold")) {
    EXPECT_DOUBLE_EQ(Preset("PhysicalFresnelPresetEnumGold")->params[0].value.GetFloat(), 1.166);
  }
  // Which errors were logged depends on the version: 1_6 misses the two sub-shader presets, 1_8
  // misses gold and silver, and 1_7 finds all four. The messages are therefore taken without a
  // comparison.
  log.Take();
}

TEST_P(Data16To18, GoldenPresets) {
  // Covers the whole test. The comparison at the end allows exactly two messages, so every other
  // preset look-up in between must succeed without logging an error.
  LogCapture log;
  const DefaultValues* grass = PresetOrNull("GrassGRRGB");
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->kind, 1004);
  ASSERT_EQ(grass->params.GetCount(), 2u);
  EXPECT_EQ(Text(grass->params[0].name), "INTERPOL");
  EXPECT_EQ(Text(grass->params[0].value.GetString()), "SMOOTHKNOT");
  EXPECT_EQ(grass->params[0].c4dId, 1000);
  // A gradient preset does not contain its knots. It lists their names in one text, separated by
  // commas, and each name is a preset of its own. Renaming a knot therefore means changing this
  // text as well.
  EXPECT_EQ(Text(grass->params[1].value.GetString()), "GRASSGRRGBKNOTS1,GRASSGRRGBKNOTS2");
  EXPECT_EQ(Text(Preset("MarbleColor")->params[0].value.GetString()), "LINEAR KNOT");
  // Presets can be nested: the third value of this one names a grey gradient, whose first knot,
  // BrickDirtGSKnots1, is checked below.
  EXPECT_EQ(Text(Preset("BrickDirtRGBA")->params[2].value.GetString()), "BRICKDIRTGS");
  EXPECT_EQ(Preset("BrickDirtRGBA")->kind, 1006);

  // Knots: colour, intensity, position, bias; a grey knot's intensity is its grey value.
  struct Knot {
    const char* name;
    Int32 kind;
    Vector color;  // x alone for a grey knot
    Float intensity, position;
  };
  // Kind 1001 is a colour knot and 1002 a grey one. Cel1GRGSKnots2 shows the rule for grey: colour
  // 0.3 and intensity 0.3. Colour knots have intensity 1.0 whatever their colour.
  for (const Knot& k : {Knot{"GrassGRRGBKnots1", 1001, Vector(0.24227, 0.28571, 0.12279), 1.0, 0.0},
                        Knot{"SpectGRRGBKnots5", 1001, Vector(1.0, 0.0, 0.0), 1.0, 0.27},
                        Knot{"BrickDirtRGBAKnots3", 1001, Vector(0.581, 0.578, 0.447), 1.0, 0.66666},
                        Knot{"BrickDirtGSKnots1", 1002, Vector(0.0, 0, 0), 0.0, 0.35},
                        Knot{"Cel1GRGSKnots2", 1002, Vector(0.3, 0, 0), 0.3, 0.1},
                        Knot{"Cel3GRRGBKnots3", 1001, Vector(0.8, 0.8, 0.8), 1.0, 0.9},
                        Knot{"WoodGRGBKnots2", 1001, Vector(0.27451, 0.17255, 0.10196), 1.0, 1.0}}) {
    const DefaultValues* knot = PresetOrNull(k.name);
    ASSERT_NE(knot, nullptr) << k.name;
    EXPECT_EQ(knot->kind, k.kind) << k.name;
    // The values are read by index, so their number must be right first. The next step picks the
    // getter by kind, since the first value is a vector for 1001 and a real for 1002.
    ASSERT_EQ(knot->params.GetCount(), 4u) << k.name;
    if (k.kind == 1001) {
      EXPECT_EQ(knot->params[0].value.GetVector(), k.color) << k.name;
    } else {
      EXPECT_EQ(knot->params[0].value.GetType(), GeDataType::Float) << k.name;
      EXPECT_DOUBLE_EQ(knot->params[0].value.GetFloat(), k.color.x) << k.name;
    }
    EXPECT_DOUBLE_EQ(knot->params[1].value.GetFloat(), k.intensity) << k.name;
    EXPECT_DOUBLE_EQ(knot->params[2].value.GetFloat(), k.position) << k.name;
    EXPECT_DOUBLE_EQ(knot->params[3].value.GetFloat(), 0.5) << k.name;
  }
  EXPECT_EQ(Text(Preset("SpectGRRGB")->params[1].value.GetString()),
            "SPECTGRRGBKNOTS1,SPECTGRRGBKNOTS2,SPECTGRRGBKNOTS3,SPECTGRRGBKNOTS4,SPECTGRRGBKNOTS5");
  // The same kind of name list as for gradients, here for a spline with nine knots. Each has seven
  // values, as checked for SK5, and they are identified only by their position.
  EXPECT_EQ(Text(Preset("FogDistr")->params[0].value.GetString()), "SK1,SK2,SK3,SK4,SK5,SK6,SK7,SK8,SK9");
  const DefaultValues* sk5 = Preset("SK5");
  ASSERT_EQ(sk5->params.GetCount(), 7u);
  EXPECT_DOUBLE_EQ(sk5->params[3].value.GetFloat(), -5.0);
  EXPECT_DOUBLE_EQ(sk5->params[6].value.GetFloat(), -0.157);
  EXPECT_EQ(Text(sk5->params[2].value.GetString()), "SPLINE");

  // One material, different indices of refraction per family.
  struct Ior {
    const char* preset;
    Float ior;
  };
  // Similar names must not be merged. Enum 135 leads from "Plastic" to the PlasticPET preset with
  // 1.575, and from "Plastic2" to the Plastic preset with 1.46. Glass is 1.51714 in one family and
  // 1.517 in the two others.
  for (const Ior& i : {Ior{"GlassRLFresnel", 1.51714}, Ior{"PhysicalFresnelPresetEnumGlass", 1.517},
                       Ior{"GlassThinfilm", 1.517}, Ior{"WaterRLFresnel", 1.33283}, Ior{"JadeRLFresnel", 1.605},
                       Ior{"PhysicalFresnelPresetEnumJade", 1.667}, Ior{"PhysicalFresnelPresetEnumPlasticPET", 1.575},
                       Ior{"PhysicalFresnelPresetEnumPlastic", 1.46}, Ior{"EmeraldThinfilm", 1.605}}) {
    ASSERT_NE(PresetOrNull(i.preset), nullptr) << i.preset;
    EXPECT_DOUBLE_EQ(Preset(i.preset)->params[0].value.GetFloat(), i.ior) << i.preset;
  }
  const DefaultChannelValues* beer = db->FindDefaultChannelValues(Version(), String("beertransparencychannel"));
  ASSERT_NE(beer, nullptr);
  EXPECT_EQ(beer->params[0].c4dId, 1005);
  EXPECT_DOUBLE_EQ(beer->params[0].value.GetFloat(), 1.345);
  EXPECT_EQ(mapping_checks::ChannelPresetNamed(*db, Version(), "WaterTransparencyChannel")->params[0].value.GetFloat(),
            1.333);
  // Channel presets and shader presets are kept in separate maps, and neither look-up falls back
  // to the other. A caller must know which family a name belongs to.
  EXPECT_EQ(PresetOrNull("BeerTransparencyChannel"), nullptr);
  EXPECT_EQ(db->FindDefaultChannelValues(Version(), String("BeerRLFresnel")), nullptr);

  const DefaultValues* cloth = Preset("BlueGabardineSuitsRLCloth");
  // Indexes up to 15 are read below, so all 16 values have to be there.
  ASSERT_EQ(cloth->params.GetCount(), 16u);
  EXPECT_EQ(Text(cloth->params[0].name), "PATTERN");
  EXPECT_EQ(cloth->params[0].c4dId, 194);
  EXPECT_EQ(cloth->params[0].type, 127);
  EXPECT_EQ(Text(cloth->params[0].value.GetString()), "WOOLGABARDINE");
  EXPECT_EQ(cloth->params[4].value.GetVector(), Vector(0.083782, 0.097305, 0.126997));
  EXPECT_EQ(Text(cloth->params[15].name), "YARNNOISESCALE");
  EXPECT_DOUBLE_EQ(Preset("PurplePolyesterLininRLCloth")->params[1].value.GetFloat(), 0.5);
  const DefaultValues* skf1 = Preset("SKF1");
  EXPECT_EQ(skf1->kind, 1052);
  EXPECT_DOUBLE_EQ(skf1->params[5].value.GetFloat(), 0.125);
  // Both maps report a miss with the same text, using the name as the caller wrote it. The order
  // follows the two calls above, so a further deliberate miss in this test has to be added at its
  // place in the list.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"Error: Cannot find Default: BeerTransparencyChannel\n",
                                                  "Error: Cannot find Default: BeerRLFresnel\n"}));
}

TEST_P(Data16To18, EnumPresetsExistForTheDefinitionThatUsesTheEnum) {
  mapping_checks::ExpectEnumPresetsBelongToTheirUser(*db, Version());
}

// References are names held as text. One chain runs from COLOR of CHGRA to GRASSGRRGB and on to
// its two knots, so a renamed preset can break rows in a different table.
TEST_P(Data16To18, EveryReferenceResolves) { mapping_checks::ExpectEveryReferenceResolves(*db, Version()); }

TEST(Data16To18Scale, LengthDefaultsCarryTheScale) {
  // Neither value is 1.0, because at that scale a default that is multiplied and one that is not
  // look the same. The scale is a constructor argument, so each one needs a database of its own.
  for (double scale : {0.01, 2.0}) {
    MappingDatabase db(scale);
    for (const char* key : kVersions) {
      // The three versions run in one test here, so the trace is what names the version in a
      // failure message.
      SCOPED_TRACE(key);
      const String version(key);
      // Returns a copy of the default, so the checks below can call the getter that suits the
      // value directly on the result.
      auto mat = [&](const char* ch, const char* param) {
        return mapping_checks::MatParamOf(db, version, ch, param)->defaultValue;
      };
      auto shader = [&](const char* name, const char* param) {
        return mapping_checks::ShaderParamOf(db, version, name, param)->defaultValue;
      };
      auto preset = [&](const char* name, UInt32 i) { return mapping_checks::PresetValue(db, version, name, i); };
      EXPECT_DOUBLE_EQ(mat("CHTRA", "ABSORPTIONDISTANCE").GetFloat(), 1.0 * scale);
      EXPECT_DOUBLE_EQ(mat("CHFOG", "DISTANCE").GetFloat(), 10.0 * scale);
      EXPECT_DOUBLE_EQ(mat("CHGLO", "RADIUS").GetFloat(), 10.0 * scale);
      EXPECT_DOUBLE_EQ(mat("CHDIS", "HEIGHT").GetFloat(), 0.05 * scale);
      EXPECT_DOUBLE_EQ(mat("CHILL", "RADIUS").GetFloat(), 0.1 * scale);
      EXPECT_DOUBLE_EQ(mat("CHGRA", "LENGTH").GetFloat(), 0.25 * scale);
      EXPECT_DOUBLE_EQ(mat("CHGRA", "WIDTH").GetFloat(), 0.02 * scale);
      // The counterpart to the lengths above: a ratio or a strength must not follow the scale.
      // With scale 0.01, ABSORPTIONDISTANCE becomes 0.01 while REFRACTION stays at 1.0.
      EXPECT_DOUBLE_EQ(mat("CHTRA", "REFRACTION").GetFloat(), 1.0);
      EXPECT_DOUBLE_EQ(mat("CHGLO", "OUTERSTRENGTH").GetFloat(), 5.0);
      EXPECT_DOUBLE_EQ(shader("RLSampling", "Distance").GetFloat(), 1.0 * scale);
      EXPECT_DOUBLE_EQ(shader("RLSampling", "ClampSec").GetFloat(), 8.0);
      // Positions are lengths too, so the scale also reaches into vectors: with scale 2.0 the
      // gradient runs from -2.0 to 2.0. Its own parameter called Scale is a plain factor and stays
      // at 1.0.
      EXPECT_DOUBLE_EQ(shader("ShGradient", "Start").GetVector().x, -1.0 * scale);
      EXPECT_DOUBLE_EQ(shader("ShGradient", "End").GetVector().x, 1.0 * scale);
      EXPECT_DOUBLE_EQ(shader("ShGradient", "Radius").GetFloat(), 1.0 * scale);
      EXPECT_DOUBLE_EQ(shader("ShGradient", "Scale").GetFloat(), 1.0);
      EXPECT_DOUBLE_EQ(shader("ShChanLum", "SampleRadius").GetFloat(), 0.2 * scale);
      EXPECT_DOUBLE_EQ(shader("ShAO", "MaxRayLength").GetFloat(), 1.0 * scale);
      EXPECT_DOUBLE_EQ(shader("ShSSS", "PathLength").GetFloat(), 0.1 * scale);
      EXPECT_DOUBLE_EQ(shader("SplineKnotF", "PosX").GetFloat(), 0.0);
      // Within one knot only some values are lengths. With scale 2.0 the first value of SK2 is
      // 25.0, while the second stays at 0.076.
      EXPECT_DOUBLE_EQ(preset("SK2", 0).GetFloat(), 12.5 * scale);
      EXPECT_DOUBLE_EQ(preset("SK9", 0).GetFloat(), 100.0 * scale);
      EXPECT_DOUBLE_EQ(preset("SK2", 1).GetFloat(), 0.076);
      // The first value of an SKF knot is not a length, unlike that of an SK knot, so the two
      // groups must not be handled alike when values are scaled.
      EXPECT_DOUBLE_EQ(preset("SKF2", 0).GetFloat(), 1.0);
      EXPECT_DOUBLE_EQ(preset("BlueGabardineSuitsRLCloth", 9).GetFloat(), 0.01);
    }
  }
}

}  // namespace
