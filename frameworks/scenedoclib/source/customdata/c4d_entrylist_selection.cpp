// Selection entry lists: the selection of entries and the handler set (level 1).
#include "c4d_baseselect.h"
#include "c4d_entrylist.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Tested against the flags in SetSelected only; SetSelection takes several entries whether the bit
// is set or not.
constexpr Int32 kSeveralSelected = 2;

}  // namespace

// Either allocation can fail here. Alloc checks both, which is why the other methods use the two
// pointers without a test.
SelectionEntryListData::SelectionEntryListData() : _selection(BaseSelect::Alloc()), _link(BaseLink::Alloc()) {}

// Also runs for a list that Alloc gives up half built, so either pointer can be null here.
SelectionEntryListData::~SelectionEntryListData() {
  BaseSelect::Free(_selection);
  BaseLink::Free(_link);
}

SelectionEntryListData* SelectionEntryListData::Alloc() {
  SelectionEntryListData* list = NewObj<SelectionEntryListData>();
  // Free takes the pointer by reference and clears it, so the return below then gives null.
  if (list && (!list->_selection || !list->_link)) Free(list);
  return list;
}

void SelectionEntryListData::Free(SelectionEntryListData*& list) { DeleteObj(list); }

void SelectionEntryListData::Release(SelectionEntryListData* list) { DeleteObj(list); }

Int32 SelectionEntryListData::GetKey(Int32 index) const {
  const ListEntry* e = _entries.Get(index);
  return e ? e->key : -1;
}

Int32 SelectionEntryListData::GetExtra(Int32 index) const {
  const ListEntry* e = _entries.Get(index);
  return e ? e->extra : 0;
}

void SelectionEntryListData::SetExtra(Int32 index, Int32 value) {
  if (ListEntry* e = _entries.Get(index)) e->extra = value;
}

void SelectionEntryListData::RemoveEntry(Int32 key) {
  const Int32 i = FindKey(key);
  if (i < 0) return;
  // Taken before the removal, because the selection still uses the old numbering.
  const Int32 oldCount = GetCount();
  // Moves the selected index along but knows nothing of the selection, which is shifted separately
  // below.
  RemoveAt(i);
  if (oldCount > 1 && _selection->GetCount() > 0 && i != oldCount - 1) {
    // Flags above the removed entry move down by one.
    UChar* map = _selection->ToArray(oldCount);
    if (map) {
      // Example: of 4 entries, 1 and 3 are selected and entry 1 is removed. The map 0 1 0 1
      // becomes 0 0 1 over the first three places, so the former entry 3 is now selected as 2.
      // Stopping at oldCount - 1 keeps map[k + 1] inside the array.
      for (Int32 k = i; k < oldCount - 1; ++k) map[k] = map[k + 1];
      _selection->FromArray(map, oldCount - 1);
      // The array from ToArray belongs to this method and has to be freed here.
      MemFree(map);
      return;
    }
  }
  _selection->DeselectAll();
}

void SelectionEntryListData::SetSelected(Int32 index) {
  if (index == -1) {
    _selected = -1;
    _selection->DeselectAll();
    return;
  }
  if (index < 0 || index >= GetCount()) return;
  // The selected index becomes the entry picked last, not the first one selected: with bit value 2
  // set, picking 1 and then 4 selects both and gives 4.
  _selected = index;
  if (!(_flags & kSeveralSelected)) _selection->DeselectAll();
  _selection->Select(index);
}

// Empties entries and selection together, so no selected index outlives its entry. Flags,
// settings, link and stored values stay.
void SelectionEntryListData::Clear() {
  _entries.Free();
  _selected = -1;
  _selection->DeselectAll();
}

void SelectionEntryListData::GetSelection(BaseSelect* out) const {
  if (out) _selection->CopyTo(out);
}

void SelectionEntryListData::SelectedFromSelection() {
  Int32 first = -1, last = -1;
  _selected = _selection->GetRange(0, first, last) ? first : -1;
}

// Takes over the given selection cut to the list. A null or empty one selects nothing, one that
// lies wholly inside is copied as it is, and others are cut below.
void SelectionEntryListData::SetSelection(const BaseSelect* given) {
  Int32 first = 0, last = 0;
  if (!given || !given->GetRange(0, first, last)) {
    _selection->DeselectAll();
    _selected = -1;
    return;
  }
  const Int32 count = GetCount();
  const Int32 lastElement = given->GetLastSelected();
  if (first >= 0 && lastElement < count) {
    given->CopyTo(_selection);
  } else {
    _selection->DeselectAll();
    // True only for a single element, which here lies outside the list. With 5 entries, element 9
    // selects entry 4 and element -3 selects entry 0.
    if (lastElement <= first) {
      if (count > 0) _selection->Select(first >= count ? count - 1 : (first < 0 ? 0 : first));
    } else {
      for (Int32 r = 0; r < given->GetSegmentCount(); ++r) {
        Int32 a = 0, b = 0;
        if (!given->GetRange(r, a, b)) break;
        // Cuts each range to the list: with 5 entries, 3-8 becomes 3-4. A range wholly outside,
        // such as 7-9, becomes 7-4, and the loop then selects nothing.
        if (a < 0) a = 0;
        if (b > count - 1) b = count - 1;
        for (Int32 e = a; e <= b; ++e) _selection->Select(e);
      }
    }
  }
  // Runs after both ways of filling the selection, so the selected index is the first entry that
  // was kept, or -1 if none was.
  SelectedFromSelection();
}

// The result is a selection of keys, not positions: entries 0 and 2 with keys 10 and 30 give the
// elements 10 and 30. Entries sharing a key appear once.
void SelectionEntryListData::GetSelectedKeys(BaseSelect* out) const {
  if (!out) return;
  out->DeselectAll();
  for (Int32 r = 0; r < _selection->GetSegmentCount(); ++r) {
    Int32 a = 0, b = 0;
    if (!_selection->GetRange(r, a, b)) break;
    // The tests on e keep the access to the entries in range even if the selection reaches beyond
    // the list.
    for (Int32 e = a; e <= b && e < GetCount(); ++e)
      if (e >= 0) out->Select(_entries[e].key);
  }
}

// --- Handlers

void* SelectionEntryListDataTypeClass::AllocData() { return SelectionEntryListData::Alloc(); }

void SelectionEntryListDataTypeClass::FreeData(void* data) {
  SelectionEntryListData::Release(static_cast<SelectionEntryListData*>(data));
}

Bool SelectionEntryListDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation* translation) {
  const SelectionEntryListData* s = static_cast<const SelectionEntryListData*>(source);
  SelectionEntryListData* d = static_cast<SelectionEntryListData*>(destination);
  if (!s || !d) return false;
  if (s == d) return true;
  Bool copied = false;
  if (!d->CopyListFrom(*s, translation, copied)) return false;
  if (!copied) return true;
  s->_selection->CopyTo(d->_selection);
  s->_settings.CopyTo(&d->_settings, 0, translation);
  s->_link->CopyTo(d->_link, translation);
  for (Int32 i = 0; i < 4; ++i) d->_values[i] = s->_values[i];
  return true;
}

Int32 SelectionEntryListDataTypeClass::CompareData(const void* pa, const void* pb) {
  const SelectionEntryListData* a = static_cast<const SelectionEntryListData*>(pa);
  const SelectionEntryListData* b = static_cast<const SelectionEntryListData*>(pb);
  if (!a || !b) return 0;
  // The four values and the entries are compared before the selection, settings and link. The
  // extra value of each entry counts here, unlike in the plain list.
  for (Int32 i = 0; i < 4; ++i)
    if (a->_values[i] != b->_values[i]) return 1;
  if (a->CompareEntries(*b, true) != 0) return 1;
  if (!a->_selection->IsEqual(b->_selection) || a->_settings != b->_settings) return 1;
  // Compares the objects the links lead to, as each list has a link object of its own.
  return a->_link->GetLink() == b->_link->GetLink() ? 0 : 1;
}

Bool SelectionEntryListDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const SelectionEntryListData* p = static_cast<const SelectionEntryListData*>(data);
  if (!p || !hf) return false;
  if (!hf->WriteInt32(p->GetCount()) || !hf->WriteInt32(p->_selected) || !hf->WriteInt32(p->_flags)) return false;
  // The selection stands before the entries, though the entry count comes earlier still; ReadData
  // follows the same order.
  if (!p->_selection->Write(hf) || !p->WriteEntries(hf, true)) return false;
  if (!p->_link->Write(hf) || !hf->WriteContainer(p->_settings)) return false;
  for (Int32 v : p->_values)
    if (!hf->WriteInt32(v)) return false;
  return hf->GetError() == 0;
}

Bool SelectionEntryListDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  SelectionEntryListData* p = static_cast<SelectionEntryListData*>(data);
  if (!p || !hf) return false;
  Int32 count = 0;
  if (!hf->ReadInt32(count) || !hf->ReadInt32(p->_selected) || !hf->ReadInt32(p->_flags)) return false;
  if (!p->_selection->Read(hf)) return false;
  // Checked after the selection has been read, so its bytes don't count as room for entries.
  if (!SelectionEntryListData::CountFits(hf, count)) return false;
  if (count > 0) {
    // The count is known and checked, so all entries are made in one block and filled by index.
    if (!p->_entries.ResetExact(count)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    for (Int32 i = 0; i < count; ++i)
      if (!SelectionEntryListData::ReadEntry(hf, p->_entries[i], true)) return false;
  }
  // Level 0 data ends with the entries; link, settings and the four values then keep what the list
  // already held.
  if (level >= 1) {
    if (!p->_link->Read(hf) || !hf->ReadContainer(p->_settings, true)) return false;
    for (Int32& v : p->_values)
      if (!hf->ReadInt32(v)) return false;
  }
  return true;
}


}  // namespace scenedoc
