// The light payload's value sequence against its table of rows: every parameter set to a value of
// its own, so a value written in another row's place is caught; and what files before versions
// 9420 and 7500 turn into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "c4d_gedata.h"
#include "c4d_gradient.h"
#include "c4d_lightobject.h"
#include "c4d_parameterpath.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace lightfile {
namespace {

LightObjectData& LightPayload(BaseObject& light) { return *dynamic_cast<LightObjectData*>(light.GetNodeData()); }

// Each parameter's own value: reals id / 1000, Int32 values the id, Bools the id's parity,
// vectors three values derived from the id.
Float R(Int32 id) { return id * 0.001; }
Bool B(Int32 id) { return id % 2 == 1; }
Vector V(Int32 id) { return Vector(id * 0.001, id * 0.001 + 0.25, id * 0.001 + 0.5); }

struct Item {
  enum Kind { Real, Int, Flag, Vec } kind;
  Float real = 0.0;
  Int32 integer = 0;
  Vector vector;
};
Item Rl(Float v) { return {Item::Real, v, 0, Vector()}; }
Item In(Int32 v) { return {Item::Int, 0.0, v, Vector()}; }
Item Fl(Bool v) { return {Item::Flag, 0.0, Int32(v), Vector()}; }
Item Vc(const Vector& v) { return {Item::Vec, 0.0, 0, v}; }

struct Row {
  int number;
  std::vector<Item> items;
};

// A light whose every parameter holds its own value (entry preset 13, element preset 1).
Owned<BaseObject> DistinctLight() {
  Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
  auto set = [&](Int32 id, const GeData& value) {
    EXPECT_TRUE(light->SetParameter(ParameterPath(id), value, 0)) << id;
  };
  for (Int32 id : {80000, 80001, 80002, 80003, 80004, 80005, 80006, 50000, 50001, 50002, 50003, 50004, 50016,
                   60002, 60003, 60004, 60005, 60006, 70004, 70005, 70006, 70009, 70019, 70020, 70021, 70027,
                   90001, 90010, 90011, 90012, 90013, 90021, 90022, 90024, 90025, 90029, 90030, 90031, 90032,
                   91001, 91004, 91007, 91008})
    set(id, GeData(R(id)));
  for (Int32 id : {50005, 50006, 50007, 60000, 60001, 90002, 90003, 90004, 90005, 90014, 91002, 91005, 91006})
    set(id, GeData(id));
  for (Int32 id : {80007, 80008, 80009, 80010, 80011, 80012, 50008, 50009, 50010, 50011, 50012, 50015, 60008,
                   70000, 70001, 70002, 70003, 70022, 70023, 90006, 90007, 90008, 90009, 90015, 90018, 90019,
                   90020, 90027, 90028, 90033, 91000, 91003})
    set(id, GeData(Int32(B(id))));
  for (Int32 id : {90000, 50013, 60007, 60009, 70028}) set(id, GeData(V(id)));
  set(100018, GeData(Int32(0)));  // stored negated: true
  set(100019, GeData(Int32(1)));  // false
  set(80015, GeData(Int32(13)));
  set(80014, GeData(Int32(1)));
  return light;
}

// Rows 1 to 41 of the payload's table for the light of DistinctLight.
std::vector<Row> TableRows() {
  std::vector<Item> entries;
  for (Float position : {0.2, 0.4, 0.6, 0.8, 1.0}) {
    for (const Item& i : {Rl(position), Rl(0.06), Vc(Vector(0.5, 0, 0.5)), In(4)}) entries.push_back(i);
  }
  const Vector one(1, 1, 1);
  return {
      {1, {Rl(R(80002)), Rl(R(80003)), Rl(R(80000)), Rl(R(80001))}},
      {2, {In(5)}},
      {3, {In(1), In(13)}},
      {4, {Fl(B(80007)), Fl(B(80008)), Fl(B(80009)), Fl(B(80010))}},
      {5, entries},
      {6, {Rl(R(80004)), Rl(R(80005)), Rl(R(80006))}},
      {7, {Fl(B(80011)), Fl(B(80012))}},
      {8, {Rl(R(50016)), Rl(R(50001)), Rl(R(50002)), Rl(R(50004)), Rl(R(50003))}},
      {9, {In(50005), In(50006), In(50007)}},
      {10, {Fl(B(50008)), Fl(B(50009)), Fl(B(50010)), Fl(B(50011)), Fl(B(50012))}},
      {11, {Vc(V(50013))}},
      {12, {In(60000), In(60001)}},
      {13, {Rl(R(60002)), Rl(1.0), Rl(R(60004)), Rl(R(60005)), Rl(R(60006))}},
      {14, {Vc(V(60007))}},
      {15, {Fl(B(60008)), Fl(B(70000)), Fl(B(70001)), Fl(B(70002)), Fl(B(70003))}},
      {16, {Rl(R(70004)), Rl(R(70005)), Rl(R(70006))}},
      {17, {Vc(one), Vc(one)}},
      {18, {Rl(R(70009))}},
      {19, {Vc(V(70028))}},
      {20, {Fl(true), Fl(true), Fl(B(70023)), Fl(false)}},
      {21, {Rl(0.0), Rl(10.0), Rl(90.0), Rl(100.0)}},
      {22, {Rl(R(70019)), Rl(R(70020)), Rl(R(70021))}},
      {23, {Vc(V(90000))}},
      {24, {Rl(R(90001))}},
      {25, {In(90002), In(90003), In(90004), In(90005)}},
      {26, {Fl(B(90006)), Fl(B(90008)), Fl(B(90007)), Fl(B(90009))}},
      {27, {Rl(R(90010)), Rl(R(90011)), Rl(R(90012)), Rl(R(90013))}},
      {28, {In(90014)}},
      {29, {Fl(B(90015)), Fl(true), Fl(false), Fl(B(90018)), Fl(B(90019)), Fl(B(90020))}},
      {30, {Rl(R(90021)), Rl(R(90022)), Rl(0.0), Rl(R(90024)), Rl(R(90025))}},
      {31, {Vc(Vector())}},
      {32, {Fl(B(90027)), Fl(B(90028))}},
      {33, {Rl(R(90029)), Rl(R(90030)), Rl(R(90031)), Rl(R(90032))}},
      {34, {Fl(B(70022))}},
      {35, {Rl(0.0)}},
      {36, {Vc(V(60009))}},
      {37, {Rl(R(60003))}},
      {38, {Fl(B(50015)), Fl(B(91000)), Fl(B(91003)), Fl(false)}},
      {39, {Rl(R(91001)), Rl(R(91004)), Rl(R(91007)), Rl(R(91008))}},
      {40, {In(91002), In(91005), In(91006)}},
      {41, {Fl(B(90033))}},
  };
}

Row* FindRow(std::vector<Row>& rows, int number) {
  for (Row& r : rows)
    if (r.number == number) return &r;
  return nullptr;
}

void ExpectItems(HyperFile& hf, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    for (size_t k = 0; k < row.items.size(); ++k) {
      const Item& want = row.items[k];
      Float real = 0.0;
      Int32 integer = 0;
      Bool flag = false;
      Vector vector;
      switch (want.kind) {
        case Item::Real:
          ASSERT_TRUE(hf.ReadReal(real)) << "row " << row.number << " value " << k;
          EXPECT_EQ(real, want.real) << "row " << row.number << " value " << k;
          break;
        case Item::Int:
          ASSERT_TRUE(hf.ReadInt32(integer)) << "row " << row.number << " value " << k;
          EXPECT_EQ(integer, want.integer) << "row " << row.number << " value " << k;
          break;
        case Item::Flag:
          ASSERT_TRUE(hf.ReadBool(flag)) << "row " << row.number << " value " << k;
          EXPECT_EQ(Int32(flag), want.integer) << "row " << row.number << " value " << k;
          break;
        case Item::Vec:
          ASSERT_TRUE(hf.ReadVector(vector)) << "row " << row.number << " value " << k;
          EXPECT_EQ(vector, want.vector) << "row " << row.number << " value " << k;
          break;
      }
    }
  }
}

void WriteRows(HyperFile& hf, const std::vector<Row>& rows) {
  for (const Row& row : rows)
    for (const Item& i : row.items) {
      switch (i.kind) {
        case Item::Real: hf.WriteReal(i.real); break;
        case Item::Int: hf.WriteInt32(i.integer); break;
        case Item::Flag: hf.WriteBool(i.integer != 0); break;
        case Item::Vec: hf.WriteVector(i.vector); break;
      }
    }
}

TEST(LightFile, WritesTheValuesRowByRowAsItsTable) {
  Owned<BaseObject> light = DistinctLight();
  ASSERT_TRUE(light);
  const LightObjectData& payload = LightPayload(*light);
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(payload.Write(&hf)); });
  Reader r(items);
  ExpectItems(r.hf, TableRows());
  // Row 42: the element data, here still its preset 2.
  LightElementsData elements;
  ASSERT_TRUE(elements.Read(&r.hf));
  LightElementsData preset;
  preset.ApplyPreset(2);
  EXPECT_EQ(LightElementsDataTypeClass::CompareData(&elements, &preset), 0);
  ExpectItems(r.hf, {{43, {Rl(R(50000)), Rl(R(70027))}}, {44, {In(8)}}, {45, {Fl(false)}}});
  Int32 tag = 0;
  EXPECT_FALSE(r.hf.ReadTag(tag)) << "nothing follows row 45 without IES data";
}

const Gradient* GradientOf(const BaseContainer* data, Int32 id) {
  return static_cast<const Gradient*>(data->GetData(id).GetValuePointer(CUSTOMDATATYPE_GRADIENT));
}

TEST(LightFile, FilesBefore9420AreConverted) {
  // Row 35 (S), the third real of row 30 (P), row 31 (Q) and row 17 (V1, V2) carry values of old
  // files; g70000 and g90019 choose the gradients that are made of them.
  const Vector q(0.1, 0.2, 0.3), v1(0.4, 0.5, 0.6), v2(0.7, 0.8, 0.9);
  const struct {
    Bool g70000, g90019;
    Float s, p;
    Int32 samples;
  } cases[] = {
      {false, true, 0.5, -4.0, 50},  // the light's colour closes both gradients
      {true, false, 0.1, 2.0, 16},   // the two row-17 vectors make the second gradient; samples at least 16
      {false, false, 1.0, 0.0, 100}, // neither gradient; P = 0 keeps g70019
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.samples);
    std::vector<Row> rows = TableRows();
    FindRow(rows, 15)->items[1] = Fl(c.g70000);
    FindRow(rows, 29)->items[4] = Fl(c.g90019);
    FindRow(rows, 17)->items = {Vc(v1), Vc(v2)};
    FindRow(rows, 30)->items[2] = Rl(c.p);
    FindRow(rows, 31)->items = {Vc(q)};
    FindRow(rows, 35)->items = {Rl(c.s)};
    Owned<BaseObject> reference = DistinctLight();
    const Bytes items = WriteItems([&](HyperFile& hf) {
      WriteRows(hf, rows);
      LightPayload(*reference).Elements().Write(&hf);
      WriteRows(hf, {{43, {Rl(R(50000)), Rl(R(70027))}}, {44, {In(8)}}, {45, {Fl(false)}}});
    });
    Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
    Reader r(items, 9000);
    ASSERT_TRUE(LightPayload(*light).ReadData(&r.hf, 110064, 6));
    const LightValues& v = LightPayload(*light).Values();
    const BaseContainer* data = light->GetDataInstance();
    EXPECT_EQ(data->GetInt32(LIGHT_OLD_SAMPLES), c.samples);
    const Gradient* a = GradientOf(data, LIGHT_GRADIENT_A);
    if (c.g90019) {
      ASSERT_NE(a, nullptr);
      ASSERT_EQ(a->GetKnotCount(), 2);
      EXPECT_EQ(a->GetKnot(0).col, q);
      EXPECT_EQ(a->GetKnot(0).pos, 0.0);
      EXPECT_EQ(a->GetKnot(1).col, V(90000));
      EXPECT_EQ(a->GetKnot(1).pos, 1.0);
      EXPECT_EQ(a->GetKnot(1).brightness, 1.0);
      EXPECT_EQ(a->GetKnot(1).bias, 0.5);
    } else {
      EXPECT_EQ(a, nullptr);
    }
    const Gradient* b = GradientOf(data, LIGHT_GRADIENT_B);
    if (c.g70000 || c.g90019) {
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(b->GetKnotCount(), 2);
      EXPECT_EQ(b->GetKnot(0).col, c.g70000 ? v1 : q);
      EXPECT_EQ(b->GetKnot(0).pos, 0.0);
      EXPECT_EQ(b->GetKnot(1).col, c.g70000 ? v2 : V(90000));
      EXPECT_EQ(b->GetKnot(1).pos, 1.0);
      if (c.p != 0.0) {
        EXPECT_EQ(v.g70019, 1.0 / std::abs(c.p));
      }
      EXPECT_TRUE(v.g70000);
    } else {
      EXPECT_EQ(b, nullptr);
      EXPECT_EQ(v.g70019, R(70019));
      EXPECT_FALSE(v.g70000);
    }
    EXPECT_EQ(v.g90001, R(90001) * c.p);
  }
}

TEST(LightFile, FilesBefore7500CarryTheElementDataInsideAndNormaliseTheirColour) {
  const struct {
    Vector g70028;
    Float g70027;
    Vector normalised;
  } cases[] = {
      {Vector(0.5, 2.0, 1.0), 2.0, Vector(0.25, 1.0, 0.5)},
      {Vector(0.0, 0.0, 0.0), 0.0, Vector(0.0, 0.0, 0.0)},
      {Vector(-1.0, -2.0, -3.0), -1.0, Vector(0.0, 0.0, 0.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.g70027);
    std::vector<Row> rows = TableRows();
    FindRow(rows, 19)->items = {Vc(c.g70028)};
    FindRow(rows, 30)->items[2] = Rl(1.0);  // P = 1 leaves g90001 as written
    std::vector<Row> head(rows.begin(), rows.begin() + 4);    // rows 1 to 4
    std::vector<Row> entries(rows.begin() + 4, rows.begin() + 5);
    std::vector<Row> rest(rows.begin() + 5, rows.end());      // rows 6 to 41
    const Bytes items = WriteItems([&](HyperFile& hf) {
      WriteRows(hf, head);
      // The element data's last four values, then after the entries its five elements and five
      // colour groups.
      WriteRows(hf, {{0, {Rl(7.5), Rl(8.5), Vc(Vector(1, 2, 3)), In(77)}}});
      WriteRows(hf, entries);
      for (int e = 0; e < 5; ++e)
        WriteRows(hf, {{0, {Fl(true), Fl(false), Fl(true), In(10 + e), In(20 + e), Rl(1.0), Rl(2.0), Rl(3.0),
                            Rl(4.0), Rl(0.5 * e), Vc(Vector(e, 0, 0)), In(30 + e)}}});
      for (int g = 0; g < 5; ++g) WriteRows(hf, {{0, {Rl(0.1 * g), Rl(0.2), Vc(Vector(0, g, 0)), In(40 + g)}}});
      WriteRows(hf, rest);
    });
    Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
    Reader r(items, 7000);
    ASSERT_TRUE(LightPayload(*light).ReadData(&r.hf, 5102, 4));
    const LightValues& v = LightPayload(*light).Values();
    EXPECT_EQ(v.g70027, c.g70027);
    EXPECT_EQ(v.g70028, c.normalised);
    EXPECT_EQ(v.entryCount, 5);
    EXPECT_EQ(v.g90033, B(90033));  // row 41 read at level 4
    EXPECT_EQ(v.g90001, R(90001));
    const LightElementsData& elements = LightPayload(*light).Elements();
    EXPECT_EQ(elements.sharedReal1, 7.5);
    EXPECT_EQ(elements.sharedVector, Vector(1, 2, 3));
    EXPECT_EQ(elements.sharedInteger, 77);
    EXPECT_EQ(elements.elements[4].integer2, 24);
    EXPECT_EQ(elements.elements[4].vector, Vector(4, 0, 0));
    EXPECT_EQ(elements.elements[4].enabled, 34);
    EXPECT_EQ(elements.colours[4].colour, Vector(0, 4, 0));
    EXPECT_EQ(elements.colours[4].mode, 44);
    Int32 tag = 0;
    EXPECT_FALSE(r.hf.ReadTag(tag)) << "rows 42 to 46 are absent";
  }
}

}  // namespace
}  // namespace lightfile
}  // namespace objtest
