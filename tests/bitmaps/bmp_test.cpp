// BMP files: the bytes the saver writes and what the loader accepts and refuses.
#include <climits>

#include "bitmap_fixture.h"
#include "c4d_basecontainer.h"
#include "c4d_bmpcodec.h"

namespace bmptest {
namespace {

// Writes the low n bytes of v, least significant first, over bytes that b must already hold, since
// nothing here grows the vector. 0x4D42 with n = 2 becomes 42 4D, the letters "BM".
void PutLE(Bytes& b, size_t at, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + size_t(i)] = std::uint8_t(v >> (8 * i));
}

// A BMP file of the given header values with rows of the given bytes.
Bytes BmpFile(Int32 width, Int32 height, int bits, const Bytes& rows, std::uint32_t infoSize = 40,
              std::uint32_t compression = 0) {
  // 54 bytes are the 14-byte file header and a 40-byte information header. The block keeps this
  // length whatever infoSize says: that argument changes only the size field at offset 14, so a
  // case can claim another header without moving the pixel data.
  Bytes b(54, 0);
  PutLE(b, 0, 0x4D42, 2);
  PutLE(b, 2, std::uint32_t(54 + rows.size()), 4);
  PutLE(b, 10, 54, 4);
  PutLE(b, 14, infoSize, 4);
  // Negative sizes pass through the unsigned cast as two's complement, so a height of -2 is stored
  // as FE FF FF FF.
  PutLE(b, 18, std::uint32_t(width), 4);
  PutLE(b, 22, std::uint32_t(height), 4);
  PutLE(b, 26, 1, 2);
  PutLE(b, 28, std::uint32_t(bits), 2);
  PutLE(b, 30, compression, 4);
  PutLE(b, 34, std::uint32_t(rows.size()), 4);
  // The rows go in as given, with no padding added and no check against width, height or bits.
  // Callers supply padded rows, or deliberately too few bytes.
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

// Checks the whole file byte for byte. Three pixels take 9 bytes, padded to 12, so two rows make
// 24 (18 hex) and the file 54 + 24 = 78 (4E hex). The rows show the fixture's pattern: red is 16
// per column, green 20 per row and blue a constant 200.
TEST(Bmp, HeaderOfThreeByTwo) {
  BaseBitmap b;
  FillPattern(b, 3, 2);
  Int32 result = 0;
  const Bytes file = SaveToMemory(b, FILTER_BMP, nullptr, 0, &result);
  ASSERT_EQ(result, IMAGERESULT_OK);
  // Bottom row first, blue green red, 3 padding bytes per row; 72 dpi is 2833 pixels per metre.
  const Bytes expected = FromHex(
      "42 4D 4E 00 00 00 00 00 00 00 36 00 00 00 28 00 00 00 03 00 00 00 02 00 00 00 01 00 18 00"
      " 00 00 00 00 18 00 00 00 11 0B 00 00 11 0B 00 00 00 00 00 00 00 00 00 00"
      " C8 14 00 C8 14 10 C8 14 20 00 00 00"
      " C8 00 00 C8 00 10 C8 00 20 00 00 00");
  EXPECT_TRUE(hfbytes::SameBytes(expected, file));
}

// Both expected values equal the dpi times 39.36 with the fraction dropped: 96 gives 3778.56 and
// so 3778, 300 gives 11808.
TEST(Bmp, ResolutionSetting) {
  BaseBitmap b;
  FillPattern(b, 1, 1);
  const struct {
    Int32 dpi;
    std::uint32_t ppm;
  } cases[] = {{96, 3778}, {300, 11808}};
  for (const auto& c : cases) {
    BaseContainer settings;
    settings.SetInt32(BMPSAVER_DPI, c.dpi);
    Int32 result = 0;
    const Bytes file = SaveToMemory(b, FILTER_BMP, &settings, 0, &result);
    // 54 header bytes and one row of 3 bytes padded to 4. The size is asserted first because the
    // next line indexes into the file.
    ASSERT_EQ(file.size(), 58u);
    // Offset 38 holds the horizontal resolution in little-endian order. The four bytes are handed
    // over reversed so that the big-endian reader can be used.
    EXPECT_EQ(hfbytes::LoadBE(Bytes{file[41], file[40], file[39], file[38]}, 0, 4), Int64(c.ppm));
  }
}

// InitType accepts the 32001 rows, so the refusal comes from the saver, and it must come before
// the first byte is written.
TEST(Bmp, TooHighWritesNothing) {
  BaseBitmap tall;
  ASSERT_EQ(tall.InitType(1, 32001, 24, DRAWPORT_RGB), IMAGERESULT_OK);
  Int32 result = 0;
  EXPECT_TRUE(SaveToMemory(tall, FILTER_BMP, nullptr, 0, &result).empty());
  EXPECT_EQ(result, IMAGERESULT_TOOLARGE);
}

TEST(Bmp, RowOrderFollowsTheHeightSign) {
  // Two rows of one pixel each (blue, green, red, padding).
  const Bytes top = {1, 2, 3, 0}, bottom = {4, 5, 6, 0};
  // Both files describe the same picture. A positive height stores the bottom row first, a
  // negative one the top row first, so one set of expectations serves both.
  Bytes bottomUp = bottom;
  bottomUp.insert(bottomUp.end(), top.begin(), top.end());
  Bytes topDown = top;
  topDown.insert(topDown.end(), bottom.begin(), bottom.end());
  for (const Bytes& file : {BmpFile(1, 2, 24, bottomUp), BmpFile(1, -2, 24, topDown)}) {
    BmpLoader loader;
    BaseBitmap b;
    ASSERT_EQ(LoadFromMemory(loader, file, b), IMAGERESULT_OK);
    EXPECT_EQ(b.GetPixelMode(), PixelMode::Rgb);
    EXPECT_EQ(ReadRow(b, 0, PixelMode::Rgb), Bytes({3, 2, 1}));
    EXPECT_EQ(ReadRow(b, 1, PixelMode::Rgb), Bytes({6, 5, 4}));
  }
}

// The fourth byte of each pixel goes to a separate grey channel and the colours stay as stored:
// 10, 20, 30 with alpha 40 reads back as 30, 20, 10, not multiplied by the alpha.
TEST(Bmp, ThirtyTwoBitsCarryAlpha) {
  BmpLoader loader;
  BaseBitmap b;
  ASSERT_EQ(LoadFromMemory(loader, BmpFile(2, 1, 32, {10, 20, 30, 40, 50, 60, 70, 80}), b), IMAGERESULT_OK);
  EXPECT_EQ(b.GetPixelMode(), PixelMode::Rgb);
  EXPECT_EQ(ReadRow(b, 0, PixelMode::Rgb), Bytes({30, 20, 10, 70, 60, 50}));
  // Asserted rather than expected, because the channel pointer is dereferenced below without a
  // check of its own.
  ASSERT_EQ(b.GetChannelCount(), 1);
  BaseBitmap* alpha = b.GetInternalChannel();
  EXPECT_EQ(alpha->GetPixelMode(), PixelMode::Grey);
  EXPECT_EQ(ReadRow(*alpha, 0, PixelMode::Grey), Bytes({40, 80}));
}

TEST(Bmp, SavedFileLoadsBack) {
  BaseBitmap b;
  // Seven pixels make 21 bytes in a 24-byte row, so a loader that forgot the 3 padding bytes would
  // shift each row after the first one stored.
  FillPattern(b, 7, 5);
  Int32 result = 0;
  const Bytes file = SaveToMemory(b, FILTER_BMP, nullptr, 0, &result);
  BmpLoader loader;
  EXPECT_TRUE(loader.Identify(Filename(), file.data(), Int32(file.size())));
  BaseBitmap back;
  ASSERT_EQ(LoadFromMemory(loader, file, back), IMAGERESULT_OK);
  for (Int32 y = 0; y < 5; ++y) EXPECT_EQ(ReadRow(back, y, PixelMode::Rgb), ReadRow(b, y, PixelMode::Rgb));
}

TEST(Bmp, RefusedFiles) {
  // Eight bytes are more than a 1 x 1 image needs at 24 bits, so the one-pixel cases built on this
  // row are refused for their header values and not for missing data.
  const Bytes row(8, 0);
  Bytes shortFile = BmpFile(2, 2, 24, Bytes(16, 0));
  // Two pixels at 24 bits fill 8 bytes with padding, so the header claims 16 bytes of rows.
  // Cutting 5 leaves 11, and the second stored row is incomplete.
  shortFile.resize(shortFile.size() - 5);
  // The result codes separate the causes: an unsupported layout is a wrong type, a width no bitmap
  // can have counts as out of memory, and too few bytes are a file error. INT32_MIN has its own
  // cases because its negation does not fit in 32 bits. The 20 bytes of 0x42 lack the magic too,
  // yet the short length decides the result.
  const struct {
    const char* name;
    Bytes file;
    Int32 result;
  } cases[] = {
      {"8-bit palette", BmpFile(1, 1, 8, row), IMAGERESULT_WRONGTYPE},
      {"16-bit", BmpFile(1, 1, 16, row), IMAGERESULT_WRONGTYPE},
      {"108-byte information header", BmpFile(1, 1, 24, row, 108), IMAGERESULT_WRONGTYPE},
      {"124-byte information header", BmpFile(1, 1, 24, row, 124), IMAGERESULT_WRONGTYPE},
      {"run-length coded", BmpFile(1, 1, 24, row, 40, 1), IMAGERESULT_WRONGTYPE},
      {"unknown compression", BmpFile(1, 1, 24, row, 40, 3), IMAGERESULT_WRONGTYPE},
      {"width of INT32_MIN", BmpFile(INT32_MIN, 1, 24, row), IMAGERESULT_WRONGTYPE},
      {"height of INT32_MIN", BmpFile(1, INT32_MIN, 24, row), IMAGERESULT_WRONGTYPE},
      {"negative width", BmpFile(-1, 1, 24, row), IMAGERESULT_OUTOFMEMORY},
      {"wider than a bitmap", BmpFile(BITMAP_MAX_SIZE + 1, 1, 24, row), IMAGERESULT_OUTOFMEMORY},
      // A few bytes must not claim an image of gigabytes.
      {"rows beyond the file", BmpFile(100000, 100000, 32, row), IMAGERESULT_FILEERROR},
      {"cut short", shortFile, IMAGERESULT_FILEERROR},
      {"header only", Bytes(20, 0x42), IMAGERESULT_FILEERROR},
      {"wrong magic", [] { Bytes b = BmpFile(1, 1, 24, Bytes(4, 0)); b[0] = 'X'; return b; }(), IMAGERESULT_WRONGTYPE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BmpLoader loader;
    BaseBitmap b;
    EXPECT_EQ(LoadFromMemory(loader, c.file, b), c.result);
  }
  BmpLoader loader;
  BaseBitmap b;
  Filename missing("/nonexistent/folder/none.bmp");
  EXPECT_EQ(loader.Load(missing, &b, 0), IMAGERESULT_NOTEXISTING);
  // The magic is right here, so Identify has to look further: it refuses the 12-byte information
  // header, and also a probe of 10 bytes, which ends before that header begins.
  const Bytes core = BmpFile(1, 1, 24, row, 12);
  EXPECT_FALSE(loader.Identify(Filename(), core.data(), Int32(core.size())));
  EXPECT_FALSE(loader.Identify(Filename(), core.data(), 10));
  EXPECT_EQ(loader.GetFormat(), FILTER_BMP);
}

}  // namespace
}  // namespace bmptest
