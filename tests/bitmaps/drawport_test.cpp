// Draw ports: buffer layout of the formats, per-pixel scaling, whole lines and the scaling copy.
#include "bitmap_fixture.h"

namespace bmptest {
namespace {

// A stride is the row's bytes rounded up to a multiple of 4: five RGB pixels take 15 and get 16,
// three 16-bit greys take 6 and get 8. An empty bitmap still initialises and has a stride of 4. Of
// these formats only 24-bit and 32-bit RGB are stored bottom row first.
TEST(DrawPort, StrideAndRowOrder) {
  const struct {
    Int32 type, depth, width, height, mode;
    Int64 stride;
    bool bottomUp;
  } cases[] = {
      {DRAWPORT_GREY, 8, 0, 0, PixelMode::Grey, 4, false},     {DRAWPORT_RGB, 24, 5, 3, PixelMode::Rgb, 16, true},
      {DRAWPORT_RGB, 32, 5, 3, PixelMode::Rgb, 20, true},      {DRAWPORT_GREY, 16, 3, 3, PixelMode::Grey16, 8, false},
      {DRAWPORT_RGB, 48, 2, 3, PixelMode::Rgb16, 12, false},  {DRAWPORT_RGB, 96, 1, 3, PixelMode::RgbFloat, 12, false},
      {DRAWPORT_GREY, 32, 1, 3, PixelMode::GreyFloat, 4, false},
  };
  for (const auto& c : cases) {
    // The type is part of the number because RGB and grey ports share the depth of 32.
    SCOPED_TRACE(c.depth * 10 + c.type);
    BaseBitmap b;
    ASSERT_EQ(b.InitType(c.width, c.height, c.depth, c.type), IMAGERESULT_OK);
    EXPECT_EQ(b.GetPixelMode(), c.mode);
    const DrawPort* port = b.GetDrawPort();
    EXPECT_EQ(port->GetStride(), c.stride);
    // The empty bitmap has no rows to write or look at.
    if (c.height < 3) continue;
    // Full white in row 0: it lies in the last stored row of a bottom-up port.
    std::vector<UChar> white(size_t(c.width) * 3, 255);
    ASSERT_TRUE(b.SetPixelCnt(0, 0, c.width, white.data(), 3, PixelMode::Rgb, 0));
    // Tells whether a stored row has a byte other than zero. This relies on a new bitmap starting
    // out zeroed; otherwise the row that was never written would count as filled.
    auto stored = [&](Int64 row) {
      const UChar* p = port->GetBuffer() + row * c.stride;
      return Bytes(p, p + c.stride) != Bytes(size_t(c.stride), 0);
    };
    EXPECT_TRUE(stored(c.bottomUp ? 2 : 0));
    EXPECT_FALSE(stored(c.bottomUp ? 0 : 2));
  }
}

// SetPixel gets both a colour (10, 20, 30) and a grey (40). RGB ports keep the colour, while grey
// ports keep the 40 and return it for all three components. At 48 bits the 10 is held as 10 x 256
// = 2560: GetPixel gives 10 again, but the vector read divides by 257 and gives about 9.96.
TEST(DrawPort, PixelsOnTheByteScale) {
  const struct {
    Int32 type, depth;
    Int16 r, g, b;
    Float32 vr;
  } cases[] = {
      {DRAWPORT_RGB, 24, 10, 20, 30, 10.0f},  {DRAWPORT_RGB, 32, 10, 20, 30, 10.0f},
      {DRAWPORT_RGB, 48, 10, 20, 30, 2560.0f / 257.0f}, {DRAWPORT_RGB, 96, 10, 20, 30, 10.0f},
      {DRAWPORT_GREY, 8, 40, 40, 40, 40.0f},  {DRAWPORT_GREY, 16, 40, 40, 40, 40.0f},
      {DRAWPORT_GREY, 32, 40, 40, 40, 40.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth * 10 + c.type);
    BaseBitmap b;
    ASSERT_EQ(b.InitType(2, 2, c.depth, c.type), IMAGERESULT_OK);
    DrawPort* port = const_cast<DrawPort*>(b.GetDrawPort());
    ASSERT_TRUE(port->SetPixel(1, 1, 10, 20, 30, 40));
    Int16 r = 0, g = 0, bl = 0;
    port->GetPixel(1, 1, r, g, bl);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(g, c.g);
    EXPECT_EQ(bl, c.b);
    Float32 vr = 0, vg = 0, vb = 0;
    port->GetPixelVector(1, 1, vr, vg, vb);
    // Only red is compared; the tolerance absorbs float rounding.
    EXPECT_NEAR(vr, c.vr, 1e-3);
  }
}

TEST(DrawPort, LinesOfOtherDepths) {
  BaseBitmap packed;
  ASSERT_EQ(packed.InitType(2, 1, 32, DRAWPORT_RGB), IMAGERESULT_OK);
  const UChar alpha[2] = {0xAA, 0xBB};
  // The alpha bytes are filled first, so that the zeros found after SetLine show that it cleared
  // them and did not merely leave them alone.
  ASSERT_TRUE(packed.SetPixelCnt(0, 0, 2, alpha, 1, PixelMode::Alpha, 0));
  const UChar line[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(packed.SetLine(0, line, 24));
  // Blue, green, red and a cleared alpha byte per word.
  const UChar* words = packed.GetDrawPort()->GetBuffer();
  EXPECT_EQ(Bytes(words, words + 8), Bytes({3, 2, 1, 0, 6, 5, 4, 0}));
  // An 8-bit line is refused by this RGB port, and the read below shows that the earlier pixels
  // survive the refused call.
  EXPECT_FALSE(packed.SetLine(0, line, 8));
  // The stored alpha bytes are 0, yet a read without the alpha flag reports 255, so the colours
  // count as opaque.
  EXPECT_EQ(ReadRow(packed, 0, PixelMode::Argb), Bytes({255, 1, 2, 3, 255, 4, 5, 6}));
  // With the alpha flag only the alpha bytes are read raw, and an RGB port has none to give.
  BaseBitmap rgb;
  FillPattern(rgb, 2, 1);
  // 0xEE marks bytes that were never written. All eight must keep it, the colour bytes as well as
  // the alpha.
  std::vector<UChar> out(8, 0xEE);
  rgb.GetPixelCnt(0, 0, 2, out.data(), 4, PixelMode::Argb, PIXELCNT_ALPHA);
  EXPECT_EQ(out, Bytes(8, 0xEE));
}

TEST(DrawPort, UnsupportedModeChangesNothing) {
  BaseBitmap b;
  FillPattern(b, 3, 1);
  // The row is read before the refused call because the return value alone would not show a
  // partial write.
  const Bytes before = ReadRow(b, 0, PixelMode::Rgb);
  const UChar mask[3] = {9, 9, 9};
  EXPECT_FALSE(b.SetPixelCnt(0, 0, 3, mask, 1, PixelMode::Mask, 0));
  EXPECT_EQ(ReadRow(b, 0, PixelMode::Rgb), before);
}

TEST(DrawPort, ProportionalScaleLeavesBlackMargins) {
  BaseBitmap source;
  ASSERT_EQ(source.InitType(100, 50, 24, DRAWPORT_RGB), IMAGERESULT_OK);
  const Bytes white(300, 255);
  for (Int32 y = 0; y < 50; ++y) ASSERT_TRUE(source.SetLine(y, white.data(), 24));
  BaseBitmap dest;
  ASSERT_EQ(dest.InitType(100, 100, 24, DRAWPORT_RGB), IMAGERESULT_OK);
  // The source already has the full width of 100, so the proportional copy keeps its 50 rows and
  // centres them: (100 - 50) / 2 = 25 black rows above and below, with the picture in rows 25 to
  // 74. A brightness of 256 leaves values as they are.
  source.GetDrawPort()->ScaleTo(const_cast<DrawPort*>(dest.GetDrawPort()), 256, true, false);
  for (Int32 y = 0; y < 100; ++y) {
    SCOPED_TRACE(y);
    const UChar expected = (y < 25 || y >= 75) ? 0 : 255;
    EXPECT_EQ(ReadRow(dest, y, PixelMode::Rgb), Bytes(300, expected));
  }
  // Stretched at half brightness, the whole destination is grey.
  source.GetDrawPort()->ScaleTo(const_cast<DrawPort*>(dest.GetDrawPort()), 128, false, true);
  // 255 x 128 / 256 is 127.5, cut to 127. Rows 0 and 99 were margins after the first copy, so
  // finding grey there shows that the stretched copy covers the full height.
  EXPECT_EQ(ReadRow(dest, 0, PixelMode::Rgb), Bytes(300, 127));
  EXPECT_EQ(ReadRow(dest, 99, PixelMode::Rgb), Bytes(300, 127));
}

}  // namespace
}  // namespace bmptest
