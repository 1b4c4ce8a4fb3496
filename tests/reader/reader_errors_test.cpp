// Every code the reader gives for a file it cannot take, and what it prints for the header.
#include <gtest/gtest.h>

#include <climits>

#include "reader_fixture.h"
#include "vemro_sample_building.h"

using namespace vemro_test;
using scenedoc::Int32;

namespace {

SceneFile Small(Int32 version = 20500) {
  SampleOptions o;
  o.version = version;
  o.polygons = 60;
  return BuildSampleBuilding(o);
}

void PatchInt32(Bytes& b, size_t at, Int32 v) {
  Bytes le;
  PutInt32(le, v);
  std::copy(le.begin(), le.end(), b.begin() + static_cast<long>(at));
}

TEST(ReaderIdentify, OnlyVemroFilesWithTheMagicAndAFullProbe) {
  const Bytes file = WriteScene(Small());
  ReaderRun run(file);
  const scenedoc::Filename good("a/b/house.VEMRO");
  EXPECT_TRUE(run.loader->IdentifyFile(good, file.data(), kSceneProbeSize));
  EXPECT_TRUE(run.loader->IdentifyOwnFile(scenedoc::Filename("house.vemro")));
  EXPECT_FALSE(run.loader->IdentifyFile(scenedoc::Filename("house.c4d"), file.data(), kSceneProbeSize));
  EXPECT_FALSE(run.loader->IdentifyFile(good, file.data(), kSceneProbeSize - 1));
  EXPECT_FALSE(run.loader->IdentifyFile(good, nullptr, kSceneProbeSize));
  Bytes other = file;
  other[6] = 'X';
  EXPECT_FALSE(run.loader->IdentifyFile(good, other.data(), kSceneProbeSize));
  other = file;
  other[7] = 'Q';  // the eighth byte is not compared
  EXPECT_TRUE(run.loader->IdentifyFile(good, other.data(), kSceneProbeSize));

  ReaderRun tiny(Bytes(file.begin(), file.begin() + 40));
  EXPECT_FALSE(tiny.loader->IdentifyOwnFile(scenedoc::Filename("house.vemro")));
}

TEST(ReaderErrors, VersionsOutsideTheReadableRange) {
  const struct {
    Int32 version;
    Int32 code;
    const char* text;
  } cases[] = {{20000, 10006, "2.00"}, {20001, 10006, "2.01"}, {20005, 10006, "2.05"},
               {20006, 10006, "2.06"}, {20002, 10007, "Unknown"}, {20300, 10007, "Unknown"},
               {-1, 10007, "Unknown"}};
  for (const auto& c : cases) {
    Bytes b = WriteScene(Small());
    PatchInt32(b, 264, c.version);
    ReaderRun run(b);
    EXPECT_EQ(run.loader->ReadHeader(), c.code) << c.version;
    EXPECT_EQ(Utf8(run.loader->Header().versionText), c.text) << c.version;
    EXPECT_EQ(run.loader->LoadAll(), 10007) << c.version;
  }
}

TEST(ReaderErrors, FileLevelCodes) {
  const Bytes good = WriteScene(Small());
  EXPECT_EQ(ReaderRun(good, 1, 1, "house.c4d").Load(), 10008);
  EXPECT_EQ(ReaderRun(Bytes()).Load(), 10011);
  // The header breaks off after the magic and version.
  EXPECT_EQ(ReaderRun(Bytes(good.begin(), good.begin() + 270)).Load(), 10012);
  // Shorter than a trailer: no count can be read.
  Bytes tiny(good.begin(), good.begin() + 290);
  ReaderRun counts(tiny);
  counts.loader->ReadVersion();
  EXPECT_GT(counts.loader->ReadCounts(false), 0);
}

TEST(ReaderErrors, ImpossibleTrailerCountsAreRefusedBeforeAnyAllocation) {
  const SceneFile scene = Small();
  std::vector<Int32> counts = SceneTrailerCounts(scene);
  for (size_t i = 0; i < counts.size(); ++i) {
    for (Int32 bad : {-1, INT_MAX, 5000000}) {
      std::vector<Int32> hostile = counts;
      hostile[i] = bad;
      ReaderRun run(WriteScene(scene, nullptr, &hostile));
      EXPECT_EQ(run.Load(), 10009) << "count " << i << " = " << bad;
    }
  }
}

TEST(ReaderErrors, HostileValuesInsideTheBody) {
  SceneFile s = Small();
  SceneLayout at;
  const Bytes good = WriteScene(s, &at);
  struct Case {
    const char* what;
    size_t offset;
    Int32 value;
    Int32 code;
  } cases[] = {
      {"negative text length", at.sectionStart[SECTION_SHADERS], -5, -100},
      {"text longer than the body", at.sectionStart[SECTION_SHADERS], INT_MAX, -104},
      {"texture bytes past the body", at.sectionStart[SECTION_TEXTURES] + 32 + 4 + 9, INT_MAX, -3},
      {"parameter count past the body", at.sectionStart[SECTION_MATERIALS], 100000000, -104},
      {"negative parameter count", at.sectionStart[SECTION_MATERIALS], -2, -100},
      {"negative vertex count", at.sectionStart[SECTION_UVWS], -3, -100},
      {"vertex count past the body", at.sectionStart[SECTION_UVWS], 400000000, -104},
      {"point index outside the points", at.sectionStart[SECTION_POLYGONS] + 12, 1 << 30, -100},
      {"negative point index", at.sectionStart[SECTION_POLYGONS] + 16, -1, -100},
  };
  for (const Case& c : cases) {
    Bytes b = good;
    PatchInt32(b, c.offset, c.value);
    ReaderRun run(b);
    EXPECT_EQ(run.Load(), c.code) << c.what;
  }
}

TEST(ReaderErrors, ArraySizesFromTheFileAreChecked) {
  SceneFile s = Small();
  SceneParam p;
  p.name = "C4D_A_B";
  p.kind = 3;
  p.rows = 2;
  p.columns = 2;
  p.numbers = {1, 2, 3, 4};
  s.materials[0] = {p};
  SceneLayout at;
  const Bytes good = WriteScene(s, &at);
  // count, name length, 7 name bytes, kind, rows, columns
  const size_t rows = at.sectionStart[SECTION_MATERIALS] + 4 + 4 + 7 + 4;
  const struct {
    Int32 rows, columns, code;
  } cases[] = {{-1, 0, -100}, {-7, 3, -100}, {65536, 65536, -104}, {INT_MAX, 0, -104}, {INT_MAX, INT_MAX, -104}};
  for (const auto& c : cases) {
    Bytes b = good;
    PatchInt32(b, rows, c.rows);
    PatchInt32(b, rows + 4, c.columns);
    EXPECT_EQ(ReaderRun(b).Load(), c.code) << c.rows << "x" << c.columns;
  }
}

TEST(ReaderErrors, OlderLightsAndCamerasMustNameExistingPoints) {
  for (int which = 0; which < 2; ++which) {
    SceneFile s = Small(20013);
    if (which == 0) s.lights[0].secondIndex = static_cast<Int32>(s.points.size());
    if (which == 1) s.cameras[0].eyeIndex = -4;
    EXPECT_EQ(ReaderRun(WriteScene(s)).Load(), -100) << which;
  }
}

TEST(ReaderBreak, EscConfirmedStopsTheReadWithMinusEight) {
  SampleOptions o;
  o.polygons = 12000;
  const Bytes b = WriteScene(BuildSampleBuilding(o));
  // The first polls come after the box and each small section; a late poll lands in the points.
  for (int poll : {1, 5, 14}) {
    ReaderRun run(b);
    run.services.breakAtPoll = poll;
    EXPECT_EQ(run.Load(), -8) << poll;
  }
}

TEST(ReaderConsole, HeaderPrintsTheVersionNameAndAllFifteenCounts) {
  for (Int32 v : {20010, 20500}) {
    const SceneFile s = Small(v);
    ReaderRun run(WriteScene(s), 1, 1, "dir/house.vemro");
    ASSERT_EQ(run.loader->ReadHeader(), 0);
    const auto& lines = run.services.lines;
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], v == 20500 ? "Binary file version: 2.50" : "Binary file version: 2.10");
    EXPECT_EQ(lines[1], std::string(55, '-'));
    EXPECT_EQ(lines[2], "Filename:  dir/house.vemro");
    EXPECT_EQ(lines[4], "Loader: Shader cnt:               5");
    EXPECT_EQ(lines[7], v == 20500 ? "Loader: Shader C4D cnt:           5"
                                   : "Loader: Shader C4D cnt:           0");
    EXPECT_EQ(lines[17], v == 20500 ? "Loader: CameraSet cnt:            1"
                                    : "Loader: CameraSet cnt:            0");
    EXPECT_EQ(lines[18], "Loader: Camera cnt:               2");
    EXPECT_EQ(lines[19], std::string(55, '-'));
  }
}

}  // namespace
