/*
 * Holds a growing array of entries, each with an id, flags, a container and a link that the array
 * frees. Entries live in raw memory, so they are built and destroyed by hand, and both copying and
 * reading add them through Append. Copying picks entries by flag while holding the locks of both
 * arrays; Write and Read use the same record order.
 */
#include "c4d_linkentry.h"

#include <new>

#include "c4d_gelistnode.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"

namespace scenedoc {

LinkEntryArray::~LinkEntryArray() { FreeBlock(); }

LinkEntryArray* LinkEntryArray::Alloc() { return NewObj<LinkEntryArray>(); }

void LinkEntryArray::Free(LinkEntryArray*& array) { DeleteObj(array); }

LinkEntry* LinkEntryArray::GetEntry(Int32 index) const {
  return (index >= 0 && index < _count) ? &_entries[index] : nullptr;
}

void LinkEntryArray::Clear() {
  for (Int32 i = 0; i < _count; ++i) {
    BaseLink::Free(_entries[i].link);
    _entries[i].~LinkEntry();
  }
  _count = 0;
}

void LinkEntryArray::FreeBlock() {
  Clear();
  MemFree(_entries);
  _capacity = 0;
}

Bool LinkEntryArray::Grow() {
  if (_count < _capacity) return true;
  // Capacity goes 8, 16, 32 and so on. The new block is allocated before the old one is touched,
  // so a failed allocation loses no entry.
  const Int32 capacity = _capacity == 0 ? 8 : _capacity * 2;
  if (capacity < _capacity) return false;
  LinkEntry* block = static_cast<LinkEntry*>(MemAllocClear(Int64(capacity) * Int64(sizeof(LinkEntry))));
  if (!block) return false;
  // Entries hold a container, so they move by construction rather than by bytes.
  for (Int32 i = 0; i < _count; ++i) {
    LinkEntry* moved = new (&block[i]) LinkEntry();
    moved->id = _entries[i].id;
    moved->flags = _entries[i].flags;
    // The pointer itself is handed over, so the new entry now holds the link. Clear frees links
    // apart from the entry's destructor, which runs on the old entry below.
    moved->link = _entries[i].link;
    moved->data = _entries[i].data;
    _entries[i].~LinkEntry();
  }
  MemFree(_entries);
  _entries = block;
  _capacity = capacity;
  return true;
}

LinkEntry* LinkEntryArray::Append() {
  if (!Grow()) return nullptr;
  LinkEntry* entry = new (&_entries[_count]) LinkEntry();
  entry->link = BaseLink::Alloc();
  if (!entry->link) {
    entry->~LinkEntry();
    return nullptr;
  }
  // The count rises only once the link exists, so a failed Append leaves the entries as they were.
  ++_count;
  return entry;
}

Bool LinkEntryArray::CopyTo(LinkEntryArray* dest, Int32 copyFlags, LinkTranslation* translation) const {
  if (!dest) return false;
  if (dest == this) return true;
  _lock.Lock();
  dest->_lock.Lock();
  dest->FreeBlock();
  // One flag is chosen: B before A, and C when neither copy flag is set. With both copy flags set,
  // an entry flagged only A is left out.
  Int32 wanted = LINKENTRY_FLAG_C;
  if (copyFlags & COPYFLAGS_LINKENTRIES_B)
    wanted = LINKENTRY_FLAG_B;
  else if (copyFlags & COPYFLAGS_LINKENTRIES_A)
    wanted = LINKENTRY_FLAG_A;
  Bool ok = true;
  for (Int32 i = 0; i < _count && ok; ++i) {
    const LinkEntry& source = _entries[i];
    if (!(source.flags & wanted)) continue;
    LinkEntry* entry = dest->Append();
    if (!entry) {
      ok = false;
      break;
    }
    entry->flags = source.flags;
    entry->id = source.id;
    source.data.CopyTo(&entry->data, 0, translation);
    if (source.link) ok = source.link->CopyTo(entry->link, translation);
  }
  // A failure leaves the loop instead of returning, so both locks are released either way; dest
  // then keeps the entries copied so far.
  dest->_lock.Unlock();
  _lock.Unlock();
  return ok;
}

Bool LinkEntryArray::Write(HyperFile* hf) const {
  if (!hf || !hf->WriteInt32(_count)) return false;
  for (Int32 i = 0; i < _count; ++i) {
    const LinkEntry& entry = _entries[i];
    if (!hf->WriteInt32(entry.flags) || !hf->WriteInt32(entry.id) || !hf->WriteContainer(entry.data))
      return false;
    if (entry.link) {
      if (!entry.link->Write(hf)) return false;
    } else {
      // Read expects a link in each record; leaving it out would shift the records that follow.
      BaseLink empty;
      if (!empty.Write(hf)) return false;
    }
  }
  return hf->GetError() == 0;
}

Bool LinkEntryArray::Read(HyperFile* hf) {
  if (!hf) return false;
  Int32 count = 0;
  if (!hf->ReadInt32(count)) return false;
  // A record is at least two tagged Int32, a container and a link value: over twenty bytes.
  if (count < 0 || Int64(count) * 20 > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  for (Int32 i = 0; i < count; ++i) {
    LinkEntry* entry = Append();
    if (!entry) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    // A record that cannot be read ends reading: the count is not trusted beyond the data.
    if (!hf->ReadInt32(entry->flags) || !hf->ReadInt32(entry->id) || !hf->ReadContainer(entry->data, true) ||
        !entry->link->Read(hf))
      return false;
  }
  return true;
}

}  // namespace scenedoc
