// Records converted into materials, read back from the written file: channel values, defaults,
// enums and presets, shaders, gradients, splines, layer shaders, variation shaders and reflectance layers.
#include "materialfile_fixture.h"

#include <cmath>
#include <map>

#include "VEMRO_import_XmlLog.h"
#include "c4d_baseshader.h"
#include "c4d_blendlayer.h"
#include "c4d_gradient.h"
#include "c4d_layershader.h"
#include "c4d_link.h"
#include "c4d_material.h"
#include "c4d_reflayer.h"
#include "c4d_splinedata.h"
#include "c4d_variationshader.h"

namespace mftest {
namespace {


// Makes Collect the converter's log sink, so that tests can read its messages from g_log next to
// the materials of the converted document. Parameters of a record are grouped by the number given
// last in Num, Vec and Text; a text value such as "3" or "6,99,7" refers to the groups with those
// numbers, which is how a channel reaches its shader and a shader its parts.
class ConvertTest : public MaterialFileTest {
 protected:
  void SetUp() override {
    MaterialFileTest::SetUp();
    // Cleared before the sink is set, so a test sees no lines of the test before it.
    g_log.clear();
    SetConverterLogSink(&Collect);
  }
  void TearDown() override {
    SetConverterLogSink(nullptr);
    MaterialFileTest::TearDown();
  }
  // Compares whole lines, so the expected text needs its closing newline; to match a mere
  // beginning, VersionSelection searches g_log itself.
  static bool Logged(const std::string& line) {
    return std::find(g_log.begin(), g_log.end(), line) != g_log.end();
  }
  // A shader's setting as its container holds it.
  static const GeData& Data(const BaseList2D* node, Int32 id) { return node->GetDataInstance()->GetData(id); }
  // Asks the node through GetParameter instead of reading its container as Data does, and returns
  // the value by copy. Callers that take a pointer out of the value must keep it in a local for as
  // long as they use the pointer.
  static GeData Param(BaseList2D* node, Int32 id) {
    GeData value;
    node->GetParameter(ParameterPath(id), value, 0);
    return value;
  }
  // A 1_9 record with the given parameters.
  static TestMaterial Record(std::vector<TestParam> params) {
    std::vector<TestParam> all = Version(1, 9);
    all.insert(all.end(), params.begin(), params.end());
    return {"M", all};
  }
};

// The scale touches the length and not the brightness: with 0.01, DISTANCE 2.5 becomes 0.025 while
// BRIGHTNESS stays 0.25. The type of the target decides how a number is stored: -3.7 becomes -3 in
// an Int32 parameter, and 1e300 is kept whole in a Float one.
TEST_F(ConvertTest, ChannelValuesDefaultsAndKinds) {
  DocPtr doc = Convert({Record({Num("CHCOL", "BRIGHTNESS", 0.25), Vec("CHCOL", "COLOR", {0.1, 0.2, 0.3}),
                                Num("CHFOG", "STATE", 1), Num("CHFOG", "DISTANCE", 2.5),
                                Num("CHTRA", "MINSAMPLES", -3.7), Num("CHTRA", "MAXSAMPLES", NAN),
                                Num("CHTRA", "ACCURACY", 1e300)})},
                       0.01);
  ASSERT_NE(doc, nullptr);
  BaseList2D* m = MaterialAt(doc.get(), 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetType(), 5703);
  EXPECT_DOUBLE_EQ(Param(m, 2101).GetFloat(), 0.25);
  EXPECT_EQ(Param(m, 2100).GetVector(), Vector(0.1, 0.2, 0.3));
  EXPECT_DOUBLE_EQ(Param(m, 2102).GetFloat(), 1.0);  // MixStrength: the mapping default
  EXPECT_DOUBLE_EQ(Param(m, 1008).GetFloat(), 0.025);  // a length times the length scale
  EXPECT_EQ(Param(m, 1122).GetInt32(), -3);           // truncated toward zero
  // Casting NaN to an integer is undefined behaviour in C++, so the value has to be replaced
  // before the cast.
  EXPECT_EQ(Param(m, 1123).GetInt32(), 0);            // NaN never reaches an Int32 cast
  EXPECT_DOUBLE_EQ(Param(m, 1121).GetFloat(), 1e300);
}

// No parameter of the record holds 1.345: naming "Beer" for TRAREFPRE brings it in from the
// preset. An unknown enum name is reported and does not stop the conversion.
TEST_F(ConvertTest, EnumsByNameAndTheirPresets) {
  DocPtr doc = Convert({Record({Text("CHCOL", "MIXMODE", "multiply"), Text("CHLUM", "MIXMODE", "Nonsense"),
                                Num("CHLUM", "BRIGHTNESS", 0.5), Text("CHTRA", "TRAREFPRE", "Beer")})});
  ASSERT_NE(doc, nullptr);
  BaseList2D* m = MaterialAt(doc.get(), 0);
  EXPECT_EQ(Param(m, 2103).GetInt32(), 3);
  EXPECT_TRUE(Logged("Error: Not found enum value: CHLUM_MIXMODE\n"));
  EXPECT_DOUBLE_EQ(Param(m, 1005).GetFloat(), 1.345);  // the channel preset the enum value names
}

// Stored names are upper-case and a record's names are not converted, so "brightness" misses and
// 2101 keeps its default of 1.0 instead of taking 0.3.
TEST_F(ConvertTest, UnknownChannelsAndLowerCaseNamesAreDropped) {
  DocPtr doc = Convert({Record({Num("CHXXX", "STATE", 1), Num("CHCOL", "brightness", 0.3)})});
  ASSERT_NE(doc, nullptr);
  EXPECT_DOUBLE_EQ(Param(MaterialAt(doc.get(), 0), 2101).GetFloat(), 1.0);
  EXPECT_TRUE(Logged("Error: Cannot find MatChannel: CHXXX\n"));
  EXPECT_TRUE(Logged("Error: Cannot find MatParam: brightness\n"));
}

TEST_F(ConvertTest, SimpleShaderInAChannelSlot) {
  DocPtr doc = Convert({Record({Text("CHCOL", "TEXTURE", "3"), Num("ShNoise", "SEED", 42, 3),
                                Vec("ShNoise", "COLOR1", {1, 0, 0}, 3), Num("ShNoise", "BLUROFFSET", 0.5, 3)})});
  ASSERT_NE(doc, nullptr);
  auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
  BaseList2D* shader = m->GetLinkedNode(8000);
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->GetType(), 1011116);
  // The slot's link merely refers to the shader; it must also stand in the material's own shader
  // list, which holds it.
  EXPECT_EQ(m->GetFirstShader(), shader);
  EXPECT_EQ(Data(shader, 1024).GetInt32(), 42);
  EXPECT_EQ(Data(shader, 1009).GetVector(), Vector(1, 0, 0));
  EXPECT_EQ(Data(shader, 1001).GetInt32(), 2013);  // the "Noise" default through its enum
  EXPECT_DOUBLE_EQ(Data(shader, 1001068).GetFloat(), 0.5);  // an inherited blur parameter
}

TEST_F(ConvertTest, ImageFileNamesResolveAgainstTheTextureFolder) {
  DocPtr doc = Convert({Record({Text("CHCOL", "TEXTURE", "4"), Text("SHIMAGE", "FILE", "maps/wood.jpg", 4),
                                Num("SHIMAGE", "MIRRORX", 1, 4)})},
                       1.0, vemrotest::NativePath("/tex").c_str());
  ASSERT_NE(doc, nullptr);
  auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
  auto* shader = static_cast<BaseShader*>(m->GetLinkedNode(8000));
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->GetType(), 5833);
  // GetCStringCopy allocates the text, so it has to be freed with MemFree once it is compared.
  Char* path = shader->GetBitmapFile().GetString().GetCStringCopy(STRING_ENCODING_UTF8);
  EXPECT_EQ(std::string(path), vemrotest::NativePath("/tex/wood.jpg"));
  MemFree(path);
  for (const std::string& line : g_log) EXPECT_EQ(line.find("MIRRORX"), std::string::npos) << line;
}

TEST_F(ConvertTest, ImageFileNamesKeepOnlyTheirOwnNameWhateverTheSeparator) {
  // Both separators and a drive prefix end the part that is cut off. What remains may be no name
  // at all: after "maps/" just ".." is left, and the names made of dots, even with a trailing
  // blank, add nothing, so the path is the folder itself.
  const struct {
    const char* given;
    const char* expected;
  } cases[] = {
      {"maps\\wood.jpg", "/tex/wood.jpg"},   {"../../etc/wood.jpg", "/tex/wood.jpg"},
      {"..\\..\\wood.jpg", "/tex/wood.jpg"}, {"C:wood.jpg", "/tex/wood.jpg"},
      {"maps/..", "/tex"},                    {"..", "/tex"},
      {".. ", "/tex"},                        {"...", "/tex"},
  };
  for (const auto& c : cases) {
    DocPtr doc = Convert({Record({Text("CHCOL", "TEXTURE", "4"), Text("SHIMAGE", "FILE", c.given, 4)})}, 1.0,
                         vemrotest::NativePath("/tex").c_str());
    ASSERT_NE(doc, nullptr) << c.given;
    auto* shader = static_cast<BaseShader*>(static_cast<Material*>(MaterialAt(doc.get(), 0))->GetLinkedNode(8000));
    ASSERT_NE(shader, nullptr) << c.given;
    Char* path = shader->GetBitmapFile().GetString().GetCStringCopy(STRING_ENCODING_UTF8);
    EXPECT_EQ(std::string(path), vemrotest::NativePath(c.expected)) << c.given;
    MemFree(path);
  }
}

// Key 99 has no parameters behind it and is passed over, so the list "6,99,7" yields two knots, 6
// as the first and 7 as the second.
TEST_F(ConvertTest, GradientKnotsInListOrder) {
  DocPtr doc = Convert({Record({Text("CHGRA", "COLOR", "5"), Num("CHGRA", "STATE", 1),
                                Text("GradientRGB", "KNOTS", "6,99,7", 5), Vec("GKRGB", "COLOR", {0.5, 0.5, 0.5}, 6),
                                Vec("GKRGB", "COLOR", {1, 0, 0}, 7), Num("GKRGB", "INTENSITY", 0.5, 7),
                                Num("GKRGB", "POSITION", 0.75, 7), Num("GKRGB", "BIAS", 0.25, 7)})});
  ASSERT_NE(doc, nullptr);
  // STATE 1 for CHGRA makes a second material, and the gradient is read from that one, at index 1.
  ASSERT_EQ(MaterialNames(doc.get()), (std::vector<std::string>{"0", "0_grass"}));
  // Held in a local because the gradient pointer taken from it points into the value; a temporary
  // would be gone by the next statement.
  const GeData value = Param(MaterialAt(doc.get(), 1), 10001);
  const auto* gradient = static_cast<const Gradient*>(value.GetValuePointer(CUSTOMDATATYPE_GRADIENT));
  ASSERT_NE(gradient, nullptr);
  ASSERT_EQ(gradient->GetKnotCount(), 2);
  // Group 6 gives just a colour, so its other fields come from defaults; group 7 sets all four and
  // shows that the defaults give way.
  const GradientKnotData first = gradient->GetKnot(0);
  EXPECT_EQ(first.col, Vector(0.5, 0.5, 0.5));
  EXPECT_DOUBLE_EQ(first.brightness, 1.0);  // the knot definition's defaults
  EXPECT_DOUBLE_EQ(first.pos, 0.5);
  EXPECT_DOUBLE_EQ(first.bias, 0.5);
  const GradientKnotData second = gradient->GetKnot(1);
  EXPECT_EQ(second.col, Vector(1, 0, 0));
  EXPECT_DOUBLE_EQ(second.brightness, 0.5);
  EXPECT_DOUBLE_EQ(second.pos, 0.75);
  EXPECT_DOUBLE_EQ(second.bias, 0.25);
}

// A filter's curves: the RGB curve is a spline root whose knots are roots of their own, each
// position and tangent an (x, y) pair, made in list order.
TEST_F(ConvertTest, SplineKnotsFromASplineRootInListOrder) {
  // The path is TEXTURE 3, GRADCURVES 4, RGB 5 and then the knots. The list "7,6" runs against the
  // order of the numbers, so a result sorted by number would show up as swapped knots.
  DocPtr doc = Convert({Record({Text("CHCOL", "TEXTURE", "3"), Text("ShFilter", "GRADCURVES", "4", 3),
                                Text("GradCurves", "RGB", "5", 4), Text("SplineStructF", "KNOTS", "7,6", 5),
                                Num("SplineKnotF", "POSX", 0.25, 6), Num("SplineKnotF", "POSY", 0.75, 6),
                                Num("SplineKnotF", "TANGENTLX", -0.125, 6), Num("SplineKnotF", "TANGENTLY", 0.5, 6),
                                Num("SplineKnotF", "TANGENTRX", 0.375, 6), Num("SplineKnotF", "TANGENTRY", -0.625, 6),
                                Text("SplineKnotF", "INTERPOL", "Linear", 6), Num("SplineKnotF", "POSX", 0.9, 7),
                                Num("SplineKnotF", "POSY", 0.1, 7)})});
  ASSERT_NE(doc, nullptr);
  auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
  BaseList2D* filter = m->GetLinkedNode(8000);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->GetType(), 1011128);
  const GeData value = Param(filter, 10002);
  const auto* spline = static_cast<const SplineData*>(value.GetValuePointer(CUSTOMDATATYPE_SPLINE));
  ASSERT_NE(spline, nullptr);
  ASSERT_EQ(spline->GetKnotCount(), 2);
  const SplineKnotData* first = spline->GetKnot(0);
  EXPECT_EQ(first->position, Vector(0.9, 0.1, 0.0));
  // The knot definition's defaults.
  EXPECT_EQ(first->leftTangent, Vector(-1.0, 1.0, 0.0));
  EXPECT_EQ(first->rightTangent, Vector(1.0, -1.0, 0.0));
  EXPECT_EQ(first->interpolation, 0);
  const SplineKnotData* second = spline->GetKnot(1);
  EXPECT_EQ(second->position, Vector(0.25, 0.75, 0.0));
  EXPECT_EQ(second->leftTangent, Vector(-0.125, 0.5, 0.0));
  EXPECT_EQ(second->rightTangent, Vector(0.375, -0.625, 0.0));
  // "Linear" is turned into 1 through the enum, which differs from the default 0 of the first
  // knot, so a lost value would be noticed.
  EXPECT_EQ(second->interpolation, 1);
}

// Layers are numbered from 2 per list, counting keys that fail; effects and folders take their
// parameters, shader layers their shader.
TEST_F(ConvertTest, LayerShaderLayersAndNumbers) {
  DocPtr doc = Convert({Record({Text("CHCOL", "TEXTURE", "10"), Text("ShLayer", "SHADERS", "11,98,12,13", 10),
                                Num("ShNoise", "SEED", 7, 11), Text("ShNoise", "BLENDMODE", "Multiply", 11),
                                Num("ShNoise", "BLENDSTRE", 0.5, 11), Text("ShNoise", "IMGALPHA", "14", 11),
                                Num("ImgAlpha", "INVIMAGE", 1, 14), Num("ImgAlpha", "USEALPHA", 0, 14),
                                Num("ImgAlpha", "INVALPHA", 1, 14), Num("ImgAlpha", "ALPFRMRGB", 0, 14),
                                Num("EfClamp", "HIGHCLIP", 0.5, 12), Text("ShFolder", "SHADERS", "15,16", 13),
                                Num("ShNoise", "SEED", 1, 15), Num("ShNoise", "SEED", 2, 16)})});
  ASSERT_NE(doc, nullptr);
  auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
  auto* layerShader = static_cast<BaseShader*>(m->GetLinkedNode(8000));
  ASSERT_NE(layerShader, nullptr);
  EXPECT_EQ(layerShader->GetType(), 1011123);
  const GeData value = Param(layerShader, 1001);
  const CBlendLayers* layers = GetBlendLayers(value.GetValuePointer(CUSTOMDATATYPE_BLEND));
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->GetCount(), 3);
  // Worked through for "11,98,12,13": 11 takes number 2, 98 takes 3 and fails, 12 takes 4 and 13
  // takes 5. Kind 2 is the shader layer, 7 the effect and 1 the folder.
  const struct {
    Int32 kind;
    Int32 number;
  } expected[] = {{2, 2}, {7, 4}, {1, 5}};
  for (Int32 i = 0; i < 3; ++i) {
    EXPECT_EQ(layers->GetLayer(i)->GetType(), expected[i].kind) << i;
    EXPECT_EQ(layers->GetLayer(i)->GetLayerId(), expected[i].number) << i;
  }
  BlendLayer* shaderLayer = layers->GetLayer(0);
  GeData mode, flags;
  ASSERT_TRUE(shaderLayer->GetParameter(2000, mode));
  // Names are resolved in the enum of their own parameter: "Multiply" is 2 for a layer's
  // BLENDMODE, whereas "multiply" is 3 for a channel's MIXMODE.
  EXPECT_EQ(mode.GetInt32(), 2);
  ASSERT_TRUE(shaderLayer->GetParameter(1002, flags));
  EXPECT_EQ(flags.GetInt32(), 7);  // INVIMAGE 1 | INVALPHA 6
  auto* layerTarget = static_cast<BaseList2D*>(static_cast<BlendShader*>(shaderLayer)->GetLink()->GetLink());
  ASSERT_NE(layerTarget, nullptr);
  EXPECT_EQ(layerTarget->GetType(), 1011116);
  // The layer just links to its shader; the shader itself hangs below the layer shader, as its
  // first child.
  EXPECT_EQ(layerTarget, layerShader->GetDown());
  EXPECT_EQ(Data(layerTarget, 1024).GetInt32(), 7);
  const auto* folder = static_cast<const BlendFolder*>(layers->GetLayer(2));
  ASSERT_EQ(folder->GetChildren()->GetCount(), 2);
  // Numbering starts again at 2 inside the folder, so a number identifies a layer only within its
  // own list.
  EXPECT_EQ(folder->GetChildren()->GetLayer(0)->GetLayerId(), 2);
  EXPECT_EQ(folder->GetChildren()->GetLayer(1)->GetLayerId(), 3);
  EXPECT_TRUE(Logged("Error: Not found Layer SubShader in tree: 98\n"));
}

TEST_F(ConvertTest, VariationShaderTextures) {
  // The path is 20, CV 21, VSH 22, then three textures. Group 23 is complete and switched off, 24
  // names no shader, and 25 names two where one is expected.
  DocPtr doc = Convert({Record({Text("CHCOL", "TEXTURE", "20"), Text("ShVariation", "CV", "21", 20),
                                Text("ColVar", "VSH", "22", 21), Text("VSH", "VAS", "23,24,25", 22),
                                Text("VAS", "TXT", "26", 23), Num("VAS", "ACT", 0, 23), Num("VAS", "PRO", 0.25, 23),
                                Num("VAS", "PRO", 0.5, 24), Text("VAS", "TXT", "26,27", 25),
                                Num("ShNoise", "SEED", 3, 26)})});
  ASSERT_NE(doc, nullptr);
  auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
  BaseList2D* variation = m->GetLinkedNode(8000);
  ASSERT_NE(variation, nullptr);
  EXPECT_EQ(variation->GetType(), 1033825);
  const BaseContainer* data = variation->GetDataInstance();
  // Textures without a usable shader still count, so that each one keeps its index: the fields of
  // texture i are found at the base id plus i.
  ASSERT_EQ(data->GetInt32(VARIATION_TEXTURE_COUNT), 3);
  BaseList2D* first = data->GetLink(VARIATION_TEXTURE_LINK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetType(), 1011116);
  EXPECT_FALSE(data->GetBool(VARIATION_TEXTURE_ACTIVE));
  EXPECT_DOUBLE_EQ(data->GetFloat(VARIATION_TEXTURE_WEIGHT), 0.25);
  EXPECT_EQ(data->GetLink(VARIATION_TEXTURE_LINK + 1), nullptr);
  EXPECT_TRUE(data->GetBool(VARIATION_TEXTURE_ACTIVE + 1));
  EXPECT_DOUBLE_EQ(data->GetFloat(VARIATION_TEXTURE_WEIGHT + 1), 0.5);
  EXPECT_EQ(data->GetLink(VARIATION_TEXTURE_LINK + 2), nullptr);
  EXPECT_TRUE(Logged("Error: Wrong shader count: VAS_TXT 2\n"));
  EXPECT_TRUE(Logged("Error: SubShader error: VAS_TXT\n"));
}

TEST_F(ConvertTest, ReflectanceLayersFromVersion19) {
  DocPtr doc = Convert({Record({Text("CHRFL", "RLS", "30"), Text("RLS", "REFLAYERT", "31", 30),
                                Text("RLS", "REFLAYER", "32,33", 30), Num("RefLayer", "AMOUNT", 0.5, 32),
                                Num("RefLayer", "AMOUNT", 0.25, 33), Num("RefLayerT", "STATE", 0, 31)})});
  ASSERT_NE(doc, nullptr);
  auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
  // Three layers: the transparency layer and two more; in the reflectance root's walk order the
  // "REFLAYER" list comes before "REFLAYERT", so its layers are counted 1 and 2.
  ASSERT_EQ(m->GetReflectionLayerCount(), 2);
  // The transparency layer has its own getter and is not part of the count of 2 above.
  XReflectionLayer* transparency = m->GetTransparencyReflectionLayer();
  ASSERT_NE(transparency, nullptr);
  EXPECT_EQ(LayerName(transparency), " * Transparency *");
  EXPECT_FALSE(transparency->TestFlags(REFLAYER_FLAG_ACTIVE));  // its STATE was 0
  // Collected by layer name, so the test does not depend on which index each layer ends up at.
  std::map<std::string, Float> amounts;
  for (Int32 i = 0; i < 2; ++i) {
    XReflectionLayer* layer = m->GetReflectionLayerByIndex(i);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->TestFlags(REFLAYER_FLAG_ACTIVE));
    // Each layer has a block of 512 parameter ids, selected by its layer id: for id 1 this is (1 +
    // 1024) * 512 + 82 = 524882, and for id 2 it is 525394.
    amounts[LayerName(layer)] = Param(m, (layer->GetLayerId() + 1024) * 512 + 82).GetFloat();
  }
  EXPECT_EQ(amounts, (std::map<std::string, Float>{{"Layer 1", 0.5}, {"Layer 2", 0.25}}));
  EXPECT_TRUE(m->GetDataInstance()->GetBool(33008));
}

// Two loops are laid out: list 40 contains 40 itself, and folder 41 contains 41. Following either
// without a check would never end.
TEST_F(ConvertTest, CyclicShaderReferencesAreCut) {
  DocPtr doc = Convert({Record({Text("CHCOL", "TEXTURE", "40"), Text("ShLayer", "SHADERS", "41,40", 40),
                                Text("ShFolder", "SHADERS", "41", 41)})});
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(Logged("Error: Cyclic shader reference: 40\n") || Logged("Error: Cyclic shader reference: 41\n"));
}

TEST_F(ConvertTest, VersionSelection) {
  // Version numbers are truncated, not rounded: 1.9 and 9.99 give 1_9, where rounding would give
  // 2_10. With no version in the record 0_0 is looked for, and the expected text stops before the
  // version that replaces it.
  const struct {
    std::vector<TestParam> version;
    const char* line;
  } cases[] = {
      {Version(1, 9), "Info: version found: 1_9\n"},
      {{Num("VER", "MAIN", 1.9), Num("VER", "SUB", 9.99)}, "Info: version found: 1_9\n"},
      {{}, "Warning: version remap: 0_0->"},
      {Version(1, 10), "Warning: version remap: 1_10->1_9\n"},
  };
  for (const auto& c : cases) {
    // Without this, a line from an earlier case could satisfy a later one, as the first two expect
    // the same text.
    g_log.clear();
    std::vector<TestParam> params = c.version;
    params.push_back(Num("CHCOL", "BRIGHTNESS", 0.5));
    DocPtr doc = Convert({{"M", params}});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(MaterialNames(doc.get()).size(), 1u);
    bool found = false;
    // rfind with position 0 can match at the start only, so this asks whether the line begins with
    // the text.
    for (const std::string& line : g_log) found = found || line.rfind(c.line, 0) == 0;
    EXPECT_TRUE(found) << c.line;
  }
}

// The grass switch is a number: given as text, whatever its number field holds, it makes no grass
// material, and it reaches no channel either.
TEST_F(ConvertTest, TheGrassSwitchIsTakenFromANumberOnly) {
  TestParam asText = Text("CHGRA", "STATE", "1");
  // The number field is set to the very value that makes grass in the first case, so a converter
  // that read it without looking at the kind would fail here.
  asText.value = 1.0;
  const struct {
    TestParam state;
    std::vector<std::string> materials;
  } cases[] = {{Num("CHGRA", "STATE", 1.0), {"0", "0_grass"}},
               {Num("CHGRA", "STATE", 0.9), {"0"}},  // truncated
               {asText, {"0"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state.kind == PARAM_KIND_TEXT ? "as text" : std::to_string(c.state.value));
    g_log.clear();
    DocPtr doc = Convert({Record({c.state, Num("CHCOL", "BRIGHTNESS", 0.5)})});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(MaterialNames(doc.get()), c.materials);
    for (const std::string& line : g_log) EXPECT_EQ(line.find("CHGRA"), std::string::npos) << line;
  }
}

// The texture size names are taken out of the stream before any group sees them: none is looked
// up as a channel, whatever its value, and the material's channels are as without them.
TEST_F(ConvertTest, TextureSizeNamesNeverReachAChannel) {
  for (const char* parameter : {"HORSIZE", "VERSIZE", "DEPSIZE", "ANGLE", "KEEPPROP", "RANDORIG"}) {
    SCOPED_TRACE(std::string("C4D_CHSIZE_") + parameter);
    g_log.clear();
    DocPtr doc = Convert({Record({Num("CHSIZE", parameter, 2.0), Num("CHCOL", "BRIGHTNESS", 0.5)})});
    ASSERT_NE(doc, nullptr);
    EXPECT_DOUBLE_EQ(Param(MaterialAt(doc.get(), 0), 2101).GetFloat(), 0.5);
    for (const std::string& line : g_log) {
      EXPECT_EQ(line.find("CHSIZE"), std::string::npos) << line;
      // Lines that begin with "Error" are ruled out altogether, since a message about an unknown
      // parameter names the parameter without its channel and would pass the check above.
      EXPECT_EQ(line.rfind("Error", 0), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace mftest
