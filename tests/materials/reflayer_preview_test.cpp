// A reflectance layer's preview setting is answered by the material with a preview value that
// names the layer and the material.
#include "c4d_previewdata.h"
#include "material_fixture.h"

namespace mattest {
namespace {

PreviewData* PreviewOf(GeData& value) {
  return static_cast<PreviewData*>(value.GetValuePointer(CUSTOMDATATYPE_PREVIEW));
}

TEST(ReflectionLayerPreview, MaterialHandsOutTheLayersPreview) {
  MaterialPtr m = NewMaterial();
  XReflectionLayer* layer = m->AddReflectionLayer();
  ASSERT_NE(layer, nullptr);
  const Int32 id = Setting(layer->GetLayerId(), 3);
  EXPECT_EQ(m->GetDataContainer().GetValuePointer(id, CUSTOMDATATYPE_PREVIEW), nullptr);

  GeData value;
  ASSERT_TRUE(m->GetParameter(ParameterPath(id), value, 0));
  PreviewData* preview = PreviewOf(value);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetMode(), 999);
  EXPECT_EQ(preview->GetNumber(), 2002);
  EXPECT_EQ(preview->GetIndexB(), layer->GetLayerId());
  EXPECT_EQ(preview->GetSecondNodeSource(), m.get());
  EXPECT_NE(m->GetDataContainer().GetValuePointer(id, CUSTOMDATATYPE_PREVIEW), nullptr);  // stored first

  // Setting it keeps the given settings in the stored preview; reading it back names the layer
  // again.
  preview->SetMode(4);
  ASSERT_TRUE(m->SetParameter(ParameterPath(id), value, 0));
  GeData again;
  ASSERT_TRUE(m->GetParameter(ParameterPath(id), again, 0));
  ASSERT_NE(PreviewOf(again), nullptr);
  EXPECT_EQ(PreviewOf(again)->GetMode(), 4);
  EXPECT_EQ(PreviewOf(again)->GetIndexB(), layer->GetLayerId());
  EXPECT_EQ(PreviewOf(again)->GetSecondNodeSource(), m.get());
}

}  // namespace
}  // namespace mattest
