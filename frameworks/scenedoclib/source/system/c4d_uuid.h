// The 16-byte unique id that every named node carries and that files store.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

class Uuid {
 public:
  static constexpr Int32 SIZE = 16;

  Uuid() = default;

  // All 16 bytes 0 (the id is then not set).
  void Clear();
  Bool IsSet() const;

  // Copies 16 bytes; nothing when either pointer is null.
  static void Copy(Uuid* dest, const Uuid* src);
  // Sign of the first differing byte, bytes taken as unsigned values.
  static Int32 Compare(const Uuid& a, const Uuid& b);

  const UChar* GetMemory(Int32& size) const {
    size = SIZE;
    return bytes_;
  }
  UChar* GetMemory(Int32& size) {
    size = SIZE;
    return bytes_;
  }
  const UChar* GetBytes() const { return bytes_; }
  UChar* GetBytes() { return bytes_; }

  // File form: UInt8 1, then the 16 bytes as a memory block.
  Bool Write(HyperFile* hf) const;
  // Reads a UInt8 (not examined) and a memory block; copies at most 16 bytes of it, a shorter block
  // leaves the remaining bytes as they were.
  Bool Read(HyperFile* hf);

 private:
  UChar bytes_[SIZE] = {};
};

Bool operator==(const Uuid& a, const Uuid& b);
inline Bool operator!=(const Uuid& a, const Uuid& b) { return !(a == b); }
inline Bool operator<(const Uuid& a, const Uuid& b) { return Uuid::Compare(a, b) < 0; }
inline Bool operator>(const Uuid& a, const Uuid& b) { return Uuid::Compare(a, b) > 0; }

static_assert(sizeof(Uuid) == 16, "a Uuid is exactly its 16 bytes");

}  // namespace scenedoc
