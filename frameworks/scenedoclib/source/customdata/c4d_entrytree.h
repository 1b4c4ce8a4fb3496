// Entry tree: a tree of entries (64-bit id, Int32 value, flags, name, value, link to a node) with
// a settings container and an owner link, custom data type 1024869. Released entries are kept
// for reuse. Weight tags and volume nodes keep one in their containers.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class BaseList2D;
class HyperFile;
class LinkTranslation;

// Flag bit of a selected entry; the other bits belong to the tree's owner.
constexpr UInt32 ENTRYTREE_SELECTED = 16;

struct EntryTreeEntry {
  GeData data;  // first, so that an entry and its data part share one address
  Int64 id = 0;
  Int32 value = 0;
  UInt32 flags = 0;
  String name;
  BaseLink* link = nullptr;  // allocated on demand
  Bool root = false;
  EntryTreeEntry* next = nullptr;
  EntryTreeEntry* prev = nullptr;
  EntryTreeEntry* parent = nullptr;
  EntryTreeEntry* down = nullptr;

  ~EntryTreeEntry() { Release(); }
  // Empty name, nil data, flags 0, no link.
  void Init();
  // Frees link, data and name.
  void Release();
  // Id, value, flags, name and data; the link through the translation. False when the link
  // cannot be allocated.
  Bool CopyFrom(const EntryTreeEntry& source, LinkTranslation* translation);
  Bool Equals(const EntryTreeEntry& other) const;
  // Allocates the link when missing and takes a new id from a GUID; false when that fails.
  Bool NewId();
  // The stored fields after the structure byte.
  Bool Write(HyperFile* hf) const;
  Bool Read(HyperFile* hf);
};

// One record of EntryTreeData::GetFlatList.
struct EntryTreeFlatRecord {
  Int32 position;  // depth-first order
  Int64 id;
  EntryTreeEntry* entry;
  EntryTreeEntry* entryAgain;
};

class EntryTreeData : public CustomDataType {
 public:
  EntryTreeData();
  ~EntryTreeData();
  EntryTreeData(const EntryTreeData&) = delete;
  EntryTreeData& operator=(const EntryTreeData&) = delete;

  // Null when memory runs out.
  static EntryTreeData* Alloc();
  static void Free(EntryTreeData*& tree);

  EntryTreeEntry* AppendEntry(Int32 value, const String& name, BaseList2D* node, const GeData& data, UInt32 flags);
  // After the predecessor, else as the parent's last child, else as the last top-level entry.
  EntryTreeEntry* InsertEntry(Int32 value, const String& name, BaseList2D* node, const GeData& data, UInt32 flags,
                              EntryTreeEntry* parent, EntryTreeEntry* predecessor);
  static GeData* GetEntryData(EntryTreeEntry* entry) { return entry ? &entry->data : nullptr; }
  static EntryTreeEntry* GetEntryOfData(GeData* data) { return reinterpret_cast<EntryTreeEntry*>(data); }
  EntryTreeEntry* GetFirst() const { return _root.down; }
  static EntryTreeEntry* GetNext(const EntryTreeEntry* e) { return e ? e->next : nullptr; }
  static EntryTreeEntry* GetPrev(const EntryTreeEntry* e) { return e ? e->prev : nullptr; }
  static EntryTreeEntry* GetFirstChild(const EntryTreeEntry* e) { return e ? e->down : nullptr; }
  // Null for top-level entries.
  EntryTreeEntry* GetParent(const EntryTreeEntry* e) const;
  // Takes the entry with its children out of the tree; nothing for the root.
  void UnlinkEntry(EntryTreeEntry* entry);
  // Places an unlinked entry as InsertEntry does.
  void MoveEntry(EntryTreeEntry* entry, EntryTreeEntry* parent, EntryTreeEntry* predecessor);
  // Releases the entry and its children for reuse; the pointer becomes null.
  void RemoveEntry(EntryTreeEntry** entry);
  // From a start entry: the start or one of its descendants; otherwise the whole tree.
  EntryTreeEntry* FindEntry(Int64 id, EntryTreeEntry* start = nullptr) const;
  Bool SetOwnerLink(BaseList2D* node);
  BaseLink* GetOwnerLink() const { return _owner; }
  BaseContainer* GetContainer() { return &_settings; }
  void DeselectAll();
  void SelectOnly(EntryTreeEntry* entry);
  void SelectOnlyId(Int64 id);
  EntryTreeEntry* GetFirstSelected() const;
  // Count of the selected entries; with out, a new MemAlloc array of them sorted by address (the
  // caller frees it), -1 when it cannot be allocated.
  Int32 GetSelectedEntries(EntryTreeEntry*** out) const;
  // Every entry in depth-first order (sorted by id as unsigned when sort is set); a MemAlloc
  // array the caller frees, null for an empty tree or when memory fails.
  EntryTreeFlatRecord* GetFlatList(Int32& count, Bool sort) const;
  void Clear();
  Int32 GetStoredValue(Int32 i) const { return (i >= 0 && i < 4) ? _values[i] : 0; }
  void SetStoredValue(Int32 i, Int32 v) {
    if (i >= 0 && i < 4) _values[i] = v;
  }

 private:
  friend class EntryTreeDataTypeClass;

  // A recycled or new entry with its fields reset; null when memory fails.
  EntryTreeEntry* TakeEntry();
  void Recycle(EntryTreeEntry* entry);
  void Place(EntryTreeEntry* entry, EntryTreeEntry* parent, EntryTreeEntry* predecessor);
  // Next entry in depth-first order within the subtree of top (the root for the whole tree).
  static EntryTreeEntry* NextInOrder(const EntryTreeEntry* e, const EntryTreeEntry* top);
  void ReleaseSubtree(EntryTreeEntry* entry);
  void FreeRecycled();

  EntryTreeEntry _root;
  EntryTreeEntry* _recycle = nullptr;
  BaseContainer _settings;
  BaseLink* _owner = nullptr;
  Int32 _values[4] = {-1, -1, -1, -1};
};

class EntryTreeDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_ENTRYTREE;

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when containers, owner nodes, the four values and the trees (shape and entries) agree.
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

};

}  // namespace scenedoc
