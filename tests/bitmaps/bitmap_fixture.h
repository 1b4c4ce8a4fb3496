// Bitmaps for the tests of this folder: filling pixels, and saving and loading image files in memory.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "c4d_basebitmap.h"
#include "c4d_bitmapcodec.h"
#include "c4d_drawport.h"
#include "c4d_filename.h"
#include "c4d_memoryfile.h"
#include "c4d_pixelformat.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace bmptest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;

// Pixel (x, y) of the test pattern: red rises along x, green along y, blue is constant.
inline void PatternPixel(Int32 x, Int32 y, UChar* rgb) {
  rgb[0] = UChar(x * 16);
  rgb[1] = UChar(y * 20);
  rgb[2] = 200;
}

// An RGB 8-bit bitmap of the test pattern.
inline void FillPattern(BaseBitmap& b, Int32 width, Int32 height) {
  ASSERT_EQ(b.InitType(width, height, 24, DRAWPORT_RGB), IMAGERESULT_OK);
  std::vector<UChar> row(size_t(width) * 3);
  for (Int32 y = 0; y < height; ++y) {
    for (Int32 x = 0; x < width; ++x) PatternPixel(x, y, &row[size_t(x) * 3]);
    ASSERT_TRUE(b.SetLine(y, row.data(), 24));
  }
}

// Row y of the bitmap in the mode, step bytes per pixel.
inline std::vector<UChar> ReadRow(const BaseBitmap& b, Int32 y, Int32 mode, Int32 flags = 0) {
  const Int32 size = PixelModePixelSize(mode);
  std::vector<UChar> row(size_t(b.GetWidth()) * size, 0xEE);
  b.GetPixelCnt(0, y, b.GetWidth(), row.data(), size, mode, flags);
  return row;
}

// The file the saver writes; result receives its image result.
inline Bytes SaveToMemory(const BaseBitmap& b, Int32 format, const BaseContainer* settings, Int32 flags,
                          Int32* result) {
  MemoryFile memory;
  Filename name;
  name.SetMemoryWriteMode(&memory);
  *result = SaveBitmap(&b, name, format, settings, flags);
  return memfile::Joined(memory);
}

// Loads bytes with the loader; the image result.
inline Int32 LoadFromMemory(BitmapLoaderData& loader, Bytes bytes, BaseBitmap& target) {
  static UChar none = 0;
  Filename name;
  name.SetMemoryReadMode(bytes.empty() ? &none : bytes.data(), Int64(bytes.size()));
  return loader.Load(name, &target, 0);
}

}  // namespace bmptest
