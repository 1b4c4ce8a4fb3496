// The in-memory file and its list of blocks.
#include "c4d_memoryfile.h"

#include <cstring>

#include "c4d_memory.h"

namespace scenedoc {

namespace {

// The entry table starts with this many slots and gains as many again each time it fills up.
constexpr Int32 kTableStep = 1000;
constexpr Int64 kFirstBlock = 50000;
constexpr Int64 kMaxBlock = 2000000;

}  // namespace

// The table must come cleared: a null block marks an entry without memory, and FreeAll walks the
// whole capacity on that promise. If the table cannot be allocated, the capacity stays 0 and every
// later Append, Lend, GetBlock and Join fails.
MemoryBlockList::MemoryBlockList() {
  _table = static_cast<Entry*>(MemAllocClear(static_cast<Int>(sizeof(Entry)) * kTableStep));
  _capacity = _table ? kTableStep : 0;
}

MemoryBlockList::~MemoryBlockList() { FreeAll(); }

void MemoryBlockList::FreeAll() {
  MemFree(_joined);
  if (_table) {
    for (Int32 i = 0; i < _capacity; ++i) MemFree(_table[i].block);
    MemFree(_table);
  }
  _capacity = 0;
  _lastBlock = -1;
  _used = 0;
  _blockSize = 0;
}

// For example, 60000 bytes into an empty list make one block of 100000. A following 50000 bytes
// fill its last 40000, and the other 10000 open a block of 200000.
Bool MemoryBlockList::Append(const void* src, Int64 n) {
  if (!_table || n < 0) return false;
  if (n == 0) return true;
  const UChar* from = static_cast<const UChar*>(src);

  const Int64 lastSize = _lastBlock >= 0 ? _table[_lastBlock].size : 0;
  if (_used + n > lastSize) {
    if (_lastBlock >= 0) {
      const Int64 room = lastSize - _used;
      // Filling the last block to the brim before opening another keeps every earlier block
      // completely full. GetBlock and Join rely on this when they take an earlier block's whole
      // size as its content.
      if (room > 0) {
        std::memcpy(static_cast<UChar*>(_table[_lastBlock].block) + _used, from, static_cast<size_t>(room));
        from += room;
        n -= room;
        _used = lastSize;
      }
    }
    if (!NextBlock(n)) return false;
  }
  std::memcpy(static_cast<UChar*>(_table[_lastBlock].block) + _used, from, static_cast<size_t>(n));
  _used += n;
  return true;
}

Bool MemoryBlockList::NextBlock(Int64 n) {
  if (_lastBlock + 1 >= _capacity) {
    const Int32 grown = _capacity + kTableStep;
    Entry* table = static_cast<Entry*>(MemAllocClear(static_cast<Int>(sizeof(Entry)) * grown));
    if (!table) {
      // Giving up the whole list means that a write cut short cannot be read back as if it were
      // complete.
      FreeAll();
      return false;
    }
    // Only the pointers and sizes move to the larger table, so addresses handed out by Lend or
    // GetBlock stay valid.
    std::memcpy(table, _table, sizeof(Entry) * static_cast<size_t>(_capacity));
    MemFree(_table);
    _table = table;
    _capacity = grown;
  }
  // Doubling blocks keep the table short; a write larger than that gets one block of its own.
  Int64 size = 2 * _blockSize;
  if (size < kFirstBlock) size = kFirstBlock;
  if (size > kMaxBlock) size = kMaxBlock;
  // Rounds the excess up to whole steps of 50000: with n = 120000 and size = 50000, two steps are
  // added, giving 150000. The block then holds the entire write.
  if (n > size) size += ((n - size + kFirstBlock - 1) / kFirstBlock) * kFirstBlock;
  _blockSize = size;
  _lastBlock += 1;
  _used = 0;
  Entry& entry = _table[_lastBlock];
  if (!entry.block) {
    entry.size = size;
    entry.block = MemAlloc(size);
    if (!entry.block) {
      FreeAll();
      return false;
    }
  }
  return true;
}

// The lent bytes count as used at once, so the caller must fill all of them before the content is
// read. The grant can be smaller than n: with 10 bytes of room, n = 100 and unit = 4, it is 8.
UChar* MemoryBlockList::Lend(Int64 n, Int64 unit, Int64& granted) {
  granted = 0;
  if (!_table || n < unit || unit <= 0) return nullptr;
  Int64 room = _lastBlock >= 0 ? _table[_lastBlock].size - _used : 0;
  if (room > 0 && room < unit) return nullptr;
  if (room == 0) {
    if (!NextBlock(n)) return nullptr;
    // A new block is at least n bytes long and n is at least one unit, so the grant below is never
    // zero here.
    room = _table[_lastBlock].size;
  }
  granted = (n < room ? n : room) / unit * unit;
  UChar* at = static_cast<UChar*>(_table[_lastBlock].block) + _used;
  _used += granted;
  return at;
}

Int32 MemoryBlockList::GetBlockCount() const { return _table ? _lastBlock + 1 : 0; }

Bool MemoryBlockList::GetBlock(Int32 index, void*& p, Int64& size) const {
  p = nullptr;
  size = 0;
  if (!_table || index < 0 || index > _lastBlock) return false;
  p = _table[index].block;
  size = index == _lastBlock ? _used : _table[index].size;
  return true;
}

Bool MemoryBlockList::Join(void*& p, Int64& size) {
  if (!_table || _lastBlock < 0) return false;
  Int64 total = _used;
  for (Int32 i = 0; i < _lastBlock; ++i) total += _table[i].size;
  // At least one byte so an empty list still hands out a valid buffer.
  UChar* joined = static_cast<UChar*>(MemAlloc(total > 0 ? total : 1));
  if (!joined) return false;
  Int64 at = 0;
  for (Int32 i = 0; i <= _lastBlock; ++i) {
    const Int64 part = i == _lastBlock ? _used : _table[i].size;
    if (part > 0) std::memcpy(joined + at, _table[i].block, static_cast<size_t>(part));
    at += part;
  }
  // The previous buffer goes only once the new one is complete, so a failed Join leaves the
  // earlier result usable.
  MemFree(_joined);
  _joined = joined;
  p = _joined;
  size = total;
  return true;
}

MemoryFile::MemoryFile() = default;

MemoryFile::~MemoryFile() {
  Release();
  DeleteObj(blockList);
}

MemoryFile::MemoryFile(const MemoryFile& other)
    : flags(other.flags & ~FLAG_OWNS), size(other.size), data(other.data), blockList(nullptr) {}

MemoryFile& MemoryFile::operator=(const MemoryFile& other) {
  if (this == &other) return *this;
  Free();
  // Free drops the block list only for an owning descriptor, so a view that has collected data
  // needs this separate call.
  DeleteObj(blockList);
  flags = other.flags & ~FLAG_OWNS;
  size = other.size;
  data = other.data;
  return *this;
}

// After a failed write the emptied list stays in place without a table, so further writes keep
// failing instead of starting a new file in the middle.
Bool MemoryFile::Write(const void* src, Int64 n) {
  if (!blockList) {
    blockList = NewObj<MemoryBlockList>();
    if (!blockList) return false;
  }
  return blockList->Append(src, n);
}

UChar* MemoryFile::Lend(Int64 n, Int64 unit, Int64& granted) {
  granted = 0;
  if (!blockList) {
    blockList = NewObj<MemoryBlockList>();
    if (!blockList) return nullptr;
  }
  return blockList->Lend(n, unit, granted);
}

Int32 MemoryFile::GetBlockCount() const { return blockList ? blockList->GetBlockCount() : 0; }

Bool MemoryFile::GetBlock(Int32 index, void*& p, Int64& blockSize) const {
  if (!blockList) {
    p = nullptr;
    blockSize = 0;
    return true;
  }
  return blockList->GetBlock(index, p, blockSize);
}

Bool MemoryFile::Join(void*& p, Int64& joinedSize) {
  if (!blockList) {
    p = nullptr;
    joinedSize = 0;
    return true;
  }
  return blockList->Join(p, joinedSize);
}

// The flags stay as they are, so the descriptor keeps its mode. A view's data pointer and size are
// left alone because the block belongs to another owner.
void MemoryFile::Release() {
  DeleteObj(blockList);
  if (flags & FLAG_OWNS) {
    MemFree(data);
    size = 0;
  }
}

void MemoryFile::Free() {
  if (flags & FLAG_OWNS) Release();
  flags = 0;
}

}  // namespace scenedoc
