// The large sections decoded in runs from the input's buffer must give the same records and
// counters as value-by-value reading: polygons larger than a buffered block, runs of polygons
// that switch element and shader, and both real sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <utility>

#include "reader_fixture.h"

using namespace vemro_test;
using scenedoc::Int32;

namespace {

// Two elements in different classes, stories and layers; two shaders; a few points.
SceneFile TwoElements(bool float64) {
  SceneFile s;
  s.float64 = float64;
  s.shaders = {{"A", 0, 0, 1, 0, 0}, {"B", 0, 0, 0, 1, 0}};
  s.classes = {{1, "C0"}, {1, "C1"}};
  s.stories = {{0, "S0", {0, 0}}, {1, "S1", {3, 0}}};
  s.layers = {"L0", "L1"};
  s.elements.resize(2);
  s.elements[1].cls = 1;
  s.elements[1].story = 1;
  s.elements[1].layer = 1;
  for (int i = 0; i < 6; ++i) s.points.push_back({double(i), double(i * 2), 0.25});
  return s;
}

TEST(ReaderBulk, CountersMatchTheRecordsWhenElementsAndShadersInterleave) {
  SceneFile s = TwoElements(false);
  // (shader, element, vertices): runs of one pair, switches of either, fans and dropped ones.
  const Int32 order[][3] = {{0, 0, 3}, {0, 0, 4}, {0, 0, 3}, {1, 0, 3}, {1, 1, 5}, {0, 1, 4},
                            {0, 1, 2}, {0, 1, 3}, {1, 1, 6}, {0, 0, 4}, {-1, 0, 3}, {0, 9, 3},
                            {1, 0, 3}, {1, 0, 3}};
  for (const auto& o : order) {
    std::vector<Int32> p;
    for (Int32 k = 0; k < o[2]; ++k) p.push_back(k);
    s.polygons.Add(o[0], o[1], p);
    s.uvws.Add(std::vector<double>(static_cast<size_t>(2 * o[2]), 0.5));
  }
  ReaderRun run(WriteScene(s));
  ASSERT_EQ(run.Load(), 0);
  const cLoader& r = *run.loader;

  // The counters recomputed from the records themselves.
  std::map<std::pair<int, Int32>, std::pair<Int32, Int32>> want;  // (table, index) -> counts
  Int32 indices = 0;
  for (const PolygonRecord& p : r.Polygons()) {
    indices += p.Corners();
    auto add = [&](int table, Int32 index) {
      ++want[{table, index}].first;
      want[{table, index}].second += p.Corners();
    };
    add(0, p.shaderIndex);
    if (p.elementIndex < 0 || p.elementIndex >= 2) continue;
    add(1, p.elementIndex);
    add(2, s.elements[p.elementIndex].cls);
    add(3, s.elements[p.elementIndex].story);
    add(4, s.elements[p.elementIndex].layer);
  }
  auto& loader = *run.loader;
  for (Int32 i = 0; i < 2; ++i) {
    const std::pair<Int32, Int32> got[] = {
        {loader.Shaders()[i].polygonCount, loader.Shaders()[i].indexCount},
        {loader.Elements()[i].polygonCount, loader.Elements()[i].indexCount},
        {loader.Classes()[i].polygonCount, loader.Classes()[i].indexCount},
        {loader.Stories()[i].polygonCount, loader.Stories()[i].indexCount},
        {loader.Layers()[i].polygonCount, loader.Layers()[i].indexCount}};
    for (int table = 0; table < 5; ++table) {
      EXPECT_EQ(got[table], (want[{table, i}])) << "table " << table << " index " << i;
    }
  }
  EXPECT_EQ(r.Tally().indices, indices);
  EXPECT_EQ(r.Polygons().size(), 18u);  // 11 kept polygons, fans of 3 and 4 triangles
  EXPECT_EQ(r.Tally().fanTriangles, 7);
  EXPECT_EQ(static_cast<size_t>(loader.UvwCount()), r.Polygons().size());
}

TEST(ReaderBulk, PolygonsLargerThanABlockReadLikeSmallOnes) {
  // 70000 vertices take more than one buffered block in both sections and either real size.
  const Int32 n = 70000;
  for (bool float64 : {false, true}) {
    SceneFile s = TwoElements(float64);
    std::vector<Int32> p;
    std::vector<double> uv;
    for (Int32 k = 0; k < n; ++k) {
      p.push_back(k % 6);
      uv.push_back(k % 7);
      uv.push_back(0.5 * (k % 3));
    }
    s.polygons.Add(1, 1, {0, 1, 2});
    s.polygons.Add(1, 1, p);
    s.polygons.Add(0, 0, {5, 4, 3, 2});
    s.uvws.Add({1, 2, 3, 4, 5, 6});
    s.uvws.Add(uv);
    s.uvws.Add({1, 1, 2, 2, 3, 3, 4, 4});
    ReaderRun run(WriteScene(s), 2.0, 3.0);
    ASSERT_EQ(run.Load(), 0) << float64;
    const cLoader& r = *run.loader;
    const auto& polygons = run.loader->Polygons();
    ASSERT_EQ(polygons.size(), static_cast<size_t>(n - 2 + 2)) << float64;
    // Triangle k of the fan: vertices 0, k + 1 and k + 2.
    for (Int32 k : {0, 40000, n - 3}) {
      const PolygonRecord& t = polygons[static_cast<size_t>(1 + k)];
      EXPECT_EQ(t.Corners(), 3);
      EXPECT_EQ(t.points[0], 0);
      EXPECT_EQ(t.points[1], (k + 1) % 6) << k;
      EXPECT_EQ(t.points[2], (k + 2) % 6) << k;
      scenedoc::Vector u[4];
      EXPECT_EQ(r.UvwAt(1 + k, u), 3);
      EXPECT_DOUBLE_EQ(u[2].x, 3.0 * ((k + 2) % 7)) << k;
      EXPECT_DOUBLE_EQ(u[2].y, -1.5 * ((k + 2) % 3)) << k;
    }
    EXPECT_EQ(polygons.back().Corners(), 4);
    EXPECT_EQ(polygons.back().points[3], 2);
    scenedoc::Vector last[4];
    EXPECT_EQ(r.UvwAt(r.UvwCount() - 1, last), 4);
    EXPECT_DOUBLE_EQ(last[3].y, -12.0);
    EXPECT_EQ(r.Elements()[1].polygonCount, n - 2 + 1);
    EXPECT_EQ(r.Tally().indices, 3 + 3 * (n - 2) + 4);
    EXPECT_DOUBLE_EQ(r.PointAt(5).y, 20.0);
    EXPECT_DOUBLE_EQ(r.PointAt(5).z, 0.5);
  }
}

TEST(ReaderBulk, ABadIndexInALargeOrALaterPolygonFailsTheLoad) {
  SceneFile s = TwoElements(false);
  std::vector<Int32> p(70000, 1);
  p[69999] = 6;  // one past the points
  s.polygons.Add(0, 0, p);
  s.uvws.Add({0, 0, 1, 0, 1, 1});
  EXPECT_EQ(ReaderRun(WriteScene(s)).Load(), -100);
  p[69999] = 5;
  p[30000] = -1;
  s.polygons = ScenePolygonList();
  s.polygons.Add(0, 0, {0, 1, 2});
  s.polygons.Add(0, 0, p);
  s.uvws.Add({0, 0, 1, 0, 1, 1});
  EXPECT_EQ(ReaderRun(WriteScene(s)).Load(), -100);
  // Small polygons after the first: a quadrangle and a triangle each with one index outside.
  for (const std::vector<Int32>& bad : {std::vector<Int32>{0, 1, 2, 6}, std::vector<Int32>{-1, 1, 2}}) {
    s.polygons = ScenePolygonList();
    s.polygons.Add(0, 0, {0, 1, 2});
    s.polygons.Add(0, 0, {0, 1, 2, 3});
    s.polygons.Add(0, 0, bad);
    ReaderRun run(WriteScene(s));
    EXPECT_EQ(run.Load(), -100) << bad[0];
    EXPECT_EQ(run.loader->Polygons().size(), 2u) << bad[0];
    EXPECT_EQ(run.loader->Elements()[0].indexCount, 7) << bad[0];
  }
}

}  // namespace

// The import reads past the normals without keeping them: everything else it reads, the count
// of normals and, for a file cut anywhere, the code it fails with must be as when they are kept.
TEST(ReaderBulk, NormalsPassedOverReadLikeKeptOnes) {
  for (bool float64 : {false, true}) {
    SceneFile s = TwoElements(float64);
    for (Int32 k = 0; k < 2500; ++k) s.normals.push_back({0.0, k * 0.5, 1.0});
    for (Int32 k = 0; k < 1200; ++k) {
      s.polygons.Add(k % 2, k % 2, {k % 6, (k + 1) % 6, (k + 2) % 6});
      s.uvws.Add({0.5 * k, 1, 2, 3, 4, 5});
    }
    const vemro_test::Bytes whole = WriteScene(s);
    for (size_t cut : {whole.size(), whole.size() - 1, whole.size() * 9 / 10, whole.size() * 3 / 4,
                       whole.size() * 2 / 3, whole.size() / 2, whole.size() / 3}) {
      const vemro_test::Bytes bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
      ReaderRun kept(bytes), passed(bytes);
      passed.loader->Settings().keepNormals = false;
      const Int32 code = kept.Load();
      EXPECT_EQ(passed.Load(), code) << float64 << " cut " << cut;
      EXPECT_EQ(passed.loader->Tally().normals, kept.loader->Tally().normals) << float64 << " cut " << cut;
      EXPECT_EQ(passed.loader->Tally().polygons, kept.loader->Tally().polygons) << float64 << " cut " << cut;
      EXPECT_EQ(passed.loader->NormalCount(), 0);
      if (cut != whole.size()) continue;
      ASSERT_EQ(code, 0) << float64;
      EXPECT_EQ(kept.loader->NormalCount(), 2500);
      EXPECT_EQ(passed.loader->Tally().normals, 2500);
      ASSERT_EQ(passed.loader->Polygons().size(), 1200u);
      EXPECT_EQ(passed.loader->Polygons()[1199].points[2], (1199 + 2) % 6);
      scenedoc::Vector uv[4];
      EXPECT_EQ(passed.loader->UvwAt(1199, uv), 3);
      EXPECT_DOUBLE_EQ(uv[0].x, 0.5 * 1199);
    }
  }
}

// The room taken for UVW polygons and polygons follows the records the file really holds: a file
// of many empty polygons with one triangle (or one fan) at the end reserves no more than its own
// size, however many polygons it counts; the records read are still the right ones.
TEST(ReaderBulk, RoomFollowsTheRecordsTheFileHoldsNotItsCount) {
  const Int32 empty = 200000;
  // Corners of the last polygon: a triangle, and a fan of five triangles.
  for (const Int32 corners : {3, 7}) {
    SceneFile s = TwoElements(false);
    for (Int32 k = 0; k < empty; ++k) {
      s.polygons.Add(0, 0, std::vector<Int32>());
      s.uvws.Add(std::vector<double>());
    }
    std::vector<Int32> last;
    std::vector<double> uv;
    for (Int32 k = 0; k < corners; ++k) {
      last.push_back(k % 6);
      uv.push_back(0.25 * k);
      uv.push_back(0.5);
    }
    s.polygons.Add(1, 1, last);
    s.uvws.Add(uv);
    ReaderRun run(WriteScene(s));
    ASSERT_EQ(run.Load(), 0) << corners;
    const cLoader& r = *run.loader;
    const size_t records = static_cast<size_t>(corners - 2);
    ASSERT_EQ(r.Polygons().size(), records) << corners;
    ASSERT_EQ(static_cast<size_t>(r.UvwCount()), records) << corners;
    EXPECT_EQ(r.Polygons().back().points[2], (corners - 1) % 6) << corners;
    EXPECT_EQ(r.Polygons().back().elementIndex, 1) << corners;
    scenedoc::Vector corner[4];
    EXPECT_EQ(r.UvwAt(r.UvwCount() - 1, corner), 3) << corners;
    EXPECT_DOUBLE_EQ(corner[2].x, 0.25 * (corners - 1)) << corners;
    EXPECT_LE(r.Polygons().capacity() * sizeof(PolygonRecord), run.bytes.size()) << corners;
    EXPECT_LE(r.UvwBytes(), static_cast<scenedoc::Int64>(run.bytes.size())) << corners;
  }
}

#if defined(__linux__)
// Bytes of [data, data + bytes) in pages present in memory.
size_t PresentBytes(const void* data, size_t bytes) {
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(data) + bytes;
  std::vector<unsigned char> present((end - begin + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(begin), end - begin, present.data()) != 0) return bytes;
  size_t n = 0;
  for (unsigned char p : present) n += p & 1;
  return n * page;
}

// Room reserved for the records a section's bytes could hold is only made present ahead of the
// records written: a real triangle followed by millions of polygons without corners (which make
// no record) leaves the room for them without memory.
TEST(ReaderBulk, RoomForRecordsAFileOnlyPromisesTakesNoMemory) {
  const Int32 empty = 4000000;
  SceneFile s = TwoElements(false);
  s.polygons.Add(0, 0, {0, 1, 2});
  s.uvws.Add({0, 0, 1, 0, 0, 1});
  for (Int32 k = 0; k < empty; ++k) {
    s.polygons.Add(0, 0, std::vector<Int32>());
    s.uvws.Add(std::vector<double>());
  }
  ReaderRun run(WriteScene(s));
  ASSERT_EQ(run.Load(), 0);
  const auto& polygons = run.loader->Polygons();
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].points[2], 2);
  // Room for about two million records (48 MB) was reserved; a stretch of it is present.
  const size_t room = polygons.capacity() * sizeof(PolygonRecord);
  ASSERT_GT(room, size_t(40) << 20);
  EXPECT_LT(PresentBytes(polygons.data(), room), size_t(16) << 20);
}

// Scene building hands back an object's polygons once it has its UVW tag. The records lie on 2 MB
// large pages, and giving back part of one splits it: a large page goes whole once none of its
// records is left to be read, and one that still holds a record stays whole. Here the elements
// take turns in runs, the first run longer than two large pages of records, read as the file
// holds them, and the first element's polygons are named twice. Once both elements are consumed,
// no whole page of the records is left.
TEST(ReaderBulk, ConsumedPolygonsGiveBackWholeLargePagesAndSplitNone) {
  const Int32 runs[][2] = {{0, 180000}, {1, 1000}, {0, 9000}, {1, 10000}};  // element, polygons
  const size_t large = size_t(2) << 20;
  SceneFile s = TwoElements(false);
  std::vector<Int32> first, second;
  std::vector<std::pair<Int32, Int32>> secondRuns;  // [from, to) of the second element's polygons
  Int32 total = 0;
  for (const auto& run : runs) {
    if (run[0] == 1) secondRuns.emplace_back(total, total + run[1]);
    for (Int32 p = total; p < total + run[1]; ++p) {
      (run[0] == 0 ? first : second).push_back(p);
      s.polygons.Add(0, run[0], {0, 1, 2, 3});
      s.uvws.Add({double(p), 0, double(p + 1), 0, double(p + 1), 1, double(p), 1});
    }
    total += run[1];
  }
  ReaderRun reader(WriteScene(s));
  ASSERT_EQ(reader.Load(), 0);
  cLoader& r = *reader.loader;
  ASSERT_EQ(r.Polygons().size(), size_t(total));
  ASSERT_EQ(r.UvwCount(), total);
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(r.Polygons().data());
  const size_t polygonBytes = total * sizeof(PolygonRecord);
  const std::uintptr_t end = begin + polygonBytes;
  ASSERT_GE(PresentBytes(r.Polygons().data(), polygonBytes), polygonBytes);

  // Each of them named twice: the second time changes nothing.
  std::vector<Int32> twice = first;
  twice.insert(twice.end(), first.begin(), first.end());
  r.ConsumePolygons(twice.data(), static_cast<Int32>(twice.size()));
  Int32 gone = 0;
  for (std::uintptr_t at = begin / large * large; at < end; at += large) {
    const std::uintptr_t from = std::max(at, begin), to = std::min(at + large, end);
    const Int32 firstRecord = static_cast<Int32>((from - begin) / sizeof(PolygonRecord));
    const Int32 lastRecord = static_cast<Int32>((to - 1 - begin) / sizeof(PolygonRecord));
    bool secondsLeft = false;
    for (const auto& run : secondRuns) secondsLeft |= firstRecord < run.second && lastRecord >= run.first;
    const size_t present = PresentBytes(reinterpret_cast<const void*>(from), to - from);
    if (secondsLeft) {
      EXPECT_GE(present, to - from) << "large page at " << at - begin;
    } else if (from == at && to == at + large) {
      EXPECT_EQ(present, 0u) << "large page at " << at - begin;
      ++gone;
    }
  }
  EXPECT_GE(gone, 1);
  for (const Int32 p : second) {
    const PolygonRecord& record = r.Polygons()[static_cast<size_t>(p)];
    ASSERT_EQ(record.elementIndex, 1) << p;
    ASSERT_EQ(record.points[3], 3) << p;
    scenedoc::Vector corner[4];
    ASSERT_EQ(r.UvwAt(p, corner), 4) << p;
    ASSERT_EQ(corner[0].x, double(p)) << p;
    ASSERT_EQ(corner[2].x, double(p + 1)) << p;
    ASSERT_EQ(corner[2].y, -1.0) << p;
  }

  r.ConsumePolygons(second.data(), static_cast<Int32>(second.size()));
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  EXPECT_LE(PresentBytes(r.Polygons().data(), polygonBytes), 2 * page);
}

// Records given back by number (runs named twice, single ones out of order, numbers outside the
// array) and by range: a large page goes once every record lying on it, in whole or in part, has
// been consumed, and not before.
TEST(ReaderBulk, ConsumedRecordsGiveBackAPageOnceEveryRecordOnItIs) {
  struct Record {
    double v[9];  // 72 bytes: records straddle the large pages
  };
  const size_t large = size_t(2) << 20, page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t count = 4 * large / sizeof(Record) + 77;
  RecordArray<Record> records;
  ReserveRecords(records, static_cast<scenedoc::Int64>(count));
  records.resize(count);
  for (Record& r : records) r.v[0] = 1.0;
  cRecordPages pages;
  ASSERT_TRUE(pages.Start(records.data(), count, sizeof(Record)));
  std::vector<bool> consumed(count, false);
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(records.data());
  const std::uintptr_t end = begin + count * sizeof(Record);
  const auto check = [&](const char* step) {
    for (std::uintptr_t at = begin / large * large; at < end; at += large) {
      const std::uintptr_t from = std::max(at, begin), to = std::min(at + large, end);
      bool all = true;
      for (size_t k = (from - begin) / sizeof(Record); k <= (to - 1 - begin) / sizeof(Record); ++k)
        all = all && consumed[k];
      const size_t present = PresentBytes(reinterpret_cast<const void*>(from), to - from);
      if (all)
        EXPECT_LE(present, 2 * page) << step << ", large page at " << at - begin;
      else
        EXPECT_GE(present, to - from) << step << ", large page at " << at - begin;
    }
  };
  const auto take = [&](const std::vector<Int32>& numbers) {
    pages.Consume(numbers.data(), static_cast<Int32>(numbers.size()));
    pages.Flush();
    for (const Int32 n : numbers)
      if (n >= 0 && static_cast<size_t>(n) < count) consumed[static_cast<size_t>(n)] = true;
  };
  std::vector<Int32> numbers;
  for (Int32 i = 0; i < 44000; i += 1000) {
    for (Int32 twice = 0; twice < 2; ++twice)
      for (Int32 k = i; k < i + 1000; ++k) numbers.push_back(k);
    for (const Int32 outside : {-1, static_cast<Int32>(count), static_cast<Int32>(count) + 5, INT32_MIN})
      numbers.push_back(outside);
  }
  take(numbers);
  check("runs named twice");
  numbers.clear();
  for (Int32 k = 44000; k < 90000; k += 3) numbers.push_back(k);
  for (Int32 k = 89999; k >= 44000; --k)
    if ((k - 44000) % 3 != 0) numbers.push_back(k);
  take(numbers);
  check("single records out of order");
  pages.ConsumeRange(90000, size_t(1) << 40);
  pages.Flush();
  for (size_t k = 90000; k < count; ++k) consumed[k] = true;
  check("a range past the end");
  EXPECT_LE(PresentBytes(records.data(), end - begin), 2 * page);
  pages.Stop();
}

// Kept by shader, the records of one shader's polygons lie on large pages of their own: consumed,
// those pages go back whole while every record of the other shader stays as read. The shaders
// alternate in runs of less than a large page of records, so in file order every large page holds
// both; a polygon of a shader outside the table goes last.
TEST(ReaderBulk, PolygonsKeptByShaderComeFreeWithTheirShader) {
  const Int32 run = 20000, runs = 32, total = run * runs + 1;
  const auto shaderOf = [run](Int32 p) { return p == 0 ? 5 : (p - 1) / run % 2; };
  SceneFile s = TwoElements(false);
  for (Int32 p = 0; p < total; ++p) {
    s.polygons.Add(shaderOf(p), p % 2, {0, 1, 2, p % 3 == 0 ? 3 : 4});
    s.uvws.Add({double(p), 0, double(p + 1), 0, double(p + 1), 1, double(p), 1});
  }
  ReaderRun reader(WriteScene(s));
  ASSERT_EQ(reader.Load(), 0);
  cLoader& r = *reader.loader;
  r.GroupPolygonsByShader();
  ASSERT_EQ(r.Polygons().size(), size_t(total));
  ASSERT_EQ(r.UvwCount(), total);
  // Each record as the file gave it, with its own UVW polygon, in the order of their shaders.
  std::vector<Int32> order;
  for (const Int32 shader : {0, 1, 5})
    for (Int32 p = 0; p < total; ++p)
      if (shaderOf(p) == shader) order.push_back(p);
  const auto readAsGiven = [&r, &order, &shaderOf](Int32 from, Int32 to) {
    for (Int32 i = from; i < to; ++i) {
      const Int32 p = order[static_cast<size_t>(i)];
      const PolygonRecord& record = r.Polygons()[static_cast<size_t>(i)];
      scenedoc::Vector corner[4];
      ASSERT_EQ(record.shaderIndex, shaderOf(p)) << i;
      ASSERT_EQ(record.elementIndex, p % 2) << i;
      ASSERT_EQ(record.points[3], p % 3 == 0 ? 3 : 4) << i;
      ASSERT_EQ(r.UvwAt(i, corner), 4) << i;
      ASSERT_EQ(corner[0].x, double(p)) << i;
      ASSERT_EQ(corner[2].x, double(p + 1)) << i;
    }
  };
  readAsGiven(0, total);

  const Int32 firsts = run * runs / 2;
  std::vector<Int32> first(static_cast<size_t>(firsts));
  for (Int32 i = 0; i < firsts; ++i) first[static_cast<size_t>(i)] = i;
  // The UVW tag gives back its UVW polygons before the fill reads the same records.
  r.ConsumeUvws(first.data(), firsts);
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(r.Polygons().data());
  const std::uintptr_t end = begin + firsts * sizeof(PolygonRecord);
  EXPECT_GE(PresentBytes(r.Polygons().data(), end - begin), end - begin);
  for (Int32 i = 0; i < firsts; ++i)
    ASSERT_EQ(r.Polygons()[static_cast<size_t>(i)].points[3], order[static_cast<size_t>(i)] % 3 == 0 ? 3 : 4) << i;
  r.ConsumePolygons(first.data(), firsts);
  const size_t large = size_t(2) << 20;
  Int32 gone = 0;
  for (std::uintptr_t at = (begin + large - 1) / large * large; at + large <= end; at += large, ++gone)
    EXPECT_EQ(PresentBytes(reinterpret_cast<const void*>(at), large), 0u) << "large page at " << at - begin;
  EXPECT_GE(gone, 2);
  const size_t rest = (total - firsts) * sizeof(PolygonRecord);
  EXPECT_GE(PresentBytes(r.Polygons().data() + firsts, rest), rest);
  readAsGiven(firsts, total);
}
#endif

// The records in shader order (shaders in the table first, in table order, out-of-range ones
// last, each shader's in file order) each with its own UVW polygon, whether they are put in that
// order after the load or while the file is read; files of less than two large pages of records
// and files without a UVW polygon per record stay in file order. Fans, dropped polygons and
// out-of-range shaders, both real sizes.
TEST(ReaderBulk, RecordsInShaderOrderKeepTheirUvwPolygons) {
  struct Want {
    Int32 shader, element, points[4], corners;
    double uv[8];
  };
  struct Case {
    const char* name;
    Int32 polygons;
    bool whileRead;
    bool uvwEach;  // a UVW polygon for each polygon
    bool grouped;  // what the rule gives
  };
  const Case cases[] = {{"grouped after the load", 200000, false, true, true},
                        {"grouped while read", 200000, true, true, true},
                        {"small, while read", 3000, true, true, false},
                        {"a UVW polygon short, while read", 200000, true, false, false}};
  const auto cornersOf = [](Int32 p) {
    return p % 13 == 0 ? 2 : p % 11 == 0 ? 5 : p % 17 == 0 ? 6 : p % 3 == 0 ? 3 : 4;
  };
  const auto shaderOf = [](Int32 p) { return p % 7919 == 0 ? (p % 2 ? -1 : 9) : (p / 5000) % 2; };
  for (const Case& c : cases) {
    for (const bool float64 : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (float64 ? ", Float64" : ", Float32"));
      const auto real = [float64](double v) { return float64 ? v : double(float(v)); };
      SceneFile s = TwoElements(float64);
      std::vector<Want> want;
      for (Int32 p = 0; p < c.polygons; ++p) {
        const Int32 n = cornersOf(p);
        std::vector<Int32> points;
        std::vector<double> uv;
        for (Int32 k = 0; k < n; ++k) {
          points.push_back((p + k) % 6);
          uv.push_back(p + 0.25 * k);
          uv.push_back(k - 0.5 * p);
        }
        s.polygons.Add(shaderOf(p), p % 2, points);
        if (c.uvwEach || p != 5) s.uvws.Add(uv);
        // Corners a, b, c (and d) of the polygon make a record.
        const auto add = [&](Int32 a, Int32 b, Int32 d, Int32 e) {
          Want w{shaderOf(p), p % 2, {points[a], points[b], points[d], e < 0 ? -1 : points[e]}, e < 0 ? 3 : 4, {}};
          const Int32 at[4] = {a, b, d, e};
          for (Int32 k = 0; k < w.corners; ++k) {
            w.uv[2 * k] = real(uv[2 * at[k]]);
            w.uv[2 * k + 1] = real(uv[2 * at[k] + 1]);
          }
          want.push_back(w);
        };
        if (n == 3 || n == 4) add(0, 1, 2, n == 4 ? 3 : -1);
        for (Int32 k = 3; n > 4 && k <= n; ++k) add(0, k - 2, k - 1, -1);
      }
      if (c.grouped) {
        std::stable_sort(want.begin(), want.end(), [](const Want& a, const Want& b) {
          const auto bucket = [](Int32 shader) { return shader == 0 || shader == 1 ? shader : 2; };
          return bucket(a.shader) < bucket(b.shader);
        });
      }
      ReaderRun reader(WriteScene(s));
      reader.loader->Settings().shaderOrder = c.whileRead;
      ASSERT_EQ(reader.Load(), 0);
      cLoader& r = *reader.loader;
      if (!c.whileRead) r.GroupPolygonsByShader();
      ASSERT_EQ(r.Polygons().size(), want.size());
      ASSERT_EQ(r.UvwCount(), c.uvwEach ? static_cast<Int32>(want.size()) : static_cast<Int32>(want.size()) - 1);
      const auto check = [&r, &want, &c]() {
        for (size_t i = 0; i < want.size(); ++i) {
          const Want& w = want[i];
          const PolygonRecord& record = r.Polygons()[i];
          ASSERT_EQ(record.shaderIndex, w.shader) << i;
          ASSERT_EQ(record.elementIndex, w.element) << i;
          for (Int32 k = 0; k < 4; ++k) ASSERT_EQ(record.points[k], w.points[k]) << i;
          // Without polygon 5's UVW polygon, the pairs are off from its record (the fourth) on.
          if (!c.uvwEach && i >= 4) continue;
          scenedoc::Vector corner[4];
          ASSERT_EQ(r.UvwAt(static_cast<Int32>(i), corner), w.corners) << i;
          for (Int32 k = 0; k < w.corners; ++k) {
            ASSERT_EQ(corner[k].x, w.uv[2 * k]) << i << " corner " << k;
            ASSERT_EQ(corner[k].y, -w.uv[2 * k + 1]) << i << " corner " << k;
          }
        }
      };
      check();
      // Read in that order, nothing is left to do afterwards.
      if (c.whileRead) {
        r.GroupPolygonsByShader();
        check();
      }
    }
  }
}

// Points, normals and UVW corners reach scene building as the file's real (as a Float64) times
// its scale, v turned after scaling and w 0, for both real sizes and through every way a UVW
// polygon is read: in place (3 and 4 corners), as a fan, and value by value (a polygon larger
// than a block). Scales and values that round differently in any other order or precision.
// The reader asks about Esc before every thousand UVW polygons, however quickly the usual ones
// (three or four corners) are read: three thousand more of them are three more polls.
TEST(ReaderBulk, UvwPolygonsArePolledEveryThousand) {
  for (bool float64 : {false, true}) {
    int polls[2] = {0, 0};
    for (int more : {0, 1}) {
      SceneFile s = TwoElements(float64);
      for (Int32 k = 0; k < 2500 + 3000 * more; ++k) {
        if (k % 3 == 0) {
          s.uvws.Add({0, 0, 1, 0, 1, 1});
        } else {
          s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1});
        }
      }
      ReaderRun run(WriteScene(s));
      ASSERT_EQ(run.Load(), 0) << float64;
      ASSERT_EQ(run.loader->UvwCount(), 2500 + 3000 * more) << float64;
      polls[more] = run.services.polls;
    }
    EXPECT_EQ(polls[1] - polls[0], 3) << float64;
  }
}

TEST(ReaderBulk, AccessorsGiveTheFileRealsTimesTheirScales) {
  const double importScale = 2.54, uvScale = 0.37;
  const double values[] = {0.1, -1.0 / 3, 12345.678, 1e-3, -2.7, 7.0 / 9, 0.3, 1e5 / 7};
  const Int32 large = 70000;
  for (bool float64 : {false, true}) {
    // The real the file holds for a value, as a Float64.
    const auto real = [float64](double v) { return float64 ? v : double(float(v)); };
    const auto value = [&values](Int32 k) { return values[k % 8]; };
    SceneFile s = TwoElements(float64);
    s.points.clear();
    s.normals.clear();
    for (Int32 k = 0; k < 8; ++k) {
      s.points.push_back({value(k), value(k + 1), value(k + 2)});
      s.normals.push_back({value(k + 3), value(k + 4), value(k + 5)});
    }
    // UVW polygons of 3, 4, 5 and `large` corners; corner c of polygon p holds u = value(p + 2c)
    // and v = value(p + 2c + 1).
    const Int32 corners[] = {3, 4, 5, large};
    for (Int32 p = 0; p < 4; ++p) {
      std::vector<double> uv;
      std::vector<Int32> indices;
      for (Int32 c = 0; c < corners[p]; ++c) {
        uv.push_back(value(p + 2 * c));
        uv.push_back(value(p + 2 * c + 1));
        indices.push_back(c % 8);
      }
      s.uvws.Add(uv);
      s.polygons.Add(0, 0, indices);
    }
    ReaderRun run(WriteScene(s), importScale, uvScale);
    ASSERT_EQ(run.Load(), 0) << float64;
    const cLoader& r = *run.loader;

    ASSERT_EQ(r.PointCount(), 8) << float64;
    ASSERT_EQ(r.NormalCount(), 8) << float64;
    for (Int32 k = 0; k < 8; ++k) {
      const scenedoc::Vector p = r.PointAt(k), n = r.NormalAt(k);
      EXPECT_EQ(p.x, real(value(k)) * importScale) << float64 << " point " << k;
      EXPECT_EQ(p.y, real(value(k + 1)) * importScale) << float64 << " point " << k;
      EXPECT_EQ(p.z, real(value(k + 2)) * importScale) << float64 << " point " << k;
      EXPECT_EQ(n.x, real(value(k + 3))) << float64 << " normal " << k;
      EXPECT_EQ(n.y, real(value(k + 4))) << float64 << " normal " << k;
      EXPECT_EQ(n.z, real(value(k + 5))) << float64 << " normal " << k;
    }

    // Records: the triangle, the quadrangle, 3 fan triangles, large - 2 fan triangles.
    ASSERT_EQ(r.UvwCount(), 2 + 3 + large - 2) << float64;
    // (record, polygon, its corners as corners of the polygon)
    struct Case {
      Int32 record, polygon, count, c[4];
    };
    const Case cases[] = {{0, 0, 3, {0, 1, 2}},        {1, 1, 4, {0, 1, 2, 3}},
                          {2, 2, 3, {0, 1, 2}},        {4, 2, 3, {0, 3, 4}},
                          {5, 3, 3, {0, 1, 2}},        {5 + 40000, 3, 3, {0, 40001, 40002}},
                          {4 + large - 2, 3, 3, {0, large - 2, large - 1}}};
    for (const Case& c : cases) {
      scenedoc::Vector got[4];
      ASSERT_EQ(r.UvwAt(c.record, got), c.count) << float64 << " record " << c.record;
      for (Int32 k = 0; k < c.count; ++k) {
        const Int32 at = c.polygon + 2 * c.c[k];
        EXPECT_EQ(got[k].x, real(value(at)) * uvScale) << float64 << " record " << c.record << " corner " << k;
        EXPECT_EQ(got[k].y, -(real(value(at + 1)) * uvScale)) << float64 << " record " << c.record << " corner " << k;
        EXPECT_EQ(got[k].z, 0.0) << float64 << " record " << c.record << " corner " << k;
      }
    }
  }
}
