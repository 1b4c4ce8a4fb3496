// The built-in tables of mapping version 1_5: sizes, golden rows and the references between
// the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"
#include "mapping_version_checks.h"

using namespace scenedoc;
using mapping_checks::Text;

namespace {

// Passed to each lookup below. The database holds several versions at once, and without the right
// key a test would read the rows of another one.
const String k15("1_5");

class Data15 : public mapping_checks::BuiltDatabase {
 protected:
  // Returns a reference into the database, so the result is valid only as long as db is. Unlike
  // Mat in the 1_2 test it doesn't throw: a missing parameter is recorded as a failure and the
  // test goes on.
  const GeData& MatDefault(const char* channel, const char* param) {
    const MatParam* p = db->FindMatParam(k15, String(channel), String(param));
    // The ASSERT macros return without a value and can't be used in a function that returns one,
    // hence EXPECT here and the null test on the return line.
    EXPECT_NE(p, nullptr) << channel << " " << param;
    // Static because a reference to it may be returned; a local would be gone by then. It is
    // empty, so a missing parameter reads as Nil, but the failure above is already recorded and a
    // caller expecting Nil can't pass by accident.
    static const GeData none;
    return p ? p->defaultValue : none;
  }
};

// HasVersion takes the major and minor numbers, while the table maps use the text key "1_5"; both
// have to lead to this version.
TEST_F(Data15, BuildsWithoutAMessage) {
  EXPECT_EQ(*buildLog, std::vector<std::string>{});
  EXPECT_TRUE(db->HasVersion(1, 5));
}

TEST_F(Data15, TableSizes) {
  mapping_checks::TableSizes sizes;
  // With both ends included, this is 15 + 15 + 13 + 17 = 60 enums. The ids left out, 116, 132 and
  // 146 to 152, are the ones GoldenEnumValues expects to be null.
  sizes.enumIds = mapping_checks::KeyUnion({mapping_checks::KeyRange(101, 115), mapping_checks::KeyRange(117, 131),
                                            mapping_checks::KeyRange(133, 145), mapping_checks::KeyRange(153, 169)});
  sizes.enumValues = 482;
  sizes.enumKeys = 489;
  // The sum of the four counts at the end of this test: 2 + 6 + 17 + 30 = 55. A value that gains
  // or loses a preset changes this number and one of those.
  sizes.enumValuesWithPreset = 55;
  sizes.channelParams = {{"CHCOL", 10}, {"CHDIF", 8},  {"CHLUM", 6},  {"CHTRA", 17}, {"CHRFL", 6},
                         {"CHENV", 9},  {"CHFOG", 4},  {"CHBUM", 4},  {"CHNOR", 8},  {"CHALP", 8},
                         {"CHGLO", 9},  {"CHDIS", 13}, {"CHILL", 14}, {"CHGRA", 11}};
  sizes.kinds = mapping_checks::KeyUnion({mapping_checks::KeyRange(1001, 1041),
                                          mapping_checks::KeyRange(1051, 1078),
                                          mapping_checks::KeyRange(1901, 1906),
                                          {1914},
                                          mapping_checks::KeyRange(2001, 2009)});
  // The five default counts add up to this total: 131 + 315 + 48 + 84 + 99 = 677.
  sizes.shaderParams = 677;
  sizes.intDefaults = 131;
  sizes.floatDefaults = 315;
  sizes.vectorDefaults = 48;
  sizes.textDefaults = 84;
  sizes.noDefaults = 99;
  // Some of these follow the enums: the 17 presets of kind 1905 match the 17 values with data in
  // enum 130, and the 6 of kind 1904 match enum 126. Kind 1914 has two, SpecularRefLayer and
  // ReflectionRefLayer.
  sizes.presetsPerKind = {{1001, 50}, {1017, 32}, {1004, 18}, {1905, 17}, {1002, 9}, {1007, 9},
                          {1904, 6},  {1005, 2},  {1052, 2},  {1914, 2},  {1006, 1}, {1008, 1}};
  // Split by value type below: 369 + 74 + 64 = 507 entries over all presets.
  sizes.presetParams = 507;
  sizes.floatValues = 369;
  sizes.vectorValues = 74;
  sizes.textValues = 64;
  mapping_checks::ExpectTableSizes(*db, k15, sizes);

  // Per enum: values with data.
  UInt32 withData118 = 0, withData126 = 0, withData130 = 0, withData135 = 0;
  for (const auto& e : vemrotest::Found(db->enumMaps.Find(k15), "enums of 1_5")->value) {
    for (const auto& v : e.value) {
      // The data of a value is text only if it names a preset; values without one are left out of
      // the count.
      if (v.value.data.GetType() != GeDataType::String) continue;
      // The comparison is a bool and adds 1 for the matching enum and 0 for the others, so at most
      // one counter moves for a value.
      withData118 += e.key == 118;
      withData126 += e.key == 126;
      withData130 += e.key == 130;
      withData135 += e.key == 135;
    }
  }
  // Both are legacy specular types that name the same preset, so the number of values with data is
  // not the number of presets they reach.
  EXPECT_EQ(withData118, 2u);
  EXPECT_EQ(withData126, 6u);
  EXPECT_EQ(withData130, 17u);
  // Kind 1017 has 32 presets, so at least two of them are not named by any value of enum 135.
  EXPECT_EQ(withData135, 30u);
}

TEST_F(Data15, GoldenEnumValues) {
  LogCapture log;
  // The blank can separate two meanings: in enum 102 "Linear Knot" and "linearknot" are 3, but
  // "Linear" is 4. "Normal" stands in six of these enums with values such as 0, 1, 2 and 2001, so
  // a name is useless without its enum id.
  mapping_checks::ExpectEnumValues(*db, k15,
                                   {
                                       {104, "MIP", 6, nullptr},
                                       {104, "mip", 6, nullptr},
                                       {104, "Mip", 6, nullptr},
                                       {102, "Linear Knot", 3, nullptr},
                                       {102, "LINEAR KNOT", 3, nullptr},
                                       {102, "linearknot", 3, nullptr},
                                       {102, "Linear", 4, nullptr},
                                       {102, "None", 5, nullptr},
                                       {102, "SmoothKnot", 2, nullptr},
                                       {144, "Milk (skim)", 6, nullptr},
                                       {144, "Milk(skim)", 6, nullptr},
                                       {144, "skin (light)", 10, nullptr},
                                       {154, "Hard Light", 2004, nullptr},
                                       {154, "HardLight", 2004, nullptr},
                                       {103, "HardLight", 5, nullptr},
                                       {118, "SpecularPhongLegacy", 10, "SpecularRefLayer"},
                                       {118, "SpecularBlinnLegacy", 1, "SpecularRefLayer"},
                                       {118, "ReflectionLegacy", 0, nullptr},
                                       {135, "Plastic", 1124, "PhysicalFresnelPresetEnumPlasticPET"},
                                       {135, "Plastic2", 1131, "PhysicalFresnelPresetEnumPlastic"},
                                       {135, "Custom", 1100, nullptr},
                                       {135, "Wood", 1132, "PhysicalFresnelPresetEnumWood"},
                                       {126, "PurplePolyesterLinin", 6, "PurplePolyesterLininRLCloth"},
                                       {130, "Whiskey", 17, "WhiskeyRLFresnel"},
                                       {131, "Vanadium", 25, nullptr},
                                       {101, "Normal", 0, nullptr},
                                       {103, "Normal", 1, nullptr},
                                       {154, "Normal", 2001, nullptr},
                                       {159, "Normal", 0, nullptr},
                                       {163, "Normal", 0, nullptr},
                                       {165, "Normal", 2, nullptr},
                                       {107, "None", 99, nullptr},
                                       {115, "RGBXYZTangent", 3, nullptr},
                                       {115, "RGBLocal", 5, nullptr},
                                       {136, "Simple", 2003, nullptr},
                                       {117, "Lambertian", 0, nullptr},
                                       {160, "Random", 5, nullptr},
                                       {169, "Cycle", 2, nullptr},
                                       {169, "Clamp", 1, nullptr},
                                   });
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // Blanks in the requested name have to match: "Milk (skim)" and "Milk(skim)" are found, the
  // spelling with two blanks is not. "Gold" and "Silver" exist in 1_2 but not here, and "VWL"
  // fails because enum 116 itself is absent.
  mapping_checks::ExpectEnumValuesMissing(*db, k15,
                                          {{144, "Milk  (skim)"},
                                           {103, "Hard Light"},
                                           {106, "None"},
                                           {108, "None"},
                                           {135, "Gold"},
                                           {135, "Silver"},
                                           {116, "VWL"}});
  for (Int32 id : {116, 132, 146, 147, 148, 149, 150, 151, 152}) {
    EXPECT_EQ(mapping_checks::Enum(*db, k15, id), nullptr) << id;
  }
}

TEST_F(Data15, GoldenChannels) {
  LogCapture log;
  // The three reflectance layers share type 1914, the kind of RefLayer, so each holds a whole set
  // of parameters and not a single value. CHCOL's MODEL has type 117, the enum in which its
  // default "LAMBERTIAN" is found.
  mapping_checks::ExpectParams(*db, k15, true,
                               {
                                   {"CHCOL", "COLOR", 2100, 12},
                                   {"CHCOL", "MODEL", 2110, 117},
                                   {"CHCOL", "ROUGHNESS", 1135, 5},
                                   {"CHRFL", "STATE", 2004, 1},
                                   {"CHRFL", "GLOREFBRI", 32944, 5},
                                   {"CHRFL", "REFLAYER1", 0, 1914},
                                   {"CHRFL", "REFLAYER2", 0, 1914},
                                   {"CHRFL", "REFLAYERT", 0, 1914},
                                   {"CHGLO", "RADIUS", 1021, 3},
                                   {"CHILL", "RADIUS", 1110, 4},
                                   {"CHGRA", "STATE", 0, 1},
                                   {"CHGRA", "COLOR", 10001, 1004},
                                   {"CHTRA", "ACCURACY", 1121, 5},
                                   {"CHDIS", "TYPE", 3210, 115},
                                   {"CHNOR", "METHOD", 3305, 113},
                               });
  const Vector color = MatDefault("CHCOL", "COLOR").GetVector();
  EXPECT_EQ(color, Vector(0.8, 0.8, 0.8));
  EXPECT_EQ(MatDefault("CHCOL", "MODEL").GetString(), String("LAMBERTIAN"));
  EXPECT_EQ(MatDefault("CHRFL", "STATE").GetInt32(), 1);
  // Only the second layer starts filled. Its default names the preset ReflectionRefLayer, which
  // GoldenPresets takes apart; the first layer and REFLAYERT have none.
  EXPECT_EQ(MatDefault("CHRFL", "REFLAYER2").GetString(), String("REFLECTIONREFLAYER"));
  EXPECT_EQ(MatDefault("CHRFL", "REFLAYER1").GetType(), GeDataType::Nil);
  EXPECT_EQ(MatDefault("CHRFL", "REFLAYERT").GetType(), GeDataType::Nil);
  EXPECT_EQ(MatDefault("CHENV", "MIXMODE").GetString(), String("MULTIPLY"));
  EXPECT_EQ(MatDefault("CHGRA", "COLOR").GetString(), String("GRASSGRRGB"));
  // These two check just how the number is stored. A reader that calls GetInt32 or GetFloat
  // depends on that type.
  EXPECT_EQ(MatDefault("CHDIS", "LEVEL").GetType(), GeDataType::Int32);
  EXPECT_EQ(MatDefault("CHTRA", "REFRACTION").GetType(), GeDataType::Float);

  // CHRFL has number 3, which CHREF has in 1_2, so the number alone doesn't tell which of the two
  // parameter sets applies.
  mapping_checks::ExpectChannels(*db, k15, {{"CHRFL", 3, 0}, {"CHGRA", 21, 1028461}, {"CHDIF", 12, 0}});
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // Every channel but CHILL has a State; CHILL lost its Model to CHCOL; no CHREF and no CHSPE.
  for (const auto& c : vemrotest::Found(db->matChannelMaps.Find(k15), "channels of 1_5")->value) {
    EXPECT_EQ(c.value.params.Find(String("STATE")) != nullptr, c.key != String("CHILL")) << Text(c.key);
  }
  EXPECT_EQ(vemrotest::Found(db->FindMatChannel(k15, String("CHILL")), "CHILL")->params.Find(String("MODEL")), nullptr);
  EXPECT_EQ(db->FindMatChannel(k15, String("CHREF")), nullptr);
  EXPECT_EQ(db->FindMatChannel(k15, String("CHSPE")), nullptr);
}

TEST_F(Data15, GoldenShaders) {
  LogCapture log;
  mapping_checks::ExpectShaders(*db, k15,
                                {{"ShNoise", 1016, 1012, 1011116, 16},
                                 {"shnoise", 1016, 1012, 1011116, 16},
                                 {"SHNOISE", 1016, 1012, 1011116, 16}});
  // The flag false makes the first name of each row a shader. Type 3 in SplineKnotF against type 4
  // in SplineKnot is why their positions behave differently in the scale test: only type 4 is
  // multiplied.
  mapping_checks::ExpectParams(*db, k15, false,
                               {
                                   {"ShNoise", "seed", 1024, 2},
                                   {"ShNoise", "Color1", 1009, 12},
                                   {"EfClamp", "LowClip ", 2000, 5},
                                   {"SimpleShader", "BlurScale", 1001069, 5},
                                   {"BlendBaseShader", "BlendMode", 2000, 103},
                                   {"ShNormal", "Strength", 10002, 5},
                                   {"ShNormal", "Delta", 10005, 5},
                                   {"ShPoster", "Filter", 1003, 5},
                                   {"ShTiles", "Seed", 1017, 2},
                                   {"ShCloud", "COMMOD", 1006, 1},
                                   {"ShFilter", "GradCurves", 0, 1054},
                                   {"ShBrick", "DisplMode", 0, 1066},
                                   {"RefLayer", "RLSa", 0, 1906},
                                   {"RefLayer", "Type", 16, 118},
                                   {"RLAniso", "MaxAngle", 105, 7},
                                   {"SplineKnotF", "PosX", 0, 3},
                                   {"SplineKnot", "PosX", 0, 4},
                               });
  // The return type is written out because a plain auto would drop the reference and copy each
  // default. The reference points into db, which outlives the lambda.
  auto def = [&](const char* shader, const char* param) -> const GeData& {
    return mapping_checks::ShaderParamOf(*db, k15, shader, param)->defaultValue;
  };
  EXPECT_EQ(def("ShNoise", "Seed").GetInt32(), 665);
  EXPECT_EQ(def("ShNoise", "Color1").GetVector(), Vector(0.0, 0.0, 0.0));
  EXPECT_EQ(def("EfClamp", "LowClip ").GetType(), GeDataType::Float);
  EXPECT_EQ(def("BlendBaseShader", "BlendMode").GetString(), String("NORMAL"));
  EXPECT_EQ(def("RLColor", "MixMode").GetString(), String("NORMAL"));
  EXPECT_EQ(def("ShImage", "File").GetType(), GeDataType::String);
  EXPECT_EQ(def("ShImage", "File").GetString(), String(""));
  // This default starts a chain: enum 118 gives "SPECULARBLINNLEGACY" the value 1 and the preset
  // SpecularRefLayer, and that preset sets ATTENUATION to "ADDITIVE". A change to any link alters
  // what a layer without a Type becomes.
  EXPECT_EQ(def("RefLayer", "Type").GetString(), String("SPECULARBLINNLEGACY"));
  // The default of a colour can be a whole gradient. This text names the preset BrickDirtRGBA of
  // kind 1006, checked in GoldenPresets.
  EXPECT_EQ(def("ShBrick", "DirtColor").GetString(), String("BRICKDIRTRGBA"));
  EXPECT_EQ(def("ShCel", "Illumination").GetString(), String("CEL1GRGS"));
  // The angle default is in radians: a quarter turn, or 90 degrees.
  EXPECT_DOUBLE_EQ(def("RLAniso", "MaxAngle").GetFloat(), 1.5707963267948966);
  EXPECT_DOUBLE_EQ(def("ShPoster", "Filter").GetFloat(), 0.1);
  EXPECT_EQ(def("RefLayer", "RLCo").GetType(), GeDataType::Nil);

  // Several of these are used as parameter types and not as shaders of their own: ShFilter's
  // GradCurves has type 1054, the kind of GradCurves, and ShBrick's DisplMode has type 1066, the
  // kind of BrDisMode. The kind here and the type there must change together.
  mapping_checks::ExpectShaders(*db, k15,
                                {
                                    {"RLColor", 1901, 0, 0, 5},
                                    {"RLAniso", 1903, 0, 0, 30},
                                    {"RLCloth", 1904, 0, 0, 27},
                                    {"RefLayer", 1914, 0, 0, 38},
                                    {"ShStarfield", 1039, 1012, 5808, 0},
                                    {"ShFolder", 1014, 1011, 0, 1},
                                    {"ShLayer", 1013, 1012, 1011123, 1},
                                    {"EfClip", 2007, 2001, 8, 2},
                                    {"ShBrick", 1067, 1012, 5804, 46},
                                    {"GradCurves", 1054, 0, 0, 5},
                                    {"BrDisMode", 1066, 0, 0, 5},
                                    {"ShTiles", 1033, 1012, 1011102, 17},
                                });
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // The blank belongs to the key of the effects' "LowClip "; their ancestors have no parameters.
  EXPECT_EQ(MappingDatabase::FindShaderParam(*mapping_checks::ShaderNamed(*db, k15, "EfClamp"), String("LowClip")),
            nullptr);
  // 2001 is the kind that EfClip's row names after its own. Since it holds no parameters, "LowClip
  // " has to stand in the effect's own table.
  EXPECT_EQ(mapping_checks::ShaderOfKind(*db, k15, 2001)->params.GetCount(), 0u);
  EXPECT_EQ(mapping_checks::ShaderOfKind(*db, k15, 1009)->params.GetCount(), 0u);
  // The two loops cover the gaps between the key ranges of sizes.kinds: 1041 is followed by 1051,
  // and 1906 by 1914.
  for (Int32 kind = 1042; kind <= 1050; ++kind) EXPECT_EQ(db->FindShaderByKind(k15, kind), nullptr) << kind;
  for (Int32 kind = 1907; kind <= 1913; ++kind) EXPECT_EQ(db->FindShaderByKind(k15, kind), nullptr) << kind;
}

TEST_F(Data15, GoldenPresets) {
  LogCapture log;
  // Both spellings must reach the same rows, as preset names ignore case.
  for (const char* name : {"GrassGRRGB", "grassgrrgb"}) {
    const DefaultValues* grass = db->FindDefaultValues(k15, String(name));
    ASSERT_NE(grass, nullptr) << name;
    EXPECT_EQ(grass->kind, 1004);
    ASSERT_EQ(grass->params.GetCount(), 2u);
    EXPECT_EQ(Text(grass->params[0].name), "INTERPOL");
    EXPECT_EQ(grass->params[0].c4dId, 1000);
    EXPECT_EQ(grass->params[0].type, 102);
    EXPECT_EQ(Text(grass->params[0].value.GetString()), "SMOOTHKNOT");
    EXPECT_EQ(Text(grass->params[1].name), "KNOTS");
    EXPECT_EQ(grass->params[1].c4dId, 0);
    EXPECT_EQ(grass->params[1].type, 1001);
    EXPECT_EQ(Text(grass->params[1].value.GetString()), "GRASGKRGB1,GRASGKRGB2");
  }

  // The second reflectance layer's default and the preset that the legacy specular types bring.
  const DefaultValues* reflection = db->FindDefaultValues(k15, String("ReflectionRefLayer"));
  ASSERT_NE(reflection, nullptr);
  EXPECT_EQ(reflection->root, db->FindShaderByName(k15, String("RefLayer")));
  // Guards the loop over indices 0 to 3 and shows that the preset sets these four parameters and
  // no others.
  ASSERT_EQ(reflection->params.GetCount(), 4u);
  struct Entry {
    const char* name;
    Int32 c4dId;
    Int32 type;
  };
  // The ids and types repeat those of the RefLayer definition: its Type is also 16 with type 118.
  const Entry entries[] = {{"TYPE", 16, 118}, {"ATTENUATION", 17, 119}, {"WIDTHROUGH", 32, 5}, {"REFSTRENGTH", 36, 5}};
  for (UInt32 i = 0; i < 4; ++i) {
    EXPECT_EQ(Text(reflection->params[i].name), entries[i].name);
    EXPECT_EQ(reflection->params[i].c4dId, entries[i].c4dId) << entries[i].name;
    EXPECT_EQ(reflection->params[i].type, entries[i].type) << entries[i].name;
  }
  // In enum 118 this name is the value 0 and brings no preset, so here the chain of presets ends.
  EXPECT_EQ(Text(reflection->params[0].value.GetString()), "REFLECTIONLEGACY");
  EXPECT_EQ(Text(reflection->params[1].value.GetString()), "AVERAGE");
  EXPECT_DOUBLE_EQ(reflection->params[2].value.GetFloat(), 0.0);
  EXPECT_DOUBLE_EQ(reflection->params[3].value.GetFloat(), 1.0);
  const DefaultValues* specular = db->FindDefaultValues(k15, String("SpecularRefLayer"));
  ASSERT_NE(specular, nullptr);
  // This preset sets a single parameter. It says nothing about the layer type, which the enum
  // value that names the preset already gives.
  ASSERT_EQ(specular->params.GetCount(), 1u);
  EXPECT_EQ(Text(specular->params[0].name), "ATTENUATION");
  EXPECT_EQ(Text(specular->params[0].value.GetString()), "ADDITIVE");

  // A row is preset, index of the entry, its name and its value; the index pins the order. The two
  // families of IOR presets are close but not interchangeable: Jade is 1.605 for RLFresnel and
  // 1.667 for PhysicalFresnel, Water 1.33283 against 1.333.
  mapping_checks::ExpectPresetFloats(*db, k15,
                                     {
                                         {"PhysicalFresnelPresetEnumPlastic", 0, "IOR", 1.46},
                                         {"PhysicalFresnelPresetEnumPlasticPET", 0, "IOR", 1.575},
                                         {"GlassRLFresnel", 0, "IOR", 1.51714},
                                         {"PhysicalFresnelPresetEnumGlass", 0, "IOR", 1.517},
                                         {"JadeRLFresnel", 0, "IOR", 1.605},
                                         {"PhysicalFresnelPresetEnumJade", 0, "IOR", 1.667},
                                         {"WaterRLFresnel", 0, "IOR", 1.33283},
                                         {"PhysicalFresnelPresetEnumWater", 0, "IOR", 1.333},
                                         {"BCol8GKRGB", 2, "POSITION", 0.33},
                                         {"BCol9GKRGB", 2, "POSITION", 0.66},
                                         {"BCol1GKGS", 1, "INTENSITY", 0.0},
                                         {"BCol1GKGS", 2, "POSITION", 0.35},
                                         {"BCol2GKGS", 0, "COLOR", 1.0},
                                         {"PurplePolyesterLininRLCloth", 1, "SCALEU", 0.5},
                                         {"SK5", 5, "TANGENTRX", 5.0},
                                         {"SKF2", 0, "POSX", 1.0},
                                     });
  const DefaultValues* dirt = db->FindDefaultValues(k15, String("BrickDirtRGBA"));
  ASSERT_NE(dirt, nullptr);
  EXPECT_EQ(dirt->kind, 1006);
  ASSERT_EQ(dirt->params.GetCount(), 3u);
  // Four knots in one text. The middle two, BCol8GKRGB and BCol9GKRGB, are the ones with positions
  // 0.33 and 0.66 above.
  EXPECT_EQ(Text(dirt->params[1].value.GetString()), "BCOL7GKRGB,BCOL8GKRGB,BCOL9GKRGB,BCOL10GKRGB");
  EXPECT_EQ(Text(dirt->params[2].name), "ALPHA");
  EXPECT_EQ(dirt->params[2].type, 1005);
  // A preset can name another: the alpha part is a gradient of its own, referred to by name
  // through type 1005.
  EXPECT_EQ(Text(dirt->params[2].value.GetString()), "BRICKDIRTGS");
  const DefaultValues* metal = db->FindDefaultValues(k15, String("MetalGRGB"));
  ASSERT_NE(metal, nullptr);
  // The blank is kept in the value. Enum 102 gives 3 for this text, whereas a shortened "LINEAR"
  // would give 4.
  EXPECT_EQ(Text(metal->params[0].value.GetString()), "LINEAR KNOT");
  const DefaultValues* cloth = db->FindDefaultValues(k15, String("BlueDenimJeansRLCloth"));
  ASSERT_NE(cloth, nullptr);
  EXPECT_EQ(cloth->params.GetCount(), 16u);
  EXPECT_EQ(cloth->params[4].value.GetVector(), Vector(0.086104, 0.133352, 0.168018));
  EXPECT_EQ(log.Take(), std::vector<std::string>{});

  // A definition is no preset.
  EXPECT_EQ(db->FindDefaultValues(k15, String("RLCloth")), nullptr);
  EXPECT_EQ(log.Take(), std::vector<std::string>{"Error: Cannot find Default: RLCloth\n"});
}

TEST_F(Data15, EveryReferenceResolves) {
  // Covers the links that the golden rows only sample, such as layer defaults, knot lists and enum
  // data, all of them names that must exist within 1_5.
  mapping_checks::ExpectEveryReferenceResolves(*db, k15);
  mapping_checks::ExpectEnumPresetsOfTheirUsersKind(*db, k15);
}

// A plain TEST, because the scale is given to the constructor: the fixture's database has one
// already, and this test needs a new one for each factor.
TEST(Data15Scale, LengthDefaultsCarryTheScale) {
  // At a scale of 1 a length and a plain number look the same. With 2 and 100 the 12.5 of SK2 has
  // to become 25 and 1250, while its 0.076 has to stay.
  for (double scale : {2.0, 100.0}) {
    SCOPED_TRACE(scale);
    MappingDatabase db(scale);
    // These lambdas return copies, unlike def in GoldenShaders. They capture the db of this pass
    // by reference and are not used after it.
    auto mat = [&](const char* ch, const char* param) {
      return mapping_checks::MatParamOf(db, k15, ch, param)->defaultValue;
    };
    auto shader = [&](const char* name, const char* param) {
      return mapping_checks::ShaderParamOf(db, k15, name, param)->defaultValue;
    };
    auto preset = [&](const char* name, UInt32 index) { return mapping_checks::PresetValue(db, k15, name, index); };
    EXPECT_DOUBLE_EQ(mat("CHFOG", "DISTANCE").GetFloat(), 10.0 * scale);
    EXPECT_DOUBLE_EQ(mat("CHGRA", "WIDTH").GetFloat(), 0.02 * scale);
    EXPECT_DOUBLE_EQ(mat("CHILL", "RADIUS").GetFloat(), 0.1 * scale);
    EXPECT_DOUBLE_EQ(mat("CHFOG", "BRIGHTNESS").GetFloat(), 1.0);
    EXPECT_DOUBLE_EQ(mat("CHGLO", "RADIUS").GetFloat(), 10.0) << "the glow radius is no length here";
    EXPECT_DOUBLE_EQ(shader("RLSampling", "Distance").GetFloat(), 1.0 * scale);
    // For a vector that is a length, the scale goes into its components: at 100 the start is
    // (-100, 0, 0).
    EXPECT_EQ(shader("ShGradient", "Start").GetVector(), Vector(-1.0 * scale, 0.0, 0.0));
    // An angle of one full turn in radians, which must not grow with the scene.
    EXPECT_DOUBLE_EQ(shader("ShGalaxy", "Angle").GetFloat(), 6.283185307179586);
    EXPECT_DOUBLE_EQ(shader("SplineKnotF", "PosX").GetFloat(), 0.0);
    // Scaling is decided for each entry and not for the preset: in SK2 the first entry is a length
    // and the second is not.
    EXPECT_DOUBLE_EQ(preset("SK2", 0).GetFloat(), 12.5 * scale);
    EXPECT_DOUBLE_EQ(preset("SK2", 1).GetFloat(), 0.076);
    EXPECT_DOUBLE_EQ(preset("SK9", 0).GetFloat(), 100.0 * scale);
    // The knots of SplineKnotF have a position of type 3, so this POSX stays 1.0 while the
    // position of SK9 grows with the scale.
    EXPECT_DOUBLE_EQ(preset("SKF2", 0).GetFloat(), 1.0);
  }
}

}  // namespace
