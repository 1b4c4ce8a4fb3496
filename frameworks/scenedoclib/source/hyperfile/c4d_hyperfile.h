// HyperFile: the reader and writer of the tagged, big-endian item stream of scene files. Every
// node, list, container, value and custom data type writes itself through one and reads itself
// back through one. The class keeps one sticky error: after the first failure every further
// read or write does nothing and fails, so a writer can chain calls and test once.
#pragma once

#include "c4d_basefile.h"
#include "c4d_basetime.h"
#include "c4d_filename.h"
#include "c4d_matrix.h"
#include "c4d_string.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseBitmap;
class BaseContainer;
class BaseDocument;
class GeData;
class LinkTranslation;
class SegmentedSelect;

using Int8 = signed char;
using UInt8 = unsigned char;

// Item tags: one byte in front of every item of the stream.
namespace HyperFileTag {
constexpr scenedoc::Int32 ChunkStart = 1;
constexpr scenedoc::Int32 ChunkEnd = 2;
constexpr scenedoc::Int32 Int8 = 11;
constexpr scenedoc::Int32 UInt8 = 12;
constexpr scenedoc::Int32 Int16 = 13;
constexpr scenedoc::Int32 UInt16 = 14;
constexpr scenedoc::Int32 Int32 = 15;
constexpr scenedoc::Int32 UInt32 = 16;
constexpr scenedoc::Int32 Int64 = 17;
constexpr scenedoc::Int32 UInt64 = 18;  // read only
constexpr scenedoc::Int32 Real = 19;    // Float32 or Float64 by the file's precision
constexpr scenedoc::Int32 Float64 = 20;
constexpr scenedoc::Int32 Bool = 21;
constexpr scenedoc::Int32 Time = 22;
constexpr scenedoc::Int32 Vector = 23;
constexpr scenedoc::Int32 Vector64 = 24;
constexpr scenedoc::Int32 Matrix = 25;
constexpr scenedoc::Int32 Matrix64 = 26;
constexpr scenedoc::Int32 Vector32 = 27;
constexpr scenedoc::Int32 Matrix32 = 28;
constexpr scenedoc::Int32 Float32 = 29;
constexpr scenedoc::Int32 Memory = 128;
constexpr scenedoc::Int32 Image = 129;
constexpr scenedoc::Int32 String = 130;
constexpr scenedoc::Int32 Filename = 131;
constexpr scenedoc::Int32 CompactContainer = 132;  // read only; also the chunk id of a container
constexpr scenedoc::Int32 LegacyVectorArray = 133;
constexpr scenedoc::Int32 LegacyPolygonArray = 134;
constexpr scenedoc::Int32 LegacyWordArray = 135;
constexpr scenedoc::Int32 LegacyArray = 136;  // skipped only
constexpr scenedoc::Int32 LegacyFloat32Array = 137;
constexpr scenedoc::Int32 LegacyBlock = 138;  // skipped only
constexpr scenedoc::Int32 LargeMemory = 139;
constexpr scenedoc::Int32 Array = 140;
}  // namespace HyperFileTag

// Element types of typed arrays (WriteArray / ReadArray).
enum : Int32 {
  HYPERFILEARRAY_INT8 = 1,
  HYPERFILEARRAY_INT16 = 2,
  HYPERFILEARRAY_INT32 = 3,
  HYPERFILEARRAY_INT64 = 4,
  HYPERFILEARRAY_FLOAT32 = 5,
  HYPERFILEARRAY_FLOAT64 = 6,
  HYPERFILEARRAY_FLOAT = 7,  // the in-memory Float; stored as Float64
};

// Error codes of a HyperFile beside those taken over from the byte file.
enum : Int32 {
  HYPERFILE_OK = 0,
  HYPERFILE_ERROR_CHUNKEND_WRITEMODE = -4,  // chunk end acknowledged while writing
  HYPERFILE_ERROR_READBACK = -5,            // reading a raw chunk back failed
  HYPERFILE_ERROR_MEMORY = -7,
  HYPERFILE_ERROR_FORMAT = -100,  // wrong tag, header or array form
  HYPERFILE_ERROR_NODE_103 = -103,
  HYPERFILE_ERROR_NODE_104 = -104,
};

// Open modes.
enum : Int32 {
  HYPERFILE_MODE_READ = 1,
  HYPERFILE_MODE_WRITE = 2,
  HYPERFILE_MODE_WRITENEW = 0x100,  // writing into a new file only (BASEFILE_MODE_WRITENEW)
};

// Magic words and idents of the header.
enum : Int32 {
  HYPERFILE_MAGIC = 0x51433444,         // "QC4D": followed by ident, file version, precision byte
  HYPERFILE_MAGIC_6 = 0x36433444,       // "6C4D", single precision
  HYPERFILE_MAGIC_8 = 0x38433444,       // "8C4D", single precision
  HYPERFILE_MAGIC_A = 0x41433444,       // "AC4D", single precision
  HYPERFILE_MAGIC_X = 0x58433444,       // "XC4D", single precision
  HYPERFILE_MAGIC_Y = 0x59433444,       // "YC4D", double precision
  HYPERFILE_IDENT_SCENE = 0x43344436,   // ident of scene files
  HYPERFILE_IDENT_SPECIAL = 0x62756773, // written as "XC4D" + 0, single precision
  HYPERFILE_VERSION = 13000,            // file version written
  HYPERFILE_DEFAULT_VERSION = 6000,     // file version before a header gives one
};

// Largest nesting of chunks and containers a reader follows.
constexpr Int32 HYPERFILE_MAX_DEPTH = 256;

using HyperFileReadProgress = void (*)(Int32 percent, void* userData);
using HyperFileWriteProgress = void (*)(Int64 position, void* userData);

class HyperFile {
 public:
  explicit HyperFile(BaseDocument* document = nullptr);
  virtual ~HyperFile();
  HyperFile(const HyperFile&) = delete;
  HyperFile& operator=(const HyperFile&) = delete;

  // --- Lifecycle and state
  Bool Open(Int32 ident, const Filename& name, Int32 mode, Int32 errorDialog = 0);
  // Writes pending bytes and closes the byte file; its result.
  Bool Close();

  Int32 GetError() const { return _error; }
  // Replaces the error (0 clears it); a non-zero code is reported.
  void SetError(Int32 error);
  BaseDocument* GetDocument() const { return _document; }
  Int32 GetFileVersion() const { return _fileVersion; }
  void SetFileVersion(Int32 version) { _fileVersion = version; }
  Bool IsBeforeVersion7500() const { return _fileVersion < 7500; }
  Bool IsBeforeVersion11600() const { return _fileVersion < 11600; }
  Int32 GetSaveTarget() const { return _saveTarget; }
  void SetSaveTarget(Int32 target) { _saveTarget = target; }
  Int64 GetPosition();
  Int64 GetFileLength() const { return _fileLength; }
  Bool IsSinglePrecision() const { return _singlePrecision; }
  Int32 GetMode() const { return _mode; }
  // Chunk starts minus chunk ends read so far.
  Int32 GetChunkDepth() const { return _chunkDepth; }
  void SetReadProgressCallback(HyperFileReadProgress callback, void* userData);
  void SetWriteProgressCallback(HyperFileWriteProgress callback, void* userData);
  void* GetUserPointer() const { return _userPointer; }
  void SetUserPointer(void* pointer) { _userPointer = pointer; }
  // Where node readers record link goals; null when it could not be allocated.
  LinkTranslation* GetLinkTranslation() const { return _linkTranslation; }

  // --- Chunks and raw items
  Bool WriteChunkStart(Int32 id, Int32 level);
  Bool WriteChunkEnd();
  // The next tag byte, whatever the error state; false only when it cannot be read.
  Bool ReadTag(Int32& tag);
  // After a chunk-start tag: its id and level.
  Bool ReadChunkHeader(Int32& id, Int32& level);
  // Acknowledges a chunk end just read; error -4 in write mode.
  Bool ReadChunkEnd();
  // Reads one tag byte and requires the given tag.
  Bool ReadValueTag(Int32 tag);
  // Skips one payload of the tag (the tag byte is already read).
  Bool SkipValue(Int32 tag);
  // Skips up to and including the end of the current chunk. False, with the error left alone,
  // when the file ends first.
  Bool SkipToChunkEnd();
  // The rest of the current chunk as a new block (MemAlloc); withoutEnd leaves the chunk-end tag
  // out of the bytes (it is still consumed).
  Bool ReadRawChunk(void*& bytes, Int64& size, Bool withoutEnd);
  // Writes such bytes back; with no bytes and lacksEnd clear just a chunk end.
  Bool WriteRawChunk(const void* bytes, Int64 size, Bool lacksEnd);

  // --- Typed values
  Bool WriteInt8(Int8 v);
  Bool ReadInt8(Int8& v);
  Bool WriteUInt8(UInt8 v);
  Bool ReadUInt8(UInt8& v);
  Bool WriteInt16(Int16 v);
  Bool ReadInt16(Int16& v);
  Bool WriteUInt16(UInt16 v);
  Bool ReadUInt16(UInt16& v);
  Bool WriteInt32(Int32 v);
  Bool ReadInt32(Int32& v);
  Bool WriteUInt32(UInt32 v);
  Bool ReadUInt32(UInt32& v);
  Bool WriteInt64(Int64 v);
  Bool ReadInt64(Int64& v);
  Bool ReadUInt64(UInt64& v);
  Bool WriteReal(Float v);
  Bool ReadReal(Float& v);
  Bool WriteFloat64(Float64 v);
  Bool ReadFloat64(Float64& v);
  Bool WriteFloat32(Float32 v);
  // Tag 29 from file version 11925 on, tag 19 with a Float32 payload before.
  Bool ReadFloat32(Float32& v);
  Bool WriteBool(Bool v);
  Bool ReadBool(Bool& v);
  Bool WriteTime(const BaseTime& v);
  Bool ReadTime(BaseTime& v);
  Bool WriteVector(const Vector& v);
  Bool ReadVector(Vector& v);
  Bool WriteVector64(const Vector& v);
  Bool ReadVector64(Vector& v);
  Bool WriteVector32(const Vector32& v);
  Bool ReadVector32(Vector32& v);
  Bool WriteMatrix(const Matrix& v);
  Bool ReadMatrix(Matrix& v);
  Bool WriteMatrix64(const Matrix& v);
  Bool ReadMatrix64(Matrix& v);
  Bool WriteMatrix32(const Matrix32& v);
  Bool ReadMatrix32(Matrix32& v);
  // Two Int32 items.
  Bool WriteInt32Pair(Int32 a, Int32 b);
  Bool ReadInt32Pair(Int32& a, Int32& b);
  // One real without a tag.
  Bool WriteRealNoTag(Float v);
  Bool ReadRealNoTag(Float& v);

  // Tag 139 with an 8-byte length when the block exceeds 2147483647 bytes.
  Bool WriteMemory(const void* bytes, Int64 size);
  // A new cleared block (MemAllocClear) or null for an empty one.
  Bool ReadMemory(void*& bytes, Int64& size);
  // A memory block of little-endian 32-bit (16-bit) words, converted to host order.
  Bool ReadMemoryInt32(void*& bytes, Int64& size);
  Bool ReadMemoryInt16(void*& bytes, Int64& size);

  Bool WriteString(const String& v);
  Bool ReadString(String& v);
  Bool WriteFilename(const Filename& v);
  Bool ReadFilename(Filename& v);

  // The bitmap's encoded bytes, or the bitmap encoded with the saver format; no bitmap (or an
  // empty one) is the length 0.
  Bool WriteImage(BaseBitmap* bitmap, Int32 format, const BaseContainer* settings, Int32 flags);
  Bool ReadImageData(BaseBitmap* bitmap);

  Bool WriteContainer(const BaseContainer& container);
  // flush empties the container first and appends every entry; otherwise entries replace those
  // with the same id.
  Bool ReadContainer(BaseContainer& container, Bool flush);
  Bool WriteGeData(const GeData& value);
  Bool ReadGeData(GeData& value);

  // Typed array of count elements taken at data + i * stride.
  Bool WriteArray(const void* data, Int32 type, Int32 stride, Int32 count);
  // Requires a typed array of exactly count elements of a compatible type.
  Bool ReadArray(void* data, Int32 type, Int32 stride, Int32 count);

  // --- Array values: an Int32 count, then typed arrays. Readers allocate with MemAlloc; a count
  // of 0 leaves the array null.
  Bool WriteVectorArray(const Vector* data, Int32 count);
  Bool ReadVectorArray(Vector*& data, Int32& count);
  Bool ReadVectorArrayComponents(Vector*& data, Int32& count);
  Bool WriteFloat64Array(const Float64* data, Int32 count);
  Bool ReadFloat64Array(Float64*& data, Int32& count);
  Bool ReadFloat64ArrayDirect(Float64*& data, Int32& count);
  Bool WriteFloat32Array(const Float32* data, Int32 count);
  Bool ReadFloat32Array(Float32*& data, Int32& count);
  Bool WriteByteArray(const UChar* data, Int32 count);
  Bool ReadByteArray(UChar*& data, Int32& count);
  Bool WriteInt32Array(const Int32* data, Int32 count);
  Bool ReadInt32Array(Int32*& data, Int32& count);
  Bool WriteWordArray(const UInt16* data, Int32 count);
  Bool ReadWordArray(UInt16*& data, Int32& count);
  Bool WriteInt16Array(const Int16* data, Int32 count);
  Bool ReadInt16Array(Int16*& data, Int32& count);

  // Ranges as an Int32 array of first/last pairs.
  Bool WriteSegmentedSelect(const SegmentedSelect& select);
  Bool ReadSegmentedSelect(SegmentedSelect& select);

  // --- Early read-only forms; new arrays (MemAlloc) with their element counts.
  Bool ReadLegacyVectorArray(Vector*& data, Int32& count);
  // Four Int32 indices per polygon; count is the polygon count.
  Bool ReadLegacyPolygonArray(Int32*& data, Int32& count);
  Bool ReadLegacyWordArray(UInt16*& data, Int32& count);
  Bool ReadLegacyFloat32Array(Float32*& data, Int32& count);

  // --- For the value and array helpers of the library.
  // Bytes left between the position and the end of a file being read (0 when writing).
  Int64 GetBytesLeft();
  // Sets the error when none is set yet, reports it and returns false.
  Bool Fail(Int32 error);
  // Readers that recurse (containers, custom values) enter one level per call and leave it on
  // return; entering beyond HYPERFILE_MAX_DEPTH fails with -100 (the level is then not entered).
  Bool EnterNesting();
  void LeaveNesting() { --_nesting; }

 private:
  friend struct HyperFileAccess;

  Bool ReadHeader(Int32 ident);
  Bool WriteHeader(Int32 ident);
  // Byte-file helpers: stop at a set error, take over the byte file's error on failure.
  Bool PutBytes(const void* src, Int64 n);
  Bool GetBytes(void* dst, Int64 n);
  Bool PutTag(Int32 tag);
  // Reads the tag byte of a value and requires tag (or alternative when not 0).
  Bool ExpectTag(Int32 tag, Int32 alternative, Int32* found);
  Bool PutRawInt32(Int32 v);
  Bool GetRawInt32(Int32& v);
  Bool PutRawInt64(Int64 v);
  Bool GetRawInt64(Int64& v);
  Bool PutFloat32(Float32 v);
  Bool GetFloat32(Float32& v);
  Bool PutFloat64(Float64 v);
  Bool GetFloat64(Float64& v);
  Bool PutReal(Float v);
  Bool GetReal(Float& v);
  Bool PutText(Int32 tag, const String& text);
  Bool GetText(Int32 tag, String& text);
  // Requires that n more bytes lie ahead in a file being read.
  Bool CheckAhead(Int64 n);
  Bool SkipBytes(Int64 n);
  // Typed-array header as stored: element type and byte length.
  Bool GetArrayHeader(Int32& type, Int64& bytes);
  Bool ReadCountedArray(void*& data, Int32& count, Int32 type, Int32 size);
  // The typed form of ReadCountedArray: the element size comes from T.
  template <typename T>
  Bool ReadCountedArrayOf(T*& data, Int32& count, Int32 type) {
    void* block = nullptr;
    const Bool ok = ReadCountedArray(block, count, type, Int32(sizeof(T)));
    data = static_cast<T*>(block);
    return ok;
  }
  Bool WriteCountedArray(const void* data, Int32 count, Int32 type, Int32 size);
  Bool ReadContainerChunk(BaseContainer& container, Bool flush);
  Bool ReadContainerCompact(BaseContainer& container, Bool flush);
  void StepRead();
  void StepWrite();
  // n steps at once, as n single steps would take them.
  void StepRead(Int64 n);
  void StepWrite(Int64 n);

  BaseFile _file;
  Int32 _error = 0;
  Bool _singlePrecision = true;
  Int32 _mode = HYPERFILE_MODE_READ;
  Int64 _fileLength = 0;
  Int64 _progressCount = 0;
  void* _userPointer = nullptr;
  BaseDocument* _document = nullptr;
  Int32 _fileVersion = HYPERFILE_DEFAULT_VERSION;
  Int32 _chunkDepth = 0;
  HyperFileReadProgress _readProgress = nullptr;
  HyperFileWriteProgress _writeProgress = nullptr;
  void* _readProgressData = nullptr;
  void* _writeProgressData = nullptr;
  Int32 _saveTarget = 0;
  LinkTranslation* _linkTranslation = nullptr;
  // Nesting of containers and custom values being read.
  Int32 _nesting = 0;
};

// A value that could not be read leaves the stream somewhere inside the chunk: the file is
// treated as broken (its first error kept) so the reading loop stops instead of reading on from there.
inline Bool MarkBroken(HyperFile* hf) {
  if (hf->GetError() == 0) hf->Fail(HYPERFILE_ERROR_FORMAT);
  return true;
}

}  // namespace scenedoc
