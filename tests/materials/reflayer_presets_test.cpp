// Presets of reflectance layers: indices of refraction, cloth presets, the sRGB transfer and the
// colour mix.
#include <gtest/gtest.h>

#include <algorithm>

#include "c4d_baseshader.h"
#include "material_fixture.h"

namespace mattest {
namespace {

// Checks the numeric side of reflectance layers: preset lookups, colour conversion, colour mixing,
// and the offset tables used to copy settings and find shader links. The static functions are fed
// plain values. The other tests start from a new material, whose layers 3 and 4 keep their
// settings in the material's container under ids that Setting builds from layer and offset.
// ConvertSRGB is tested itself and also computes the expected cloth colour, so an error there can
// surface in both places. ExpectNear compares each component with an absolute tolerance, so a
// failure names the axis.
void ExpectNear(const Vector& actual, const Vector& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The numbers 0, 18 and -1 all give 1.0, an index that bends no light, and 4 and 7 share one
// value.
TEST(ReflectionPresets, IndexOfRefraction) {
  const std::pair<Int32, Float> cases[] = {{0, 1.0},  {1, 1.635},    {3, 2.417},  {4, 1.605}, {7, 1.605},
                                           {6, 1.51714}, {15, 1.33283}, {17, 1.356}, {18, 1.0},  {-1, 1.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(XReflectionLayer::GetPresetIOR(c.first), c.second) << c.first;
}

TEST(ReflectionPresets, SrgbTransfer) {
  Vector out;
  XReflectionLayer::ConvertSRGB(out, Vector(-0.5, 0.0, 1.0), 1);
  ExpectNear(out, Vector(-0.5, 0.0, 1.0), 1e-12);
  XReflectionLayer::ConvertSRGB(out, Vector(0.002, 0.5, 0.04045), 1);
  ExpectNear(out, Vector(0.002 * 12.92, 0.7353569830524495, 0.222205501683302), 1e-9);
  XReflectionLayer::ConvertSRGB(out, Vector(0.04045, -1.0, 0.5), 2);
  ExpectNear(out, Vector(0.04045 / 12.92, -1.0, 0.21404114048223255), 1e-12);
  XReflectionLayer::ConvertSRGB(out, Vector(3.0, 4.0, 5.0), 7);
  EXPECT_EQ(out, Vector(3.0, 4.0, 5.0));
}

// With white mixed into 0.25, mode 0 blends to 0.25 + 0.5 x 0.75 = 0.625, mode 1 adds to 0.25 +
// 0.5 = 0.75, and mode 2 subtracts to 1 - 0.25 = 0.75. Mode 1 is not clamped, as the last
// component reaches 1.5.
TEST(ReflectionPresets, ColorMixModes) {
  const Vector w(1.0, 1.0, 1.0);
  struct Case {
    Int32 mode;
    Float amount;
    Vector expected;
  };
  const Case cases[] = {{0, 0.5, Vector(0.625, 0.75, 1.0)},
                        {1, 0.5, Vector(0.75, 1.0, 1.5)},
                        {2, 1.0, Vector(0.75, 0.5, 0.0)},
                        {3, 0.5, Vector(0.125, 0.25, 0.5)},
                        {4, 0.5, Vector(0.25, 0.5, 1.0)}};
  for (const Case& c : cases) {
    // MixColor writes its result into v as well as out, so v is built anew for each case; a shared
    // one would carry one mode's result into the next.
    Vector v(0.25, 0.5, 1.0), out;
    XReflectionLayer::MixColor(out, w, v, c.mode, c.amount);
    ExpectNear(out, c.expected, 1e-12);
    EXPECT_EQ(v, out) << c.mode;
  }
}

TEST(ReflectionPresets, NewLayerHoldsEncodedPresetOne) {
  MaterialPtr m = NewMaterial();
  const BaseContainer& c = m->GetDataContainer();
  // The wide tolerance allows for expected colours given to only three or four digits.
  ExpectNear(c.GetVector(Setting(4, 232)), Vector(0.0838, 0.0973, 0.127), 5e-4);
  ExpectNear(c.GetVector(Setting(4, 235)), Vector(0.6291, 0.6291, 0.6291), 5e-4);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(4, 225)), 0.3);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(4, 224)), 1.0);  // preset 1, not the plain default 0.0
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(4, 197)), 0.01);
}

TEST(ReflectionPresets, ClothPresetsReplaceTheirSettings) {
  MaterialPtr m = NewMaterial();
  XReflectionLayer* layer = m->GetReflectionLayerById(4);
  BaseContainer& c = m->GetDataContainer();
  // The link has to be filled first; only then does the null link after the preset show that the
  // preset cleared it.
  BaseList2D* linked = m->CreateChannelShader(Setting(4, 216), 5832);
  ASSERT_NE(linked, nullptr);

  layer->ApplyClothPreset(&c, nullptr, 3);
  EXPECT_EQ(c.GetInt32(Setting(4, 193)), 3);
  EXPECT_EQ(c.GetInt32(Setting(4, 194)), 1);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(4, 225)), 0.6);
  EXPECT_EQ(c.GetLink(Setting(4, 216)), nullptr);
  Vector encoded;
  XReflectionLayer::ConvertSRGB(encoded, Vector(0.57, 0.95, 0.68), 1);
  ExpectNear(c.GetVector(Setting(4, 235)), encoded, 1e-12);

  // Numbers without a preset store only the number; the colours are not encoded again.
  c.SetFloat(Setting(4, 196), 0.77);
  // The same layer goes through all three numbers, so 194 and the colour must survive from preset
  // 3 and 0.77 from the line above. A second encoding would show clearly: 0.57 is stored as about
  // 0.78 and would become about 0.90.
  for (Int32 p : {0, 7, -3}) {
    layer->ApplyClothPreset(&c, nullptr, p);
    EXPECT_EQ(c.GetInt32(Setting(4, 193)), p);
    EXPECT_EQ(c.GetInt32(Setting(4, 194)), 1);
    EXPECT_DOUBLE_EQ(c.GetFloat(Setting(4, 196)), 0.77);
    ExpectNear(c.GetVector(Setting(4, 235)), encoded, 1e-12);
  }
}

TEST(ReflectionPresets, CopyListAndLinkList) {
  Int32 count = 0;
  const Int32* offsets = GetReflectionLayerCopyOffsets(count);
  ASSERT_EQ(count, 122);
  EXPECT_EQ(offsets[0], 16);
  // 97, 98, 111 and only then 99 .. 110.
  const Int32* at97 = std::find(offsets, offsets + count, 97);
  EXPECT_EQ(at97[1], 98);
  EXPECT_EQ(at97[2], 111);
  EXPECT_EQ(at97[3], 99);
  // Offset 186 is absent from the copy list, so the search runs to the end.
  EXPECT_EQ(std::find(offsets, offsets + count, 186), offsets + count);
  EXPECT_EQ(offsets[count - 1], 244);

  // This call overwrites count, so checks on the first table that need its length must come before
  // it.
  const Int32* links = GetReflectionLayerLinkOffsets(count);
  ASSERT_EQ(count, 33);
  EXPECT_EQ(links[4], 58);
  EXPECT_EQ(links[8], 67);
  EXPECT_EQ(links[32], 239);
}

// The shaders are created in the reverse of the order expected back, so creation order cannot pass
// for link order. Links without a shader add nothing: two layers with 33 link offsets each yield
// just three entries.
TEST(ReflectionPresets, CollectShadersInLinkOrder) {
  MaterialPtr m = NewMaterial();
  BaseList2D* a = m->CreateChannelShader(Setting(3, 83), 5832);
  BaseList2D* b = m->CreateChannelShader(Setting(4, 67), 5832);
  BaseList2D* c = m->CreateChannelShader(Setting(4, 40), 5832);
  ReflectionShaderArray shaders;
  m->CollectReflectionShaders(shaders);
  ASSERT_EQ(shaders.GetCount(), 3);
  // Layer 4 comes first in the list; within a layer 40 precedes 67.
  EXPECT_EQ(shaders[0], c);
  EXPECT_EQ(shaders[1], b);
  EXPECT_EQ(shaders[2], a);
}

}  // namespace
}  // namespace mattest
