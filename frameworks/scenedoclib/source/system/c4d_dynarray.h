// Growable array of pointers. The array owns its pointer block, not the objects pointed to.
#pragma once

#include "c4d_sortsearch.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Receives the addresses of the two pointer slots being compared (for Search: the key as passed,
// then a slot).
using GeToolDynArrayCompareFunc = Int32 (*)(const void* a, const void* b);

class GeToolDynArraySort : public GeSortAndSearch {
 public:
  explicit GeToolDynArraySort(GeToolDynArrayCompareFunc func) : func_(func) {}
  Int32 Compare(const void* a, const void* b) override { return func_(a, b); }

 private:
  GeToolDynArrayCompareFunc func_;
};

class GeToolDynArray {
 public:
  // growthStep 0 doubles the capacity at each growth.
  explicit GeToolDynArray(Int32 initialCapacity = 16, Int32 growthStep = 0)
      : initialCapacity_(initialCapacity), growthStep_(growthStep) {}
  virtual ~GeToolDynArray();

  GeToolDynArray(const GeToolDynArray&) = delete;
  GeToolDynArray& operator=(const GeToolDynArray&) = delete;

  Int32 GetCount() const { return count_; }
  Int32 GetCapacity() const { return capacity_; }
  void** GetItems() const { return items_; }
  // Entry i, or null outside 0 .. count - 1.
  void* GetIndex(Int32 i) const { return (i >= 0 && i < count_) ? items_[i] : nullptr; }
  void* operator[](Int32 i) const { return GetIndex(i); }

  // False when growing fails (the array is then unchanged).
  Bool Append(void* p);
  // index clamped to 0 .. count; false when growing fails.
  Bool Insert(void* p, Int32 index);
  // False for an index outside 0 .. count - 1.
  Bool Remove(Int32 index);
  // Removes the first entry equal to p; false when absent.
  Bool RemovePointer(const void* p);
  // Index of the first entry equal to p, -1 when absent.
  Int32 Find(const void* p) const;
  // The last entry, removed when it is not null; null for an empty array.
  void* Pop();
  void Swap(Int32 i, Int32 j);
  // Moves entry from so that it lands in front of the entry that was at to.
  void Move(Int32 from, Int32 to);
  // count 0, block kept.
  void ResetCount() { count_ = 0; }
  void FreeAll();
  // Replaces dest's contents with these pointers; false when growing fails.
  Bool CopyTo(GeToolDynArray* dest) const;

  void Sort(GeToolDynArrayCompareFunc func);
  // The stored pointer whose slot compares equal to key, or null. The array must be sorted by func.
  void* Search(const void* key, GeToolDynArrayCompareFunc func);

 protected:
  Bool Grow();

 private:
  void** items_ = nullptr;
  Int32 count_ = 0;
  Int32 capacity_ = 0;
  Int32 initialCapacity_;
  Int32 growthStep_;
};

// Typed view of a GeToolDynArray.
template <typename T>
class GeTempDynArray : public GeToolDynArray {
 public:
  using GeToolDynArray::GeToolDynArray;

  T* GetIndex(Int32 i) const { return static_cast<T*>(GeToolDynArray::GetIndex(i)); }
  T* operator[](Int32 i) const { return GetIndex(i); }
  Bool Append(T* p) { return GeToolDynArray::Append(p); }
  Bool Insert(T* p, Int32 index) { return GeToolDynArray::Insert(p, index); }
  T* Pop() { return static_cast<T*>(GeToolDynArray::Pop()); }
};

// A typed array that owns its nodes: DeleteAll frees every one through its kind's Free, then the
// array itself.
template <typename T>
class OwnedNodeArray : public GeTempDynArray<T> {
 public:
  using GeTempDynArray<T>::GeTempDynArray;

  void DeleteAll() {
    for (Int32 i = 0; i < this->GetCount(); ++i) {
      T* node = this->GetIndex(i);
      if (node) T::Free(node);
    }
    this->FreeAll();
  }
};

}  // namespace scenedoc
