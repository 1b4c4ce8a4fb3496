// File handlers of the built custom data types, on their own and inside GeData values.
#include "c4d_customdatatype_datetime.h"
#include "c4d_gedata.h"
#include "c4d_unitscale.h"
#include "c4d_valuearray.h"
#include "found.h"
#include "hf_fixture.h"

namespace hftest {
namespace {

// The handler set as the value layer dispatches to it; skips when the table row is not wired.
const CustomDataTypeHandlers* WiredHandlers(Int32 type) {
  const CustomDataTypeHandlers* h = FindCustomDataTypeHandlers(type);
  // A table row with only one of the two file handlers counts as not wired, so callers get null
  // for it just as for an unknown type.
  return h && h->WriteData && h->ReadData ? h : nullptr;
}

TEST(HyperFileCustomData, HandlerBytes) {
  UnitScaleData scale;
  scale.Set(2.5, 4);
  DoubleArrayData empty;
  DoubleArrayData two;
  // The count must be set before the elements are assigned, because capacity alone gives the array
  // no elements to index.
  ASSERT_TRUE(two.ResetToCapacity(2) && two.SetCount(2));
  two[0] = 0.5;
  two[1] = -1.0;
  DateTimeData date;  // 2000-01-01 00:00:00
  const struct {
    const char* name;
    std::function<Bool(HyperFile&)> write;
    const char* bytes;
  } cases[] = {
      {"unit scale: real scale, Int32 unit", [&](HyperFile& hf) { return UnitScaleDataTypeClass::WriteData(&scale, &hf); },
       "13 4004000000000000 0F 00000004"},
      {"empty value array: count 0 and an empty array", [&](HyperFile& hf) {
         return DoubleArrayDataTypeClass::WriteData(&empty, &hf);
       },
       "0F 00000000 8C 00000001 06"},
      {"value array of two", [&](HyperFile& hf) { return DoubleArrayDataTypeClass::WriteData(&two, &hf); },
       "0F 00000002 8C 00000011 06 3FE0000000000000 BFF0000000000000"},
      {"fresh date", [&](HyperFile& hf) { return DateTimeDataTypeClass::WriteData(&date, &hf); },
       "0F 000007D0 0F 00000001 0F 00000001 0F 00000000 0F 00000000 0F 00000000"},
  };
  // The handlers are called directly, so no type item and no chunk surround the payload. The value
  // array writes its count and then a typed array of length 1 + 2 * 8 = 0x11, or 1 when it is
  // empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(hfbytes::SameBytes(FromHex(c.bytes), WriteItems([&](HyperFile& hf) { EXPECT_TRUE(c.write(hf)); })));
  }
}

TEST(HyperFileCustomData, HandlersReadWhatTheyWrote) {
  UnitScaleData scale;
  scale.Set(0.01, 7);
  DoubleArrayData values;
  ASSERT_TRUE(values.ResetToCapacity(3) && values.SetCount(3));
  // 0.1 has no exact binary form and -3e-300 would become zero in a Float32, so equality after
  // reading proves that full Float64 precision was stored.
  values[0] = 0.1, values[1] = 2, values[2] = -3e-300;
  DateTimeData date;
  date.year = 2024, date.month = 2, date.day = 29, date.hour = 23, date.minute = 59, date.second = 58;
  // The three payloads follow each other with nothing between them. Each reader must consume
  // exactly what its writer produced, or the next one starts on the wrong item.
  const Bytes items = WriteItems([&](HyperFile& hf) {
    UnitScaleDataTypeClass::WriteData(&scale, &hf);
    DoubleArrayDataTypeClass::WriteData(&values, &hf);
    DateTimeDataTypeClass::WriteData(&date, &hf);
  });
  auto r = ReadItems(items);
  UnitScaleData s2;
  DoubleArrayData v2;
  DateTimeData d2;
  ASSERT_TRUE(UnitScaleDataTypeClass::ReadData(&s2, &r->hf, 0));
  ASSERT_TRUE(DoubleArrayDataTypeClass::ReadData(&v2, &r->hf, 0));
  ASSERT_TRUE(DateTimeDataTypeClass::ReadData(&d2, &r->hf, 0));
  EXPECT_TRUE(s2 == scale);
  ASSERT_EQ(v2.GetCount(), 3);
  EXPECT_TRUE(v2[0] == 0.1 && v2[1] == 2 && v2[2] == -3e-300);
  EXPECT_TRUE(d2 == date);
  EXPECT_EQ(r->hf.GetError(), 0);
}

TEST(HyperFileCustomData, ReadFailures) {
  {  // unit kept when the Int32 is missing; the scale already read stays
    // Holds the real 2.0 and then a Bool where the Int32 unit belongs. The object ends up with the
    // new scale and the old unit 9, so a caller must not use it after a false result.
    auto r = ReadItems(FromHex("13 4000000000000000 15 01"));
    UnitScaleData s;
    s.Set(1.0, 9);
    EXPECT_FALSE(UnitScaleDataTypeClass::ReadData(&s, &r->hf, 0));
    Float scale = 0;
    Int32 unit = 0;
    s.Get(scale, unit);
    EXPECT_EQ(scale, 2.0);
    EXPECT_EQ(unit, 9);
  }
  {  // a value array claiming more elements than the file holds
    // The count claims 268435456 elements while the array length 9 covers one Float64. The read
    // must fail with the count still 0.
    auto r = ReadItems(FromHex("0F 10000000 8C 00000009 06 0000000000000000"));
    DoubleArrayData v;
    EXPECT_FALSE(DoubleArrayDataTypeClass::ReadData(&v, &r->hf, 0));
    EXPECT_EQ(v.GetCount(), 0);
    EXPECT_NE(r->hf.GetError(), 0);
  }
  {  // negative count
    auto r = ReadItems(FromHex("0F FFFFFFFF"));
    DoubleArrayData v;
    EXPECT_FALSE(DoubleArrayDataTypeClass::ReadData(&v, &r->hf, 0));
  }
  {  // a cut date: still true, the file tells
    // Year and month are there and the day is missing. The return value does not show this, so
    // callers of the date handler have to look at GetError as well.
    auto r = ReadItems(FromHex("0F 000007D0 0F 00000001"));
    DateTimeData d;
    EXPECT_TRUE(DateTimeDataTypeClass::ReadData(&d, &r->hf, 0));
    EXPECT_NE(r->hf.GetError(), 0);
  }
}

TEST(HyperFileCustomData, UnitScaleValueBytesInsideGeData) {
  // Skips where the round trip over all built types reports a failure, so a missing table row is
  // still noticed there.
  if (!WiredHandlers(CUSTOMDATATYPE_UNITSCALE)) GTEST_SKIP() << "unit scale file handlers not in the type table";
  UnitScaleData scale;
  scale.Set(1.0, 3);
  const GeData value(CUSTOMDATATYPE_UNITSCALE, &scale);
  // Inside a GeData the same payload gets the type item in front and a chunk with id 0 and level 0
  // around it, closed by 02.
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(value.Write(&hf)); });
  EXPECT_TRUE(hfbytes::SameBytes(
      FromHex("0F 0BEBC313 01 00000000 00000000  13 3FF0000000000000 0F 00000003  02"), items));
}

TEST(HyperFileCustomData, EveryBuiltTypeRoundTripsThroughGeData) {
  UnitScaleData scale;
  scale.Set(100.0, 5);
  DoubleArrayData values;
  ASSERT_TRUE(values.ResetToCapacity(2) && values.SetCount(2));
  values[0] = 1.25, values[1] = -8;
  DateTimeData date;
  // Month and day keep their starting value of 1, so this is noon on 1 January 1999.
  date.year = 1999, date.hour = 12;
  const struct {
    Int32 type;
    const void* payload;
  } cases[] = {
      {CUSTOMDATATYPE_UNITSCALE, &scale},
      {CUSTOMDATATYPE_DOUBLEARRAY, &values},
      {CUSTOMDATATYPE_DATETIME, &date},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Records the failure and goes on, so one missing row does not hide the results of the other
    // types.
    if (!WiredHandlers(c.type)) {
      ADD_FAILURE() << "type " << c.type << ": file handlers not in the type table";
      continue;
    }
    const GeData value(c.type, c.payload);
    // Checks that the value really took the custom type; otherwise the write and read below would
    // only exercise some other kind.
    ASSERT_EQ(value.GetType(), c.type);
    const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(value.Write(&hf)); });
    auto r = ReadItems(items);
    GeData back;
    ASSERT_TRUE(back.Read(&r->hf));
    ASSERT_EQ(back.GetType(), c.type);
    // CompareData gives 0 for equal content, so this compares the data itself and not the
    // pointers.
    EXPECT_EQ(vemrotest::Found(FindCustomDataTypeHandlers(c.type), "handlers of the type")
                  ->CompareData(back.GetValuePointer(c.type), c.payload),
              0);
    EXPECT_TRUE(hfbytes::SameBytes(items, WriteItems([&](HyperFile& hf) { back.Write(&hf); })));
  }
}

TEST(HyperFileCustomData, UnknownTrailingValuesInACustomChunkAreSkipped) {
  if (!WiredHandlers(CUSTOMDATATYPE_UNITSCALE)) GTEST_SKIP() << "unit scale file handlers not in the type table";
  // A later writer added a string and a nested chunk after the two known values.
  auto r = ReadItems(FromHex("0F 0BEBC313 01 00000000 00000003  13 4000000000000000 0F 00000001"
                             "  82 00000002 0041  01 00000001 00000000 02  02  15 01"));
  GeData v;
  ASSERT_TRUE(v.Read(&r->hf));
  Bool marker = false;
  // The Bool lies after the outer end byte. Reading it works only if the string and the nested
  // chunk with its own 02 were passed and the custom chunk was left at its real end.
  EXPECT_TRUE(r->hf.ReadBool(marker));
}

}  // namespace
}  // namespace hftest
