// BaseBitmap: image set-up, coordinate-checked pixel access, alpha channels, copies and encoded bytes.
#include "c4d_basebitmap.h"

#include <cstring>

#include "c4d_debug.h"
#include "c4d_drawport.h"
#include "c4d_memory.h"
#include "c4d_pixelformat.h"

namespace scenedoc {

// Manages one image whose pixels live in an owned draw port, while its alpha channels are further
// BaseBitmap objects held in slots. InitType builds the port and derives the pixel mode from it;
// the port asks its owner for that mode when it converts pixels, so pixel access needs a
// successful InitType first. Coordinates are checked here before a call reaches the port. The
// encoded bytes share one buffer with two meanings: without a port they are the image itself, with
// a port they are only the source of its pixels and are dropped by Touch.
BaseBitmap::BaseBitmap() = default;

BaseBitmap::~BaseBitmap() { FreeImageData(); }

Int32 BaseBitmap::Init(Int32 width, Int32 height, Int32 depth, Int32 flags) {
  const Int32 type = (flags & INITBITMAPFLAGS_REFUSED) ? DRAWPORT_REFUSED
                     : (flags & INITBITMAPFLAGS_GREY)  ? DRAWPORT_GREY
                                                       : DRAWPORT_RGB;
  return InitType(width, height, depth, type);
}

// The old image is released before the arguments are checked, so a failed call leaves the bitmap
// without pixels, channels or encoded bytes. Sides below 1 become 1, and an unsupported depth such
// as 40 becomes 16.
Int32 BaseBitmap::InitType(Int32 width, Int32 height, Int32 depth, Int32 colourType) {
  FreeImageData();
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (width > BITMAP_MAX_SIZE || height > BITMAP_MAX_SIZE) return IMAGERESULT_WRONGTYPE;
  if ((depth < 1 || depth > 32) && depth != 48 && depth != 96) {
    SCENEDOC_DEBUGSTOP("c4d_basebitmap.cpp");
    depth = 16;
  }
  DrawPort* port = DrawPort::Create(colourType, depth);
  if (!port) return IMAGERESULT_OUTOFMEMORY;
  // The port reads its pixel mode through the owner, so without this its line and run access would
  // find no mode and refuse.
  port->SetOwner(this);
  if (port->Init(width, height) != IMAGERESULT_OK) {
    DrawPort::Free(port);
    return IMAGERESULT_OUTOFMEMORY;
  }
  // The port is stored only after its Init succeeded, so a port without a buffer is never
  // reachable through the bitmap.
  _port = port;
  // The mode follows the depth the port reports, not the argument. A grey port of depth 8 gives
  // Grey, 16 gives Grey16 and any other depth GreyFloat; a colour port of depth 24 gives Rgb, 48
  // gives Rgb16 and 96 RgbFloat.
  const Int32 d = port->GetDepth();
  if (port->GetColourType() == DRAWPORT_GREY) {
    _mode = d == 8 ? PixelMode::Grey : d == 16 ? PixelMode::Grey16 : PixelMode::GreyFloat;
  } else {
    _mode = d == 48 ? PixelMode::Rgb16 : d == 96 ? PixelMode::RgbFloat : PixelMode::Rgb;
  }
  return IMAGERESULT_OK;
}

void BaseBitmap::FreeImageData() {
  for (Slot& slot : _slots) {
    DeleteObj(slot.channel);
    slot.internal = false;
  }
  DrawPort::Free(_port);
  DropEncoded();
}

void BaseBitmap::DropEncoded() {
  MemFree(_encoded);
  _encodedSize = 0;
}

void BaseBitmap::Touch() {
  // Without a port the encoded bytes are the only form of the image, so they must stay.
  if (_port) DropEncoded();
}

Int32 BaseBitmap::GetWidth() const { return _port ? _port->GetWidth() : 0; }

Int32 BaseBitmap::GetHeight() const { return _port ? _port->GetHeight() : 0; }

Bool BaseBitmap::SetLine(Int32 y, const void* data, Int32 depth) {
  if (!_port || _port->GetWidth() <= 0 || y < 0 || y >= _port->GetHeight() || !data) return false;
  // Runs before the write, so the encoded source is gone even if the port then refuses the line.
  Touch();
  return _port->SetLine(y, data, depth);
}

namespace {

// A run of count pixels from (x, y) lies inside the port.
Bool RunInside(const DrawPort* port, Int32 x, Int32 y, Int32 count) {
  if (!port || count <= 0) return false;
  if (x < 0 || x >= port->GetWidth() || y < 0 || y >= port->GetHeight()) return false;
  // The sum is taken in 64 bits so that a huge count cannot wrap. With width 100 and x 90, a count
  // of 10 ends at 99 and passes, while 11 ends at 100 and fails.
  return Int64(x) + count - 1 < port->GetWidth();
}

}  // namespace

Bool BaseBitmap::SetPixelCnt(Int32 x, Int32 y, Int32 count, const UChar* buffer, Int64 step, Int32 mode,
                             Int32 flags) {
  if (!RunInside(_port, x, y, count) || !buffer) return false;
  Touch();
  return _port->SetPixelCnt(x, y, count, buffer, step, mode, flags);
}

void BaseBitmap::GetPixelCnt(Int32 x, Int32 y, Int32 count, UChar* buffer, Int64 step, Int32 mode,
                             Int32 flags) const {
  if (!RunInside(_port, x, y, count) || !buffer) return;
  _port->GetPixelCnt(x, y, count, buffer, step, mode, flags);
}

Bool BaseBitmap::SetAlphaPixel(BaseBitmap* channel, Int32 x, Int32 y, Int32 value) {
  if (!channel || !RunInside(channel->_port, x, y, 1)) return false;
  return channel->_port->SetPixel(x, y, value, value, value, value);
}

void BaseBitmap::GetAlphaPixel(BaseBitmap* channel, Int32 x, Int32 y, Int16* value) const {
  if (!channel || !value || !RunInside(channel->_port, x, y, 1)) return;
  // The port returns three components; for a grey channel the first is enough and the other two
  // are discarded.
  Int16 g = 0, b = 0;
  channel->_port->GetPixel(x, y, *value, g, b);
}

Bool BaseBitmap::SetAlphaPixelCnt(Int32 x, Int32 y, Int32 count, const UChar* buffer, Int64 step,
                                  BaseBitmap* channel) {
  if (!_port || !channel || !RunInside(channel->_port, x, y, count) || !buffer) return false;
  return channel->_port->SetPixelCnt(x, y, count, buffer, step, PixelMode::Grey, 0);
}

void BaseBitmap::GetAlphaPixelCnt(Int32 x, Int32 y, Int32 count, UChar* buffer, Int64 step,
                                  BaseBitmap* channel) const {
  if (!_port || !channel) return;
  channel->GetPixelCnt(x, y, count, buffer, step, PixelMode::Grey, 0);
}

BaseBitmap* BaseBitmap::AddChannel(Bool internal) {
  if (!_port) return nullptr;
  // The channel's component depth follows the parent's.
  const Int32 depth = _port->GetDepth();
  const Bool grey = _port->GetColourType() == DRAWPORT_GREY;
  // RGB at 48 bits and grey at 16 give a 16-bit channel, RGB at 96 and grey at 32 a 32-bit one.
  // RGB at 24 or 32 bits gives 8, which is why the colour type is tested along with the depth.
  const Int32 channelDepth = (depth == 48 || (grey && depth == 16))   ? 16
                             : (depth == 96 || (grey && depth == 32)) ? 32
                                                                      : 8;
  for (Slot& slot : _slots) {
    if (slot.channel) continue;
    slot.channel = NewObj<BaseBitmap>();
    if (!slot.channel) return nullptr;
    if (slot.channel->InitType(GetWidth(), GetHeight(), channelDepth, DRAWPORT_GREY) != IMAGERESULT_OK) {
      // The slot is emptied again so that a later call can use it.
      DeleteObj(slot.channel);
      return nullptr;
    }
    slot.internal = internal;
    Touch();
    return slot.channel;
  }
  return nullptr;
}

// Only a channel found in this bitmap's slots is deleted, and the caller's pointer is invalid
// afterwards. Null returns early because it would match an empty slot.
void BaseBitmap::FreeChannel(BaseBitmap* channel) {
  if (!channel) return;
  for (Slot& slot : _slots) {
    if (slot.channel != channel) continue;
    DeleteObj(slot.channel);
    slot.internal = false;
    Touch();
    return;
  }
}

BaseBitmap* BaseBitmap::GetInternalChannel() const {
  for (const Slot& slot : _slots) {
    if (slot.channel && slot.internal) return slot.channel;
  }
  for (const Slot& slot : _slots) {
    if (slot.channel) return slot.channel;
  }
  return nullptr;
}

Int32 BaseBitmap::GetChannelCount() const {
  Int32 n = 0;
  for (const Slot& slot : _slots) n += slot.channel ? 1 : 0;
  return n;
}

// Counts filled slots, not slot positions: with slots 0 and 2 filled, n = 1 gives the channel in
// slot 2. A number past the last channel gives null.
BaseBitmap* BaseBitmap::GetChannelNum(Int32 n) const {
  for (const Slot& slot : _slots) {
    if (!slot.channel) continue;
    if (n-- == 0) return slot.channel;
  }
  return nullptr;
}

// An image held only as encoded bytes goes through SetData, and an empty one empties dest.
// Otherwise dest is rebuilt in the same size and format, then pixels, channels and encoded source
// follow. A failure midway can leave dest partly filled.
Bool BaseBitmap::CopyTo(BaseBitmap* dest) const {
  if (!dest) return false;
  if (dest == this) return true;
  if (!_port) {
    if (_encoded && _encodedSize > 0) return dest->SetData(_encoded, _encodedSize) == IMAGERESULT_OK;
    dest->FreeImageData();
    return true;
  }
  if (dest->InitType(GetWidth(), GetHeight(), _port->GetDepth(), _port->GetColourType()) != IMAGERESULT_OK ||
      !_port->CopyTo(dest->_port)) {
    return false;
  }
  // Channels keep their slot position, gaps included, and are copied through CopyTo themselves, so
  // their own channels and bytes come along.
  for (Int32 i = 0; i < 4; ++i) {
    dest->_slots[i].internal = _slots[i].internal;
    if (!_slots[i].channel) continue;
    if (!dest->_slots[i].channel) dest->_slots[i].channel = NewObj<BaseBitmap>();
    if (!dest->_slots[i].channel || !_slots[i].channel->CopyTo(dest->_slots[i].channel)) return false;
  }
  // Pixels decoded from encoded bytes take their source along.
  if (_encoded && _encodedSize > 0) return dest->SetEncodedSource(_encoded, _encodedSize) == IMAGERESULT_OK;
  return true;
}

BaseBitmap* BaseBitmap::GetClone() const {
  BaseBitmap* clone = NewObj<BaseBitmap>();
  // Returning null after a failed copy depends on DeleteObj clearing the pointer it is given.
  if (clone && !CopyTo(clone)) DeleteObj(clone);
  return clone;
}

Int32 BaseBitmap::SetData(const void* bytes, Int64 size) {
  // The old buffer is freed before the new bytes are read, so bytes must not point into this
  // bitmap's own encoded data, such as the pointer GetData returns.
  FreeImageData();
  if (!bytes || size <= 0) return IMAGERESULT_NODATA;
  _encoded = MemAlloc(size);
  if (!_encoded) return IMAGERESULT_OUTOFMEMORY;
  std::memcpy(_encoded, bytes, size_t(size));
  _encodedSize = size;
  return IMAGERESULT_OK;
}

// The pointer stays owned by the bitmap and is valid only until the encoded bytes are dropped or
// replaced.
void BaseBitmap::GetData(const void*& bytes, Int64& size) const {
  bytes = _encodedSize > 0 ? _encoded : nullptr;
  size = bytes ? _encodedSize : 0;
}

// Must follow the pixel set-up, since InitType discards encoded bytes and a bitmap without a port
// is refused here. The previous source is dropped even when the new one is refused.
Int32 BaseBitmap::SetEncodedSource(const void* bytes, Int64 size) {
  DropEncoded();
  if (!bytes || size <= 0 || !_port) return IMAGERESULT_NODATA;
  _encoded = MemAlloc(size);
  if (!_encoded) return IMAGERESULT_OUTOFMEMORY;
  std::memcpy(_encoded, bytes, size_t(size));
  _encodedSize = size;
  return IMAGERESULT_OK;
}

}  // namespace scenedoc
