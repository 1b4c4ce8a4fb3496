/*
 * Reverses the bytes of array elements in place through one template, used with widths of 2, 4 and
 * 8. The ByteSwap functions do this on every host; the FromBigEndian and FromLittleEndian ones
 * swap only where the host's order differs from the stored one, and otherwise leave the data
 * untouched.
 */
#include "c4d_byteorder.h"


namespace scenedoc {
namespace {

// Little-endian is assumed where the compiler does not define the byte-order macros.
constexpr Bool IsLittleEndianHost() {
#if defined(__BYTE_ORDER__) && defined(__ORDER_BIG_ENDIAN__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return false;
#else
  return true;
#endif
}

// Byte-wise so that unaligned arrays are safe.
template <int W>
void SwapEach(void* data, Int64 count) {
  if (!data || count <= 0) return;
  UChar* p = static_cast<UChar*>(data);
  for (Int64 i = 0; i < count; ++i, p += W) {
    // Mirrored pairs trade places up to the middle: for W = 4, bytes 0 and 3, then 1 and 2.
    for (int k = 0; k < W / 2; ++k) {
      const UChar t = p[k];
      p[k] = p[W - 1 - k];
      p[W - 1 - k] = t;
    }
  }
}

}  // namespace

void ByteSwapInt16Array(void* data, Int64 count) { SwapEach<2>(data, count); }
void ByteSwapInt32Array(void* data, Int64 count) { SwapEach<4>(data, count); }
void ByteSwapInt64Array(void* data, Int64 count) { SwapEach<8>(data, count); }

void FromBigEndianInt16Array(void* data, Int64 count) {
  if (IsLittleEndianHost()) SwapEach<2>(data, count);
}
void FromBigEndianInt32Array(void* data, Int64 count) {
  if (IsLittleEndianHost()) SwapEach<4>(data, count);
}
void FromBigEndianInt64Array(void* data, Int64 count) {
  if (IsLittleEndianHost()) SwapEach<8>(data, count);
}

void FromLittleEndianInt16Array(void* data, Int64 count) {
  if (!IsLittleEndianHost()) SwapEach<2>(data, count);
}
void FromLittleEndianInt32Array(void* data, Int64 count) {
  if (!IsLittleEndianHost()) SwapEach<4>(data, count);
}
void FromLittleEndianInt64Array(void* data, Int64 count) {
  if (!IsLittleEndianHost()) SwapEach<8>(data, count);
}

}  // namespace scenedoc
