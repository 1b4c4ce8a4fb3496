// The layer list: adding, placing, finding, copying and comparing layers, the shader layer's link
// and the layer values addressed through the layer shader's description ids.
#include "c4d_baselist2d.h"
#include "c4d_baseshader.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"
#include "found.h"
#include "layer_fixture.h"

namespace layertest {
namespace {

// Layer ids of a list in order, folders followed by their children in brackets.
std::string Outline(const CBlendLayers* list) {
  std::string out;
  for (Int32 i = 0; i < list->GetCount(); ++i) {
    const BlendLayer* layer = list->GetLayer(i);
    if (!out.empty()) out += ' ';
    out += std::to_string(layer->GetLayerId());
    if (layer->GetType() == BLENDLAYER_FOLDER)
      out += "[" + Outline(static_cast<const BlendFolder*>(layer)->GetChildren()) + "]";
  }
  return out;
}

// 1 [2 [3] 4] 5, with 3 and 5 selected.
struct Nested {
  Nested() {
    outer = static_cast<BlendFolder*>(value->AddLayer(BLENDLAYER_FOLDER, 1, true));
    inner = static_cast<BlendFolder*>(outer->GetChildren()->AddLayer(BLENDLAYER_FOLDER, 2, true));
    deep = inner->GetChildren()->AddLayer(BLENDLAYER_CLAMP, 3, true);
    outer->GetChildren()->AddLayer(BLENDLAYER_BC, 4, true);
    last = value->AddLayer(BLENDLAYER_HSL, 5, true);
    deep->SetSelected(true);
    last->SetSelected(true);
  }
  BlendValue value;
  BlendFolder* outer;
  BlendFolder* inner;
  BlendLayer* deep;
  BlendLayer* last;
};

TEST(BlendLayerList, AddAppendsOrPutsFirst) {
  BlendValue value;
  value->AddLayer(BLENDLAYER_BC, 1, true);
  value->AddLayer(BLENDLAYER_CLIP, 2, true);
  BlendLayer* first = value->AddLayer(BLENDLAYER_CLAMP, 3, false);
  EXPECT_EQ(Outline(value.layers), "3 1 2");
  EXPECT_EQ(first->GetOwner(), value.layers);
  EXPECT_EQ(first->GetNext(), value->GetLayer(1));
  EXPECT_EQ(value->GetLayer(2)->GetNext(), nullptr);
  EXPECT_EQ(value->GetLayer(3), nullptr);
  EXPECT_EQ(value->GetLayer(-1), nullptr);
  // Many layers: the array grows as it goes.
  for (Int32 i = 0; i < 250; ++i) ASSERT_NE(value->AddLayer(BLENDLAYER_CLIP, 100 + i, i % 2 == 0), nullptr);
  EXPECT_EQ(value->GetCount(), 253);
  EXPECT_EQ(value->GetLayer(0)->GetLayerId(), 349);
  EXPECT_EQ(value->GetLayer(252)->GetLayerId(), 348);
}

TEST(BlendLayerList, FindAndSelectionGoDepthFirstOuterFirst) {
  Nested n;
  EXPECT_EQ(Outline(n.value.layers), "1[2[3] 4] 5");
  EXPECT_EQ(n.value->FindLayer(3), n.deep);
  EXPECT_EQ(n.value->FindLayer(5), n.last);
  EXPECT_EQ(n.value->FindLayer(9), nullptr);
  EXPECT_EQ(n.value->GetSelected(), n.deep);
  // The outer entry wins over its own children, also when they share its id.
  n.inner->SetSelected(true);
  EXPECT_EQ(n.value->GetSelected(), n.inner);
  n.deep->SetLayerId(2);
  EXPECT_EQ(n.value->FindLayer(2), n.inner);
  n.value->ClearSelection();
  EXPECT_EQ(n.value->GetSelected(), nullptr);
  EXPECT_FALSE(n.deep->IsSelected());
}

TEST(BlendLayerList, InsertDetachAndRemove) {
  Nested n;
  BlendLayer* loose = n.inner->GetChildren()->GetLayer(0);
  n.inner->GetChildren()->DetachLayer(loose);
  EXPECT_EQ(loose->GetOwner(), nullptr);
  EXPECT_EQ(Outline(n.value.layers), "1[2[] 4] 5");

  const struct {
    BlendLayer* anchor;
    Int32 mode;
    bool ok;
    const char* outline;
  } cases[] = {
      {n.last, BLENDLAYER_INSERT_BEFORE, true, "1[2[] 4] 3 5"},
      {n.last, BLENDLAYER_INSERT_AFTER, true, "1[2[] 4] 5 3"},
      {nullptr, BLENDLAYER_INSERT_AFTER, true, "3 1[2[] 4] 5"},
      {n.inner, BLENDLAYER_INSERT_UNDER, true, "1[2[3] 4] 5"},
      // Refused: the anchor is not a folder, or not in this list.
      {n.last, BLENDLAYER_INSERT_UNDER, false, "1[2[3] 4] 5"},
      {n.inner, BLENDLAYER_INSERT_BEFORE, false, "1[2[3] 4] 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outline);
    EXPECT_EQ(n.value->InsertLayer(loose, c.anchor, c.mode), c.ok);
    EXPECT_EQ(Outline(n.value.layers), c.outline);
    EXPECT_NE(loose->GetOwner(), nullptr);
    EXPECT_EQ(loose->GetOwner()->FindIndex(loose) >= 0, true);
  }
  // A folder cannot go into its own child list.
  EXPECT_FALSE(n.value->InsertLayer(n.outer, n.inner, BLENDLAYER_INSERT_UNDER));
  EXPECT_EQ(Outline(n.value.layers), "1[2[3] 4] 5");

  n.value->RemoveLayer(n.outer, nullptr, false);
  EXPECT_EQ(Outline(n.value.layers), "5");
  EXPECT_EQ(n.value->FindLayer(3), nullptr);
}

TEST(BlendLayerList, CopyKeepsIdsAndStructureAndComparesEqual) {
  Nested n;
  n.deep->SetImageAlpha(5);
  n.last->SetName(String("renamed"));
  static_cast<BlendEffectHSL*>(n.last)->hue = 45.0;
  BlendValue copy;
  copy->AddLayer(BLENDLAYER_BC, 77, true);  // replaced by the copy
  ASSERT_TRUE(BlendDataTypeClass::CopyData(n.value.layers, copy.layers, nullptr));
  EXPECT_EQ(Outline(copy.layers), "1[2[3] 4] 5");
  EXPECT_EQ(BlendDataTypeClass::CompareData(n.value.layers, copy.layers), 0);
  const BlendLayer* deepCopy = vemrotest::Found(copy->FindLayer(3), "layer 3 of the copy");
  EXPECT_NE(deepCopy, n.deep);
  EXPECT_EQ(deepCopy->GetImageAlpha(), 5);
  EXPECT_TRUE(deepCopy->IsSelected());
  EXPECT_EQ(deepCopy->GetOwner(),
            static_cast<BlendFolder*>(vemrotest::Found(copy->FindLayer(2), "layer 2 of the copy"))->GetChildren());
  EXPECT_EQ(copy->GetLayer(1)->GetStoredName(), String("renamed"));
  EXPECT_TRUE(n.value->IsSame(copy.layers, false));

  // Any difference, however deep, makes the values differ.
  static_cast<BlendEffectRange*>(vemrotest::Found(copy->FindLayer(3), "layer 3 of the copy"))->high = 2.0;
  EXPECT_EQ(BlendDataTypeClass::CompareData(n.value.layers, copy.layers), 1);
  BlendDataTypeClass::CopyData(n.value.layers, copy.layers, nullptr);
  iBlendDataType::FromLayers(copy.layers)->SetSetting(9);
  EXPECT_EQ(BlendDataTypeClass::CompareData(n.value.layers, copy.layers), 1);
  EXPECT_EQ(BlendDataTypeClass::CompareData(n.value.layers, nullptr), 1);
  EXPECT_FALSE(BlendDataTypeClass::CopyData(nullptr, copy.layers, nullptr));
  // Copying onto itself keeps the list.
  EXPECT_TRUE(n.value->CopyTo(n.value.layers, nullptr));
  EXPECT_EQ(Outline(n.value.layers), "1[2[3] 4] 5");
}

TEST(BlendLayerList, CopyIntoAnotherKindFails) {
  BlendValue value;
  const Int32 kinds[] = {BLENDLAYER_FOLDER, BLENDLAYER_SHADER, BLENDLAYER_BC,        BLENDLAYER_HSL,
                         BLENDLAYER_POSTERIZE, BLENDLAYER_CLAMP, BLENDLAYER_CLIP, BLENDLAYER_DISTORT,
                         BLENDLAYER_TRANSFORM};
  for (Int32 k : kinds) value->AddLayer(k, k, true);
  for (Int32 i = 0; i < value->GetCount(); ++i) {
    BlendLayer* a = value->GetLayer(i);
    BlendLayer* b = value->GetLayer((i + 1) % value->GetCount());
    SCOPED_TRACE(a->GetType());
    EXPECT_FALSE(a->CopyTo(b, nullptr));
    EXPECT_EQ(a->Compare(b), 1);
    EXPECT_FALSE(a->IsSame(b, false));
  }
}

TEST(BlendLayerList, ValuesAddressedByDescriptionId) {
  Nested n;
  auto* hsl = static_cast<BlendEffectHSL*>(n.last);
  Int32 flags = 0;
  // 10000 + 20 x 5 + 2: lightness of layer 5.
  EXPECT_TRUE(iBlendDataType::FromLayers(n.value.layers)->SetLayerParameter(ParameterPath(10102), GeData(3.0), flags));
  EXPECT_EQ(hsl->lightness, 1.0);
  EXPECT_EQ(flags, BLENDLAYER_DESCFLAGS_DONE);
  GeData got;
  flags = 0;
  EXPECT_TRUE(iBlendDataType::FromLayers(n.value.layers)->GetLayerParameter(ParameterPath(10060), got, flags));
  EXPECT_EQ(flags, BLENDLAYER_DESCFLAGS_DONE);  // layer 3, index 0: the low bound
  EXPECT_EQ(got.GetFloat(), 0.0);
  // A layer that is found but does not know the index: true, flags untouched.
  flags = 0;
  EXPECT_TRUE(iBlendDataType::FromLayers(n.value.layers)->GetLayerParameter(ParameterPath(10039), got, flags));
  EXPECT_EQ(flags, 0);
  // No layer 7; and ids far outside do not overflow.
  EXPECT_FALSE(iBlendDataType::FromLayers(n.value.layers)->GetLayerParameter(ParameterPath(10140), got, flags));
  EXPECT_FALSE(iBlendDataType::FromLayers(n.value.layers)->GetLayerParameter(ParameterPath(-2147483647 - 1), got, flags));
}

TEST(BlendLayerList, ShaderLayerFollowsItsLinkedShader) {
  BlendValue value;
  auto* layer = static_cast<BlendShader*>(value->AddLayer(BLENDLAYER_SHADER, 1, true));
  EXPECT_EQ(layer->GetName(), String("BlendShader"));
  BaseShader* shader = BaseShader::Alloc(SHADER_BITMAP);
  ASSERT_NE(shader, nullptr);
  shader->SetName(String("Noise"));
  ASSERT_TRUE(layer->GetLink()->SetLink(shader));
  EXPECT_EQ(layer->GetName(), String("Noise"));
  EXPECT_EQ(layer->GetStoredName(), String("Noise"));

  // The copy points at the same shader and compares equal; once they link different nodes of
  // which one is not a shader they differ.
  BlendValue copy;
  ASSERT_TRUE(BlendDataTypeClass::CopyData(value.layers, copy.layers, nullptr));
  auto* copied = static_cast<BlendShader*>(copy->GetLayer(0));
  EXPECT_EQ(copied->GetLink()->GetLink(), shader);
  EXPECT_EQ(layer->Compare(copied), 0);
  EXPECT_TRUE(layer->IsSame(copied, false));
  BaseList2D* plain = NewObj<BaseList2D>(5100);
  plain->SetName(String("Noise"));
  copied->GetLink()->SetLink(plain);
  EXPECT_EQ(layer->Compare(copied), 1);
  copied->GetLink()->SetLink(nullptr);
  EXPECT_EQ(layer->Compare(copied), 1);
  EXPECT_EQ(copied->Compare(copied), 0);

  // Removing the layer deletes the shader it showed (not the plain node nobody links).
  BaseLink watch;
  watch.SetLink(shader);
  value->RemoveLayer(layer, nullptr, false);
  EXPECT_EQ(watch.GetLink(), nullptr);
  EXPECT_EQ(value->GetCount(), 0);
  GeListNode* node = plain;
  FreeListNode(node);
}

TEST(BlendLayerList, TakeLayersMovesOwnership) {
  Nested n;
  iBlendDataType* built = NewBlendData();
  ASSERT_NE(built, nullptr);
  built->GetLayers()->AddLayer(BLENDLAYER_CLIP, 8, true);
  built->GetLayers()->AddLayer(BLENDLAYER_CLAMP, 9, true);
  ASSERT_TRUE(n.inner->GetChildren()->TakeLayers(built->GetLayers()));
  EXPECT_EQ(built->GetLayers()->GetCount(), 0);
  FreeBlendData(built);
  EXPECT_EQ(Outline(n.value.layers), "1[2[3 8 9] 4] 5");
  EXPECT_EQ(vemrotest::Found(n.value->FindLayer(9), "layer 9")->GetOwner(), n.inner->GetChildren());
  // A folder's own ancestors cannot be taken into it.
  EXPECT_FALSE(n.inner->GetChildren()->TakeLayers(n.value.layers));
}

}  // namespace
}  // namespace layertest
