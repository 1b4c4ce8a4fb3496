/*
 * Keeps byte blocks under application ids in an array of owned pointers. Appending only marks the
 * array as unsorted, and the next Find sorts it before bisecting, so a run of additions costs one
 * sort. Sorting moves the pointers and not the entries, but it changes the order in which
 * WriteEntries and CopyTo go through them. Each entry owns its bytes, and both are freed together.
 */
#include "c4d_uniqueid.h"

#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// The dynamic array hands its comparison the addresses of two pointer slots.
Int32 CompareSlots(const void* a, const void* b) {
  const UniqueIDEntry* x = *static_cast<const UniqueIDEntry* const*>(a);
  const UniqueIDEntry* y = *static_cast<const UniqueIDEntry* const*>(b);
  // Compared and not subtracted: for 2000000000 and -2000000000 this answers 1, while their
  // difference, 4000000000, does not fit an Int32.
  return x->appId < y->appId ? -1 : (x->appId > y->appId ? 1 : 0);
}

void DeleteEntry(UniqueIDEntry* entry) {
  if (!entry) return;
  MemFree(entry->bytes);
  DeleteObj(entry);
}

}  // namespace

UniqueIDArray::~UniqueIDArray() { FreeEntries(); }

Int32 UniqueIDArray::CompareEntries(const UniqueIDEntry* a, const UniqueIDEntry* b) const {
  return CompareSlots(&a, &b);
}

void UniqueIDArray::SortIfNeeded() {
  if (_sorted) return;
  Sort(CompareSlots);
  _sorted = true;
}

UniqueIDEntry* UniqueIDArray::Find(Int32 appId) {
  if (GetCount() == 0) return nullptr;
  SortIfNeeded();
  UniqueIDEntry probe;
  probe.appId = appId;
  // CompareSlots expects the address of a pointer slot, so the search gets the address of key and
  // not that of the probe.
  const UniqueIDEntry* key = &probe;
  return static_cast<UniqueIDEntry*>(Search(&key, CompareSlots));
}

// Does not look for an entry with the same id, so a caller that wants ids to be unique has to call
// Find first.
UniqueIDEntry* UniqueIDArray::AppendEntry(Int32 appId) {
  UniqueIDEntry* entry = NewObj<UniqueIDEntry>();
  if (!entry) return nullptr;
  entry->appId = appId;
  if (!Append(entry)) {
    DeleteObj(entry);
    return nullptr;
  }
  _sorted = false;
  return entry;
}

void UniqueIDArray::RemoveEntry(UniqueIDEntry* entry) {
  // Only an entry that was really taken out of this array is deleted.
  if (entry && RemovePointer(entry)) DeleteEntry(entry);
}

void UniqueIDArray::FreeEntries() {
  for (Int32 i = 0; i < GetCount(); ++i) DeleteEntry(GetIndex(i));
  ResetCount();
  _sorted = false;
}

Bool UniqueIDArray::CopyTo(UniqueIDArray* dest) const {
  if (!dest) return false;
  if (dest == this) return true;
  dest->FreeEntries();
  for (Int32 i = 0; i < GetCount(); ++i) {
    const UniqueIDEntry* source = GetIndex(i);
    UniqueIDEntry* entry = dest->AppendEntry(source->appId);
    if (!entry) return false;
    // An entry without bytes copies as one without bytes.
    if (source->length > 0) {
      // The length stays 0 until the bytes are in place, so running out of memory leaves dest with
      // fewer entries but none that claims bytes it lacks.
      entry->bytes = MemAllocClear(source->length);
      if (!entry->bytes) return false;
      std::memcpy(entry->bytes, source->bytes, static_cast<size_t>(source->length));
      entry->length = source->length;
    }
  }
  return true;
}

Bool UniqueIDArray::WriteEntries(HyperFile* hf) const {
  if (!hf->WriteInt32(GetCount())) return false;
  for (Int32 i = 0; i < GetCount(); ++i) {
    const UniqueIDEntry* entry = GetIndex(i);
    if (!hf->WriteInt32(entry->appId) || !hf->WriteMemory(entry->bytes, entry->length)) return false;
  }
  return true;
}

// Adds to the entries already present, and those read before a failure stay. With 49 bytes left a
// count of 5 is refused, since 5 * 10 = 50; the product is formed in Int64 so that a large count
// cannot wrap and pass.
Bool UniqueIDArray::ReadEntries(HyperFile* hf, Int32 count) {
  // An entry is at least a tagged Int32 and a memory value with its length: ten bytes.
  if (count < 0 || Int64(count) * 10 > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  for (Int32 i = 0; i < count; ++i) {
    Int32 appId = 0;
    void* bytes = nullptr;
    Int64 size = 0;
    if (!hf->ReadInt32(appId) || !hf->ReadMemory(bytes, size)) return false;
    UniqueIDEntry* entry = AppendEntry(appId);
    if (!entry) {
      // No entry owns the block yet, so it has to be freed here.
      MemFree(bytes);
      return hf->Fail(HYPERFILE_ERROR_MEMORY);
    }
    entry->bytes = bytes;
    entry->length = bytes ? size : 0;
  }
  return true;
}

}  // namespace scenedoc
