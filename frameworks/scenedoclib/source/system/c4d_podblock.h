// PodBlock: an owned block of plain elements on the library heap with its count. Payloads keep
// their per-element data in these, so every failed allocation is an answer, not an exception.
#pragma once

#include <cstring>

#include "c4d_memory.h"
#include "scenedoc_types.h"

namespace scenedoc {

template <typename T>
class PodBlock {
 public:
  PodBlock() = default;
  ~PodBlock() { Free(); }
  PodBlock(const PodBlock&) = delete;
  PodBlock& operator=(const PodBlock&) = delete;

  void Free() {
    MemFree(_data);
    _data = nullptr;
    _count = 0;
  }
  // count elements, the kept ones first and the new ones set to fill; false (unchanged) when
  // the count is negative or memory fails.
  Bool Resize(Int64 count, const T& fill = T()) {
    if (count < 0 || count > Int64(0x7fffffffffffffff / Int64(sizeof(T)))) return false;
    if (count == 0) {
      Free();
      return true;
    }
    T* block = static_cast<T*>(MemAlloc(count * Int64(sizeof(T))));
    if (!block) return false;
    const Int64 kept = count < _count ? count : _count;
    if (kept > 0) std::memcpy(static_cast<void*>(block), _data, std::size_t(kept) * sizeof(T));
    for (Int64 i = kept; i < count; ++i) block[i] = fill;
    MemFree(_data);
    _data = block;
    _count = count;
    return true;
  }
  // A copy of the other block; false (unchanged) when memory fails.
  Bool CopyFrom(const PodBlock& other) {
    if (this == &other) return true;
    PodBlock fresh;
    if (!fresh.Resize(other._count)) return false;
    if (other._count > 0) std::memcpy(static_cast<void*>(fresh._data), other._data, std::size_t(other._count) * sizeof(T));
    Swap(fresh);
    return true;
  }
  void Swap(PodBlock& other) {
    T* d = _data;
    _data = other._data;
    other._data = d;
    const Int64 c = _count;
    _count = other._count;
    other._count = c;
  }

  T* Data() { return _data; }
  const T* Data() const { return _data; }
  Int64 Count() const { return _count; }
  T& operator[](Int64 i) { return _data[i]; }
  const T& operator[](Int64 i) const { return _data[i]; }

 private:
  T* _data = nullptr;
  Int64 _count = 0;
};

}  // namespace scenedoc
