// BaseContainer: the id-to-value store of the library. Entries keep insertion order, which is
// also the order in which a container is saved; setting an existing id replaces its value in
// place, new ids are appended. Ids are not forced unique: lookups take the first entry.
// Containers of many entries (materials hold hundreds) keep an index from id to first entry
// beside the list, so lookups do not walk the list; the list alone decides the order.
#pragma once

#include "c4d_gedata.h"
#include "c4d_parameterpath.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseList2D;
class LinkTranslation;

class BaseContainer {
 public:
  BaseContainer() = default;
  explicit BaseContainer(Int32 id) : _id(id) {}
  BaseContainer(const BaseContainer& other);
  BaseContainer& operator=(const BaseContainer& other);
  ~BaseContainer() { FlushAll(); }

  // Initialises a container on fresh memory: given id, no entries, counters 0.
  void Reinit(Int32 id);
  // New heap container (MemAlloc) with the same id and copies of all entries; null when out of
  // memory. Release with DeleteObj.
  BaseContainer* GetClone(Int32 flags, LinkTranslation* translation) const;
  // Replaces dest's id and entries by copies of this container's; links re-targeted through the
  // translation when one is given. The flags are accepted and not used.
  void CopyTo(BaseContainer* dest, Int32 flags, LinkTranslation* translation) const;
  // Frees every entry (one change counted per entry).
  void FlushAll();

  Int32 GetId() const { return _id; }
  void SetId(Int32 id) { _id = id; }

  // Same id and, position by position, the same ids, tags and values.
  Bool operator==(const BaseContainer& other) const;
  Bool operator!=(const BaseContainer& other) const { return !(*this == other); }

  // SetData for every entry of the other, in its order.
  void MergeContainer(const BaseContainer& other);

  // --- Entries. Negative ids are stored as -1.

  // Appends a copy of the value; the stored value, or null when out of memory.
  GeData* InsertData(Int32 id, const GeData& value);
  // Places the entry right after the entry whose stored value is position; at the front when
  // position is null or not found.
  GeData* InsertDataAfter(Int32 id, const GeData& value, const GeData* position);
  // Appends a copy of the container; the stored sub-container, or null.
  BaseContainer* InsertContainer(Int32 id, const BaseContainer& value);
  // Replaces the first entry with the id (keeping its position) or appends.
  GeData* SetData(Int32 id, const GeData& value);
  // Removes the first entry with the id; false when there is none.
  Bool RemoveData(Int32 id);
  Bool RemoveIndex(Int32 index);
  Int32 FindIndex(Int32 id) const;
  // -1 when the index is outside.
  Int32 GetIndexId(Int32 index) const;
  // Null when the index is outside.
  GeData* GetIndexData(Int32 index) const;
  // The stored value or the nil value.
  const GeData& GetData(Int32 id) const;

  // --- Typed setters.
  void SetBool(Int32 id, Bool value);
  void SetInt32(Int32 id, Int32 value);
  void StoreInt32(Int32 id, Int32 value) { SetInt32(id, value); }
  void SetInt64(Int32 id, Int64 value);
  void StoreInt64(Int32 id, Int64 value) { SetInt64(id, value); }
  void SetFloat(Int32 id, Float value);
  void SetVoid(Int32 id, VoidPointer value);  // never saved
  void SetVector(Int32 id, const Vector& value);
  void SetMatrix(Int32 id, const Matrix& value);
  void SetString(Int32 id, const String& value);
  void SetTime(Int32 id, const BaseTime& value);
  void SetFilename(Int32 id, const Filename& value);
  void SetContainer(Int32 id, const BaseContainer& value);
  // A link value pointing at the node (null allowed).
  void SetLink(Int32 id, BaseList2D* node);

  // --- Typed getters: the caller's default when the id is absent.
  Bool GetBool(Int32 id, Bool preset = false) const;
  Int32 GetInt32(Int32 id, Int32 preset = 0) const;
  Int64 GetInt64(Int32 id, Int64 preset = 0) const;
  VoidPointer GetVoid(Int32 id, VoidPointer preset = nullptr) const;
  Float GetFloat(Int32 id, Float preset = 0.0) const;
  Vector GetVector(Int32 id, const Vector& preset = Vector()) const;
  Matrix GetMatrix(Int32 id, const Matrix& preset = Matrix()) const;
  String GetString(Int32 id, const String& preset = String()) const;
  Filename GetFilename(Int32 id, const Filename& preset = Filename()) const;
  // Zero time when absent.
  const BaseTime& GetTime(Int32 id) const;
  // The node a link value points at; null otherwise. Both give the same result.
  BaseList2D* GetLink(Int32 id) const;
  BaseList2D* GetLinkedNode(Int32 id) const { return GetLink(id); }
  // The payload when the value has that tag, else null.
  void* GetValuePointer(Int32 id, Int32 type) const;
  // The stored sub-container, null when the value is not a container.
  BaseContainer* GetContainerInstance(Int32 id) const;
  // Copy of the sub-container; an empty container with id -1 when absent or not a container.
  BaseContainer GetContainer(Int32 id) const;

  // --- Paths: sub-container levels (data type 5) and vector components (data type 23).
  Bool GetParameterByPath(const ParameterPath& path, GeData& out) const;
  Bool SetParameterByPath(const ParameterPath& path, const GeData& value);

  // --- Change counting, offered to callers; the library itself does not depend on it.
  UInt16 GetChangeCount() const { return _changeCount; }
  void SetChangeCount(UInt16 count) { _changeCount = count; }
  void BumpChangeCount() { ++_changeCount; }
  void MarkChanges() { _changeMark = _changeCount; }
  Bool ChangedSinceMark() const { return _changeCount != _changeMark; }

 private:
  friend class ContainerBrowser;

  // One heap block per entry (MemAlloc).
  struct Entry {
    Int32 id;
    GeData value;
    Entry* next;
  };

  static Entry* NewEntry(Int32 id);
  static void DeleteEntry(Entry* entry);
  // Copies of all entries of source as a detached list (entries that cannot be allocated are
  // left out); count receives the number of entries.
  static Entry* CopyEntries(const BaseContainer& source, LinkTranslation* translation, Entry*& last,
                            Int32& count);
  Entry* FindEntry(Int32 id) const;
  void AppendEntry(Entry* entry);
  // Unlinks and frees the entry after prev (the first entry when prev is null).
  void RemoveAfter(Entry* prev);
  // Frees all entries without counting changes.
  void FreeEntries();
  // Frees the entries and takes over a detached list of count entries.
  void ReplaceEntries(Entry* first, Entry* last, Int32 count);

  // --- Index: open addressing over the first entry of each id. Built once the container holds
  // kIndexThreshold entries; without it (too small, or its memory could not be had) lookups walk
  // the list, which gives the same answers.
  static constexpr Int32 kIndexThreshold = 32;
  UInt32 IndexSlot(Int32 id) const;
  Entry** IndexFind(Int32 id) const;
  // Records the entry unless an earlier entry has its id.
  void IndexAdd(Entry* entry);
  // The entry leaves the list: its id goes to the next entry with that id, or out of the index.
  void IndexRemove(Entry* entry);
  // Builds the index over all entries with room for at least twice their number.
  void BuildIndex();
  void DropIndex();

  Entry* _first = nullptr;
  Entry* _last = nullptr;
  Entry** _slots = nullptr;
  UInt32 _slotCount = 0;  // a power of two, or 0 without index
  UInt32 _slotUsed = 0;
  Int32 _count = 0;
  Int32 _id = -1;
  UInt16 _changeCount = 0;
  UInt16 _changeMark = 0;
};

}  // namespace scenedoc
