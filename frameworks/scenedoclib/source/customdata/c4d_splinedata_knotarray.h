// The growable knot array of the curve data types (spline knots and gradient knots): an element
// block from the memory hooks with 64-bit count and capacity. Appends grow by half in steps of 16
// elements; explicit sizing allocates exactly. A failed allocation leaves the array as it was.
#pragma once

#include <cstring>
#include <type_traits>

#include "c4d_dynarray_growable.h"
#include "c4d_memory.h"
#include "scenedoc_types.h"

namespace scenedoc {

template <typename T>
class KnotArray {
  static_assert(std::is_trivially_copyable<T>::value, "knots are moved as bytes");

 public:
  KnotArray() = default;
  ~KnotArray() { Free(); }
  KnotArray(const KnotArray&) = delete;
  KnotArray& operator=(const KnotArray&) = delete;

  Int64 GetCount() const { return _count; }
  Int64 GetCapacity() const { return _capacity; }
  T* GetData() const { return _data; }
  // Unchecked: callers test the index.
  T& operator[](Int64 i) const { return _data[i]; }
  Bool IsInside(Int64 i) const { return i >= 0 && i < _count; }

  // Releases the block; count and capacity 0.
  void Free() {
    MemFree(_data);
    _count = 0;
    _capacity = 0;
  }
  // Count 0, block and capacity kept.
  void Flush() { _count = 0; }

  // Appends a copy; false (array unchanged) when the block cannot grow.
  Bool Append(const T& value) {
    if (_count >= _capacity && !Reserve(GrowableArrayCapacity(_capacity, 1))) return false;
    _data[_count++] = value;
    return true;
  }

  // Inserts a copy at index (clamped to 0..count); later elements move up.
  Bool Insert(Int64 index, const T& value) {
    if (index < 0) index = 0;
    if (index > _count) index = _count;
    if (_count >= _capacity && !Reserve(GrowableArrayCapacity(_count, 1))) return false;
    std::memmove(static_cast<void*>(_data + index + 1), static_cast<const void*>(_data + index),
                 size_t(_count - index) * sizeof(T));
    _data[index] = value;
    ++_count;
    return true;
  }

  // Removes the element at index; later elements move down. Outside: nothing.
  void Remove(Int64 index) {
    if (!IsInside(index)) return;
    std::memmove(static_cast<void*>(_data + index), static_cast<const void*>(_data + index + 1),
                 size_t(_count - index - 1) * sizeof(T));
    --_count;
  }

  // Releases the block and allocates exactly n zeroed elements; false (array empty) when that
  // fails. n <= 0 just releases.
  Bool ResetZeroed(Int64 n) {
    Free();
    if (n <= 0) return true;
    if (Int64(n) > Int64(0x7FFFFFFFFFFFFFFF) / Int64(sizeof(T))) return false;
    T* block = static_cast<T*>(MemAllocClear(Int(n * Int64(sizeof(T)))));
    if (!block) return false;
    _data = block;
    _count = n;
    _capacity = n;
    return true;
  }

  // Count becomes n; the block is reallocated to exactly n when it is too small. Elements added
  // are copies of fill. False (array unchanged) when out of memory.
  Bool Resize(Int64 n, const T& fill) {
    if (n < 0) return false;
    if (n > _capacity && !Reserve(n)) return false;
    for (Int64 i = _count; i < n; ++i) _data[i] = fill;
    _count = n;
    return true;
  }

  // Becomes a copy of the source with capacity = source count; false (array empty) when out of
  // memory.
  Bool CopyFrom(const KnotArray& source) {
    if (&source == this) return true;
    Free();
    if (source._count == 0) return true;
    T* block = static_cast<T*>(MemAlloc(Int(source._count * Int64(sizeof(T)))));
    if (!block) return false;
    std::memcpy(static_cast<void*>(block), static_cast<const void*>(source._data), size_t(source._count) * sizeof(T));
    _data = block;
    _count = source._count;
    _capacity = source._count;
    return true;
  }

 private:
  // Moves the elements into a block of exactly capacity elements.
  Bool Reserve(Int64 capacity) {
    if (capacity <= _capacity) return true;
    if (capacity > Int64(0x7FFFFFFFFFFFFFFF) / Int64(sizeof(T))) return false;
    T* block = static_cast<T*>(MemAlloc(Int(capacity * Int64(sizeof(T)))));
    if (!block) return false;
    if (_count > 0)
      std::memcpy(static_cast<void*>(block), static_cast<const void*>(_data), size_t(_count) * sizeof(T));
    MemFree(_data);
    _data = block;
    _capacity = capacity;
    return true;
  }

  T* _data = nullptr;
  Int64 _count = 0;
  Int64 _capacity = 0;
};

}  // namespace scenedoc
