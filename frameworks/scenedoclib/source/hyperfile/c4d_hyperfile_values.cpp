// HyperFile typed values: numbers, time, vectors, matrices, texts and memory blocks.
#include <cstring>

#include "c4d_byteorder.h"
#include "c4d_hyperfile.h"
#include "c4d_hyperfile_format.h"
#include "c4d_memory.h"
#include "platform_file.h"

namespace scenedoc {

namespace {

// Texts below this many bytes are converted without a heap block.
constexpr Int64 kLocalTextBytes = 1024;

}  // namespace

// --- Integers

Bool HyperFile::WriteInt8(Int8 v) {
  const UChar b = UChar(v);
  // The scalar writers share this pattern: tag, then payload, and a step only when both succeeded.
  // The matching reader checks the same tag before taking the payload.
  if (!PutTag(HyperFileTag::Int8) || !PutBytes(&b, 1)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadInt8(Int8& v) {
  // Reading into a local byte leaves v unchanged when the tag or the payload fails.
  UChar b = 0;
  if (!ReadValueTag(HyperFileTag::Int8) || !GetBytes(&b, 1)) return false;
  v = Int8(b);
  StepRead();
  return true;
}

Bool HyperFile::WriteUInt8(UInt8 v) {
  if (!PutTag(HyperFileTag::UInt8) || !PutBytes(&v, 1)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadUInt8(UInt8& v) {
  if (!ReadValueTag(HyperFileTag::UInt8) || !GetBytes(&v, 1)) return false;
  StepRead();
  return true;
}

Bool HyperFile::WriteInt16(Int16 v) {
  UChar b[2];
  // The cast keeps the bit pattern, so -2 becomes 0xFFFE and is stored as FF FE; ReadInt16
  // reverses it.
  HyperFileStore16(b, UInt16(v));
  if (!PutTag(HyperFileTag::Int16) || !PutBytes(b, 2)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadInt16(Int16& v) {
  UChar b[2];
  if (!ReadValueTag(HyperFileTag::Int16) || !GetBytes(b, 2)) return false;
  v = Int16(HyperFileLoad16(b));
  StepRead();
  return true;
}

Bool HyperFile::WriteUInt16(UInt16 v) {
  UChar b[2];
  HyperFileStore16(b, v);
  if (!PutTag(HyperFileTag::UInt16) || !PutBytes(b, 2)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadUInt16(UInt16& v) {
  UChar b[2];
  if (!ReadValueTag(HyperFileTag::UInt16) || !GetBytes(b, 2)) return false;
  v = HyperFileLoad16(b);
  StepRead();
  return true;
}

Bool HyperFile::WriteInt32(Int32 v) {
  if (!PutTag(HyperFileTag::Int32) || !PutRawInt32(v)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadInt32(Int32& v) {
  if (!ReadValueTag(HyperFileTag::Int32) || !GetRawInt32(v)) return false;
  StepRead();
  return true;
}

Bool HyperFile::WriteUInt32(UInt32 v) {
  // The signed raw writer carries the same 32 bits: 4294967295 passes through as -1, and
  // ReadUInt32 casts it back.
  if (!PutTag(HyperFileTag::UInt32) || !PutRawInt32(Int32(v))) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadUInt32(UInt32& v) {
  Int32 raw = 0;
  if (!ReadValueTag(HyperFileTag::UInt32) || !GetRawInt32(raw)) return false;
  v = UInt32(raw);
  StepRead();
  return true;
}

Bool HyperFile::WriteInt64(Int64 v) {
  if (!PutTag(HyperFileTag::Int64) || !PutRawInt64(v)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadInt64(Int64& v) {
  if (!ReadValueTag(HyperFileTag::Int64) || !GetRawInt64(v)) return false;
  StepRead();
  return true;
}

Bool HyperFile::ReadUInt64(UInt64& v) {
  Int64 raw = 0;
  if (!ReadValueTag(HyperFileTag::UInt64) || !GetRawInt64(raw)) return false;
  v = UInt64(raw);
  StepRead();
  return true;
}

// A pair has no tag of its own. It is two ordinary Int32 items, so it counts two steps and can
// also be read by two ReadInt32 calls.
Bool HyperFile::WriteInt32Pair(Int32 a, Int32 b) { return WriteInt32(a) && WriteInt32(b); }

// If the second read fails, a has already been replaced.
Bool HyperFile::ReadInt32Pair(Int32& a, Int32& b) { return ReadInt32(a) && ReadInt32(b); }

Bool HyperFile::WriteBool(Bool v) {
  // Stored as exactly 1 or 0.
  const UChar b = v ? 1 : 0;
  if (!PutTag(HyperFileTag::Bool) || !PutBytes(&b, 1)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadBool(Bool& v) {
  UChar b = 0;
  if (!ReadValueTag(HyperFileTag::Bool) || !GetBytes(&b, 1)) return false;
  // Any nonzero byte is taken as true, not just the 1 that WriteBool stores.
  v = b != 0;
  StepRead();
  return true;
}

// --- Floating point

Bool HyperFile::WriteReal(Float v) {
  if (!PutTag(HyperFileTag::Real) || !PutReal(v)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadReal(Float& v) {
  if (!ReadValueTag(HyperFileTag::Real) || !GetReal(v)) return false;
  StepRead();
  return true;
}

// Without a tag the file does not say that a number comes here, so the reader must call
// ReadRealNoTag at the same place. It still counts as a step.
Bool HyperFile::WriteRealNoTag(Float v) {
  if (!PutReal(v)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadRealNoTag(Float& v) {
  if (!GetReal(v)) return false;
  StepRead();
  return true;
}

Bool HyperFile::WriteFloat64(Float64 v) {
  if (!PutTag(HyperFileTag::Float64) || !PutFloat64(v)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadFloat64(Float64& v) {
  if (!ReadValueTag(HyperFileTag::Float64) || !GetFloat64(v)) return false;
  StepRead();
  return true;
}

Bool HyperFile::WriteFloat32(Float32 v) {
  if (!PutTag(HyperFileTag::Float32) || !PutFloat32(v)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadFloat32(Float32& v) {
  // Files before version 11925 carry single floats under the Real tag, while the payload is read
  // as a Float32 in both cases. Changing the version test would make one group of files
  // unreadable.
  const Int32 tag = _fileVersion >= 11925 ? HyperFileTag::Float32 : HyperFileTag::Real;
  if (!ReadValueTag(tag) || !GetFloat32(v)) return false;
  StepRead();
  return true;
}

Bool HyperFile::WriteTime(const BaseTime& v) {
  // Time is kept as a fraction of two reals, not as one number of seconds, and ReadTime rebuilds
  // it from the same two parts in this order.
  if (!PutTag(HyperFileTag::Time) || !PutReal(v.GetNumerator()) || !PutReal(v.GetDenominator())) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadTime(BaseTime& v) {
  Float numerator = 0.0, denominator = 0.0;
  if (!ReadValueTag(HyperFileTag::Time) || !GetReal(numerator) || !GetReal(denominator)) return false;
  v = BaseTime::FromFraction(numerator, denominator);
  StepRead();
  return true;
}

Bool HyperFile::WriteVector(const Vector& v) {
  if (!PutTag(HyperFileTag::Vector) || !PutReal(v.x) || !PutReal(v.y) || !PutReal(v.z)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadVector(Vector& v) {
  // Components are collected in a local, so v is never left half updated when the second or third
  // number fails. The other vector and matrix readers do the same.
  Vector r;
  if (!ReadValueTag(HyperFileTag::Vector) || !GetReal(r.x) || !GetReal(r.y) || !GetReal(r.z)) return false;
  v = r;
  StepRead();
  return true;
}

Bool HyperFile::WriteVector64(const Vector& v) {
  // Uses PutFloat64 for each component, unlike WriteVector, which goes through PutReal. The
  // separate tag tells the two forms apart.
  if (!PutTag(HyperFileTag::Vector64) || !PutFloat64(v.x) || !PutFloat64(v.y) || !PutFloat64(v.z)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadVector64(Vector& v) {
  Vector r;
  if (!ReadValueTag(HyperFileTag::Vector64) || !GetFloat64(r.x) || !GetFloat64(r.y) || !GetFloat64(r.z))
    return false;
  v = r;
  StepRead();
  return true;
}

Bool HyperFile::WriteVector32(const Vector32& v) {
  if (!PutTag(HyperFileTag::Vector32) || !PutFloat32(v.x) || !PutFloat32(v.y) || !PutFloat32(v.z)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadVector32(Vector32& v) {
  Vector32 r;
  if (!ReadValueTag(HyperFileTag::Vector32) || !GetFloat32(r.x) || !GetFloat32(r.y) || !GetFloat32(r.z))
    return false;
  v = r;
  StepRead();
  return true;
}

namespace {

// Offset, then the three axes: the order of the twelve numbers in a file.
template <typename M, typename F>
void ForEachMatrixNumber(M& m, F&& f) {
  // M is deduced as const for the writers and mutable for the readers, so one loop fixes the order
  // for both directions. Changing it would break existing files.
  for (auto* v : {&m.off, &m.axisX, &m.axisY, &m.axisZ}) {
    f(v->x);
    f(v->y);
    f(v->z);
  }
}

}  // namespace

Bool HyperFile::WriteMatrix(const Matrix& v) {
  if (!PutTag(HyperFileTag::Matrix)) return false;
  // The callback drops the result of each call. A failure shows up in _error instead, which is
  // tested once after all twelve numbers.
  ForEachMatrixNumber(v, [this](Float64 x) { PutReal(x); });
  if (_error != 0) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadMatrix(Matrix& v) {
  Matrix r;
  if (!ReadValueTag(HyperFileTag::Matrix)) return false;
  ForEachMatrixNumber(r, [this](Float64& x) { GetReal(x); });
  // The loop does not stop at a failed number, so r may be incomplete here; this test keeps it
  // from reaching v.
  if (_error != 0) return false;
  v = r;
  StepRead();
  return true;
}

Bool HyperFile::WriteMatrix64(const Matrix& v) {
  if (!PutTag(HyperFileTag::Matrix64)) return false;
  // The same loop as in WriteMatrix, with PutFloat64 for the twelve numbers.
  ForEachMatrixNumber(v, [this](Float64 x) { PutFloat64(x); });
  if (_error != 0) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadMatrix64(Matrix& v) {
  Matrix r;
  if (!ReadValueTag(HyperFileTag::Matrix64)) return false;
  ForEachMatrixNumber(r, [this](Float64& x) { GetFloat64(x); });
  if (_error != 0) return false;
  v = r;
  StepRead();
  return true;
}

Bool HyperFile::WriteMatrix32(const Matrix32& v) {
  if (!PutTag(HyperFileTag::Matrix32)) return false;
  // Matrix32 members are passed as Float32 and written by PutFloat32, so no conversion to double
  // takes place.
  ForEachMatrixNumber(v, [this](Float32 x) { PutFloat32(x); });
  if (_error != 0) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadMatrix32(Matrix32& v) {
  Matrix32 r;
  if (!ReadValueTag(HyperFileTag::Matrix32)) return false;
  ForEachMatrixNumber(r, [this](Float32& x) { GetFloat32(x); });
  if (_error != 0) return false;
  v = r;
  StepRead();
  return true;
}

// --- Texts

Bool HyperFile::PutText(Int32 tag, const String& text) {
  // Shared by strings and filenames, which differ only in the tag. The length is stored in bytes
  // and followed by big-endian UTF-16 units without a terminator.
  if (_error != 0) return false;
  const Int32 n = text.GetLength();
  if (n > 0x3FFFFFFF) return Fail(HYPERFILE_ERROR_FORMAT);  // the byte count must fit an Int32
  // The extra unit keeps the request above zero bytes for an empty text, so a null result means
  // that memory ran out.
  UInt16* units = static_cast<UInt16*>(MemAlloc((Int64(n) + 1) * 2));
  if (!units) return Fail(HYPERFILE_ERROR_MEMORY);
  text.CopyUnits(units, n);
  // Swapping bytes is its own inverse, so the same routine also turns native units into big-endian
  // ones. It works on the copy and leaves text alone.
  FromBigEndianInt16Array(units, n);
  // The result is kept so that units is freed on success and failure alike. A text of 3 units
  // stores the length 6 and then 6 bytes.
  const Bool ok = PutTag(tag) && PutRawInt32(2 * n) && PutBytes(units, Int64(n) * 2);
  MemFree(units);
  if (!ok) return false;
  StepWrite();
  return true;
}

Bool HyperFile::GetText(Int32 tag, String& text) {
  Int32 n = 0;
  if (!ReadValueTag(tag) || !GetRawInt32(n)) return false;
  if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  // An empty text has no payload, but it still replaces the old value and counts as a step.
  if (n == 0) {
    text = String();
    StepRead();
    return true;
  }
  if (!CheckAhead(n)) return false;
  // Rounds down to whole units and adds one more, which leaves room for an odd last byte: n = 7
  // gives 8 bytes, and n = 6 also gives 8.
  const Int64 bufferBytes = Int64(n / 2) * 2 + 2;
  UInt16 local[kLocalTextBytes / 2];
  UInt16* units = local;
  // Lengths up to 1023 bytes fit the local array; 1024 needs 1026 bytes and goes to the heap.
  if (bufferBytes > kLocalTextBytes) {
    units = static_cast<UInt16*>(MemAlloc(bufferBytes));
    if (!units) return Fail(HYPERFILE_ERROR_MEMORY);
  }
  // All n bytes are read, even an odd last one, so the file stands at the next item. Only the n /
  // 2 whole units are converted.
  Bool ok = GetBytes(units, n);
  if (ok) {
    FromBigEndianInt16Array(units, n / 2);
    if (!text.SetUtf16(units, n / 2)) ok = Fail(HYPERFILE_ERROR_MEMORY);
  }
  // units may point at the local array, which must not be passed to MemFree.
  if (units != local) MemFree(units);
  if (!ok) return false;
  StepRead();
  return true;
}

Bool HyperFile::WriteString(const String& v) { return PutText(HyperFileTag::String, v); }

Bool HyperFile::ReadString(String& v) { return GetText(HyperFileTag::String, v); }

Bool HyperFile::WriteFilename(const Filename& v) { return PutText(HyperFileTag::Filename, v.GetString()); }

Bool HyperFile::ReadFilename(Filename& v) {
  String path;
  if (!GetText(HyperFileTag::Filename, path)) return false;
  // The stored path goes through PlatformStoredFileName together with the file version before v
  // takes it. If the text cannot be read, v stays as it was.
  PlatformStoredFileName(GetFileVersion(), path);
  v.SetString(path);
  return true;
}

// --- Memory blocks

Bool HyperFile::WriteMemory(const void* bytes, Int64 size) {
  if (_error != 0) return false;
  // A null pointer is valid only for an empty block; that still writes a tag and a zero length.
  if (size < 0 || (size > 0 && !bytes)) return Fail(BASEFILE_ERROR_STATE);
  const Int32 tag = HyperFileMemoryTag(size);
  // The length field must match the tag: 2147483647 bytes still use the Int32 form, and one byte
  // more switches to the tag with an Int64 length.
  const Bool header = tag == HyperFileTag::Memory ? PutTag(tag) && PutRawInt32(Int32(size))
                                                  : PutTag(tag) && PutRawInt64(size);
  if (!header || !PutBytes(bytes, size)) return false;
  StepWrite();
  return true;
}

Bool HyperFile::ReadMemory(void*& bytes, Int64& size) {
  bytes = nullptr;
  size = 0;
  Int32 tag = 0;
  // Either tag is accepted, and the one found decides below how wide the length field is.
  if (!ExpectTag(HyperFileTag::Memory, HyperFileTag::LargeMemory, &tag)) return false;
  Int64 n = 0;
  if (tag == HyperFileTag::Memory) {
    Int32 n32 = 0;
    if (!GetRawInt32(n32)) return false;
    n = n32;
  } else if (!GetRawInt64(n)) {
    return false;
  }
  if (!CheckAhead(n)) return false;
  // An empty block is a success with null and size 0, so callers must go by the return value and
  // not by the pointer.
  if (n > 0) {
    void* block = MemAllocClear(n);
    if (!block) return Fail(HYPERFILE_ERROR_MEMORY);
    if (!GetBytes(block, n)) {
      MemFree(block);
      return false;
    }
    // Handed over only after the whole block was read. The caller then owns it and frees it with
    // MemFree.
    bytes = block;
    size = n;
  }
  StepRead();
  return true;
}

Bool HyperFile::ReadMemoryInt32(void*& bytes, Int64& size) {
  if (!ReadMemory(bytes, size)) return false;
  // The block holds little-endian values, unlike the numbers in tagged items, and is converted in
  // place. size stays in bytes: with 10 bytes, 2 values are converted and the last 2 bytes are
  // left alone.
  FromLittleEndianInt32Array(bytes, size / 4);
  return true;
}

Bool HyperFile::ReadMemoryInt16(void*& bytes, Int64& size) {
  if (!ReadMemory(bytes, size)) return false;
  // The same for 16-bit values, so a single odd byte at the end stays as it was read.
  FromLittleEndianInt16Array(bytes, size / 2);
  return true;
}

}  // namespace scenedoc
