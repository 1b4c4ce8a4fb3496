// Memory hooks of the library: every heap block of the node, container and string layers comes
// from here and goes back here.
#pragma once

#include <new>
#include <utility>

#include "scenedoc_types.h"

namespace scenedoc {

void* MemAlloc(Int size);
void* MemAllocClear(Int size);
// Resizes a block keeping its contents; null when out of memory, the old block then stays valid.
void* MemRealloc(void* block, Int size);
void MemFreeBlock(void* block);
// How many allocations of the calling thread have failed so far. Work that must not report
// success after losing data (a load, a save) compares it before and after.
Int GetFailedAllocationCount();
// Counts an allocation outside the hooks (a standard container's) that failed, so the work above
// sees the loss the same way.
void NoteFailedAllocation();

// Frees the block the variable points to (when not null) and sets the variable to null.
template <typename T>
inline void MemFree(T*& p) {
  MemFreeBlock(const_cast<void*>(static_cast<const void*>(p)));
  p = nullptr;
}

// Releases the element block of a growable array and sets the caller's pointer to null; the
// array's count and capacity are the caller's to reset.
void FreeArrayBlock(void** block);

inline void* AllocBlock(Int size) { return MemAlloc(size); }
inline void* AllocBlockClear(Int size) { return MemAllocClear(size); }
inline void* ReallocBlock(void* block, Int size) { return MemRealloc(block, size); }
template <typename T>
inline void FreeBlock(T*& p) { MemFree(p); }

// Allocates and constructs an object through the hooks; null when out of memory.
template <typename T, typename... Args>
T* NewObj(Args&&... args) {
  void* mem = MemAlloc(static_cast<Int>(sizeof(T)));
  if (!mem) return nullptr;
  return new (mem) T(std::forward<Args>(args)...);
}

// Destroys an object in place and frees its memory; sets the variable to null.
template <typename T>
inline void DeleteObj(T*& p) {
  if (!p) return;
  p->~T();
  MemFreeBlock(const_cast<void*>(static_cast<const void*>(p)));
  p = nullptr;
}

class String;
// The writer id and application name every saved document carries.
void GetWriterInfo(Int32& id, String& appName);

}  // namespace scenedoc
