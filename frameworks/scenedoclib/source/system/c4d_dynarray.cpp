/*
 * Keeps an ordered, growable array of untyped pointers in one block of slots. Adding entries
 * enlarges the block through Grow when it is full, while removing them only closes the gap and
 * keeps the capacity. The array owns the block but not what the entries point to, so freeing it
 * leaves those objects alone.
 */
#include "c4d_dynarray.h"

#include <cstring>

#include "c4d_memory.h"

namespace scenedoc {

GeToolDynArray::~GeToolDynArray() { FreeAll(); }

Bool GeToolDynArray::Grow() {
  Int64 newCap;
  if (capacity_ == 0)
    newCap = initialCapacity_;
  else if (growthStep_ > 0)
    newCap = Int64(capacity_) + growthStep_;
  else
    newCap = Int64(capacity_) * 2;
  // Computed in 64 bits so that doubling cannot wrap before this check. It also refuses an initial
  // capacity of 0 or less.
  if (newCap <= capacity_ || newCap > 0x7FFFFFFF) return false;
  void** block = static_cast<void**>(MemAllocClear(newCap * Int(sizeof(void*))));
  if (!block) return false;
  if (count_ > 0) std::memcpy(block, items_, size_t(count_) * sizeof(void*));
  // The old block goes only after the new one is filled, so a failed allocation leaves the entries
  // intact.
  MemFree(items_);
  items_ = block;
  capacity_ = static_cast<Int32>(newCap);
  return true;
}

Bool GeToolDynArray::Append(void* p) {
  if (count_ >= capacity_ && !Grow()) return false;
  items_[count_++] = p;
  return true;
}

Bool GeToolDynArray::Insert(void* p, Int32 index) {
  // Positions outside the array are clamped to its front or end rather than refused.
  if (index < 0) index = 0;
  if (index > count_) index = count_;
  if (count_ >= capacity_ && !Grow()) return false;
  std::memmove(items_ + index + 1, items_ + index, size_t(count_ - index) * sizeof(void*));
  items_[index] = p;
  ++count_;
  return true;
}

Bool GeToolDynArray::Remove(Int32 index) {
  if (index < 0 || index >= count_) return false;
  std::memmove(items_ + index, items_ + index + 1, size_t(count_ - index - 1) * sizeof(void*));
  --count_;
  return true;
}

// A pointer that is not found gives -1, which Remove refuses; of duplicates only the first goes.
Bool GeToolDynArray::RemovePointer(const void* p) { return Remove(Find(p)); }

Int32 GeToolDynArray::Find(const void* p) const {
  for (Int32 i = 0; i < count_; ++i) {
    if (items_[i] == p) return i;
  }
  return -1;
}

void* GeToolDynArray::Pop() {
  if (count_ <= 0) return nullptr;
  void* last = items_[count_ - 1];
  if (last) --count_;
  return last;
}

void GeToolDynArray::Swap(Int32 i, Int32 j) {
  if (i == j || i < 0 || j < 0 || i >= count_ || j >= count_) return;
  void* t = items_[i];
  items_[i] = items_[j];
  items_[j] = t;
}

void GeToolDynArray::Move(Int32 from, Int32 to) {
  if (from < 0 || from >= count_) return;
  // The destination counts positions before the entry is taken out, so moving towards the end
  // lands one lower: from 1 to 4 ends at index 3, and from 1 to 2 changes nothing.
  const Int32 target = from < to ? to - 1 : to;
  if (target < 0 || target >= count_ || target == from) return;
  void* p = items_[from];
  // Shift the entries between the two places by one instead of removing and re-inserting, so the
  // move cannot fail.
  if (target > from)
    std::memmove(items_ + from, items_ + from + 1, size_t(target - from) * sizeof(void*));
  else
    std::memmove(items_ + target + 1, items_ + target, size_t(from - target) * sizeof(void*));
  items_[target] = p;
}

void GeToolDynArray::FreeAll() {
  MemFree(items_);
  count_ = 0;
  capacity_ = 0;
}

Bool GeToolDynArray::CopyTo(GeToolDynArray* dest) const {
  if (!dest) return false;
  if (dest == this) return true;
  // Build the copy aside so that a failed growth leaves dest as it was.
  GeToolDynArray copy(initialCapacity_, growthStep_);
  for (Int32 i = 0; i < count_; ++i) {
    if (!copy.Append(items_[i])) return false;
  }
  dest->FreeAll();
  dest->items_ = copy.items_;
  dest->count_ = copy.count_;
  dest->capacity_ = copy.capacity_;
  dest->initialCapacity_ = initialCapacity_;
  dest->growthStep_ = growthStep_;
  // The block now belongs to dest; without this the destructor of copy would free it too.
  copy.items_ = nullptr;
  copy.count_ = copy.capacity_ = 0;
  return true;
}

void GeToolDynArray::Sort(GeToolDynArrayCompareFunc func) {
  if (!func) return;
  GeToolDynArraySort sorter(func);
  sorter.Sort(items_, count_, Int32(sizeof(void*)));
}

void* GeToolDynArray::Search(const void* key, GeToolDynArrayCompareFunc func) {
  if (!func) return nullptr;
  GeToolDynArraySort sorter(func);
  // The search yields the address of a slot, so the stored pointer is read from it.
  void* slot = sorter.Search(key, items_, count_, Int32(sizeof(void*)));
  return slot ? *static_cast<void**>(slot) : nullptr;
}

}  // namespace scenedoc
