// Reading, writing and seeking files on disk through the own buffers.
#include <filesystem>

#include "file_fixture.h"

using namespace scenedoc;

TEST_F(FileTest, SmallFileReadInStepsThenShortReadAtTheEnd) {
  WriteRaw("small", Pattern(100));
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("small"), BASEFILE_MODE_READ));
  EXPECT_EQ(f.GetLength(), 100);
  std::vector<unsigned char> got;
  // 25 steps of 4 bytes use up exactly 100, so the read after the loop starts right at the end and
  // finds nothing.
  for (int i = 0; i < 25; ++i) {
    unsigned char four[4];
    ASSERT_EQ(f.ReadBytes(four, 4), 4) << "step " << i;
    got.insert(got.end(), four, four + 4);
  }
  EXPECT_EQ(got, Pattern(100));
  unsigned char more[4];
  // Without the partial flag, a read that cannot be filled is an error and closes the file, even
  // when not a single byte was left.
  EXPECT_EQ(f.ReadBytes(more, 4), 0);
  EXPECT_EQ(f.GetError(), BASEFILE_ERROR_READ);
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(FileTest, PartialReadAtTheEndHandsOutWhatIsThere) {
  WriteRaw("p", Pattern(10));
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("p"), BASEFILE_MODE_READ));
  ASSERT_TRUE(f.Seek(7));
  unsigned char buf[8] = {};
  // From position 7 of 10 only bytes 7, 8 and 9 remain, so 3 of the 8 requested are handed out and
  // the position stops at 10.
  EXPECT_EQ(f.ReadBytes(buf, 8, true), 3);
  EXPECT_EQ(buf[0], 7);
  EXPECT_EQ(buf[2], 9);
  EXPECT_EQ(f.GetError(), 0);
  EXPECT_EQ(f.GetPosition(), 10);
  // With the flag set, the end of the file is an answer and not a fault: the count is 0, no error
  // is set and the file can still be used.
  EXPECT_EQ(f.ReadBytes(buf, 8, true), 0);
  EXPECT_EQ(f.GetError(), 0);
  // A zero-byte request succeeds with 1, or 0 when partial reads are allowed.
  EXPECT_EQ(f.ReadBytes(buf, 0), 1);
  EXPECT_EQ(f.ReadBytes(buf, 0, true), 0);
}

// Reads of mixed sizes, some larger than the own buffer, and seeks inside and outside the
// buffered range must always hand out the bytes at the logical position.
TEST_F(FileTest, MixedReadsAndSeeksOnABigFileSeeTheRightBytes) {
  const std::vector<unsigned char> data = Pattern(70000);
  WriteRaw("big", data);
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("big"), BASEFILE_MODE_READ));
  struct Step {
    Int64 seek;  // -1: read on from where we are
    Int64 count;
  };
  // The first six reads run on from 0 to 36410 (1 + 3 + 17 + 16384 + 20000 + 5), and then the
  // seeks jump back and forth. The steps at 69990 and 40000 end exactly at 70000, the last byte,
  // so each step can expect its full count.
  const Step steps[] = {{-1, 1},     {-1, 3},     {-1, 17},   {-1, 16384}, {-1, 20000}, {-1, 5},
                        {100, 8},    {50, 16},    {16000, 900}, {-1, 16384}, {69990, 10},  {3, 2},
                        {40000, 30000}, {12, 16383}};
  for (const Step& s : steps) {
    if (s.seek >= 0) {
      ASSERT_TRUE(f.Seek(s.seek));
    }
    const Int64 at = f.GetPosition();
    SCOPED_TRACE("read " + std::to_string(s.count) + " at " + std::to_string(at));
    std::vector<unsigned char> buf(static_cast<size_t>(s.count));
    ASSERT_EQ(f.ReadBytes(buf.data(), s.count), s.count);
    // Comparing with the data at the position reported before the read ties GetPosition to the
    // bytes really handed out.
    EXPECT_TRUE(std::equal(buf.begin(), buf.end(), data.begin() + at));
    EXPECT_EQ(f.GetPosition(), at + s.count);
  }
  // The last step read 16383 bytes from 12 and stopped at 16395, so ten back is 16385, the index
  // checked below.
  ASSERT_TRUE(f.Seek(-10, BASEFILE_SEEK_RELATIVE));
  unsigned char b = 0;
  ASSERT_TRUE(f.ReadUChar(&b));
  EXPECT_EQ(b, data[12 + 16383 - 10]);
  EXPECT_TRUE(f.Close());
}

TEST_F(FileTest, WritesOfMixedSizesAndSeeksLandWhereTheyBelong) {
  std::vector<unsigned char> expect = Pattern(60000);
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("w"), BASEFILE_MODE_WRITE));
  // The sizes add up to 60000, the length of the pattern, so the chunks cover it without a gap.
  const Int64 chunks[] = {1, 3, 16, 17, 16384, 20000, 5, 16000, 7574};
  Int64 at = 0;
  for (Int64 n : chunks) {
    ASSERT_TRUE(f.WriteBytes(expect.data() + at, n));
    at += n;
    // The position has to count bytes that are accepted but perhaps still pending in the own
    // buffer.
    EXPECT_EQ(f.GetPosition(), at);
  }
  ASSERT_EQ(at, 60000);
  // Overwrite a few bytes in the middle; the seek flushes what is pending first.
  ASSERT_TRUE(f.Seek(30000));
  const unsigned char patch[3] = {0xAA, 0xBB, 0xCC};
  ASSERT_TRUE(f.WriteBytes(patch, 3));
  expect[30000] = 0xAA;
  expect[30001] = 0xBB;
  expect[30002] = 0xCC;
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(ReadRaw("w"), expect);
}

TEST_F(FileTest, ReadWriteModeReadsBackWhatItWroteAndKnowsTheNewLength) {
  WriteRaw("rw", {1, 2, 3, 4});
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("rw"), BASEFILE_MODE_READWRITE));
  EXPECT_EQ(f.GetLength(), 4);
  ASSERT_TRUE(f.Seek(4));
  ASSERT_TRUE(f.WriteInt32(0x05060708));
  // The four new bytes count at once, before any close: 4 + 4 = 8.
  EXPECT_EQ(f.GetLength(), 8);
  ASSERT_TRUE(f.Seek(2));
  UInt16 v = 0;
  ASSERT_TRUE(f.ReadUInt16(&v));
  // Offset 2 holds 3 and 4, and no byte order was given to Open, so this also pins big-endian as
  // the default.
  EXPECT_EQ(v, 0x0304);
  // Writing straight after a read goes where the position says.
  ASSERT_TRUE(f.WriteUChar(0xFF));
  UChar next = 0;
  ASSERT_TRUE(f.ReadUChar(&next));
  EXPECT_EQ(next, 6);
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(ReadRaw("rw"), (std::vector<unsigned char>{1, 2, 3, 4, 0xFF, 6, 7, 8}));
}

TEST_F(FileTest, PositionsBeyondFourGigabytes) {
  std::error_code ec;
  (void)std::filesystem::space(dir_, ec);
  if (ec) GTEST_SKIP() << "no file system information";
  // The conversion to Int64 comes before the shift, because 5 << 30 does not fit a 32-bit int.
  const Int64 far = (Int64(5) << 30) + 3;  // 5 GiB + 3, past every 32-bit offset
  {
    BaseFile f;
    ASSERT_TRUE(f.Open(NameOf("sparse"), BASEFILE_MODE_WRITE));
    if (!f.Seek(far)) GTEST_SKIP() << "file system refuses sparse files";
    ASSERT_TRUE(f.WriteInt32(0x11223344));
    if (!f.Close()) GTEST_SKIP() << "file system refuses large files";
  }
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("sparse"), BASEFILE_MODE_READ));
  EXPECT_EQ(f.GetLength(), far + 4);
  // Starting two bytes early covers the end of the gap, which must read as zeros, and then 11 22
  // 33 44 in big-endian order.
  ASSERT_TRUE(f.Seek(far - 2));
  unsigned char buf[6];
  ASSERT_EQ(f.ReadBytes(buf, 6), 6);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[2], 0x11);
  EXPECT_EQ(buf[5], 0x44);
  EXPECT_EQ(f.GetPosition(), far + 4);
}
