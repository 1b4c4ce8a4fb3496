// A view's display preferences: every member's default, as a new view holds it and as the view
// writes it into its preferences chunk, compared row by row with the preferences' table.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "c4d_viewpanel.h"
#include "docset_fixture.h"

namespace docset {
namespace {

enum class Kind { Bool, Int, Real, Vec, File };

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Bool: return "Bool";
    case Kind::Int: return "Int32";
    case Kind::Real: return "real";
    case Kind::Vec: return "vector";
    case Kind::File: return "file name";
  }
  return "?";
}

// One member in declaration order (number 0: a chunk value that is no member), its default and
// its places among the values of chunk 110008, counted from 1 (none: not written).
struct Member {
  int number;
  Kind kind;
  double value;  // Bools as 0 and 1; the vector's default is kDirection, the file name's empty
  std::vector<int> chunkValues;
};

// (-sin 15 degrees, 0, -cos 15 degrees) as the rounded numbers of the table.
const Vector kDirection(-0.258819, 0.0, -0.9659258);

const std::vector<Member> kMembers = {
    {1, Kind::Bool, 0, {1}},     {2, Kind::Bool, 1, {2}},      {3, Kind::Bool, 1, {3}},
    {4, Kind::Bool, 0, {}},      {5, Kind::Int, 0, {4}},       {6, Kind::Int, 0, {5}},
    {7, Kind::Bool, 1, {6}},     {8, Kind::Bool, 1, {7}},      {9, Kind::Bool, 1, {8}},
    {10, Kind::Bool, 1, {9}},    {11, Kind::Bool, 1, {10}},    {12, Kind::Bool, 0, {11}},
    {13, Kind::File, 0, {16}},   {14, Kind::Real, 0.0, {12}},  {15, Kind::Real, 0.0, {13}},
    {16, Kind::Real, 800.0, {14}}, {17, Kind::Real, 600.0, {15}}, {18, Kind::Bool, 0, {}},
    {19, Kind::Vec, 0, {18}},    {20, Kind::Bool, 1, {19}},    {21, Kind::Int, 0, {}},
    {22, Kind::Bool, 1, {}},     {23, Kind::Bool, 1, {}},      {24, Kind::Int, 3, {21}},
    {25, Kind::Int, 5, {24}},    {26, Kind::Int, 2, {25}},     {27, Kind::Int, 0, {22}},
    {28, Kind::Int, 0, {}},      {29, Kind::Bool, 0, {}},      {30, Kind::Bool, 0, {}},
    {31, Kind::Bool, 1, {}},     {32, Kind::Bool, 1, {}},      {33, Kind::Bool, 0, {}},
    {34, Kind::Bool, 0, {}},     {35, Kind::Bool, 0, {23}},    {36, Kind::Bool, 0, {}},
    {37, Kind::Real, 2.0, {26, 27, 28, 29, 30, 31}},           {38, Kind::Int, 0, {}},
    {39, Kind::Bool, 0, {}},     {40, Kind::Bool, 0, {}},      {41, Kind::Bool, 0, {}},
    {42, Kind::Bool, 0, {}},     {43, Kind::Bool, 0, {}},      {44, Kind::Bool, 0, {32}},
    {45, Kind::Real, 0.01, {33}}, {46, Kind::Real, 0.0, {34}}, {47, Kind::Real, 0.25, {35}},
    {48, Kind::Real, 0.5, {36}}, {49, Kind::Bool, 1, {38}},    {50, Kind::Bool, 0, {}},
    {0, Kind::Bool, 0, {17}},    {0, Kind::Int, 0, {20}},      {0, Kind::Bool, 0, {37}},
};

template <typename... T>
std::vector<double> Numbers(T... values) {
  return {double(values)...};
}

// The number a member holds (Bools as 0 and 1), by its place in the declaration.
double Held(const BaseDrawPref& p, int number) {
  const std::vector<double> values = Numbers(
      0 /* no member 0 */, p.b1, p.b2, p.b3, p.unsaved4, p.i1, p.i2, p.b4, p.b5, p.b6, p.b7, p.b8, p.b9,
      0 /* 13: the file name */, p.r1, p.r2, p.r3, p.r4, p.unsaved18, 0 /* 19: the vector */, p.b10,
      p.unsaved21, p.unsaved22, p.unsaved23, p.i3, p.i4, p.i5, p.i6,
      p.unsaved28, p.unsaved29, p.unsaved30, p.unsaved31, p.unsaved32, p.unsaved33, p.unsaved34, p.b11,
      p.unsaved36, p.r5, p.unsaved38, p.unsaved39, p.unsaved40, p.unsaved41, p.unsaved42, p.unsaved43,
      p.b12, p.r6, p.r7, p.r8, p.r9, p.b13, p.unsaved50);
  return values.at(std::size_t(number));
}

TEST(BaseDrawPref, NewViewHoldsEveryDefaultOfTheTable) {
  BaseDraw* view = BaseDraw::Alloc();
  ASSERT_NE(view, nullptr);
  const BaseDrawPref& p = view->GetPrefs();
  int compared = 0;
  for (const Member& m : kMembers) {
    if (m.number == 0) continue;
    ++compared;
    if (m.kind == Kind::Vec) {
      EXPECT_EQ(p.direction, kDirection) << "member " << m.number;
    } else if (m.kind == Kind::File) {
      EXPECT_TRUE(p.file.GetString() == String()) << "member " << m.number << ": the file name is not empty";
    } else {
      EXPECT_EQ(Held(p, m.number), m.value)
          << "member " << m.number << " (" << KindName(m.kind) << "): table " << m.value << ", built "
          << Held(p, m.number);
    }
  }
  EXPECT_EQ(compared, 50);
  GeListNode* node = view;
  FreeListNode(node);
}

TEST(BaseDrawPref, NewViewWritesEveryDefaultAtItsPlace) {
  BaseDraw* view = BaseDraw::Alloc();
  ASSERT_NE(view, nullptr);
  const Bytes bytes = WriteNode(*view, 110305);
  GeListNode* node = view;
  FreeListNode(node);

  // The preferences chunk inside the view's, and the number of values it holds.
  const std::vector<hfbytes::Item> items = hfbytes::Walk(bytes, 0, false);
  std::size_t start = bytes.size();
  int values = 0;
  for (const hfbytes::Item& item : items) {
    if (item.tag == 1 && item.chunkId == ID_BASEDRAWPREF_CHUNK && start == bytes.size()) start = item.offset;
    if (item.tag != 1 && item.tag != 2 && !item.chunkPath.empty() && item.chunkPath.back() == ID_BASEDRAWPREF_CHUNK)
      ++values;
  }
  ASSERT_LT(start, bytes.size()) << "no chunk 110008 in the view";
  ASSERT_EQ(values, 38);

  // Which table row each place belongs to; every place has exactly one.
  std::map<int, const Member*> byPlace;
  for (const Member& m : kMembers)
    for (int place : m.chunkValues) {
      EXPECT_EQ(byPlace.count(place), 0u) << "place " << place << " twice in the table";
      byPlace[place] = &m;
    }
  ASSERT_EQ(byPlace.size(), 38u);

  Reader r(Bytes(bytes.begin() + std::ptrdiff_t(start), bytes.end()));
  Int32 id = 0, level = 0;
  ASSERT_TRUE(r.ReadHeader(id, level));
  EXPECT_EQ(id, ID_BASEDRAWPREF_CHUNK);
  EXPECT_EQ(level, 12);
  for (int place = 1; place <= 38; ++place) {
    const Member& m = *byPlace.at(place);
    const std::string where = "value " + std::to_string(place) + " (member " + std::to_string(m.number) +
                              (m.number == 0 ? ", no member" : "") + ", " + KindName(m.kind) + ")";
    switch (m.kind) {
      case Kind::Bool: {
        Bool v = false;
        ASSERT_TRUE(r.hf.ReadBool(v)) << where;
        EXPECT_EQ(double(v), m.value) << where << ": table " << m.value << ", written " << v;
        break;
      }
      case Kind::Int: {
        Int32 v = 0;
        ASSERT_TRUE(r.hf.ReadInt32(v)) << where;
        EXPECT_EQ(double(v), m.value) << where << ": table " << m.value << ", written " << v;
        break;
      }
      case Kind::Real: {
        Float v = 0;
        ASSERT_TRUE(r.hf.ReadReal(v)) << where;
        EXPECT_EQ(v, m.value) << where << ": table " << m.value << ", written " << v;
        break;
      }
      case Kind::Vec: {
        Vector v;
        ASSERT_TRUE(r.hf.ReadVector(v)) << where;
        EXPECT_EQ(v, kDirection) << where;
        break;
      }
      case Kind::File: {
        Filename v;
        ASSERT_TRUE(r.hf.ReadFilename(v)) << where;
        EXPECT_TRUE(v.GetString() == String()) << where << ": the file name is not empty";
        break;
      }
    }
  }
}

}  // namespace
}  // namespace docset
