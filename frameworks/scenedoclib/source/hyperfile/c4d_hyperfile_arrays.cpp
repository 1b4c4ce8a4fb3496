// HyperFile typed arrays, the counted array values built on them and the early array forms.
#include <algorithm>
#include <cstring>

#include "c4d_byteorder.h"
#include "c4d_hyperfile.h"
#include "c4d_hyperfile_arraycodec.h"
#include "c4d_hyperfile_format.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Elements pass through a buffer that stays in the first-level cache, converted a block at a
// time, so the byte file sees few large calls.
constexpr Int64 kChunkBytes = 16384;

Bool IsFloatType(Int32 type) { return type == HYPERFILEARRAY_FLOAT32 || type == HYPERFILEARRAY_FLOAT64; }

// Little-endian Float32 values of an early block, widened.
Float64 LittleEndianFloat32(const UChar* p) {
  // Built byte by byte, so the result does not depend on the host order: 00 00 80 3F gives
  // 0x3F800000, which is 1.0.
  const UInt32 bits = UInt32(p[0]) | (UInt32(p[1]) << 8) | (UInt32(p[2]) << 16) | (UInt32(p[3]) << 24);
  Float32 f;
  std::memcpy(&f, &bits, 4);
  return HyperFileCleanFloat32(f);
}

// The form before file version 11600: one memory block of little-endian Float32 values, width
// of them per element; make builds an element from its first value. Bytes past the last whole
// element are ignored.
template <typename T, typename Make>
Bool ReadEarlyFloat32Block(HyperFile& hf, Int64 width, T*& data, Int32& count, Make make) {
  // Cleared first, so every failing return leaves the caller with null and zero.
  data = nullptr;
  count = 0;
  void* bytes = nullptr;
  Int64 size = 0;
  if (!hf.ReadMemory(bytes, size)) return false;
  // With width 3 an element takes 12 bytes, so a block of 40 bytes gives 3 elements and 4 ignored
  // bytes. The cap keeps n within the Int32 count.
  const Int64 n = std::min<Int64>(size / (4 * width), 0x7FFFFFFF);
  // A block without one whole element is still a success, with null data and count 0.
  if (n > 0) {
    data = static_cast<T*>(MemAlloc(n * Int64(sizeof(T))));
    if (!data) {
      MemFree(bytes);
      return false;
    }
    const UChar* p = static_cast<const UChar*>(bytes);
    for (Int64 i = 0; i < n; ++i) data[i] = make(p + 4 * width * i);
    count = Int32(n);
  }
  // The raw block belongs to this function once ReadMemory succeeds, so it is freed on each path
  // after that; only the converted array goes to the caller.
  MemFree(bytes);
  return true;
}

}  // namespace

// --- Typed arrays

Bool HyperFile::GetArrayHeader(Int32& type, Int64& bytes) {
  // Reads what follows the array tag. From version 11904 the length precedes the type byte; before
  // that the type byte comes first and the length is plain.
  UChar typeByte = 0;
  if (_fileVersion >= 11904) {
    Int32 n = 0;
    if (!GetRawInt32(n)) return false;
    if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
    if (!GetBytes(&typeByte, 1)) return false;
    // The short length is stored plus one, so 81 means 80 bytes and 1 means an empty array. That
    // leaves 0 free to announce an 8-byte length after the type byte.
    if (n != 0) {
      bytes = Int64(n) - 1;
    } else if (!GetRawInt64(bytes)) {
      return false;
    }
  } else {
    Int32 n = 0;
    if (!GetBytes(&typeByte, 1) || !GetRawInt32(n)) return false;
    bytes = n;
  }
  // Catches negative lengths from the 8-byte form and from the older plain form. The type is
  // passed on unchecked; ReadArray tests its range.
  if (bytes < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  type = typeByte;
  return true;
}

Bool HyperFile::WriteArray(const void* data, Int32 type, Int32 stride, Int32 count) {
  // After an earlier error nothing more is written, so a chain of writes can be checked once at
  // its end.
  if (_error != 0) return false;
  const Int32 size = HyperFileArrayElementSize(type);
  if (size == 0 || count < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  // A null pointer is accepted with count 0, which writes a header and no elements.
  if (count > 0 && !data) return Fail(BASEFILE_ERROR_STATE);
  // HYPERFILEARRAY_FLOAT exists only as a memory type; the file gets HYPERFILEARRAY_FLOAT64 in its
  // place, which is why a stored type lies between 1 and 6.
  const Int32 stored = type == HYPERFILEARRAY_FLOAT ? HYPERFILEARRAY_FLOAT64 : type;
  const UChar typeByte = UChar(stored);
  // Widened before multiplying: 300000000 elements of 8 bytes make 2400000000, more than an Int32
  // holds.
  const Int64 bytes = Int64(count) * size;
  if (!PutTag(HyperFileTag::Array)) return false;
  // The long header is a zero, the type byte and the Int64 length. The short one is the length
  // plus one, then the type byte. GetArrayHeader depends on this order.
  if (HyperFileArrayNeedsLargeHeader(bytes)) {
    if (!PutRawInt32(0) || !PutBytes(&typeByte, 1) || !PutRawInt64(bytes)) return false;
  } else if (!PutRawInt32(Int32(bytes + 1)) || !PutBytes(&typeByte, 1)) {
    return false;
  }
  UChar buffer[kChunkBytes];
  const UChar* src = static_cast<const UChar*>(data);
  for (Int64 done = 0; done < count;) {
    // Rounds down to whole elements, for example 2048 elements of 8 bytes or 16384 of one byte, so
    // no element is split between two turns.
    Int64 n = std::min<Int64>(count - done, kChunkBytes / size);
    // Straight into a memory file's block where it has room; through the buffer otherwise.
    Int64 granted = 0;
    if (UChar* at = _file.LendWrite(n * size, size, granted)) {
      // The grant may be smaller than the request, so n is recomputed from it and the loop comes
      // back for the remainder. Elements encoded at the lent address need no PutBytes.
      n = granted / size;
      HyperFileEncodeElements(src + done * stride, stride, stored, n, at);
    } else {
      HyperFileEncodeElements(src + done * stride, stride, stored, n, buffer);
      if (!PutBytes(buffer, n * size)) return false;
    }
    // Steps are counted by element here, once per block, while a scalar value makes a single step.
    StepWrite(n);
    done += n;
  }
  return true;
}

Bool HyperFile::ReadArray(void* data, Int32 type, Int32 stride, Int32 count) {
  if (_error != 0) return false;
  // The caller states the element count it expects and supplies the memory. Nothing is allocated
  // here, and stride may exceed the element size to fill one component of a struct.
  if (HyperFileArrayElementSize(type) == 0 || count < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  if (count > 0 && !data) return Fail(BASEFILE_ERROR_STATE);
  const Int32 wanted = type == HYPERFILEARRAY_FLOAT ? HYPERFILEARRAY_FLOAT64 : type;
  if (!ReadValueTag(HyperFileTag::Array)) return false;
  Int32 stored = 0;
  Int64 bytes = 0;
  if (!GetArrayHeader(stored, bytes)) return false;
  // The range test matters because HYPERFILEARRAY_FLOAT also has an element size but is not valid
  // as a stored type.
  const Int32 size = stored >= 1 && stored <= 6 ? HyperFileArrayElementSize(stored) : 0;
  // The length must match exactly. Ten floats pass with 40 bytes stored as Float32 or 80 as
  // Float64; a shorter or longer array is a format error.
  if (size == 0 || bytes != Int64(count) * size) return Fail(HYPERFILE_ERROR_FORMAT);
  // Integers must match in type, so an Int16 array cannot be read as Int32. The two float widths
  // may be mixed, and the codec converts between them.
  if (stored != wanted && !(IsFloatType(stored) && IsFloatType(wanted))) return Fail(HYPERFILE_ERROR_FORMAT);
  if (!CheckAhead(bytes)) return false;

  UChar buffer[kChunkBytes];
  UChar* dst = static_cast<UChar*>(data);
  for (Int64 done = 0; done < count;) {
    // The block is measured in stored elements. For stored Float32 it holds 4096, even when each
    // one is widened to 8 bytes at the destination.
    const Int64 n = std::min<Int64>(count - done, kChunkBytes / size);
    // A file in memory is decoded where it lies.
    const UChar* from = _file.LendRead(n * size);
    // Without a lent address the bytes are copied to the local buffer, and decoding then goes on
    // the same way from there.
    if (!from) {
      if (!GetBytes(buffer, n * size)) return false;
      from = buffer;
    }
    // Elements go straight to the caller's memory, so a failure in a later block leaves the
    // earlier ones already overwritten.
    HyperFileDecodeElements(from, stored, wanted, n, dst + done * stride, stride);
    StepRead(n);
    done += n;
  }
  return true;
}

// --- Counted array values

Bool HyperFile::WriteCountedArray(const void* data, Int32 count, Int32 type, Int32 size) {
  // An empty array is just an Int32 zero with no array item after it. ReadCountedArray relies on
  // this and stops after reading 0.
  if (!data || count <= 0) return WriteInt32(0);
  return WriteInt32(count) && WriteArray(data, type, size, count);
}

// Reads the count, allocates, then lets ReadArray fill the block and check its length against the
// count. The outputs are set only on success; the caller then owns the block and releases it with
// MemFree.
Bool HyperFile::ReadCountedArray(void*& data, Int32& count, Int32 type, Int32 size) {
  data = nullptr;
  count = 0;
  Int32 n = 0;
  if (!ReadInt32(n)) return false;
  if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  if (n == 0) return true;
  // Float arrays may be stored with 4-byte elements; no element is stored in fewer.
  const Int64 leastStored = type == HYPERFILEARRAY_FLOAT || type == HYPERFILEARRAY_FLOAT64 ? 4 : size;
  // Done before allocating, so a damaged count is tested against the file first: 500000000 floats
  // need at least 2000000000 bytes ahead.
  if (!CheckAhead(Int64(n) * leastStored)) return false;
  void* block = MemAllocClear(Int64(n) * size);
  if (!block) return false;
  if (!ReadArray(block, type, size, n)) {
    MemFree(block);
    return false;
  }
  data = block;
  count = n;
  return true;
}

Bool HyperFile::WriteFloat64Array(const Float64* data, Int32 count) {
  return WriteCountedArray(data, count, HYPERFILEARRAY_FLOAT64, 8);
}

Bool HyperFile::ReadFloat64ArrayDirect(Float64*& data, Int32& count) {
  return ReadCountedArrayOf(data, count, HYPERFILEARRAY_FLOAT64);
}

// Files before version 11600 hold a memory block instead of a count and an array. Width 1 makes
// each Float32 one element, so 10 bytes give 2 values.
Bool HyperFile::ReadFloat64Array(Float64*& data, Int32& count) {
  if (!IsBeforeVersion11600()) return ReadFloat64ArrayDirect(data, count);
  return ReadEarlyFloat32Block(*this, 1, data, count, LittleEndianFloat32);
}

Bool HyperFile::WriteFloat32Array(const Float32* data, Int32 count) {
  return WriteCountedArray(data, count, HYPERFILEARRAY_FLOAT32, 4);
}

// Also accepts an array stored as Float64, which ReadArray narrows.
Bool HyperFile::ReadFloat32Array(Float32*& data, Int32& count) {
  return ReadCountedArrayOf(data, count, HYPERFILEARRAY_FLOAT32);
}

Bool HyperFile::WriteByteArray(const UChar* data, Int32 count) {
  return WriteCountedArray(data, count, HYPERFILEARRAY_INT8, 1);
}

Bool HyperFile::ReadByteArray(UChar*& data, Int32& count) {
  return ReadCountedArrayOf(data, count, HYPERFILEARRAY_INT8);
}

Bool HyperFile::WriteInt32Array(const Int32* data, Int32 count) {
  return WriteCountedArray(data, count, HYPERFILEARRAY_INT32, 4);
}

Bool HyperFile::ReadInt32Array(Int32*& data, Int32& count) {
  return ReadCountedArrayOf(data, count, HYPERFILEARRAY_INT32);
}

Bool HyperFile::WriteWordArray(const UInt16* data, Int32 count) {
  return WriteCountedArray(data, count, HYPERFILEARRAY_INT16, 2);
}

Bool HyperFile::ReadWordArray(UInt16*& data, Int32& count) {
  return ReadCountedArrayOf(data, count, HYPERFILEARRAY_INT16);
}

// Uses the same stored type as WriteWordArray, so the file does not record signedness and either
// reader accepts data from either writer.
Bool HyperFile::WriteInt16Array(const Int16* data, Int32 count) {
  return WriteCountedArray(data, count, HYPERFILEARRAY_INT16, 2);
}

Bool HyperFile::ReadInt16Array(Int16*& data, Int32& count) {
  return ReadCountedArrayOf(data, count, HYPERFILEARRAY_INT16);
}

// --- Vector arrays: all x, then all y, then all z

Bool HyperFile::WriteVectorArray(const Vector* data, Int32 count) {
  if (!data || count <= 0) return WriteInt32(0);
  // Stepping by a whole Vector picks one component out of each element, so no temporary component
  // arrays are needed.
  const Int32 stride = Int32(sizeof(Vector));
  // One count item is followed by three array items. The chain stops at the first failure, and
  // ReadVectorArrayComponents must read them in the same order.
  return WriteInt32(count) && WriteArray(&data[0].x, HYPERFILEARRAY_FLOAT, stride, count) &&
         WriteArray(&data[0].y, HYPERFILEARRAY_FLOAT, stride, count) &&
         WriteArray(&data[0].z, HYPERFILEARRAY_FLOAT, stride, count);
}

Bool HyperFile::ReadVectorArrayComponents(Vector*& data, Int32& count) {
  data = nullptr;
  count = 0;
  Int32 n = 0;
  if (!ReadInt32(n)) return false;
  if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  if (n == 0) return true;
  // 12 bytes is the least a vector can take, three components stored as Float32; 1000 vectors need
  // at least 12000 bytes ahead.
  if (!CheckAhead(Int64(n) * 12)) return false;
  Vector* block = static_cast<Vector*>(MemAllocClear(Int64(n) * Int64(sizeof(Vector))));
  if (!block) return false;
  const Int32 stride = Int32(sizeof(Vector));
  // Each call checks its own header against n, so all three components must have the same count,
  // though their stored float widths may differ.
  if (!ReadArray(&block[0].x, HYPERFILEARRAY_FLOAT, stride, n) ||
      !ReadArray(&block[0].y, HYPERFILEARRAY_FLOAT, stride, n) ||
      !ReadArray(&block[0].z, HYPERFILEARRAY_FLOAT, stride, n)) {
    MemFree(block);
    return false;
  }
  data = block;
  count = n;
  return true;
}

Bool HyperFile::ReadVectorArray(Vector*& data, Int32& count) {
  if (!IsBeforeVersion11600()) return ReadVectorArrayComponents(data, count);
  // Three consecutive floats form one vector here, x, y, z together, unlike the newer form with
  // separate component arrays.
  return ReadEarlyFloat32Block(*this, 3, data, count, [](const UChar* p) {
    return Vector(LittleEndianFloat32(p), LittleEndianFloat32(p + 4), LittleEndianFloat32(p + 8));
  });
}

// --- Early forms (read only)

Bool HyperFile::ReadLegacyVectorArray(Vector*& data, Int32& count) {
  data = nullptr;
  count = 0;
  Int32 n = 0;
  if (!ReadValueTag(HyperFileTag::LegacyVectorArray) || !GetRawInt32(n)) return false;
  if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  // The stored length counts 12 bytes per vector even when the numbers take 8 bytes each, so n =
  // 36 means 3 vectors in both precisions.
  const Int32 vectors = n / 12;
  const Int64 real = _singlePrecision ? 4 : 8;
  if (!CheckAhead(Int64(vectors) * 3 * real)) return false;
  Vector* block = nullptr;
  if (vectors > 0) {
    block = static_cast<Vector*>(MemAllocClear(Int64(vectors) * Int64(sizeof(Vector))));
    if (!block) return Fail(HYPERFILE_ERROR_MEMORY);
    for (Int32 i = 0; i < vectors; ++i) {
      if (!GetReal(block[i].x) || !GetReal(block[i].y) || !GetReal(block[i].z)) {
        MemFree(block);
        return false;
      }
    }
  }
  // Bytes beyond whole vectors belong to the item as the skip rule counts it.
  const Int64 itemBytes = _fileVersion <= 11924 && !_singlePrecision ? 2 * Int64(n) : Int64(n);
  // In double precision up to version 11924, n = 40 gives 3 vectors and 72 bytes read out of an
  // item of 80, leaving 8 to skip. A rest of zero or less skips nothing.
  const Int64 rest = itemBytes - Int64(vectors) * 3 * real;
  if (rest > 0 && !SkipBytes(rest)) {
    MemFree(block);
    return false;
  }
  data = block;
  count = vectors;
  StepRead();
  return true;
}

Bool HyperFile::ReadLegacyPolygonArray(Int32*& data, Int32& count) {
  data = nullptr;
  count = 0;
  Int32 n = 0, flag = 0;
  if (!ReadValueTag(HyperFileTag::LegacyPolygonArray) || !GetRawInt32(n) || !GetRawInt32(flag)) return false;
  if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  if (!CheckAhead(n)) return false;
  // The flag following the length selects the index width: nonzero means 16-bit indices, zero
  // means 32-bit.
  const Int32 indexSize = flag != 0 ? 2 : 4;
  // Four indices make a polygon, so 64 bytes hold 8 polygons with short indices or 4 with long
  // ones.
  const Int32 polygons = n / (4 * indexSize);
  Int32* block = nullptr;
  if (polygons > 0) {
    // In memory each polygon takes four Int32 whatever the stored width; count gives polygons, not
    // indices.
    block = static_cast<Int32*>(MemAllocClear(Int64(polygons) * 16));
    if (!block) return Fail(HYPERFILE_ERROR_MEMORY);
    for (Int64 i = 0; i < Int64(polygons) * 4; ++i) {
      UChar b[4];
      if (!GetBytes(b, indexSize)) {
        MemFree(block);
        return false;
      }
      // Short indices are unsigned, so 0xFFFF becomes 65535 and not -1.
      block[i] = indexSize == 2 ? Int32(HyperFileLoad16(b)) : Int32(HyperFileLoad32(b));
    }
  }
  // Skips what remains after the last whole polygon, so the next read starts at the following
  // item.
  if (!SkipBytes(n - Int64(polygons) * 4 * indexSize)) {
    MemFree(block);
    return false;
  }
  data = block;
  count = polygons;
  StepRead();
  return true;
}

Bool HyperFile::ReadLegacyWordArray(UInt16*& data, Int32& count) {
  data = nullptr;
  count = 0;
  Int32 n = 0;
  if (!ReadValueTag(HyperFileTag::LegacyWordArray) || !GetRawInt32(n)) return false;
  if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  if (!CheckAhead(n)) return false;
  // An odd length leaves one byte over: n = 7 gives 3 words, and the last byte is skipped below.
  const Int32 words = n / 2;
  UInt16* block = nullptr;
  if (words > 0) {
    block = static_cast<UInt16*>(MemAlloc(Int64(words) * 2));
    if (!block) return Fail(HYPERFILE_ERROR_MEMORY);
    if (!GetBytes(block, Int64(words) * 2)) {
      MemFree(block);
      return false;
    }
    // The raw bytes were read directly into the result, so they are put into native order in
    // place.
    FromBigEndianInt16Array(block, words);
  }
  if (!SkipBytes(n - Int64(words) * 2)) {
    MemFree(block);
    return false;
  }
  data = block;
  count = words;
  StepRead();
  return true;
}

Bool HyperFile::ReadLegacyFloat32Array(Float32*& data, Int32& count) {
  data = nullptr;
  count = 0;
  Int32 n = 0;
  if (!ReadValueTag(HyperFileTag::LegacyFloat32Array) || !GetRawInt32(n)) return false;
  if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  if (!CheckAhead(n)) return false;
  const Int32 values = n / 4;
  Float32* block = nullptr;
  if (values > 0) {
    block = static_cast<Float32*>(MemAlloc(Int64(values) * 4));
    if (!block) return Fail(HYPERFILE_ERROR_MEMORY);
    for (Int32 i = 0; i < values; ++i) {
      // Each value goes through GetFloat32 one at a time, so a failure partway frees the block and
      // returns null and zero.
      if (!GetFloat32(block[i])) {
        MemFree(block);
        return false;
      }
    }
  }
  if (!SkipBytes(n - Int64(values) * 4)) {
    MemFree(block);
    return false;
  }
  data = block;
  count = values;
  // The step is counted only after the values and the leftover bytes are consumed.
  StepRead();
  return true;
}

}  // namespace scenedoc
