// BaseFile: one byte file on disk or in memory, read and written as bytes and as fixed-width
// values in a chosen byte order, with its own buffering, 64-bit positions and one sticky error.
#pragma once

#include "c4d_matrix.h"
#include "c4d_memoryfile.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class Filename;
class String;
struct PlatformFile;

// Open modes of BaseFile::Open.
enum : Int32 {
  BASEFILE_MODE_APPEND = 0,      // write at the end; created when missing
  BASEFILE_MODE_READ = 1,        // read; others may read too
  BASEFILE_MODE_WRITE = 2,       // write; created or truncated
  BASEFILE_MODE_READWRITE = 3,   // read and write; created when missing
  BASEFILE_MODE_READ_ALT = 4,    // read, the same as mode 1
  BASEFILE_MODE_SHAREDREAD = 5,  // read; others may read and write
  // The library's own, outside the modes callers pass: write a new file; fails when the name is
  // taken, by a link too.
  BASEFILE_MODE_WRITENEW = 0x100,
};

// Byte orders of the typed values.
enum : Int32 {
  BASEFILE_BYTEORDER_BIG = 1,     // most significant byte first
  BASEFILE_BYTEORDER_LITTLE = 2,  // least significant byte first
};

// File type and creator stamped on the files the library writes.
constexpr Int32 BASEFILE_TYPE_SCENE = 0x43344443;  // "C4DC"
constexpr Int32 BASEFILE_CREATOR = 0x43344431;     // "C4D1"

// Error codes; the first one that occurs is kept and closes the file.
enum : Int32 {
  BASEFILE_OK = 0,
  BASEFILE_ERROR_OPEN = -1,
  BASEFILE_ERROR_CLOSE = -2,
  BASEFILE_ERROR_READ = -3,
  BASEFILE_ERROR_WRITE = -4,
  BASEFILE_ERROR_SEEK = -5,
  BASEFILE_ERROR_STATE = -6,
  BASEFILE_ERROR_MEMORY = -7,
};

// Seek origins.
enum : Int32 {
  BASEFILE_SEEK_START = 0,     // absolute position
  BASEFILE_SEEK_RELATIVE = 2,  // from the current position
};

class BaseFile {
 public:
  BaseFile();
  ~BaseFile();
  BaseFile(const BaseFile&) = delete;
  BaseFile& operator=(const BaseFile&) = delete;

  // Opens a file on disk, or the memory descriptor the Filename carries. errorDialog, type and
  // creator are accepted for the platforms that use them.
  Bool Open(const Filename& name, Int32 mode = BASEFILE_MODE_READ, Int32 errorDialog = 0,
            Int32 byteOrder = BASEFILE_BYTEORDER_BIG, Int32 type = 0, Int32 creator = 0);
  // Writes pending bytes and closes; true when no error is set.
  Bool Close();

  // Bytes read, 0 when an error is set. Without partial, fewer bytes than n is error -3.
  // n = 0 gives 1 (0 with partial) while there is no error.
  Int64 ReadBytes(void* dst, Int64 n, Bool partial = false);
  Bool WriteBytes(const void* src, Int64 n);
  // In-place access of a memory file, so large arrays are converted straight between the caller's
  // memory and the file's: null for disk files, on error or when the memory cannot serve (the
  // caller then copies through ReadBytes or WriteBytes).
  // Memory-read mode: the next n bytes, when all lie ahead; the position moves past them.
  const UChar* LendRead(Int64 n);
  // Memory-write mode: room for up to n bytes, a whole number of units (granted), counted as
  // written; the caller fills all of them.
  UChar* LendWrite(Int64 n, Int64 unit, Int64& granted);
  // how 0: absolute, 2: relative to the position.
  Bool Seek(Int64 offset, Int32 how = BASEFILE_SEEK_START);
  Int64 GetPosition();
  // Length of a file open for reading (modes 1 and 3 only).
  Int64 GetLength();

  Int32 GetError() const { return _error; }
  // Keeps an existing error; otherwise stores the code and closes the file.
  void SetError(Int32 error);
  void SetByteOrder(Int32 order) { _byteOrder = order; }
  Int32 GetByteOrder() const { return _byteOrder; }
  Bool IsOpen() const { return _file != nullptr || _memData != nullptr || _memoryFile != nullptr; }

  Bool ReadChar(Char* v);
  Bool ReadUChar(UChar* v);
  Bool ReadBool(Bool* v);
  Bool ReadInt16(Int16* v);
  Bool ReadUInt16(UInt16* v);
  Bool ReadInt32(Int32* v);
  Bool ReadUInt32(UInt32* v);
  Bool ReadInt64(Int64* v);
  Bool ReadUInt64(UInt64* v);
  Bool ReadFloat32(Float32* v);
  Bool ReadFloat64(Float64* v);
  Bool ReadVector32(Vector32* v);
  Bool ReadVector64(Vector* v);
  Bool ReadMatrix32(Matrix32* v);
  Bool ReadMatrix64(Matrix* v);
  Bool ReadString(String* v);
  Bool ReadFilename(Filename* v);

  Bool WriteChar(Char v);
  Bool WriteUChar(UChar v);
  Bool WriteBool(Bool v);
  Bool WriteInt16(Int16 v);
  Bool WriteUInt16(UInt16 v);
  Bool WriteInt32(Int32 v);
  Bool WriteUInt32(UInt32 v);
  Bool WriteInt64(Int64 v);
  Bool WriteUInt64(UInt64 v);
  Bool WriteFloat32(Float32 v);
  Bool WriteFloat64(Float64 v);
  Bool WriteVector32(const Vector32& v);
  Bool WriteVector64(const Vector& v);
  Bool WriteMatrix32(const Matrix32& v);
  Bool WriteMatrix64(const Matrix& v);
  Bool WriteString(const String& v);
  Bool WriteFilename(const Filename& v);

 private:
  Bool OpenMemory(MemoryFile* descriptor);
  Bool OpenDisk(const Filename& name, Int32 mode, Int32 type, Int32 creator);
  // Closes the stream or detaches the memory without touching the error.
  Bool CloseFile();
  void ReleaseMemoryFile();
  void EmptyBuffer();
  Bool FlushWriteBuffer();
  // How many of n bytes the own buffer can serve (read) or take (write); 0 means go direct.
  Int64 GrantRead(Int64 n);
  Int64 GrantWrite(Int64 n);
  Bool ReadValue(void* v, Int32 size);
  Bool WriteValue(const void* v, Int32 size);
  // Bad state or argument: reported and stored as error -6.
  void Fail(Int32 line);

  PlatformFile* _file = nullptr;         // the stream of a file on disk
  const UChar* _memData = nullptr;       // memory-read mode: the block being read
  MemoryFile* _memoryFile = nullptr;     // memory-write mode: the descriptor written into
  Bool _memory = false;
  Int32 _error = 0;
  Int32 _byteOrder = BASEFILE_BYTEORDER_BIG;
  Int64 _memorySize = 0;
  Int32 _mode = BASEFILE_MODE_READ;
  Int64 _length = -1;
  Int64 _position = 0;
  UChar* _buffer = nullptr;
  Int64 _bufferSize = -1;
  Int64 _bufferStart = -1;
  Int64 _bufferPos = -1;
  Int64 _bufferFill = -1;
};

// A file time as local date and time.
struct FileDateTime {
  UInt16 year = 0;
  UInt16 month = 0;
  UInt16 day = 0;
  UInt16 hour = 0;
  UInt16 minute = 0;
  UInt16 second = 0;
};

enum : Int32 {
  FILETIME_CREATED = 0,
  FILETIME_MODIFIED = 1,
  FILETIME_ACCESSED = 2,
};

// False for a preset path; otherwise QueryFileDateTime.
Bool GetFileDateTime(const Filename& name, Int32 which, FileDateTime& out);
// which: 0 creation, 1 last write, 2 last access. False (and out all zero) when the time is not
// available.
Bool QueryFileDateTime(const Filename& name, Int32 which, FileDateTime& out);

// Moves the disk file from onto to, replacing a file there in one step; both in the same folder.
// False for memory or empty names and when the move fails (to is then untouched).
Bool ReplaceDiskFile(const Filename& from, const Filename& to);
// Deletes a disk file; false for memory or empty names and when it cannot.
Bool RemoveDiskFile(const Filename& name);

}  // namespace scenedoc
