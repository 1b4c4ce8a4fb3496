// Passing over values and chunks a reader does not know, and keeping chunks as raw bytes.
#include <cstring>

#include "c4d_memory.h"
#include "hf_fixture.h"

namespace hftest {
namespace {

// Each item followed by the marker Bool item: after SkipValue the marker must be next.
struct SkipCase {
  // Hex text of one complete item, tag byte first, without the marker, which the loop appends.
  const char* item;
  // File version the bytes are read as. It changes the layout behind some tags: for 8C, version
  // 13000 has the length before the type byte, while 11903 has the type byte before the length.
  Int32 version;
  // True for a file with single precision reals: the payload of tag 13 shrinks from 8 bytes to 4
  // and that of tag 16 from 16 to 8.
  bool single;
};

TEST(HyperFileSkip, EveryTagSkipsExactlyItsPayload) {
  // Lengths do not cover the same bytes for every tag. For 86 the length 8 leaves out the 4-byte
  // flag, so 12 bytes follow it. For 8C the length 3 includes the type byte; a length of 0
  // announces a type byte and then an 8-byte length, which leaves the type byte out.
  const SkipCase cases[] = {
      {"01 00 00 00 07 00 00 00 00", 13000, false},
      {"02", 13000, false},
      {"0B 01", 13000, false},
      {"0C 01", 13000, false},
      {"0D 00 01", 13000, false},
      {"0E 00 01", 13000, false},
      {"0F 00 00 00 01", 13000, false},
      {"10 00 00 00 01", 13000, false},
      {"11 0000000000000001", 13000, false},
      {"12 0000000000000001", 13000, false},
      {"13 3FF0000000000000", 13000, false},
      {"13 3F800000", 13000, true},
      {"14 3FF0000000000000", 13000, false},
      {"15 01", 13000, false},
      {"16 3FF0000000000000 3FF0000000000000", 13000, false},
      {"16 3F800000 3F800000", 13000, true},
      {"17 000000000000000000000000000000000000000000000000", 13000, false},
      {"17 000000000000000000000000", 13000, true},
      {"18 000000000000000000000000000000000000000000000000", 13000, false},
      {"19 " "0000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000", 13000, false},
      {"19 000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
       13000, true},
      {"1A " "0000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000", 13000, false},
      {"1B 000000000000000000000000", 13000, false},
      {"1C 000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
       13000, false},
      {"1D 3F800000", 13000, false},
      {"80 00000003 010203", 13000, false},
      {"81 00000002 FFD8", 13000, false},
      {"82 00000002 0041", 13000, false},
      {"83 00000002 0041", 13000, false},
      {"84 00000001 00", 13000, false},
      {"85 0000000C 000000000000000000000000", 13000, false},               // early vectors, new file
      {"85 00000004 0000000000000000", 11924, false},                       // old double: 2 x n bytes
      {"86 00000008 00000001 0001000200030004", 13000, false},             // polygons: length, flag, bytes
      {"87 00000002 0001", 13000, false},
      {"88 00000003 000000", 13000, false},
      {"88 0000002C " "0000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000", 11924, false},            // 44 stored as 84 bytes
      {"89 00000004 3F800000", 13000, false},
      {"8A 00000001 00", 13000, false},
      {"8B 0000000000000002 0102", 13000, false},
      {"8C 00000003 02 0001", 13000, false},
      {"8C 00000000 02 0000000000000002 0001", 13000, false},
      {"8C 02 00000002 0001", 11903, false},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.item);
    Bytes items = FromHex(c.item);
    // The marker is a Bool item holding true. The skip has to land exactly on its 15; one byte
    // further, the 01 would be taken for a tag and ReadBool would fail.
    items.push_back(0x15);
    items.push_back(0x01);
    auto r = ReadItems(items, c.version, c.single);
    Int32 tag = 0;
    ASSERT_TRUE(r->hf.ReadTag(tag));
    // SkipValue starts behind the tag byte, so the tag must be read first and passed in; the
    // layout of the payload depends on it.
    ASSERT_TRUE(r->hf.SkipValue(tag));
    Bool marker = false;
    EXPECT_TRUE(r->hf.ReadBool(marker));
    EXPECT_TRUE(marker);
  }
}

TEST(HyperFileSkip, TagsThatDoNotExistAndLengthsBeyondTheFileFail) {
  // ReadTag accepts even a byte that is no known tag, and the refusal comes from SkipValue. A
  // negative length is a format error, while a length that is merely larger than the rest of the
  // file is a read error. In the last case the 8-byte length 0x8000000000000000 is negative as an
  // Int64.
  const struct {
    const char* item;
    Int32 error;
  } cases[] = {
      {"03", HYPERFILE_ERROR_FORMAT},
      {"1E", HYPERFILE_ERROR_FORMAT},
      {"7F", HYPERFILE_ERROR_FORMAT},
      {"8D", HYPERFILE_ERROR_FORMAT},
      {"80 FF FF FF FF", HYPERFILE_ERROR_FORMAT},                 // negative length
      {"80 7F FF FF FF 00", BASEFILE_ERROR_READ},                 // beyond the end
      {"8B 7F FF FF FF FF FF FF FF 00", BASEFILE_ERROR_READ},     // 8-byte length beyond the end
      {"8C 00 00 00 00 01 80 00 00 00 00 00 00 00", HYPERFILE_ERROR_FORMAT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    auto r = ReadItems(FromHex(c.item));
    Int32 tag = 0;
    ASSERT_TRUE(r->hf.ReadTag(tag));
    EXPECT_FALSE(r->hf.SkipValue(tag));
    EXPECT_EQ(r->hf.GetError(), c.error);
  }
}

TEST(HyperFileSkip, SkipToChunkEndPassesNestedChunksAndStopsAfterTheEnd) {
  // Inside an outer chunk: values, a nested chunk with its own values, the end, then a marker.
  const Bytes items = FromHex(
      "0F 00 00 00 01  01 00 00 00 09 00 00 00 00  82 00 00 00 02 00 41  02"
      "  13 3FF0000000000000  02  15 01");
  auto r = ReadItems(items);
  // The bytes begin behind the outer chunk's header. The first 02 closes the nested chunk 9;
  // stopping there would leave the real item next and ReadBool would fail. The second 02 ends the
  // skip.
  ASSERT_TRUE(r->hf.SkipToChunkEnd());
  Bool marker = false;
  EXPECT_TRUE(r->hf.ReadBool(marker));
  EXPECT_EQ(r->hf.GetError(), 0);
}

TEST(HyperFileSkip, SkipToChunkEndAtTheFileEndFailsWithoutError) {
  auto r = ReadItems(FromHex("0F 00 00 00 01 15 00"));
  // The data ends between two items before an end tag came. Since the error stays 0, a caller has
  // to look at the return value and not just at GetError.
  EXPECT_FALSE(r->hf.SkipToChunkEnd());
  EXPECT_EQ(r->hf.GetError(), 0);
  // A cut item inside the chunk is a short read instead.
  auto cut = ReadItems(FromHex("0F 00 00"));
  EXPECT_FALSE(cut->hf.SkipToChunkEnd());
  EXPECT_NE(cut->hf.GetError(), 0);
}

TEST(HyperFileSkip, RawChunkWithoutEndWrittenBackReproducesTheChunk) {
  const Bytes chunk = FromHex(
      "01 00 00 00 63 00 00 00 02  0F 00 00 00 05  01 00 00 00 01 00 00 00 00 02  82 00 00 00 02 00 78  02");
  auto r = ReadItems(chunk);
  Int32 tag = 0, id = 0, level = 0;
  // ReadRawChunk starts at the contents, so tag and header are consumed first; id and level are
  // kept for writing the chunk again.
  ASSERT_TRUE(r->hf.ReadTag(tag) && r->hf.ReadChunkHeader(id, level));
  void* bytes = nullptr;
  Int64 size = 0;
  ASSERT_TRUE(r->hf.ReadRawChunk(bytes, size, true));
  // Left out are the 9 bytes of tag, id and level and the final end tag: 32 - 9 - 1 = 22. The
  // nested chunk's own 02 stays in the bytes.
  EXPECT_EQ(size, Int64(chunk.size()) - 9 - 1);
  EXPECT_EQ(r->hf.GetPosition(), Int64(r->bytes().size()));  // the end tag is consumed too
  const Bytes back = WriteItems([&](HyperFile& hf) {
    hf.WriteChunkStart(id, level);
    EXPECT_TRUE(hf.WriteRawChunk(bytes, size, true));
    // The bytes came without the end tag and WriteRawChunk adds none when passed true, so it is
    // written here.
    hf.WriteChunkEnd();
  });
  EXPECT_TRUE(hfbytes::SameBytes(chunk, back));
  // The buffer belongs to the caller. The next read reuses the pointer, so the block has to be
  // freed before that.
  MemFree(bytes);

  // With the end kept, the bytes end the chunk themselves.
  auto withEnd = ReadItems(chunk);
  ASSERT_TRUE(withEnd->hf.ReadTag(tag) && withEnd->hf.ReadChunkHeader(id, level));
  ASSERT_TRUE(withEnd->hf.ReadRawChunk(bytes, size, false));
  const Bytes back2 = WriteItems([&](HyperFile& hf) {
    hf.WriteChunkStart(id, level);
    // No WriteChunkEnd follows, because these 23 bytes already finish with the end tag and a
    // second 02 would be one too many.
    hf.WriteRawChunk(bytes, size, false);
  });
  EXPECT_TRUE(hfbytes::SameBytes(chunk, back2));
  MemFree(bytes);
}

TEST(HyperFileSkip, RawChunkOfACutFileFails) {
  // The chunk never ends: there are no bytes that could be written back as a chunk.
  auto r = ReadItems(FromHex("0F 00 00 00 05 15 01"));
  void* bytes = nullptr;
  Int64 size = 0;
  // SkipToChunkEnd meets the same kind of end without setting an error; ReadRawChunk sets the
  // format error and hands out no buffer, so there is nothing to free.
  EXPECT_FALSE(r->hf.ReadRawChunk(bytes, size, false));
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(r->hf.GetError(), HYPERFILE_ERROR_FORMAT);
}

TEST(HyperFileSkip, WriteRawChunkWithoutBytes) {
  // With false, even an empty body gets the end tag, so a chunk started before is closed. With
  // true nothing is written and the end is left to the caller.
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("02"), WriteItems([](HyperFile& hf) {
                                   EXPECT_TRUE(hf.WriteRawChunk(nullptr, 0, false));
                                 })));
  EXPECT_TRUE(hfbytes::SameBytes(Bytes(), WriteItems([](HyperFile& hf) {
                                   EXPECT_TRUE(hf.WriteRawChunk(nullptr, 0, true));
                                 })));
}

}  // namespace
}  // namespace hftest
