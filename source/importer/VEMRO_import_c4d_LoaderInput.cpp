/*
 * Reads a byte file through one block-sized buffer and refuses whatever would pass a movable
 * limit. Start places the window, Refill slides it forward when a read needs more than is
 * buffered, and long reads and skips go past it. After each successful step the file itself stands
 * at _start + _fill, while the caller stands at _start + _pos. Until Start has run the limit is 0,
 * so nothing can be read.
 */
#include "VEMRO_import_c4d_LoaderInput.h"

#include <cstring>

using namespace scenedoc;

namespace {
const Int64 kBlockSize = cLoaderInput::BlockSize();
}

cLoaderInput::cLoaderInput(BaseFile* file)
    : _file(file), _buffer(new UChar[static_cast<size_t>(kBlockSize)]) {}

Int32 cLoaderInput::Error() const { return _file->GetError(); }

Bool cLoaderInput::Fail(Int32 code) {
  _file->SetError(code);
  return false;
}

Bool cLoaderInput::Start(Int64 position, Int64 limit, Int32 limitError) {
  _start = position;
  _fill = 0;
  _pos = 0;
  _limit = limit;
  _limitError = limitError;
  if (position < 0 || position > limit) return Fail(limitError);
  return _file->Seek(position, BASEFILE_SEEK_START);
}

Bool cLoaderInput::SetLimit(Int64 limit, Int32 limitError) {
  _limit = limit;
  _limitError = limitError;
  if (Position() > limit) return Fail(limitError);
  // The inline readers test only _fill, not the limit, so _fill must never reach beyond it.
  // Raising the limit needs no seek, as the file already stands at the buffer's end.
  if (_start + _fill > limit) {
    // The file sits past the dropped bytes; the next refill must start where the buffer ends.
    _fill = limit - _start;
    if (!_file->Seek(_start + _fill, BASEFILE_SEEK_START)) return false;
  }
  return true;
}

Bool cLoaderInput::Refill(Int64 need) {
  if (_file->GetError() != 0) return false;
  const Int64 kept = _fill - _pos;
  if (Position() + need > _limit) return Fail(_limitError);
  // With _start 0, _fill 262144 and _pos 262142, the two unread bytes move to the front, _start
  // becomes 262142 and 262142 more bytes are wanted; a limit of 300000 cuts that to 37856.
  if (kept > 0) std::memmove(_buffer.get(), _buffer.get() + _pos, static_cast<size_t>(kept));
  _start += _pos;
  _pos = 0;
  _fill = kept;
  Int64 want = kBlockSize - kept;
  const Int64 available = _limit - (_start + kept);
  if (want > available) want = available;
  if (want > 0) {
    if (_file->ReadBytes(_buffer.get() + kept, want) != want) return Fail(BASEFILE_ERROR_READ);
    _fill += want;
  }
  return _fill >= need;
}

Bool cLoaderInput::Read(void* dst, Int64 n) {
  if (n < 0) return Fail(-100);
  if (n > Left()) return Fail(_limitError);
  UChar* out = static_cast<UChar*>(dst);
  const Int64 buffered = _fill - _pos < n ? _fill - _pos : n;
  if (buffered > 0) {
    std::memcpy(out, _buffer.get() + _pos, static_cast<size_t>(buffered));
    _pos += buffered;
  }
  Int64 rest = n - buffered;
  if (rest == 0) return true;
  if (rest < kBlockSize) {
    // The buffer is used up here, so Refill keeps nothing and the rest begins at its first byte.
    if (!Refill(rest)) return false;
    std::memcpy(out + buffered, _buffer.get(), static_cast<size_t>(rest));
    _pos += rest;
    return true;
  }
  // Large blocks (image bytes) go straight from the file; the buffer is empty here.
  if (_file->GetError() != 0) return false;
  if (_file->ReadBytes(out + buffered, rest) != rest) return Fail(BASEFILE_ERROR_READ);
  _start += _fill + rest;
  _fill = 0;
  _pos = 0;
  return true;
}

Bool cLoaderInput::Skip(Int64 n) {
  if (n < 0) return Fail(-100);
  if (n > Left()) return Fail(_limitError);
  const Int64 buffered = _fill - _pos;
  if (n <= buffered) {
    _pos += n;
    return true;
  }
  // Taken before the resets below, because Position() is computed from them.
  const Int64 target = Position() + n;
  _start = target;
  _fill = 0;
  _pos = 0;
  return _file->Seek(target, BASEFILE_SEEK_START);
}

Bool cLoaderInput::ReadFloat32(Float32* v) {
  UInt32 u;
  if (!ReadUInt32(&u)) return false;
  std::memcpy(v, &u, sizeof u);
  return true;
}

Bool cLoaderInput::ReadFloat64(Float64* v) {
  if (_fill - _pos < 8 && !Refill(8)) return false;
  *v = LoadFloat64(_buffer.get() + _pos);
  _pos += 8;
  return true;
}
