// Tight loops, one per element type, so the compiler can turn the byte swaps into vector code;
// a packed source or destination gets its own instance with a constant stride.
#include "c4d_hyperfile_arraycodec.h"

#include <cstring>

#include "c4d_hyperfile.h"

namespace scenedoc {

namespace {

// The one-byte overload changes nothing, so the templates below can call Swap for every element
// width without a special case.
inline UInt8 Swap(UInt8 v) { return v; }
// Swapping is unconditional, which fits big-endian storage on a little-endian host: 0x1234 becomes
// 0x3412.
inline UInt16 Swap(UInt16 v) { return __builtin_bswap16(v); }
inline UInt32 Swap(UInt32 v) { return __builtin_bswap32(v); }
inline UInt64 Swap(UInt64 v) { return __builtin_bswap64(v); }

// NaN and both infinities (all exponent bits set) become the bits of +0.0.
inline UInt32 CleanBits(UInt32 v) { return (v & 0x7F800000u) == 0x7F800000u ? 0u : v; }
// Works on integer bits in native byte order. Negative infinity, 0xFFF0000000000000, becomes 0,
// while finite values, including -0.0, keep their bits.
inline UInt64 CleanBits(UInt64 v) {
  return (v & 0x7FF0000000000000ull) == 0x7FF0000000000000ull ? 0ull : v;
}

template <typename U, bool kFloat>
void EncodeStrided(const UChar* src, Int64 stride, Int64 count, UChar* dst) {
  for (Int64 i = 0; i < count; ++i) {
    U v;
    // memcpy lets src sit at any alignment, as with a component inside a larger struct.
    std::memcpy(&v, src + i * stride, sizeof(U));
    // Must come before the swap, because the exponent mask only fits bits in native order.
    if constexpr (kFloat) v = CleanBits(v);
    v = Swap(v);
    std::memcpy(dst + i * Int64(sizeof(U)), &v, sizeof(U));
  }
}

template <typename U, bool kFloat>
void Encode(const UChar* src, Int64 stride, Int64 count, UChar* dst) {
  if (stride == Int64(sizeof(U))) {
    EncodeStrided<U, kFloat>(src, Int64(sizeof(U)), count, dst);
  } else {
    EncodeStrided<U, kFloat>(src, stride, count, dst);
  }
}

// Stored S (bits U) to memory T; Convert turns the swapped bits into the value kept.
template <typename U, typename T, typename Convert>
void DecodeStrided(const UChar* src, Int64 count, UChar* dst, Int64 stride, Convert convert) {
  for (Int64 i = 0; i < count; ++i) {
    U bits;
    std::memcpy(&bits, src + i * Int64(sizeof(U)), sizeof(U));
    // Swap first, so convert receives native-order bits and can test or reinterpret them directly.
    const T value = convert(Swap(bits));
    std::memcpy(dst + i * stride, &value, sizeof(T));
  }
}

template <typename U, typename T, typename Convert>
void Decode(const UChar* src, Int64 count, UChar* dst, Int64 stride, Convert convert) {
  // Compares with the size in memory, not the stored size: Float32 values widened to Float64 are
  // packed at stride 8, though they take 4 bytes each in src.
  if (stride == Int64(sizeof(T))) {
    DecodeStrided<U, T>(src, count, dst, Int64(sizeof(T)), convert);
  } else {
    DecodeStrided<U, T>(src, count, dst, stride, convert);
  }
}

template <typename U, typename F>
F CleanFloatBits(U bits) {
  bits = CleanBits(bits);
  F f;
  std::memcpy(&f, &bits, sizeof(F));
  return f;
}

// Signed and unsigned integers share this path because only bit patterns move; no value is tested
// or cleaned.
template <typename U>
void DecodeInteger(const UChar* src, Int64 count, UChar* dst, Int64 stride) {
  Decode<U, U>(src, count, dst, stride, [](U bits) { return bits; });
}

}  // namespace

void HyperFileEncodeElements(const UChar* src, Int64 stride, Int32 stored, Int64 count, UChar* dst) {
  switch (stored) {
    case HYPERFILEARRAY_INT8: Encode<UInt8, false>(src, stride, count, dst); break;
    case HYPERFILEARRAY_INT16: Encode<UInt16, false>(src, stride, count, dst); break;
    case HYPERFILEARRAY_INT32: Encode<UInt32, false>(src, stride, count, dst); break;
    case HYPERFILEARRAY_INT64: Encode<UInt64, false>(src, stride, count, dst); break;
    case HYPERFILEARRAY_FLOAT32: Encode<UInt32, true>(src, stride, count, dst); break;
    // Takes HYPERFILEARRAY_FLOAT64 and every type not listed above, so the caller has to validate
    // the type first.
    default: Encode<UInt64, true>(src, stride, count, dst); break;
  }
}

void HyperFileDecodeElements(const UChar* src, Int32 stored, Int32 wanted, Int64 count, UChar* dst, Int64 stride) {
  // Only the two float cases look at this. With a float stored type, any wanted type other than
  // HYPERFILEARRAY_FLOAT32 produces Float64 output.
  const Bool narrow = wanted == HYPERFILEARRAY_FLOAT32;
  switch (stored) {
    case HYPERFILEARRAY_INT8: DecodeInteger<UInt8>(src, count, dst, stride); break;
    case HYPERFILEARRAY_INT16: DecodeInteger<UInt16>(src, count, dst, stride); break;
    case HYPERFILEARRAY_INT32: DecodeInteger<UInt32>(src, count, dst, stride); break;
    case HYPERFILEARRAY_INT64: DecodeInteger<UInt64>(src, count, dst, stride); break;
    case HYPERFILEARRAY_FLOAT32:
      if (narrow) {
        // The width stays the same, so the value remains an integer throughout and needs no float
        // conversion.
        Decode<UInt32, UInt32>(src, count, dst, stride, [](UInt32 bits) { return CleanBits(bits); });
      } else {
        Decode<UInt32, Float64>(src, count, dst, stride,
                                [](UInt32 bits) { return Float64(CleanFloatBits<UInt32, Float32>(bits)); });
      }
      break;
    default:
      if (narrow) {
        // Cleaning happens at the stored width, before the cast to Float32, so a stored NaN
        // arrives as 0.0.
        Decode<UInt64, Float32>(src, count, dst, stride,
                                [](UInt64 bits) { return Float32(CleanFloatBits<UInt64, Float64>(bits)); });
      } else {
        Decode<UInt64, UInt64>(src, count, dst, stride, [](UInt64 bits) { return CleanBits(bits); });
      }
      break;
  }
}

}  // namespace scenedoc
