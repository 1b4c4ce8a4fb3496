// Materials inside a saved document: several materials with shaders and a three-layer
// reflectance are written, loaded and written again with identical bytes.
#include <gtest/gtest.h>

#include "c4d_basedocument.h"
#include "c4d_baseshader.h"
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
  doc->InsertMaterial(brick);

  Material* plain = static_cast<Material*>(Material::Alloc());
  plain->SetChannelState(6, true);
  plain->SetName(String("Plain"));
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
  BaseList2D* grass = back->GetNext()->GetNext();
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->GetType(), 1028461);

  // The material list is written again byte for byte.
  EXPECT_TRUE(hfbytes::SameBytes(MaterialList(first), MaterialList(SaveCheckedScene(loaded))));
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
