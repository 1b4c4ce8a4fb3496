// LinkEntryArray: links with per-link settings that a named node keeps. Copying locks source and
// destination with the array's spin-lock word; nothing else locks.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_spinlock.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class HyperFile;
class LinkTranslation;

// Entry flags the copy flags select.
enum : Int32 {
  LINKENTRY_FLAG_A = 0x400,   // copied with COPYFLAGS_LINKENTRIES_A
  LINKENTRY_FLAG_B = 0x800,   // copied with COPYFLAGS_LINKENTRIES_B
  LINKENTRY_FLAG_C = 0x1000,  // copied when neither copy flag is given
};

struct LinkEntry {
  Int32 id = -1;
  BaseLink* link = nullptr;  // owned
  BaseContainer data{-1};
  Int32 flags = 0;
};

class LinkEntryArray {
 public:
  LinkEntryArray() = default;
  ~LinkEntryArray();
  LinkEntryArray(const LinkEntryArray&) = delete;
  LinkEntryArray& operator=(const LinkEntryArray&) = delete;

  static LinkEntryArray* Alloc();
  static void Free(LinkEntryArray*& array);

  // A new default entry with its own empty link; null when growing fails.
  LinkEntry* Append();
  // Destroys links and containers; count 0.
  void Clear();
  Int32 GetCount() const { return _count; }
  // 0 free, 1 held while the array is copied.
  Int32 GetLockWord() const { return _lock.GetWord(); }
  LinkEntry* GetEntry(Int32 index) const;

  // Copies the entries selected by the copy flags into dest (emptied first).
  Bool CopyTo(LinkEntryArray* dest, Int32 copyFlags, LinkTranslation* translation) const;
  Bool Write(HyperFile* hf) const;
  // Appends one entry per record; a bad count or failed value ends reading with false.
  Bool Read(HyperFile* hf);

 private:
  void FreeBlock();
  // Grows the block to hold one more entry; false when out of memory.
  Bool Grow();

  mutable SpinLock _lock;
  LinkEntry* _entries = nullptr;  // MemAllocClear, constructed in place
  Int32 _capacity = 0;
  Int32 _count = 0;
};

}  // namespace scenedoc
