/*
 * Owns the element block shared by the array tags and guards the sizes used to allocate it.
 * Pointer, count and width describe one block and are replaced together by AdoptElements, which
 * resizing and copying both end in when they build a new block. Readers pass a file's count
 * through ReadElementCount before they allocate, and the destructor releases whatever is still
 * held.
 */
#include "c4d_variabletag.h"

#include <algorithm>
#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

Bool TagBlockBytes(Int64 count, Int64 width, Int64& bytes) {
  bytes = 0;
  if (count < 0 || width < 0) return false;
  // Dividing the limit avoids a product that could overflow: at width 32 the largest count
  // accepted is 536870912.
  if (width != 0 && count > TAG_MAX_BLOCK_BYTES / width) return false;
  bytes = count * width;
  return true;
}

void* AllocTagBlock(Int64 count, Int64 width) {
  Int64 bytes = 0;
  // Null also stands for zero bytes, so callers deal with an empty array before calling.
  if (!TagBlockBytes(count, width, bytes) || bytes == 0) return nullptr;
  return MemAllocClear(bytes);
}

Bool FileHoldsElements(HyperFile* hf, Int64 count, Int64 leastStoredBytes) {
  Int64 bytes = 0;
  if (!TagBlockBytes(count, leastStoredBytes, bytes) || bytes > hf->GetBytesLeft())
    return hf->Fail(HYPERFILE_ERROR_FORMAT);
  return true;
}

VariableTag::VariableTag(Int32 type, Int32 width) : BaseTag(type, -1), _width(width) {}

VariableTag::~VariableTag() { ReleaseElements(); }

const void* VariableTag::GetElementBytes(Int64& byteCount) const {
  byteCount = 0;
  if (!_data || _count <= 0) return nullptr;
  TagBlockBytes(_count, _width, byteCount);
  return _data;
}

// The width stays, so an emptied tag still knows its element size.
void VariableTag::ReleaseElements() {
  if (_data) MemFree(_data);
  _data = nullptr;
  _count = 0;
}

void VariableTag::AdoptElements(void* block, Int32 n, Int32 width) {
  // The old block is freed first, so the new one must not be the block already held.
  ReleaseElements();
  _data = block;
  _count = block ? n : 0;
  _width = width;
}

Bool VariableTag::ResizeElements(Int32 n, Int32 width) {
  if (n < 0 || n > GetMaxCount() || width <= 0) return false;
  if (n == 0) {
    ReleaseElements();
    _width = width;
    return true;
  }
  if (_data && _count >= n && width == _width) {
    // Fewer elements of the same width: the block shrinks where it lies, keeping the first ones,
    // instead of a copy into a new block.
    void* block = MemRealloc(_data, Int(n) * Int(width));
    if (!block) return false;
    _data = block;
    _count = n;
    return true;
  }
  void* block = AllocTagBlock(n, width);
  if (!block) return false;
  // Elements carry over only at an unchanged width; growing 10 to 15 copies 10 and leaves 5
  // zeroed, while a new width starts all zero.
  if (_data && _count > 0 && width == _width) {
    std::memcpy(block, _data, size_t(std::min(_count, n)) * size_t(width));
  }
  AdoptElements(block, n, width);
  return true;
}

Bool VariableTag::CopyElementsTo(VariableTag* dest) const {
  if (!dest) return false;
  dest->ReleaseElements();
  if (!_data || _count <= 0) {
    dest->_width = _width;
    return true;
  }
  void* block = AllocTagBlock(_count, _width);
  // The destination was already emptied, so it stays empty when this fails.
  if (!block) return false;
  std::memcpy(block, _data, size_t(_count) * size_t(_width));
  dest->AdoptElements(block, _count, _width);
  return true;
}

Bool VariableTag::ReadElementCount(HyperFile* hf, Int64 leastStoredBytes, Int32& count) const {
  count = 0;
  Int32 n = 0;
  if (!hf->ReadInt32(n)) return false;
  if (n <= 0) return true;
  if (n > GetMaxCount()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  // Checked before any allocation: 1000 elements of at least 32 bytes need 32000 bytes left in the
  // file.
  if (!FileHoldsElements(hf, n, leastStoredBytes)) return false;
  count = n;
  return true;
}

// The caller still has to write the elements and end the chunk.
Bool VariableTag::WriteDataChunkStart(HyperFile* hf) const {
  return hf->WriteChunkStart(GetNodeType(), 0) && hf->WriteInt32(_count);
}

}  // namespace scenedoc
