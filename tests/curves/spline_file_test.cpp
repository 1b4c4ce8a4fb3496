// Spline data in files: the exact payload, reading every format level, and damaged payloads.
#include <gtest/gtest.h>

#include "c4d_basefile.h"
#include "c4d_gedata.h"
#include "c4d_splinedata.h"
#include "curves_fixture.h"

namespace curvestest {
namespace {

// Turns splines into file items in memory and reads them back, checking bytes, fields and error
// codes. WriteSpline produces the items, FillSpline supplies a spline with distinctive values, and
// a Reader presents the bytes with a chosen file version, while the level passed to ReadData
// decides how much of the payload is read. Levels and versions act separately: the level selects
// the stored fields, the version can still change what they mean. Damaged input must make ReadData
// return false and leave an error in the file.
Bytes WriteSpline(const SplineData& s) {
  return WriteItems([&](HyperFile& hf) { EXPECT_TRUE(SplineDataTypeClass::WriteData(&s, &hf)); });
}

// A spline that uses every stored field.
void FillSpline(SplineData& s) {
  ASSERT_TRUE(s.SetSineKnots(3));
  s.GetKnot(1)->selected = true;
  s.GetKnot(1)->flags |= SPLINE_KNOT_LOCK_X;
  s.GetKnot(2)->interpolation = SPLINE_INTERPOLATION_CUBIC;
  // Must not be lower: reading a smaller value such as 0.5 switches legacy evaluation on, which
  // would break the round trip that expects it off.
  s.value1000 = 1.0;
  // Both steps differ from the default 0.1, so a reader that keeps its defaults is noticeable: the
  // round trip has to copy the steps over before comparing.
  s.SetRange(-1, 2, 0.5, -3, 4, 0.25);
  s.xMin2 = 0.125, s.yMax2 = 7;
  s.option1 = true, s.option3 = true;
  s.formula = String("x");
}

TEST(SplineFile, FreshSplinePayload) {
  SplineData s;
  // Without knots the per-knot groups vanish, but the formula, both ranges and the four options
  // are still written.
  const Bytes expected = FromHex(
      "0F 00000000  13 3FF0000000000000"
      "82 00000016 0073 0069 006E 0028 0078 0020 002A 0020 0070 0069 0029"
      "0F 00000000  0F 00000000"
      "13 0000000000000000 13 3FF0000000000000 13 0000000000000000 13 3FF0000000000000"
      "13 0000000000000000 13 3FF0000000000000 13 0000000000000000 13 3FF0000000000000"
      "15 00 15 00 15 00 15 00");
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteSpline(s)));
}

TEST(SplineFile, KnotGroupsInOrder) {
  SplineData s;
  // A count of 1 is raised to 2, so a single knot is reached by deleting the second one.
  ASSERT_TRUE(s.SetKnotCount(1) && s.DeleteKnot(1));  // one knot, id 1
  SplineKnotData* k = s.GetKnot(0);
  k->position = Vector(0.5, 0.25, 0);
  k->selected = true;
  k->leftTangent = Vector(-1, 0, 0);
  k->rightTangent = Vector(1, 0, 0);
  k->interpolation = 2;
  s.formula = String();
  const Bytes items = WriteSpline(s);
  // Knot data is stored in two passes: positions ahead of the formula, then selection, tangents,
  // flags and kind after it. Keep this order, since older levels stop partway through and rely on
  // the earlier groups staying in front.
  const Bytes head = FromHex(
      "0F 00000001 13 3FF0000000000000"
      "15 01 17 3FE0000000000000 3FD0000000000000 0000000000000000"  // present, position
      "0F 00000000"                                                   // unused per knot
      "82 00000000"                                                   // formula
      "15 01 17 BFF0000000000000 0000000000000000 0000000000000000"  // selected, left
      "17 3FF0000000000000 0000000000000000 0000000000000000"        // right
      "0F 00010000 0F 00000002"                                      // flags (id 1), kind
      "0F 00000000 0F 00000000");                                     // unused, custom range
  // Guards the next line, which would otherwise build a range past the end of a short payload.
  ASSERT_GE(items.size(), head.size());
  EXPECT_TRUE(hfbytes::SameBytes(head, Bytes(items.begin(), items.begin() + long(head.size()))));
}

TEST(SplineFile, WriteReadWriteIsIdentical) {
  SplineData s;
  FillSpline(s);
  const Bytes first = WriteSpline(s);
  Reader r(first);
  SplineData back;
  ASSERT_TRUE(SplineDataTypeClass::ReadData(&back, &r.hf, SplineDataTypeClass::LEVEL));
  EXPECT_EQ(r.hf.GetError(), 0);
  EXPECT_TRUE(hfbytes::SameBytes(first, WriteSpline(back)));
  // Steps are not stored: they keep the reader's defaults, the rest compares equal.
  back.xStep = s.xStep, back.yStep = s.yStep;
  EXPECT_EQ(SplineDataTypeClass::CompareData(&s, &back), 0);
  EXPECT_FALSE(back.legacyEvaluation);
}

// Older levels are prefixes of the current form, except that levels 6 to 8 store the custom
// range as a Bool.
TEST(SplineFile, ReadsOlderLevels) {
  SplineData s;
  FillSpline(s);
  const Bytes items = WriteSpline(s);
  const struct {
    Int32 level;
    Bool formula, knotDetails;
    Int32 firstId;  // id of the first knot after reading
  } cases[] = {{1, false, false, 1}, {2, false, false, 1}, {4, true, false, 0}, {5, true, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Reader r(items);
    SplineData* back = SplineData::Alloc();
    ASSERT_TRUE(SplineDataTypeClass::ReadData(back, &r.hf, c.level));
    ASSERT_EQ(back->GetKnotCount(), 3);
    for (Int32 i = 0; i < 3; ++i) EXPECT_TRUE(back->GetKnot(i)->position == s.GetKnot(i)->position);
    // A level without a formula yields an empty string, not the default formula of a fresh spline.
    EXPECT_TRUE(back->formula == (c.formula ? String("x") : String()));
    EXPECT_EQ(back->GetKnot(1)->selected, c.knotDetails);
    EXPECT_EQ(back->GetKnot(2)->interpolation, c.knotDetails ? 2 : 0);
    EXPECT_EQ(back->GetKnot(0)->GetId(), c.firstId);
    EXPECT_EQ(back->GetKnot(2)->GetId(), c.firstId ? 3 : 0);
    // The stored maximum is 2, so 1.0 shows that the default was left in place.
    EXPECT_EQ(back->xMax, 1.0);  // the range group comes with level 6
    SplineData::Free(back);
  }
  Reader r0(items);
  SplineData none;
  ASSERT_TRUE(SplineDataTypeClass::ReadData(&none, &r0.hf, 0));
  EXPECT_EQ(none.GetKnotCount(), 0);
}

TEST(SplineFile, CustomRangeAsBoolBeforeLevel9) {
  for (Int32 level : {6, 8}) {
    SCOPED_TRACE(level);
    const Bytes items = WriteItems([&](HyperFile& hf) {
      // These items stand for no knots, the value, the formula and an unused number. The value of
      // 1.0 matters, because a low one would turn legacy evaluation on at level 6 too.
      hf.WriteInt32(0), hf.WriteReal(1.0), hf.WriteString(String("f")), hf.WriteInt32(0);
      hf.WriteBool(true);
      for (Float64 v : {-1.0, 2.0, -3.0, 4.0, 0.0, 1.0, 0.0, 1.0}) hf.WriteReal(v);
      hf.WriteBool(true), hf.WriteBool(false), hf.WriteBool(true), hf.WriteBool(true);
    });
    Reader r(items);
    SplineData s;
    ASSERT_TRUE(SplineDataTypeClass::ReadData(&s, &r.hf, level));
    Float64 xmin, xmax, xs, ymin, ymax, ys;
    EXPECT_TRUE(s.GetRange(xmin, xmax, xs, ymin, ymax, ys));
    EXPECT_EQ(xmin, -1.0); EXPECT_EQ(xmax, 2.0); EXPECT_EQ(ymin, -3.0); EXPECT_EQ(ymax, 4.0);
    // Both levels get the same items and differ in where they stop. Level 6 ends after the eight
    // range numbers, so the options stay off; level 8 also reads the fourth Bool, which is legacy
    // evaluation.
    EXPECT_EQ(s.option1, level >= 7);
    EXPECT_EQ(s.legacyEvaluation, level >= 8);
  }
}

TEST(SplineFile, LegacyEvaluationOfOldFilesAndLowValue) {
  SplineData s;
  FillSpline(s);
  {
    // The stored legacy option is false in both files, so the result depends on the file version
    // alone: 12000 forces legacy evaluation on, 12606 keeps what was stored.
    Reader r(WriteSpline(s), 12000);
    SplineData back;
    ASSERT_TRUE(SplineDataTypeClass::ReadData(&back, &r.hf, 9));
    EXPECT_TRUE(back.legacyEvaluation);
  }
  {
    Reader r(WriteSpline(s), 12606);
    SplineData back;
    ASSERT_TRUE(SplineDataTypeClass::ReadData(&back, &r.hf, 9));
    EXPECT_FALSE(back.legacyEvaluation);
  }
  // A value below 1 forces legacy evaluation on even with the reader's default version.
  s.value1000 = 0.5;
  Reader r(WriteSpline(s));
  SplineData back;
  ASSERT_TRUE(SplineDataTypeClass::ReadData(&back, &r.hf, 9));
  EXPECT_TRUE(back.legacyEvaluation);
}

TEST(SplineFile, HostileCounts) {
  const struct {
    const char* name;
    const char* items;
    Int32 error;
  } cases[] = {
      {"count beyond the bytes left", "0F 7FFFFFFF 13 3FF0000000000000 15 01 17 00", BASEFILE_ERROR_READ},
      {"two knots announced, room for one",
       "0F 00000002 13 3FF0000000000000 15 01 17 0000000000000000 0000000000000000 0000000000000000",
       BASEFILE_ERROR_READ},
      {"negative count", "0F FFFFFFFF 13 3FF0000000000000", HYPERFILE_ERROR_FORMAT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reader r(FromHex(c.items));
    SplineData s;
    // A failed read must not leave half a spline behind. In the second case the first knot's
    // position is complete, yet the spline still ends with no knots. A negative count is reported
    // as a format error, since it is wrong whatever bytes follow.
    EXPECT_FALSE(SplineDataTypeClass::ReadData(&s, &r.hf, 9));
    EXPECT_EQ(r.hf.GetError(), c.error);
    EXPECT_EQ(s.GetKnotCount(), 0);
  }
}

TEST(SplineFile, EveryTruncationFails) {
  SplineData s;
  FillSpline(s);
  const Bytes items = WriteSpline(s);
  // The cuts run from no bytes at all to all but the last one. At level 9 the whole payload is
  // read, so losing even the final byte has to fail.
  for (std::size_t cut = 0; cut < items.size(); ++cut) {
    Reader r(Bytes(items.begin(), items.begin() + long(cut)));
    SplineData* back = SplineData::Alloc();
    EXPECT_FALSE(SplineDataTypeClass::ReadData(back, &r.hf, 9)) << "cut at " << cut;
    EXPECT_NE(r.hf.GetError(), 0) << "cut at " << cut;
    SplineData::Free(back);
  }
}

// Once the type is in the table of custom types, a GeData value carries it through a file.
TEST(SplineFile, AsGeDataValue) {
  if (!FindCustomDataTypeHandlers(CUSTOMDATATYPE_SPLINE)) GTEST_SKIP() << "spline type not in the table yet";
  SplineData s;
  FillSpline(s);
  s.xStep = s.yStep = 0.1;  // steps are compared but not stored
  const GeData value(CUSTOMDATATYPE_SPLINE, &s);
  ASSERT_EQ(value.GetType(), CUSTOMDATATYPE_SPLINE);
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(value.Write(&hf)); });
  // Checks just the frame in front of the spline's own payload: a tagged number of 5 bytes and a
  // 9-byte chunk start make 14.
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("0F 000F65A4 01 00000000 00000009"), Bytes(items.begin(), items.begin() + 14)));
  Reader r(items);
  GeData back;
  ASSERT_TRUE(back.Read(&r.hf));
  // The comparison includes the steps, which is why they were set to the defaults that a fresh
  // reader starts with.
  EXPECT_TRUE(back == value);
}

}  // namespace
}  // namespace curvestest
