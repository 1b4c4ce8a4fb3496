// JPEG files: round trips within a tolerance, grey files, quality, and damaged or hostile input.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "bitmap_fixture.h"
#include "c4d_basecontainer.h"
#include "c4d_jpegcodec.h"

namespace bmptest {
namespace {

// The first quantisation table value of a baseline file (the DC step of the first table).
int FirstQuantValue(const Bytes& file) {
  // Looks for the marker FF DB from offset 2, past the start marker. Two length bytes and the
  // table's number byte follow it, so the first step is at i + 5. The result is -1 when there is
  // no table.
  for (size_t i = 2; i + 5 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xDB) return file[i + 5];
  }
  return -1;
}

// Offset of the frame header's height field.
size_t FrameSizeOffset(const Bytes& file) {
  // After FF C0 come two length bytes and the sample precision, which puts the height at i + 5 and
  // the width at i + 7; the loop bound keeps all four size bytes inside the file. Only a baseline
  // frame matches. 0 can stand for "not found" because a real offset is at least 7.
  for (size_t i = 2; i + 8 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC0) return i + 5;
  }
  return 0;
}

// A single pixel is far smaller than the 8 x 8 block it is coded in, so the loader must cut the
// image back to the size in the header. The second picture has 12 rows, which also ends partway
// through a block.
TEST(Jpeg, RoundTripWithinTolerance) {
  BaseBitmap one;
  FillPattern(one, 1, 1);
  Int32 result = 0;
  const Bytes tiny = SaveToMemory(one, FILTER_JPG, nullptr, 0, &result);
  ASSERT_EQ(result, IMAGERESULT_OK);
  JpgLoader loader;
  BaseBitmap tinyBack;
  ASSERT_EQ(LoadFromMemory(loader, tiny, tinyBack), IMAGERESULT_OK);
  EXPECT_EQ(tinyBack.GetWidth(), 1);
  EXPECT_EQ(tinyBack.GetHeight(), 1);
  EXPECT_EQ(tinyBack.GetPixelMode(), PixelMode::Rgb);

  BaseBitmap pattern;
  FillPattern(pattern, 16, 12);
  const Bytes file = SaveToMemory(pattern, FILTER_JPG, nullptr, 0, &result);
  ASSERT_EQ(result, IMAGERESULT_OK);
  BaseBitmap back;
  ASSERT_EQ(LoadFromMemory(loader, file, back), IMAGERESULT_OK);
  // Both sizes are asserted before the rows are compared, since the loop below indexes b by the
  // length of a.
  ASSERT_EQ(back.GetWidth(), 16);
  ASSERT_EQ(back.GetHeight(), 12);
  for (Int32 y = 0; y < 12; ++y) {
    const Bytes a = ReadRow(pattern, y, PixelMode::Rgb), b = ReadRow(back, y, PixelMode::Rgb);
    // Colour is stored at half resolution, so sharp colour steps blur a little.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_LE(std::abs(int(a[i]) - int(b[i])), 16) << y << ":" << i;
  }
}

TEST(Jpeg, GreyFiles) {
  BaseBitmap colour;
  FillPattern(colour, 8, 8);
  Int32 result = 0;
  const Bytes grey = SaveToMemory(colour, FILTER_JPG, nullptr, SAVEBIT_GREYSCALE, &result);
  ASSERT_EQ(result, IMAGERESULT_OK);
  JpgLoader loader;
  BaseBitmap back;
  ASSERT_EQ(LoadFromMemory(loader, grey, back), IMAGERESULT_OK);
  EXPECT_EQ(back.GetPixelMode(), PixelMode::Grey);
  // The plain mean of red, green and blue.
  EXPECT_LE(std::abs(int(ReadRow(back, 4, PixelMode::Grey)[4]) - (64 + 80 + 200) / 3), 4);

  // A grey bitmap saved in colour carries its grey in all three components.
  BaseBitmap greyBitmap;
  ASSERT_EQ(greyBitmap.InitType(8, 8, 8, DRAWPORT_GREY), IMAGERESULT_OK);
  const Bytes level(8, 90);
  for (Int32 y = 0; y < 8; ++y) ASSERT_TRUE(greyBitmap.SetLine(y, level.data(), 8));
  const Bytes colourFile = SaveToMemory(greyBitmap, FILTER_JPG, nullptr, 0, &result);
  BaseBitmap colourBack;
  ASSERT_EQ(LoadFromMemory(loader, colourFile, colourBack), IMAGERESULT_OK);
  EXPECT_EQ(colourBack.GetPixelMode(), PixelMode::Rgb);
  // A flat area has no edges to blur, so the tolerance can be much tighter than for the pattern.
  for (UChar c : ReadRow(colourBack, 3, PixelMode::Rgb)) EXPECT_LE(std::abs(int(c) - 90), 2);
}

TEST(Jpeg, QualitySetting) {
  BaseBitmap b;
  FillPattern(b, 8, 8);
  // The steps follow from the scaling of the value 16: quality 95 means 10 percent, 1.6, rounded
  // to 2; 100 means 0 percent, raised to 1; 50 leaves 16; and 0, taken as 1, means 5000 percent,
  // 800, cut to 255.
  const struct {
    const char* name;
    bool given;
    Int32 quality;
    int firstStep;  // 16 scaled by the quality, clamped to baseline tables
  } cases[] = {{"default 95", false, 0, 2}, {"100", true, 100, 1}, {"0 is the lowest, 1", true, 0, 255}, {"50", true, 50, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseContainer settings;
    // Without the setting the container stays empty, which must select the default of 95 and not
    // be read as a quality of 0.
    if (c.given) settings.SetInt32(JPGSAVER_QUALITY, c.quality);
    Int32 result = 0;
    const Bytes file = SaveToMemory(b, FILTER_JPG, &settings, 0, &result);
    ASSERT_EQ(result, IMAGERESULT_OK);
    EXPECT_EQ(FirstQuantValue(file), c.firstStep);
  }
}

// The quantisation tables of a file by their numbers, each in the order of the image's rows and
// columns (a file holds them in zigzag order); read from the segments before the scan.
std::map<int, std::vector<int>> QuantTables(const Bytes& file) {
  // Zigzag position k holds the coefficient of the k-th cell met walking the anti-diagonals,
  // alternately up and down, from the top left.
  std::vector<int> natural;
  for (int d = 0; d < 15; ++d)
    for (int i = 0; i <= d; ++i) {
      // Even diagonals run upwards from their lowest row and odd ones downwards, so the list
      // starts 0, 1, 8, 16, 9, 2.
      const int row = d % 2 == 0 ? d - i : i, column = d - row;
      // Diagonals after the eighth extend past the 8 x 8 block. Dropping the outside cells leaves
      // exactly 64 entries.
      if (row < 8 && column < 8) natural.push_back(row * 8 + column);
    }
  std::map<int, std::vector<int>> tables;
  // Walks from segment to segment after the start marker instead of searching for byte pairs, so
  // table data cannot be mistaken for a marker. It stops at the scan (FF DA), at a byte that is
  // not FF, or when fewer than four bytes remain.
  for (size_t at = 2; at + 4 <= file.size() && file[at] == 0xFF && file[at + 1] != 0xDA;) {
    const size_t length = size_t(file[at + 2]) << 8 | file[at + 3];
    // One segment may hold several tables, each a number byte and 64 one-byte steps, hence the
    // stride of 65.
    if (file[at + 1] == 0xDB)
      for (size_t t = at + 4; t + 65 <= at + 2 + length && t + 65 <= file.size(); t += 65) {
        // The low four bits are the table's number. The high four give the precision, which is
        // taken to be 8 bits here.
        std::vector<int>& table = tables[file[t] & 0x0F];
        table.assign(64, 0);
        for (int k = 0; k < 64; ++k) table[size_t(natural[size_t(k)])] = file[t + 1 + size_t(k)];
      }
    // The stored length counts its own two bytes but not the marker's two.
    at += 2 + length;
  }
  return tables;
}

// The quality's tables: the standard's luminance and chrominance tables scaled by the quality
// (5000 / quality below 50, else 200 - 2 x quality, in percent, rounded), each step 1 to 255.
std::map<int, std::vector<int>> TablesOfQuality(int quality) {
  static const int kLuminance[64] = {
      16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,  14, 13, 16, 24, 40, 57,
      69, 56, 14, 17, 22,  29,  51,  87,  80, 62, 18, 22, 37,  56,  68,  109, 103, 77, 24, 35, 55, 64,
      81, 104, 113, 92, 49, 64,  78,  87,  103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
  static const int kChrominance[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                       24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                       99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                       99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
  // The quality must be at least 1, since 0 would divide by zero. 10 gives 500 percent, 50 gives
  // 100, 95 gives 10 and 100 gives 0.
  const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  std::map<int, std::vector<int>> tables;
  for (int i = 0; i < 64; ++i) {
    // Adding 50 before the integer division rounds to nearest: at 10 percent, 16 becomes 210 / 100
    // = 2 and 11 becomes 160 / 100 = 1. At 0 percent each step would be 0, which the lower bound
    // turns into 1.
    tables[0].push_back(std::min(255, std::max(1, (kLuminance[i] * scale + 50) / 100)));
    tables[1].push_back(std::min(255, std::max(1, (kChrominance[i] * scale + 50) / 100)));
  }
  return tables;
}

TEST(Jpeg, TheQualityGivesTheStandardTablesScaled) {
  BaseBitmap b;
  FillPattern(b, 8, 8);
  // tablesOf is the quality the saver should really use. It differs from the given value for 0,
  // which acts as 1, and for the missing setting, which acts as 95.
  const struct {
    const char* name;
    bool given;
    Int32 quality;
    int tablesOf;
  } cases[] = {{"default", false, 0, 95}, {"95", true, 95, 95}, {"50", true, 50, 50},
               {"10", true, 10, 10},      {"100", true, 100, 100}, {"0 is the lowest", true, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseContainer settings;
    if (c.given) settings.SetInt32(JPGSAVER_QUALITY, c.quality);
    Int32 result = 0;
    const Bytes file = SaveToMemory(b, FILTER_JPG, &settings, 0, &result);
    ASSERT_EQ(result, IMAGERESULT_OK);
    // Comparing whole maps also catches a missing or an additional table: the file must hold
    // numbers 0 and 1 and no others.
    EXPECT_EQ(QuantTables(file), TablesOfQuality(c.tablesOf));
  }
}

TEST(Jpeg, TooWideWritesNothing) {
  BaseBitmap wide;
  // The 16-bit size fields of a JPEG could hold 65001, so the saver's limit lies below that of the
  // format.
  ASSERT_EQ(wide.InitType(65001, 1, 8, DRAWPORT_GREY), IMAGERESULT_OK);
  Int32 result = 0;
  EXPECT_TRUE(SaveToMemory(wide, FILTER_JPG, nullptr, 0, &result).empty());
  EXPECT_EQ(result, IMAGERESULT_TOOLARGE);
}

TEST(Jpeg, DamagedAndHostileFiles) {
  BaseBitmap pattern;
  FillPattern(pattern, 16, 16);
  Int32 result = 0;
  const Bytes good = SaveToMemory(pattern, FILTER_JPG, nullptr, 0, &result);
  ASSERT_EQ(result, IMAGERESULT_OK);
  const size_t size = FrameSizeOffset(good);
  // 0 means that no frame header was found. Going on would put the altered sizes over the start of
  // the file.
  ASSERT_NE(size, 0u);
  Bytes huge = good;
  huge[size] = huge[size + 1] = huge[size + 2] = huge[size + 3] = 0xEA;  // 60138 x 60138
  Bytes cut = good;
  // Removes the end marker along with the last of the coded data.
  cut.resize(good.size() - 40);
  size_t scan = 0;
  // The loop keeps the last match. Inside coded data an FF is followed by 00 or a restart marker,
  // so FF DA cannot turn up there by chance.
  for (size_t i = 0; i + 1 < good.size(); ++i) {
    if (good[i] == 0xFF && good[i + 1] == 0xDA) scan = i;
  }
  ASSERT_GT(cut.size(), scan + 20);  // the cut lies inside the entropy-coded data
  Bytes zeroWidth = good;
  // The width follows the two height bytes, and the height stays valid, so the zero width alone
  // causes the refusal.
  zeroWidth[size + 2] = zeroWidth[size + 3] = 0;
  // A file cut inside its image data still loads, while unreadable content and impossible sizes
  // alike are reported as out of memory. Only a path that does not exist gets a code of its own.
  const struct {
    const char* name;
    Bytes file;
    Int32 result;
  } cases[] = {
      {"empty file", Bytes(), IMAGERESULT_OUTOFMEMORY},
      {"not a JPEG", Bytes(64, 0x55), IMAGERESULT_OUTOFMEMORY},
      {"cut inside the image data", cut, IMAGERESULT_OK},
      {"a size of billions of pixels", huge, IMAGERESULT_OUTOFMEMORY},
      {"zero width", zeroWidth, IMAGERESULT_OUTOFMEMORY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JpgLoader loader;
    BaseBitmap b;
    EXPECT_EQ(LoadFromMemory(loader, c.file, b), c.result);
    if (c.result == IMAGERESULT_OK) {
      // The cut file must still give a bitmap of the full width stated in its header.
      EXPECT_EQ(b.GetWidth(), 16);
    }
  }
  JpgLoader loader;
  BaseBitmap b;
  EXPECT_EQ(loader.Load(Filename("/nonexistent/folder/none.jpg"), &b, 0), IMAGERESULT_NOTEXISTING);
}

TEST(Jpeg, Identify) {
  // A size of -1 stands for the probe's full length; the case with size 1 offers only the first of
  // its two bytes. A start marker followed by any other marker is enough, even the end marker, so
  // a positive answer does not promise a picture that can be decoded.
  const struct {
    const char* name;
    Bytes probe;
    Int32 size;
    bool result;
  } cases[] = {
      {"start and an application segment", FromHex("FF D8 FF E0 00 10 4A 46 49 46 00 01 01 00 00 01 00 01 00 00 FF DB"), -1, true},
      {"end of image only", FromHex("FF D9"), -1, false},
      {"segment without its marker", FromHex("FF D8 12 34 00 10"), -1, false},
      {"start then end", FromHex("FF D8 FF D9 00 00"), -1, true},
      {"probe shorter than its bytes", FromHex("FF D8"), 1, false},
      {"no bytes", Bytes(), 0, false},
  };
  JpgLoader loader;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Int32 size = c.size < 0 ? Int32(c.probe.size()) : c.size;
    // The empty probe is passed as a null pointer with size 0, which Identify must answer with
    // false and not read from.
    EXPECT_EQ(loader.Identify(Filename(), c.probe.empty() ? nullptr : c.probe.data(), size), c.result);
  }
  EXPECT_EQ(loader.GetFormat(), FILTER_JPG);
}

}  // namespace
}  // namespace bmptest
