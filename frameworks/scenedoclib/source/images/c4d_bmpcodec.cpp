// BMP loader and saver over BaseFile in little-endian byte order.
#include "c4d_bmpcodec.h"

#include <climits>
#include <cstring>
#include <utility>

#include "c4d_basebitmap.h"
#include "c4d_basecontainer.h"
#include "c4d_basefile.h"
#include "c4d_drawport.h"
#include "c4d_memory.h"
#include "c4d_pixelformat.h"

namespace scenedoc {

namespace {

// Reads and writes BMP files row by row, converting between the file's blue-green-red order and
// the bitmap's RGB. Loading goes from the header through LoadPixels, which validates every size
// before the bitmap is set up, and then fills pixels and, for 32-bit files, an alpha channel.
// Saving fills a header from the bitmap's size and writes the rows from the bottom up. Both
// directions set little-endian order before opening and end in FinishImageFile, which closes the
// file and reports its errors.
constexpr UInt16 kMagic = 0x4D42;  // "BM"
constexpr UInt32 kInfoSize = 40;
// 14 bytes of file header and the 40 of the information header.
constexpr UInt32 kHeaderBytes = 54;

// Fields stand in file order but are read and written one at a time: in memory, alignment normally
// puts padding after the 2-byte magic, so the struct cannot be transferred as a block.
struct BmpHeader {
  UInt16 magic = 0;
  UInt32 fileSize = 0;
  UInt16 reserved1 = 0;
  UInt16 reserved2 = 0;
  UInt32 dataOffset = 0;
  UInt32 infoSize = 0;
  Int32 width = 0;
  Int32 height = 0;
  UInt16 planes = 0;
  UInt16 bitCount = 0;
  UInt32 compression = 0;
  UInt32 imageSize = 0;
  Int32 xPelsPerMeter = 0;
  Int32 yPelsPerMeter = 0;
  UInt32 coloursUsed = 0;
  UInt32 coloursImportant = 0;
};

Bool ReadHeader(BaseFile& file, BmpHeader& h) {
  return file.ReadUInt16(&h.magic) && file.ReadUInt32(&h.fileSize) && file.ReadUInt16(&h.reserved1) &&
         file.ReadUInt16(&h.reserved2) && file.ReadUInt32(&h.dataOffset) && file.ReadUInt32(&h.infoSize) &&
         file.ReadInt32(&h.width) && file.ReadInt32(&h.height) && file.ReadUInt16(&h.planes) &&
         file.ReadUInt16(&h.bitCount) && file.ReadUInt32(&h.compression) && file.ReadUInt32(&h.imageSize) &&
         file.ReadInt32(&h.xPelsPerMeter) && file.ReadInt32(&h.yPelsPerMeter) && file.ReadUInt32(&h.coloursUsed) &&
         file.ReadUInt32(&h.coloursImportant);
}

Bool WriteHeader(BaseFile& file, const BmpHeader& h) {
  return file.WriteUInt16(h.magic) && file.WriteUInt32(h.fileSize) && file.WriteUInt16(h.reserved1) &&
         file.WriteUInt16(h.reserved2) && file.WriteUInt32(h.dataOffset) && file.WriteUInt32(h.infoSize) &&
         file.WriteInt32(h.width) && file.WriteInt32(h.height) && file.WriteUInt16(h.planes) &&
         file.WriteUInt16(h.bitCount) && file.WriteUInt32(h.compression) && file.WriteUInt32(h.imageSize) &&
         file.WriteInt32(h.xPelsPerMeter) && file.WriteInt32(h.yPelsPerMeter) && file.WriteUInt32(h.coloursUsed) &&
         file.WriteUInt32(h.coloursImportant);
}

Int32 LoadPixels(BaseFile& file, const BmpHeader& h, BaseBitmap* bitmap) {
  if (h.magic != kMagic || h.infoSize != kInfoSize || (h.bitCount != 24 && h.bitCount != 32)) {
    return IMAGERESULT_WRONGTYPE;
  }
  // Run-length coding exists only for palette files, which are refused above.
  if (h.compression != 0) return IMAGERESULT_WRONGTYPE;
  // INT32_MIN has no positive counterpart, so negating it for the row count would overflow.
  if (h.width == 0 || h.width == INT32_MIN || h.height == INT32_MIN) return IMAGERESULT_WRONGTYPE;
  // A negative width gives a negative row size: no row buffer.
  if (h.width < 0) return IMAGERESULT_OUTOFMEMORY;
  const Int32 width = h.width;
  const Int32 rows = h.height < 0 ? -h.height : h.height;
  if (width > BITMAP_MAX_SIZE || rows > BITMAP_MAX_SIZE) return IMAGERESULT_OUTOFMEMORY;
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
  // 4 words, so 16 bytes for 15 bytes of colour.
  const Int64 rowSize = ((Int64(h.bitCount) * width + 31) / 32) * 4;
  // The rows must be in the file: a short header must not claim a huge image.
  const Int64 dataStart = h.dataOffset != 0 ? Int64(h.dataOffset) : Int64(kHeaderBytes);
  if (rowSize * rows > file.GetLength() - dataStart) return IMAGERESULT_FILEERROR;

  if (bitmap->InitType(width, rows, 24, DRAWPORT_RGB) != IMAGERESULT_OK) return IMAGERESULT_OUTOFMEMORY;
  BaseBitmap* alpha = nullptr;
  if (h.bitCount == 32) {
    alpha = bitmap->AddChannel(true);
    if (!alpha) return IMAGERESULT_OUTOFMEMORY;
  }
  // With an offset of 0 no seek is needed, as reading the header left the file right at byte 54.
  if (h.dataOffset != 0 && !file.Seek(h.dataOffset)) return IMAGERESULT_FILEERROR;

  UChar* row = static_cast<UChar*>(MemAllocClear(rowSize));
  UChar* alphaRow = alpha ? static_cast<UChar*>(MemAllocClear(width)) : nullptr;
  Int32 result = IMAGERESULT_OK;
  // Allocation failure only sets the result, which skips the loop, so both buffers are released at
  // one place below.
  if (!row || (alpha && !alphaRow)) result = IMAGERESULT_OUTOFMEMORY;
  // Positive heights store the bottom row first.
  Int32 y = h.height > 0 ? rows - 1 : 0;
  // For a height of 3, y runs 2, 1, 0; for -3, which stores the top row first, it runs 0, 1, 2.
  const Int32 yStep = h.height > 0 ? -1 : 1;
  for (Int32 i = 0; result == IMAGERESULT_OK && i < rows; ++i, y += yStep) {
    if (file.ReadBytes(row, rowSize) != rowSize) break;
    if (h.bitCount == 24) {
      for (Int32 x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
    } else {
      for (Int32 x = 0; x < width; ++x) {
        // The row is packed from 4 to 3 bytes per pixel in place. The colours are saved first
        // because for x = 0 the writes hit the bytes just read; later pixels stay intact, as
        // writing ends at 3x + 2 and the next read starts at 4x + 4.
        const UChar b = row[4 * x], g = row[4 * x + 1], r = row[4 * x + 2];
        alphaRow[x] = row[4 * x + 3];
        row[3 * x] = r;
        row[3 * x + 1] = g;
        row[3 * x + 2] = b;
      }
    }
    bitmap->SetLine(y, row, 24);
    if (alpha) alpha->SetPixelCnt(0, y, width, alphaRow, 1, PixelMode::Grey, 0);
  }
  MemFree(row);
  MemFree(alphaRow);
  return result;
}

}  // namespace

Bool BmpLoader::Identify(const Filename&, const UChar* probe, Int32 probeSize) {
  // The information header's size occupies bytes 14 to 17, so 18 bytes are the least that can
  // decide.
  if (!probe || probeSize < 18) return false;
  const UInt32 infoSize = UInt32(probe[14]) | UInt32(probe[15]) << 8 | UInt32(probe[16]) << 16 | UInt32(probe[17]) << 24;
  return probe[0] == 'B' && probe[1] == 'M' && infoSize == kInfoSize;
}

Int32 BmpLoader::Load(const Filename& name, BaseBitmap* bitmap, Int32) {
  if (!bitmap) return IMAGERESULT_OUTOFMEMORY;
  BaseFile file;
  file.SetByteOrder(BASEFILE_BYTEORDER_LITTLE);
  if (!file.Open(name, BASEFILE_MODE_READ, 0, BASEFILE_BYTEORDER_LITTLE, BASEFILE_TYPE_SCENE, BASEFILE_CREATOR)) {
    return IMAGERESULT_NOTEXISTING;
  }
  BmpHeader h;
  const Int32 result = ReadHeader(file, h) ? LoadPixels(file, h, bitmap) : IMAGERESULT_FILEERROR;
  return FinishImageFile(file, result);
}

Int32 BmpSaver::Save(const Filename& name, const BaseBitmap* bitmap, const BaseContainer* settings, Int32) {
  const Int32 size = CheckSize(bitmap);
  if (size != IMAGERESULT_OK) return size;
  const Int32 width = bitmap->GetWidth();
  const Int32 height = bitmap->GetHeight();
  const Int32 dpi = settings ? settings->GetInt32(BMPSAVER_DPI, 72) : 72;
  // Dots per inch become pixels per metre, with 11808 for 300 dpi: 72 * 11808 / 300 = 2833 after
  // truncation. The product is taken in 64 bits.
  const Int32 ppm = Int32(Int64(dpi) * 11808 / 300);

  BaseFile file;
  file.SetByteOrder(BASEFILE_BYTEORDER_LITTLE);
  if (!file.Open(name, BASEFILE_MODE_WRITE, 0, BASEFILE_BYTEORDER_LITTLE, BASEFILE_TYPE_SCENE, BASEFILE_CREATOR)) {
    return IMAGERESULT_FILEERROR;
  }
  const Int64 rowSize = (Int64(width) * 3 + 3) / 4 * 4;
  // Cleared memory keeps the padding bytes zero, since the pixel writes below do not reach them.
  UChar* row = static_cast<UChar*>(MemAllocClear(rowSize));
  if (!row) {
    file.Close();
    return IMAGERESULT_OUTOFMEMORY;
  }
  BmpHeader h;
  h.magic = kMagic;
  // Fits 32 bits because CheckSize limits both sides to 32000: at most 96000 * 32000 = 3072000000
  // bytes of rows plus the header.
  h.fileSize = UInt32(kHeaderBytes + rowSize * height);
  h.dataOffset = kHeaderBytes;
  h.infoSize = kInfoSize;
  h.width = width;
  h.height = height;
  h.planes = 1;
  h.bitCount = 24;
  h.imageSize = UInt32(rowSize * height);
  h.xPelsPerMeter = ppm;
  h.yPelsPerMeter = ppm;
  Bool ok = WriteHeader(file, h);
  // The header's positive height announces the bottom row first, so the rows are written in that
  // order.
  for (Int32 y = height - 1; ok && y >= 0; --y) {
    // Grey and deeper bitmaps come out as dithered 8-bit RGB.
    bitmap->GetPixelCnt(0, y, width, row, 3, PixelMode::Rgb, PIXELCNT_DITHERING);
    for (Int32 x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
    ok = file.WriteBytes(row, rowSize);
  }
  MemFree(row);
  return FinishImageFile(file, IMAGERESULT_OK);
}

}  // namespace scenedoc
