/*
 * Hashes map keys in unsigned arithmetic, so overflow wraps instead of being undefined.
 */
#include "tolvek_Hash.h"

std::uint64_t HashStringKeyText(const char* text) {
  std::uint64_t h = 0;
  if (!text) return 0;
  for (const char* p = text; *p; ++p) {
    // Bytes above 127 count negative, as a signed char would.
    const std::int64_t b = static_cast<signed char>(*p);
    // "AB" gives 65 * 31 + 66 = 2081.
    h = h * 31u + static_cast<std::uint64_t>(b);
  }
  return h;
}

std::uint64_t HashIntKey(std::int32_t key) {
  std::uint32_t a = static_cast<std::uint32_t>(key);
  std::uint32_t h = a ^ (a >> 12) ^ (a >> 20);
  // Key 4096 has h = 4097 and returns 4097 ^ 32 ^ 256 = 4385.
  return static_cast<std::uint64_t>(h ^ (h >> 7) ^ (h >> 4));
}
