/*
 * Grows blocks of plain elements with 64-bit counts. The two append-only arrays share one template
 * that hands out spare slots or moves the elements to a bigger block, while the Int32 array
 * resizes by reallocation, clears what it adds unless told not to, and can give spare room back.
 * Growth takes its capacity from one formula except where an exact size is asked for. While
 * growing, the fields change only once the new memory is in hand, so a failed allocation leaves an
 * array as it was.
 */
#include "c4d_dynarray_growable.h"

#include <cstring>
#include <limits>

#include "c4d_memory.h"

namespace scenedoc {
namespace {

// memmove copies as if through a temporary, so overlapping ranges in either direction are safe.
void MoveBytes(const void* src, void* dst, Int64 n, Int64 width) {
  if (!src || !dst || n <= 0) return;
  std::memmove(dst, src, static_cast<size_t>(n * width));
}

// Largest element count whose block size still fits an Int64 byte count.
template <typename T>
constexpr Int64 MaxElements() {
  // The halving leaves headroom for growth by half: 3/2 of this count still needs only about three
  // quarters of the Int64 byte range.
  return std::numeric_limits<Int64>::max() / Int64(sizeof(T)) / 2;
}

template <typename T>
T* AppendElements(T*& elements, Int64& count, Int64& capacity, Int64 n) {
  if (n < 0) return nullptr;
  // Spare room is used without touching the block, so earlier element addresses stay valid. The
  // path below frees the old block, and pointers into it die.
  if (capacity >= count + n) {
    if (!elements) return nullptr;
    T* first = elements + count;
    count += n;
    return first;
  }
  if (n > MaxElements<T>() - capacity) return nullptr;
  const Int64 newCap = GrowableArrayCapacity(capacity, n);
  T* block = static_cast<T*>(AllocBlock(newCap * Int64(sizeof(T))));
  if (!block) return nullptr;
  MoveBytes(elements, block, count, Int64(sizeof(T)));
  FreeBlock(elements);
  elements = block;
  capacity = newCap;
  T* first = elements + count;
  count += n;
  return first;
}

}  // namespace

void MoveElements64(const void* src, void* dst, Int64 n) { MoveBytes(src, dst, n, 64); }
void MoveElements24(const void* src, void* dst, Int64 n) { MoveBytes(src, dst, n, 24); }
void MoveElements16(const void* src, void* dst, Int64 n) { MoveBytes(src, dst, n, 16); }

Int64 GrowableArrayCapacity(Int64 capacity, Int64 n) {
  // Example: capacity 16 and n 1 give 17 * 3 / 2 = 25, raised to 32; an empty array growing by 1
  // gets 16.
  Int64 g = (capacity + n) * 3 / 2;
  if (g == 0 || g % 16 != 0) g = (g / 16 + 1) * 16;
  return g;
}

PolygonColorsArray::~PolygonColorsArray() { FreeBlock(elements_); }

PolygonColors* PolygonColorsArray::Append(Int64 n) { return AppendElements(elements_, count_, capacity_, n); }

ColorRGBAArray::~ColorRGBAArray() { FreeBlock(elements_); }

ColorRGBA* ColorRGBAArray::Append(Int64 n) { return AppendElements(elements_, count_, capacity_, n); }

Int32Array::~Int32Array() { FreeBlock(elements_); }

Bool Int32Array::Resize(Int64 newCount, Int32 flags) {
  if (newCount < 0) return false;
  if (newCount > count_) {
    if (capacity_ < newCount) {
      if (newCount - count_ > MaxElements<Int32>() - capacity_) return false;
      const Int64 newCap = (flags & RESIZE_EXACT) ? newCount : GrowableArrayCapacity(capacity_, newCount - count_);
      Int32* block = static_cast<Int32*>(ReallocBlock(elements_, newCap * Int64(sizeof(Int32))));
      if (!block) return false;
      elements_ = block;
      capacity_ = newCap;
    }
    if (!(flags & RESIZE_NOCLEAR))
      std::memset(elements_ + count_, 0, static_cast<size_t>(newCount - count_) * sizeof(Int32));
    count_ = newCount;
    return true;
  }
  count_ = newCount;
  // The result can be ignored: the count is already right, and if no smaller block can be had the
  // larger one stays.
  if (flags & RESIZE_FIT) SetCapacity(newCount);
  return true;
}

Bool Int32Array::SetCapacity(Int64 c) {
  if (c < count_) return false;
  if (c == capacity_) return true;
  if (c > MaxElements<Int32>()) return false;
  Int32* block = nullptr;
  if (c > 0) {
    block = static_cast<Int32*>(AllocBlock(c * Int64(sizeof(Int32))));
    if (!block) return false;
    if (count_ > 0) std::memcpy(block, elements_, static_cast<size_t>(count_) * sizeof(Int32));
  }
  FreeBlock(elements_);
  elements_ = block;
  capacity_ = c;
  return true;
}

}  // namespace scenedoc
