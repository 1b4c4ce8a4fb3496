// Gradient data in files: the exact payload, round trips, old alpha forms and damaged payloads.
#include <gtest/gtest.h>

#include "c4d_gedata.h"
#include "c4d_gradient.h"
#include "curves_fixture.h"

namespace curvestest {
namespace {

Bytes WriteGradient(const Gradient& g) {
  return WriteItems([&](HyperFile& hf) { EXPECT_TRUE(GradientDataTypeClass::WriteData(&g, &hf)); });
}

GradientKnotData Knot(Vector col, Float64 pos, Int32 kind, Float64 brightness = 1.0) {
  GradientKnotData k;
  k.col = col;
  k.pos = pos;
  k.interpolation = kind;
  k.brightness = brightness;
  return k;
}

// A colour gradient with an alpha gradient (mode 2).
void FillGradient(Gradient& g) {
  g.InsertKnot(Knot(Vector(1, 0, 0), 0.0, 3));
  g.InsertKnot(Knot(Vector(0, 0.5, 1), 0.7, 6, 1.5));
  ASSERT_TRUE(g.SetData(GRADIENT_MODE, GeData(Int32(GRADIENTMODE_COLORALPHA))));
  Gradient* alpha = g.PeekAlphaGradient();
  ASSERT_NE(alpha, nullptr);
  alpha->InsertKnot(Knot(Vector(0.5, 0.5, 0.5), 0.25, 2, 0.5));
}

TEST(GradientFile, EmptyGradientPayload) {
  Gradient g;
  const Bytes expected = FromHex(
      "01 00000084 00000001  0F FFFFFFFF"                                    // container form, id -1
      "0F 000003E9  0F 00000084  01 00000084 00000001 0F FFFFFFFF 02"         // 1001: empty knot list
      "0F 000003E8  0F 0000000F 0F 00000002"                                  // 1000: kind 2
      "02"
      "15 00  15 00");  // no alpha gradient, alpha mode clear
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteGradient(g)));
}

TEST(GradientFile, WriteReadWriteIsIdentical) {
  Gradient g;
  FillGradient(g);
  const Bytes first = WriteGradient(g);
  Reader r(first);
  Gradient* back = Gradient::Alloc();
  ASSERT_TRUE(GradientDataTypeClass::ReadData(back, &r.hf, GradientDataTypeClass::LEVEL));
  EXPECT_EQ(r.hf.GetError(), 0);
  EXPECT_TRUE(hfbytes::SameBytes(first, WriteGradient(*back)));
  EXPECT_EQ(GradientDataTypeClass::CompareData(&g, back), 0);
  EXPECT_TRUE(back->HasExponentialKnots());
  EXPECT_FALSE(back->IsOldFile());
  ASSERT_NE(back->PeekAlphaGradient(), nullptr);
  EXPECT_FALSE(back->PeekAlphaGradient()->IsAlphaMode());  // not stored
  Gradient::Free(back);
  EXPECT_EQ(back, nullptr);
}

// The writer frames its payload as level 1, which does not read the trailing alpha mode.
TEST(GradientFile, AlphaModeComesBackClearAtLevel1) {
  Gradient g;
  ASSERT_TRUE(g.SetData(GRADIENT_MODE, GeData(Int32(GRADIENTMODE_ALPHA))));
  g.InsertKnot(Knot(Vector(0.5, 0.5, 0.5), 0.5, 3));
  const Bytes items = WriteGradient(g);
  {
    Reader r(items);
    Gradient back;
    ASSERT_TRUE(GradientDataTypeClass::ReadData(&back, &r.hf, 1));
    EXPECT_FALSE(back.IsAlphaMode());
    EXPECT_EQ(back.GetKnot(0).brightness, 0.5);
  }
  Reader r(items);
  Gradient back;
  ASSERT_TRUE(GradientDataTypeClass::ReadData(&back, &r.hf, 2));
  EXPECT_TRUE(back.IsAlphaMode());
}

TEST(GradientFile, OldAlphaFormsAreConverted) {
  Gradient g;
  g.InsertKnot(Knot(Vector(0.5, 0.2, 0.1), 0.0, 3, 0.8));
  Gradient* alpha = g.GetAlphaGradient();  // alpha mode clear: colours written as they are
  alpha->InsertKnot(Knot(Vector(0.5, 0.2, 0.1), 0.0, 3, 0.8));
  const Bytes items = WriteGradient(g);
  for (Int32 version : {11004, 11005}) {
    SCOPED_TRACE(version);
    const Bool old = version <= 11004;
    Reader r(items, version);
    Gradient back;
    ASSERT_TRUE(GradientDataTypeClass::ReadData(&back, &r.hf, 1));
    EXPECT_EQ(back.IsOldFile(), old);
    EXPECT_TRUE(back.GetKnot(0).col == Vector(0.5, 0.2, 0.1));  // the colour gradient stays
    const GradientKnotData a = back.PeekAlphaGradient()->GetKnot(0);
    EXPECT_TRUE(a.col == (old ? Vector(1, 1, 1) : Vector(0.5, 0.2, 0.1)));
    EXPECT_NEAR(a.brightness, old ? 0.4 : 0.8, 1e-15);
  }
}

TEST(GradientFile, LevelZeroReadsNothing) {
  Reader r(FromHex("0F 00000001"));
  Gradient g;
  ASSERT_TRUE(GradientDataTypeClass::ReadData(&g, &r.hf, 0));
  Int32 v = 0;
  EXPECT_TRUE(r.hf.ReadInt32(v) && v == 1);
}

// A cut payload leaves the file's error set; the knots read so far stay, nothing else happens.
TEST(GradientFile, EveryTruncationSetsTheError) {
  Gradient g;
  FillGradient(g);
  const Bytes items = WriteGradient(g);
  // The trailing alpha-mode Bool is not read at level 1.
  for (std::size_t cut = 0; cut + 2 < items.size(); ++cut) {
    Reader r(Bytes(items.begin(), items.begin() + long(cut)));
    Gradient* back = Gradient::Alloc();
    GradientDataTypeClass::ReadData(back, &r.hf, 1);
    EXPECT_NE(r.hf.GetError(), 0) << "cut at " << cut;
    EXPECT_LE(back->GetKnotCount(), 2);
    Gradient::Free(back);
  }
}

TEST(GradientFile, AsGeDataValue) {
  if (!FindCustomDataTypeHandlers(CUSTOMDATATYPE_GRADIENT)) GTEST_SKIP() << "gradient type not in the table yet";
  Gradient g;
  FillGradient(g);
  const GeData value(CUSTOMDATATYPE_GRADIENT, &g);
  ASSERT_EQ(value.GetType(), CUSTOMDATATYPE_GRADIENT);
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(value.Write(&hf)); });
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("0F 000F4421 01 00000000 00000001"), Bytes(items.begin(), items.begin() + 14)));
  Reader r(items);
  GeData back;
  ASSERT_TRUE(back.Read(&r.hf));
  EXPECT_TRUE(back == value);
  // A cut value fails as a whole.
  Reader cut(Bytes(items.begin(), items.end() - 8));
  EXPECT_FALSE(back.Read(&cut.hf));
}

}  // namespace
}  // namespace curvestest
