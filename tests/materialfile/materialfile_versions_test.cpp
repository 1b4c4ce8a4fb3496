// Records of the older mapping versions convert through their own version's tables; a record
// older than every version goes through the oldest one.
#include <algorithm>
#include <map>

#include "VEMRO_import_XmlLog.h"
#include "c4d_material.h"
#include "c4d_reflayer.h"
#include "materialfile_fixture.h"

namespace mftest {
namespace {


class VersionTablesTest : public MaterialFileTest {
 protected:
  void SetUp() override {
    MaterialFileTest::SetUp();
    g_log.clear();
    SetConverterLogSink(&Collect);
  }
  void TearDown() override {
    SetConverterLogSink(nullptr);
    MaterialFileTest::TearDown();
  }
  static bool Logged(const std::string& line) { return std::find(g_log.begin(), g_log.end(), line) != g_log.end(); }
  static GeData Param(BaseList2D* node, Int32 id) {
    GeData value;
    node->GetParameter(ParameterPath(id), value, 0);
    return value;
  }
  // The first id of the parameter block of the material's only reflectance layer.
  static Int32 OnlyLayerBase(const Material* m) {
    EXPECT_EQ(m->GetReflectionLayerCount(), 1);
    return m->GetReflectionLayerCount() == 1 ? (m->GetReflectionLayerByIndex(0)->GetLayerId() + 1024) * 512 : 0;
  }
};

// The glow radius is a plain real up to 1_5 and a length (scaled) from 1_6 on; the specular
// channel exists in 1_2 only.
TEST_F(VersionTablesTest, EachVersionUsesItsOwnTables) {
  struct Case {
    Int32 main, sub;
    const char* found;  // the line about the version
    double glowRadius;
    bool specular;
  };
  const Case cases[] = {
      {1, 5, "Info: version found: 1_5\n", 5.0, false},        {1, 2, "Info: version found: 1_2\n", 5.0, true},
      {1, 0, "Warning: version remap: 1_0->1_2\n", 5.0, true}, {0, 7, "Warning: version remap: 0_7->1_2\n", 5.0, true},
      {1, 6, "Info: version found: 1_6\n", 0.05, false},       {1, 7, "Info: version found: 1_7\n", 0.05, false},
      {1, 8, "Info: version found: 1_8\n", 0.05, false},       {1, 9, "Info: version found: 1_9\n", 0.05, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    g_log.clear();
    std::vector<TestParam> params = Version(c.main, c.sub);
    params.push_back(Num("CHGLO", "STATE", 1));
    params.push_back(Num("CHGLO", "RADIUS", 5.0));
    params.push_back(Num("CHSPE", "WIDTH", 0.7));
    DocPtr doc = Convert({{"M", params}}, 0.01);
    ASSERT_NE(doc, nullptr);
    BaseList2D* m = MaterialAt(doc.get(), 0);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Logged(c.found));
    EXPECT_DOUBLE_EQ(Param(m, 1021).GetFloat(), c.glowRadius);
    EXPECT_EQ(Logged("Error: Cannot find MatChannel: CHSPE\n"), !c.specular);
  }
}

// Enum names and parameters that only some versions know.
TEST_F(VersionTablesTest, EnumsAndParametersOfTheRecordsVersion) {
  std::vector<TestParam> v15 = Version(1, 5);
  v15.push_back(Text("CHCOL", "MODEL", "OrenNayar"));
  v15.push_back(Text("CHDIS", "TYPE", "RGBXYZTangent"));
  DocPtr doc = Convert({{"M", v15}});
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Param(MaterialAt(doc.get(), 0), 2110).GetInt32(), 1);
  EXPECT_EQ(Param(MaterialAt(doc.get(), 0), 3210).GetInt32(), 3);
  EXPECT_FALSE(Logged("Error: Not found enum value: CHDIS_TYPE\n"));

  g_log.clear();
  std::vector<TestParam> v12 = Version(1, 2);
  v12.push_back(Text("CHCOL", "MODEL", "OrenNayar"));
  v12.push_back(Text("CHDIS", "TYPE", "RGBXYZTangent"));
  doc = Convert({{"M", v12}});
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(Logged("Error: Cannot find MatParam: MODEL\n"));
  EXPECT_TRUE(Logged("Error: Not found enum value: CHDIS_TYPE\n"));
}

// 1_6 keeps the roughness on the reflectance layer itself, later versions in sub-shaders; only
// 1_8 knows the variation shader's tile offsets.
TEST_F(VersionTablesTest, ShaderParametersOfTheRecordsVersion) {
  struct Case {
    Int32 sub;
    bool layerRoughness, tileOffset;
  };
  const Case cases[] = {{6, true, false}, {7, false, false}, {8, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    g_log.clear();
    std::vector<TestParam> params = Version(1, c.sub);
    for (TestParam p : {Text("CHRFL", "RLS", "30"), Text("RLS", "REFLAYER", "32", 30), Num("RefLayer", "AMOUNT", 0.5, 32),
                        Num("RefLayer", "WIDTHROUGH", 0.4, 32), Text("CHCOL", "TEXTURE", "20"),
                        Num("ShVariation", "UVWTILOFFX", 0.3, 20), Num("ShVariation", "UVWTILOFFY", 0.6, 20)})
      params.push_back(p);
    DocPtr doc = Convert({{"M", params}});
    ASSERT_NE(doc, nullptr);
    auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetReflectionLayerCount(), 1);
    const Int32 base = (m->GetReflectionLayerByIndex(0)->GetLayerId() + 1024) * 512;
    EXPECT_DOUBLE_EQ(Param(m, base + 82).GetFloat(), 0.5);
    EXPECT_EQ(Logged("Error: not found ShaderParam: 'REFLAYER'-'WIDTHROUGH'\n"), !c.layerRoughness);
    BaseList2D* variation = m->GetLinkedNode(8000);
    ASSERT_NE(variation, nullptr);
    EXPECT_EQ(variation->GetType(), 1033825);
    EXPECT_EQ(variation->GetDataInstance()->GetFloat(40008) == 0.3, c.tileOffset);
    EXPECT_EQ(variation->GetDataInstance()->GetFloat(40009) == 0.6, c.tileOffset);
    EXPECT_EQ(Logged("Error: not found ShaderParam: 'SHVARIATION'-'UVWTILOFFX'\n"), !c.tileOffset);
  }
}

// Reflectance layers are named by the parameter that named them before 1_6 (the channel's own
// REFLAYER1, REFLAYER2 and REFLAYERT, all naming RefLayer roots), by their kind and count from 1_6
// on (one list naming a RefLayerT root between two RefLayer roots: the transparency layer, counted
// second). Each layer is told by its amount, read back from the written file.
TEST_F(VersionTablesTest, ReflectanceLayerNamesOfTheRecordsVersion) {
  struct Case {
    Int32 sub;
    std::vector<TestParam> layers;
    std::map<std::string, double> amounts;  // of the layers other than the transparency layer, by name
  };
  const Case cases[] = {
      {5,
       {Text("CHRFL", "REFLAYER1", "31"), Text("CHRFL", "REFLAYER2", "32"), Text("CHRFL", "REFLAYERT", "33"),
        Num("RefLayer", "AMOUNT", 0.125, 31), Num("RefLayer", "AMOUNT", 0.25, 32), Num("RefLayer", "AMOUNT", 0.5, 33)},
       {{"Layer 1", 0.125}, {"Layer 2", 0.25}}},
      {6,
       {Text("CHRFL", "RLS", "30"), Text("RLS", "REFLAYER", "32,31,33", 30), Num("RefLayerT", "STATE", 1, 31),
        Num("RefLayer", "AMOUNT", 0.125, 32), Num("RefLayer", "AMOUNT", 0.25, 33)},
       {{"Layer 1", 0.125}, {"Layer 3", 0.25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    g_log.clear();
    std::vector<TestParam> params = Version(1, c.sub);
    params.insert(params.end(), c.layers.begin(), c.layers.end());
    DocPtr doc = Convert({{"M", params}});
    ASSERT_NE(doc, nullptr);
    auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
    EXPECT_EQ(LayerName(m->GetTransparencyReflectionLayer()), " * Transparency *");
    std::map<std::string, double> amounts;
    for (Int32 i = 0; i < m->GetReflectionLayerCount(); ++i) {
      const XReflectionLayer* layer = m->GetReflectionLayerByIndex(i);
      amounts[LayerName(layer)] = Param(m, (layer->GetLayerId() + 1024) * 512 + 82).GetFloat();
    }
    EXPECT_EQ(amounts, c.amounts);
    for (const std::string& line : g_log)
      EXPECT_EQ(line.rfind("Warning: Invalid Reflection Shader", 0), std::string::npos) << line;
  }
}


// The layer type's preset is applied over the layer's values, the record's included: 1_6 sets the
// layer's own width, later versions name a width sub-shader preset in the layer's place. A type
// without a preset keeps what the record gave.
TEST_F(VersionTablesTest, LayerTypePresetOverTheRecordsValues) {
  struct Case {
    Int32 sub;
    const char* type;  // empty: the table's default, SpecularBlinnLegacy
    Int32 typeValue;
    double width;
    bool specularPreset;  // add blend, additive attenuation, no reflection strength
    bool ownWidth = true;  // the record gives a width
  };
  const Case cases[] = {
      {6, "", 1, 0.5, true},           {7, "", 1, 0.5, true},           {8, "", 1, 0.5, true},
      {9, "", 1, 0.5, true},           {6, "", 1, 0.5, true, false},    {9, "", 1, 0.5, true, false},
      {6, "Anisotropic", 6, 0.5, false}, {9, "Anisotropic", 6, 0.5, false},
      {6, "Beckmann", 2, 0.4, false},  {9, "Beckmann", 2, 0.4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + " " + c.type);
    g_log.clear();
    std::vector<TestParam> params = Version(1, c.sub);
    for (TestParam p :
         {Text("CHRFL", "RLS", "30"), Text("RLS", "REFLAYER", "32", 30), Num("RefLayer", "AMOUNT", 0.5, 32)})
      params.push_back(p);
    if (*c.type) params.push_back(Text("RefLayer", "TYPE", c.type, 32));
    if (c.ownWidth && c.sub == 6) {
      params.push_back(Num("RefLayer", "WIDTHROUGH", 0.4, 32));
    } else if (c.ownWidth) {
      params.push_back(Text("RefLayer", "RLWR", "33", 32));
      params.push_back(Num("RLWRS", "WIDTHROUGH", 0.4, 33));
    }
    DocPtr doc = Convert({{"M", params}});
    ASSERT_NE(doc, nullptr);
    auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
    ASSERT_NE(m, nullptr);
    const Int32 base = OnlyLayerBase(m);
    EXPECT_EQ(Param(m, base + 16).GetInt32(), c.typeValue);
    EXPECT_DOUBLE_EQ(Param(m, base + 32).GetFloat(), c.width);
    EXPECT_DOUBLE_EQ(Param(m, base + 82).GetFloat(), 0.5);
    if (c.specularPreset) {
      EXPECT_EQ(Param(m, base + 20).GetInt32(), 1);
      EXPECT_EQ(Param(m, base + 17).GetInt32(), 3);
      EXPECT_DOUBLE_EQ(Param(m, base + 36).GetFloat(), 0.0);
    }
    // The root's transparency-layer slot is left empty here, which is reported.
    for (const std::string& line : g_log) {
      if (line != "Error: Root Reflections layer type is wrong: RLS_REFLAYERT\n") {
        EXPECT_EQ(line.rfind("Error:", 0), std::string::npos) << line;
      }
    }
  }
}

// 1_2 keeps specular settings on the material itself (CHSPE, and the specular model as CHILL
// "Model"); they reach the file as the material's specular layer, and read back as the record
// gave them.
TEST_F(VersionTablesTest, LegacySpecularOfVersion12ReachesTheFile) {
  struct Case {
    const char* model;
    Int32 modelValue;  // enum 105
    const char* mode;
    Int32 modeValue;  // 1018 as the layer gives it back: 0 plastic, 1 metal, 2 coloured
  };
  const Case cases[] = {{"Phong", 0, "Plastic", 0}, {"Blinn", 1, "Metal", 1}, {"Phong", 0, "Colored", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    g_log.clear();
    std::vector<TestParam> params = Version(1, 2);
    for (TestParam p : {Num("CHSPE", "STATE", 1), Num("CHSPE", "WIDTH", 0.7), Num("CHSPE", "HEIGHT", 0.3),
                        Text("CHSPE", "MODE", c.mode), Text("CHILL", "MODEL", c.model)})
      params.push_back(p);
    DocPtr doc = Convert({{"M", params}});
    ASSERT_NE(doc, nullptr);
    auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(Param(m, 1016).GetFloat(), 0.7);
    EXPECT_DOUBLE_EQ(Param(m, 1017).GetFloat(), 0.3);
    EXPECT_EQ(Param(m, 1134).GetInt32(), c.modelValue);
    EXPECT_EQ(Param(m, 1018).GetInt32(), c.modeValue);
    for (const std::string& line : g_log) EXPECT_EQ(line.rfind("Error:", 0), std::string::npos) << line;
  }

  // Without either legacy channel the new material's own specular layer stays.
  std::vector<TestParam> params = Version(1, 2);
  params.push_back(Num("CHCOL", "BRIGHTNESS", 0.5));
  DocPtr doc = Convert({{"M", params}});
  ASSERT_NE(doc, nullptr);
  auto* m = static_cast<Material*>(MaterialAt(doc.get(), 0));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->GetReflectionLayerCount(), 1);
  const XReflectionLayer* layer = m->GetReflectionLayerByIndex(0);
  EXPECT_EQ(layer->GetLayerId(), 4);
  EXPECT_EQ(Param(m, (4 + 1024) * 512 + 16).GetInt32(), 1);
}

}  // namespace
}  // namespace mftest
