// Uuid in files: a UInt8 1, then the 16 bytes as a memory block.
#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_uuid.h"

namespace scenedoc {

Bool Uuid::Write(HyperFile* hf) const {
  if (!hf) return false;
  return hf->WriteUInt8(1) && hf->WriteMemory(bytes_, SIZE);
}

// The leading byte is not looked at; a shorter block replaces only its own bytes.
Bool Uuid::Read(HyperFile* hf) {
  if (!hf) return false;
  UInt8 marker = 0;
  void* block = nullptr;
  Int64 size = 0;
  if (!hf->ReadUInt8(marker) || !hf->ReadMemory(block, size)) return false;
  if (block) std::memcpy(bytes_, block, size_t(size < SIZE ? size : SIZE));
  MemFree(block);
  return true;
}

}  // namespace scenedoc
