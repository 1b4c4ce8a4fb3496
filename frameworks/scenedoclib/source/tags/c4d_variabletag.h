// VariableTag: the common part of every tag that carries one contiguous array of fixed-size
// elements (points, polygons, UVWs, normals, vertex maps and colours, tangents, segments). Sizes
// are counted in 64 bits and bounded, so a count from a file can never overflow an allocation,
// and growing never hands back a half-made array: a failed resize leaves the old one.
#pragma once

#include "c4d_basetag.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

// Largest element block any tag holds (16 GB): beyond it a count is refused, not allocated.
constexpr Int64 TAG_MAX_BLOCK_BYTES = Int64(1) << 34;
// File version from which point and polygon tags store their elements as typed arrays.
constexpr Int32 TAG_TYPED_ARRAY_VERSION = 11925;

// count x width in bytes when both are non-negative and the product stays within the block
// limit; false otherwise.
Bool TagBlockBytes(Int64 count, Int64 width, Int64& bytes);
// A zero-filled block of count elements; null for a count of 0, a refused size or no memory.
void* AllocTagBlock(Int64 count, Int64 width);
// True when a file being read still holds at least count x leastStoredBytes bytes, so a count
// read from it may be allocated. Sets error -100 otherwise.
Bool FileHoldsElements(HyperFile* hf, Int64 count, Int64 leastStoredBytes);

class VariableTag : public BaseTag {
 public:
  VariableTag(Int32 type, Int32 width);
  ~VariableTag() override;

  Int32 GetCount() const { return _count; }
  Int32 GetElementWidth() const { return _width; }
  const void* GetElementBytes(Int64& byteCount) const override;
  // The most elements the kind's file form can hold (one typed array has an Int32 count).
  virtual Int32 GetMaxCount() const { return 0x7FFFFFFF; }

 protected:
  // A new zero-filled block of n elements of the width, the first min(old, n) elements kept
  // whole; n 0 empties. False, with the tag unchanged, for n < 0, n above the maximum or no
  // memory.
  Bool ResizeElements(Int32 n, Int32 width);
  void ReleaseElements();
  // Takes over a block (MemAlloc) of n elements of the width; the old one is released.
  void AdoptElements(void* block, Int32 n, Int32 width);
  // The destination's elements are released; then a copy of this tag's, when it has any.
  Bool CopyElementsTo(VariableTag* dest) const;
  // Reads the Int32 count of a data chunk and checks it against the kind's maximum and the bytes
  // left (at least leastStoredBytes per element). count stays 0 when the file holds a count of 0
  // or less. False (error set) on a bad count.
  Bool ReadElementCount(HyperFile* hf, Int64 leastStoredBytes, Int32& count) const;
  // Chunk start (the tag's type, level 0) and the Int32 count.
  Bool WriteDataChunkStart(HyperFile* hf) const;

  void* _data = nullptr;
  Int32 _count = 0;
  Int32 _width = 0;
};

}  // namespace scenedoc
