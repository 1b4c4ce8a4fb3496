// Layout decisions of the item stream that do not need an open file: which length form a block
// or typed array takes, element sizes, and the NaN rule for stored floats.
#pragma once

#include <cstring>

#include "c4d_hyperfile.h"

namespace scenedoc {

// Memory blocks longer than this take tag 139 with an 8-byte length.
constexpr Int64 HYPERFILE_MAX_SMALL_BLOCK = 2147483647;

constexpr Int32 HyperFileMemoryTag(Int64 size) {
  return size > HYPERFILE_MAX_SMALL_BLOCK ? HyperFileTag::LargeMemory : HyperFileTag::Memory;
}

// A typed array stores B + 1 in a raw Int32, so the short header holds byte lengths up to
// 2147483646; longer arrays take the header with an 8-byte length.
constexpr Bool HyperFileArrayNeedsLargeHeader(Int64 bytes) { return bytes >= HYPERFILE_MAX_SMALL_BLOCK; }

// Bytes per element of a stored element type (1 to 6; 7 is stored as 6); 0 for other types.
constexpr Int32 HyperFileArrayElementSize(Int32 type) {
  switch (type) {
    case HYPERFILEARRAY_INT8: return 1;
    case HYPERFILEARRAY_INT16: return 2;
    case HYPERFILEARRAY_INT32: return 4;
    case HYPERFILEARRAY_INT64: return 8;
    case HYPERFILEARRAY_FLOAT32: return 4;
    case HYPERFILEARRAY_FLOAT64: return 8;
    case HYPERFILEARRAY_FLOAT: return 8;
    default: return 0;
  }
}

// NaN and both infinities are stored (and taken on reading) as +0.0.
inline Float32 HyperFileCleanFloat32(Float32 v) {
  UInt32 bits;
  std::memcpy(&bits, &v, 4);
  return (bits & 0x7F800000u) == 0x7F800000u ? 0.0f : v;
}

inline Float64 HyperFileCleanFloat64(Float64 v) {
  UInt64 bits;
  std::memcpy(&bits, &v, 8);
  return (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull ? 0.0 : v;
}

// Big-endian packing of fixed-width values into byte buffers.
inline void HyperFileStore16(UChar* p, UInt16 v) {
  p[0] = UChar(v >> 8);
  p[1] = UChar(v);
}
inline void HyperFileStore32(UChar* p, UInt32 v) {
  for (Int32 i = 0; i < 4; ++i) p[i] = UChar(v >> (24 - 8 * i));
}
inline void HyperFileStore64(UChar* p, UInt64 v) {
  for (Int32 i = 0; i < 8; ++i) p[i] = UChar(v >> (56 - 8 * i));
}
inline UInt16 HyperFileLoad16(const UChar* p) { return UInt16((UInt16(p[0]) << 8) | p[1]); }
inline UInt32 HyperFileLoad32(const UChar* p) {
  UInt32 v = 0;
  for (Int32 i = 0; i < 4; ++i) v = (v << 8) | p[i];
  return v;
}
inline UInt64 HyperFileLoad64(const UChar* p) {
  UInt64 v = 0;
  for (Int32 i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return v;
}

}  // namespace scenedoc
