// CRC-64 over the ECMA-182 polynomial, most significant bit first, initial state all ones and the
// result complemented.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class Crc64 {
 public:
  Crc64() { Reset(); }
  virtual ~Crc64() = default;

  virtual void Reset();
  // Feeds n bytes; nothing for n <= 0 or null data.
  virtual void Update(const void* data, Int64 n);
  // Feeds one byte; returns the new state.
  virtual UInt64 UpdateByte(UChar b);
  virtual UInt64 GetResult() const;

 private:
  UInt64 state_ = ~UInt64(0);
};

}  // namespace scenedoc
