// BaseBitmap: the image object of the scene document library. It holds decoded pixels in a draw
// port with up to four alpha channels, or the encoded bytes of an image file as read from a scene
// file, which are written back unchanged. Pixels decoded from such bytes may keep those bytes as
// their source, so that a preview read from a file is written back without a second lossy encode.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class DrawPort;

// Image results of the bitmap layer and its codecs.
enum : Int32 {
  IMAGERESULT_OK = 1,
  IMAGERESULT_NOTEXISTING = -1,   // a loader could not open the file
  IMAGERESULT_WRONGTYPE = -2,     // not the loader's format, an unsupported variant, or too large a size
  IMAGERESULT_OUTOFMEMORY = -3,   // no memory, a codec failure, or a format without a saver
  IMAGERESULT_FILEERROR = -4,     // the file could not be opened for writing, or reading or writing failed
  IMAGERESULT_NODATA = -6,        // SetData was given no bytes
  IMAGERESULT_TOOLARGE = -7,      // larger than the saver's maximum resolution
};

// Largest width or height of a bitmap.
constexpr Int32 BITMAP_MAX_SIZE = 128000;
// Flag bits of BaseBitmap::Init.
constexpr Int32 INITBITMAPFLAGS_GREY = 0x1;
constexpr Int32 INITBITMAPFLAGS_REFUSED = 0x2;  // a colour type the ports refuse

class BaseBitmap {
 public:
  BaseBitmap();
  virtual ~BaseBitmap();
  BaseBitmap(const BaseBitmap&) = delete;
  BaseBitmap& operator=(const BaseBitmap&) = delete;

  // colourType 3 with INITBITMAPFLAGS_REFUSED, else 1 (grey) with INITBITMAPFLAGS_GREY, else 2 (RGB).
  virtual Int32 Init(Int32 width, Int32 height, Int32 depth, Int32 flags = 0);
  // An image of the size and format: 1, -2 (a side above 128000) or -3.
  virtual Int32 InitType(Int32 width, Int32 height, Int32 depth, Int32 colourType);
  // Releases channels, port and encoded bytes; the pixel mode stays.
  void FreeImageData();

  Int32 GetWidth() const;
  Int32 GetHeight() const;
  Int32 GetPixelMode() const { return _mode; }
  const DrawPort* GetDrawPort() const { return _port; }

  Bool SetLine(Int32 y, const void* data, Int32 depth);
  Bool SetPixelCnt(Int32 x, Int32 y, Int32 count, const UChar* buffer, Int64 step, Int32 mode, Int32 flags);
  virtual void GetPixelCnt(Int32 x, Int32 y, Int32 count, UChar* buffer, Int64 step, Int32 mode, Int32 flags) const;

  virtual Bool SetAlphaPixel(BaseBitmap* channel, Int32 x, Int32 y, Int32 value);
  // Leaves value unchanged for coordinates outside the channel.
  virtual void GetAlphaPixel(BaseBitmap* channel, Int32 x, Int32 y, Int16* value) const;
  virtual Bool SetAlphaPixelCnt(Int32 x, Int32 y, Int32 count, const UChar* buffer, Int64 step, BaseBitmap* channel);
  virtual void GetAlphaPixelCnt(Int32 x, Int32 y, Int32 count, UChar* buffer, Int64 step, BaseBitmap* channel) const;

  // A new grey channel of this bitmap's size in the first free of four slots; null without pixels,
  // with all slots taken or when it cannot be initialised.
  virtual BaseBitmap* AddChannel(Bool internal);
  virtual void FreeChannel(BaseBitmap* channel);
  // The first internal channel, else the first channel, else null.
  virtual BaseBitmap* GetInternalChannel() const;
  virtual Int32 GetChannelCount() const;
  virtual BaseBitmap* GetChannelNum(Int32 n) const;

  // Encoded bytes are copied as bytes; pixels with their channels. False for null or on failure.
  Bool CopyTo(BaseBitmap* dest) const;
  // A new copy, null on failure.
  BaseBitmap* GetClone() const;

  // Frees the image and keeps a copy of encoded bytes: 1, -6 without bytes, -3 out of memory.
  Int32 SetData(const void* bytes, Int64 size);
  // The encoded bytes kept (null and 0 when none).
  void GetData(const void*& bytes, Int64& size) const;
  // Keeps a copy of the bytes the present pixels were decoded from; they are written in place of a
  // new encoding until the pixels change. 1, -6 without bytes or pixels, -3 out of memory.
  Int32 SetEncodedSource(const void* bytes, Int64 size);

 private:
  struct Slot {
    BaseBitmap* channel = nullptr;
    Bool internal = false;
  };
  void DropEncoded();
  // Pixels change: bytes kept as their source no longer describe them.
  void Touch();

  DrawPort* _port = nullptr;
  Int32 _mode = 0;
  Slot _slots[4];
  void* _encoded = nullptr;
  Int64 _encodedSize = 0;
};

}  // namespace scenedoc
