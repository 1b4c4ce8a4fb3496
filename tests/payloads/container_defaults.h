// Tables of the defaults a payload stores in its node's container, and the comparison of a
// container with such a table: the ids in the table's order, then each value, a failure naming
// the id, the table's value and the built one.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_gedata.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace containerdefaults {

// The tables write 0.35f for the single-precision value nearest to 0.35, widened.
constexpr double Fs(float v) { return double(v); }

enum class DefaultKind { Bool, Int, Real, Vec, Text, EmptyLink, Custom };

struct Default {
  Int32 id;
  DefaultKind kind;
  double number = 0.0;  // Bools 0 and 1; the type id of a custom value
  Vector vector;
  const char* text = "";
};

inline Default Bo(Int32 id, bool v) { return {id, DefaultKind::Bool, v ? 1.0 : 0.0, Vector(), ""}; }
inline Default In(Int32 id, Int32 v) { return {id, DefaultKind::Int, double(v), Vector(), ""}; }
inline Default Re(Int32 id, double v) { return {id, DefaultKind::Real, v, Vector(), ""}; }
inline Default Ve(Int32 id, double x, double y, double z) {
  return {id, DefaultKind::Vec, 0.0, Vector(x, y, z), ""};
}
inline Default Tx(Int32 id, const char* v) { return {id, DefaultKind::Text, 0.0, Vector(), v}; }
inline Default NoLink(Int32 id) { return {id, DefaultKind::EmptyLink, 0.0, Vector(), ""}; }
// A custom value of the type; what it holds is checked apart.
inline Default Cu(Int32 id, Int32 type) { return {id, DefaultKind::Custom, double(type), Vector(), ""}; }

inline std::string Show(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

inline std::string Show(const Vector& v) { return "(" + Show(v.x) + ", " + Show(v.y) + ", " + Show(v.z) + ")"; }

// Reals compare by their bits, so that -0.0 is not taken for 0.0.
inline bool SameReal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline void ExpectDefault(const BaseContainer& c, const Default& want) {
  const Int32 index = c.FindIndex(want.id);
  ASSERT_GE(index, 0) << "id " << want.id << " is missing";
  const GeData& value = *c.GetIndexData(index);
  switch (want.kind) {
    case DefaultKind::Bool:
    case DefaultKind::Int:
      ASSERT_EQ(value.GetType(), GeDataType::Int32) << "id " << want.id;
      EXPECT_EQ(value.GetInt32(), Int32(want.number))
          << "id " << want.id << ": table " << want.number << ", built " << value.GetInt32();
      break;
    case DefaultKind::Real:
      ASSERT_EQ(value.GetType(), GeDataType::Float) << "id " << want.id;
      EXPECT_TRUE(SameReal(value.GetFloat(), want.number))
          << "id " << want.id << ": table " << Show(want.number) << ", built " << Show(value.GetFloat());
      break;
    case DefaultKind::Vec:
      ASSERT_EQ(value.GetType(), GeDataType::Vector) << "id " << want.id;
      EXPECT_EQ(value.GetVector(), want.vector)
          << "id " << want.id << ": table " << Show(want.vector) << ", built " << Show(value.GetVector());
      break;
    case DefaultKind::Text:
      ASSERT_EQ(value.GetType(), GeDataType::String) << "id " << want.id;
      EXPECT_EQ(Text(value.GetString()), want.text) << "id " << want.id;
      break;
    case DefaultKind::EmptyLink:
      EXPECT_EQ(value.GetType(), GeDataType::BaseLink) << "id " << want.id;
      EXPECT_EQ(value.GetLink(), nullptr) << "id " << want.id << ": the link is not empty";
      break;
    case DefaultKind::Custom:
      EXPECT_EQ(value.GetType(), Int32(want.number)) << "id " << want.id;
      break;
  }
}

// The container holds exactly the table's ids in the table's order, with the table's values.
inline void ExpectContainerDefaults(const BaseContainer& c, const std::vector<Default>& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (c.GetIndexId(Int32(i)) != table[i].id) {
      ADD_FAILURE() << "entry " << i << ": table id " << table[i].id << ", built id " << c.GetIndexId(Int32(i));
      break;
    }
  }
  EXPECT_EQ(c.GetIndexId(Int32(table.size())), -1) << "more entries than the table's " << table.size();
  for (const Default& d : table) ExpectDefault(c, d);
}

}  // namespace containerdefaults
}  // namespace objtest
