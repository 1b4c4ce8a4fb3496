// Custom data types: the closed table, dispatch from values to handler sets, and the unit scale,
// date and value array types.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_customdatatype_datetime.h"
#include "c4d_gedata.h"
#include "c4d_parameterpath.h"
#include "c4d_unitscale.h"
#include "c4d_valuearray.h"

using namespace scenedoc;

namespace {

// Exercises custom data from two sides: through GeData, which finds the handlers for a type id and
// lets them create, copy and compare the payload, and through the static functions of the type
// classes, called directly. A type id leads to a table row and, for some ids only, to a handler
// set; without handlers a GeData cannot take the type. The array tests rest on comparison going by
// content, because container equality passes down to the payloads held inside.
TEST(CustomDataTable, ClosedSetWithLevels) {
  ASSERT_EQ(GetCustomDataTypeCount(), 22);
  struct Level {
    Int32 id;
    Int32 level;
  } levels[] = {{1000481, 1},  {1009060, 9},   {1011153, 7},   {1031184, 10},
                {200000275, 0}, {440000246, 5}, {431000178, 3}, {1019660, 3}};
  for (const Level& l : levels) {
    const CustomDataTypeInfo* info = FindCustomDataTypeInfo(l.id);
    ASSERT_NE(info, nullptr) << l.id;
    EXPECT_EQ(info->level, l.level) << l.id;
  }
  for (Int32 i = 0; i < GetCustomDataTypeCount(); ++i) {
    const CustomDataTypeInfo* info = GetCustomDataTypeInfo(i);
    // Comparing the row's address, not just its id, also catches duplicates: if two rows shared an
    // id, the search would return the same row for both and one of them would fail here.
    EXPECT_EQ(FindCustomDataTypeInfo(info->typeId), info) << "every row is found by its id";
    // A row may lack handlers, so a null result is no failure here; only a handler set that
    // answers for another id is.
    if (const CustomDataTypeHandlers* h = FindCustomDataTypeHandlers(info->typeId)) {
      EXPECT_EQ(h->typeId, info->typeId);
    }
  }
  EXPECT_EQ(FindCustomDataTypeInfo(1000000), nullptr);
  EXPECT_EQ(FindCustomDataTypeHandlers(1234567), nullptr);
  EXPECT_TRUE(CustomDataKeepsBytesInOldFiles(200000266));
  EXPECT_TRUE(CustomDataKeepsBytesInOldFiles(465001527));
  // This id has a row in the table as well, so being listed is not what decides the answer.
  EXPECT_FALSE(CustomDataKeepsBytesInOldFiles(200000275));
}

TEST(CustomDataDispatch, UnitScaleValueCopiesAndCompares) {
  UnitScaleData* scale = UnitScaleData::Alloc();
  ASSERT_NE(scale, nullptr);
  scale->Set(2.54, 5);
  GeData value(CUSTOMDATATYPE_UNITSCALE, scale);
  // The value made its own copy of the payload, which is why held can still be read below. Free
  // takes the pointer by reference and sets it to null.
  UnitScaleData::Free(scale);
  EXPECT_EQ(scale, nullptr);
  ASSERT_EQ(value.GetType(), CUSTOMDATATYPE_UNITSCALE);

  const UnitScaleData* held = static_cast<const UnitScaleData*>(value.GetValuePointer(CUSTOMDATATYPE_UNITSCALE));
  ASSERT_NE(held, nullptr);
  Float s = 0;
  Int32 unit = 0;
  held->Get(s, unit);
  // An exact comparison is right here: the number is only stored and copied, never calculated.
  EXPECT_EQ(s, 2.54);
  EXPECT_EQ(unit, 5);

  BaseContainer doc;
  doc.SetData(2117, value);
  const GeData copy(doc.GetData(2117));
  EXPECT_TRUE(copy == value);
  // Equal values with different payload addresses: each value owns its payload, and equality must
  // come from the contents.
  EXPECT_NE(copy.GetValuePointer(CUSTOMDATATYPE_UNITSCALE), value.GetValuePointer(CUSTOMDATATYPE_UNITSCALE));

  // Same type copied over an existing value reuses its payload.
  GeData target = GeData::OfType(CUSTOMDATATYPE_UNITSCALE);
  void* payload = target.GetValuePointer(CUSTOMDATATYPE_UNITSCALE);
  target = value;
  EXPECT_EQ(target.GetValuePointer(CUSTOMDATATYPE_UNITSCALE), payload);
  EXPECT_TRUE(target == value);

  UnitScaleData other;
  // Only the unit differs, 6 against 5, so the comparison has to look at more than the scale.
  other.Set(2.54, 6);
  EXPECT_FALSE(GeData(CUSTOMDATATYPE_UNITSCALE, &other) == value);
  EXPECT_EQ(GeData(CUSTOMDATATYPE_UNITSCALE, nullptr).GetType(), GeDataType::Nil) << "no payload, no value";
  EXPECT_EQ(GeData(GeDataType::Int32, &other).GetType(), GeDataType::Nil) << "only custom ids take payloads";
}

// Goes through the table instead of naming ids, so a row that gains or loses handlers is covered
// without a change here. SetType must succeed exactly when handlers exist, and a failed call must
// leave the value nil.
TEST(CustomDataDispatch, TypesWithoutHandlersStayNil) {
  for (Int32 i = 0; i < GetCustomDataTypeCount(); ++i) {
    const Int32 id = GetCustomDataTypeInfo(i)->typeId;
    GeData value;
    const bool made = value.SetType(id);
    EXPECT_EQ(made, FindCustomDataTypeHandlers(id) != nullptr) << id;
    EXPECT_EQ(value.GetType(), made ? id : GeDataType::Nil) << id;
    if (made) {
      EXPECT_NE(value.GetValuePointer(id), nullptr) << id;
      EXPECT_TRUE(value == GeData(value)) << "a fresh default equals its copy: " << id;
    }
  }
}

TEST(UnitScale, DefaultsAndComparison) {
  const UnitScaleData constructed;
  Float s = 0;
  Int32 unit = 0;
  constructed.Get(s, unit);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(unit, 2);
  UnitScaleData* allocated = UnitScaleData::Alloc();
  // Alloc and the constructor have different defaults: the unit is 3 here but 2 for the object
  // constructed above.
  allocated->Get(s, unit);
  EXPECT_EQ(unit, 3);
  const UnitScaleData copied(allocated);
  EXPECT_TRUE(copied == *allocated);
  // Two separate objects with the same contents are equal under == and still count as different
  // under Differs, so the two are not opposites of each other.
  EXPECT_TRUE(copied.Differs(*allocated));
  EXPECT_TRUE(copied.IsSame(copied));

  UnitScaleData nanA, nanB;
  nanA.Set(std::nan(""), 3);
  nanB.Set(std::nan(""), 3);
  // NaN is not equal to itself, so two scales holding it count as different. A result of 1 means
  // different and 0 means equal.
  EXPECT_EQ(UnitScaleDataTypeClass::CompareData(&nanA, &nanB), 1);
  // A missing operand counts as different and is not read.
  EXPECT_EQ(UnitScaleDataTypeClass::CompareData(allocated, nullptr), 1);
  EXPECT_FALSE(UnitScaleDataTypeClass::CopyData(nullptr, allocated, nullptr));
  UnitScaleData::Free(allocated);
  UnitScaleData::Free(allocated);  // null is fine
}

TEST(DateTimeType, DefaultsAndParameters) {
  GeData value = GeData::OfType(CUSTOMDATATYPE_DATETIME);
  DateTimeData* date = static_cast<DateTimeData*>(value.GetValuePointer(CUSTOMDATATYPE_DATETIME));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->year, 2000);
  EXPECT_EQ(date->month, 1);
  EXPECT_EQ(date->day, 1);
  EXPECT_EQ(date->hour, 0);

  Int32 flags = 0;
  // The time of day is a fraction of a day: 0.5 * 24 gives 12:00. Only the clock fields change,
  // the date stays on day 1.
  ASSERT_TRUE(DateTimeDataTypeClass::SetParameter(date, ParameterPath(DATETIME_PARAM_TIMEOFDAY), GeData(0.5), flags));
  // Masked first, so further bits in flags would not fail the check.
  EXPECT_EQ(flags & DATETIME_DESCFLAGS_DONE, DATETIME_DESCFLAGS_DONE);
  EXPECT_EQ(date->day, 1);
  EXPECT_EQ(date->hour, 12);
  EXPECT_EQ(date->minute, 0);

  GeData out;
  ASSERT_TRUE(DateTimeDataTypeClass::GetParameter(date, ParameterPath(DATETIME_PARAM_TIMEOFDAY), out, flags));
  EXPECT_DOUBLE_EQ(out.GetFloat(), 0.5);

  DateTimeData epoch;
  // Month and day keep their default of 1, so this is 1 January 1970, which is day number 0.
  epoch.year = 1970;
  ASSERT_TRUE(DateTimeDataTypeClass::GetParameter(&epoch, ParameterPath(DATETIME_PARAM_DAYNUMBER), out, flags));
  EXPECT_EQ(out.GetInt32(), 0);
  // Day numbers count from 0: January takes 0 to 30, so 31 is 1 February.
  ASSERT_TRUE(DateTimeDataTypeClass::SetParameter(&epoch, ParameterPath(DATETIME_PARAM_DAYNUMBER), GeData(Int32(31)), flags));
  EXPECT_EQ(epoch.month, 2);
  EXPECT_EQ(epoch.day, 1);

  // A value that no default would give, so an untouched result can be told from one overwritten
  // with 0. The call still reports success for an unknown id.
  out.SetInt32(-5);
  ASSERT_TRUE(DateTimeDataTypeClass::GetParameter(&epoch, ParameterPath(77), out, flags));
  EXPECT_EQ(out.GetInt32(), -5) << "other ids leave the value alone";
  EXPECT_FALSE(DateTimeDataTypeClass::GetParameter(nullptr, ParameterPath(10001), out, flags));

  // Values compare by date.
  GeData later(value);
  // Writes into the payload of the copy only; one second is enough to make the values unequal.
  static_cast<DateTimeData*>(later.GetValuePointer(CUSTOMDATATYPE_DATETIME))->second = 1;
  EXPECT_FALSE(later == value);
  EXPECT_TRUE(GeData(value) == value);
}

TEST(ValueArrayType, CopyCompareAndReuse) {
  DoubleArrayData source;
  ASSERT_TRUE(source.Append(1.5));
  ASSERT_TRUE(source.Append(-2.0));
  // The value copies the numbers, so the later edits of source do not reach it.
  const GeData a(CUSTOMDATATYPE_DOUBLEARRAY, &source);
  ASSERT_EQ(a.GetType(), CUSTOMDATATYPE_DOUBLEARRAY);
  const DoubleArrayData* held = static_cast<const DoubleArrayData*>(a.GetValuePointer(CUSTOMDATATYPE_DOUBLEARRAY));
  ASSERT_EQ(held->GetCount(), 2);
  EXPECT_EQ((*held)[1], -2.0);

  // Equal numbers compare equal even in different objects.
  EXPECT_TRUE(GeData(a) == a);
  source[1] = -3.0;
  EXPECT_FALSE(GeData(CUSTOMDATATYPE_DOUBLEARRAY, &source) == a);
  source.Append(0.0);
  // Now the lengths differ as well, three entries against the two in held.
  EXPECT_NE(DoubleArrayDataTypeClass::CompareData(&source, held), 0);

  DoubleArrayData empty;
  // The first argument is copied into the second. Despite its name, source is the destination
  // here, and its three entries are replaced by none.
  EXPECT_TRUE(DoubleArrayDataTypeClass::CopyData(&empty, &source, nullptr));
  EXPECT_EQ(source.GetCount(), 0);
  EXPECT_FALSE(DoubleArrayDataTypeClass::CopyData(nullptr, &source, nullptr));
  // Two arrays without entries are equal; 0 means no difference.
  EXPECT_EQ(DoubleArrayDataTypeClass::CompareData(&empty, &source), 0);
}

// Comparing value arrays by their address would make every copy differ from its original: a
// container copied with one no longer equals its source, so a copied shader or a document read
// back would count as changed. They compare by their numbers instead.
TEST(ValueArrayType, ComparesByValueSoACopiedContainerEqualsItsOriginal) {
  DoubleArrayData numbers;
  ASSERT_TRUE(numbers.Append(0.25));
  ASSERT_TRUE(numbers.Append(4.0));
  BaseContainer original;
  original.SetData(7, GeData(CUSTOMDATATYPE_DOUBLEARRAY, &numbers));
  const BaseContainer copy(original);
  EXPECT_TRUE(copy == original);
  // The container already holds its own copy with 0.25, so this edit affects only the value made
  // next.
  numbers[0] = 0.5;
  BaseContainer changed;
  changed.SetData(7, GeData(CUSTOMDATATYPE_DOUBLEARRAY, &numbers));
  EXPECT_FALSE(changed == original);
}

}  // namespace
