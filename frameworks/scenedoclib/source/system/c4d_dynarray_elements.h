// CDynArray: an owned block of plain elements with an Int32 count and capacity. Blocks come from the
// library's memory hooks.
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

#include "c4d_debug.h"
#include "c4d_memory.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

template <typename T>
class CDynArray {
  static_assert(std::is_trivially_copyable<T>::value, "CDynArray moves its elements as bytes");

 public:
  CDynArray() = default;
  virtual ~CDynArray() { MemFree(items_); }

  CDynArray(const CDynArray&) = delete;
  CDynArray& operator=(const CDynArray&) = delete;

  // count and capacity 0, default entry null, block released.
  virtual void Free() {
    MemFree(items_);
    count_ = 0;
    capacity_ = 0;
    defaultEntry_ = nullptr;
  }

  // Exchanges the whole contents with another array.
  virtual void Swap(CDynArray& other) {
    std::swap(items_, other.items_);
    std::swap(count_, other.count_);
    std::swap(capacity_, other.capacity_);
    std::swap(defaultEntry_, other.defaultEntry_);
    std::swap(reserved_, other.reserved_);
  }

  // Element file forms; arrays of plain elements have none.
  virtual Bool ReadElement(HyperFile* /*hf*/, T* /*element*/) {
    DebugStop(1679, "private_ge_mtools");
    return false;
  }
  virtual Bool WriteElement(HyperFile* /*hf*/, const T* /*element*/) const {
    DebugStop(1686, "private_ge_mtools");
    return false;
  }

  Int32 GetCount() const { return count_; }
  Int32 GetCapacity() const { return capacity_; }
  T* GetData() const { return items_; }
  // Element i, or null outside 0 .. count - 1.
  T* GetItem(Int32 i) const { return (i >= 0 && i < count_) ? items_ + i : nullptr; }
  // Unchecked: the caller has tested the index.
  T& operator[](Int32 i) const { return items_[i]; }

  // New slots are filled with *entry when it is set (the entry is not owned).
  void SetDefaultEntry(const T* entry) { defaultEntry_ = entry; }
  const T* GetDefaultEntry() const { return defaultEntry_; }

  // Makes room for n more entries: nothing when they fit; else the capacity becomes
  // count + max(n, step). False only when memory fails (the array is then unchanged).
  Bool Grow(Int32 n, Int32 step, Bool zeroed) {
    if (n < 0) return false;
    const Int64 need = Int64(count_) + n;
    if (need <= capacity_) return true;
    const Int64 newCap = Int64(count_) + (n > step ? n : step);
    if (newCap > kMaxCount) return false;
    const Int bytes = static_cast<Int>(newCap) * Int(sizeof(T));
    T* block = static_cast<T*>(zeroed ? MemAllocClear(bytes) : MemAlloc(bytes));
    if (!block) return false;
    if (items_ && capacity_ > 0) std::memcpy(block, items_, size_t(capacity_) * sizeof(T));
    MemFree(items_);
    items_ = block;
    capacity_ = static_cast<Int32>(newCap);
    if (defaultEntry_) Fill(count_, capacity_ - count_);
    return true;
  }

  // Opens n slots at index (index < 0 or beyond the count means the end); the slots hold the
  // default entry, or zero bytes without one. The address of the first opened slot, or null (array
  // unchanged) when memory fails.
  T* InsertSlots(Int32 index, Int32 n, Int32 step) {
    if (n < 0) return nullptr;
    if (index < 0 || index > count_) index = count_;
    const Int64 need = Int64(count_) + n;
    if (need > kMaxCount) return nullptr;
    if (need < capacity_) {
      if (count_ > index) std::memmove(items_ + index + n, items_ + index, size_t(count_ - index) * sizeof(T));
    } else {
      Int32 extra = n > step ? n : step;
      if (extra < 20) extra = 20;
      const Int64 newCap = Int64(capacity_) + extra;
      if (newCap > kMaxCount) return nullptr;
      T* block = static_cast<T*>(MemAllocClear(static_cast<Int>(newCap) * Int(sizeof(T))));
      if (!block) return nullptr;
      if (items_) {
        std::memcpy(block, items_, size_t(index) * sizeof(T));
        std::memcpy(block + index + n, items_ + index, size_t(count_ - index) * sizeof(T));
      }
      MemFree(items_);
      items_ = block;
      capacity_ = static_cast<Int32>(newCap);
    }
    Fill(index, n);
    count_ += n;
    return items_ + index;
  }

  // Appends one entry; a full array grows by 20 entries (zero-filled).
  Bool Append(const T& value) {
    if (count_ >= capacity_ && !Grow(20, 0, true)) return false;
    items_[count_++] = value;
    return true;
  }

  // Removes entry index: later entries move down and the vacated last slot is cleared.
  Bool RemoveAt(Int32 index) {
    if (index < 0 || index >= count_) return false;
    std::memmove(items_ + index, items_ + index + 1, size_t(count_ - index - 1) * sizeof(T));
    --count_;
    std::memset(static_cast<void*>(items_ + count_), 0, sizeof(T));
    return true;
  }

  // Empties the array for n new entries: a block smaller than n is replaced by a cleared block of
  // exactly n entries, otherwise the first n entries of the block are cleared. False when memory
  // fails (the array is then empty).
  Bool ResetToCapacity(Int32 n) {
    count_ = 0;
    if (n <= 0) return n == 0;
    if (capacity_ < n) {
      MemFree(items_);
      capacity_ = 0;
      items_ = static_cast<T*>(MemAllocClear(Int(n) * Int(sizeof(T))));
      if (!items_) return false;
      capacity_ = n;
    } else {
      std::memset(static_cast<void*>(items_), 0, size_t(n) * sizeof(T));
    }
    return true;
  }

  // Sets the number of used entries; n must lie within 0 .. capacity.
  Bool SetCount(Int32 n) {
    if (n < 0 || n > capacity_) return false;
    count_ = n;
    return true;
  }

 private:
  static constexpr Int64 kMaxCount = 0x7FFFFFFF;

  void Fill(Int32 from, Int32 n) {
    for (Int32 i = 0; i < n; ++i) {
      if (defaultEntry_)
        items_[from + i] = *defaultEntry_;
      else
        std::memset(static_cast<void*>(items_ + from + i), 0, sizeof(T));
    }
  }

  T* items_ = nullptr;
  Int32 count_ = 0;
  Int32 capacity_ = 0;
  const T* defaultEntry_ = nullptr;
  Int reserved_ = 0;
};

}  // namespace scenedoc
