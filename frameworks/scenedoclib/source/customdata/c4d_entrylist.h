// Entry lists: ordered entries of a key, a name and a value. Type 1018397 keeps one selected
// index; type 1019655 a selection of entries, an extra Int32 per entry, a settings container, a
// link and four Int32 values that the library stores without giving them a meaning.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_ownedarray.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class BaseSelect;
class HyperFile;
class LinkTranslation;

struct ListEntry {
  Int32 key = 0;
  String name;
  GeData value;
  Int32 extra = 0;  // selection lists only
};

// What both list types share: entries, a selected index and a flags word.
class EntryListBase : public CustomDataType {
 public:
  Bool AddEntry(Int32 key, const String& name, const GeData& value);
  // The first entry with the key takes the name and value; false when no entry has it.
  Bool SetEntry(Int32 key, const String& name, const GeData& value);
  Int32 GetCount() const { return Int32(_entries.GetCount()); }
  Int32 GetSelected() const { return _selected; }
  Int32 GetFlags() const { return _flags; }
  void SetFlags(Int32 flags) { _flags = flags; }
  // Out of range: nil value, empty name.
  GeData GetValue(Int32 index) const;
  String GetName(Int32 index) const;
  void SetValue(Int32 index, const GeData& value);
  void SetName(Int32 index, const String& name);
  void SetKey(Int32 index, Int32 key);
  // Index of the first entry with the key, -1 when none.
  Int32 FindKey(Int32 key) const;

 protected:
  // Removes entry i and moves the selected index along; false when i is outside.
  Bool RemoveAt(Int32 i);
  // The copy both list types share: entries (an exact block), selected index and flags; copied
  // tells whether they were taken over, as a source without entries only empties the entries.
  // False when memory fails, the entries are then gone.
  Bool CopyListFrom(const EntryListBase& source, LinkTranslation* translation, Bool& copied);
  // 1 when count, flags, selected index or an entry (key, value, name and, with extra, the extra
  // value) differ.
  Int32 CompareEntries(const EntryListBase& other, Bool extra) const;
  Bool WriteEntries(HyperFile* hf, Bool extra) const;
  // One entry's stored fields into e.
  static Bool ReadEntry(HyperFile* hf, ListEntry& e, Bool extra);
  // Refuses counts that cannot fit in what is left of the file.
  static Bool CountFits(HyperFile* hf, Int32 count);

  Int32 _flags = 0;
  Int32 _selected = -1;
  OwnedArray<ListEntry> _entries;
};

class EntryListData : public EntryListBase {
 public:
  static EntryListData* Alloc() { return NewObj<EntryListData>(); }
  static void Free(EntryListData*& list) { DeleteObj(list); }

  // Removes the first entry with the key (nothing when none).
  void RemoveEntry(Int32 key);
  // Taken only for 0 <= index < count.
  void SetSelected(Int32 index);
  // 0 out of range.
  Int32 GetKey(Int32 index) const;

 private:
  friend class EntryListDataTypeClass;
};

class SelectionEntryListData : public EntryListBase {
 public:
  SelectionEntryListData();
  ~SelectionEntryListData();
  SelectionEntryListData(const SelectionEntryListData&) = delete;
  SelectionEntryListData& operator=(const SelectionEntryListData&) = delete;

  // Null when the list, its selection or its link cannot be made.
  static SelectionEntryListData* Alloc();
  static void Free(SelectionEntryListData*& list);
  // Releases the list; the caller's pointer is left alone.
  static void Release(SelectionEntryListData* list);

  // -1 out of range.
  Int32 GetKey(Int32 index) const;
  void RemoveEntry(Int32 key);
  // 0 <= index < count selects the entry (alone unless flags bit value 2 is set); -1 selects none.
  void SetSelected(Int32 index);
  void Clear();
  void GetSelection(BaseSelect* out) const;
  // Keeps what lies inside the list; a single element outside selects the nearest entry.
  void SetSelection(const BaseSelect* given);
  // The keys of the selected entries.
  void GetSelectedKeys(BaseSelect* out) const;
  Int32 GetExtra(Int32 index) const;
  void SetExtra(Int32 index, Int32 value);
  BaseContainer* GetContainer() { return &_settings; }
  BaseLink* GetLink() const { return _link; }
  Int32 GetStoredValue(Int32 i) const { return (i >= 0 && i < 4) ? _values[i] : 0; }
  void SetStoredValue(Int32 i, Int32 v) {
    if (i >= 0 && i < 4) _values[i] = v;
  }

 private:
  friend class SelectionEntryListDataTypeClass;

  // The selected index follows the first selected entry.
  void SelectedFromSelection();

  BaseSelect* _selection = nullptr;
  BaseContainer _settings;
  BaseLink* _link = nullptr;
  Int32 _values[4] = {-1, -1, -1, -1};
};

class EntryListDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_ENTRYLIST;

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

};

class SelectionEntryListDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_SELECTIONENTRYLIST;

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  // Level 1 adds link, container and the four values.
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

};

}  // namespace scenedoc
