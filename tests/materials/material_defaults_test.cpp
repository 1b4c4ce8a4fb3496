// Container defaults of new materials: which entries, of which kind and value, in which order
// (the order is the saved order).
#include <gtest/gtest.h>

#include <vector>

#include "material_fixture.h"

namespace mattest {
namespace {

struct Entry {
  Int32 id;
  Int32 type;
  Float value;  // Int32 and Float entries
};

constexpr Int32 I = GeDataType::Int32;
constexpr Int32 F = GeDataType::Float;

const std::vector<Entry> kBaseEntries = {
    {1100, I, 1},   {1101, I, 1},   {1102, F, 1.0}, {1112, F, 1.0}, {1115, F, 1.0},  {1116, F, 1.0},
    {1114, F, 1.0}, {1113, F, 1.0}, {1108, I, 1},   {1109, I, 1},   {1110, F, 10.0}, {1111, F, 100.0},
    {1118, I, 0},   {1180, I, 0},   {1117, I, 0},   {1119, I, 128}, {1103, F, 0.65}, {1105, F, 1.0},
    {1106, I, 0},   {1107, I, 0},   {500, I, 0},    {501, I, 0},
};

void ExpectEntries(const BaseContainer& c, Int32 from, const std::vector<Entry>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Entry& e = expected[i];
    SCOPED_TRACE(testing::Message() << "entry " << from + Int32(i) << " id " << e.id);
    ASSERT_EQ(c.GetIndexId(from + Int32(i)), e.id);
    const GeData* v = c.GetIndexData(from + Int32(i));
    ASSERT_EQ(v->GetType(), e.type);
    if (e.type == I) {
      EXPECT_EQ(v->GetInt32(), Int32(e.value));
    }
    if (e.type == F) {
      EXPECT_DOUBLE_EQ(v->GetFloat(), e.value);
    }
  }
}

TEST(MaterialDefaults, PluginMaterialHoldsTheCommonEntriesOnly) {
  BaseMaterialPtr m(BaseMaterial::Alloc(1028461));
  ASSERT_TRUE(m);
  ExpectEntries(m->GetDataContainer(), 0, kBaseEntries);
  EXPECT_EQ(m->GetDataContainer().GetIndexId(Int32(kBaseEntries.size())), -1);
}

TEST(MaterialDefaults, StandardMaterialEntryOrder) {
  MaterialPtr m = NewMaterial();
  const BaseContainer& c = m->GetDataContainer();
  ExpectEntries(c, 0, kBaseEntries);

  // Ids after the common entries, up to the reflectance entries, in saved order.
  const std::vector<Int32> ids = {
      8000, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8001, 8012, 3300, 3302, 3303, 3304, 3306, 3305,
      2100, 2101, 2102, 2103, 2110, 1135, 1138, 1136, 2200, 2201, 2202, 2300, 2301, 2302, 2303, 2400, 2401,
      2402, 2403, 2500, 2501, 2502, 2503, 2600, 2601, 2602, 2603, 2700, 2701, 2900, 3100, 3101, 3102, 3103,
      3200, 3201, 8020, 1122, 1123, 1121, 8100, 8021, 8101, 8102, 1132, 1133, 1131, 8022, 8110, 1000, 1001,
      1002, 1003, 2404, 1004, 1005, 2405, 2406, 2407, 2408, 1006, 1007, 1028, 1008, 1009, 10110, 10111, 1010,
      1011, 1012, 1027, 1016, 1017, 1137, 1139, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 3202,
      3203, 3205, 3206, 3207, 3208, 3209, 3211, 3212, 3213, 3210, 3220, 3221, 3222, 3223, 1014, 1013, 2050,
      2051, 2052, 2053, 2055, 2057, 2059, 2060, 2063, 2058, 2064, 3224, 3225, 3226, 32928, 33008, 33023,
      32944, 32960, 32976, 33010};
  const Int32 first = Int32(kBaseEntries.size());
  for (std::size_t i = 0; i < ids.size(); ++i)
    ASSERT_EQ(c.GetIndexId(first + Int32(i)), ids[i]) << "position " << first + Int32(i);

  // A few values of the groups.
  EXPECT_EQ(c.GetData(8000).GetType(), GeDataType::BaseLink);
  EXPECT_EQ(c.GetVector(2100), Vector(0.8, 0.8, 0.8));
  EXPECT_EQ(c.GetFloat(2501), 0.0);
  EXPECT_EQ(c.GetInt32(2603), 3);
  EXPECT_EQ(c.GetVector(1011), Vector(0.1, 0.1, 0.1));
  EXPECT_EQ(Text(c.GetString(3223)), "0 (GPU support not available)");
  EXPECT_EQ(c.GetInt32(3224), 256);
  EXPECT_EQ(c.GetInt32(33010), 2);

  // The layer settings follow: first the transparency layer's block (id 3), then the specular
  // layer's (id 4), each starting with its type.
  const Int32 afterReflectance = first + Int32(ids.size());
  EXPECT_EQ(c.GetIndexId(afterReflectance), Setting(3, 16));
  Int32 specularStart = -1;
  for (Int32 i = afterReflectance; c.GetIndexId(i) != -1; ++i) {
    if (c.GetIndexId(i) == Setting(4, 16)) {
      specularStart = i;
      break;
    }
    ASSERT_EQ(MaterialReflections::GetLayerIdOfParameter(c.GetIndexId(i)), 3);
  }
  ASSERT_GT(specularStart, afterReflectance);
  // Both blocks hold the same offsets in the same order.
  for (Int32 i = 0; i < specularStart - afterReflectance; ++i)
    EXPECT_EQ(MaterialReflections::GetLayerParameterIndex(c.GetIndexId(afterReflectance + i)),
              MaterialReflections::GetLayerParameterIndex(c.GetIndexId(specularStart + i)));
}

TEST(MaterialDefaults, LayerBlockOrderAndValues) {
  MaterialPtr m = NewMaterial();
  const BaseContainer& c = m->GetDataContainer();
  // The first offsets of a block in the order new layers write them.
  const Int32 start = c.FindIndex(Setting(3, 16));
  const std::vector<Int32> head = {16, 17, 20, 18, 19, 32, 33, 34, 35, 36, 37, 40, 41, 42, 43, 44, 45, 48};
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(c.GetIndexId(start + Int32(i)), Setting(3, head[i]));
  // The block ends with the Fresnel and sampling settings.
  const Int32 tail = c.FindIndex(Setting(3, 244));
  EXPECT_EQ(c.GetIndexId(tail - 1), Setting(3, 242));
  EXPECT_EQ(c.GetIndexId(tail - 3), Setting(3, 186));
  EXPECT_EQ(c.GetIndexId(tail + 1), Setting(4, 16));

  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(3, 105)), 1.5707963267948966);
  EXPECT_EQ(c.GetInt32(Setting(3, 101)), 6);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(3, 150)), 1.35);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(3, 181)), 0.001);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(3, 186)), 4.0);
  EXPECT_EQ(c.GetInt32(Setting(3, 193)), 1);
  EXPECT_EQ(c.GetInt32(Setting(3, 194)), 5);
  EXPECT_EQ(c.GetData(Setting(3, 67)).GetType(), GeDataType::BaseLink);
}

TEST(MaterialDefaults, LayerSettingIdsArePinned) {
  // (layer id + 1024) x 512 + offset, written out here so that a wrong rule shared by the library
  // and the test helper still shows.
  const struct {
    Int32 layer;
    Int32 offset;
    Int32 id;
  } cases[] = {{3, 16, 525840}, {3, 244, 526068}, {4, 193, 526529}, {5, 67, 526915}, {18, 244, 533748}};
  MaterialPtr m = NewMaterial();
  const BaseContainer& c = m->GetDataContainer();
  // The blocks appear with their layers.
  EXPECT_LT(c.FindIndex(526915), 0);
  EXPECT_LT(c.FindIndex(533748), 0);
  for (Int32 i = 0; i < 14; ++i) ASSERT_NE(m->AddReflectionLayer(), nullptr) << i;
  for (const auto& k : cases) {
    ASSERT_NE(m->GetReflectionLayerById(k.layer), nullptr) << k.layer;
    EXPECT_GE(c.FindIndex(k.id), 0) << k.id;
    EXPECT_EQ(MaterialReflections::GetLayerIdOfParameter(k.id), k.layer) << k.id;
    EXPECT_EQ(MaterialReflections::GetLayerParameterIndex(k.id), k.offset) << k.id;
    EXPECT_EQ(Setting(k.layer, k.offset), k.id) << k.id;
  }
  EXPECT_EQ(c.GetData(526915).GetType(), GeDataType::BaseLink);
  EXPECT_EQ(c.GetInt32(525824 + 193), 1);  // the transparency layer's value at offset 193

  // A value set through the material's parameter lands in the pinned entry.
  ASSERT_TRUE(m->SetParameter(526529, GeData(Int32(3))));
  EXPECT_EQ(c.GetInt32(526529), 3);
}

}  // namespace
}  // namespace mattest
