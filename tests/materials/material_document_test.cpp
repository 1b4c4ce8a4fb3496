// Materials inside a saved document: several materials with shaders (a layer shader with its
// layer data, a gradient, a spline) and a three-layer reflectance are written, loaded and written
// again with identical bytes.
#include <gtest/gtest.h>

#include "c4d_basedocument.h"
#include "c4d_baseshader.h"
#include "c4d_blendlayer.h"
#include "c4d_blendlayer_effects.h"
#include "c4d_gradient.h"
#include "c4d_layershader.h"
#include "c4d_splinedata.h"
#include "c4d_datetime.h"
#include "c4d_docsave.h"
#include "c4d_guid.h"
#include "material_fixture.h"

namespace mattest {
namespace {

Int64 FixedClock(void*) { return 1614834367; }

Bool FixedGuid(void*, UChar (&bytes)[16]) {
  for (int i = 0; i < 16; ++i) bytes[i] = UChar(0x30 + i);
  return true;
}

using memfile::LoadScene;
using memfile::SaveCheckedScene;

// The document's material list chunk (110308), start to end.
Bytes MaterialList(const Bytes& file) {
  const auto items = hfbytes::Walk(file, 13, false);
  for (int i = 0; i < int(items.size()); ++i) {
    if (items[i].tag != 1 || items[i].chunkId != 110308) continue;
    Bytes chunk = hfbytes::ChunkBytes(file, items, i);
    if (!chunk.empty()) return chunk;
  }
  return Bytes();
}

constexpr Int32 kGradientShader = 1011100;
constexpr Int32 kSplineShader = 1011124;
// Container id the gradient and spline values are kept under in their shaders.
constexpr Int32 kCurveValue = 1000;

// Layer data: a folder holding a brightness/contrast effect, and a posterize effect after it.
GeData LayerValue() {
  auto* layers = static_cast<CBlendLayers*>(BlendDataTypeClass::AllocData());
  EXPECT_NE(layers, nullptr);
  if (!layers) return GeData();
  auto* folder = static_cast<BlendFolder*>(layers->AddLayer(BLENDLAYER_FOLDER, 7, true));
  EXPECT_NE(folder, nullptr);
  if (folder) {
    folder->SetParameter(BLENDLAYER_STRENGTH, GeData(0.75));
    BlendLayer* bc = folder->GetChildren()->AddLayer(BLENDLAYER_BC, 8, true);
    EXPECT_NE(bc, nullptr);
    if (bc) bc->SetParameter(BLENDBC_CONTRAST, GeData(-0.5));
  }
  BlendLayer* posterize = layers->AddLayer(BLENDLAYER_POSTERIZE, 9, true);
  EXPECT_NE(posterize, nullptr);
  if (posterize) posterize->SetActive(false);
  GeData value(CUSTOMDATATYPE_BLEND, layers);
  BlendDataTypeClass::FreeData(layers);
  return value;
}

GeData GradientValue() {
  Gradient g;
  GradientKnotData knot;
  knot.col = Vector(0.2, 0.4, 0.6);
  knot.pos = 0.25;
  knot.interpolation = GRADIENT_INTERPOLATION_LINEARKNOT;
  g.InsertKnot(knot);
  knot.col = Vector(1.0, 0.5, 0.0);
  knot.pos = 0.9;
  knot.bias = 0.3;
  g.InsertKnot(knot);
  return GeData(CUSTOMDATATYPE_GRADIENT, &g);
}

GeData SplineValue() {
  SplineData s;
  s.SetSineKnots(4);
  s.InsertKnot(0.4, 0.2);
  return GeData(CUSTOMDATATYPE_SPLINE, &s);
}

// The custom value of a shader's container compares equal to the expected one.
void ExpectSameValue(const BaseList2D* shader, Int32 id, const GeData& expected) {
  ASSERT_NE(shader, nullptr);
  const GeData& back = shader->GetDataContainer().GetData(id);
  EXPECT_EQ(back.GetType(), expected.GetType()) << id;
  EXPECT_TRUE(back == expected) << id;
}

// Bytes taken by the texts lying directly in payload chunks (110064).
std::size_t PayloadTextBytes(const Bytes& file) {
  std::size_t n = 0;
  for (const hfbytes::Item& item : hfbytes::Walk(file, 13, false))
    if (item.tag == 130 && !item.chunkPath.empty() && item.chunkPath.back() == CHUNK_SHADERDATA) n += item.size;
  return n;
}

class MaterialDocument : public testing::Test {
 protected:
  void SetUp() override {
    SetTimeSource(&FixedClock, nullptr);
    SetGuidSource(&FixedGuid, nullptr);
  }
  void TearDown() override {
    ResetTimeSource();
    ResetGuidSource();
  }
};

TEST_F(MaterialDocument, SeveralMaterialsRoundTrip) {
  for (Int32 type : {CUSTOMDATATYPE_BLEND, CUSTOMDATATYPE_GRADIENT, CUSTOMDATATYPE_SPLINE})
    ASSERT_NE(FindCustomDataTypeHandlers(type), nullptr) << type;
  const GeData layerData = LayerValue();
  const GeData gradient = GradientValue();
  const GeData spline = SplineValue();
  ASSERT_EQ(layerData.GetType(), CUSTOMDATATYPE_BLEND);
  ASSERT_EQ(gradient.GetType(), CUSTOMDATATYPE_GRADIENT);
  ASSERT_EQ(spline.GetType(), CUSTOMDATATYPE_SPLINE);

  BaseDocument* doc = NewSceneDocument();
  ASSERT_NE(doc, nullptr);

  Material* brick = static_cast<Material*>(Material::Alloc());
  brick->SetName(String("Brick"));
  brick->GetChannelBitmapShader(8000, Filename("brick.jpg"));
  brick->ClearReflectionLayers();
  for (int i = 0; i < 2; ++i) {
    XReflectionLayer* layer = brick->AddReflectionLayer();
    ASSERT_NE(layer, nullptr);
    brick->SetParameter(Setting(layer->GetLayerId(), 193), GeData(Int32(2 + i)));
  }
  BaseShader* noise = brick->CreateChannelShader(Setting(brick->GetReflectionLayerByIndex(0)->GetLayerId(), 67), 1011116);
  ASSERT_NE(noise, nullptr);
  ASSERT_EQ(brick->GetReflectionLayerCount(), 2);  // three layers with the transparency layer
  // A layer shader in a channel of its own, with a gradient shader as its child.
  BaseShader* layered = brick->CreateChannelShader(8001, SHADER_LAYER);
  ASSERT_NE(layered, nullptr);
  layered->SetName(String("Layers"));
  layered->GetDataContainer().SetData(LAYERSHADER_LAYERS, layerData);
  BaseShader* ramp = BaseShader::Alloc(kGradientShader);
  ASSERT_NE(ramp, nullptr);
  ramp->GetDataContainer().SetData(kCurveValue, gradient);
  ramp->InsertUnderLast(layered);
  doc->InsertMaterial(brick);

  Material* plain = static_cast<Material*>(Material::Alloc());
  plain->SetChannelState(6, true);
  plain->SetName(String("Plain"));
  BaseShader* curve = plain->CreateChannelShader(8005, kSplineShader);
  ASSERT_NE(curve, nullptr);
  curve->GetDataContainer().SetData(kCurveValue, spline);
  doc->InsertMaterial(plain);
  BaseMaterial* lawn = BaseMaterial::Alloc(1028461);
  lawn->SetName(String("Lawn"));
  doc->InsertMaterial(lawn);

  const Bytes first = SaveCheckedScene(doc);
  BaseDocument* loaded = LoadScene(first);
  ASSERT_NE(loaded, nullptr);

  Material* back = dynamic_cast<Material*>(loaded->GetFirstMaterial());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Text(back->GetName()), "Brick");
  EXPECT_EQ(LayerNames(*back), LayerNames(*brick));
  EXPECT_NE(back->GetLinkedNode(8000), nullptr);
  const Int32 top = back->GetReflectionLayerByIndex(0)->GetLayerId();
  EXPECT_NE(back->GetDataContainer().GetLink(Setting(top, 67)), nullptr);
  BaseList2D* layeredBack = back->GetLinkedNode(8001);
  ASSERT_NE(layeredBack, nullptr);
  EXPECT_EQ(layeredBack->GetType(), SHADER_LAYER);
  ExpectSameValue(layeredBack, LAYERSHADER_LAYERS, layerData);
  ExpectSameValue(static_cast<BaseList2D*>(layeredBack->GetDown()), kCurveValue, gradient);
  Material* plainBack = dynamic_cast<Material*>(back->GetNext());
  ASSERT_NE(plainBack, nullptr);
  ExpectSameValue(plainBack->GetLinkedNode(8005), kCurveValue, spline);
  BaseList2D* grass = back->GetNext()->GetNext();
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->GetType(), 1028461);

  // The material list is written again byte for byte. Elsewhere only the texts of payload chunks
  // of nodes made in memory may differ once read back; from the first reload on the whole file
  // is stable.
  const Bytes second = SaveCheckedScene(loaded);
  EXPECT_TRUE(hfbytes::SameBytes(MaterialList(first), MaterialList(second)));
  EXPECT_FALSE(MaterialList(second).empty());
  EXPECT_EQ(first.size() - second.size(), PayloadTextBytes(first) - PayloadTextBytes(second));
  BaseDocument* reloaded = LoadScene(second);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(second, SaveCheckedScene(reloaded)));
  FreeSceneDocument(reloaded);
  FreeSceneDocument(loaded);
  FreeSceneDocument(doc);
}

TEST_F(MaterialDocument, UnnamedStandardMaterialLoadsAsMat) {
  BaseDocument* doc = NewSceneDocument();
  doc->InsertMaterial(Material::Alloc());
  BaseDocument* loaded = LoadScene(SaveCheckedScene(doc));
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->GetFirstMaterial(), nullptr);
  EXPECT_EQ(Text(loaded->GetFirstMaterial()->GetName()), "Mat");
  FreeSceneDocument(loaded);
  FreeSceneDocument(doc);
}

}  // namespace
}  // namespace mattest
