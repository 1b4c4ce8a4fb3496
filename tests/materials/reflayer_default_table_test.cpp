// Settings of new reflectance layers and the two preset tables, against the listing written from
// the format's tables (reflayer_default_rows.inc): every setting of a new layer and the order it
// is written in, every index-of-refraction preset and every cloth preset, in the node and in a
// saved document loaded again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "listed_values.h"
#include "material_fixture.h"

namespace mattest {
namespace {

using K = listed::Kind;

struct LayerSettingRow {
  Int32 offset;
  listed::Kind kind;
  double v[3];
  bool encoded;
};

struct IorPresetRow {
  Int32 number;
  const char* name;
  double value;
};

struct ClothPresetRow {
  Int32 number;
  const char* name;
  Int32 pattern;
  double reals[12];
  double colours[4][3];
};

#include "reflayer_default_rows.inc"

const Int32 kClothRealOffsets[12] = {196, 197, 198, 208, 209, 210, 211, 224, 225, 226, 227, 228};
const Int32 kClothLinkOffsets[8] = {216, 217, 218, 219, 236, 237, 238, 239};

// The sRGB encoding as the format defines it, written here apart from the library's.
double Encoded(double c) {
  if (c < 0.0) return c;
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Settings the material's own default layers give other values than a new layer
// (transparency layer 3 and specular layer 4).
struct Override {
  Int32 layer;
  Int32 offset;
  listed::Kind kind;
  double value;
};
const Override kMaterialLayerOverrides[] = {
    {3, 37, K::Real, 0.0}, {4, 16, K::Int, 1},    {4, 17, K::Int, 3},
    {4, 20, K::Int, 1},    {4, 32, K::Real, 0.5}, {4, 36, K::Real, 0.0},
};

const GeData* ValueAt(const BaseContainer& c, Int32 id) {
  const Int32 at = c.FindIndex(id);
  return at < 0 ? nullptr : c.GetIndexData(at);
}

// Compares a vector with tolerance: the encoded colours go through pow on both sides.
std::string VectorMismatch(const double (&expected)[3], const GeData* built) {
  const double v[3] = {expected[0], expected[1], expected[2]};
  if (built && built->GetType() == GeDataType::Vector) {
    const Vector& b = built->GetVector();
    if (std::fabs(b.x - v[0]) < 1e-12 && std::fabs(b.y - v[1]) < 1e-12 && std::fabs(b.z - v[2]) < 1e-12)
      return std::string();
  }
  return listed::Mismatch(K::Vec, v, nullptr, built);
}

// Every listed setting of the layer; the material's own changes of its default layers applied.
void ExpectListedSettings(const BaseContainer& c, Int32 layer, const char* where) {
  for (const LayerSettingRow& row : kLayerSettingRows) {
    const Int32 id = Setting(layer, row.offset);
    std::string diff;
    if (row.encoded) {
      const double expected[3] = {Encoded(row.v[0]), Encoded(row.v[1]), Encoded(row.v[2])};
      diff = VectorMismatch(expected, ValueAt(c, id));
    } else {
      LayerSettingRow expected = row;
      for (const Override& o : kMaterialLayerOverrides) {
        if (o.layer == layer && o.offset == row.offset) expected.v[0] = o.value;
      }
      diff = listed::Mismatch(expected.kind, expected.v, nullptr, ValueAt(c, id));
    }
    EXPECT_TRUE(diff.empty()) << where << ", layer " << layer << " offset " << row.offset << " (id " << id
                              << "): " << diff;
  }
}

// The layer's settings stand together, in the order a new layer writes them.
void ExpectWriteOrder(const BaseContainer& c, Int32 layer) {
  const Int32 start = c.FindIndex(Setting(layer, kLayerSettingOrder[0]));
  ASSERT_GE(start, 0) << "layer " << layer;
  Int32 at = start;
  for (Int32 offset : kLayerSettingOrder) {
    EXPECT_EQ(c.GetIndexId(at), Setting(layer, offset))
        << "layer " << layer << ": position " << at - start << " of its block is listed as offset " << offset;
    ++at;
  }
}

TEST(ReflectionLayerDefaultTable, NewLayersHoldEveryListedSettingInOrder) {
  MaterialPtr m = NewMaterial();
  ASSERT_NE(m->AddReflectionLayer(), nullptr);
  ASSERT_NE(m->GetReflectionLayerById(5), nullptr);
  const BaseContainer& c = m->GetDataContainer();
  for (Int32 layer : {3, 4, 5}) {
    ExpectListedSettings(c, layer, "new material");
    ExpectWriteOrder(c, layer);
  }
}

TEST(ReflectionLayerDefaultTable, SavedLayersReadBackWithTheListedSettings) {
  DocumentPtr doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  auto* material = static_cast<Material*>(Material::Alloc());
  ASSERT_NE(material, nullptr);
  ASSERT_TRUE(doc->InsertMaterial(material, nullptr));
  ASSERT_NE(material->AddReflectionLayer(), nullptr);
  DocumentPtr loaded(memfile::LoadScene(memfile::SaveCheckedScene(doc.get())));
  ASSERT_TRUE(loaded);
  ASSERT_NE(loaded->GetFirstMaterial(), nullptr);
  const BaseContainer& c = loaded->GetFirstMaterial()->GetDataContainer();
  for (Int32 layer : {3, 4, 5}) ExpectListedSettings(c, layer, "read back");
}

TEST(ReflectionLayerDefaultTable, IndexOfRefractionPresets) {
  MaterialPtr m = NewMaterial();
  const BaseContainer& c = m->GetDataContainer();
  for (const IorPresetRow& row : kIorPresetRows) {
    EXPECT_EQ(XReflectionLayer::GetPresetIOR(row.number), row.value) << "preset " << row.number << " " << row.name;
    // Choosing the preset on a layer stores its index at offset 150.
    ASSERT_TRUE(m->SetParameter(Setting(4, 146), GeData(row.number)));
    const std::string diff = listed::Mismatch(K::Real, &row.value, nullptr, ValueAt(c, Setting(4, 150)));
    EXPECT_TRUE(diff.empty()) << "preset " << row.number << " " << row.name << ", offset 150: " << diff;
  }
}

TEST(ReflectionLayerDefaultTable, ClothPresetsAsTheyAreSavedAndReadBack) {
  DocumentPtr doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  auto* material = static_cast<Material*>(Material::Alloc());
  ASSERT_NE(material, nullptr);
  ASSERT_TRUE(doc->InsertMaterial(material, nullptr));
  // One new layer per preset (ids 5 to 10), each given its preset through the material.
  std::vector<Int32> layers;
  for (const ClothPresetRow& row : kClothPresetRows) {
    ASSERT_NE(material->AddReflectionLayer(), nullptr);
    const Int32 layer = 4 + Int32(layers.size()) + 1;
    ASSERT_NE(material->GetReflectionLayerById(layer), nullptr);
    ASSERT_TRUE(material->SetParameter(Setting(layer, 193), GeData(row.number)));
    layers.push_back(layer);
  }
  DocumentPtr loaded(memfile::LoadScene(memfile::SaveCheckedScene(doc.get())));
  ASSERT_TRUE(loaded);
  ASSERT_NE(loaded->GetFirstMaterial(), nullptr);
  for (const BaseContainer* c : {&material->GetDataContainer(), &loaded->GetFirstMaterial()->GetDataContainer()}) {
    const char* where = c == &material->GetDataContainer() ? "in the node" : "read back";
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const ClothPresetRow& row = kClothPresetRows[i];
      const Int32 layer = layers[i];
      const std::string name = std::string(where) + ", preset " + std::to_string(row.number) + " " + row.name;
      const double number = row.number, pattern = row.pattern;
      std::string diff = listed::Mismatch(K::Int, &number, nullptr, ValueAt(*c, Setting(layer, 193)));
      EXPECT_TRUE(diff.empty()) << name << ", offset 193: " << diff;
      diff = listed::Mismatch(K::Int, &pattern, nullptr, ValueAt(*c, Setting(layer, 194)));
      EXPECT_TRUE(diff.empty()) << name << ", offset 194: " << diff;
      for (int k = 0; k < 12; ++k) {
        diff = listed::Mismatch(K::Real, &row.reals[k], nullptr, ValueAt(*c, Setting(layer, kClothRealOffsets[k])));
        EXPECT_TRUE(diff.empty()) << name << ", offset " << kClothRealOffsets[k] << ": " << diff;
      }
      for (int k = 0; k < 4; ++k) {
        const double expected[3] = {Encoded(row.colours[k][0]), Encoded(row.colours[k][1]),
                                    Encoded(row.colours[k][2])};
        diff = VectorMismatch(expected, ValueAt(*c, Setting(layer, 232 + k)));
        EXPECT_TRUE(diff.empty()) << name << ", offset " << 232 + k << ": " << diff;
      }
      for (Int32 offset : kClothLinkOffsets) {
        diff = listed::Mismatch(K::Link, nullptr, nullptr, ValueAt(*c, Setting(layer, offset)));
        EXPECT_TRUE(diff.empty()) << name << ", offset " << offset << ": " << diff;
      }
    }
  }
}

}  // namespace
}  // namespace mattest
