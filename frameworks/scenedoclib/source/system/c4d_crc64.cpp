/*
 * Computes a 64-bit checksum with a 256-entry table built at compile time. Bulk and single-byte
 * feeding advance the same state through Step, so splitting the data differently gives the same
 * result.
 */
#include "c4d_crc64.h"

#include <array>

namespace scenedoc {
namespace {

constexpr UInt64 kPolynomial = 0x42F0E1EBA9EA3693ull;

constexpr std::array<UInt64, 256> MakeTable() {
  std::array<UInt64, 256> table{};
  for (UInt64 i = 0; i < 256; ++i) {
    // The byte starts in the top bits because the highest bit is divided out first; entry 1
    // becomes the polynomial itself.
    UInt64 r = i << 56;
    for (int bit = 0; bit < 8; ++bit) r = (r & (UInt64(1) << 63)) ? (r << 1) ^ kPolynomial : (r << 1);
    table[i] = r;
  }
  return table;
}

constexpr std::array<UInt64, 256> kCrcTable = MakeTable();

inline UInt64 Step(UInt64 state, UChar b) { return (state << 8) ^ kCrcTable[(b ^ (state >> 56)) & 0xFF]; }

}  // namespace

void Crc64::Reset() { state_ = ~UInt64(0); }

void Crc64::Update(const void* data, Int64 n) {
  if (!data || n <= 0) return;
  const UChar* p = static_cast<const UChar*>(data);
  UInt64 s = state_;
  for (Int64 i = 0; i < n; ++i) s = Step(s, p[i]);
  state_ = s;
}

UInt64 Crc64::UpdateByte(UChar b) {
  state_ = Step(state_, b);
  return state_;
}

// Complements a copy, so feeding can continue afterwards.
UInt64 Crc64::GetResult() const { return ~state_; }

}  // namespace scenedoc
