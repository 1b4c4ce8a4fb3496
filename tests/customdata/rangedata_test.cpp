// Range sets: ranges and split points, colours, the handler set and the file form.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_rangedata.h"
#include "customdata_fixture.h"

namespace cdt {
namespace {

// Deleter that returns the payload through RangeData::Free, so a RangePtr releases what Alloc made
// even when a failed ASSERT leaves the test early.
struct RangeFree {
  void operator()(RangeData* r) const { RangeData::Free(r); }
};
using RangePtr = std::unique_ptr<RangeData, RangeFree>;
RangePtr NewRange() { return RangePtr(RangeData::Alloc()); }

// Range 0's generated colour: three draws of the generator seeded with 0, taken as z, y, x.
const Vector kColor0(0.52616, 0.22148, 0.0000322);

// Compares component by component with an absolute tolerance. The default of 1e-5 suits kColor0,
// whose components are rounded decimals.
void ExpectNear(const Vector& a, const Vector& b, double eps = 1e-5) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Copies the split points out in index order, so one expectation can check their number, order and
// exact values.
std::vector<double> Splits(const RangeData& r) {
  std::vector<double> s;
  for (Int64 i = 0; i < r.GetSplitCount(); ++i) s.push_back(r.GetSplit(i));
  return s;
}

TEST(RangeData, FreshSetHasOneRangeWithAGeneratedColour) {
  RangePtr r = NewRange();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetRangeCount(), 1);
  EXPECT_EQ(r->GetSplitCount(), 0);
  EXPECT_EQ(r->GetValue(), 0.0);
  EXPECT_EQ(r->GetCurrentRange(), 0);
  EXPECT_TRUE(r->GetPerRangeColors());
  EXPECT_TRUE(r->GetAutomaticColors());
  ASSERT_EQ(r->GetColorCount(), 1);
  ExpectNear(r->GetRangeColor(0), kColor0);
  // The tolerance above is about a third of this small component, so the draw is checked again
  // against its exact quotient, 69069 / 2147483649, about 0.0000322.
  EXPECT_NEAR(r->GetRangeColor(0).z, 69069.0 / 2147483649.0, 1e-15);
  // Neither bound can be -1, so a call that left an output unwritten would show.
  Float64 a = -1, b = -1;
  r->GetRangeBounds(0, a, b);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 1.0);
}

TEST(RangeData, RangeCountIndexAndBounds) {
  RangePtr r = NewRange();
  EXPECT_FALSE(r->SetRangeCount(0));
  ASSERT_TRUE(r->SetRangeCount(4));
  // Four ranges need three split points. 0.25 and its sums are exact in binary, so comparing
  // doubles with == is sound here.
  const double q = 0.25;
  EXPECT_EQ(Splits(*r), (std::vector<double>{q, q + q, q + q + q}));
  EXPECT_EQ(r->GetRangeCount(), 4);
  EXPECT_EQ(r->GetColorCount(), 4);
  ExpectNear(r->GetRangeColor(0), kColor0);
  EXPECT_NE(r->GetRangeColor(1), r->GetRangeColor(0));
  // Makes the spacing uneven: if setting the same count spaced the points again, 0.8 would fall
  // back to 0.75.
  ASSERT_TRUE(r->SetSplit(2, 0.8));
  ASSERT_TRUE(r->SetRangeCount(4));
  EXPECT_EQ(Splits(*r), (std::vector<double>{0.25, 0.5, 0.8})) << "same count keeps the split points";
  ASSERT_TRUE(r->SetSplit(2, 0.75));

  // A value lying on a split point belongs to the range above it, so 0.25 gives range 1. Values
  // outside 0 to 1 go to the nearest end: -1 gives range 0 and 2.0 gives range 3.
  struct Case {
    double x;
    Int64 range;
  } cases[] = {{-1, 0}, {0.1, 0}, {0.25, 1}, {0.9, 3}, {2.0, 3}};
  for (const Case& c : cases) EXPECT_EQ(r->GetRangeIndex(c.x), c.range) << c.x;

  Float64 a = -1, b = -1;
  r->GetRangeBounds(3, a, b);
  EXPECT_EQ(a, 0.75);
  EXPECT_EQ(b, 1.0);
  // Range 4 is one past the last. Both outputs are overwritten with 0 and do not keep 0.75 and 1.0
  // from the call before.
  r->GetRangeBounds(4, a, b);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  r->GetRangeBounds(1, a, b);
  EXPECT_EQ(a, 0.25);
  EXPECT_EQ(b, 0.5);

  // Four ranges have split points 0 to 2, so index 3 is refused.
  EXPECT_FALSE(r->SetSplit(3, 0.1));
  EXPECT_EQ(r->FindSplit(0.5), 1);
  EXPECT_EQ(r->FindSplit(0.6), -1);
}

TEST(RangeData, AddSplitSortsLimitsAndInsertsItsColour) {
  RangePtr r = NewRange();
  ASSERT_TRUE(r->SetRangeCount(4));
  // Must be off before splits are added, otherwise the list would be generated anew and no
  // inserted colour could be seen.
  r->SetAutomaticColors(false);
  const Vector c0 = r->GetRangeColor(0), c1 = r->GetRangeColor(1);
  // 0.4 sorts between 0.25 and 0.5 and becomes split 1. Its colour goes in at index 1, which moves
  // the old colour 1 to index 2.
  ASSERT_TRUE(r->AddSplit(0.4));
  EXPECT_EQ(Splits(*r), (std::vector<double>{0.25, 0.4, 0.5, 0.75}));
  ASSERT_EQ(r->GetColorCount(), 5);
  EXPECT_EQ(r->GetRangeColor(0), c0);
  EXPECT_EQ(r->GetRangeColor(1), Vector()) << "a black colour at the new split's index";
  EXPECT_EQ(r->GetRangeColor(2), c1);

  ASSERT_TRUE(r->AddSplit(1.5));
  EXPECT_EQ(r->GetSplit(4), 1.0);
  EXPECT_EQ(r->GetColorCount(), 6);
  // NaN compares false with every number and would upset the sorting if it were stored as it is.
  // As 0 it sorts to the front.
  ASSERT_TRUE(r->AddSplit(std::nan("")));
  EXPECT_EQ(r->GetSplit(0), 0.0) << "NaN is taken as 0";

  // Takes out the 0 that came from NaN, together with one colour, so seven colours become six.
  // Index 99 does not exist and changes nothing.
  r->RemoveSplit(0);
  r->RemoveSplit(99);
  EXPECT_EQ(Splits(*r), (std::vector<double>{0.25, 0.4, 0.5, 0.75, 1.0}));
  EXPECT_EQ(r->GetColorCount(), 6);

  // With automatic colours the whole list is generated again.
  RangePtr automatic = NewRange();
  ASSERT_TRUE(automatic->SetRangeCount(4));
  ASSERT_TRUE(automatic->AddSplit(0.4));
  EXPECT_EQ(automatic->GetColorCount(), 5);
  ExpectNear(automatic->GetRangeColor(0), kColor0);
  // An inserted colour would be black at this index, so a colour other than black shows that the
  // list was generated.
  EXPECT_NE(automatic->GetRangeColor(1), Vector());
}

TEST(RangeData, ColoursWithAndWithoutPerRangeColours) {
  RangePtr r = NewRange();
  ASSERT_TRUE(r->SetRangeCount(4));
  // Turning per-range colours off also turns automatic colours off and cuts the list down to one
  // shared colour.
  r->SetPerRangeColors(false);
  EXPECT_FALSE(r->GetAutomaticColors());
  EXPECT_EQ(r->GetColorCount(), 1);
  // With one shared colour the index does not matter for writing: range 3 sets the colour of all.
  // Reading fades it by 1 - index / count, so of four ranges range 0 gets 1 and range 1 gets 0.75.
  r->SetRangeColor(3, Vector(1, 1, 1));
  EXPECT_EQ(r->GetRangeColor(1), Vector(0.75, 0.75, 0.75));
  EXPECT_EQ(r->GetRangeColor(0), Vector(1, 1, 1));

  // Back to per-range colours: each range takes its faded colour.
  r->SetPerRangeColors(true);
  ASSERT_EQ(r->GetColorCount(), 4);
  EXPECT_EQ(r->GetRangeColor(2), Vector(0.5, 0.5, 0.5));
  // Writing past the end grows the list to index + 1 entries, here 7, and the gap between is
  // filled with black.
  r->SetRangeColor(6, Vector(0, 1, 0));
  EXPECT_EQ(r->GetColorCount(), 7);
  EXPECT_EQ(r->GetRangeColor(5), Vector());
  EXPECT_EQ(r->GetRangeColor(6), Vector(0, 1, 0));
  EXPECT_EQ(r->GetRangeColor(7), Vector());
  r->SetRangeColor(-1, Vector(1, 0, 0));
  r->SetAutomaticColors(true);
  r->SetRangeColor(0, Vector(1, 0, 0));
  EXPECT_NE(r->GetRangeColor(0), Vector(1, 0, 0)) << "automatic colours refuse a given colour";

  // A set without per-range colours and without any colour (as a file may hold it) takes the
  // plain grey.
  GeData read = ReadValue(ValueItems(431000178, 3, [](HyperFile& hf) {
    // Level 3 holds the split count and points, the value, a flag, the colour count and colours,
    // then a second flag. Both lists are empty here, so only their counts are written.
    hf.WriteInt64(0);
    hf.WriteReal(0.0);
    hf.WriteBool(false);
    hf.WriteInt64(0);
    hf.WriteBool(false);
  }));
  RangeData* plain = Payload<RangeData>(read, CUSTOMDATATYPE_RANGE);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetColorCount(), 0);
  EXPECT_EQ(plain->GetRangeColor(0), Vector());
  ASSERT_TRUE(plain->SetRangeCount(2));
  // Range 0 is the one that is not faded, so the grey is expected at full strength.
  EXPECT_EQ(plain->GetRangeColor(0), Vector(0.35, 0.38, 0.41));
}

TEST(RangeData, CurrentRangeAndSelectedSplitExcludeEachOther) {
  RangePtr r = NewRange();
  ASSERT_TRUE(r->SetRangeCount(4));
  r->SetCurrentRange(2);
  EXPECT_EQ(r->GetCurrentRange(), 2);
  // Choosing a split sets the current range back to 0, and choosing a range does the same to the
  // selected split.
  r->SetSelectedSplit(2);
  EXPECT_EQ(r->GetSelectedSplit(), 2);
  EXPECT_EQ(r->GetCurrentRange(), 0);
  // There is no range 9, so the current range becomes 0; the selected split is still cleared.
  r->SetCurrentRange(9);
  EXPECT_EQ(r->GetCurrentRange(), 0);
  EXPECT_EQ(r->GetSelectedSplit(), 0);
}

TEST(RangeData, FreshValueFileFormAndRoundTrips) {
  const GeData fresh = GeData::OfType(CUSTOMDATATYPE_RANGE);
  ASSERT_EQ(fresh.GetType(), CUSTOMDATATYPE_RANGE);
  // The expected bytes need the colour as it is stored, since the rounded kColor0 would not match
  // bit for bit.
  const Vector color = Payload<RangeData>(fresh, CUSTOMDATATYPE_RANGE)->GetRangeColor(0);
  ExpectNear(color, kColor0);
  const Bytes expected = ValueItems(431000178, 3, [&](HyperFile& hf) {
    hf.WriteInt64(0);
    hf.WriteReal(0.0);
    hf.WriteBool(true);
    hf.WriteInt64(1);
    hf.WriteVector(color);
    hf.WriteBool(true);
  });
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteValue(fresh)));
  EXPECT_TRUE(RoundTripsExactly(fresh));

  GeData value = GeData::OfType(CUSTOMDATATYPE_RANGE);
  RangeData* r = Payload<RangeData>(value, CUSTOMDATATYPE_RANGE);
  r->SetRangeCount(3);
  r->SetValue(0.7);
  // Has to come before SetRangeColor, which has no effect while colours are automatic.
  r->SetAutomaticColors(false);
  r->SetRangeColor(1, Vector(1, 2, 3));
  EXPECT_TRUE(RoundTripsExactly(value));
}

TEST(RangeData, LevelsAndDamagedCounts) {
  // Level 1: split points and value only; colours stay as allocated.
  const GeData one = ReadValue(ValueItems(431000178, 1, [](HyperFile& hf) {
    hf.WriteInt64(2);
    hf.WriteReal(0.2);
    hf.WriteReal(0.6);
    hf.WriteReal(0.5);
  }));
  const RangeData* r = Payload<RangeData>(one, CUSTOMDATATYPE_RANGE);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Splits(*r), (std::vector<double>{0.2, 0.6}));
  EXPECT_EQ(r->GetValue(), 0.5);
  // Level 1 data carries no flags, so this one keeps its value from allocation.
  EXPECT_TRUE(r->GetAutomaticColors());

  // A negative count and one far beyond the data that follows. 2^40 split points of eight bytes
  // would take 8 TiB, so the read has to end in an error and a nil value.
  for (Int64 bad : {Int64(-1), Int64(1) << 40}) {
    Int32 error = 0;
    const GeData v = ReadValue(ValueItems(431000178, 3, [&](HyperFile& hf) { hf.WriteInt64(bad); }), &error);
    EXPECT_EQ(v.GetType(), GeDataType::Nil) << bad;
    EXPECT_NE(error, 0) << bad;
  }
  Int32 error = 0;
  const GeData colours = ReadValue(ValueItems(431000178, 3, [&](HyperFile& hf) {
    // The split part is valid, so the failure can only come from the colour count further on.
    hf.WriteInt64(0);
    hf.WriteReal(0.0);
    hf.WriteBool(true);
    hf.WriteInt64(Int64(1) << 40);
  }), &error);
  EXPECT_EQ(colours.GetType(), GeDataType::Nil);
  EXPECT_NE(error, 0);
}

TEST(RangeData, CopyAndCompare) {
  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_RANGE);
  RangePtr a = NewRange(), b = NewRange();
  ASSERT_TRUE(a->SetRangeCount(3));
  a->SetValue(0.3);
  a->SetCurrentRange(2);
  EXPECT_EQ(h->CompareData(a.get(), nullptr), 0);
  // The larger value is in a, 0.3 against 0, and the answer is still -1, so the sign does not say
  // which value is greater.
  EXPECT_EQ(h->CompareData(a.get(), b.get()), -1) << "values differ first";
  ASSERT_TRUE(h->CopyData(a.get(), b.get(), nullptr));
  EXPECT_EQ(h->CompareData(a.get(), b.get()), 0);
  EXPECT_EQ(b->GetCurrentRange(), 2);
  b->SetCurrentRange(1);
  EXPECT_EQ(h->CompareData(a.get(), b.get()), 1);
  // Makes the current ranges equal again, so that the difference left lies in the colours.
  b->SetCurrentRange(2);
  b->SetAutomaticColors(false);
  b->SetRangeColor(2, Vector(1, 1, 1));
  EXPECT_EQ(h->CompareData(a.get(), b.get()), 1);
  EXPECT_FALSE(h->CopyData(nullptr, b.get(), nullptr));
  EXPECT_FALSE(a->CopyTo(nullptr));
}

TEST(RangeData, DefaultSettings) {
  BaseContainer bc;
  RangeDataTypeClass::GetDefaultSettings(bc);
  EXPECT_EQ(bc.GetInt32(21), 431000177);
  EXPECT_EQ(bc.GetInt32(10), 1);
  const bool flags[] = {true, true, true, false, true, true, true, false, true, false};
  // The default passed is the opposite of the expected flag, so a missing entry fails too: id 1003
  // expects false and is asked for with default true.
  for (Int32 i = 0; i < 10; ++i) EXPECT_EQ(bc.GetBool(1000 + i, !flags[i]), flags[i]) << 1000 + i;
  EXPECT_EQ(bc.GetInt32(1010), 0x666D6574);
  EXPECT_EQ(bc.GetFloat(1011, -1), 0.0);
  EXPECT_EQ(bc.GetFloat(1012), 1.0);
  EXPECT_EQ(bc.GetInt32(1014), -1);
  EXPECT_STREQ(RangeDataTypeClass::GetResourceSymbol(), "RANGE");
}

}  // namespace
}  // namespace cdt
