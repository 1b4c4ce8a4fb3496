/*
 * Stores path and value pairs in one contiguous block and looks them up by linear search. Set is
 * the path by which single pairs enter, also while reading, and it keeps paths unique; insertion
 * order is kept and decides which prefix match wins. Slots below the count hold constructed pairs
 * and those above it are raw memory, so each step that changes the count must construct or destroy
 * to match. Growing moves the pairs, so pointers from Find or GetElement do not outlast it.
 */
#include "c4d_paramlist.h"

#include <new>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

ParameterValueList::~ParameterValueList() {
  // Clear destroys the pairs but keeps the block for reuse, so the block is released separately.
  Clear();
  MemFree(_pairs);
  _capacity = 0;
}

ParameterValueList* ParameterValueList::Alloc() { return NewObj<ParameterValueList>(); }

void ParameterValueList::Free(ParameterValueList*& list) { DeleteObj(list); }

ParameterValuePair* ParameterValueList::Find(const ParameterPath& path, Bool prefix) const {
  // The full pass for an equal path comes first, so an exact pair wins even when a prefix pair
  // stands earlier in the list.
  for (Int64 i = 0; i < _count; ++i)
    if (_pairs[i].path == path) return &_pairs[i];
  if (prefix) {
    for (Int64 i = 0; i < _count; ++i)
      if (_pairs[i].path.IsPartOf(path, nullptr)) return &_pairs[i];
  }
  return nullptr;
}

const GeData& ParameterValueList::GetValue(const ParameterPath& path, Bool prefix) const {
  const ParameterValuePair* pair = Find(path, prefix);
  return pair ? pair->value : GeData::NilValue();
}

Bool ParameterValueList::Grow(Int64 n) {
  if (_count + n <= _capacity) return true;
  // Adds half again, then rounds up to a multiple of 16: the first pair gives 1 and so 16 slots;
  // the 17th gives 17 * 3 / 2 = 25 and so 32.
  Int64 capacity = (_capacity + n) * 3 / 2;
  capacity = ((capacity + 15) / 16) * 16;
  if (capacity == 0) capacity = 16;
  void* block = MemAlloc(capacity * Int64(sizeof(ParameterValuePair)));
  if (!block) return false;
  ParameterValuePair* pairs = static_cast<ParameterValuePair*>(block);
  for (Int64 i = 0; i < _count; ++i) {
    // Pairs are copy-constructed one by one because they are class objects; each old one is
    // destroyed at once, leaving only raw memory for MemFree.
    new (&pairs[i]) ParameterValuePair(_pairs[i]);
    _pairs[i].~ParameterValuePair();
  }
  MemFree(_pairs);
  _pairs = pairs;
  _capacity = capacity;
  return true;
}

Bool ParameterValueList::Set(const ParameterPath& path, const GeData& value) {
  for (Int64 i = 0; i < _count; ++i) {
    if (_pairs[i].path == path) {
      _pairs[i].value = value;
      return true;
    }
  }
  if (!Grow(1)) return false;
  new (&_pairs[_count]) ParameterValuePair{path, value};
  ++_count;
  return true;
}

Bool ParameterValueList::Remove(const ParameterPath& path) {
  for (Int64 i = 0; i < _count; ++i) {
    if (!(_pairs[i].path == path)) continue;
    // Shifting down keeps the order that prefix searches depend on; the last slot is then a
    // duplicate and is destroyed.
    for (Int64 j = i; j + 1 < _count; ++j) _pairs[j] = _pairs[j + 1];
    _pairs[--_count].~ParameterValuePair();
    return true;
  }
  return false;
}

Bool ParameterValueList::CopyTo(ParameterValueList* dest, LinkTranslation* translation) const {
  if (!dest) return false;
  if (dest == this) return true;
  dest->Clear();
  if (!dest->Grow(_count)) return false;
  for (Int64 i = 0; i < _count; ++i) {
    ParameterValuePair* pair = new (&dest->_pairs[dest->_count]) ParameterValuePair();
    // Counted as soon as it is constructed, so Clear will destroy it.
    ++dest->_count;
    pair->path = _pairs[i].path;
    GeData::CopyData(_pairs[i].value, pair->value, translation);
  }
  return true;
}

void ParameterValueList::Clear() {
  for (Int64 i = 0; i < _count; ++i) _pairs[i].~ParameterValuePair();
  _count = 0;
}

ParameterValuePair* ParameterValueList::GetElement(Int64 index) const {
  return (index >= 0 && index < _count) ? &_pairs[index] : nullptr;
}

Bool ParameterValueList::Write(const ParameterValueList* list, HyperFile* hf, Bool withValues) {
  if (!hf || !hf->WriteInt32(1)) return false;
  const Int64 total = list ? list->_count : 0;
  Int32 count = 0;
  // The count precedes the pairs in the file, so this pass must use the same filter as the writing
  // loop below.
  for (Int64 i = 0; i < total; ++i)
    if (withValues || list->_pairs[i].value.GetInt32() != 0) ++count;
  if (!hf->WriteInt32(count)) return false;
  for (Int64 i = 0; i < total; ++i) {
    const ParameterValuePair& pair = list->_pairs[i];
    if (!withValues && pair.value.GetInt32() == 0) continue;
    if (!pair.path.Write(hf)) return false;
    if (withValues && !pair.value.Write(hf)) return false;
  }
  return hf->GetError() == 0;
}

Bool ParameterValueList::Read(ParameterValueList*& list, HyperFile* hf, Bool withValues) {
  Free(list);
  if (!hf) return false;
  Int32 version = 0;
  if (!hf->ReadInt32(version)) return false;
  // Another version counts as success with a null list; the rest of its data is left unread.
  if (version != 1) return true;
  Int32 count = 0;
  if (!hf->ReadInt32(count)) return false;
  // A path is a chunk of at least its start, depth and end: no fewer than ten bytes each.
  if (count < 0 || Int64(count) * 10 > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  for (Int32 i = 0; i < count; ++i) {
    ParameterPath path;
    if (!path.Read(hf)) return false;
    GeData value;
    if (withValues) {
      if (!value.Read(hf)) return false;
    } else {
      value.SetInt32(1);
    }
    if (!list) list = Alloc();
    // Set merges repeated paths, so the list can end up shorter than the stored count, with the
    // last value kept.
    if (!list || !list->Set(path, value)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  }
  return true;
}

}  // namespace scenedoc
