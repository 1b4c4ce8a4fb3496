// Identifiers that other applications attach to a named node: one byte block per application id.
#pragma once

#include "c4d_dynarray.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

// The application id under which the node's own 16-byte identifier answers.
constexpr Int32 UNIQUEID_NODE_IDENTIFIER = 200000219;

struct UniqueIDEntry {
  Int32 appId = 0;
  Int64 length = 0;
  void* bytes = nullptr;  // owned, MemAllocClear
};

template <typename T>
class GeTempDynSortSearchArray : public GeTempDynArray<T> {
 public:
  using GeTempDynArray<T>::GeTempDynArray;
  // Sort and bisection order of two entries: -1, 0, 1.
  virtual Int32 CompareEntries(const T* a, const T* b) const = 0;
};

class UniqueIDArray : public GeTempDynSortSearchArray<UniqueIDEntry> {
 public:
  UniqueIDArray() = default;
  // Frees every entry and its bytes.
  ~UniqueIDArray() override;

  Int32 CompareEntries(const UniqueIDEntry* a, const UniqueIDEntry* b) const override;

  // The entry with the id (sorting first when needed); null when absent.
  UniqueIDEntry* Find(Int32 appId);
  // A new entry with the id and no bytes appended (the array is no longer sorted); null when
  // out of memory.
  UniqueIDEntry* AppendEntry(Int32 appId);
  // Removes and frees the entry.
  void RemoveEntry(UniqueIDEntry* entry);
  // Frees every entry; count 0.
  void FreeEntries();
  // dest is emptied and receives copies of all entries; false when memory runs out or an entry
  // has no bytes to copy.
  Bool CopyTo(UniqueIDArray* dest) const;

  // Chunk 110068 body: count, then per entry id and memory value.
  Bool WriteEntries(HyperFile* hf) const;
  // Reads count entries; false at the first failure.
  Bool ReadEntries(HyperFile* hf, Int32 count);

 private:
  void SortIfNeeded();
  Bool _sorted = false;
};

}  // namespace scenedoc
