// Pixel sizes of the modes and the line converters between them.
#include <cstring>

#include "bitmap_fixture.h"

namespace bmptest {
namespace {

TEST(PixelFormat, PixelAndComponentSizes) {
  // The mode numbers are written out to pin their values. Adding 16 or 32 to a mode keeps its
  // layout and widens the components to 2 or 4 bytes: mode 4 takes 3 bytes per pixel, 20 takes 6
  // and 36 takes 12. Modes without a size, such as 1 and the unknown 99, give 0 for both.
  const struct {
    Int32 mode, pixel, component;
  } cases[] = {{1, 0, 0},  {2, 1, 1},  {3, 2, 1},   {4, 3, 1},  {5, 4, 1},   {8, 1, 1},  {17, 0, 0}, {18, 2, 2},
               {20, 6, 2}, {21, 8, 2}, {33, 0, 0},  {34, 4, 4}, {36, 12, 4}, {37, 16, 4}, {40, 4, 4}, {99, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(PixelModePixelSize(c.mode), c.pixel);
    EXPECT_EQ(PixelModeComponentSize(c.mode), c.component);
  }
}

// One pixel through ConvertLine: 8-bit sources and destinations, bytes in and out.
TEST(PixelFormat, LayoutsBetweenEightBitModes) {
  // The numbers fix the rounding. (255 + 0 + 1) / 3 is 85.3 and gives 85. For alpha 128 over
  // white, 255 x 128 / 256 is 127.5 and gives 127. Going from argb to grey the alpha is not
  // applied: even at alpha 0 the result is the mean 60.
  const struct {
    const char* name;
    Int32 from;
    std::vector<UChar> in;
    Int32 to;
    std::vector<UChar> out;
  } cases[] = {
      {"rgb to grey is the truncated mean", PixelMode::Rgb, {255, 0, 1}, PixelMode::Grey, {85}},
      {"rgb to argb puts full alpha first", PixelMode::Rgb, {10, 20, 30}, PixelMode::Argb, {255, 10, 20, 30}},
      {"argb to rgb premultiplies", PixelMode::Argb, {128, 255, 255, 255}, PixelMode::Rgb, {127, 127, 127}},
      {"argb to grey ignores alpha", PixelMode::Argb, {0, 30, 60, 90}, PixelMode::Grey, {60}},
      {"grey to rgb repeats", PixelMode::Grey, {77}, PixelMode::Rgb, {77, 77, 77}},
      {"grey to alpha-grey", PixelMode::Grey, {77}, PixelMode::AlphaGrey, {255, 77}},
      {"alpha to argb", PixelMode::Alpha, {40}, PixelMode::Argb, {40, 255, 255, 255}},
      {"alpha-grey to mask takes alpha", PixelMode::AlphaGrey, {40, 90}, PixelMode::Mask, {40}},
      {"rgb to mask covers fully", PixelMode::Rgb, {1, 2, 3}, PixelMode::Mask, {255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No expected byte is 0xEE, so a byte that the converter leaves out shows up in the
    // comparison.
    std::vector<UChar> out(c.out.size(), 0xEE);
    ASSERT_TRUE(ConvertLine(1, c.in.data(), Int64(c.in.size()), c.from, out.data(), Int64(out.size()), c.to, -1, 0));
    EXPECT_EQ(out, c.out);
  }
}

TEST(PixelFormat, ComponentDepths) {
  // Converts one pixel to 8-bit grey. A row of -1 turns dithering off. The source step of 4 is too
  // wide for 16-bit input but has no effect with a single pixel.
  auto to8 = [](const void* in, Int32 from, Int32 ditherRow) {
    UChar out = 0xEE;
    EXPECT_TRUE(ConvertLine(1, in, 4, from, &out, 1, PixelMode::Grey, ditherRow, 0));
    return Int32(out);
  };
  const UInt16 w1234 = 0x1234, wFull = 65535;
  EXPECT_EQ(to8(&w1234, PixelMode::Grey16, -1), 0x12);
  EXPECT_EQ(to8(&wFull, PixelMode::Grey16, -1), 255);
  // Dithering may raise a level by one, but full white has to stay 255 and not wrap round to 0.
  EXPECT_EQ(to8(&wFull, PixelMode::Grey16, 3), 255);
  // Values outside 0 to 1 are clamped, and both ends of the range stay exact with dithering too.
  const struct {
    Float32 value;
    Int32 eight;
  } floats[] = {{1.0f, 255}, {-0.5f, 0}, {2.0f, 255}, {0.0f, 0}};
  for (const auto& f : floats) {
    SCOPED_TRACE(f.value);
    EXPECT_EQ(to8(&f.value, PixelMode::GreyFloat, -1), f.eight);
    EXPECT_EQ(to8(&f.value, PixelMode::GreyFloat, 5), f.eight);
  }
  const Float32 one = 1.0f;
  UInt16 w = 0;
  ASSERT_TRUE(ConvertLine(1, &one, 4, PixelMode::GreyFloat, &w, 2, PixelMode::Grey16, -1, 0));
  EXPECT_EQ(w, 65535);
  const UChar byte = 0x80;
  ASSERT_TRUE(ConvertLine(1, &byte, 1, PixelMode::Grey, &w, 2, PixelMode::Grey16, -1, 0));
  // A byte widens by repetition, that is times 257, so that 255 reaches 65535 exactly. Multiplying
  // by 256 would give 0x8000 here.
  EXPECT_EQ(w, 0x8080);
  Float32 f = 0;
  ASSERT_TRUE(ConvertLine(1, &byte, 1, PixelMode::Grey, &f, 4, PixelMode::GreyFloat, -1, 0));
  EXPECT_FLOAT_EQ(f, 128.0f / 255.0f);
}

// Being known as a mode is not enough, as the direction counts too: a mask can be a destination
// but not a source, and rgb cannot become alpha. A refused pair must return false and leave the
// output's first byte alone.
TEST(PixelFormat, UnsupportedPairsWriteNothing) {
  const UChar in[16] = {1, 2, 3, 4};
  const struct {
    Int32 from, to;
  } cases[] = {{PixelMode::Mask, PixelMode::Grey}, {PixelMode::Rgb, PixelMode::Alpha}, {PixelMode::Rgb, 6},
               {0x34, PixelMode::Rgb}, {PixelMode::Rgb, 0x32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from * 100 + c.to);
    UChar out[16];
    std::memset(out, 0xEE, sizeof(out));
    EXPECT_FALSE(ConvertLine(1, in, 4, c.from, out, 4, c.to, -1, 0));
    EXPECT_EQ(out[0], 0xEE);
  }
}

// A 16-bit level halfway between two 8-bit levels is raised on exactly the matrix entries below
// one half: 32 of every 8 x 8 pixels, for each component.
TEST(PixelFormat, DitheringUsesTheWholeMatrix) {
  BaseBitmap deep;
  ASSERT_EQ(deep.InitType(8, 8, 48, DRAWPORT_RGB), IMAGERESULT_OK);
  // Level n of 8 bits is 257 x n in 16 bits, so 25828 lies just under halfway from 100 to 101.
  // Without dithering its high byte, 100, is the result.
  const UInt16 level = UInt16(257 * 100 + 128);
  const UInt16 row[24] = {level, level, level, level, level, level, level, level, level, level, level, level,
                          level, level, level, level, level, level, level, level, level, level, level, level};
  for (Int32 y = 0; y < 8; ++y) ASSERT_TRUE(deep.SetLine(y, row, 48));
  Int32 raised[3] = {};
  for (Int32 y = 0; y < 8; ++y) {
    const std::vector<UChar> plain = ReadRow(deep, y, PixelMode::Rgb);
    const std::vector<UChar> dithered = ReadRow(deep, y, PixelMode::Rgb, PIXELCNT_DITHERING);
    for (size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(plain[i], 100);
      ASSERT_TRUE(dithered[i] == 100 || dithered[i] == 101);
      // The comparison adds 0 or 1, and i % 3 selects the component. Separate counts matter
      // because a total of 96 could hide one component raised too often and another too rarely.
      raised[i % 3] += dithered[i] == 101;
    }
  }
  EXPECT_EQ(raised[0], 32);
  EXPECT_EQ(raised[1], 32);
  EXPECT_EQ(raised[2], 32);
}

}  // namespace
}  // namespace bmptest
