/*
 * Registers small hand-made tables under the version T_1 and checks return values, stored rows and
 * the exact log lines in order. Each test starts from an empty database, creates a version's
 * table, adds rows through the pointer that call returned, then looks them up again. Tables must
 * exist before their rows, and shader definitions and channels before the presets that refer to
 * them. Take() empties the captured log, so each comparison covers what was logged since the
 * previous Take().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "found.h"
#include "mapping_log_capture.h"

using namespace scenedoc;

namespace {

using Lines = std::vector<std::string>;

class Registration : public ::testing::Test {
 protected:
  // The factor 2.0 makes scaling visible: a length registered as 10.0 is stored as 20.0, while an
  // unscaled value keeps its number.
  Registration() : db(2.0, MappingDatabase::Empty{}) {}
  // Declared before db, so the sink is installed before the database is built and removed after it
  // is destroyed.
  LogCapture log;
  MappingDatabase db;
  const String v{"T_1"};
};

TEST_F(Registration, CreatingATableTwice) {
  EnumMap* enums = db.CreateEnumMap("t_1");
  ASSERT_NE(enums, nullptr);
  EXPECT_EQ(db.CreateEnumMap("t_1"), nullptr);
  MatChannelMap* channels = db.CreateMatChannelMap("t_1");
  ASSERT_NE(channels, nullptr);
  EXPECT_EQ(db.CreateMatChannelMap("t_1"), channels) << "a channel map is handed out again";
  ShaderMap shaders = db.CreateShaderMap("t_1");
  EXPECT_TRUE(shaders.intMap && shaders.strMap);
  // Each half of the pair is refused on its own, which is why the ShaderMap line appears twice in
  // the expected log.
  ShaderMap again = db.CreateShaderMap("t_1");
  EXPECT_FALSE(again.intMap || again.strMap);
  EXPECT_NE(db.CreateDefaultMap(db.defaultMaps, "t_1"), nullptr);
  EXPECT_EQ(db.CreateDefaultMap(db.defaultMaps, "t_1"), nullptr);
  EXPECT_NE(db.CreateDefaultMap(db.defaultChannelMaps, "t_1"), nullptr) << "the two preset tables are separate";
  EXPECT_NE(db.CreateEnumMap(nullptr), nullptr);
  EXPECT_EQ(db.CreateEnumMap("all"), nullptr) << "no key stands for ALL";
  // Messages quote the version as the caller spelled it, here t_1 and all, not the upper-cased key
  // under which the table is stored.
  EXPECT_EQ(log.Take(), (Lines{"Error: Duplicated EnumMap: t_1\n", "Error: Duplicated MatChannelMap: t_1\n",
                               "Error: Duplicated ShaderMap: t_1\n", "Error: Duplicated ShaderMap: t_1\n",
                               "Error: Duplicated DefaultMap: t_1\n", "Error: Duplicated EnumMap: all\n"}));
  // Keys are stored upper-cased and looked up as given.
  EXPECT_NE(db.enumMaps.Find(v), nullptr);
  EXPECT_EQ(db.enumMaps.Find(String("t_1")), nullptr);
}

TEST_F(Registration, ChannelsAndParameters) {
  MatChannelMap* map = db.CreateMatChannelMap("T_1");
  // The second argument becomes c4dChannel. The optional last one is materialType, which is 0 when
  // left out as here.
  MatChannel* col = MatChannelMap::AddMatChannel(map, 0, String("ChCol"));
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(col->name, String("CHCOL"));
  EXPECT_EQ(col->materialType, 0);
  // ChCol and CHCOL fold to one key, so the caller gets the existing channel back and the 7 and 99
  // are dropped. A null check alone does not tell a new channel from a repeated one; the log line
  // does.
  EXPECT_EQ(MatChannelMap::AddMatChannel(map, 7, String("CHCOL"), 99), col);
  EXPECT_EQ(col->c4dChannel, 0) << "a duplicate channel leaves the first unchanged";
  EXPECT_EQ(col->materialType, 0);

  EXPECT_TRUE(db.AddMatParam(col, String("Texture"), 8000, 1012, GeData()));
  // A repeated parameter returns false and keeps the first row: the look-up below still gives id
  // 8000 and type 1012, not 1 and 1.
  EXPECT_FALSE(db.AddMatParam(col, String("TEXTURE"), 1, 1, GeData(Int32(5))));
  EXPECT_EQ(log.Take(), (Lines{"Error: Duplicated MatChannel: CHCOL\n", "Error: Duplicated MatParam: TEXTURE\n"}));

  const MatParam* found = db.FindMatParam(v, String("CHCOL"), String("TEXTURE"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->c4dId, 8000);
  EXPECT_EQ(found->type, 1012);
  EXPECT_EQ(found->defaultValue.GetType(), GeDataType::Nil);
  // Channel and parameter look-ups do not fold case, unlike the shader and preset look-ups further
  // down. Callers must pass upper-cased names, and a miss logs a line as well as returning null.
  EXPECT_EQ(db.FindMatParam(v, String("CHCOL"), String("Texture")), nullptr);
  EXPECT_EQ(db.FindMatChannel(v, String("chcol")), nullptr);
  EXPECT_EQ(log.Take(), (Lines{"Error: Cannot find MatParam: Texture\n", "Error: Cannot find MatChannel: chcol\n"}));
}

TEST_F(Registration, DefaultsAreNormalised) {
  MatChannel* ch = MatChannelMap::AddMatChannel(db.CreateMatChannelMap("T_1"), 5, String("CHFOG"));
  // The type decides whether the factor applies. Types 4 and 11 are multiplied by 2.0, so 10.0
  // becomes 20.0 and (1, -2, 3) becomes (2, -4, 6); type 5 below keeps its 10.0.
  EXPECT_TRUE(db.AddMatParam(ch, String("Distance"), 1008, 4, GeData(10.0)));
  EXPECT_TRUE(db.AddMatParam(ch, String("Offset"), 1, 11, GeData(Vector(1.0, -2.0, 3.0))));
  EXPECT_TRUE(db.AddMatParam(ch, String("Strength"), 2, 5, GeData(10.0)));
  EXPECT_TRUE(db.AddMatParam(ch, String("Mode"), 3, 101, GeData("Normal")));
  // A default that does not fit its type draws a warning, yet the row is still added and returns
  // true. Odd keeps its text, upper-cased to MIXED, and Whole keeps the integer 3 without scaling.
  EXPECT_TRUE(db.AddMatParam(ch, String("Odd"), 4, 4, GeData("Mixed")));
  EXPECT_TRUE(db.AddMatParam(ch, String("Whole"), 5, 11, GeData(Int32(3))));
  EXPECT_TRUE(db.AddMatParam(ch, String("Empty"), 6, 4, GeData())) << "an empty default is not normalised";
  EXPECT_EQ(log.Take(), (Lines{"Warning: wrong default type: Odd\n", "Warning: wrong default type: Whole\n"}));

  // Reads the channel's own table instead of going through FindMatParam, so names must be given in
  // their stored, upper-cased form.
  auto def = [&](const char* name) {
    return vemrotest::Found(ch->params.Find(String(name)), std::string("parameter ") + name)->value.defaultValue;
  };
  EXPECT_DOUBLE_EQ(def("DISTANCE").GetFloat(), 20.0);
  EXPECT_DOUBLE_EQ(def("OFFSET").GetVector().y, -4.0);
  EXPECT_DOUBLE_EQ(def("OFFSET").GetVector().z, 6.0);
  EXPECT_DOUBLE_EQ(def("STRENGTH").GetFloat(), 10.0);
  EXPECT_EQ(def("MODE").GetString(), String("NORMAL"));
  EXPECT_EQ(def("ODD").GetString(), String("MIXED"));
  EXPECT_EQ(def("WHOLE").GetInt32(), 3);
  EXPECT_EQ(def("EMPTY").GetType(), GeDataType::Nil);
}

TEST_F(Registration, EnumValuesWithBlanksAreFoundBothWays) {
  EnumMap* map = db.CreateEnumMap("T_1");
  EnumValueMap* values = EnumMap::GetEnumValues(map, 102);
  ASSERT_NE(values, nullptr);
  // Asking for the same enum id again returns the existing value map, but it is logged as a
  // duplicate. Code that fills an enum should fetch the map once and keep the pointer.
  EXPECT_EQ(EnumMap::GetEnumValues(map, 102), values);
  EXPECT_EQ(log.Take(), (Lines{"Error: Duplicated EnumValueMap: 102\n"}));

  // One call stores two rows: LINEAR KNOT with value 3 and the data, and LINEARKNOT with value 3
  // and no data.
  EXPECT_TRUE(db.AddEnumValue(values, String("Linear Knot"), 3, GeData("SomePreset")));
  // Folds to the stored key LINEAR KNOT and is refused. The count of 2 below shows that the
  // refused call adds no row of its own.
  EXPECT_FALSE(db.AddEnumValueNoData(values, String("LINEAR knot"), 4));
  EXPECT_EQ(log.Take(), (Lines{"Error: Duplicated EnumValue: LINEAR knot\n"}));
  EXPECT_EQ(values->GetCount(), 2u);

  // FindEnumValue folds case but keeps blanks: the first three spellings reach the row LINEAR
  // KNOT, the last two its blank-free twin.
  for (const char* name : {"Linear Knot", "LINEAR KNOT", "linear knot", "LinearKnot", "LINEARKNOT"}) {
    const EnumValue* found = db.FindEnumValue(v, 102, String(name));
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->value, 3) << name;
  }
  // The twin gives the number but not the preset name, so a caller that needs the data must look
  // up the spelling with the blank.
  EXPECT_EQ(vemrotest::Found(db.FindEnumValue(v, 102, String("LinearKnot")), "LinearKnot")->data.GetType(),
            GeDataType::Nil);
  EXPECT_EQ(vemrotest::Found(db.FindEnumValue(v, 102, String("Linear Knot")), "Linear Knot")->data.GetString(),
            String("SomePreset"));

  // The two misses differ in severity: an unknown enum id in a known version is an Error naming id
  // and value, an unknown version is a Fatal naming the version alone.
  EXPECT_EQ(db.FindEnumValue(v, 103, String("Linear")), nullptr);
  EXPECT_EQ(db.FindEnumValue(String("X"), 102, String("Linear")), nullptr);
  EXPECT_EQ(log.Take(), (Lines{"Error: Cannot find Channel Enum: 103 Linear\n", "Fatal: Missing EnumMap: X\n"}));
}

TEST_F(Registration, ShaderKindsCanBeTakenOverButNamesCannot) {
  ShaderMap map = db.CreateShaderMap("T_1");
  ShaderDef* first = ShaderMap::AddShader(map, String("ShFirst"), 1016, 1012, 5);
  // Takes over kind 1016 from ShFirst. The name table keeps both definitions, but the kind table
  // now leads to this one, so ShFirst can be reached by name alone.
  ShaderDef* second = ShaderMap::AddShader(map, String("ShSecond"), 1016, 0, 6);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(ShaderMap::AddShader(map, String("shfirst"), 1017, 0, 0), nullptr);
  EXPECT_EQ(log.Take(), (Lines{"Error: Duplicated ShaderMapInt: shfirst\n"}));

  EXPECT_EQ(first->name, String("SHFIRST"));
  EXPECT_EQ(first->parentKind, 1012);
  EXPECT_EQ(db.FindShaderByKind(v, 1016), second);
  EXPECT_EQ(db.FindShaderByName(v, String("shFIRST")), first);
  EXPECT_EQ(db.FindShaderByName(v, String("ShSecond")), second);
  // The refused shfirst must leave nothing behind in the kind table, so its kind 1017 still has no
  // definition.
  EXPECT_EQ(db.FindShaderByKind(v, 1017), nullptr);
  EXPECT_EQ(log.Take(), (Lines{"Error: Cannot find Shader ID: 1017\n"}));

  // The trailing blank is kept as part of the key. "lowclip " finds the row after case folding,
  // while "LowClip" without the blank does not.
  EXPECT_TRUE(db.AddShaderParam(first, String("LowClip "), 1, 5, GeData(0.0)));
  EXPECT_TRUE(db.AddShaderParamNoDefault(first, String("Texture"), 2, 1012));
  EXPECT_FALSE(db.AddShaderParamNoDefault(first, String("texture"), 3, 1012));
  EXPECT_EQ(log.Take(), (Lines{"Error: Duplicated ShaderParam: texture\n"}));
  EXPECT_NE(MappingDatabase::FindShaderParam(*first, String("lowclip ")), nullptr);
  EXPECT_EQ(MappingDatabase::FindShaderParam(*first, String("LowClip")), nullptr);
  // The database frees both definitions once when it goes (checked by the sanitizer build).
}

TEST_F(Registration, ShaderPresetsBindToTheirRootDefinition) {
  ShaderMap shaders = db.CreateShaderMap("T_1");
  ShaderDef* base = ShaderMap::AddShader(shaders, String("Base"), 1011, 0, 0);
  // Its parentKind 1011 makes Base the parent of Knot, which sets up the check on Inherited below.
  ShaderDef* knot = ShaderMap::AddShader(shaders, String("Knot"), 1001, 1011, 0);
  db.AddShaderParam(base, String("Inherited"), 7, 5, GeData(1.0));
  db.AddShaderParam(knot, String("PosX"), 0, 4, GeData(1.0));
  db.AddShaderParam(knot, String("Hidden"), -1, 5, GeData(1.0));
  DefaultMap* presets = db.CreateDefaultMap(db.defaultMaps, "t_1");
  // Throws away what the set-up logged, so the comparison below sees the preset calls alone.
  log.Take();

  // The kind is resolved to a definition here and kept as root. Parameters added later take their
  // id and type from that root.
  DefaultValues* preset = db.AddDefaultValues(presets, String("KnotOne"), 1001);
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(preset->root, knot);
  EXPECT_EQ(preset->channel, nullptr);
  EXPECT_TRUE(db.AddDefaultParam(preset, String("posx"), GeData(3.0)));
  // Only the root's own rows count: Inherited belongs to Base, the parent, and is refused. Hidden
  // is a row of Knot but has id -1, which gets the same message.
  EXPECT_FALSE(db.AddDefaultParam(preset, String("Inherited"), GeData(1.0)));
  EXPECT_FALSE(db.AddDefaultParam(preset, String("Hidden"), GeData(1.0)));
  // An empty value is accepted with a warning, and a repeated name is appended instead of refused
  // or replaced. That is why params holds two entries below, the first still with its own value.
  EXPECT_TRUE(db.AddDefaultParam(preset, String("PosX"), GeData()));
  // A repeated preset name returns the first preset, and the kind passed here is ignored: it stays
  // 1001, not 1011.
  EXPECT_EQ(db.AddDefaultValues(presets, String("KNOTONE"), 1011), preset);
  EXPECT_EQ(preset->kind, 1001);

  // No definition has kind 1500, yet the preset is created and stays without a root. Each
  // parameter added to it then fails with a ShaderRoot message.
  DefaultValues* orphan = db.AddDefaultValues(presets, String("Orphan"), 1500);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->root, nullptr);
  EXPECT_FALSE(db.AddDefaultParam(orphan, String("PosX"), GeData(1.0)));
  EXPECT_EQ(log.Take(),
            (Lines{"Error: Cannot found DefaultParam c4dId: Inherited\n", "Error: Cannot found DefaultParam c4dId: Hidden\n",
                   "Warning: wrong default type: POSX\n", "Error: Duplicated DefaultValues: KNOTONE\n",
                   "Error: Cannot find Shader ID: 1500\n", "Error: Cannot found ShaderRoot: PosX\n"}));

  ASSERT_EQ(preset->params.GetCount(), 2u);
  EXPECT_EQ(preset->params[0].name, String("POSX"));
  // Id and type come from Knot's PosX row, not from the call. Id 0 is valid, unlike -1, and type 4
  // is what turns the given 3.0 into 6.0.
  EXPECT_EQ(preset->params[0].c4dId, 0);
  EXPECT_EQ(preset->params[0].type, 4);
  EXPECT_DOUBLE_EQ(preset->params[0].value.GetFloat(), 6.0) << "lengths are scaled";
  EXPECT_EQ(db.FindDefaultValues(v, String("knotone")), preset);
}

TEST_F(Registration, ChannelPresetsNeedTheirChannel) {
  MatChannel* tra = MatChannelMap::AddMatChannel(db.CreateMatChannelMap("T_1"), 2, String("CHTRA"));
  db.AddMatParam(tra, String("Refraction"), 1005, 3, GeData(1.0));
  // Type 0 and id -1 are accepted when a parameter is registered. They are refused later, when a
  // preset tries to set that parameter.
  db.AddMatParam(tra, String("Untyped"), 1006, 0, GeData(1.0));
  db.AddMatParam(tra, String("NoId"), -1, 3, GeData(1.0));
  DefaultChannelMap* presets = db.CreateDefaultMap(db.defaultChannelMaps, "T_1");

  // The channel is looked up by name during this call and kept as a pointer, so CHTRA has to be
  // registered beforehand.
  DefaultChannelValues* glass = db.AddDefaultChannelValues(presets, String("GlassChannel"), String("CHTRA"));
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(glass->channel, tra);
  EXPECT_EQ(glass->root, nullptr);
  EXPECT_TRUE(db.AddDefaultChannelParam(glass, String("refraction"), GeData(1.5)));
  EXPECT_FALSE(db.AddDefaultChannelParam(glass, String("Missing"), GeData(1.0)));
  EXPECT_FALSE(db.AddDefaultChannelParam(glass, String("Untyped"), GeData(1.0)));
  EXPECT_FALSE(db.AddDefaultChannelParam(glass, String("NoId"), GeData(1.0)));
  // Stricter than a shader preset of unknown kind: with no channel nothing is stored. The call
  // logs two lines, one for the failed channel look-up and one for the refused preset.
  EXPECT_EQ(db.AddDefaultChannelValues(presets, String("Lost"), String("CHXXX")), nullptr);
  EXPECT_EQ(log.Take(),
            (Lines{"Error: Cannot find MatParam: MISSING\n", "Error: Cannot found Parent: Untyped\n",
                   "Error: Cannot found DefaultParam c4dId: NoId\n", "Error: Cannot find MatChannel: CHXXX\n",
                   "Error: Cannot found DefaultChannelMap channel: CHXXX\n"}));
  EXPECT_EQ(db.FindDefaultChannelValues(v, String("LOST")), nullptr) << "no preset is kept without its channel";
  EXPECT_EQ(db.FindDefaultChannelValues(v, String("glasschannel")), glass);
  // This test created no shader preset table, so the look-up fails at the version with a Fatal
  // line. LOST, by contrast, misses inside an existing table and gives an Error.
  EXPECT_EQ(db.FindDefaultValues(v, String("GlassChannel")), nullptr) << "shader presets live elsewhere";
  EXPECT_EQ(log.Take(), (Lines{"Error: Cannot find Default: LOST\n", "Fatal: Missing DefaultMap: T_1\n"}));
  ASSERT_EQ(glass->params.GetCount(), 1u);
  EXPECT_EQ(glass->params[0].c4dId, 1005);
}

// A table whose creation failed hands null to the rows that follow: they are skipped.
TEST_F(Registration, NullTablesAreSkipped) {
  EXPECT_EQ(EnumMap::GetEnumValues(nullptr, 101), nullptr);
  EXPECT_FALSE(db.AddEnumValue(nullptr, String("A"), 1, GeData("P")));
  EXPECT_FALSE(db.AddEnumValueNoData(nullptr, String("A B"), 1));
  EXPECT_EQ(MatChannelMap::AddMatChannel(nullptr, 0, String("CHCOL")), nullptr);
  EXPECT_FALSE(db.AddMatParam(nullptr, String("State"), 1, 1, GeData(Int32(1))));
  EXPECT_FALSE(db.AddShaderParam(nullptr, String("State"), 1, 1, GeData(Int32(1))));
  EXPECT_FALSE(db.AddShaderParamNoDefault(nullptr, String("State"), 1, 1));
  EXPECT_FALSE(db.AddDefaultChannelParam(nullptr, String("State"), GeData(1.0)));
  // The calls above skip a null table silently. Those below report it, so the two groups are
  // compared separately.
  EXPECT_EQ(log.Take(), Lines{});

  ShaderMap noInt;
  noInt.strMap = db.CreateShaderMap("T_1").strMap;
  // The kind half is checked first: with both halves null, the log names ShaderMapsInt and says
  // nothing of ShaderMapsStr.
  EXPECT_EQ(ShaderMap::AddShader(ShaderMap{}, String("S"), 1, 0, 0), nullptr);
  EXPECT_EQ(ShaderMap::AddShader(noInt, String("S"), 1, 0, 0), nullptr);
  ShaderMap noStr;
  // The kind half was made by the CreateShaderMap call above. Creating it again would return null
  // halves, so it is fetched from the database.
  noStr.intMap = db.shaderMapsInt.Find(v) ? &db.shaderMapsInt.Find(v)->value : nullptr;
  EXPECT_EQ(ShaderMap::AddShader(noStr, String("S"), 1, 0, 0), nullptr);
  EXPECT_EQ(db.AddDefaultValues(nullptr, String("P"), 1), nullptr);
  EXPECT_EQ(db.AddDefaultChannelValues(nullptr, String("P"), String("CHTRA")), nullptr);
  // Unlike AddDefaultChannelParam, which skips null quietly, this logs a line per call, so a
  // refused preset yields one message for each of its parameters.
  EXPECT_FALSE(db.AddDefaultParam(nullptr, String("X"), GeData(1.0)));
  EXPECT_EQ(log.Take(), (Lines{"Fatal: Missing ShaderMapsInt:\n", "Fatal: Missing ShaderMapsInt:\n",
                               "Fatal: Missing ShaderMapsStr:\n", "Error: Missing DefaultMap:\n",
                               "Error: Missing DefaultMap:\n", "Error: Cannot found ShaderRoot: X\n"}));
}

TEST_F(Registration, LookupsInVersionsWithoutTables) {
  const String none("9_9");
  EXPECT_EQ(db.FindMatChannel(none, String("CHCOL")), nullptr);
  // The search ends at the missing channel table, so one line is logged and no parameter message
  // follows.
  EXPECT_EQ(db.FindMatParam(none, String("CHCOL"), String("STATE")), nullptr);
  EXPECT_EQ(db.FindShaderByName(none, String("ShNoise")), nullptr);
  EXPECT_EQ(db.FindShaderByKind(none, 1016), nullptr);
  EXPECT_EQ(db.FindDefaultValues(none, String("P")), nullptr);
  // Both preset look-ups log the same text for an unknown version, so the message does not tell
  // which of the two tables was missing.
  EXPECT_EQ(db.FindDefaultChannelValues(none, String("P")), nullptr);
  EXPECT_EQ(log.Take(), (Lines{"Fatal: Missing MatChannelMap: 9_9\n", "Fatal: Missing MatChannelMap: 9_9\n",
                               "Fatal: Missing ShaderMapStr: 9_9\n", "Fatal: Missing ShaderMapInt: 9_9\n",
                               "Fatal: Missing DefaultMap: 9_9\n", "Fatal: Missing DefaultMap: 9_9\n"}));
}

}  // namespace
