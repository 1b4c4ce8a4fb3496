// The in-memory file: block growth, block hand-out, joining, and BaseFile over memory.
#include <algorithm>
#include <cstring>

#include "file_fixture.h"

using namespace scenedoc;

namespace {

// Bytes written to a MemoryFile collect in a chain of growing blocks, which these tests inspect
// block by block or joined into one run. A Filename in memory write mode makes the same object the
// target of a BaseFile, and the joined run can be opened again in memory read mode. BlockSizes
// walks the chain from the oldest block and returns what GetBlock reports, so its last entry
// counts used bytes rather than capacity.
std::vector<Int64> BlockSizes(const MemoryFile& mf) {
  std::vector<Int64> sizes;
  for (Int32 i = 0; i < mf.GetBlockCount(); ++i) {
    void* p = nullptr;
    Int64 size = 0;
    EXPECT_TRUE(mf.GetBlock(i, p, size));
    sizes.push_back(size);
  }
  return sizes;
}

}  // namespace

TEST(MemoryFile, BlocksGrowByDoublingAndABigWriteGetsOneBlock) {
  struct Case {
    const char* name;
    std::vector<Int64> writes;
    Int64 lastBlockSize;                // size of the last block allocated
    std::vector<Int64> reported;        // sizes GetBlock hands out (the last one: used bytes)
  };
  const Case cases[] = {
      {"one small write", {30000}, 50000, {30000}},
      {"spill into a second block", {30000, 30000}, 100000, {50000, 10000}},
      {"first write bigger than a block", {120000}, 150000, {120000}},
      {"exactly one block", {50000}, 50000, {50000}},
      {"doubling up to the cap", {50000, 100000, 200000, 400000, 800000, 1600000, 2000000, 1},
       2000000, {50000, 100000, 200000, 400000, 800000, 1600000, 2000000, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFile mf;
    Int64 total = 0;
    // In the spill case the second 30000 bytes put 20000 into the 50000 block and the other 10000
    // into a new block of 100000. In the cap case the block after 1600000 is 2000000 rather than
    // 3200000, and the final single byte gets another block of 2000000.
    for (Int64 n : c.writes) {
      std::vector<unsigned char> data(static_cast<size_t>(n), 0x5A);
      ASSERT_TRUE(mf.Write(data.data(), n));
      total += n;
    }
    ASSERT_NE(mf.blockList, nullptr);
    // blockList points at the newest block, while GetBlock counts from the oldest.
    EXPECT_EQ(mf.blockList->GetBlockSize(), c.lastBlockSize);
    EXPECT_EQ(BlockSizes(mf), c.reported);
    void* p = nullptr;
    Int64 size = 0;
    // With blocks present, an index equal to the count is refused.
    EXPECT_FALSE(mf.GetBlock(mf.GetBlockCount(), p, size));
    ASSERT_TRUE(mf.Join(p, size));
    EXPECT_EQ(size, total);
  }
}

TEST(MemoryFile, JoinKeepsTheOrderOfManySmallWrites) {
  MemoryFile mf;
  std::vector<unsigned char> expect;
  // Enough writes to pass several block boundaries with pieces that straddle them.
  for (int i = 0; i < 3000; ++i) {
    // 97 does not divide the block sizes: 515 pieces fill 49955 bytes of the first block, so the
    // next one puts 45 bytes there and 52 in the second.
    unsigned char piece[97];
    // Each piece starts 7 higher than the one before, modulo 256, so swapped neighbours would fail
    // the comparison.
    for (int k = 0; k < 97; ++k) piece[k] = static_cast<unsigned char>(i * 7 + k);
    ASSERT_TRUE(mf.Write(piece, sizeof piece));
    expect.insert(expect.end(), piece, piece + sizeof piece);
  }
  EXPECT_EQ(mf.GetBlockCount(), 3);  // 50000 + 100000 + 200000 hold 291000 bytes
  void* p = nullptr;
  Int64 size = 0;
  ASSERT_TRUE(mf.Join(p, size));
  ASSERT_EQ(size, static_cast<Int64>(expect.size()));
  EXPECT_EQ(std::memcmp(p, expect.data(), expect.size()), 0);
}

TEST(MemoryFile, EmptyDescriptorAnswersWithoutBlocks) {
  MemoryFile mf;
  EXPECT_EQ(mf.flags, MemoryFile::FLAG_OWNS);
  EXPECT_EQ(mf.GetBlockCount(), 0);
  // Values other than null and zero prove that the calls below really write their results.
  void* p = &mf;
  Int64 size = 5;
  // Index 0 of an empty file succeeds with a null block of size 0, although the count is 0.
  EXPECT_TRUE(mf.GetBlock(0, p, size));
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(size, 0);
  p = &mf;
  EXPECT_TRUE(mf.Join(p, size));
  EXPECT_EQ(p, nullptr);
  EXPECT_TRUE(mf.Write(nullptr, 0));
  mf.Free();
  // Free drops the ownership flag too, not just the blocks.
  EXPECT_EQ(mf.flags, 0);
}

TEST(MemoryFile, BaseFileRoundTripThroughMemory) {
  MemoryFile mf;
  Filename out;
  out.SetMemoryWriteMode(&mf);
  EXPECT_EQ(mf.flags, MemoryFile::FLAG_WRITE | MemoryFile::FLAG_OWNS);
  const std::vector<unsigned char> payload = FileTest::Pattern(70000);
  {
    BaseFile f;
    ASSERT_TRUE(f.Open(out, BASEFILE_MODE_WRITE, 0, BASEFILE_BYTEORDER_LITTLE));
    ASSERT_TRUE(f.WriteInt32(-5));
    ASSERT_TRUE(f.WriteBytes(payload.data(), static_cast<Int64>(payload.size())));
    ASSERT_TRUE(f.WriteString(String("end", 0)));
    // The integer takes 4 bytes and the three-character string takes 8.
    EXPECT_EQ(f.GetPosition(), 4 + 70000 + 8);
    EXPECT_TRUE(f.Close());
  }
  // The descriptor outlives the BaseFile and still holds everything.
  void* p = nullptr;
  Int64 size = 0;
  ASSERT_TRUE(mf.Join(p, size));
  ASSERT_EQ(size, 4 + 70000 + 8);

  Filename in;
  // The reader works on the run that Join handed out from mf, so mf is freed only after the last
  // read.
  in.SetMemoryReadMode(p, size);
  BaseFile f;
  ASSERT_TRUE(f.Open(in, BASEFILE_MODE_READ, 0, BASEFILE_BYTEORDER_LITTLE));
  EXPECT_EQ(f.GetLength(), size);
  Int32 head = 0;
  ASSERT_TRUE(f.ReadInt32(&head));
  EXPECT_EQ(head, -5);
  std::vector<unsigned char> back(payload.size());
  ASSERT_EQ(f.ReadBytes(back.data(), static_cast<Int64>(back.size())), static_cast<Int64>(back.size()));
  EXPECT_EQ(back, payload);
  String tail;
  ASSERT_TRUE(f.ReadString(&tail));
  EXPECT_EQ(tail.Compare(String("end", 0)), 0);
  unsigned char more[2];
  // Everything has been consumed, so both reads return 0; the one without the third argument
  // leaves the read error.
  EXPECT_EQ(f.ReadBytes(more, 2, true), 0);
  EXPECT_EQ(f.ReadBytes(more, 2), 0);
  EXPECT_EQ(f.GetError(), BASEFILE_ERROR_READ);
  mf.Free();
}

TEST(MemoryFile, MemoryReadSeeksStayInsideTheBlock) {
  unsigned char data[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  Filename name;
  name.SetMemoryReadMode(data, 8);
  BaseFile f;
  ASSERT_TRUE(f.Open(name, BASEFILE_MODE_READ));
  ASSERT_TRUE(f.Seek(8));  // the end itself is a valid position
  // Position 8 less 3 is 5, and since each byte equals its index, the next read must give 5.
  ASSERT_TRUE(f.Seek(-3, BASEFILE_SEEK_RELATIVE));
  UChar b = 0;
  ASSERT_TRUE(f.ReadUChar(&b));
  EXPECT_EQ(b, 5);
  // One past the end is refused, not clamped to 8.
  EXPECT_FALSE(f.Seek(9));
  EXPECT_EQ(f.GetError(), BASEFILE_ERROR_STATE);
}

TEST(MemoryFile, AnErrorWhileWritingReleasesWhatWasWritten) {
  // Declared before f, so that it is destroyed after the BaseFile that refers to it.
  MemoryFile mf;
  Filename name;
  name.SetMemoryWriteMode(&mf);
  BaseFile f;
  ASSERT_TRUE(f.Open(name, BASEFILE_MODE_WRITE));
  ASSERT_TRUE(f.WriteInt64(1));
  EXPECT_EQ(mf.GetBlockCount(), 1);
  UChar b = 0;
  EXPECT_FALSE(f.ReadUChar(&b));  // a memory file being written cannot be read back
  EXPECT_EQ(f.GetError(), BASEFILE_ERROR_STATE);
  // The failed read alone emptied the descriptor: no Close or Free has been called, yet the count
  // went from 1 to 0.
  EXPECT_EQ(mf.GetBlockCount(), 0);
  EXPECT_EQ(mf.blockList, nullptr);
}

TEST(MemoryFile, OpeningForWritingEmptiesThePreviousContents) {
  MemoryFile mf;
  ASSERT_TRUE(mf.Write("old", 3));
  Filename name;
  name.SetMemoryWriteMode(&mf);
  BaseFile f;
  ASSERT_TRUE(f.Open(name, BASEFILE_MODE_WRITE));
  ASSERT_TRUE(f.WriteUChar('n'));
  EXPECT_TRUE(f.Close());
  void* p = nullptr;
  Int64 size = 0;
  ASSERT_TRUE(mf.Join(p, size));
  // Had the old contents been kept, the joined size would be 4.
  EXPECT_EQ(size, 1);
  EXPECT_EQ(*static_cast<char*>(p), 'n');
}

TEST(MemoryFile, BackwardSeeksInAMemoryFileBeingWrittenAreRefused) {
  // Writes can only append; a seek back would make the position lie about where bytes go.
  MemoryFile mf;
  Filename name;
  name.SetMemoryWriteMode(&mf);
  BaseFile f;
  ASSERT_TRUE(f.Open(name, BASEFILE_MODE_WRITE));
  ASSERT_TRUE(f.WriteInt32(1));
  // WriteInt32 left the position at 4, so this seek moves nothing and is accepted.
  EXPECT_TRUE(f.Seek(4));
  EXPECT_FALSE(f.Seek(0));
  EXPECT_EQ(f.GetError(), BASEFILE_ERROR_STATE);
}

TEST(MemoryFile, CopiesAreNonOwningViews) {
  MemoryFile mf;
  ASSERT_TRUE(mf.Write("abc", 3));
  // Both flags are set so that the copy shows which one is dropped: ownership goes, the write flag
  // stays.
  mf.flags = MemoryFile::FLAG_WRITE | MemoryFile::FLAG_OWNS;
  {
    MemoryFile copy(mf);
    EXPECT_EQ(copy.flags, MemoryFile::FLAG_WRITE);
    EXPECT_EQ(copy.blockList, nullptr);
    // Neither this call nor the end of the scope may release the original's blocks.
    copy.Free();
  }
  // The original's blocks survived the copy's end.
  void* p = nullptr;
  Int64 size = 0;
  ASSERT_TRUE(mf.Join(p, size));
  EXPECT_EQ(size, 3);
  EXPECT_EQ(std::memcmp(p, "abc", 3), 0);
  mf.Free();
  EXPECT_EQ(mf.blockList, nullptr);
}

// Bytes lent for filling in place make the same blocks and bytes as the same bytes appended; a
// block with room for less than one unit lends nothing, and Write splits across it.
TEST(MemoryFile, LentBytesMakeTheBlocksAppendWouldMake) {
  const std::vector<unsigned char> data = FileTest::Pattern(400000);
  MemoryFile appended;
  MemoryFile lent;
  size_t at = 0;
  Int64 refusals = 0;
  while (at < data.size()) {
    // Up to 4096 units of 3 bytes are asked for. Four full grants reach 49152, leaving 848 bytes
    // in the first block, of which 846 can be lent. The 2 bytes then left hold no unit, so the
    // next request is refused and Write fills them before going on in the second block.
    Int64 n = std::min<Int64>(4096 * 3, Int64(data.size() - at));
    Int64 granted = 0;
    if (unsigned char* p = lent.Lend(n, 3, granted)) {
      ASSERT_GT(granted, 0);
      ASSERT_EQ(granted % 3, 0);
      std::memcpy(p, data.data() + at, size_t(granted));
      // A grant may be shorter than the request, so only the bytes really copied count.
      n = granted;
    } else {
      ++refusals;
      ASSERT_TRUE(lent.Write(data.data() + at, n));
    }
    // Block sizes depend on the size of each write, so the reference file gets the same pieces in
    // the same order.
    ASSERT_TRUE(appended.Write(data.data() + at, n));
    at += size_t(n);
  }
  // 50000 holds no whole number of 3-byte units: at least one block edge falls inside a unit.
  EXPECT_GT(refusals, 0);
  EXPECT_EQ(BlockSizes(lent), BlockSizes(appended));
  void* joined = nullptr;
  Int64 size = 0;
  ASSERT_TRUE(lent.Join(joined, size));
  ASSERT_EQ(size, Int64(data.size()));
  EXPECT_EQ(std::memcmp(joined, data.data(), data.size()), 0);
}

