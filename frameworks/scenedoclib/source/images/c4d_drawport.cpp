// The port base: buffer set-up, block copy, whole lines and pixel runs converted through the
// bitmap's pixel mode in chunks of 128 pixels.
#include "c4d_drawport.h"

#include <cstring>

#include "c4d_basebitmap.h"
#include "c4d_debug.h"
#include "c4d_memory.h"
#include "c4d_pixelformat.h"

namespace scenedoc {

namespace {

// Pixels per conversion chunk, and the temporary buffer that holds one chunk of the widest mode.
constexpr Int32 kChunk = 128;
// 128 * 16 = 2048 bytes, small enough for the stack; 16 bytes hold four Float32 components.
constexpr Int32 kChunkPixelBytes = kChunk * 16;

}  // namespace

void DrawPort::Free(DrawPort*& port) { DeleteObj(port); }

// Gives 0 without an owner or before the owner has set its mode; callers treat 0 as a refusal.
Int32 DrawPort::OwnerMode() const {
  const Int32 mode = _owner ? _owner->GetPixelMode() : 0;
  if (mode == 0) SCENEDOC_DEBUGSTOP("c4d_drawport.cpp");
  return mode;
}

// Copies without converting: depth and colour type must match, while a different size makes dest
// set itself up anew and lose its old pixels.
Bool DrawPort::CopyTo(DrawPort* dest) const {
  if (!dest || !_buffer) return false;
  if (dest->_depth != _depth || dest->_colourType != _colourType) {
    SCENEDOC_DEBUGSTOP("c4d_drawport.cpp");
    return false;
  }
  if ((dest->_width != _width || dest->_height != _height) && dest->Init(_width, _height) != 1) return false;
  // One block copy is enough because equal width and depth give both ports the same stride.
  const Int64 size = Int64(_height) * _stride;
  if (dest->_buffer && size > 0) std::memcpy(dest->_buffer, _buffer, size_t(size));
  return true;
}

void DrawPort::GetPixelVector(Int32 x, Int32 y, Float32& r, Float32& g, Float32& b) const {
  Int16 ri = 0, gi = 0, bi = 0;
  // The integer components are widened to Float32 without scaling.
  GetPixel(x, y, ri, gi, bi);
  r = ri;
  g = gi;
  b = bi;
}

Bool DrawPort::SetLine(Int32 y, const void* data, Int32 depth) {
  if (OwnerMode() == 0) return false;
  // The line must have the port's depth, except that a 32-bit port also takes 24-bit lines.
  if (depth != _depth && !(depth == 24 && _depth == 32)) return false;
  // A 32-bit line on an RGB port is packed RGB without alpha.
  const Int64 step = (_colourType == DRAWPORT_RGB && depth == 32) ? 3 : depth / 8;
  return SetLineRaw(0, y, _width, static_cast<const UChar*>(data), step, 0);
}

void DrawPort::GetPixelCnt(Int32 x, Int32 y, Int32 count, UChar* buffer, Int64 step, Int32 mode,
                           Int32 flags) const {
  const Int32 own = OwnerMode();
  if (own == 0) return;
  if (mode == own) {
    GetLineRaw(x, y, count, buffer, step, flags);
    return;
  }
  if ((mode & ~PixelMode::Alpha) == own) {
    // The own layout with alpha in front: the colour is copied raw behind a full alpha.
    if (flags & PIXELCNT_ALPHA) {
      GetLineRaw(x, y, count, buffer, step, flags);
      return;
    }
    const Int32 component = PixelModeComponentSize(mode);
    // Colour starts one component later, at buffer + 1 for 8-bit modes, while step remains the
    // caller's full pixel size. The gap in front of each pixel is then filled with opaque alpha.
    GetLineRaw(x, y, count, buffer + component, step, flags);
    UChar* p = buffer;
    for (Int32 i = 0; i < count; ++i, p += step) {
      switch (mode & PixelMode::DepthMask) {
        case PixelMode::Depth8: *p = 255; break;
        // Copied by memcpy because the caller's buffer and step need not be aligned for the type.
        case PixelMode::Depth16: { const UInt16 full = 65535; std::memcpy(p, &full, 2); break; }
        default: { const Float32 full = 1.0f; std::memcpy(p, &full, 4); break; }
      }
    }
    return;
  }
  if (mode == PixelMode::Alpha) {
    GetLineRaw(x, y, count, buffer, step, flags | PIXELCNT_ALPHA);
    return;
  }
  const Int32 ownSize = PixelModePixelSize(own);
  UChar temp[kChunkPixelBytes];
  while (count > 0) {
    // A run of 300 pixels is handled as 128, 128 and 44.
    const Int32 n = count < kChunk ? count : kChunk;
    GetLineRaw(x, y, n, temp, ownSize, flags);
    const Bool dither = (flags & PIXELCNT_DITHERING) != 0;
    // The low three bits of x and y select the place in an 8 by 8 dither pattern; as x advances
    // with each chunk, the pattern continues across chunk borders. A row of -1 turns dithering
    // off.
    ConvertLine(n, temp, ownSize, own, buffer, step, mode, dither ? (y & 7) : -1, x & 7);
    x += n;
    count -= n;
    buffer += Int64(n) * step;
  }
}

Bool DrawPort::SetPixelCnt(Int32 x, Int32 y, Int32 count, const UChar* buffer, Int64 step, Int32 mode,
                           Int32 flags) {
  const Int32 own = OwnerMode();
  if (own == 0) return false;
  if (mode == own) return SetLineRaw(x, y, count, buffer, step, flags);
  if (mode == PixelMode::Alpha) return SetLineRaw(x, y, count, buffer, step, flags | PIXELCNT_ALPHA);
  // A raw run leaves the count to SetLineRaw; here an empty run must be refused explicitly, or the
  // loop would be skipped and report success.
  if (count <= 0) return false;
  const Int32 ownSize = PixelModePixelSize(own);
  UChar temp[kChunkPixelBytes];
  while (count > 0) {
    const Int32 n = count < kChunk ? count : kChunk;
    const Bool dither = (flags & PIXELCNT_DITHERING) != 0;
    // A pair of modes without a converter fails before anything reaches the port.
    if (!ConvertLine(n, buffer, step, mode, temp, ownSize, own, dither ? (y & 7) : -1, x & 7)) return false;
    // A failure in a later chunk leaves the earlier chunks written.
    if (!SetLineRaw(x, y, n, temp, ownSize, flags)) return false;
    x += n;
    count -= n;
    buffer += Int64(n) * step;
  }
  return true;
}

IndependentDrawPort::~IndependentDrawPort() { IndependentDrawPort::FreeBuffer(); }

void IndependentDrawPort::FreeBuffer() { MemFree(_buffer); }

Int32 IndependentDrawPort::Init(Int32 width, Int32 height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (_depth < 1) {
    SCENEDOC_DEBUGSTOP("c4d_drawport.cpp");
    _depth = 16;
  }
  if (_colourType == DRAWPORT_REFUSED) {
    SCENEDOC_DEBUGSTOP("c4d_drawport.cpp");
    return -3;
  }
  // Rows are padded to whole 32-bit words: 33 pixels of 1 bit need (33 + 31) / 32 = 2 words, so 8
  // bytes.
  const Int64 stride = ((Int64(width) * _depth + 31) / 32) * 4;
  UChar* buffer = static_cast<UChar*>(MemAllocClear(Int64(height) * stride));
  // The old buffer is freed only after the new one exists, so running out of memory leaves the
  // port's pixels and size as they were.
  if (!buffer) return -3;
  FreeBuffer();
  _buffer = buffer;
  _width = width;
  _height = height;
  _stride = stride;
  return 1;
}

UChar* IndependentDrawPort::Row(Int32 y) const {
  // In a bottom-up port of height 10, row 0 is the last one in memory, 9 strides from the start.
  return _buffer + (BottomUp() ? Int64(_height - 1 - y) : Int64(y)) * _stride;
}

}  // namespace scenedoc
