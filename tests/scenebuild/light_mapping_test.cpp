// Lights whose records carry parameter blocks: their parameters mapped through the light tables
// (ids, enum values, lengths, angles, the two-knot gradients, the photometric file), the messages
// of what cannot be mapped, the light mapper itself, and the grass rule shared with the library.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "../reader/reader_fixture.h"
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlMap_LightMapper.h"
#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_LightData.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "c4d_gradient.h"
#include "found.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

using vemro_test::NumberParam;
using vemro_test::TextParam;
using vemro_test::VectorParam;
using vemro_test::SceneParamList;

// Type of the tag that ties a light to its target; the link under 1001 in the tag's data is the
// target object.
constexpr host::Int32 kTargetTag = 5676;
constexpr host::Int32 kSeparatorSpaces = 12113;
// One degree in radians (pi / 180), for angles given in degrees and held by the light in radians.
constexpr double kDegree = 0.017453292519943295;
// The settings dialog's scale: 2 with the file's unit factor of 1.
constexpr double kScale = 2.0;

vemro_test::SceneLight MappedLight(const std::string& name, const SceneParamList& params) {
  vemro_test::SceneLight l;
  l.name = name;
  l.kindCode = 1;  // omni in the record's own fields
  l.fileValue = -1;
  l.number = 0.75;  // the record's intensity, which a mapped light does not take
  l.params = params;
  return l;
}

class LightMappingTest : public SceneTest {
 protected:
  // Imports with the scale set to kScale; the lights group.
  host::BaseObject* ImportLights(vemro_test::SceneFile& scene) {
    // The file choice, the gadget values and both OKs are given before the command is called,
    // because the import takes its answers from them while it runs.
    const std::string path = Save("lights.VEMRO", vemro_test::WriteScene(scene));
    runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path)));
    runtime_->User().SetGadget(12407, host::GeData(false));
    runtime_->User().SetGadget(12405, host::GeData(kScale));
    runtime_->User().SetGadget(kSeparatorSpaces, host::GeData(false));
    runtime_->User().PressOk().PressOk();
    if (!host::CallCommand(importtest::kImportCommand)) return nullptr;
    // Null either when the command fails or when there is no "Lights" group, so callers assert the
    // result and print the messages.
    return AtOrNull(FirstObject(doc_), {"Lights"});
  }
  // Matches a whole console line, leading blanks included. A line that merely contains the text
  // does not count.
  bool ConsoleHas(const std::string& line) const {
    const std::vector<std::string> lines = Console();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Matches a part of a line. The tests use it to show that a message is absent, where the rest of
  // the line would not be known.
  bool ConsoleMentions(const std::string& part) const {
    for (const std::string& line : Console())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

// One light per case, all in one import.
TEST_F(LightMappingTest, ParametersMapToTheLightsDescriptionIds) {
  // The parameters put in the file, the id read back from the finished light and the value
  // expected there. The id need not belong to the parameter given: several cases read a neighbour
  // to see its default.
  struct Case {
    const char* what;
    SceneParamList params;
    host::Int32 id;
    host::GeData expected;
  };
  // A channel with one given parameter fills in its others from the table. AREAY = 1 leaves AREAX
  // (100010) at its default 2.0, which the scale of 2 makes 4; AREAX = 3 gives 6. INNERANGLE
  // likewise leaves 90011 at its default of 30 degrees, 0.5236 in radians.
  const Case cases[] = {
      {"enum in upper case", {TextParam("C4D_GEN_TYPE", "SquareSpot")}, 90002, host::GeData(host::Int32(2))},
      {"unit cd", {TextParam("C4D_PHO_UNIT", "cd")}, 90037, host::GeData(host::Int32(1))},
      {"unit lm", {TextParam("C4D_PHO_UNIT", "lm")}, 90037, host::GeData(host::Int32(0))},
      {"length default scaled", {NumberParam("C4D_DET_AREAY", 1.0)}, 100010, host::GeData(2.0 * kScale)},
      {"length value scaled", {NumberParam("C4D_DET_AREAX", 3.0)}, 100010, host::GeData(3.0 * kScale)},
      {"real", {NumberParam("C4D_GEN_INTENSITY", 0.5)}, 90001, host::GeData(0.5)},
      {"table default, not the record's field", {TextParam("C4D_GEN_TYPE", "Omni")}, 90001, host::GeData(1.0)},
      {"colour", {VectorParam("C4D_GEN_COLOR", 0.5, 0.25, 1.0)}, 90000, host::GeData(host::Vector(0.5, 0.25, 1.0))},
      {"angle in degrees", {NumberParam("C4D_DET_OUTERANGLE", 45.0)}, 90011, host::GeData(45.0 * kDegree)},
      {"angle default of the channel", {NumberParam("C4D_DET_INNERANGLE", 10.0)}, 90011, host::GeData(0.5235987755982988)},
      {"visible distance", {NumberParam("C4D_VIS_OUTERDISTANCE", 10.0)}, 70027, host::GeData(10.0 * kScale)},
      {"switch", {NumberParam("C4D_VIS_USEFALLOFF", 0.0)}, 70001, host::GeData(host::Int32(0))},
      {"lens glow", {TextParam("C4D_LEN_GLOW", "Candle")}, 80014, host::GeData(host::Int32(23))},
      {"noise kind", {TextParam("C4D_NOI_KIND", "Both")}, 90005, host::GeData(host::Int32(3))},
      {"unknown enum value keeps the light's own", {TextParam("C4D_GEN_TYPE", "Nope")}, 90002,
       host::GeData(host::Int32(0))},
  };
  vemro_test::SceneFile scene = TwoStoryScene();
  const int count = static_cast<int>(std::size(cases));
  // The name carries the case's index, so the light is found again by name whatever the order of
  // the group's children. L0 and L1 are also named in the target checks at the end: keep the first
  // two cases in place.
  for (int i = 0; i < count; ++i) scene.lights.push_back(MappedLight("L" + std::to_string(i), cases[i].params));
  host::BaseObject* group = ImportLights(scene);
  ASSERT_NE(group, nullptr) << ::testing::PrintToString(MessageTexts());
  for (int i = 0; i < count; ++i) {
    const Case& c = cases[i];
    host::BaseObject* light = Child(group, "L" + std::to_string(i));
    ASSERT_NE(light, nullptr) << c.what;
    EXPECT_EQ(light->GetType(), 5102) << c.what;
    host::GeData value;
    ASSERT_TRUE(light->GetParameter(c.id, value)) << c.what;
    // The type is settled before the value, since the switch picks the getter by the expected
    // type. An Int32 1 in place of a Float 1.0 fails here.
    ASSERT_EQ(value.GetType(), c.expected.GetType()) << c.what;
    switch (c.expected.GetType()) {
      case scenedoc::GeDataType::Int32: EXPECT_EQ(value.GetInt32(), c.expected.GetInt32()) << c.what; break;
      // Angles are converted from degrees and lengths are multiplied, so a tiny rounding
      // difference is allowed. Int32 values and vectors must match exactly.
      case scenedoc::GeDataType::Float: EXPECT_NEAR(value.GetFloat(), c.expected.GetFloat(), 1e-12) << c.what; break;
      // Only the colour case comes here. A case with another type of value needs its own branch,
      // or it would be read as a vector.
      default: EXPECT_EQ(value.GetVector(), c.expected.GetVector()) << c.what; break;
    }
  }
  EXPECT_TRUE(ConsoleHas("       Xml Mapper"));
  EXPECT_TRUE(ConsoleHas("Process light: 0"));
  // Comes from the last case, "Nope". The message names the channel and parameter, not the value
  // that was not found.
  EXPECT_TRUE(ConsoleHas("Error: Not found enum value: GEN_TYPE"));
  // A square spot is not omni: it gets its target.
  EXPECT_NE(ChildOrNull(group, "L0::Target"), nullptr) << ::testing::PrintToString(ChildNames(group));
  // L1 sets only a unit and no light type, so it gets no target.
  EXPECT_EQ(ChildOrNull(group, "L1::Target"), nullptr);
}

TEST_F(LightMappingTest, BothLightGradientsGetTwoWhiteKnots) {
  vemro_test::SceneFile scene = TwoStoryScene();
  // One switch in each of two channels, DET and VIS, so one light covers both gradients, 100025
  // and 100026.
  scene.lights = {MappedLight("G", {NumberParam("C4D_DET_USEGRADIENT", 1.0), NumberParam("C4D_VIS_USEGRADIENT", 1.0)})};
  host::BaseObject* group = ImportLights(scene);
  ASSERT_NE(group, nullptr) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* light = Child(group, "G");
  ASSERT_NE(light, nullptr);
  for (host::Int32 id : {100025, 100026}) {
    const host::GeData& data = light->GetDataInstance()->GetData(id);
    // Must hold before the cast below: static_cast does not check at run time that the pointer
    // really leads to a gradient.
    ASSERT_EQ(data.GetType(), scenedoc::CUSTOMDATATYPE_GRADIENT) << id;
    const auto* gradient = static_cast<const scenedoc::Gradient*>(data.GetValuePointer(scenedoc::CUSTOMDATATYPE_GRADIENT));
    ASSERT_NE(gradient, nullptr);
    // Asserted, not just expected, because the loop below reads knots 0 and 1 by index.
    ASSERT_EQ(gradient->GetKnotCount(), 2) << id;
    std::vector<double> positions;
    for (host::Int32 k = 0; k < 2; ++k) {
      const scenedoc::GradientKnotData knot = gradient->GetKnot(k);
      EXPECT_EQ(knot.col, host::Vector(1.0, 1.0, 1.0)) << id;
      EXPECT_EQ(knot.brightness, 1.0) << id;
      EXPECT_EQ(knot.bias, 0.5) << id;
      positions.push_back(knot.pos);
    }
    // The knots may be stored in either order. Sorted, positions 1 and 0 pass as well as 0 and 1,
    // but two knots at the same place do not.
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<double>{0.0, 1.0})) << id;
  }
  // Setting the gradients must not leave a complaint about a parameter that has no id.
  EXPECT_FALSE(ConsoleMentions("parameter without ID")) << ::testing::PrintToString(Console());
}

TEST_F(LightMappingTest, UseIesMakesAnIesLightWithTarget) {
  vemro_test::SceneFile scene = TwoStoryScene();
  // No light type is given here and the record says omni, so the type 9 read below can only come
  // from the USEIES switch.
  scene.lights = {MappedLight("Ies", {NumberParam("C4D_PHO_USEIES", 1.0)})};
  host::BaseObject* group = ImportLights(scene);
  ASSERT_NE(group, nullptr) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* light = Child(group, "Ies");
  ASSERT_NE(light, nullptr);
  host::GeData type;
  ASSERT_TRUE(light->GetParameter(90002, type));
  EXPECT_EQ(type.GetInt32(), 9);
  // The target is a sibling of the light, not its child, named after the light with "::Target"
  // added.
  host::BaseObject* target = Child(group, "Ies::Target");
  ASSERT_NE(target, nullptr);
  // The tag is asserted first, then its link is compared by pointer with the target found by name.
  ASSERT_NE(light->GetTag(kTargetTag), nullptr);
  EXPECT_EQ(
      vemrotest::Found(light->GetTag(kTargetTag), "the light's target tag")->GetDataInstance()->GetData(1001).GetLink(),
      target);
}

// A one-plane photometric file.
const char* const kIes =
    "IESNA:LM-63-1995\r\n[LAMP] Bulb\r\nTILT=NONE\r\n1 1000 2.0 5 1 1 2 -0.5 0 0\r\n1.0 1.0 60\r\n"
    "0 22.5 45 67.5 90\r\n0\r\n100 90 80 50 10\r\n";

TEST_F(LightMappingTest, PhotometricFileIsExtractedAndSetOnTheLight) {
  vemro_test::SceneFile scene = TwoStoryScene();
  vemro_test::SceneTexture ies;
  ies.id = "lamp";
  // The parameter C4D_PHO_FILE below refers to the texture by this file name, not by its id
  // "lamp".
  ies.fileName = "lamp.ies";
  // The length comes from strlen, so the closing zero byte of the literal is not part of the
  // stored file.
  ies.bytes.assign(kIes, kIes + std::strlen(kIes));
  scene.textures = {ies};
  scene.lights = {MappedLight("P", {TextParam("C4D_PHO_FILE", "lamp.ies"), NumberParam("C4D_PHO_USEIES", 1.0)})};
  host::BaseObject* group = ImportLights(scene);
  ASSERT_NE(group, nullptr) << ::testing::PrintToString(MessageTexts());
  host::BaseObject* light = Child(group, "P");
  ASSERT_NE(light, nullptr);
  const host::GeData& file = light->GetDataInstance()->GetData(90036);
  // If the file could not be set, the value has another type and GetFilename would mean nothing;
  // the console is printed to show why.
  ASSERT_EQ(file.GetType(), scenedoc::GeDataType::Filename) << ::testing::PrintToString(Console());
  const std::string path = Utf8(file.GetFilename().GetString());
  // Only the last nine characters are compared, as the folder the file is extracted to is not part
  // of this test. NativePath gives the separator the platform uses.
  EXPECT_EQ(path.substr(path.size() - std::strlen("/lamp.ies")), vemrotest::NativePath("/lamp.ies"));
  // Read in binary mode, so the line ends \r\n are not changed on the way and the bytes can be
  // compared one for one with kIes.
  std::ifstream written(path, std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a string.
  const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, kIes);
}

TEST_F(LightMappingTest, WhatCannotBeMappedIsReported) {
  struct Case {
    SceneParamList params;
    const char* line;
  };
  // Each case stops at a different step: an unknown channel, an unknown parameter in a known
  // channel, a list with two root shaders where one is wanted, a shader that cannot be allocated,
  // and a preset name that does not exist.
  const Case cases[] = {
      {{NumberParam("C4D_XYZ_FOO", 1.0)}, "Error: Cannot find LightChannel: XYZ"},
      {{NumberParam("C4D_GEN_FOO", 1.0)}, "Error: Cannot find LightParam: FOO"},
      {{TextParam("C4D_DET_COLOR", "LightGRRGB,LightGRRGB")}, "Error: Wrong root shader count: DET_COLOR 2"},
      {{TextParam("C4D_DET_COLOR", "LightGRRGBKnots1")}, "Error: Shader without allocation: GKRGB 'LightGRRGBKnots1'"},
      {{TextParam("C4D_VIS_COLOR", "Missing")}, "Error: Cannot find Default: Missing"},
  };
  vemro_test::SceneFile scene = TwoStoryScene();
  // Lights E0 to E4, one per case in the same order. All go through one import, so one failed
  // mapping must not stop those after it.
  for (size_t i = 0; i < std::size(cases); ++i) scene.lights.push_back(MappedLight("E" + std::to_string(i), cases[i].params));
  // The version numbers are taken out before the tree: no channel "VER" is looked for.
  scene.lights.push_back(MappedLight("V", {NumberParam("C4D_VER_MAIN", 1.0), NumberParam("C4D_VER_SUB", 9.0),
                                           TextParam("C4D_GEN_TYPE", "Spot")}));
  host::BaseObject* group = ImportLights(scene);
  ASSERT_NE(group, nullptr) << ::testing::PrintToString(MessageTexts());
  for (const Case& c : cases) EXPECT_TRUE(ConsoleHas(c.line)) << c.line << "\n" << ::testing::PrintToString(Console());
  EXPECT_FALSE(ConsoleMentions("LightChannel: VER"));
  // V still maps its other channel: "Spot" gives type 1, and a spot has a target. The group then
  // has seven children: five E lights, V and V::Target.
  host::GeData type;
  ASSERT_TRUE(Child(group, "V")->GetParameter(90002, type));
  EXPECT_EQ(type.GetInt32(), 1);
  // Every light is still made, the first one without its unknown channel.
  EXPECT_EQ(ChildNames(group).size(), std::size(cases) + 2);  // and the spot's target
}

// Messages of the light mapper built in this program.
std::vector<std::string>* g_messages = nullptr;
// The sink is a plain function with no place for a test's own data, so it reaches the list through
// g_messages and drops the message while that is null.
void Collect(const char* message) {
  if (g_messages) g_messages->push_back(message);
}

TEST_F(LightMappingTest, LightMapperHoldsOneVersionAndUpperCaseNames) {
  std::vector<std::string> messages;
  g_messages = &messages;
  const scenedoc::ConverterLogSink previous = scenedoc::GetConverterLogSink();
  // Set before the mapper is built, so that messages from filling the tables are caught as well.
  scenedoc::SetConverterLogSink(Collect);
  {
    // The argument scales lengths: the AREAX default of 2.0 becomes 0.02, as checked below. The
    // inner block ends the mapper's life while the sink and the list are still there.
    scenedoc::LightMapper mapper(0.01);
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
    // The count is asserted before entry 0 is read.
    ASSERT_EQ(mapper.GetVersions().GetCount(), 1u);
    EXPECT_EQ(Utf8(mapper.GetVersions()[0].key), "ALL");
    EXPECT_EQ(mapper.GetVersions()[0].main, 0);
    EXPECT_EQ(mapper.GetVersions()[0].sub, 0);

    const host::String all("ALL");
    EXPECT_NE(mapper.FindLightChannel(all, host::String("GEN")), nullptr);
    // Channel names are looked up exactly as written, so "Gen" is not "GEN". Enum value names,
    // further down, are found in any case.
    EXPECT_EQ(mapper.FindLightChannel(all, host::String("Gen")), nullptr);
    // The sink gets the raw text with its line break; the console lines compared elsewhere in this
    // fixture have none.
    EXPECT_EQ(messages.back(), "Error: Cannot find LightChannel: Gen\n");

    const scenedoc::LightParam* areaX = mapper.FindLightParam(all, host::String("DET"), host::String("AREAX"));
    ASSERT_NE(areaX, nullptr);
    EXPECT_EQ(areaX->c4dId, 100010);
    EXPECT_NEAR(areaX->defaultValue.GetFloat(), 0.02, 1e-15);
    const scenedoc::LightParam* type = mapper.FindLightParam(all, host::String("GEN"), host::String("TYPE"));
    ASSERT_NE(type, nullptr);
    // Text defaults are held in upper case, the same form as the enum names they have to match.
    EXPECT_EQ(Utf8(type->defaultValue.GetString()), "OMNI");

    // The address of the stored channel itself is needed, since the next call tries to add to it.
    scenedoc::LightChannel* gen =
        &vemrotest::Found(vemrotest::Found(mapper.lightChannelMaps.Find(all), "light channels of ALL")
                              ->value.Find(host::String("GEN")),
                          "light channel GEN")
             ->value;
    // Parameter names are stored in upper case, so "Type" collides with TYPE. The message repeats
    // the name as it was given.
    EXPECT_FALSE(mapper.AddLightParam(gen, host::String("Type"), 1, 2, host::GeData(host::Int32(5))));
    EXPECT_EQ(messages.back(), "Error: Duplicated LightParam: Type\n");
    // The refused call must leave the first entry as it was: id 90002, not the 1 passed above.
    EXPECT_EQ(type->c4dId, 90002);

    // A value whose name has a blank is held with and without it, and the case of the search text
    // does not matter, so all three spellings give 3.
    for (const char* name : {"Linear Knot", "LINEARKNOT", "linear knot"}) {
      const scenedoc::EnumValue* v = mapper.FindEnumValue(all, 101, host::String(name));
      ASSERT_NE(v, nullptr) << name;
      EXPECT_EQ(v->value, 3) << name;
    }
  }
  // Put back once the mapper is gone, and before the list that Collect writes to goes out of
  // scope.
  scenedoc::SetConverterLogSink(previous);
  g_messages = nullptr;
}

// The plug-in asks for a grass material exactly when the library makes one: the value truncated
// to a whole number is not 0.
TEST_F(LightMappingTest, GrassSwitchFollowsTheLibrarysRule) {
  // Worked through the rule: -2.0 stays -2 and switches grass on, 1.9 becomes 1 and does too,
  // while 0.5 and 1e-7 become 0 and do not. NaN counts as off.
  const std::pair<double, bool> cases[] = {{1.0, true},   {-2.0, true}, {0.5, false}, {1e-7, false},
                                           {0.0, false},  {1.9, true},  {std::numeric_limits<double>::quiet_NaN(), false}};
  vemro_test::SceneFile scene = TwoStoryScene();
  scene.materialMode = 3;
  // The base scene's own shaders and materials go first, so that shader i, material i and case i
  // share one index.
  scene.shaders.clear();
  scene.materials.clear();
  for (const auto& c : cases) {
    // The name takes the list's size before the push, so the shaders are S0, S1 and so on.
    scene.shaders.push_back({"S" + std::to_string(scene.shaders.size()), 0, 0, 0.5, 0.5, 0.5});
    scene.materials.push_back({NumberParam("C4D_CHGRA_STATE", c.first), NumberParam("C4D_CHCOL_BRIGHTNESS", 1.0)});
  }
  // The polygons still hold indices into the cleared list. Shader 0 exists again, so they all
  // point to it.
  for (auto& shader : scene.polygons.shader) shader = 0;
  ReaderRun run(vemro_test::WriteScene(scene));
  ASSERT_EQ(run.Load(), 0);
  cParameters parameters;
  // Works on the loaded file directly, without the import command or its dialogs.
  cAttrib attrib(run.loader.get(), &parameters);
  // ReadMaterialTextureInfo is called by index and its result is read from the entry of the same
  // index, so the entries are made first.
  attrib.MaterialInfos().resize(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(attrib.ReadMaterialTextureInfo(static_cast<host::Int32>(i)));
    EXPECT_EQ(attrib.MaterialInfos()[i].grass, cases[i].second) << cases[i].first;
  }
}

// The mapped light is handed to the caller once: the mapping keeps no hold on it afterwards.
TEST_F(LightMappingTest, TheMappingHandsOverItsLightOnce) {
  vemro_test::SceneFile scene = TwoStoryScene();
  scene.lights = {MappedLight("L", {NumberParam("C4D_GEN_INTENSITY", 0.5)})};
  ReaderRun run(vemro_test::WriteScene(scene));
  ASSERT_EQ(run.Load(), 0);
  ASSERT_EQ(run.loader->Lights().size(), 1u);
  cParameters parameters;
  cAttrib attrib(run.loader.get(), &parameters);
  // Declared outside the inner block, so the mapper outlives the mapping that is built on it.
  const scenedoc::LightMapper mapper(0.01);
  // Kept outside the block, so the light can be looked at after the mapping is destroyed.
  host::BaseObject* light = nullptr;
  {
    cLightData mapping(mapper, &attrib, run.loader->Lights()[0].params, 0);
    ASSERT_TRUE(mapping.IsReady());
    mapping.CreateLightObject();
    light = mapping.GetLightObject();
    ASSERT_NE(light, nullptr);
    // The first call passed ownership to the caller. A second one returns null, so two callers can
    // never both free the same light.
    EXPECT_EQ(mapping.GetLightObject(), nullptr);
  }
  // Still whole after the mapping has gone.
  EXPECT_EQ(light->GetType(), 5102);
  host::GeData intensity;
  ASSERT_TRUE(light->GetParameter(90001, intensity));
  EXPECT_DOUBLE_EQ(intensity.GetFloat(), 0.5);
  // The light was never put in a document, so the test, as its owner, has to free it.
  host::BaseObject::Free(light);
}

}  // namespace
}  // namespace scenetest
