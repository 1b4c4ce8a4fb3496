// The light elements record against the listing written from the format's tables
// (light_elements_rows.inc): every field of the base, of the default preset (a new value and a
// new light) and of presets 3 and 21, as the record's file form holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "c4d_lightelements.h"
#include "c4d_lightobject.h"
#include "listed_values.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace {

struct LightElementsRow {
  const char* field;
  std::vector<double> values;
};

struct LightPresetRow {
  Int32 preset;
  const char* field;
  std::vector<double> values;
};

#include "light_elements_rows.inc"

using Fields = std::map<std::string, std::vector<double>>;

// The record's file form read value by value in the format's order, by field name. Angles are
// given in degrees, as the listing has them.
Fields ReadFields(const Bytes& items) {
  Reader r(items);
  HyperFile& hf = r.hf;
  Fields fields;
  auto real = [&](const std::string& name, bool angle = false) {
    Float v = 0.0;
    EXPECT_TRUE(hf.ReadReal(v)) << name;
    fields[name] = {angle ? v * 180.0 / kPi : v};
  };
  auto integer = [&](const std::string& name) {
    Int32 v = 0;
    EXPECT_TRUE(hf.ReadInt32(v)) << name;
    fields[name] = {double(v)};
  };
  auto flag = [&](const std::string& name) {
    Bool v = false;
    EXPECT_TRUE(hf.ReadBool(v)) << name;
    fields[name] = {v ? 1.0 : 0.0};
  };
  auto vector = [&](const std::string& name) {
    Vector v;
    EXPECT_TRUE(hf.ReadVector(v)) << name;
    fields[name] = {v.x, v.y, v.z};
  };
  real("shared real 1");
  real("shared real 2");
  vector("shared vector");
  integer("shared integer");
  for (int e = 1; e <= 5; ++e) {
    const std::string p = "element " + std::to_string(e) + " ";
    for (const char* f : {"flag 1", "flag 2", "flag 3"}) flag(p + f);
    integer(p + "integer 1");
    integer(p + "integer 2");
    for (const char* f : {"real 1", "real 2", "real 3", "real 4"}) real(p + f);
    real(p + "angle", true);
    vector(p + "vector");
    integer(p + "enabled");
  }
  for (int c = 1; c <= 5; ++c) {
    const std::string p = "colour " + std::to_string(c) + " ";
    real(p + "value 1");
    real(p + "value 2");
    vector(p + "colour");
    integer(p + "mode");
  }
  EXPECT_EQ(hf.GetError(), 0);
  return fields;
}

Fields Written(const LightElementsData& record) {
  return ReadFields(
      WriteItems([&](HyperFile& hf) { EXPECT_TRUE(LightElementsDataTypeClass::WriteData(&record, &hf)); }));
}

// The base with the listed changes of the preset (none for 0).
Fields Expected(Int32 preset) {
  Fields fields;
  for (const LightElementsRow& row : kBaseRows) {
    EXPECT_EQ(fields.count(row.field), 0u) << "listed twice: " << row.field;
    fields[row.field] = row.values;
  }
  for (const LightPresetRow& row : kPresetRows) {
    if (row.preset != preset) continue;
    EXPECT_EQ(fields.count(row.field), 1u) << "preset " << preset << " changes an unknown field: " << row.field;
    fields[row.field] = row.values;
  }
  return fields;
}

std::string Values(const std::vector<double>& v) {
  if (v.size() == 3) return listed::Triple(v[0], v[1], v[2]);
  std::string s;
  for (double x : v) s += (s.empty() ? "" : ", ") + listed::Number(x);
  return s;
}

// Angles pass through radians, so they compare within a rounding; everything else exactly.
bool Same(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-12 * std::max(1.0, std::fabs(a[i]))) return false;
  return true;
}

void ExpectFields(const char* what, Int32 preset, const Fields& built) {
  const Fields expected = Expected(preset);
  ASSERT_EQ(built.size(), expected.size()) << what << ": the listing names another number of fields";
  for (const auto& e : expected) {
    const auto b = built.find(e.first);
    ASSERT_NE(b, built.end()) << what << ": no field " << e.first << " in the file form";
    EXPECT_TRUE(Same(e.second, b->second))
        << what << ", " << e.first << ": listed " << Values(e.second) << ", built " << Values(b->second);
  }
}

TEST(LightElementsTable, PresetsHoldEveryListedField) {
  const struct {
    const char* what;
    Int32 applied;
    Int32 listed;
  } cases[] = {{"preset 0 (the base)", 0, 0}, {"preset 2", 2, 2},    {"preset 24", 24, 2},
               {"preset -5", -5, 2},          {"preset 3", 3, 3},    {"preset 21", 21, 21}};
  for (const auto& c : cases) {
    LightElementsData record;
    record.ApplyPreset(c.applied);
    ExpectFields(c.what, c.listed, Written(record));
    // Preset 1 keeps whatever the record holds.
    record.ApplyPreset(1);
    ExpectFields((std::string(c.what) + ", then preset 1").c_str(), c.listed, Written(record));
  }
}

TEST(LightElementsTable, NewValuesAndNewLightsHoldTheDefaultPreset) {
  void* value = LightElementsDataTypeClass::AllocData();
  ASSERT_NE(value, nullptr);
  ExpectFields("a new value", 2, Written(*static_cast<LightElementsData*>(value)));
  LightElementsDataTypeClass::FreeData(value);

  LightObjectData light;
  ExpectFields("a new light", 2, Written(light.Elements()));
}

}  // namespace
}  // namespace objtest
