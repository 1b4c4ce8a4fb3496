// Bitmaps: set-up, coordinate checks, alpha channels, copies and the saver table.
#include <cstring>

#include "bitmap_fixture.h"
#include "c4d_memory.h"

namespace bmptest {
namespace {

TEST(BaseBitmap, InitType) {
  // The refusals differ: a size over the limit gives the wrong-type result, while an unsupported
  // depth or colour type gives out of memory. Odd RGB depths are not refused but fall back to 24
  // bits; grey of 24 bits has no such fallback.
  const struct {
    const char* name;
    Int32 width, height, depth, type;
    // For refused rows only the result and the zero size are compared; mode and port depth are
    // placeholders there.
    Int32 result, mode, portDepth, w, h;
  } cases[] = {
      {"sizes below 1 become 1", 0, 0, 24, DRAWPORT_RGB, IMAGERESULT_OK, PixelMode::Rgb, 24, 1, 1},
      {"too wide", BITMAP_MAX_SIZE + 1, 1, 24, DRAWPORT_RGB, IMAGERESULT_WRONGTYPE, 0, 0, 0, 0},
      {"odd RGB depth makes 24 bits", 10, 10, 12, DRAWPORT_RGB, IMAGERESULT_OK, PixelMode::Rgb, 24, 10, 10},
      {"depth out of range makes 24 bits", 10, 10, 40, DRAWPORT_RGB, IMAGERESULT_OK, PixelMode::Rgb, 24, 10, 10},
      {"grey of 24 bits", 10, 10, 24, DRAWPORT_GREY, IMAGERESULT_OUTOFMEMORY, 0, 0, 0, 0},
      {"16-bit RGB", 3, 2, 48, DRAWPORT_RGB, IMAGERESULT_OK, PixelMode::Rgb16, 48, 3, 2},
      {"float grey", 3, 2, 32, DRAWPORT_GREY, IMAGERESULT_OK, PixelMode::GreyFloat, 32, 3, 2},
      {"refused colour type", 3, 2, 24, DRAWPORT_REFUSED, IMAGERESULT_OUTOFMEMORY, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseBitmap b;
    EXPECT_EQ(b.InitType(c.width, c.height, c.depth, c.type), c.result);
    EXPECT_EQ(b.GetWidth(), c.w);
    EXPECT_EQ(b.GetHeight(), c.h);
    // A refused set-up leaves no draw port, so the checks after this block, which go through that
    // port, must be skipped.
    if (c.result != IMAGERESULT_OK) {
      EXPECT_EQ(b.GetDrawPort(), nullptr);
      continue;
    }
    EXPECT_EQ(b.GetPixelMode(), c.mode);
    EXPECT_EQ(b.GetDrawPort()->GetDepth(), c.portDepth);
  }
  BaseBitmap refused;
  EXPECT_EQ(refused.Init(4, 4, 24, INITBITMAPFLAGS_REFUSED), IMAGERESULT_OUTOFMEMORY);
  EXPECT_EQ(refused.GetWidth(), 0);
  BaseBitmap grey;
  EXPECT_EQ(grey.Init(4, 4, 8, INITBITMAPFLAGS_GREY), IMAGERESULT_OK);
  EXPECT_EQ(grey.GetPixelMode(), PixelMode::Grey);
}

TEST(BaseBitmap, CoordinatesOutsideDoNothing) {
  BaseBitmap b;
  FillPattern(b, 4, 3);
  // Twelve bytes are one full row of four RGB pixels, so the refusals below come from the
  // coordinates and not from a short buffer.
  const Bytes line(12, 7);
  EXPECT_FALSE(b.SetLine(3, line.data(), 24));
  EXPECT_FALSE(b.SetLine(-1, line.data(), 24));
  // Starting at 2, three pixels would end at 5 in a row of 4. The whole run is refused, not
  // clipped to the part that fits.
  EXPECT_FALSE(b.SetPixelCnt(2, 0, 3, line.data(), 3, PixelMode::Rgb, 0));
  EXPECT_FALSE(b.SetPixelCnt(0, 0, 0, line.data(), 3, PixelMode::Rgb, 0));
  EXPECT_FALSE(b.SetPixelCnt(4, 0, 1, line.data(), 3, PixelMode::Rgb, 0));
  std::vector<UChar> out(12, 0xEE);
  // Reading gives no result value, so the filler shows the outcome: 1 + 4 passes the width of 4
  // and not a byte is written.
  b.GetPixelCnt(1, 0, 4, out.data(), 3, PixelMode::Rgb, 0);
  EXPECT_EQ(out, Bytes(12, 0xEE));
  BaseBitmap empty;
  EXPECT_FALSE(empty.SetLine(0, line.data(), 24));
}

TEST(BaseBitmap, AlphaChannels) {
  // The channel takes the depth of one component: 48-bit RGB has 16 bits each and gives Grey16,
  // 96-bit gives float. RGB of 32 bits still gives 8-bit grey, whereas 32-bit grey gives float.
  const struct {
    Int32 depth, type, channelMode;
  } cases[] = {{24, DRAWPORT_RGB, PixelMode::Grey},         {48, DRAWPORT_RGB, PixelMode::Grey16},
               {96, DRAWPORT_RGB, PixelMode::GreyFloat},   {16, DRAWPORT_GREY, PixelMode::Grey16},
               {32, DRAWPORT_GREY, PixelMode::GreyFloat},  {32, DRAWPORT_RGB, PixelMode::Grey}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth * 10 + c.type);
    BaseBitmap b;
    ASSERT_EQ(b.InitType(3, 2, c.depth, c.type), IMAGERESULT_OK);
    BaseBitmap* channel = b.AddChannel(false);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetPixelMode(), c.channelMode);
    EXPECT_EQ(channel->GetWidth(), 3);
    EXPECT_EQ(channel->GetHeight(), 2);
  }
  BaseBitmap b;
  FillPattern(b, 3, 2);
  BaseBitmap* first = b.AddChannel(false);
  // Passing true makes this the internal channel, which GetInternalChannel returns below although
  // it was not added first.
  BaseBitmap* second = b.AddChannel(true);
  ASSERT_TRUE(b.AddChannel(false) && b.AddChannel(false));
  // Four channels are the limit; a fifth request gives null and leaves the count at 4.
  EXPECT_EQ(b.AddChannel(false), nullptr);
  EXPECT_EQ(b.GetChannelCount(), 4);
  EXPECT_EQ(b.GetInternalChannel(), second);
  EXPECT_TRUE(b.SetAlphaPixel(second, 2, 1, 99));
  EXPECT_FALSE(b.SetAlphaPixel(second, 3, 1, 99));
  Int16 value = -1;
  b.GetAlphaPixel(second, 2, 1, &value);
  EXPECT_EQ(value, 99);
  const UChar run[2] = {5, 6};
  EXPECT_TRUE(b.SetAlphaPixelCnt(1, 0, 2, run, 1, first));
  UChar back[2] = {};
  b.GetAlphaPixelCnt(1, 0, 2, back, 1, first);
  EXPECT_EQ(Bytes(back, back + 2), Bytes({5, 6}));
  // Freeing a channel moves the later ones down, so the second is now number 0. The pointer first
  // must not be used after this.
  b.FreeChannel(first);
  EXPECT_EQ(b.GetChannelNum(0), second);
  EXPECT_EQ(b.GetChannelCount(), 3);
  BaseBitmap empty;
  // A bitmap that was never set up has no size to give a channel.
  EXPECT_EQ(empty.AddChannel(true), nullptr);
}

TEST(BaseBitmap, CopiesPixelsChannelsOrBytes) {
  BaseBitmap source;
  FillPattern(source, 5, 4);
  BaseBitmap* alpha = source.AddChannel(true);
  ASSERT_TRUE(source.SetAlphaPixel(alpha, 4, 3, 77));
  BaseBitmap* clone = source.GetClone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetWidth(), 5);
  for (Int32 y = 0; y < 4; ++y) EXPECT_EQ(ReadRow(*clone, y, PixelMode::Rgb), ReadRow(source, y, PixelMode::Rgb));
  ASSERT_EQ(clone->GetChannelCount(), 1);
  Int16 value = 0;
  // The channel is found through the clone's own internal channel, so the copy must keep that role
  // as well as the pixels.
  clone->GetAlphaPixel(clone->GetInternalChannel(), 4, 3, &value);
  EXPECT_EQ(value, 77);
  // The clone belongs to the caller, who has to delete it.
  DeleteObj(clone);

  BaseBitmap encoded;
  ASSERT_EQ(encoded.SetData("\xFF\xD8\xFF\xD9", 4), IMAGERESULT_OK);
  BaseBitmap dest;
  // Gives the destination pixels first, so the width of 0 after the copy proves that they were
  // dropped in favour of the bytes.
  FillPattern(dest, 2, 2);
  ASSERT_TRUE(encoded.CopyTo(&dest));
  EXPECT_EQ(dest.GetWidth(), 0);
  const void* bytes = nullptr;
  Int64 size = 0;
  dest.GetData(bytes, size);
  ASSERT_EQ(size, 4);
  EXPECT_EQ(std::memcmp(bytes, "\xFF\xD8\xFF\xD9", 4), 0);
  // Null data with a size above zero is refused.
  EXPECT_EQ(dest.SetData(nullptr, 4), IMAGERESULT_NODATA);
  EXPECT_FALSE(encoded.CopyTo(nullptr));
}

TEST(BaseBitmap, SourceBytesFollowThePixelsUntilTheyChange) {
  BaseBitmap b;
  FillPattern(b, 2, 2);
  // Attaches the bytes to existing pixels, so both travel with the copy below. On a bitmap without
  // pixels the same call is refused, as the end of the test shows.
  ASSERT_EQ(b.SetEncodedSource("abc", 3), IMAGERESULT_OK);
  BaseBitmap copy;
  ASSERT_TRUE(b.CopyTo(&copy));
  const void* bytes = nullptr;
  Int64 size = 0;
  copy.GetData(bytes, size);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(copy.GetWidth(), 2);
  const UChar px[3] = {1, 2, 3};
  // Changing a single pixel is enough to drop the attached bytes, since they no longer describe
  // the image.
  ASSERT_TRUE(b.SetPixelCnt(0, 0, 1, px, 3, PixelMode::Rgb, 0));
  b.GetData(bytes, size);
  EXPECT_EQ(bytes, nullptr);
  BaseBitmap empty;
  EXPECT_EQ(empty.SetEncodedSource("abc", 3), IMAGERESULT_NODATA);
}

TEST(BaseBitmap, SaveBitmapByFormat) {
  BaseBitmap b;
  FillPattern(b, 2, 2);
  Int32 result = 0;
  // An unknown format number writes nothing and reports out of memory, the same result a refused
  // set-up gives.
  EXPECT_TRUE(SaveToMemory(b, 1103, nullptr, 0, &result).empty());
  EXPECT_EQ(result, IMAGERESULT_OUTOFMEMORY);
  EXPECT_FALSE(SaveToMemory(b, FILTER_BMP, nullptr, 0, &result).empty());
  EXPECT_EQ(result, IMAGERESULT_OK);
  EXPECT_FALSE(SaveToMemory(b, FILTER_JPG, nullptr, 0, &result).empty());
  EXPECT_EQ(result, IMAGERESULT_OK);
}

}  // namespace
}  // namespace bmptest
