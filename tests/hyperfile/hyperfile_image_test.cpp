// Image items: length and bytes of an image file, encoded by the saver of the format or kept as read.
#include <cstring>

#include "c4d_basebitmap.h"
#include "c4d_bitmapcodec.h"
#include "hf_fixture.h"

namespace hftest {
namespace {

// A 1 x 1 RGB bitmap of red 1, green 2, blue 3.
void MakePixel(BaseBitmap& b) {
  ASSERT_EQ(b.InitType(1, 1, 24, 2), IMAGERESULT_OK);
  const UChar rgb[3] = {1, 2, 3};
  ASSERT_TRUE(b.SetLine(0, rgb, 24));
}

TEST(HyperFileImage, WrittenForms) {
  BaseBitmap keeps;
  ASSERT_EQ(keeps.SetData("JPG!", 4), IMAGERESULT_OK);
  BaseBitmap fresh;
  MakePixel(fresh);
  BaseBitmap empty;
  // The BMP of one pixel: 54 header bytes, one row of blue, green, red and a padding byte.
  const char* kPixelBmp =
      "81 0000003A 42 4D 3A 00 00 00 00 00 00 00 36 00 00 00 28 00 00 00 01 00 00 00 01 00 00 00 01 00 18 00"
      " 00 00 00 00 04 00 00 00 11 0B 00 00 11 0B 00 00 00 00 00 00 00 00 00 00 03 02 01 00";
  const struct {
    const char* name;
    BaseBitmap* bitmap;
    const char* bytes;
  } cases[] = {
      {"no bitmap", nullptr, "81 00000000"},
      {"encoded bytes written unchanged", &keeps, "81 00000004 4A 50 47 21"},
      {"encoded by the saver", &fresh, kPixelBmp},
      {"no pixels", &empty, "81 00000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(hfbytes::SameBytes(FromHex(c.bytes), WriteItems([&](HyperFile& hf) {
                                     EXPECT_TRUE(hf.WriteImage(c.bitmap, FILTER_BMP, nullptr, 0));
                                   })));
  }
}

TEST(HyperFileImage, FailedEncodingFailsTheFile) {
  // Wider than the BMP saver takes, and a format without a saver.
  BaseBitmap wide;
  ASSERT_EQ(wide.InitType(32001, 1, 24, 2), IMAGERESULT_OK);
  BaseBitmap fresh;
  MakePixel(fresh);
  const struct {
    const char* name;
    BaseBitmap* bitmap;
    Int32 format;
  } cases[] = {{"too large", &wide, FILTER_BMP}, {"no saver", &fresh, 1103}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const memfile::Written w = memfile::WriteMemory([&](HyperFile& hf) {
      EXPECT_FALSE(hf.WriteImage(c.bitmap, c.format, nullptr, 0));
      EXPECT_FALSE(hf.WriteInt32(9));
    });
    EXPECT_NE(w.error, 0);
    // What did reach the file is a whole item without an image, never a bare tag.
    const Bytes items = memfile::WithoutHeader(w.file);
    if (!items.empty()) {
      EXPECT_TRUE(hfbytes::SameBytes(FromHex("81 00000000"), items));
    }
  }
}

TEST(HyperFileImage, ReadBytesReachTheBitmapAndAreWrittenBackAsTheyCame) {
  auto r = ReadItems(FromHex("81 00000003 FF D8 FF  81 00000000"));
  BaseBitmap bmp;
  ASSERT_TRUE(r->hf.ReadImageData(&bmp));
  const void* bytes = nullptr;
  Int64 size = 0;
  bmp.GetData(bytes, size);
  ASSERT_EQ(size, 3);
  EXPECT_EQ(std::memcmp(bytes, "\xFF\xD8\xFF", 3), 0);
  EXPECT_EQ(bmp.GetWidth(), 0);
  BaseBitmap untouched;
  ASSERT_EQ(untouched.SetData("keep", 4), IMAGERESULT_OK);
  ASSERT_TRUE(r->hf.ReadImageData(&untouched));
  untouched.GetData(bytes, size);
  EXPECT_EQ(size, 4);
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("81 00000003 FF D8 FF"),
                                 WriteItems([&](HyperFile& hf) { hf.WriteImage(&bmp, FILTER_JPG, nullptr, 0); })));
  auto hostile = ReadItems(FromHex("81 7FFFFFFF 00"));
  EXPECT_FALSE(hostile->hf.ReadImageData(&bmp));
  EXPECT_EQ(hostile->hf.GetError(), BASEFILE_ERROR_READ);
}

}  // namespace
}  // namespace hftest
