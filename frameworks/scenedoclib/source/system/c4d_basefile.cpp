// BaseFile: opening, buffering, positions and the sticky error.
#include "c4d_basefile.h"
#include "c4d_basefile_hold.h"
#include "c4d_basefile_path.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "c4d_debug.h"
#include "c4d_filename.h"
#include "c4d_memory.h"
#include "c4d_string.h"
#include "platform_file.h"

namespace scenedoc {

namespace {

// Size of the class's own buffer, used for pure reading, writing and appending. Files opened for
// both reading and writing have none and use the stream's buffer of the size below.
constexpr Int64 kOwnBufferSize = 16384;
constexpr Int64 kStreamBufferSize = 32768;

// Small copies are done by hand; they are the tags and single values that dominate.
inline void CopyBytes(void* dst, const void* src, Int64 n) {
  if (n <= 16) {
    UChar* d = static_cast<UChar*>(dst);
    const UChar* s = static_cast<const UChar*>(src);
    for (Int64 i = 0; i < n; ++i) d[i] = s[i];
  } else {
    std::memcpy(dst, src, static_cast<size_t>(n));
  }
}

}  // namespace

BaseFile::BaseFile() = default;

// Close writes out what is still buffered. An error at this point has no one to go to, so a writer
// that needs the result must call Close itself.
BaseFile::~BaseFile() { Close(); }

// For calls that do not fit the file's state or have bad arguments. It is not just a report:
// through SetError it closes the file, and later reads and writes fail as well.
void BaseFile::Fail(Int32 line) {
  DebugStop(line, "c4d_basefile");
  SetError(BASEFILE_ERROR_STATE);
}

// The first error stays until the next Open, and later ones are ignored. The file is closed at
// once and the buffer goes without a flush, so bytes still pending in it are lost.
void BaseFile::SetError(Int32 error) {
  if (_error != 0) return;
  _error = error;
  if (error == 0) return;
  CloseFile();
  ReleaseMemoryFile();
}

// _memoryFile is set only when writing to memory, so an error while reading leaves the source
// descriptor alone.
void BaseFile::ReleaseMemoryFile() {
  if (_memoryFile) _memoryFile->Release();
  _memoryFile = nullptr;
}

Bool BaseFile::Open(const Filename& name, Int32 mode, Int32 errorDialog, Int32 byteOrder, Int32 type,
                    Int32 creator) {
  (void)errorDialog;
  // Reopening a BaseFile that is still open must not leak its stream.
  if (IsOpen()) Close();

  _byteOrder = byteOrder;
  // _mode keeps just the basic kind, which the other methods test. OpenDisk gets the original mode
  // as well, because it still has to tell a shared read or a create-new from the plain kinds.
  _mode = (mode == BASEFILE_MODE_READ_ALT || mode == BASEFILE_MODE_SHAREDREAD) ? BASEFILE_MODE_READ
          : mode == BASEFILE_MODE_WRITENEW                                      ? BASEFILE_MODE_WRITE
                                                                                : mode;
  _length = _bufferSize = _bufferStart = _bufferPos = _bufferFill = -1;
  _error = 0;
  _position = 0;
  _memorySize = 0;
  _buffer = nullptr;
  _memory = false;
  _memoryFile = nullptr;
  _memData = nullptr;

  MemoryFile* descriptor = name.GetMemoryFile();
  const Int32 flags = descriptor ? descriptor->flags : 0;
  const Bool memoryRead = _mode == BASEFILE_MODE_READ && (flags & (MemoryFile::FLAG_READ | MemoryFile::FLAG_WRITE));
  // A descriptor flagged for writing can be read and written in memory. One flagged for reading
  // only serves reads; opening it to write goes to the disk.
  if (memoryRead || (flags & MemoryFile::FLAG_WRITE)) return OpenMemory(descriptor);
  return OpenDisk(name, mode, type, creator);
}

Bool BaseFile::OpenMemory(MemoryFile* descriptor) {
  _memory = true;
  if (_mode == BASEFILE_MODE_READ) {
    // An empty block still counts as an open file of length 0.
    static const UChar empty = 0;
    _memData = descriptor->data ? static_cast<const UChar*>(descriptor->data) : &empty;
    _memorySize = descriptor->data ? descriptor->size : 0;
    if (_memorySize < 0) _memorySize = 0;
    return true;
  }
  if (_mode < BASEFILE_MODE_APPEND || _mode > BASEFILE_MODE_READWRITE) {
    Fail(__LINE__);
    return false;
  }
  descriptor->Release();
  descriptor->flags |= MemoryFile::FLAG_OWNS;
  _memoryFile = descriptor;
  return true;
}

Bool BaseFile::OpenDisk(const Filename& name, Int32 mode, Int32 type, Int32 creator) {
  if ((mode < BASEFILE_MODE_APPEND || mode > BASEFILE_MODE_SHAREDREAD) && mode != BASEFILE_MODE_WRITENEW) {
    Fail(__LINE__);
    return false;
  }
  const String path = name.GetString();
  const std::vector<Utf16Char> units = ToPlatformPath(path);
  const Int32 osMode = mode == BASEFILE_MODE_READ_ALT   ? PLATFORM_OPEN_READ
                       : mode == BASEFILE_MODE_WRITENEW ? PLATFORM_OPEN_CREATENEW
                                                        : mode;
  // Cleared so that the ENOMEM test below sees the result of this open and not a value left by an
  // earlier call.
  errno = 0;
  if (path.GetLength() == 0 || units.empty()) _file = nullptr;
  else if (osMode == PLATFORM_OPEN_CREATENEW) _file = OpenNewFile(units, type, creator);
  else _file = OpenSystemFile(units.data(), osMode, type, creator);
  if (!_file) {
    // An open that ran out of memory has lost work the same as any failed allocation: the load
    // or import above must say so, not that the file could not be opened.
    if (errno == ENOMEM) NoteFailedAllocation();
    SetError(BASEFILE_ERROR_OPEN);
    return false;
  }
  if (osMode == PLATFORM_OPEN_CREATENEW) NoteCreatedFile(_file, units);

  if (_mode == BASEFILE_MODE_READWRITE) {
    // Returns without allocating _buffer, so in this mode reads and writes go straight to the
    // stream and the two Grant methods are not used.
    PlatformFileSetBuffer(_file, kStreamBufferSize);
    return true;
  }
  PlatformFileSetBuffer(_file, 0);
  Int64 size = kOwnBufferSize;
  if (_mode == BASEFILE_MODE_READ) {
    const Int64 length = GetLength();
    if (_error != 0) return false;
    // A small file gets a small buffer: 100 bytes of file take 102 instead of 16384. The extra 2
    // also keep the size above 0 for an empty file.
    if (length < kOwnBufferSize) size = length + 2;
  }
  _buffer = static_cast<UChar*>(MemAlloc(size));
  if (_buffer) _bufferSize = size;  // without it the file simply runs unbuffered

  if (_mode == BASEFILE_MODE_APPEND) {
    if (!PlatformFileSeek(_file, 0, PLATFORM_SEEK_END)) {
      SetError(BASEFILE_ERROR_OPEN);
      return false;
    }
    // Appending starts at the end of the file, so _position has to be taken from there and not
    // left at the 0 set by Open.
    _position = PlatformFileTell(_file);
    if (_position < 0) {
      _position = 0;
      SetError(BASEFILE_ERROR_OPEN);
      return false;
    }
  }
  return true;
}

Bool BaseFile::CloseFile() {
  Bool ok = true;
  if (_file) {
    ok = PlatformFileClose(_file);
    _file = nullptr;
  }
  MemFree(_buffer);
  _bufferSize = _bufferStart = _bufferPos = _bufferFill = -1;
  _memData = nullptr;
  return ok;
}

// The steps have an order: pending bytes are written first, then the file is closed even if that
// write failed, and the error is set last. A write error takes precedence over a close error.
Bool BaseFile::Close() {
  if (!IsOpen()) return _error == 0;
  if (_memory) {
    // What was written stays in the descriptor for its owner.
    _memData = nullptr;
    _memoryFile = nullptr;
    return _error == 0;
  }
  Int32 closeError = 0;
  if (_error == 0 && _mode != BASEFILE_MODE_READ && !FlushWriteBuffer()) closeError = BASEFILE_ERROR_WRITE;
  if (!CloseFile() && closeError == 0) closeError = BASEFILE_ERROR_CLOSE;
  if (closeError != 0) SetError(closeError);
  return _error == 0;
}

// A negative _bufferStart is the mark for an empty buffer that the other methods test.
void BaseFile::EmptyBuffer() { _bufferStart = _bufferPos = _bufferFill = -1; }

// Writes the pending bytes of the own write buffer; false on a short write.
Bool BaseFile::FlushWriteBuffer() {
  if (!_buffer || _mode == BASEFILE_MODE_READ || _bufferStart < 0) return true;
  // Pending bytes lie between _bufferPos and _bufferFill. Both go back to 0 afterwards, even on a
  // short write, so a failed flush is not tried again with the same bytes.
  const Int64 pending = _bufferFill - _bufferPos;
  Bool ok = true;
  if (pending > 0) ok = PlatformFileWrite(_file, _buffer + _bufferPos, pending) == pending;
  _bufferPos = _bufferFill = 0;
  return ok;
}

// Makes up to n bytes ready at _buffer + _bufferPos and returns how many. 0 tells ReadBytes to
// read directly, either because n is larger than the buffer or because nothing is left; fewer than
// n means the file ends first.
Int64 BaseFile::GrantRead(Int64 n) {
  if (n > _bufferSize) {
    EmptyBuffer();
    // The stream usually stands past _position because the buffer reads ahead, so it has to be
    // moved back before a direct read.
    if (PlatformFileTell(_file) != _position && !PlatformFileSeek(_file, _position, PLATFORM_SEEK_SET))
      SetError(BASEFILE_ERROR_SEEK);
    return 0;
  }
  Int64 available = 0;
  if (_bufferStart >= 0 && _position >= _bufferStart + _bufferPos && _position < _bufferStart + _bufferFill)
    available = _bufferFill - _bufferPos;
  if (available >= n) return n;

  // Unread bytes are kept and the rest is filled behind them. With 10 bytes left, n = 100 and a
  // buffer of 16384, the 10 move to the front and 16374 are read from _position + 10.
  if (available > 0) std::memmove(_buffer, _buffer + _bufferPos, static_cast<size_t>(available));
  if (!PlatformFileSeek(_file, _position + available, PLATFORM_SEEK_SET)) {
    SetError(BASEFILE_ERROR_SEEK);
    return 0;
  }
  _bufferStart = _position;
  _bufferPos = 0;
  _bufferFill = available;
  const Int64 want = _bufferSize - available;
  const Int64 got = PlatformFileRead(_file, _buffer + available, want);
  // A short read is normal at the end of the file; anywhere else it is an error.
  if (got < want && !PlatformFileAtEnd(_file)) {
    SetError(BASEFILE_ERROR_READ);
    return got;
  }
  _bufferFill += got;
  return _bufferFill < n ? _bufferFill : n;
}

// Makes room for n bytes at _bufferFill. With 16000 bytes held, 500 more would pass 16384, so the
// 16000 are written out and the new ones start at 0. When writing, _bufferStart is 0 just to mark
// the buffer as in use; it is no file offset.
Int64 BaseFile::GrantWrite(Int64 n) {
  if (_bufferStart < 0) _bufferStart = _bufferPos = _bufferFill = 0;
  if (n > _bufferSize) {
    // Data larger than the buffer is written directly by WriteBytes, so the older pending bytes
    // must reach the file first to keep the order.
    if (!FlushWriteBuffer()) SetError(BASEFILE_ERROR_WRITE);
    EmptyBuffer();
    return 0;
  }
  if (_bufferFill + n <= _bufferSize) return n;
  if (!FlushWriteBuffer()) {
    SetError(BASEFILE_ERROR_WRITE);
    return 0;
  }
  return n;
}

// With partial set, a short read returns the bytes there were. Without it, a short read sets the
// sticky error and returns 0, although dst may already have been partly filled.
Int64 BaseFile::ReadBytes(void* dst, Int64 n, Bool partial) {
  if (_error != 0) return 0;
  if (!IsOpen() || (_mode != BASEFILE_MODE_READ && _mode != BASEFILE_MODE_READWRITE) || n < 0 ||
      (!dst && n > 0) || _memoryFile) {
    // A memory file being written can only be appended to, never read back.
    Fail(__LINE__);
    return 0;
  }
  // Without partial the result is used as a success value, so reading nothing returns 1 rather
  // than 0.
  if (n == 0) return partial ? 0 : 1;

  Int64 got = 0;
  if (_memory) {
    Int64 left = _memorySize - _position;
    if (left < 0) left = 0;
    got = n < left ? n : left;
    if (got > 0) CopyBytes(dst, _memData + _position, got);
  } else {
    Int64 granted = 0;
    if (_buffer && _mode == BASEFILE_MODE_READ) {
      granted = GrantRead(n);
      if (_error != 0) return 0;
      if (granted > 0) {
        CopyBytes(dst, _buffer + _bufferPos, granted);
        _bufferPos += granted;
        got = granted;
      }
    }
    if (granted == 0) {
      Int64 want = n;
      if (_mode == BASEFILE_MODE_READ) {
        const Int64 length = GetLength();
        if (_error != 0) return 0;
        const Int64 left = length - _position;
        // A direct read is cut to what the file still holds, so one past the end gives 0 bytes.
        if (want > left) want = left > 0 ? left : 0;
      }
      if (want > 0) got = PlatformFileRead(_file, dst, want);
    }
  }
  _position += got;
  if (got < n && !partial) SetError(BASEFILE_ERROR_READ);
  return _error != 0 ? 0 : got;
}

// True for a buffered write means that the bytes were accepted, not that they are in the file; a
// failure to write them can show up in a later write, a Seek or Close. _position counts them at
// once.
Bool BaseFile::WriteBytes(const void* src, Int64 n) {
  if (_error != 0) return false;
  if (!IsOpen() || _mode == BASEFILE_MODE_READ || n < 0 || (!src && n > 0)) {
    Fail(__LINE__);
    return false;
  }
  if (n == 0) return true;

  if (_memory) {
    if (!_memoryFile->Write(src, n)) {
      SetError(BASEFILE_ERROR_MEMORY);
      return false;
    }
    _position += n;
    if (_memorySize < _position) _memorySize = _position;
    return true;
  }

  Int64 written = 0;
  Int64 granted = 0;
  if (_buffer) {
    granted = GrantWrite(n);
    if (_error != 0) return false;
    if (granted > 0) {
      CopyBytes(_buffer + _bufferFill, src, granted);
      _bufferFill += granted;
      written = granted;
    }
  }
  if (granted == 0) written = PlatformFileWrite(_file, src, n);
  _position += written;
  // A file opened for reading and writing grows under a cached length.
  if (_length >= 0 && _position > _length) _length = _position;
  if (written < n) {
    SetError(BASEFILE_ERROR_WRITE);
    return false;
  }
  return true;
}

// Gives a pointer into the memory block instead of copying, and moves on by n. Null changes
// neither position nor error, so the caller can still use ReadBytes. The pointer is good only as
// long as the block itself.
const UChar* BaseFile::LendRead(Int64 n) {
  if (_error != 0 || !_memory || !_memData || _mode != BASEFILE_MODE_READ || n <= 0) return nullptr;
  // Compares with the bytes left instead of adding n to the position, so a huge n cannot overflow.
  if (_position < 0 || n > _memorySize - _position) return nullptr;
  const UChar* at = _memData + _position;
  _position += n;
  return at;
}

UChar* BaseFile::LendWrite(Int64 n, Int64 unit, Int64& granted) {
  granted = 0;
  if (_error != 0 || !_memory || !_memoryFile || _mode == BASEFILE_MODE_READ) return nullptr;
  UChar* at = _memoryFile->Lend(n, unit, granted);
  if (!at) return nullptr;
  // The position moves by what was granted, which is what the caller has to fill; the bytes count
  // as written from here on.
  _position += granted;
  if (_memorySize < _position) _memorySize = _position;
  return at;
}

Bool BaseFile::Seek(Int64 offset, Int32 how) {
  if (_error != 0) return false;
  if (!IsOpen() || (how != BASEFILE_SEEK_START && how != BASEFILE_SEEK_RELATIVE)) {
    Fail(__LINE__);
    return false;
  }
  Int64 target = offset;
  if (how == BASEFILE_SEEK_RELATIVE) {
    if (offset == 0) return true;
    // Relative moves that overflow count as bad positions rather than wrapping around.
    if ((offset > 0 && _position > INT64_MAX - offset) || (offset < 0 && _position < INT64_MIN - offset)) {
      Fail(__LINE__);
      return false;
    }
    target = _position + offset;
  }
  if (target < 0) {
    Fail(__LINE__);
    return false;
  }
  if (_memory) {
    // A memory file being written only appends, so its position can only stay at the end.
    if (target > _memorySize || (_memoryFile && target != _memorySize)) {
      Fail(__LINE__);
      return false;
    }
    _position = target;
    return true;
  }
  if (_mode == BASEFILE_MODE_READ && _buffer) {
    // A target inside the buffer only moves _bufferPos: with a buffer that starts at 1000, a seek
    // to 1500 sets it to 500. The stream is not moved here, since GrantRead places it before it
    // reads.
    if (_bufferStart >= 0 && target >= _bufferStart && target < _bufferStart + _bufferFill)
      _bufferPos = target - _bufferStart;
    else
      EmptyBuffer();
    _position = target;
    return true;
  }
  if (_buffer && _mode != BASEFILE_MODE_READ) {
    // Pending bytes belong to the old position, so they must be written before the stream moves.
    if (!FlushWriteBuffer()) {
      SetError(BASEFILE_ERROR_WRITE);
      return false;
    }
    EmptyBuffer();
  }
  if (!PlatformFileSeek(_file, target, PLATFORM_SEEK_SET)) {
    SetError(BASEFILE_ERROR_SEEK);
    return false;
  }
  _position = target;
  return true;
}

Int64 BaseFile::GetPosition() {
  if (!IsOpen()) {
    Fail(__LINE__);
    return 0;
  }
  return _position;
}

// The end is found by seeking there and back, and the result is kept for later calls. OpenDisk and
// direct reads use this too, so the stream must be back where it was. In modes that only write,
// the call sets an error.
Int64 BaseFile::GetLength() {
  if (!IsOpen() || (_mode != BASEFILE_MODE_READ && _mode != BASEFILE_MODE_READWRITE)) {
    Fail(__LINE__);
    return 0;
  }
  if (_memory) return _memorySize;
  if (_length >= 0) return _length;
  const Int64 back = PlatformFileTell(_file);
  if (!PlatformFileSeek(_file, 0, PLATFORM_SEEK_END)) {
    SetError(BASEFILE_ERROR_SEEK);
    return 0;
  }
  const Int64 end = PlatformFileTell(_file);
  if (end < 0 || back < 0 || !PlatformFileSeek(_file, back, PLATFORM_SEEK_SET)) {
    SetError(BASEFILE_ERROR_SEEK);
    return 0;
  }
  _length = end;
  return _length;
}

}  // namespace scenedoc
