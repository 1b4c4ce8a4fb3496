/*
 * Clears, tests, copies and orders 16-byte ids bytewise; an id counts as set once one byte is not
 * 0.
 */
#include "c4d_uuid.h"

#include <cstring>

namespace scenedoc {

void Uuid::Clear() { std::memset(bytes_, 0, sizeof(bytes_)); }

Bool Uuid::IsSet() const {
  for (UChar b : bytes_) {
    if (b != 0) return true;
  }
  return false;
}

void Uuid::Copy(Uuid* dest, const Uuid* src) {
  if (!dest || !src) return;
  std::memmove(dest->bytes_, src->bytes_, sizeof(bytes_));
}

// The first differing byte decides, so 01 FF sorts before 02 00.
Int32 Uuid::Compare(const Uuid& a, const Uuid& b) {
  for (Int32 i = 0; i < SIZE; ++i) {
    if (a.bytes_[i] != b.bytes_[i]) return a.bytes_[i] < b.bytes_[i] ? -1 : 1;
  }
  return 0;
}

Bool operator==(const Uuid& a, const Uuid& b) { return std::memcmp(a.GetBytes(), b.GetBytes(), Uuid::SIZE) == 0; }

}  // namespace scenedoc
