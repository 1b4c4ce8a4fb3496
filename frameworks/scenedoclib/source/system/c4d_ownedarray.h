// Growable arrays with 64-bit count and capacity for the payloads of custom data types, their
// blocks taken from the library's memory hooks. PlainArray keeps plain values in one block;
// OwnedArray keeps one heap object per element, so growing moves pointers only and elements never
// change address. Growth is the caller's choice: exact sizes for reading and copying, a rule for
// appending.
#pragma once

#include <cstring>
#include <type_traits>

#include "c4d_memory.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Capacity rules for appending n elements beyond a full block.
inline Int64 GrowDoubling(Int64 capacity, Int64 n) {
  Int64 c = capacity > 0 ? capacity : 8;
  while (c < capacity + n) c *= 2;
  return c;
}

template <typename T>
class PlainArray {
  static_assert(std::is_trivially_copyable<T>::value, "elements move as bytes");

 public:
  PlainArray() = default;
  ~PlainArray() { Free(); }
  PlainArray(const PlainArray&) = delete;
  PlainArray& operator=(const PlainArray&) = delete;

  Int64 GetCount() const { return _count; }
  Int64 GetCapacity() const { return _capacity; }
  T* GetData() const { return _items; }
  T& operator[](Int64 i) const { return _items[i]; }

  void Free() {
    MemFree(_items);
    _count = _capacity = 0;
  }
  // Count and capacity exactly n; kept elements stay, new ones are value-initialised. False (array
  // unchanged) when memory fails.
  Bool ResizeExact(Int64 n) {
    if (n < 0) return false;
    if (n == 0) {
      Free();
      return true;
    }
    T* block = static_cast<T*>(MemAlloc(Int(n) * Int(sizeof(T))));
    if (!block) return false;
    const Int64 kept = _count < n ? _count : n;
    if (kept > 0) std::memcpy(static_cast<void*>(block), _items, size_t(kept) * sizeof(T));
    for (Int64 i = kept; i < n; ++i) block[i] = T();
    MemFree(_items);
    _items = block;
    _count = _capacity = n;
    return true;
  }
  // Room for n more; a full block grows to rule(capacity, n). False when memory fails.
  Bool Reserve(Int64 n, Int64 (*rule)(Int64, Int64) = GrowDoubling) {
    if (_count + n <= _capacity) return true;
    const Int64 cap = rule(_capacity, _count + n - _capacity);
    T* block = static_cast<T*>(MemAlloc(Int(cap) * Int(sizeof(T))));
    if (!block) return false;
    if (_count > 0) std::memcpy(static_cast<void*>(block), _items, size_t(_count) * sizeof(T));
    MemFree(_items);
    _items = block;
    _capacity = cap;
    return true;
  }
  Bool Append(const T& value) { return Insert(_count, value); }
  // index limited to 0 .. count.
  Bool Insert(Int64 index, const T& value) {
    if (!Reserve(1)) return false;
    if (index < 0 || index > _count) index = _count;
    std::memmove(static_cast<void*>(_items + index + 1), _items + index, size_t(_count - index) * sizeof(T));
    _items[index] = value;
    ++_count;
    return true;
  }
  void RemoveAt(Int64 index) {
    if (index < 0 || index >= _count) return;
    std::memmove(static_cast<void*>(_items + index), _items + index + 1, size_t(_count - index - 1) * sizeof(T));
    --_count;
  }
  void SetEmpty() { _count = 0; }
  // Exact copy of another array; false (this unchanged) when memory fails.
  Bool CopyFrom(const PlainArray& other) {
    if (&other == this) return true;
    if (other._count == 0) {
      Free();
      return true;
    }
    T* block = static_cast<T*>(MemAlloc(Int(other._count) * Int(sizeof(T))));
    if (!block) return false;
    std::memcpy(static_cast<void*>(block), other._items, size_t(other._count) * sizeof(T));
    MemFree(_items);
    _items = block;
    _count = _capacity = other._count;
    return true;
  }

 private:
  T* _items = nullptr;
  Int64 _count = 0;
  Int64 _capacity = 0;
};

template <typename T>
class OwnedArray {
 public:
  OwnedArray() = default;
  ~OwnedArray() { Free(); }
  OwnedArray(const OwnedArray&) = delete;
  OwnedArray& operator=(const OwnedArray&) = delete;

  Int64 GetCount() const { return _count; }
  Int64 GetCapacity() const { return _capacity; }
  // Element i, or null outside.
  T* Get(Int64 i) const { return (i >= 0 && i < _count) ? _items[i] : nullptr; }
  T& operator[](Int64 i) const { return *_items[i]; }

  // Destroys every element and releases the block.
  void Free() {
    for (Int64 i = 0; i < _count; ++i) DeleteObj(_items[i]);
    ReplaceBlock(nullptr);
    _count = _capacity = 0;
  }
  // Replaces the contents by n default elements in a block of exactly n. False when memory fails;
  // the array is then empty.
  Bool ResetExact(Int64 n) {
    Free();
    if (n <= 0) return n == 0;
    _items = static_cast<T**>(MemAllocClear(Int(n) * Int(sizeof(T*))));
    if (!_items) return false;
    _capacity = n;
    for (; _count < n; ++_count) {
      _items[_count] = NewObj<T>();
      if (!_items[_count]) {
        Free();
        return false;
      }
    }
    return true;
  }
  // Room for n more; a full block grows to rule(capacity, n). False when memory fails.
  Bool Reserve(Int64 n, Int64 (*rule)(Int64, Int64)) {
    if (_count + n <= _capacity) return true;
    const Int64 cap = rule(_capacity, _count + n - _capacity);
    T** block = static_cast<T**>(MemAlloc(Int(cap) * Int(sizeof(T*))));
    if (!block) return false;
    if (_count > 0) std::memcpy(block, _items, size_t(_count) * sizeof(T*));
    ReplaceBlock(block);
    _capacity = cap;
    return true;
  }
  // A new default element at the end; null (array unchanged) when memory fails.
  T* Append(Int64 (*rule)(Int64, Int64) = GrowDoubling) {
    if (!Reserve(1, rule)) return nullptr;
    T* element = NewObj<T>();
    if (element) _items[_count++] = element;
    return element;
  }
  // Destroys element i; later ones move down.
  void RemoveAt(Int64 i) {
    if (i < 0 || i >= _count) return;
    DeleteObj(_items[i]);
    std::memmove(_items + i, _items + i + 1, size_t(_count - i - 1) * sizeof(T*));
    --_count;
  }
  // Moves the block into a new one of exactly cap (cap >= count); false when memory fails.
  Bool Shrink(Int64 cap) {
    if (cap < _count) return false;
    T** block = static_cast<T**>(MemAlloc(Int(cap > 0 ? cap : 1) * Int(sizeof(T*))));
    if (!block) return false;
    if (_count > 0) std::memcpy(block, _items, size_t(_count) * sizeof(T*));
    ReplaceBlock(block);
    _capacity = cap;
    return true;
  }

 private:
  // The old element block goes back through the release every growable array's block takes.
  void ReplaceBlock(T** block) {
    void* old = _items;
    _items = block;
    FreeArrayBlock(&old);
  }

  T** _items = nullptr;
  Int64 _count = 0;
  Int64 _capacity = 0;
};

}  // namespace scenedoc
