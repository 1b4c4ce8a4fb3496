// Little-endian reading of the scene file through the host's byte file, in blocks. The reader
// takes millions of four-byte values; one call into the byte file per value would cost more than
// the parsing. Every read is checked against a limit: the end of the file for the header and the
// trailer, the start of the trailer for the body, so nothing past the data is ever taken.
#pragma once

#include <cstring>
#include <memory>

#include "c4d_basefile.h"
#include "scenedoc_types.h"

class cLoaderInput {
 public:
  explicit cLoaderInput(scenedoc::BaseFile* file);

  // Positions the input; reads that would pass limit fail and store limitError in the file.
  scenedoc::Bool Start(scenedoc::Int64 position, scenedoc::Int64 limit, scenedoc::Int32 limitError);
  scenedoc::Int64 Position() const { return _start + _pos; }
  scenedoc::Int64 Left() const { return _limit - Position(); }

  // The file's error code; 0 while every read succeeded.
  scenedoc::Int32 Error() const;
  // Stores an error in the file (an earlier one is kept); always false.
  scenedoc::Bool Fail(scenedoc::Int32 code);
  // Fails as a read past the limit does.
  scenedoc::Bool FailLimit() { return Fail(_limitError); }
  // Moves the limit; bytes already buffered beyond it are dropped.
  scenedoc::Bool SetLimit(scenedoc::Int64 limit, scenedoc::Int32 limitError);

  scenedoc::Bool Read(void* dst, scenedoc::Int64 n);
  scenedoc::Bool Skip(scenedoc::Int64 n);
  scenedoc::Bool ReadBool(scenedoc::Bool* v) {
    if (_fill - _pos < 1 && !Refill(1)) return false;
    *v = _buffer[static_cast<size_t>(_pos++)] != 0;
    return true;
  }
  scenedoc::Bool ReadUInt32(scenedoc::UInt32* v) {
    if (_fill - _pos < 4 && !Refill(4)) return false;
    *v = Load32(_buffer.get() + _pos);
    _pos += 4;
    return true;
  }
  scenedoc::Bool ReadInt32(scenedoc::Int32* v) {
    scenedoc::UInt32 u;
    if (!ReadUInt32(&u)) return false;
    *v = static_cast<scenedoc::Int32>(u);
    return true;
  }
  scenedoc::Bool ReadFloat32(scenedoc::Float32* v);
  scenedoc::Bool ReadFloat64(scenedoc::Float64* v);

  // Bulk decoding: makes n bytes readable at Cursor(). Bytes that would pass the limit, or more
  // than one block, give false without an error, so the caller can fall back to single reads
  // and fail exactly where they fail; a failed file read stores its error as usual.
  scenedoc::Bool Buffer(scenedoc::Int64 n) {
    if (_fill - _pos >= n) return true;
    if (n > BlockSize() || n > Left()) return false;
    return Refill(n);
  }
  const scenedoc::UChar* Cursor() const { return _buffer.get() + _pos; }
  // Consumes n bytes made readable by Buffer.
  void Advance(scenedoc::Int64 n) { _pos += n; }
  static scenedoc::Int64 BlockSize() { return scenedoc::Int64(1) << 18; }

  static scenedoc::UInt32 Load32(const scenedoc::UChar* p) {
    return static_cast<scenedoc::UInt32>(p[0]) | (static_cast<scenedoc::UInt32>(p[1]) << 8) |
           (static_cast<scenedoc::UInt32>(p[2]) << 16) | (static_cast<scenedoc::UInt32>(p[3]) << 24);
  }
  static scenedoc::Int32 LoadInt32(const scenedoc::UChar* p) {
    return static_cast<scenedoc::Int32>(Load32(p));
  }
  static scenedoc::Float64 LoadFloat32(const scenedoc::UChar* p) {
    const scenedoc::UInt32 u = Load32(p);
    scenedoc::Float32 f;
    std::memcpy(&f, &u, sizeof f);
    return f;
  }
  static scenedoc::Float64 LoadFloat64(const scenedoc::UChar* p) {
    const scenedoc::UInt64 u = static_cast<scenedoc::UInt64>(Load32(p)) |
                               (static_cast<scenedoc::UInt64>(Load32(p + 4)) << 32);
    scenedoc::Float64 f;
    std::memcpy(&f, &u, sizeof f);
    return f;
  }

 private:
  // Makes at least need (at most the block size) bytes available.
  scenedoc::Bool Refill(scenedoc::Int64 need);

  scenedoc::BaseFile* _file;
  // Left uninitialised: every byte is read from the file before it is looked at.
  std::unique_ptr<scenedoc::UChar[]> _buffer;
  scenedoc::Int64 _start = 0;  // file offset of _buffer[0]
  scenedoc::Int64 _fill = 0;   // valid bytes in the buffer
  scenedoc::Int64 _pos = 0;    // next byte in the buffer
  scenedoc::Int64 _limit = 0;
  scenedoc::Int32 _limitError = -100;
};
