#include "c4d_crc32.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace scenedoc {

namespace {

// Eight tables: table k gives the remainder of a byte followed by k zero bytes, so eight bytes
// are folded per step (the geometry checksum runs over whole point and polygon arrays).
using Crc32Tables = std::array<std::array<UInt32, 256>, 8>;

constexpr Crc32Tables MakeCrc32Tables() {
  Crc32Tables tables{};
  for (UInt32 i = 0; i < 256; ++i) {
    UInt32 c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    tables[0][i] = c;
  }
  for (size_t k = 1; k < 8; ++k) {
    for (size_t i = 0; i < 256; ++i) tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
  }
  return tables;
}

constexpr Crc32Tables kCrc32Tables = MakeCrc32Tables();

UInt32 TableUpdate(UInt32 c, const UChar* p, Int64 n) {
  const auto& t = kCrc32Tables;
  for (; n >= 8; n -= 8, p += 8) {
    // Little-endian assembly of the two words, whatever the host's order.
    const UInt32 lo = c ^ (UInt32(p[0]) | UInt32(p[1]) << 8 | UInt32(p[2]) << 16 | UInt32(p[3]) << 24);
    const UInt32 hi = UInt32(p[4]) | UInt32(p[5]) << 8 | UInt32(p[6]) << 16 | UInt32(p[7]) << 24;
    c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][hi & 0xFF] ^
        t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
  }
  for (; n > 0; --n, ++p) c = (c >> 8) ^ t[0][(c ^ *p) & 0xFF];
  return c;
}

#if defined(__x86_64__)
// Carry-less multiplication folds 16 bytes at a time into a 128-bit remainder that has the same
// CRC as everything folded so far; the tables then finish that remainder and the tail. The two
// constants are x^(128+32) and x^(128-32) modulo the polynomial, bit-reflected.
__attribute__((target("pclmul,sse2"))) UInt32 FoldUpdate(UInt32 c, const UChar* p, Int64 n) {
  const __m128i k = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);
  __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_cvtsi32_si128(Int32(c)));
  p += 16;
  n -= 16;
  for (; n >= 16; n -= 16, p += 16) {
    const __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
    x = _mm_xor_si128(_mm_xor_si128(lo, hi), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  UChar rest[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), x);
  return TableUpdate(TableUpdate(0, rest, 16), p, n);
}

Bool HasCarrylessMultiply() {
  static const Bool has = __builtin_cpu_supports("pclmul");
  return has;
}
#endif

}  // namespace

void Crc32Update(UInt32& crc, const void* bytes, Int64 n) {
  if (!bytes || n <= 0) return;
  const UChar* p = static_cast<const UChar*>(bytes);
#if defined(__x86_64__)
  if (n >= 64 && HasCarrylessMultiply()) {
    crc = FoldUpdate(crc, p, n);
    return;
  }
#endif
  crc = TableUpdate(crc, p, n);
}

}  // namespace scenedoc
