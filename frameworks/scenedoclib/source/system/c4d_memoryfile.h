// The in-memory file: a descriptor that a Filename can carry so that the byte-file layer reads
// from a block of memory or collects what it writes in a growable list of blocks.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// A growable list of memory blocks. Blocks double in size (50000 up to 2000000 bytes) and are
// never moved once written, so appending stays cheap for large encoded images.
class MemoryBlockList {
 public:
  struct Entry {
    void* block;
    Int64 size;
  };

  MemoryBlockList();
  ~MemoryBlockList();
  MemoryBlockList(const MemoryBlockList&) = delete;
  MemoryBlockList& operator=(const MemoryBlockList&) = delete;

  // Appends n bytes; false when a block or the table cannot grow (the list is then freed).
  Bool Append(const void* src, Int64 n);
  // Lends up to n bytes at the end, a whole number of units, for the caller to fill in place:
  // granted is set, the bytes count as written. Null when the current block has room for less
  // than one unit but not none (Append then splits the bytes), or when a block cannot be made.
  // The blocks come out as Append would make them.
  UChar* Lend(Int64 n, Int64 unit, Int64& granted);
  Int32 GetBlockCount() const;
  // The last block reports its used bytes; false for an index outside the blocks.
  Bool GetBlock(Int32 index, void*& p, Int64& size) const;
  // Copies every block into one buffer owned by the list (valid until the next Join or until the
  // list is freed); false without blocks or when the buffer cannot be allocated.
  Bool Join(void*& p, Int64& size);
  // Frees the joined buffer, every block and the table; the list can no longer grow.
  void FreeAll();

  Int32 GetLastBlock() const { return _lastBlock; }
  Int64 GetUsed() const { return _used; }
  Int64 GetBlockSize() const { return _blockSize; }
  Int32 GetCapacity() const { return _capacity; }

 private:
  // Starts the next block for a write of n bytes; false (the list freed) when memory fails.
  Bool NextBlock(Int64 n);

  Int32 _lastBlock = -1;
  Int64 _used = 0;
  Int64 _blockSize = 0;
  Entry* _table = nullptr;
  Int32 _capacity = 0;
  void* _joined = nullptr;
};

// Memory descriptor held by a Filename in memory mode.
//
// Copies are deliberately non-owning views: a copy keeps the mode flags, the data pointer and the
// size, but never takes flag 4 (ownership) and never shares the block list. Sharing either would
// free the same data twice when both descriptors are freed. A Filename copied from one in
// memory-write mode should therefore keep pointing at the caller's descriptor rather than at a copy.
class MemoryFile {
 public:
  static constexpr Int32 FLAG_READ = 1;   // memory-read mode
  static constexpr Int32 FLAG_WRITE = 2;  // memory-write mode
  static constexpr Int32 FLAG_OWNS = 4;   // the descriptor owns its data block

  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile& other);
  MemoryFile& operator=(const MemoryFile& other);

  // Appends n bytes, creating the block list on first use; false when it cannot grow.
  Bool Write(const void* src, Int64 n);
  // MemoryBlockList::Lend, creating the block list on first use.
  UChar* Lend(Int64 n, Int64 unit, Int64& granted);
  Int32 GetBlockCount() const;
  // Without a block list: p null, size 0, true.
  Bool GetBlock(Int32 index, void*& p, Int64& size) const;
  // Without a block list: p null, size 0, true.
  Bool Join(void*& p, Int64& size);
  // Deletes the block list; with flag 4 also frees the data (MemFree) and sets the size to 0.
  void Release();
  // Release when flag 4 is set, then clears the flags.
  void Free();

  Int32 flags = FLAG_OWNS;
  Int64 size = 0;
  void* data = nullptr;
  MemoryBlockList* blockList = nullptr;
};

}  // namespace scenedoc
