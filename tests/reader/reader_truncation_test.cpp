// Files cut short: inside the header, at every section boundary and at random offsets, with and
// without their trailer. The reader must stop with a code, never crash or read past the data.
#include <gtest/gtest.h>

#include <random>

#include "reader_fixture.h"
#include "vemro_sample_building.h"

using namespace vemro_test;
using scenedoc::Int32;

namespace {

struct Truncation : ::testing::TestWithParam<Int32> {};

SceneFile Scene(Int32 version) {
  SampleOptions o;
  o.version = version;
  o.polygons = 3000;
  return BuildSampleBuilding(o);
}

// The body cut at `cut`, the trailer kept: the counts still promise what is missing.
Bytes CutBody(const Bytes& file, const SceneLayout& at, size_t cut) {
  Bytes b(file.begin(), file.begin() + static_cast<long>(cut));
  b.insert(b.end(), file.begin() + static_cast<long>(at.trailerStart), file.end());
  return b;
}

// A short body shows either in the counts (more records promised than the bytes could hold:
// 10009) or while reading (the next read would reach the trailer: -104; image bytes: -3).
::testing::AssertionResult IsShortBodyCode(Int32 code, bool insideImage) {
  if (code == 10009 || code == (insideImage ? -3 : -104)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "code " << code;
}

bool InsideImage(const SceneFile& s, const SceneLayout& at, size_t cut) {
  // The sample has one texture: id, name, byte count, then the bytes.
  const size_t bytes = at.sectionStart[SECTION_TEXTURES] + 32 + 4 + s.textures[0].fileName.size() + 4;
  return cut > bytes && cut < bytes + s.textures[0].bytes.size();
}

TEST_P(Truncation, AtEverySectionBoundaryTheTrailerIsNeverRead) {
  const SceneFile s = Scene(GetParam());
  SceneLayout at;
  const Bytes file = WriteScene(s, &at);
  for (int section = SECTION_BOX; section < SECTION_COUNT; ++section) {
    const size_t start = at.sectionStart[section];
    const size_t next = section + 1 < SECTION_COUNT ? at.sectionStart[section + 1] : at.trailerStart;
    if (next == start) continue;  // empty in this version
    ReaderRun run(CutBody(file, at, start));
    EXPECT_TRUE(IsShortBodyCode(run.Load(), false)) << "section " << section;
  }
}

TEST_P(Truncation, AtRandomOffsetsTheCodeTellsWhy) {
  const SceneFile s = Scene(GetParam());
  SceneLayout at;
  const Bytes file = WriteScene(s, &at);
  std::mt19937 random(GetParam());
  std::uniform_int_distribution<size_t> offsets(at.sectionStart[SECTION_BOX], at.trailerStart - 1);
  for (int i = 0; i < 60; ++i) {
    const size_t cut = offsets(random);
    ReaderRun run(CutBody(file, at, cut));
    EXPECT_TRUE(IsShortBodyCode(run.Load(), InsideImage(s, at, cut))) << "cut at " << cut;
  }
}

TEST_P(Truncation, ShortLastSectionIsCaughtWhileReading) {
  // One camera name cut short: too few bytes missing for the counts to tell.
  const SceneFile s = Scene(GetParam());
  SceneLayout at;
  const Bytes file = WriteScene(s, &at);
  ReaderRun run(CutBody(file, at, at.trailerStart - 3));
  EXPECT_EQ(run.Load(), -104);
}

TEST_P(Truncation, WithoutTheTrailerEveryCutFails) {
  const Bytes file = WriteScene(Scene(GetParam()));
  std::mt19937 random(GetParam() + 1);
  std::uniform_int_distribution<size_t> offsets(0, file.size() - 1);
  for (int i = 0; i < 60; ++i) {
    const size_t cut = i < 12 ? static_cast<size_t>(i) * 25 : offsets(random);
    ReaderRun run(Bytes(file.begin(), file.begin() + static_cast<long>(cut)));
    EXPECT_NE(run.Load(), 0) << "cut at " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, Truncation, ::testing::Values(20010, 20013, 20200, 20500));

}  // namespace
