// The ten layer kinds: creation, parameters and animatable values.
#include <cmath>
#include <limits>

#include "c4d_parameterpath.h"
#include "layer_fixture.h"

namespace layertest {
namespace {

// Checks the ten layer kinds through a list's AddLayer: what a new layer starts with, and the two
// ways to reach its values. SetParameter takes a parameter id and keeps a number as given, while
// SetDataParameter takes a small index whose meaning depends on the kind, clamps to that kind's
// range and reports through a flags argument. The matching getters read back what either way
// stored. Each test builds its own BlendValue, which owns the list, so a layer pointer from
// AddLayer must not outlive it.
TEST(BlendLayerKinds, CreationGivesKindNameAndDefaults) {
  const struct {
    Int32 kind;
    const char* name;
    const char* typeName;
    Int32 id;  // one own parameter and its default
    GeData value;
  } cases[] = {
      {BLENDLAYER_FOLDER, "Folder", "Folder Blend Layer", BLENDFOLDER_SWITCH, GeData(Int32(1))},
      {BLENDLAYER_SHADER, "", "Shader Blend Layer", BLENDLAYER_MODE, GeData(Int32(1))},
      {BLENDLAYER_BC, "B/C/G", "B/C/G Blend Layer", BLENDBC_GAMMA, GeData(1.0)},
      {BLENDLAYER_HSL, "HLS", "HSL Blend Layer", BLENDHSL_COLORIZE, GeData(Int32(0))},
      {BLENDLAYER_POSTERIZE, "Posterize", "Posterize Blend Layer", BLENDPOSTERIZE_LEVELS, GeData(Int32(5))},
      {BLENDLAYER_COLORIZE, "Colorize", "Colorize Blend Layer", BLENDCOLORIZE_SELECTOR, GeData(Int32(0))},
      {BLENDLAYER_CLAMP, "Clamp", "Clamp Blend Layer", BLENDRANGE_HIGH, GeData(1.0)},
      {BLENDLAYER_CLIP, "Clip", "Clip Blend Layer", BLENDRANGE_HIGH, GeData(1.0)},
      {BLENDLAYER_DISTORT, "Distort", "Distort Blend Layer", BLENDDISTORT_SETTING, GeData(Int32(13))},
      {BLENDLAYER_TRANSFORM, "Transform", "Transform Blend Layer", BLENDTRANSFORM_VECTOR1,
       GeData(Vector(1.0, 1.0, 1.0))},
  };
  // One list takes all the kinds in turn, so the count at the end also shows that each successful
  // AddLayer added exactly one layer.
  BlendValue value;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.kind == BLENDLAYER_COLORIZE && !GradientAvailable()) {
      // No gradient value, no colorize layer; the list stays as it was.
      EXPECT_EQ(value->AddLayer(c.kind, 40 + c.kind, true), nullptr);
      continue;
    }
    BlendLayer* layer = value->AddLayer(c.kind, 40 + c.kind, true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetType(), c.kind);
    // The stored name and the type name are separate texts: a new shader layer stores an empty
    // name and an HSL layer stores "HLS", yet both have a full type name.
    EXPECT_EQ(layer->GetStoredName(), String(c.name));
    EXPECT_STREQ(GetBlendLayerTypeName(c.kind), c.typeName);
    EXPECT_TRUE(layer->IsReady());
    EXPECT_TRUE(layer->IsActive());
    EXPECT_FALSE(layer->IsSelected());
    EXPECT_EQ(layer->GetOwner(), value.layers);
    GeData got;
    EXPECT_TRUE(layer->GetParameter(c.id, got));
    EXPECT_EQ(got, c.value);
    // Ids no kind knows, and the common ones every kind knows.
    EXPECT_FALSE(layer->GetParameter(2100, got));
    EXPECT_FALSE(layer->SetParameter(999, GeData(Int32(1))));
    EXPECT_TRUE(layer->SetParameter(BLENDLAYER_IMAGEALPHA, GeData(Int32(6))));
    EXPECT_TRUE(layer->GetParameter(BLENDLAYER_IMAGEALPHA, got));
    EXPECT_EQ(got.GetInt32(), 6);
  }
  // 0 and 11 lie just outside the kinds on either side, so the name lookup has to check both ends
  // of its range.
  EXPECT_STREQ(GetBlendLayerTypeName(0), "Unknown Blend Layer");
  EXPECT_STREQ(GetBlendLayerTypeName(11), "Unknown Blend Layer");
  EXPECT_EQ(value->AddLayer(11, 1, true), nullptr);
  // The refused kind 11 must leave no entry behind, and neither must a colorize layer refused for
  // want of the gradient type, which makes the count 9 instead of 10.
  EXPECT_EQ(value->GetCount(), GradientAvailable() ? 10 : 9);
}

// Parameter ids store without clamping; value indexes clamp to the kind's range.
TEST(BlendLayerKinds, ParametersStoreValuesIndexesClamp) {
  // Each row writes the same number twice, first by id and then by index. A gamma of 50.0 stays
  // 50.0 by id and becomes 10.0 by index. Where the last two numbers agree the index has no limit
  // that the row reaches, as with 99.0 at distort index 2.
  const struct {
    Int32 kind;
    Int32 id;         // parameter that the index addresses
    Int32 index;
    double set;
    double viaIndex;  // stored after setting through the index
  } cases[] = {
      {BLENDLAYER_FOLDER, BLENDLAYER_STRENGTH, 0, 1.5, 1.0},
      {BLENDLAYER_SHADER, BLENDLAYER_STRENGTH, 0, -0.5, 0.0},
      {BLENDLAYER_BC, BLENDBC_BRIGHTNESS, 0, -3.0, -1.0},
      {BLENDLAYER_BC, BLENDBC_CONTRAST, 1, 2.0, 1.0},
      {BLENDLAYER_BC, BLENDBC_GAMMA, 2, 0.01, 0.1},
      {BLENDLAYER_BC, BLENDBC_GAMMA, 2, 50.0, 10.0},
      {BLENDLAYER_HSL, BLENDHSL_HUE, 0, 270.0, 180.0},
      {BLENDLAYER_HSL, BLENDHSL_SATURATION, 1, -2.0, -1.0},
      {BLENDLAYER_HSL, BLENDHSL_LIGHTNESS, 2, 1.25, 1.0},
      {BLENDLAYER_POSTERIZE, BLENDPOSTERIZE_VALUE, 0, 1.5, 1.0},
      {BLENDLAYER_CLAMP, BLENDRANGE_LOW, 0, -1.0, 0.0},
      {BLENDLAYER_CLIP, BLENDRANGE_HIGH, 1, 2000.0, 1000.0},
      {BLENDLAYER_DISTORT, BLENDDISTORT_REAL1, 0, 1.5, 1.0},
      {BLENDLAYER_DISTORT, BLENDDISTORT_REAL2, 1, 25.0, 20.0},
      {BLENDLAYER_DISTORT, BLENDDISTORT_REAL3, 2, 99.0, 99.0},
      {BLENDLAYER_DISTORT, BLENDDISTORT_REAL4, 3, -99.0, -99.0},
      {BLENDLAYER_TRANSFORM, BLENDTRANSFORM_VALUE, 0, 123.0, 123.0},
  };
  BlendValue value;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " id " << c.id);
    BlendLayer* layer = value->AddLayer(c.kind, 1, true);
    ASSERT_NE(layer, nullptr);
    GeData got;
    // The write by id leaves the unclamped number in the layer. In the rows that clamp, the later
    // check of viaIndex can therefore pass only if the write by index really replaced it.
    ASSERT_TRUE(layer->SetParameter(c.id, GeData(c.set)));
    ASSERT_TRUE(layer->GetParameter(c.id, got));
    EXPECT_EQ(got.GetFloat(), c.set);

    // The flags start at 0 so that the done flag can come only from the call under test; they are
    // cleared again before the read for the same reason.
    Int32 flags = 0;
    layer->SetDataParameter(c.index, ParameterPath(), GeData(c.set), flags);
    EXPECT_EQ(flags, BLENDLAYER_DESCFLAGS_DONE);
    layer->GetParameter(c.id, got);
    EXPECT_EQ(got.GetFloat(), c.viaIndex);
    flags = 0;
    layer->GetDataParameter(c.index, ParameterPath(), got, flags);
    EXPECT_EQ(flags, BLENDLAYER_DESCFLAGS_DONE);
    EXPECT_EQ(got.GetFloat(), c.viaIndex);

    // An index outside the kind's list changes nothing and leaves the flags alone.
    flags = 0x100;
    // The mark in the flags is not zero, so a call that cleared them for an unknown index would be
    // noticed too.
    layer->SetDataParameter(17, ParameterPath(), GeData(0.25), flags);
    layer->GetDataParameter(17, ParameterPath(), got, flags);
    EXPECT_EQ(flags, 0x100);
  }
}

// The colorize switch chooses the ranges: off, hue runs from -180 to 180 and a negative saturation
// is kept; on, hue runs from 0 to 360 and saturation from 0 to 1.
TEST(BlendLayerKinds, HslRangesFollowTheColorizeSwitch) {
  BlendValue value;
  auto* hsl = static_cast<BlendEffectHSL*>(value->AddLayer(BLENDLAYER_HSL, 1, true));
  Int32 flags = 0;
  // An empty path addresses the whole value rather than a component of it.
  const ParameterPath none;
  const struct {
    bool colorize;
    double hueIn, hueOut, satIn, satOut;
  } cases[] = {
      {false, 270.0, 180.0, -0.5, -0.5}, {false, -300.0, -180.0, 1.5, 1.0},
      {true, 270.0, 270.0, -0.5, 0.0},   {true, -10.0, 0.0, 1.5, 1.0},
      {true, 400.0, 360.0, 0.75, 0.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "colorize " << c.colorize << " hue " << c.hueIn);
    // The switch has to be written before the numbers, because a write clamps by the switch as it
    // stands then. The layer is shared by all rows, so in the third row, which follows one with
    // the switch off, a hue of 270 written first would end as 180.
    hsl->SetDataParameter(3, none, GeData(Int32(c.colorize ? 1 : 0)), flags);
    hsl->SetDataParameter(0, none, GeData(c.hueIn), flags);
    hsl->SetDataParameter(1, none, GeData(c.satIn), flags);
    EXPECT_EQ(hsl->colorize, c.colorize);
    EXPECT_EQ(hsl->hue, c.hueOut);
    EXPECT_EQ(hsl->saturation, c.satOut);
  }
}

TEST(BlendLayerKinds, PosterizeLevelsClampOnlyThroughTheIndex) {
  BlendValue value;
  auto* p = static_cast<BlendEffectPosterize*>(value->AddLayer(BLENDLAYER_POSTERIZE, 1, true));
  // Through the index, levels stay within 1 to 255: 0 and -7 become 1, and 300 becomes 255.
  const struct {
    Int32 in, viaIndex;
  } cases[] = {{0, 1}, {-7, 1}, {1, 1}, {255, 255}, {300, 255}, {12, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    Int32 flags = 0;
    p->SetDataParameter(1, ParameterPath(), GeData(c.in), flags);
    EXPECT_EQ(p->levels, c.viaIndex);
    // The same number by id must be kept as it is, so levels goes from 255 back to 300 in that
    // row. The raw number stays in the layer until the next row's index write replaces it.
    EXPECT_TRUE(p->SetParameter(BLENDPOSTERIZE_LEVELS, GeData(c.in)));
    EXPECT_EQ(p->levels, c.in);
  }
}

TEST(BlendLayerKinds, TransformVectorsWholeOrByComponent) {
  BlendValue value;
  auto* t = static_cast<BlendEffectTransform*>(value->AddLayer(BLENDLAYER_TRANSFORM, 1, true));
  // The two vectors start differently: vector2 at zero, vector1 at ones, which the component check
  // below relies on.
  EXPECT_EQ(t->vector2, Vector(0.0, 0.0, 0.0));
  Int32 flags = 0;
  // Index 4 addresses vector2 and index 3 vector1; with an empty path the whole vector is
  // replaced.
  t->SetDataParameter(4, ParameterPath(), GeData(Vector(1.0, 2.0, 3.0)), flags);
  EXPECT_EQ(t->vector2, Vector(1.0, 2.0, 3.0));

  // Level 1001 as a Float selects the second component, so writing 7.5 turns (1, 1, 1) into (1,
  // 7.5, 1), and reading by the same path gives a Float, not a vector.
  const ParameterPath y(ParameterLevel(1001, GeDataType::Float));
  t->SetDataParameter(3, y, GeData(7.5), flags);
  EXPECT_EQ(t->vector1, Vector(1.0, 7.5, 1.0));
  GeData got;
  t->GetDataParameter(3, y, got, flags);
  EXPECT_EQ(got.GetType(), GeDataType::Float);
  EXPECT_EQ(got.GetFloat(), 7.5);

  // A sub-path that selects no component changes nothing, but the index is still the kind's.
  const ParameterPath wrongType(ParameterLevel(1002, GeDataType::Int32));
  // The earlier calls shared this variable, so without the reset a done flag left by them could
  // satisfy the check.
  flags = 0;
  t->SetDataParameter(3, wrongType, GeData(9.0), flags);
  EXPECT_EQ(flags, BLENDLAYER_DESCFLAGS_DONE);
  EXPECT_EQ(t->vector1, Vector(1.0, 7.5, 1.0));

  // Whole vectors through the parameters; a wrong type stores the accessor's zero vector.
  EXPECT_TRUE(t->SetParameter(BLENDTRANSFORM_VECTOR1, GeData(Int32(3))));
  // The call reports success although the type does not fit, and the former (1, 7.5, 1) is lost:
  // callers cannot rely on the result to notice a wrong type.
  EXPECT_EQ(t->vector1, Vector(0.0, 0.0, 0.0));
}

TEST(BlendLayerKinds, ReadOnlyPointersOfFolderAndShader) {
  BlendValue value;
  auto* folder = static_cast<BlendFolder*>(value->AddLayer(BLENDLAYER_FOLDER, 1, true));
  auto* shader = static_cast<BlendShader*>(value->AddLayer(BLENDLAYER_SHADER, 2, true));
  GeData got;
  // An empty folder still answers true with a null pointer, so null means no child here and not an
  // unknown id.
  EXPECT_TRUE(folder->GetParameter(BLENDFOLDER_FIRST, got));
  EXPECT_EQ(got.GetVoid(), nullptr);
  BlendLayer* child = folder->GetChildren()->AddLayer(BLENDLAYER_CLIP, 3, true);
  folder->GetParameter(BLENDFOLDER_FIRST, got);
  EXPECT_EQ(got.GetVoid(), child);
  // A child's owner is the folder's child list, not the folder layer itself.
  EXPECT_EQ(child->GetOwner(), folder->GetChildren());
  EXPECT_FALSE(folder->SetParameter(BLENDFOLDER_FIRST, GeData(VoidPointer(nullptr))));

  EXPECT_TRUE(shader->GetParameter(BLENDSHADER_LINK, got));
  EXPECT_EQ(got.GetVoid(), shader->GetLink());
  // A new shader layer already has a link. Without this check the comparison above could pass with
  // two null pointers.
  EXPECT_NE(shader->GetLink(), nullptr);
  EXPECT_FALSE(shader->SetParameter(BLENDSHADER_LINK, GeData(VoidPointer(nullptr))));
}

TEST(BlendLayerKinds, NaNValuesNeverCompareEqual) {
  BlendValue a, b;
  auto* x = static_cast<BlendEffectBC*>(a->AddLayer(BLENDLAYER_BC, 1, true));
  auto* y = static_cast<BlendEffectBC*>(b->AddLayer(BLENDLAYER_BC, 1, true));
  // The two layers have the same kind, id and values, so Compare gives 0 first and the contrast
  // set next is the only thing that can change the result.
  EXPECT_EQ(x->Compare(y), 0);
  // By the rules of floating point a NaN is unequal even to itself, so giving both sides the same
  // NaN still makes Compare report a difference.
  x->contrast = y->contrast = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(x->Compare(y), 1);
}

TEST(BlendLayerKinds, ColorizeGradientAcceptsOnlyGradients) {
  if (!GradientAvailable()) GTEST_SKIP() << "gradient type not in the build";
  BlendValue value;
  auto* c = static_cast<BlendEffectColorize*>(value->AddLayer(BLENDLAYER_COLORIZE, 1, true));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetGradient().GetType(), CUSTOMDATATYPE_GRADIENT);
  // Unlike the transform vectors, the gradient refuses a value of the wrong type: the call returns
  // false and the layer keeps a gradient.
  EXPECT_FALSE(c->SetParameter(BLENDCOLORIZE_GRADIENT, GeData(1.0)));
  EXPECT_EQ(c->GetGradient().GetType(), CUSTOMDATATYPE_GRADIENT);
  const GeData other = GeData::OfType(CUSTOMDATATYPE_GRADIENT);
  EXPECT_TRUE(c->SetParameter(BLENDCOLORIZE_GRADIENT, other));
  GeData got;
  EXPECT_TRUE(c->GetParameter(BLENDCOLORIZE_GRADIENT, got));
  EXPECT_EQ(got, other);
  Int32 flags = 0;
  c->SetDataParameter(0, ParameterPath(), GeData(Int32(9)), flags);
  // Index 0 is the selector, and 6 is the top of its range, so 9 ends as 6.
  EXPECT_EQ(c->selector, 6);
  // Writing a plain value over the whole gradient must not take the gradient away.
  c->SetDataParameter(1, ParameterPath(), GeData(0.5), flags);
  EXPECT_EQ(c->GetGradient().GetType(), CUSTOMDATATYPE_GRADIENT);
}

}  // namespace
}  // namespace layertest
