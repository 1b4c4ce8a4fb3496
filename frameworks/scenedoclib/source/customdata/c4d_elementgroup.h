// Element groups: ordered groups of items, each item spanning consecutive element positions of
// its group, with selections, settings, pair lists, a container and a link; custom data type
// 1019660. The library stores, compares and copies the settings without giving them a meaning.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_ownedarray.h"
#include "c4d_segselect.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class BaseSelect;
class HyperFile;
class LinkTranslation;

// Item flags telling where the item's span comes from.
enum : Int32 {
  ELEMENTITEM_SPAN_INT32 = 8,       // the value is the span
  ELEMENTITEM_SPAN_CONTAINER = 16,  // the value is a container holding the span under 1002
};

// A key of -2 in a setter leaves the slot unchanged.
struct ElementGroupSlot {
  Int32 key = -1;
  Vector vector;
};

struct ElementGroupItem {
  Int32 id = 0;
  GeData value;
  Int32 flags = 0;
  ElementGroupSlot a, b;

  // Element positions the item covers.
  Int64 GetSpan() const;
};

struct ElementGroup {
  Int32 id = 0;
  Int32 flags = 0;
  GeData value;
  ElementGroupSlot a, b;
  OwnedArray<ElementGroupItem> items;
};

// [first, last] per item of a group; the caller frees it with Free.
struct ElementRangeTable {
  struct Range {
    Int32 first, last;
  };
  Range* ranges = nullptr;
  Int32 count = 0;

  // Index of the range holding the element (bisection), -1 when none; the element itself when the
  // table holds no block.
  Int32 Find(Int32 element) const;
  static void Free(ElementRangeTable*& table);
};

struct Int32Pair {
  Int32 first, second;
};

class ElementGroupData : public CustomDataType {
 public:
  ElementGroupData();
  ~ElementGroupData();
  ElementGroupData(const ElementGroupData&) = delete;
  ElementGroupData& operator=(const ElementGroupData&) = delete;

  static ElementGroupData* Alloc();
  static void Free(ElementGroupData*& data);

  // Position of the new group, -1 when memory fails.
  Int32 AddGroup(Int32 id, const GeData& value, Int32 itemCount, Int32 flags);
  Bool SetGroup(Int32 group, Int32 id, const GeData& value);
  Bool GetGroup(Int32 group, Int32* id, GeData* value) const;
  void SetGroupSlots(Int32 group, const ElementGroupSlot* a, const ElementGroupSlot* b);
  void SetItemSlots(Int32 group, Int32 item, const ElementGroupSlot* a, const ElementGroupSlot* b);
  void GetGroupSlots(Int32 group, ElementGroupSlot* a, ElementGroupSlot* b) const;
  void GetItemSlots(Int32 group, Int32 item, ElementGroupSlot* a, ElementGroupSlot* b) const;
  Int32 GetGroupFlags(Int32 group) const;
  Int32 GetItemFlags(Int32 group, Int32 item) const;
  // Mode 1 sets the bits, 2 clears them, 3 replaces the flags; the old flags.
  Int32 ChangeGroupFlags(Int32 group, Int32 bits, Int32 mode);
  Int32 ChangeItemFlags(Int32 group, Int32 item, Int32 bits, Int32 mode);
  Int32 ChangeFlags(Int32 bits, Int32 mode);
  Int32 GetFlags() const { return _flags; }
  Int32 GetGroupCount() const { return Int32(_groups.GetCount()); }
  Int32 FindGroup(Int32 id) const;
  Int32 AddItem(Int32 group, Int32 id, const GeData& value, Int32 flags);
  Bool SetItem(Int32 group, Int32 item, Int32 id, const GeData& value);
  Bool GetItem(Int32 group, Int32 item, Int32* id, GeData* value) const;
  Int32 GetItemCount(Int32 group) const;
  // Group -1 searches every group.
  Int32 FindItem(Int32 group, Int32 id) const;
  // Group -1: the largest count of any group.
  Int32 GetElementCount(Int32 group) const;
  Int32 FindItemOfElement(Int32 group, Int32 element, Int32* first) const;
  ElementRangeTable* GetRangeTable(Int32 group) const;
  void GetSelection1(BaseSelect* out) const { GetSelection(_selection1, out); }
  void GetSelection2(BaseSelect* out) const { GetSelection(_selection2, out); }
  void SetSelection1(const BaseSelect* in) { SetSelection(_selection1, in); }
  void SetSelection2(const BaseSelect* in) { SetSelection(_selection2, in); }
  Int32 GetSelection1Count() const { return _selection1.GetCount(); }
  Int32 GetSelection2Count() const { return _selection2.GetCount(); }
  void GetPair(Int32* a, Int32* b) const;
  void SetPair(Int32 a, Int32 b);
  void Clear() { _groups.Free(); }
  BaseContainer* GetContainer() { return &_container; }
  BaseLink* GetLink() const { return _link; }
  // Operations callers may ask for that this library does no work in: the first five count as an
  // edit and report failure or an empty value, the last answers an empty value.
  Int32 InsertGroup(Int32 position, Int32 id, const GeData& value);
  Bool RemoveGroup(Int32 group);
  Int32 InsertItem(Int32 group, Int32 position, Int32 id, const GeData& value);
  Bool RemoveItem(Int32 group, Int32 item);
  GeData TakeItemValue(Int32 group, Int32 item);
  GeData GetElementValue(Int32 group, Int32 element) const;
  Int32 GetChangeCount() const { return _counter; }
  // Settings 1 to 11 (4 to 7 belong to the pair); 0 for other numbers.
  Int32 GetSetting(Int32 n) const;
  Int64 GetPairCount(Bool second) const { return (second ? _pairsB : _pairsA).GetCount(); }

 private:
  friend class ElementGroupDataTypeClass;

  ElementGroup* Group(Int32 i) const { return _groups.Get(i); }
  ElementGroupItem* Item(Int32 group, Int32 item) const;
  void GetSelection(const SegmentedSelect& sel, BaseSelect* out) const;
  void SetSelection(SegmentedSelect& sel, const BaseSelect* in);
  void RemoveLastGroup();

  OwnedArray<ElementGroup> _groups;
  PlainArray<Int32Pair> _pairsA, _pairsB;
  Int32 _counter = 0;
  Int32 _flags = 0;
  Vector _vectors[3];
  Int32 _settings[7] = {-1, -1, -1, -1, -1, -1, -1};  // settings 1 to 7
  SegmentedSelect _selection1, _selection2;
  BaseContainer _container;
  BaseLink* _link = nullptr;
  Int32 _tail[4] = {-1, -1, -1, -1};  // settings 8 to 11
};

class ElementGroupDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_ELEMENTGROUP;

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when either is null or every field (the change counter included) is equal.
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  // Levels 0 to 3.
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

};

}  // namespace scenedoc
