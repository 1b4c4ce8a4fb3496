// Document time settings: defaults, clamping setters, the chunk's exact bytes, reading by level
// and damaged chunks.
#include <gtest/gtest.h>

#include "c4d_docprefs.h"
#include "docset_fixture.h"

namespace docset {
namespace {

// Exercises DocumentPref in memory, with no document behind it. One group of tests drives the
// setters and checks how the range values pull on each other. The other moves bytes: Write is
// compared with a fixed dump, hand-built chunks go through a Reader into Read, and a write, read,
// write cycle must repeat itself. The setters enforce limits that reading does not fully apply, so
// the two paths have separate expectations.
BaseTime Seconds(double s) { return BaseTime::FromSeconds(s); }

TEST(DocumentPref, NewPreferencesWriteTheirDefaultsExactly) {
  const DocumentPref prefs;
  // Each item begins with its tag byte: 01 opens a chunk, 02 closes it, 0F is an Int32, 16 a time,
  // 15 a bool and 13 a real. A time is two big-endian doubles, numerator then denominator, so 40
  // 08 followed by zeros over 3F F0 followed by zeros is 3/1.
  const Bytes expected = FromHex(
      "01 00 01 AD BF 00 00 00 04"                          // chunk 110015, level 4
      "0F 00 00 00 00  0F 00 00 00 1E"                      // 0, frame rate 30
      "16 00 00 00 00 00 00 00 00 3F F0 00 00 00 00 00 00"  // minimum 0/1
      "16 40 08 00 00 00 00 00 00 3F F0 00 00 00 00 00 00"  // maximum 3/1
      "16 00 00 00 00 00 00 00 00 3F F0 00 00 00 00 00 00"  // sub-range start
      "16 40 08 00 00 00 00 00 00 3F F0 00 00 00 00 00 00"  // sub-range end
      "15 01 15 01 15 01 15 01"                             // four flags
      "13 3F F0 00 00 00 00 00 00"                          // real setting 1.0
      "15 00 15 00 15 00"                                   // bool setting, two false
      "02");
  const Bytes written = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(prefs.Write(&hf)); });
  EXPECT_TRUE(hfbytes::SameBytes(expected, written));
}

TEST(DocumentPref, SettersKeepRangeInvariants) {
  struct Case {
    const char* what;
    void (*apply)(DocumentPref&);
    double min, max, start, end;
  };
  // The four numbers are the expected minimum, maximum, sub-range start and sub-range end,
  // beginning from the defaults 0, 3, 0, 3. A value beyond its neighbour is clamped to that
  // neighbour: a minimum of 5 stops at the maximum 3, and the start, which may not lie below the
  // minimum, is lifted from 0 to 3.
  const Case cases[] = {
      {"min below -600 s", [](DocumentPref& p) { p.SetMinTime(Seconds(-1000)); }, -600, 3, 0, 3},
      {"min above max pulls sub-range", [](DocumentPref& p) { p.SetMinTime(Seconds(5)); }, 3, 3, 3,
       3},
      {"max below min", [](DocumentPref& p) { p.SetMaxTime(Seconds(-1)); }, 0, 0, 0, 0},
      {"max shrinks sub-range end", [](DocumentPref& p) { p.SetMaxTime(Seconds(2)); }, 0, 2, 0, 2},
      {"start after end",
       [](DocumentPref& p) {
         // The end must move first here. It becomes 1, so the later start of 2 is cut to 1.
         p.SetSubRangeEnd(Seconds(1));
         p.SetSubRangeStart(Seconds(2));
       },
       0, 3, 1, 1},
      {"end before start",
       [](DocumentPref& p) {
         // With the calls the other way round the start of 2 stands, and the end of 1 is raised to
         // it.
         p.SetSubRangeStart(Seconds(2));
         p.SetSubRangeEnd(Seconds(1));
       },
       0, 3, 2, 2},
      {"start below min", [](DocumentPref& p) { p.SetSubRangeStart(Seconds(-5)); }, 0, 3, 0, 3},
      {"end above max", [](DocumentPref& p) { p.SetSubRangeEnd(Seconds(9)); }, 0, 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object per case keeps one case's clamping out of the next.
    DocumentPref p;
    c.apply(p);
    EXPECT_DOUBLE_EQ(p.GetMinTime().Get(), c.min);
    EXPECT_DOUBLE_EQ(p.GetMaxTime().Get(), c.max);
    EXPECT_DOUBLE_EQ(p.GetSubRangeStart().Get(), c.start);
    EXPECT_DOUBLE_EQ(p.GetSubRangeEnd().Get(), c.end);
  }
}

TEST(DocumentPref, FrameRateIsClampedAndDocumentParametersGoThroughSetters) {
  DocumentPref p;
  p.SetFps(0);
  EXPECT_EQ(p.GetFps(), 1);
  p.SetFps(5000);
  EXPECT_EQ(p.GetFps(), 1000);

  // An out-of-range value still counts as handled: the call answers true and -3 is stored as 1,
  // just as SetFps(0) gives 1.
  EXPECT_TRUE(p.SetDocumentParameter(DOCUMENT_FPS, GeData(Int32(-3))));
  EXPECT_EQ(p.GetFps(), 1);
  EXPECT_TRUE(p.SetDocumentParameter(DOCUMENT_MINTIME, GeData(Seconds(-900))));
  EXPECT_DOUBLE_EQ(p.GetMinTime().Get(), -600.0);
  EXPECT_TRUE(p.SetDocumentParameter(DOCUMENT_BOOLSETTING, GeData(Int32(1))));
  GeData out;
  EXPECT_TRUE(p.GetDocumentParameter(DOCUMENT_BOOLSETTING, out));
  // The bool setting travels as an Int32 of 0 or 1 in GeData, so callers must not expect a
  // separate bool type.
  EXPECT_EQ(out.GetType(), GeDataType::Int32);
  EXPECT_EQ(out.GetInt32(), 1);
  EXPECT_FALSE(p.GetDocumentParameter(1008, out));
}

// A chunk 110015 of the given level: frame rate and minimum time as given, the rest fixed.
Bytes PrefsChunk(Int32 level, Int32 fps, double minSeconds) {
  Bytes b;
  ChunkStart(b, ID_DOCUMENTPREF_CHUNK, level);
  Int32Item(b, 0);
  Int32Item(b, fps);
  TimeItem(b, minSeconds, 1);
  TimeItem(b, 10, 1);
  TimeItem(b, 1, 1);
  TimeItem(b, 2, 1);
  for (int i = 0; i < 4; ++i) BoolItem(b, false);
  // From here the layout grows with the level: level 1 adds the real setting, level 2 the bool
  // setting, and levels 3 and 4 one further bool each.
  if (level >= 1) RealItem(b, 7.5);
  if (level >= 2) BoolItem(b, true);
  if (level >= 3) BoolItem(b, true);
  if (level >= 4) BoolItem(b, true);
  ChunkEnd(b);
  Int32Item(b, 4242);  // what follows the chunk stays readable
  return b;
}

TEST(DocumentPref, ReadTakesWhatTheLevelHoldsWithoutClamping) {
  for (Int32 level : {0, 1, 2, 4}) {
    SCOPED_TRACE(level);
    DocumentPref p;
    Reader r(PrefsChunk(level, 0, -700));
    ASSERT_TRUE(r.OfferChunk(p));
    // SetFps would have turned 0 into 1, so this shows that Read bypasses that setter. The minimum
    // of -700 nevertheless arrives as -600.
    EXPECT_EQ(p.GetFps(), 0);  // stored as read
    EXPECT_DOUBLE_EQ(p.GetMinTime().Get(), -600.0);
    EXPECT_DOUBLE_EQ(p.GetMaxTime().Get(), 10.0);
    EXPECT_DOUBLE_EQ(p.GetSubRangeEnd().Get(), 2.0);
    EXPECT_FALSE(p.GetFlag(0));
    // A level 0 chunk has no real item, so the constructor's 1.0 must survive the read.
    EXPECT_DOUBLE_EQ(p.GetRealSetting(), level >= 1 ? 7.5 : 1.0);
    EXPECT_EQ(p.GetBoolSetting(), level >= 2);
    Int32 next = 0;
    // This yields 4242 only if Read leaves the file just past the chunk, whichever level it had.
    EXPECT_TRUE(r.hf.ReadInt32(next));
    EXPECT_EQ(next, 4242);
  }
}

TEST(DocumentPref, RoundTripRewritesTheSameBytes) {
  DocumentPref p;
  p.SetFps(25);
  p.SetMaxTime(Seconds(12.5));
  p.SetSubRangeStart(Seconds(1));
  p.SetRealSetting(0.25);
  p.SetBoolSetting(true);
  p.SetFlag(2, false);
  const Bytes first = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(p.Write(&hf)); });
  DocumentPref back;
  Reader r(first);
  ASSERT_TRUE(r.OfferChunk(back));
  // Comparing the rewritten bytes also covers stored fields that have no assertion of their own.
  // The values set above differ from the defaults, so one lost in reading would show up as a
  // difference.
  const Bytes second = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(back.Write(&hf)); });
  EXPECT_TRUE(hfbytes::SameBytes(first, second));
}

TEST(DocumentPref, DamagedChunksAreRefusedOrEndQuietly) {
  DocumentPref p;
  // Another chunk id is not taken.
  Bytes other;
  ChunkStart(other, 110016, 4);
  ChunkEnd(other);
  Reader r1(other);
  // The same object goes on to the next read, whose check for the default maximum of 3 needs it
  // untouched by this refused offer.
  EXPECT_FALSE(r1.OfferChunk(p));

  // A chunk cut off after the frame rate: the reader keeps its defaults for the rest, answers
  // true and leaves the error in the file.
  Bytes cut;
  ChunkStart(cut, ID_DOCUMENTPREF_CHUNK, 4);
  Int32Item(cut, 0);
  Int32Item(cut, 48);
  Reader r2(cut);
  EXPECT_TRUE(r2.OfferChunk(p));
  EXPECT_EQ(p.GetFps(), 48);
  EXPECT_DOUBLE_EQ(p.GetMaxTime().Get(), 3.0);
  EXPECT_NE(r2.hf.GetError(), 0);

  // A value of the wrong kind where the frame rate belongs.
  Bytes wrong;
  ChunkStart(wrong, ID_DOCUMENTPREF_CHUNK, 0);
  Int32Item(wrong, 0);
  BoolItem(wrong, true);
  ChunkEnd(wrong);
  DocumentPref q;
  Reader r3(wrong);
  EXPECT_TRUE(r3.OfferChunk(q));
  // The bool is not converted to a frame rate; the default of 30 stays, although Read answers
  // true.
  EXPECT_EQ(q.GetFps(), 30);
}

}  // namespace
}  // namespace docset
