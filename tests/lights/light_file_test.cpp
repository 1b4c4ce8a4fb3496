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
#include "light_rows.h"

namespace objtest {
namespace lightfile {
using namespace lightrows;
namespace {

LightObjectData& LightPayload(BaseObject& light) { return *dynamic_cast<LightObjectData*>(light.GetNodeData()); }

// Each parameter's own value: reals id / 1000, Int32 values the id, Bools the id's parity,
// vectors three values derived from the id.
Float R(Int32 id) { return id * 0.001; }
Bool B(Int32 id) { return id % 2 == 1; }
Vector V(Int32 id) { return Vector(id * 0.001, id * 0.001 + 0.25, id * 0.001 + 0.5); }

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

// The values of the light of DistinctLight, as its rows hold them.
LightSource DistinctSource() {
  LightSource s;
  s.real = R;
  s.flag = [](Int32 id) { return id == 100018 ? true : id == 100019 ? false : B(id); };
  s.integer = [](Int32 id) { return id; };
  s.vector = V;
  s.entryCount = 5;
  s.elementPreset = 1;
  s.entryPreset = 13;
  for (Float position : {0.2, 0.4, 0.6, 0.8, 1.0}) {
    for (const Item& i : {Rl(position), Rl(0.06), Vc(Vector(0.5, 0, 0.5)), In(4)}) s.entries.push_back(i);
  }
  return s;
}

std::vector<Row> TableRows() { return lightrows::TableRows(DistinctSource()); }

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
