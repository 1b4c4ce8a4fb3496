/*
 * Continues a CRC-32 over a block of bytes, one lookup per byte in a table computed at compile
 * time. The running value is neither preset nor inverted here, so consecutive pieces give the same
 * result as one whole block.
 */
#include "c4d_crc32.h"

#include <array>

namespace scenedoc {

namespace {

constexpr std::array<UInt32, 256> MakeCrc32Table() {
  std::array<UInt32, 256> table{};
  for (UInt32 i = 0; i < 256; ++i) {
    UInt32 c = i;
    // Bits leave at the low end, which is why the polynomial is in its reflected form and the
    // update shifts right.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<UInt32, 256> kCrc32Table = MakeCrc32Table();

}  // namespace

void Crc32Update(UInt32& crc, const void* bytes, Int64 n) {
  if (!bytes || n <= 0) return;
  const UChar* p = static_cast<const UChar*>(bytes);
  UInt32 c = crc;
  for (Int64 i = 0; i < n; ++i) c = (c >> 8) ^ kCrc32Table[(c ^ p[i]) & 0xFF];
  crc = c;
}

}  // namespace scenedoc
