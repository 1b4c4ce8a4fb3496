// tolvek_Vector: a growable array of pointers to elements that the vector copies and owns.
// Capacity starts at 2 and doubles; elements are read as items[i] for i below count.
#pragma once

#include <cstdint>
#include <new>

#include "tolvek_AllocFailure.h"

template <typename T>
class tolvek_Vector {
 public:
  tolvek_Vector() = default;
  tolvek_Vector(const tolvek_Vector& other) { CopyFrom(other); }
  tolvek_Vector(tolvek_Vector&& other) noexcept { Steal(other); }
  ~tolvek_Vector() { Free(); }

  tolvek_Vector& operator=(const tolvek_Vector& other) {
    if (this != &other) {
      Free();
      CopyFrom(other);
    }
    return *this;
  }
  tolvek_Vector& operator=(tolvek_Vector&& other) noexcept {
    if (this != &other) {
      Free();
      Steal(other);
    }
    return *this;
  }

  // Stores a heap copy of the element at index count; false when memory runs out.
  bool Append(const T& element) {
    if (_count == _capacity && !Grow()) return false;
    T* copy = tolvek_AllocationFails() ? nullptr : tolvek_Checked(new (std::nothrow) T(element));
    if (!copy) return false;
    _items[_count++] = copy;
    return true;
  }

  // Destroys every element and the item array; the vector is as new afterwards.
  void Free() {
    for (std::uint32_t i = 0; i < _capacity; ++i) {
      delete _items[i];
      _items[i] = nullptr;
    }
    delete[] _items;
    _items = nullptr;
    _count = 0;
    _capacity = 0;
  }

  std::uint32_t GetCount() const { return _count; }
  std::uint32_t GetCapacity() const { return _capacity; }
  T* const* GetItems() const { return _items; }

  // Element i; i must be below count.
  T& operator[](std::uint32_t i) { return *_items[i]; }
  const T& operator[](std::uint32_t i) const { return *_items[i]; }

 private:
  bool Grow() {
    const std::uint32_t capacity = _items ? _capacity * 2u : 2u;
    T** fresh = tolvek_AllocationFails() ? nullptr : tolvek_Checked(new (std::nothrow) T*[capacity]());
    if (!fresh) return false;
    for (std::uint32_t i = 0; i < _count; ++i) fresh[i] = _items[i];
    delete[] _items;
    _items = fresh;
    _capacity = capacity;
    return true;
  }

  void CopyFrom(const tolvek_Vector& other) {
    for (std::uint32_t i = 0; i < other._count; ++i) {
      if (other._items[i]) Append(*other._items[i]);
    }
  }

  void Steal(tolvek_Vector& other) {
    _count = other._count;
    _capacity = other._capacity;
    _items = other._items;
    other._count = 0;
    other._capacity = 0;
    other._items = nullptr;
  }

  std::uint32_t _count = 0;
  std::uint32_t _capacity = 0;
  T** _items = nullptr;
};
