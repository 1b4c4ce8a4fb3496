// Entry lists: the entries both list types share, and the plain list's handler set (level 0).
#include "c4d_entrylist.h"

#include "c4d_dynarray_growable.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Least bytes of one stored entry: a container chunk, a string and an Int32.
constexpr Int64 kLeastEntryBytes = 16;

}  // namespace

// --- Shared entries

Bool EntryListBase::AddEntry(Int32 key, const String& name, const GeData& value) {
  // Keys are not checked for duplicates. A second entry with the same key is stored, but FindKey
  // and the methods built on it reach only the first.
  ListEntry* e = _entries.Append(GrowableArrayCapacity);
  if (!e) return false;
  e->key = key;
  e->name = name;
  e->value = value;
  return true;
}

Bool EntryListBase::SetEntry(Int32 key, const String& name, const GeData& value) {
  // A missing key gives index -1, for which Get answers null, so one test covers it.
  ListEntry* e = _entries.Get(FindKey(key));
  if (!e) return false;
  e->name = name;
  e->value = value;
  return true;
}

GeData EntryListBase::GetValue(Int32 index) const {
  const ListEntry* e = _entries.Get(index);
  return e ? e->value : GeData();
}

String EntryListBase::GetName(Int32 index) const {
  const ListEntry* e = _entries.Get(index);
  return e ? e->name : String();
}

void EntryListBase::SetValue(Int32 index, const GeData& value) {
  if (ListEntry* e = _entries.Get(index)) e->value = value;
}

void EntryListBase::SetName(Int32 index, const String& name) {
  if (ListEntry* e = _entries.Get(index)) e->name = name;
}

// Changes the key without looking at the other entries. Giving an entry the key of an earlier one
// hides it from FindKey, though it can still be reached by index.
void EntryListBase::SetKey(Int32 index, Int32 key) {
  if (ListEntry* e = _entries.Get(index)) e->key = key;
}

// Searches from the front, so the first of several equal keys wins: with keys 5, 7, 7 a search for
// 7 gives 1.
Int32 EntryListBase::FindKey(Int32 key) const {
  for (Int64 i = 0; i < _entries.GetCount(); ++i)
    if (_entries[i].key == key) return Int32(i);
  return -1;
}

Bool EntryListBase::RemoveAt(Int32 i) {
  // Also takes the -1 that FindKey gives for a missing key, so callers can pass its result on
  // unchecked.
  if (i < 0 || i >= _entries.GetCount()) return false;
  _entries.RemoveAt(i);
  // Keeps the selected index on the same entry: with 3 selected, removing entry 1 makes it 2,
  // removing entry 3 makes it -1, and removing entry 4 leaves it. An index of -1 passes through
  // unchanged.
  if (_selected == i)
    _selected = -1;
  else if (_selected > i)
    --_selected;
  return true;
}

Bool EntryListBase::CopyListFrom(const EntryListBase& source, LinkTranslation* translation, Bool& copied) {
  // Set first so that the early returns leave a defined answer.
  copied = false;
  const Int64 n = source._entries.GetCount();
  if (n == 0) {
    _entries.Free();
    return true;
  }
  if (!_entries.ResetExact(n)) return false;
  for (Int64 i = 0; i < n; ++i) {
    const ListEntry& from = source._entries[i];
    ListEntry& to = _entries[i];
    to.key = from.key;
    to.name = from.name;
    // Values go through the translation, unlike the plain assignments around it, so that what they
    // refer to can be mapped for the copy.
    GeData::CopyData(from.value, to.value, translation);
    to.extra = from.extra;
  }
  _selected = source._selected;
  _flags = source._flags;
  copied = true;
  return true;
}

// Entries are compared by position, so order counts. The equal counts tested first keep the index
// valid in both lists.
Int32 EntryListBase::CompareEntries(const EntryListBase& other, Bool extra) const {
  if (_entries.GetCount() != other._entries.GetCount() || _flags != other._flags || _selected != other._selected)
    return 1;
  for (Int64 i = 0; i < _entries.GetCount(); ++i) {
    const ListEntry& a = _entries[i];
    const ListEntry& b = other._entries[i];
    if (a.key != b.key || !a.value.SameAs(b.value) || !(a.name == b.name) || (extra && a.extra != b.extra)) return 1;
  }
  return 0;
}

// Writes no count; the callers store it ahead of the entries, since ReadEntry reads just one entry
// and can't tell where the list ends.
Bool EntryListBase::WriteEntries(HyperFile* hf, Bool extra) const {
  for (Int64 i = 0; i < _entries.GetCount(); ++i) {
    const ListEntry& e = _entries[i];
    BaseContainer holder;
    // The value is wrapped in a container under id 0, so the container's format takes care of the
    // value's type. ReadEntry takes it out under the same id.
    holder.SetData(0, e.value);
    if (!hf->WriteContainer(holder) || !hf->WriteString(e.name) || !hf->WriteInt32(e.key)) return false;
    if (extra && !hf->WriteInt32(e.extra)) return false;
  }
  return true;
}

// The extra flag must match the one used for writing, or every later read starts at the wrong
// place.
Bool EntryListBase::ReadEntry(HyperFile* hf, ListEntry& e, Bool extra) {
  BaseContainer holder;
  if (!hf->ReadContainer(holder, true)) return false;
  e.value = holder.GetData(0);
  if (!hf->ReadString(e.name) || !hf->ReadInt32(e.key)) return false;
  return !extra || hf->ReadInt32(e.extra);
}

Bool EntryListBase::CountFits(HyperFile* hf, Int32 count) {
  // With 160 bytes left, 10 entries of at least 16 bytes pass and 11 fail. Entries with an extra
  // value are longer, so the limit holds for both list types.
  if (count >= 0 && count <= hf->GetBytesLeft() / kLeastEntryBytes) return true;
  return hf->Fail(HYPERFILE_ERROR_FORMAT);
}

// --- Plain list

void EntryListData::RemoveEntry(Int32 key) { RemoveAt(FindKey(key)); }

// An index outside the list, -1 included, is ignored and the former selection stays.
void EntryListData::SetSelected(Int32 index) {
  if (index >= 0 && index < GetCount()) _selected = index;
}

Int32 EntryListData::GetKey(Int32 index) const {
  const ListEntry* e = _entries.Get(index);
  return e ? e->key : 0;
}

void* EntryListDataTypeClass::AllocData() { return EntryListData::Alloc(); }

void EntryListDataTypeClass::FreeData(void* data) {
  EntryListData* p = static_cast<EntryListData*>(data);
  EntryListData::Free(p);
}

Bool EntryListDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation* translation) {
  const EntryListData* s = static_cast<const EntryListData*>(source);
  EntryListData* d = static_cast<EntryListData*>(destination);
  if (!s || !d) return false;
  if (s == d) return true;
  // Needed only for the call: a plain list has nothing beyond what CopyListFrom handles.
  Bool copied = false;
  return d->CopyListFrom(*s, translation, copied);
}

Int32 EntryListDataTypeClass::CompareData(const void* a, const void* b) {
  if (!a || !b) return 0;
  // Leaves the extra values out, as this type neither stores nor offers them.
  return static_cast<const EntryListData*>(a)->CompareEntries(*static_cast<const EntryListData*>(b), false);
}

Bool EntryListDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const EntryListData* p = static_cast<const EntryListData*>(data);
  if (!p || !hf) return false;
  return hf->WriteInt32(p->GetCount()) && hf->WriteInt32(p->_selected) && hf->WriteInt32(p->_flags) &&
         p->WriteEntries(hf, false);
}

// The level is not used, as this type has a single form: count, selected index, flags, then the
// entries.
Bool EntryListDataTypeClass::ReadData(void* data, HyperFile* hf, Int32) {
  EntryListData* p = static_cast<EntryListData*>(data);
  if (!p || !hf) return false;
  Int32 count = 0;
  if (!hf->ReadInt32(count) || !hf->ReadInt32(p->_selected) || !hf->ReadInt32(p->_flags)) return false;
  if (!EntryListData::CountFits(hf, count)) return false;
  for (Int32 i = 0; i < count; ++i) {
    ListEntry* e = p->_entries.Append(GrowableArrayCapacity);
    if (!e) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    if (!EntryListData::ReadEntry(hf, *e, false)) return false;
  }
  return true;
}


}  // namespace scenedoc
