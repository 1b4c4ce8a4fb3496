/*
 * Wraps the C heap so that a negative size gives null and size zero still asks for one byte, which
 * leaves null as the sign of failure.
 */
#include "c4d_memory.h"

#include <cstdlib>

namespace scenedoc {

void* MemAlloc(Int size) {
  if (size < 0) return nullptr;
  return std::malloc(size == 0 ? 1 : static_cast<size_t>(size));
}

void* MemAllocClear(Int size) {
  if (size < 0) return nullptr;
  return std::calloc(1, size == 0 ? 1 : static_cast<size_t>(size));
}

// After a null result the old block is still allocated and still belongs to the caller.
void* MemRealloc(void* block, Int size) {
  if (size < 0) return nullptr;
  return std::realloc(block, size == 0 ? 1 : static_cast<size_t>(size));
}

void MemFreeBlock(void* block) { std::free(block); }

}  // namespace scenedoc
