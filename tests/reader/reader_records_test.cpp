// Records made from single items: fans of large polygons, parameter lists, name splits and
// texts that do not fit their buffers.
#include <gtest/gtest.h>

#include <cstring>

#include "reader_fixture.h"

using namespace vemro_test;
using scenedoc::Int32;

namespace {

// A minimal modern file around the given pieces.
SceneFile Minimal() {
  SceneFile s;
  s.shaders = {{"S", 0, 0, 1, 1, 1}};
  s.classes = {{1, "C"}};
  s.stories = {{0, "St", {0, 0}}};
  s.layers = {"L"};
  s.elements.resize(1);
  s.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}};
  return s;
}

TEST(ReaderPolygons, LargePolygonsBecomeFansAndSmallOnesVanish) {
  SceneFile s = Minimal();
  s.polygons.Add(0, 0, {0, 1, 2, 3, 4});  // pentagon
  s.polygons.Add(0, 0, {0, 1});           // two vertices: no record
  s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1, 0, 2});
  s.uvws.Add({0, 0, 1, 0});
  ReaderRun run(WriteScene(s));
  ASSERT_EQ(run.Load(), 0);
  const auto& p = run.loader->Polygons();
  ASSERT_EQ(p.size(), 3u);
  const Int32 fans[3][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(p[k].Corners(), 3);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(p[k].points[j], fans[k][j]) << k << "," << j;
  }
  const cLoader& r = *run.loader;
  ASSERT_EQ(r.UvwCount(), 3);
  scenedoc::Vector uv[4];
  EXPECT_EQ(r.UvwAt(2, uv), 3);
  EXPECT_DOUBLE_EQ(uv[2].y, -2.0);  // (vertex 0, 3, 4)
  EXPECT_DOUBLE_EQ(uv[1].x, 0.0);
  EXPECT_EQ(r.Tally().fanTriangles, 3);
  EXPECT_EQ(r.Tally().indices, 9);
  EXPECT_EQ(r.Elements()[0].polygonCount, 3);
  EXPECT_EQ(run.loader->Shaders()[0].indexCount, 9);
  EXPECT_EQ(run.loader->Classes()[0].polygonCount, 3);
  EXPECT_EQ(run.loader->Stories()[0].indexCount, 9);
  EXPECT_EQ(run.loader->Layers()[0].polygonCount, 3);
}

TEST(ReaderPolygons, IndicesOutsideTheArraysAreKeptButCountedNowhere) {
  SceneFile s = Minimal();
  s.elements[0].cls = 5;
  s.elements[0].story = -1;
  s.polygons.Add(7, 0, {0, 1, 2});   // shader 7 does not exist
  s.polygons.Add(0, 99, {0, 1, 2});  // element 99 does not exist
  s.uvws.Add({0, 0, 1, 0, 1, 1});
  s.uvws.Add({0, 0, 1, 0, 1, 1});
  ReaderRun run(WriteScene(s));
  ASSERT_EQ(run.Load(), 0);
  EXPECT_EQ(run.loader->Polygons().size(), 2u);
  EXPECT_EQ(run.loader->Shaders()[0].polygonCount, 1);
  EXPECT_EQ(run.loader->Elements()[0].polygonCount, 1);
  EXPECT_EQ(run.loader->Classes()[0].polygonCount, 0);
  EXPECT_EQ(run.loader->Stories()[0].polygonCount, 0);
}

TEST(ReaderParams, ArrayKindsHoldRowsTimesColumnsItems) {
  struct Case {
    Int32 kind, rows, columns;
    Int32 items;
  } cases[] = {{3, 3, 0, 3}, {3, 2, 4, 8}, {4, 2, 0, 2}, {9, 1, 2, 2}, {3, 0, 5, 0}};
  for (const Case& c : cases) {
    SceneFile s = Minimal();
    s.float64 = false;
    SceneParam p;
    p.name = "C4D_CH_ARR";
    p.kind = c.kind;
    p.rows = c.rows;
    p.columns = c.columns;
    for (Int32 i = 0; i < c.items; ++i) {
      p.numbers.push_back(0.1 * (i + 1));
      p.texts.push_back("t" + std::to_string(i));
    }
    s.materials = {{p}};
    ReaderRun run(WriteScene(s));
    ASSERT_EQ(run.Load(), 0) << c.kind << " " << c.rows << "x" << c.columns;
    const MaterialParamRecord& r = run.loader->Materials()[0].params[0];
    EXPECT_EQ(r.rows, c.rows);
    EXPECT_EQ(r.columns, c.columns);
    EXPECT_EQ(r.text[0], 0);
    if (c.items == 0) {
      EXPECT_EQ(r.items, nullptr);
      continue;
    }
    ASSERT_NE(r.items, nullptr);
    const Int32 last = c.items - 1;
    if (c.kind == 4) {
      EXPECT_EQ(std::string(r.items[last].text), "t" + std::to_string(last));
    } else {
      // Float32 files give the widened Float32 value.
      EXPECT_EQ(r.items[last].number, static_cast<double>(static_cast<float>(0.1 * c.items)));
    }
  }
}

TEST(ReaderParams, NamesSplitIntoThreeOrFourParts) {
  struct Case {
    const char* name;
    bool valid;
    const char* group;
    const char* parameter;
    const char* idName;
    Int32 number;
  } cases[] = {
      {"C4D_VER_MAIN", true, "VER", "MAIN", "C4D_VER_MAIN", 0},
      {"C4D_chsize_angle", true, "CHSIZE", "ANGLE", "C4D_CHSIZE_ANGLE", 0},
      {"C4D_CHCOL_COLOR_2", true, "CHCOL", "COLOR", "C4D_CHCOL_COLOR", 2},
      {"C4D__X", true, "", "X", "C4D__X", 0},
      {"C4D_A", false, "", "", "", 0},
      {"C4D_A_B_C_D", false, "", "", "", 0},
      {"XYZ_A_B", false, "", "", "", 0},
      {"", false, "", "", "", 0},
  };
  ReaderRun run(WriteScene(Minimal()));
  for (const Case& c : cases) {
    MaterialParamRecord r;
    std::memset(&r, 0, sizeof r);
    EXPECT_EQ(run.loader->SplitParamName(scenedoc::String(c.name), &r), c.valid) << c.name;
    EXPECT_EQ(r.valid, c.valid ? 1 : 0) << c.name;
    EXPECT_STREQ(r.part, c.valid ? "C4D" : "") << c.name;
    EXPECT_STREQ(r.group, c.group) << c.name;
    EXPECT_STREQ(r.parameter, c.parameter) << c.name;
    EXPECT_STREQ(r.idName, c.idName) << c.name;
    EXPECT_EQ(r.number, c.number) << c.name;
  }
}

// "é" is two bytes in UTF-8: every cut below must fall between characters.
std::string Accents(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += "\xC3\xA9";
  return s;
}

TEST(ReaderText, TextsAreCutToTheirFieldsBetweenCharacters) {
  SceneFile s = Minimal();
  s.shaders[0].name = "x" + Accents(1200);  // 2401 bytes: cut to 1023
  SceneParam p;
  p.name = "C4D_GRP_" + Accents(40);  // 88 bytes: the name field keeps 63
  p.kind = 2;
  p.text = "y" + Accents(300);  // 601 bytes: cut to 255
  s.materials = {{p}};
  s.layers = {"Ende"};
  ReaderRun run(WriteScene(s));
  ASSERT_EQ(run.Load(), 0);
  const std::string name = Utf8(run.loader->Shaders()[0].name);
  EXPECT_EQ(name, "x" + Accents(511));
  const MaterialRecord& m = run.loader->Materials()[0];
  EXPECT_EQ(std::string(m.name), name);
  EXPECT_EQ(std::string(m.params[0].name), "C4D_GRP_" + Accents(27));
  EXPECT_EQ(std::string(m.params[0].text), "y" + Accents(127));
  EXPECT_EQ(std::string(m.params[0].parameter), Accents(31));
  // The rest of each text was skipped, not taken for the next field.
  EXPECT_EQ(Utf8(run.loader->Layers()[0].name), "Ende");
}

TEST(ReaderText, TextEndsAtItsFirstNul) {
  SceneFile s = Minimal();
  s.layers = {std::string("abc\0def", 7), "next"};
  ReaderRun run(WriteScene(s));
  ASSERT_EQ(run.Load(), 0);
  EXPECT_EQ(Utf8(run.loader->Layers()[0].name), "abc");
  EXPECT_EQ(Utf8(run.loader->Layers()[1].name), "next");
}

}  // namespace
