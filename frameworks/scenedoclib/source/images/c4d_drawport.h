// DrawPort: the pixel storage of one bitmap, in one of seven fixed formats. Rows are padded to
// 4 bytes so a whole image copies as one block; pixel runs are converted between the caller's
// pixel mode and the bitmap's own on the way. Ports never check coordinates: the bitmap does.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseBitmap;

// Colour types of a port.
enum : Int32 {
  DRAWPORT_GREY = 1,
  DRAWPORT_RGB = 2,
  DRAWPORT_REFUSED = 3,  // a type that Init refuses
};

class DrawPort {
 public:
  virtual ~DrawPort() = default;
  DrawPort(const DrawPort&) = delete;
  DrawPort& operator=(const DrawPort&) = delete;

  // A new port of the format (colour type 4 counts as RGB); null for a grey depth other than 8,
  // 16 and 32 or when out of memory. Other RGB depths are reported and give a 24-bit port.
  static DrawPort* Create(Int32 colourType, Int32 depth);
  // Frees the port and sets the pointer to null.
  static void Free(DrawPort*& port);

  // Image results 1 (done) or -3.
  virtual Int32 Init(Int32 width, Int32 height) = 0;
  virtual void FreeBuffer() {}
  // Same format: copies the whole buffer (resizing the destination when needed).
  virtual Bool CopyTo(DrawPort* dest) const;
  // Fills the whole destination with a scaled copy of this port.
  virtual void ScaleTo(DrawPort* dest, Int32 brightness, Bool smooth, Bool stretch) const;
  // Per-pixel access on a 0 to 255 scale; RGB formats take r, g, b, grey formats v.
  virtual Bool SetPixel(Int32 x, Int32 y, Int32 r, Int32 g, Int32 b, Int32 v) = 0;
  virtual void GetPixel(Int32 x, Int32 y, Int16& r, Int16& g, Int16& b) const = 0;
  virtual void GetPixelVector(Int32 x, Int32 y, Float32& r, Float32& g, Float32& b) const;
  // One whole row in the port's own format (depth 24 is accepted on a 32-bit RGB port).
  virtual Bool SetLine(Int32 y, const void* data, Int32 depth);
  // A run of pixels in the caller's pixel mode, step bytes apart.
  virtual Bool SetPixelCnt(Int32 x, Int32 y, Int32 count, const UChar* buffer, Int64 step, Int32 mode, Int32 flags);
  virtual void GetPixelCnt(Int32 x, Int32 y, Int32 count, UChar* buffer, Int64 step, Int32 mode, Int32 flags) const;
  // A run of pixels in the port's own format; flag PIXELCNT_ALPHA copies one alpha byte per pixel.
  virtual Bool SetLineRaw(Int32 x, Int32 y, Int32 count, const UChar* data, Int64 step, Int32 flags) = 0;
  virtual void GetLineRaw(Int32 x, Int32 y, Int32 count, UChar* data, Int64 step, Int32 flags) const = 0;

  Int32 GetWidth() const { return _width; }
  Int32 GetHeight() const { return _height; }
  Int32 GetDepth() const { return _depth; }
  Int64 GetStride() const { return _stride; }
  Int32 GetColourType() const { return _colourType; }
  const UChar* GetBuffer() const { return _buffer; }
  void SetOwner(const BaseBitmap* owner) { _owner = owner; }

 protected:
  DrawPort(Int32 colourType, Int32 depth) : _depth(depth), _colourType(colourType) {}
  // The owner's pixel mode; 0 (reported) without one.
  Int32 OwnerMode() const;

  Int32 _width = 0;
  Int32 _height = 0;
  Int32 _depth = 0;
  Int64 _stride = 0;
  UChar* _buffer = nullptr;
  Int32 _colourType = 0;
  const BaseBitmap* _owner = nullptr;
};

// A port that owns its buffer.
class IndependentDrawPort : public DrawPort {
 public:
  ~IndependentDrawPort() override;
  Int32 Init(Int32 width, Int32 height) override;
  void FreeBuffer() override;
  Bool SetPixel(Int32, Int32, Int32, Int32, Int32, Int32) override { return false; }
  void GetPixel(Int32, Int32, Int16&, Int16&, Int16&) const override {}

 protected:
  using DrawPort::DrawPort;
  // Start of row y: bottom-up formats count rows from the end of the buffer.
  UChar* Row(Int32 y) const;
  virtual Bool BottomUp() const { return false; }
};

}  // namespace scenedoc
