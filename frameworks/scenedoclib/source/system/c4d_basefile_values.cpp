// BaseFile: fixed-width values in the file's byte order, strings and file names.
#include <cstring>

#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "c4d_memory.h"
#include "c4d_string.h"

namespace scenedoc {

namespace {

// Host byte order, found once from memory rather than from a compiler macro.
Bool HostIsLittleEndian() {
  const UInt16 probe = 1;
  UChar first = 0;
  // The lowest-addressed byte of the value 1 is 1 on a little-endian host and 0 on a big-endian
  // one.
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

// Swaps from both ends towards the middle: 12 34 56 78 becomes 78 56 34 12. A size of 1 leaves the
// byte alone.
void ReverseBytes(UChar* p, Int32 size) {
  for (Int32 i = 0, j = size - 1; i < j; ++i, --j) {
    const UChar t = p[i];
    p[i] = p[j];
    p[j] = t;
  }
}

// NaN and infinity have no place in a stored value; they become 0.
Float32 CleanFloat(Float32 v) {
  UInt32 bits = 0;
  std::memcpy(&bits, &v, 4);
  // All exponent bits set marks infinity or NaN, whatever the sign and mantissa. So 0x7FC00000
  // gives 0, while 1.0 (0x3F800000) passes unchanged.
  return (bits & 0x7F800000u) == 0x7F800000u ? 0.0f : v;
}

Float64 CleanFloat(Float64 v) {
  UInt64 bits = 0;
  std::memcpy(&bits, &v, 8);
  return (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull ? 0.0 : v;
}

}  // namespace

// The typed numeric reads come through here. The local array limits size to 8, and v is written
// only after a full read, so a failed read leaves the caller's value as it was.
Bool BaseFile::ReadValue(void* v, Int32 size) {
  UChar bytes[8];
  if (ReadBytes(bytes, size, false) != size) return false;
  const Bool little = HostIsLittleEndian();
  // Reverses only when file and host order differ: the Int32 value 1 in a big-endian file is 00 00
  // 00 01 and becomes 01 00 00 00 on a little-endian host. An order other than
  // BASEFILE_BYTEORDER_LITTLE counts as big-endian.
  if ((_byteOrder == BASEFILE_BYTEORDER_LITTLE) != little) ReverseBytes(bytes, size);
  std::memcpy(v, bytes, static_cast<size_t>(size));
  return true;
}

Bool BaseFile::WriteValue(const void* v, Int32 size) {
  UChar bytes[8];
  // The reversal works on this copy, so the caller's value stays untouched.
  std::memcpy(bytes, v, static_cast<size_t>(size));
  const Bool little = HostIsLittleEndian();
  if ((_byteOrder == BASEFILE_BYTEORDER_LITTLE) != little) ReverseBytes(bytes, size);
  return WriteBytes(bytes, size);
}

Bool BaseFile::ReadChar(Char* v) { return ReadValue(v, 1); }
Bool BaseFile::ReadUChar(UChar* v) { return ReadValue(v, 1); }
Bool BaseFile::ReadInt16(Int16* v) { return ReadValue(v, 2); }
Bool BaseFile::ReadUInt16(UInt16* v) { return ReadValue(v, 2); }
Bool BaseFile::ReadInt32(Int32* v) { return ReadValue(v, 4); }
Bool BaseFile::ReadUInt32(UInt32* v) { return ReadValue(v, 4); }
Bool BaseFile::ReadInt64(Int64* v) { return ReadValue(v, 8); }
Bool BaseFile::ReadUInt64(UInt64* v) { return ReadValue(v, 8); }

Bool BaseFile::ReadBool(Bool* v) {
  UChar b = 0;
  // Goes through a byte because a file may hold values other than 0 and 1; each nonzero one reads
  // as true, while WriteBool stores just 0 or 1.
  if (!ReadValue(&b, 1)) return false;
  *v = b != 0;
  return true;
}

Bool BaseFile::ReadFloat32(Float32* v) {
  Float32 f = 0.0f;
  // Reads into a local so that a NaN or infinity in the file never reaches the caller's variable.
  if (!ReadValue(&f, 4)) return false;
  *v = CleanFloat(f);
  return true;
}

Bool BaseFile::ReadFloat64(Float64* v) {
  Float64 f = 0.0;
  if (!ReadValue(&f, 8)) return false;
  *v = CleanFloat(f);
  return true;
}

// Stops at the first component that fails; those read before it have already been stored in v.
Bool BaseFile::ReadVector32(Vector32* v) { return ReadFloat32(&v->x) && ReadFloat32(&v->y) && ReadFloat32(&v->z); }
Bool BaseFile::ReadVector64(Vector* v) { return ReadFloat64(&v->x) && ReadFloat64(&v->y) && ReadFloat64(&v->z); }

// The order off, axisX, axisY, axisZ is the stored layout, 12 values in 48 bytes, and must stay
// the same as in WriteMatrix32.
Bool BaseFile::ReadMatrix32(Matrix32* v) {
  return ReadVector32(&v->off) && ReadVector32(&v->axisX) && ReadVector32(&v->axisY) && ReadVector32(&v->axisZ);
}

Bool BaseFile::ReadMatrix64(Matrix* v) {
  return ReadVector64(&v->off) && ReadVector64(&v->axisX) && ReadVector64(&v->axisY) && ReadVector64(&v->axisZ);
}

Bool BaseFile::WriteChar(Char v) { return WriteValue(&v, 1); }
Bool BaseFile::WriteUChar(UChar v) { return WriteValue(&v, 1); }
Bool BaseFile::WriteBool(Bool v) { return WriteUChar(v ? 1 : 0); }
Bool BaseFile::WriteInt16(Int16 v) { return WriteValue(&v, 2); }
Bool BaseFile::WriteUInt16(UInt16 v) { return WriteValue(&v, 2); }
Bool BaseFile::WriteInt32(Int32 v) { return WriteValue(&v, 4); }
Bool BaseFile::WriteUInt32(UInt32 v) { return WriteValue(&v, 4); }
Bool BaseFile::WriteInt64(Int64 v) { return WriteValue(&v, 8); }
Bool BaseFile::WriteUInt64(UInt64 v) { return WriteValue(&v, 8); }

Bool BaseFile::WriteFloat32(Float32 v) {
  // Cleaned on writing as well as on reading, so these methods put no NaN or infinity into a file.
  const Float32 f = CleanFloat(v);
  return WriteValue(&f, 4);
}

Bool BaseFile::WriteFloat64(Float64 v) {
  const Float64 f = CleanFloat(v);
  return WriteValue(&f, 8);
}

Bool BaseFile::WriteVector32(const Vector32& v) { return WriteFloat32(v.x) && WriteFloat32(v.y) && WriteFloat32(v.z); }
Bool BaseFile::WriteVector64(const Vector& v) { return WriteFloat64(v.x) && WriteFloat64(v.y) && WriteFloat64(v.z); }

Bool BaseFile::WriteMatrix32(const Matrix32& v) {
  return WriteVector32(v.off) && WriteVector32(v.axisX) && WriteVector32(v.axisY) && WriteVector32(v.axisZ);
}

Bool BaseFile::WriteMatrix64(const Matrix& v) {
  return WriteVector64(v.off) && WriteVector64(v.axisX) && WriteVector64(v.axisY) && WriteVector64(v.axisZ);
}

// Reads a 32-bit byte count and then that many bytes, the closing zero included in the count as
// WriteString stores it. The string in v is replaced only on success.
Bool BaseFile::ReadString(String* v) {
  Int32 n = 0;
  if (!ReadInt32(&n)) return false;
  if (n == 0) {
    *v = String();
    return true;
  }
  if (n < 0) {
    Fail(__LINE__);
    return false;
  }
  // A count beyond what the file still holds is a short read; never allocate for it.
  if (!_memoryFile && (_mode == BASEFILE_MODE_READ || _mode == BASEFILE_MODE_READWRITE)) {
    // GetLength serves only these two modes, hence the condition around it. With a length of 100
    // and a position of 90, a count of 20 exceeds the 10 bytes left and ends as a read error
    // before memory is requested.
    const Int64 length = GetLength();
    if (_error != 0) return false;
    if (n > length - _position) {
      SetError(BASEFILE_ERROR_READ);
      return false;
    }
  }
  Char* text = static_cast<Char*>(MemAlloc(static_cast<Int>(n)));
  if (!text) {
    SetError(BASEFILE_ERROR_MEMORY);
    return false;
  }
  const Bool ok = ReadBytes(text, n, false) == n;
  if (ok) {
    // The text ends at its zero; a missing zero ends it at the count.
    Int32 len = 0;
    while (len < n && text[len] != 0) ++len;
    String s;
    // Passes the length explicitly because text has no closing zero when the file did not supply
    // one.
    s.SetCString(text, len, STRING_ENCODING_CODEPAGE);
    *v = s;
  }
  // Reached after a short read too, so the buffer is released on both outcomes.
  MemFree(text);
  return ok;
}

// Stores the code page length plus one, then the bytes with their closing zero: "abc" takes a
// count of 4 and 4 bytes, 8 in all.
Bool BaseFile::WriteString(const String& v) {
  const Int32 len = v.GetCStringLen(STRING_ENCODING_CODEPAGE);
  // An empty string, or one with no code page bytes, is stored as a count of 1 and a single zero,
  // which ReadString turns back into an empty string.
  if (len <= 0 || v.GetLength() == 0) return WriteInt32(1) && WriteUChar(0);
  const Int32 n = len + 1;
  // The memory starts cleared, so a byte that the conversion leaves unfilled goes into the file as
  // zero rather than as stray memory.
  Char* text = static_cast<Char*>(MemAllocClear(static_cast<Int>(n) + 1));
  if (!text) {
    SetError(BASEFILE_ERROR_MEMORY);
    return false;
  }
  v.GetCString(text, n, STRING_ENCODING_CODEPAGE);
  const Bool ok = WriteInt32(n) && WriteBytes(text, n);
  MemFree(text);
  return ok;
}

Bool BaseFile::ReadFilename(Filename* v) {
  String path;
  if (!ReadString(&path)) return false;
  // Set only after the whole string was read, so a failure keeps the old name.
  v->SetString(path);
  return true;
}

Bool BaseFile::WriteFilename(const Filename& v) { return WriteString(v.GetString()); }

}  // namespace scenedoc
