// HyperFile lifecycle, header, byte helpers, chunks and skipping.
#include "c4d_hyperfile.h"

#include "c4d_debug.h"
#include "c4d_hyperfile_format.h"
#include "c4d_link_translation.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

constexpr Int32 kReportLine = 175;
constexpr const char* kHyperFileSource = "c4d_hyperfile";

}  // namespace

HyperFile::HyperFile(BaseDocument* document) : _document(document) {
  // A constructor cannot report a failed allocation, so Open tests the pointer and fails with the
  // memory error.
  _linkTranslation = NewObj<LinkTranslation>();
}

HyperFile::~HyperFile() {
  DeleteObj(_linkTranslation);
  _file.Close();
}

// Overwrites whatever error is set, unlike Fail, which keeps the first one.
void HyperFile::SetError(Int32 error) {
  _error = error;
  if (error != 0) DebugStop(kReportLine, kHyperFileSource);
}

// Returns false so that callers can fail and leave in one statement. A later failure is still
// reported through DebugStop but does not replace the first code.
Bool HyperFile::Fail(Int32 error) {
  if (_error == 0) _error = error;
  DebugStop(kReportLine, kHyperFileSource);
  return false;
}

Bool HyperFile::EnterNesting() {
  if (_error != 0) return false;
  // With 256 levels entered, the next call fails and leaves the counter alone, so a caller that
  // gets false must not call LeaveNesting.
  if (_nesting >= HYPERFILE_MAX_DEPTH) return Fail(HYPERFILE_ERROR_FORMAT);
  ++_nesting;
  return true;
}

Int64 HyperFile::GetPosition() { return _file.GetPosition(); }

Int64 HyperFile::GetBytesLeft() {
  if (_mode == HYPERFILE_MODE_WRITE) return 0;
  const Int64 left = _fileLength - _file.GetPosition();
  return left > 0 ? left : 0;
}

void HyperFile::SetReadProgressCallback(HyperFileReadProgress callback, void* userData) {
  _readProgress = callback;
  _readProgressData = userData;
}

void HyperFile::SetWriteProgressCallback(HyperFileWriteProgress callback, void* userData) {
  _writeProgress = callback;
  _writeProgressData = userData;
}

void HyperFile::StepRead() {
  // Limits the callback to about 500 calls if steps keep pace with bytes. A file of 1,000,000
  // bytes reports on step 2001 and then every 2000 steps, because the count restarts at 1. Below
  // 500 bytes the quotient is 0 and every step reports.
  if (_readProgress && _fileLength > 0 && _progressCount >= _fileLength / 500) {
    _readProgress(Int32(Float64(_file.GetPosition()) * 100.0 / Float64(_fileLength)), _readProgressData);
    _progressCount = 0;
  }
  ++_progressCount;
}

void HyperFile::StepWrite() {
  if (_writeProgress && _progressCount == 50000) {
    // The final length is unknown while writing, so the callback gets the byte position instead of
    // a percentage.
    _writeProgress(_file.GetPosition(), _writeProgressData);
    _progressCount = 0;
  }
  ++_progressCount;
}

void HyperFile::StepRead(Int64 n) {
  // Without a callback a step only counts.
  if (!_readProgress) {
    _progressCount += n;
    return;
  }
  // Single steps let a batch that passes the threshold several times report each time.
  for (Int64 i = 0; i < n; ++i) StepRead();
}

void HyperFile::StepWrite(Int64 n) {
  if (!_writeProgress) {
    _progressCount += n;
    return;
  }
  for (Int64 i = 0; i < n; ++i) StepWrite();
}

// --- Open and close

Bool HyperFile::Open(Int32 ident, const Filename& name, Int32 mode, Int32 errorDialog) {
  // Folding the write-new mode into plain write lets later checks compare against one value; the
  // byte file below still receives the mode as passed.
  _mode = mode == HYPERFILE_MODE_WRITENEW ? HYPERFILE_MODE_WRITE : mode;
  _error = 0;
  _fileLength = 0;
  _progressCount = 0;
  _chunkDepth = 0;
  _nesting = 0;
  if (_file.IsOpen()) _file.Close();

  if (!_linkTranslation || !_linkTranslation->Init()) return Fail(HYPERFILE_ERROR_MEMORY);

  if (!_file.Open(name, mode, errorDialog, BASEFILE_BYTEORDER_BIG, BASEFILE_TYPE_SCENE, BASEFILE_CREATOR)) {
    const Int32 code = _file.GetError();
    // A code of 0 would read as no error, so a fixed code takes its place. The byte helpers below
    // do the same.
    return Fail(code != 0 ? code : BASEFILE_ERROR_OPEN);
  }

  const Bool ok = _mode == HYPERFILE_MODE_WRITE ? WriteHeader(ident) : ReadHeader(ident);
  if (!ok) {
    _file.Close();
    _error = 0;  // the header failure below replaces whatever the byte file reported
    return Fail(HYPERFILE_ERROR_FORMAT);
  }
  return true;
}

Bool HyperFile::WriteHeader(Int32 ident) {
  // This form is only eight bytes, the magic and a zero, with no version or precision byte; the
  // magic alone tells the reader that reals are single precision. The normal header takes 13
  // bytes.
  if (ident == HYPERFILE_IDENT_SPECIAL) {
    _singlePrecision = true;
    return PutRawInt32(HYPERFILE_MAGIC_X) && PutRawInt32(0);
  }
  _singlePrecision = false;
  const UChar precision = 0;
  return PutRawInt32(HYPERFILE_MAGIC) && PutRawInt32(ident) && PutRawInt32(HYPERFILE_VERSION) &&
         PutBytes(&precision, 1);
}

Bool HyperFile::ReadHeader(Int32 ident) {
  _fileLength = _file.GetLength();
  if (_fileLength <= 0) return false;
  Int32 magic = 0, stored = 0;
  if (!GetRawInt32(magic) || !GetRawInt32(stored)) return false;
  switch (magic) {
    case HYPERFILE_MAGIC_6:
    case HYPERFILE_MAGIC_8:
    case HYPERFILE_MAGIC_A:
    case HYPERFILE_MAGIC_X: _singlePrecision = true; break;
    case HYPERFILE_MAGIC_Y: _singlePrecision = false; break;
    // Precision is not settled by this magic; it comes from the byte read after the version below.
    case HYPERFILE_MAGIC: break;
    default: return false;
  }
  if (stored != ident) return false;
  if (magic == HYPERFILE_MAGIC) {
    Int32 version = 0;
    UChar precision = 0;
    if (!GetRawInt32(version) || !GetBytes(&precision, 1)) return false;
    _fileVersion = version;
    _singlePrecision = precision != 0;
  }
  return true;
}

Bool HyperFile::Close() { return _file.Close(); }

// --- Byte helpers

Bool HyperFile::PutBytes(const void* src, Int64 n) {
  if (_error != 0) return false;
  if (n <= 0) return true;
  if (!_file.WriteBytes(src, n)) {
    const Int32 code = _file.GetError();
    return Fail(code != 0 ? code : BASEFILE_ERROR_WRITE);
  }
  return true;
}

Bool HyperFile::GetBytes(void* dst, Int64 n) {
  if (_error != 0) return false;
  if (n <= 0) return true;
  if (_file.ReadBytes(dst, n) != n) {
    const Int32 code = _file.GetError();
    return Fail(code != 0 ? code : BASEFILE_ERROR_READ);
  }
  return true;
}

// Tests a length before it is used. While writing, GetBytesLeft is 0, so any positive length
// fails.
Bool HyperFile::CheckAhead(Int64 n) {
  if (_error != 0) return false;
  if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  // A length that runs past the end is what a short read would report.
  if (n > GetBytesLeft()) return Fail(BASEFILE_ERROR_READ);
  return true;
}

Bool HyperFile::SkipBytes(Int64 n) {
  if (!CheckAhead(n)) return false;
  if (n == 0) return true;
  if (!_file.Seek(n, BASEFILE_SEEK_RELATIVE)) {
    const Int32 code = _file.GetError();
    return Fail(code != 0 ? code : BASEFILE_ERROR_SEEK);
  }
  return true;
}

Bool HyperFile::PutTag(Int32 tag) {
  const UChar byte = UChar(tag);
  return PutBytes(&byte, 1);
}

Bool HyperFile::ExpectTag(Int32 tag, Int32 alternative, Int32* found) {
  if (_error != 0) return false;
  Int32 read = 0;
  if (!ReadTag(read)) return false;
  // The tag is handed out even when it does not match, and its byte stays consumed either way.
  if (found) *found = read;
  if (read != tag && (alternative == 0 || read != alternative)) return Fail(HYPERFILE_ERROR_FORMAT);
  return true;
}

Bool HyperFile::PutRawInt32(Int32 v) {
  UChar b[4];
  HyperFileStore32(b, UInt32(v));
  return PutBytes(b, 4);
}

Bool HyperFile::GetRawInt32(Int32& v) {
  UChar b[4];
  if (!GetBytes(b, 4)) return false;
  v = Int32(HyperFileLoad32(b));
  return true;
}

Bool HyperFile::PutRawInt64(Int64 v) {
  UChar b[8];
  HyperFileStore64(b, UInt64(v));
  return PutBytes(b, 8);
}

Bool HyperFile::GetRawInt64(Int64& v) {
  UChar b[8];
  if (!GetBytes(b, 8)) return false;
  v = Int64(HyperFileLoad64(b));
  return true;
}

Bool HyperFile::PutFloat32(Float32 v) {
  v = HyperFileCleanFloat32(v);
  UInt32 bits;
  // Copying the bits into an integer lets the byte-order helper store them without breaking the
  // aliasing rules that a pointer cast would.
  std::memcpy(&bits, &v, 4);
  UChar b[4];
  HyperFileStore32(b, bits);
  return PutBytes(b, 4);
}

Bool HyperFile::GetFloat32(Float32& v) {
  UChar b[4];
  if (!GetBytes(b, 4)) return false;
  const UInt32 bits = HyperFileLoad32(b);
  std::memcpy(&v, &bits, 4);
  v = HyperFileCleanFloat32(v);
  return true;
}

Bool HyperFile::PutFloat64(Float64 v) {
  v = HyperFileCleanFloat64(v);
  UInt64 bits;
  std::memcpy(&bits, &v, 8);
  UChar b[8];
  HyperFileStore64(b, bits);
  return PutBytes(b, 8);
}

Bool HyperFile::GetFloat64(Float64& v) {
  UChar b[8];
  if (!GetBytes(b, 8)) return false;
  const UInt64 bits = HyperFileLoad64(b);
  std::memcpy(&v, &bits, 8);
  v = HyperFileCleanFloat64(v);
  return true;
}

// The file's precision, not the type in memory, sets the stored width, so PutReal and GetReal must
// see the same flag or the stream shifts by four bytes per real.
Bool HyperFile::PutReal(Float v) { return _singlePrecision ? PutFloat32(Float32(v)) : PutFloat64(v); }

Bool HyperFile::GetReal(Float& v) {
  if (!_singlePrecision) return GetFloat64(v);
  Float32 f = 0.0f;
  if (!GetFloat32(f)) return false;
  v = f;
  return true;
}

// --- Chunks

Bool HyperFile::WriteChunkStart(Int32 id, Int32 level) {
  // Id and level follow the tag as raw words without tags of their own, nine bytes in all; ReadTag
  // and then ReadChunkHeader take them back.
  if (!PutTag(HyperFileTag::ChunkStart) || !PutRawInt32(id) || !PutRawInt32(level)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::WriteChunkEnd() {
  if (!PutTag(HyperFileTag::ChunkEnd)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadTag(Int32& tag) {
  UChar byte = 0;
  if (_file.ReadBytes(&byte, 1) != 1) {
    if (_error == 0) {
      const Int32 code = _file.GetError();
      Fail(code != 0 ? code : BASEFILE_ERROR_READ);
    }
    return false;
  }
  tag = byte;
  // Depth is counted only here, so a chunk tag read by other means would leave GetChunkDepth
  // wrong.
  if (tag == HyperFileTag::ChunkStart) ++_chunkDepth;
  if (tag == HyperFileTag::ChunkEnd) --_chunkDepth;
  return true;
}

Bool HyperFile::ReadChunkHeader(Int32& id, Int32& level) {
  if (_error != 0) return false;
  return GetRawInt32(id) && GetRawInt32(level);
}

// Consumes nothing: ReadTag has already taken the end tag, and this only checks the state.
Bool HyperFile::ReadChunkEnd() {
  if (_error != 0) return false;
  if (_mode == HYPERFILE_MODE_WRITE) return Fail(HYPERFILE_ERROR_CHUNKEND_WRITEMODE);
  return true;
}

Bool HyperFile::ReadValueTag(Int32 tag) { return ExpectTag(tag, 0, nullptr); }

Bool HyperFile::SkipValue(Int32 tag) {
  if (_error != 0) return false;
  const Int64 real = _singlePrecision ? 4 : 8;
  Int64 n = 0;
  switch (tag) {
    // Covers just the id and level; the chunk's contents follow as items of their own.
    case HyperFileTag::ChunkStart: n = 8; break;
    case HyperFileTag::ChunkEnd: n = 0; break;
    case HyperFileTag::Int8:
    case HyperFileTag::UInt8:
    case HyperFileTag::Bool: n = 1; break;
    case HyperFileTag::Int16:
    case HyperFileTag::UInt16: n = 2; break;
    case HyperFileTag::Int32:
    case HyperFileTag::UInt32:
    case HyperFileTag::Float32: n = 4; break;
    case HyperFileTag::Int64:
    case HyperFileTag::UInt64:
    case HyperFileTag::Float64: n = 8; break;
    case HyperFileTag::Real: n = real; break;
    case HyperFileTag::Time: n = 2 * real; break;
    case HyperFileTag::Vector: n = 3 * real; break;
    case HyperFileTag::Vector64: n = 24; break;
    // Twelve reals: 48 bytes in a single-precision file, 96 in a double-precision one.
    case HyperFileTag::Matrix: n = 12 * real; break;
    case HyperFileTag::Matrix64: n = 96; break;
    case HyperFileTag::Vector32: n = 12; break;
    case HyperFileTag::Matrix32: n = 48; break;
    case HyperFileTag::LargeMemory:
      if (!GetRawInt64(n)) return false;
      break;
    case HyperFileTag::Array: {
      // The same header the array reader takes, so old files skip their arrays correctly too.
      Int32 type = 0;
      if (!GetArrayHeader(type, n)) return false;
      break;
    }
    default: {
      // Tags 128 to 138 share one layout, a 4-byte length and then the payload. Any other tag
      // reaching this point has no known size, so nothing after it could be found.
      if (tag < HyperFileTag::Memory || tag > HyperFileTag::LegacyBlock) return Fail(HYPERFILE_ERROR_FORMAT);
      Int32 len = 0;
      if (!GetRawInt32(len)) return false;
      if (len < 0) return Fail(HYPERFILE_ERROR_FORMAT);
      n = len;
      const Bool oldDouble = _fileVersion <= 11924 && !_singlePrecision;
      // In these files the payload is twice the stored length: 120 skips 240 bytes.
      if (tag == HyperFileTag::LegacyVectorArray && oldDouble) n = 2 * Int64(len);
      // Here the length counts 44 bytes per element while 84 are stored: 440 gives 10 elements and
      // skips 840 bytes.
      if (tag == HyperFileTag::LegacyArray && oldDouble) n = Int64(len / 44) * 84;
      // The polygon reader takes a flag word after the length; skipping passes it as well.
      if (tag == HyperFileTag::LegacyPolygonArray) n += 4;
      break;
    }
  }
  if (!SkipBytes(n)) return false;
  StepRead();
  return true;
}

Bool HyperFile::SkipToChunkEnd() {
  if (_error != 0) return false;
  Int32 depth = 0;
  for (;;) {
    Int32 tag = 0;
    if (!ReadTag(tag)) return false;
    if (tag == HyperFileTag::ChunkStart) {
      ++depth;
      if (!SkipBytes(8)) return false;
    } else if (tag == HyperFileTag::ChunkEnd) {
      // Depth starts at 0 inside the current chunk, so the end that takes it to -1 is the chunk's
      // own. With one inner chunk it runs 1, 0, -1.
      if (--depth < 0) return true;
    } else if (!SkipValue(tag)) {
      return false;
    }
    // Leaving here keeps ReadTag from setting a read error at the end of the file, so the caller
    // decides what running out means; ReadRawChunk turns it into a format error.
    if (_file.GetPosition() >= _fileLength) return false;
  }
}

Bool HyperFile::ReadRawChunk(void*& bytes, Int64& size, Bool withoutEnd) {
  bytes = nullptr;
  size = 0;
  if (_error != 0) return false;
  // Measures first and reads second: the skip finds where the chunk ends, then the file goes back
  // here to read the bytes in one block.
  const Int64 start = _file.GetPosition();
  // A chunk that never ends (a cut file) has no bytes that could be written back as a chunk.
  if (!SkipToChunkEnd()) return _error == 0 ? Fail(HYPERFILE_ERROR_FORMAT) : false;
  Int64 n = _file.GetPosition() - start;
  // The measured span includes the one-byte end tag: 20 bytes become 19.
  if (withoutEnd && n > 0) --n;
  // An empty chunk read without its end succeeds with a null block and size 0.
  if (n < 1) return _error == 0;
  void* block = MemAlloc(n);
  if (!block) return Fail(HYPERFILE_ERROR_MEMORY);
  // Reading through the byte file directly keeps the chunk tags from being counted a second time
  // in the depth.
  if (!_file.Seek(start, BASEFILE_SEEK_START) || _file.ReadBytes(block, n) != n) {
    MemFree(block);
    return Fail(HYPERFILE_ERROR_READBACK);
  }
  // Steps over the end tag left out of the block, so the position is the same as after the skip.
  if (withoutEnd && !_file.Seek(1, BASEFILE_SEEK_RELATIVE)) {
    MemFree(block);
    return Fail(HYPERFILE_ERROR_MEMORY);
  }
  // Set only on success, so a failed call leaves null and 0; the caller owns the block and
  // releases it with MemFree.
  bytes = block;
  size = n;
  return true;
}

Bool HyperFile::WriteRawChunk(const void* bytes, Int64 size, Bool lacksEnd) {
  if (bytes && size > 0) {
    // Bytes go out unchanged whatever lacksEnd says, so a caller whose block has no end tag must
    // write the chunk end itself. The result can be ignored here because the sticky error is
    // tested below.
    PutBytes(bytes, size);
  } else if (!lacksEnd) {
    PutTag(HyperFileTag::ChunkEnd);
  }
  return _error == 0;
}

}  // namespace scenedoc
