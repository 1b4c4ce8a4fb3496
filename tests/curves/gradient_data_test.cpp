// Gradient data: knots and their indices, the alpha fold, modes, the container form, checksum,
// copies, comparison and parameter access.
#include <gtest/gtest.h>

#include "c4d_containerbrowser.h"
#include "c4d_gradient.h"
#include "c4d_parameterpath.h"

namespace {

using namespace scenedoc;

// Bias is not a parameter and keeps the default from GradientKnotData, 0.5. The index given here
// is only a wish: InsertKnot assigns the stored one.
GradientKnotData Knot(Vector col, Float64 pos, Int32 kind = GRADIENT_INTERPOLATION_SMOOTHKNOT, Float64 brightness = 1.0,
                      Int32 index = 0) {
  GradientKnotData k;
  k.col = col;
  k.pos = pos;
  k.interpolation = kind;
  k.brightness = brightness;
  k.index = index;
  return k;
}

// A knot container of the container form; entries left out where the value is absent.
BaseContainer KnotContainer(const Vector* col, const Float64* brightness, const Float64* pos, const Int32* index,
                            const Int32* kind) {
  // Null stands for an absent entry, which is different from an entry holding 0: the repair fills
  // in a missing index or kind. No bias entry is ever written.
  BaseContainer k;
  if (col) k.SetVector(GRADIENTKNOT_COLOR, *col);
  if (brightness) k.SetFloat(GRADIENTKNOT_BRIGHTNESS, *brightness);
  if (pos) k.SetFloat(GRADIENTKNOT_POSITION, *pos);
  if (index) k.SetInt32(GRADIENTKNOT_ID, *index);
  if (kind) k.SetInt32(GRADIENTKNOT_INTERPOLATION, *kind);
  return k;
}

TEST(GradientKnots, IndicesAndPositions) {
  Gradient g;
  EXPECT_EQ(g.InsertKnot(Knot(Vector(1, 0, 0), 0.0)), 0);
  EXPECT_EQ(g.GetKnot(0).index, 1);
  // The stored index is one more than the largest of the indices already present and the one
  // passed in: max(1, 7) + 1 = 8 here, then max(8, 2) + 1 = 9 for the next knot. The return value
  // is the array position, not this index.
  EXPECT_EQ(g.InsertKnot(Knot(Vector(0, 1, 0), 0.5, 3, 1.0, 7)), 1);
  EXPECT_EQ(g.GetKnot(1).index, 8);
  EXPECT_EQ(g.InsertKnot(Knot(Vector(0, 0, 1), 1.0, 3, 1.0, 2)), 2);
  EXPECT_EQ(g.GetKnot(2).index, 9);

  // Outside indices: the default knot, false, no change.
  const GradientKnotData d = g.GetKnot(3);
  EXPECT_TRUE(d.col == Vector(1, 1, 1) && d.brightness == 1.0 && d.pos == 0.0 && d.bias == 0.5 && d.index == 0 &&
              d.interpolation == 2);
  EXPECT_FALSE(g.SetKnot(-1, d));
  // Removing a knot that does not exist counts as success, while setting one reports false.
  EXPECT_TRUE(g.RemoveKnot(5));
  EXPECT_EQ(g.GetKnotCount(), 3);

  // SetKnot keeps the stored index.
  ASSERT_TRUE(g.SetKnot(1, Knot(Vector(0.2, 0.2, 0.2), 0.6, 5, 2.0, 99)));
  EXPECT_EQ(g.GetKnot(1).index, 8);
  EXPECT_EQ(g.GetKnot(1).interpolation, 5);
  EXPECT_TRUE(g.RemoveKnot(0));
  // The remaining knots move down one position but keep their indices, so an index goes on naming
  // the same knot after a removal.
  EXPECT_EQ(g.GetKnot(0).index, 8);
  g.ClearKnots();
  EXPECT_EQ(g.GetKnotCount(), 0);
}

TEST(GradientKnots, AlphaFoldKeepsGreyInBrightness) {
  Gradient g;
  ASSERT_TRUE(g.SetData(GRADIENT_MODE, GeData(Int32(GRADIENTMODE_ALPHA))));
  ASSERT_EQ(g.InsertKnot(Knot(Vector(1, 0, 0), 0.0, 3, 0.5)), 0);
  // The fold multiplies the colour into the brightness and leaves the colour white: 0.5 * 0.8 =
  // 0.4, where 0.5 is the red and also the largest component. In alpha mode both InsertKnot and
  // SetKnot do this.
  ASSERT_EQ(g.InsertKnot(Knot(Vector(0.5, 0.2, 0.1), 1.0, 3, 0.8)), 1);
  EXPECT_TRUE(g.GetKnot(0).col == Vector(1, 1, 1));
  EXPECT_EQ(g.GetKnot(0).brightness, 0.5);
  EXPECT_NEAR(g.GetKnot(1).brightness, 0.4, 1e-15);
  ASSERT_TRUE(g.SetKnot(0, Knot(Vector(0.25, 0.25, 0.25), 0.0, 3, 1.0)));
  EXPECT_EQ(g.GetKnot(0).brightness, 0.25);

  Gradient c;
  c.InsertKnot(Knot(Vector(0.5, 0.2, 0.1), 0.3, 3, 0.8));
  // Conversion applies the same fold to knots that were inserted while the gradient was still in
  // colour mode.
  c.ConvertToAlpha();
  EXPECT_TRUE(c.IsAlphaMode());
  EXPECT_TRUE(c.GetKnot(0).col == Vector(1, 1, 1));
  EXPECT_NEAR(c.GetKnot(0).brightness, 0.4, 1e-15);
}

TEST(GradientModes, SetAndGet) {
  Gradient g;
  EXPECT_EQ(g.GetData(GRADIENT_MODE).GetInt32(), GRADIENTMODE_COLOR);
  EXPECT_TRUE(g.SetData(GRADIENT_MODE, GeData(Int32(5))));  // unknown mode: no change
  EXPECT_EQ(g.GetData(GRADIENT_MODE).GetInt32(), GRADIENTMODE_COLOR);
  // The interpolation cannot be set for the gradient as a whole; ToContainer derives it from the
  // knots.
  EXPECT_FALSE(g.SetData(GRADIENT_INTERPOLATION, GeData(Int32(1))));
  // The unclamped value is accepted but not kept: the call returns true and reading gives 0.
  EXPECT_TRUE(g.SetData(GRADIENT_UNCLAMPED, GeData(Int32(1))));
  EXPECT_EQ(g.GetData(GRADIENT_UNCLAMPED).GetInt32(), 0);
  EXPECT_EQ(g.GetData(4711).GetType(), GeDataType::Nil);

  ASSERT_TRUE(g.SetData(GRADIENT_MODE, GeData(Int32(GRADIENTMODE_COLORALPHA))));
  // PeekAlphaGradient only looks and may return null, whereas GetAlphaGradient creates the alpha
  // gradient when there is none. Tests about absence have to use the former, or they would change
  // what they measure.
  ASSERT_NE(g.PeekAlphaGradient(), nullptr);
  EXPECT_TRUE(g.PeekAlphaGradient()->IsAlphaMode());
  EXPECT_EQ(g.GetData(GRADIENT_MODE).GetInt32(), GRADIENTMODE_COLORALPHA);

  ASSERT_TRUE(g.SetData(GRADIENT_MODE, GeData(Int32(GRADIENTMODE_ALPHA))));
  EXPECT_EQ(g.PeekAlphaGradient(), nullptr);
  EXPECT_EQ(g.GetData(GRADIENT_MODE).GetInt32(), GRADIENTMODE_ALPHA);

  // Asking for the alpha gradient turns an alpha-only gradient into a colour gradient with one.
  Gradient* alpha = g.GetAlphaGradient();
  ASSERT_NE(alpha, nullptr);
  EXPECT_FALSE(g.IsAlphaMode());
  // Unlike the alpha gradient made by setting the colour-alpha mode above, the one obtained from
  // an alpha-only gradient is not itself in alpha mode.
  EXPECT_FALSE(alpha->IsAlphaMode());
  EXPECT_EQ(g.GetAlphaGradient(), alpha);
  ASSERT_TRUE(g.SetData(GRADIENT_MODE, GeData(Int32(GRADIENTMODE_COLOR))));
  // Going back to colour mode drops the alpha gradient, so the pointer held in alpha is not used
  // past this point.
  EXPECT_EQ(g.PeekAlphaGradient(), nullptr);
}

TEST(GradientContainer, FormOrderAndValues) {
  Gradient g;
  BaseContainer empty = g.ToContainer();
  EXPECT_EQ(empty.GetIndexId(0), GRADIENT_KNOT);
  EXPECT_EQ(empty.GetIndexId(1), GRADIENT_INTERPOLATION);
  EXPECT_EQ(empty.GetInt32(GRADIENT_INTERPOLATION), 2);
  // Without knots the list container is still present, just with no entries, and the interpolation
  // falls back to 2.
  EXPECT_EQ(empty.GetContainerInstance(GRADIENT_KNOT)->GetIndexData(0), nullptr);

  g.InsertKnot(Knot(Vector(0.1, 0.2, 0.3), 0.25, 6, 0.75));
  const BaseContainer form = g.ToContainer();
  const BaseContainer* list = form.GetContainerInstance(GRADIENT_KNOT);
  ASSERT_NE(list, nullptr);
  // Knots are stored under id 0, not under their index, so the list has to be read by position
  // with GetIndexData; the index is a field inside each knot's container.
  EXPECT_EQ(list->GetIndexId(0), 0);
  const BaseContainer* k = list->GetIndexData(0)->GetContainer();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->GetId(), -1);
  // The order of the entries is checked as well as their values, because GetIndexId exposes it and
  // a reordered container would be a different form.
  const Int32 order[] = {GRADIENTKNOT_COLOR, GRADIENTKNOT_BRIGHTNESS, GRADIENTKNOT_POSITION,
                         GRADIENTKNOT_BIAS,  GRADIENTKNOT_ID,         GRADIENTKNOT_INTERPOLATION};
  for (Int32 i = 0; i < 6; ++i) EXPECT_EQ(k->GetIndexId(i), order[i]);
  EXPECT_TRUE(k->GetVector(GRADIENTKNOT_COLOR) == Vector(0.1, 0.2, 0.3));
  EXPECT_EQ(k->GetFloat(GRADIENTKNOT_BRIGHTNESS), 0.75);
  EXPECT_EQ(k->GetInt32(GRADIENTKNOT_ID), 1);
  EXPECT_EQ(k->GetInt32(GRADIENTKNOT_INTERPOLATION), 6);

  // The same knots come back through the form.
  Gradient back;
  Bool exponential = false;
  ASSERT_TRUE(back.FromContainer(form, exponential));
  // The flag reports whether an exponential kind was read; kind 6 of the single knot sets it.
  EXPECT_TRUE(exponential);
  EXPECT_EQ(GradientDataTypeClass::CompareData(&g, &back), 0);
}

TEST(GradientContainer, DominantInterpolation) {
  const struct {
    const char* name;
    std::vector<std::pair<Int32, Float64>> knots;  // kind, position
    Int32 expected;
  } cases[] = {
      {"more knots win, ties to the leftmost", {{0, 0.1}, {3, 0.2}, {3, 0.9}, {0, 0.95}}, 0},
      {"tie broken by the lower position", {{2, 0.5}, {3, 0.3}}, 3},
      {"kind 8 is not counted", {{8, 0.1}, {8, 0.2}}, 2},
      {"majority", {{5, 0.9}, {5, 0.8}, {2, 0.1}}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gradient g;
    for (const auto& k : c.knots) g.InsertKnot(Knot(Vector(1, 1, 1), k.second, k.first));
    EXPECT_EQ(g.ToContainer().GetInt32(GRADIENT_INTERPOLATION), c.expected);
  }
}

TEST(GradientContainer, ReadingRepairsAndConvertsOldForms) {
  const Vector red(1, 0, 0), grey(0.5, 0.2, 0.1);
  const Float64 half = 0.5, p1 = 0.1, p2 = 0.6, p3 = 0.9, bright = 0.8;
  const Int32 five = 5, kind1 = 1, kind4 = 4, kind7 = 7;
  BaseContainer list;
  // The containers share id 0, which works because InsertContainer adds an entry each time instead
  // of replacing the earlier one.
  list.InsertContainer(0, KnotContainer(&red, &half, &p1, nullptr, &kind1));  // no index
  list.InsertContainer(0, KnotContainer(&grey, &bright, &p2, &five, &kind4));
  list.SetInt32(77, 3);                                                          // not a knot: skipped
  list.InsertContainer(0, KnotContainer(nullptr, nullptr, &p3, nullptr, nullptr));
  BaseContainer form;
  form.SetContainer(GRADIENT_KNOT, list);
  form.SetInt32(GRADIENT_INTERPOLATION, kind7);

  // The repair changes its argument in place, so it runs on a copy; form is needed untouched for
  // the second pass with the alpha flag.
  BaseContainer repaired(form);
  Gradient::RepairKnotContainer(repaired, false, true);
  Gradient g;
  Bool exponential = false;
  ASSERT_TRUE(g.FromContainer(repaired, exponential));
  ASSERT_EQ(g.GetKnotCount(), 3);
  // The list's largest index is 5, so the first knot without one gets 6. That 6 then counts for
  // the third knot, which gets 7.
  EXPECT_EQ(g.GetKnot(0).index, 6);  // 1 + the largest index in the list
  EXPECT_EQ(g.GetKnot(2).index, 7);  // earlier repairs count
  EXPECT_EQ(g.GetKnot(0).interpolation, 3);
  // Old kinds 1 and 4 both become 3 but differ in bias. Kind 4 gets the middle value 0.5, at which
  // kind 3 is a straight ramp; for kind 1 the container has no bias entry and the knot ends up
  // with 0.0.
  EXPECT_EQ(g.GetKnot(0).bias, 0.0);
  EXPECT_EQ(g.GetKnot(1).interpolation, 3);
  EXPECT_EQ(g.GetKnot(1).bias, 0.5);
  EXPECT_EQ(g.GetKnot(2).interpolation, 7);  // the form's default kind
  // Colour and brightness missing from a container read as 0, not as the white and 1.0 of a
  // default-constructed knot.
  EXPECT_TRUE(g.GetKnot(2).col == Vector(0, 0, 0));
  EXPECT_EQ(g.GetKnot(2).brightness, 0.0);
  EXPECT_TRUE(exponential);
  EXPECT_TRUE(g.GetKnot(1).col == grey);  // colours stay without the alpha flag

  // Old alpha forms kept the transparency in red.
  BaseContainer old(form);
  Gradient::RepairKnotContainer(old, true, true);
  Gradient a;
  ASSERT_TRUE(a.FromContainer(old, exponential));
  // With the alpha flag the repair folds each colour into the brightness: 0.5 * 0.8 = 0.4 for the
  // second knot and 1 * 0.5 = 0.5 for the first.
  EXPECT_TRUE(a.GetKnot(1).col == Vector(1, 1, 1));
  EXPECT_NEAR(a.GetKnot(1).brightness, 0.4, 1e-15);
  EXPECT_EQ(a.GetKnot(0).brightness, 0.5);
  EXPECT_EQ(Gradient::NextKnotIndex(*old.GetContainerInstance(GRADIENT_KNOT)), 8);

  // Parameter 1001 replaces the knots; a value that is not a container is refused.
  Gradient s;
  s.InsertKnot(Knot(red, 0.0));
  ASSERT_TRUE(s.SetData(GRADIENT_KNOT, GeData(repaired.GetData(GRADIENT_KNOT))));
  EXPECT_EQ(s.GetKnotCount(), 3);
  // The form's default kind lies beside the knot list, not in it, so passing the list alone leaves
  // the third knot at 0. With that kind 7 gone no exponential knot remains either.
  EXPECT_EQ(s.GetKnot(2).interpolation, 0);  // no default kind here
  EXPECT_TRUE(s.HasExponentialKnots() == false);
  EXPECT_FALSE(s.SetData(GRADIENT_KNOT, GeData(Int32(1))));
  EXPECT_TRUE(s.GetData(GRADIENT_KNOT) == s.ToContainer().GetData(GRADIENT_KNOT));
}

TEST(GradientChecksum, KnownValues) {
  Gradient g;
  // Both constants fix the exact result of the checksum, so a change in which fields are summed,
  // or in what order, shows up here.
  EXPECT_EQ(g.GetChecksum(), 0x7BD5C66Fu);
  g.InsertKnot(GradientKnotData());
  EXPECT_EQ(g.GetChecksum(), 0x66907488u);
  const UInt32 plain = g.GetChecksum();
  // Called for its side effect: it creates an empty alpha gradient, and even without knots that
  // must change the checksum.
  g.GetAlphaGradient();
  EXPECT_NE(g.GetChecksum(), plain);  // the alpha gradient's bytes follow
}

TEST(GradientCompare, Differences) {
  Gradient a;
  a.InsertKnot(Knot(Vector(1, 0, 0), 0.0));
  a.InsertKnot(Knot(Vector(0, 0, 1), 1.0));
  const CustomDataTypeHandlers& h = GradientDataTypeClass::GetHandlers();
  // Data from AllocData is owned by the test and goes back through FreeData of the same handler
  // table at the end. The handlers work on untyped data, hence the cast.
  Gradient* b = static_cast<Gradient*>(h.AllocData());
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(h.CopyData(&a, b, nullptr));
  EXPECT_EQ(h.CompareData(&a, b), 0);
  b->PrepareRender();  // render knots and peak value do not count
  EXPECT_EQ(h.CompareData(&a, b), 0);

  Gradient idx;
  // The requested index 4 is stored as 5 and the next knot gets 6, against 1 and 2 in a;
  // everything else about the knots is equal.
  idx.InsertKnot(Knot(Vector(1, 0, 0), 0.0, 2, 1.0, 4));
  idx.InsertKnot(Knot(Vector(0, 0, 1), 1.0));
  EXPECT_EQ(h.CompareData(&a, &idx), 1);  // only the indices differ

  ASSERT_TRUE(h.CopyData(&a, b, nullptr));
  // An empty alpha gradient on one side only is already a difference.
  b->GetAlphaGradient();
  EXPECT_EQ(h.CompareData(&a, b), 1);
  a.GetAlphaGradient()->InsertKnot(Knot(Vector(1, 1, 1), 0.5));
  EXPECT_EQ(h.CompareData(&a, b), 1);  // alpha knots differ
  ASSERT_TRUE(h.CopyData(&a, b, nullptr));
  EXPECT_EQ(h.CompareData(&a, b), 0);
  // The copy brings its own alpha gradient with the knot in it, replacing the empty one b had
  // before.
  ASSERT_NE(b->PeekAlphaGradient(), nullptr);
  EXPECT_EQ(b->PeekAlphaGradient()->GetKnotCount(), 1);

  ASSERT_TRUE(b->SetData(GRADIENT_MODE, GeData(Int32(GRADIENTMODE_ALPHA))));
  EXPECT_EQ(h.CompareData(&a, b), 1);
  EXPECT_EQ(h.CompareData(&a, nullptr), 1);
  EXPECT_FALSE(h.CopyData(&a, nullptr, nullptr));
  h.FreeData(b);
}

TEST(GradientKnots, HalveAndRepeat) {
  Gradient g;
  g.InsertKnot(Knot(Vector(1, 0, 0), 0.0));
  g.InsertKnot(Knot(Vector(0, 1, 0), 1.0));
  ASSERT_TRUE(g.HalveAndRepeat());
  ASSERT_EQ(g.GetKnotCount(), 4);
  // The knot from 1.0 lands at 0.49999, just short of 0.5 where the second copy starts, so the end
  // of one copy and the start of the next do not share a position. The second copy is the first
  // shifted by 0.5.
  const Float64 expected[] = {0.0, 0.49999, 0.5, 0.99999};
  for (Int32 i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(g.GetKnot(i).pos, expected[i]);
  EXPECT_TRUE(g.GetKnot(3).col == Vector(0, 1, 0));
}

TEST(GradientParameters, KnotFieldsByIndex) {
  Gradient g;
  g.InsertKnot(Knot(Vector(0.1, 0.2, 0.3), 0.0));
  g.InsertKnot(Knot(Vector(0.4, 0.5, 0.6), 1.0));  // index 2
  // An id combines a knot's index with a field number. The index is the stored one, which starts
  // at 1, so id(2, ...) addresses the knot that GetKnot(1) returns.
  auto id = [](Int32 index, Int32 field) { return GRADIENT_PARAM_KNOT_FIRST + GRADIENT_PARAM_KNOT_STRIDE * index + field; };
  Int32 flags = 0;
  GeData v;
  // A second path level picks one component of the colour: 1001 reads the middle one, 0.5, and
  // 1002 below writes the last. Without a second level the whole vector is returned.
  ASSERT_TRUE(g.GetKnotParameter(ParameterPath(ParameterLevel(id(2, GRADIENT_KNOT_PARAM_COLOR)), ParameterLevel(1001)),
                                 v, flags));
  EXPECT_EQ(v.GetFloat(), 0.5);
  EXPECT_EQ(flags, GRADIENT_DESCFLAGS_DONE);
  ASSERT_TRUE(g.GetKnotParameter(ParameterPath(id(2, GRADIENT_KNOT_PARAM_COLOR)), v, flags));
  EXPECT_TRUE(v.GetVector() == Vector(0.4, 0.5, 0.6));

  ASSERT_TRUE(g.SetKnotParameter(ParameterPath(ParameterLevel(id(1, GRADIENT_KNOT_PARAM_COLOR)), ParameterLevel(1002)),
                                 GeData(Float(0.9)), flags));
  // The other two components survive, so a component write reads the colour, changes one part and
  // stores it again.
  EXPECT_TRUE(g.GetKnot(0).col == Vector(0.1, 0.2, 0.9));
  ASSERT_TRUE(g.SetKnotParameter(ParameterPath(id(1, GRADIENT_KNOT_PARAM_POSITION)), GeData(Float(0.3)), flags));
  EXPECT_EQ(g.GetKnot(0).pos, 0.3);
  ASSERT_TRUE(g.SetKnotParameter(ParameterPath(id(2, GRADIENT_KNOT_PARAM_INTERPOLATION)), GeData(Int32(5)), flags));
  EXPECT_EQ(g.GetKnot(1).interpolation, 5);

  // Ids that name nothing leave the flags alone.
  for (Int32 nothing : {5, id(3, 0), id(1, 5)}) {
    SCOPED_TRACE(nothing);
    flags = 0;
    EXPECT_TRUE(g.SetKnotParameter(ParameterPath(nothing), GeData(Float(0.7)), flags));
    EXPECT_EQ(flags, 0);
  }
  EXPECT_EQ(g.GetKnot(0).pos, 0.3);

  // The alpha gradient's knots through the shifted ids.
  Gradient* alpha = g.GetAlphaGradient();
  // The alpha gradient numbers its knots separately, so this first one has index 1 whatever the
  // colour gradient holds.
  alpha->InsertKnot(Knot(Vector(1, 1, 1), 0.2, 3, 0.6));
  flags = 0;
  ASSERT_TRUE(g.GetKnotParameter(ParameterPath(GRADIENT_PARAM_ALPHA_OFFSET + id(1, GRADIENT_KNOT_PARAM_BRIGHTNESS)), v,
                                 flags));
  EXPECT_EQ(v.GetFloat(), 0.6);
  EXPECT_EQ(flags, GRADIENT_DESCFLAGS_DONE);
}

TEST(GradientParameters, WholeGradient) {
  // A GeData can carry a gradient only once the custom type is registered, so the test is skipped,
  // not failed, without the handlers.
  if (!FindCustomDataTypeHandlers(CUSTOMDATATYPE_GRADIENT)) GTEST_SKIP() << "gradient type not in the table yet";
  Gradient g;
  g.InsertKnot(Knot(Vector(0.1, 0.2, 0.3), 0.0));
  Int32 flags = 0;
  GeData v;
  ASSERT_TRUE(g.GetKnotParameter(ParameterPath(GRADIENT_PARAM_WHOLE), v, flags));
  ASSERT_EQ(v.GetType(), CUSTOMDATATYPE_GRADIENT);
  Gradient other;
  ASSERT_TRUE(other.SetKnotParameter(ParameterPath(GRADIENT_PARAM_WHOLE), v, flags));
  EXPECT_EQ(GradientDataTypeClass::CompareData(&g, &other), 0);
}

}  // namespace
