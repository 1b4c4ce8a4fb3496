// The light payload's value sequence, rows 1 to 41 of its table, filled from a source of values
// per parameter id; reading such rows back from a file and writing them by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "c4d_hyperfile.h"
#include "c4d_vector.h"

namespace objtest {
namespace lightrows {

using namespace scenedoc;

struct Item {
  enum Kind { Real, Int, Flag, Vec } kind;
  Float real = 0.0;
  Int32 integer = 0;
  Vector vector;
  Int32 id = 0;  // the parameter whose value this is; 0 for constants and counts
  std::string label = "";  // what a value without parameter is, where that is not plain
};
inline Item Rl(Float v, Int32 id = 0) { return {Item::Real, v, 0, Vector(), id}; }
inline Item In(Int32 v, Int32 id = 0) { return {Item::Int, 0.0, v, Vector(), id}; }
inline Item Fl(Bool v, Int32 id = 0) { return {Item::Flag, 0.0, Int32(v), Vector(), id}; }
inline Item Vc(const Vector& v, Int32 id = 0) { return {Item::Vec, 0.0, 0, v, id}; }

struct Row {
  int number;
  std::vector<Item> items;
};

// What a light holds: each parameter's value by id (for 100018 and 100019 the stored negation),
// and the lens list's count, preset numbers and entries (position, size, colour, type each).
struct LightSource {
  std::function<Float(Int32)> real;
  std::function<Bool(Int32)> flag;
  std::function<Int32(Int32)> integer;
  std::function<Vector(Int32)> vector;
  Int32 entryCount = 0;
  Int32 elementPreset = 0;
  Int32 entryPreset = 0;
  std::vector<Item> entries;
};

// Rows 1 to 41 of the payload's table for the light the source describes.
inline std::vector<Row> TableRows(const LightSource& s) {
  auto r = [&](Int32 id) { return Rl(s.real(id), id); };
  auto b = [&](Int32 id) { return Fl(s.flag(id), id); };
  auto i = [&](Int32 id) { return In(s.integer(id), id); };
  auto v = [&](Int32 id) { return Vc(s.vector(id), id); };
  const Vector one(1, 1, 1);
  return {
      {1, {r(80002), r(80003), r(80000), r(80001)}},
      {2, {In(s.entryCount)}},
      {3, {In(s.elementPreset), In(s.entryPreset)}},
      {4, {b(80007), b(80008), b(80009), b(80010)}},
      {5, s.entries},
      {6, {r(80004), r(80005), r(80006)}},
      {7, {b(80011), b(80012)}},
      {8, {r(50016), r(50001), r(50002), r(50004), r(50003)}},
      {9, {i(50005), i(50006), i(50007)}},
      {10, {b(50008), b(50009), b(50010), b(50011), b(50012)}},
      {11, {v(50013)}},
      {12, {i(60000), i(60001)}},
      {13, {r(60002), Rl(1.0), r(60004), r(60005), r(60006)}},
      {14, {v(60007)}},
      {15, {b(60008), b(70000), b(70001), b(70002), b(70003)}},
      {16, {r(70004), r(70005), r(70006)}},
      {17, {Vc(one), Vc(one)}},
      {18, {r(70009)}},
      {19, {v(70028)}},
      {20, {Fl(true), Fl(true), b(70023), Fl(false)}},
      {21, {Rl(0.0), Rl(10.0), Rl(90.0), Rl(100.0)}},
      {22, {r(70019), r(70020), r(70021)}},
      {23, {v(90000)}},
      {24, {r(90001)}},
      {25, {i(90002), i(90003), i(90004), i(90005)}},
      {26, {b(90006), b(90008), b(90007), b(90009)}},
      {27, {r(90010), r(90011), r(90012), r(90013)}},
      {28, {i(90014)}},
      {29, {b(90015), b(100018), b(100019), b(90018), b(90019), b(90020)}},
      {30, {r(90021), r(90022), Rl(0.0), r(90024), r(90025)}},
      {31, {Vc(Vector())}},
      {32, {b(90027), b(90028)}},
      {33, {r(90029), r(90030), r(90031), r(90032)}},
      {34, {b(70022)}},
      {35, {Rl(0.0)}},
      {36, {v(60009)}},
      {37, {r(60003)}},
      {38, {b(50015), b(91000), b(91003), Fl(false)}},
      {39, {r(91001), r(91004), r(91007), r(91008)}},
      {40, {i(91002), i(91005), i(91006)}},
      {41, {b(90033)}},
  };
}

// The row of that number; one that is not there throws, which fails the test that asks where using
// it would end the whole program.
inline Row* FindRow(std::vector<Row>& rows, int number) {
  for (Row& r : rows)
    if (r.number == number) return &r;
  throw std::runtime_error("no row " + std::to_string(number));
}

// Reads the rows' values from the file; a difference names the row, the value's place in it, its
// parameter, the expected and the read value.
inline void ExpectItems(HyperFile& hf, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    for (size_t k = 0; k < row.items.size(); ++k) {
      const Item& want = row.items[k];
      Float real = 0.0;
      Int32 integer = 0;
      Bool flag = false;
      Vector vector;
      const auto where = [&] {
        return ::testing::Message() << "row " << row.number << " value " << k
                                    << (want.id ? " (parameter " + std::to_string(want.id) + ")" : std::string())
                                    << (want.label.empty() ? std::string() : " (" + want.label + ")");
      };
      switch (want.kind) {
        case Item::Real:
          ASSERT_TRUE(hf.ReadReal(real)) << where();
          EXPECT_EQ(real, want.real) << where();
          break;
        case Item::Int:
          ASSERT_TRUE(hf.ReadInt32(integer)) << where();
          EXPECT_EQ(integer, want.integer) << where();
          break;
        case Item::Flag:
          ASSERT_TRUE(hf.ReadBool(flag)) << where();
          EXPECT_EQ(Int32(flag), want.integer) << where();
          break;
        case Item::Vec:
          ASSERT_TRUE(hf.ReadVector(vector)) << where();
          EXPECT_EQ(vector, want.vector) << where() << ": expected (" << want.vector.x << ", " << want.vector.y
                                         << ", " << want.vector.z << "), read (" << vector.x << ", " << vector.y
                                         << ", " << vector.z << ")";
          break;
      }
    }
  }
}

inline void WriteRows(HyperFile& hf, const std::vector<Row>& rows) {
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

}  // namespace lightrows
}  // namespace objtest
