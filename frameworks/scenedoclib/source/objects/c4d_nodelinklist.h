// Node link list: links to nodes, each with flags and a settings container, custom data type
// 1009290. Override groups and takes keep their member and override lists in one.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_link.h"
#include "c4d_ownedarray.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseList2D;
class HyperFile;
class LinkTranslation;

struct NodeLinkEntry {
  BaseLink link;  // may no longer resolve
  BaseContainer settings;
  Int32 flags = 0;
  Bool mark = false;  // copied and compared, not written
};

// Nodes with their flags, kept in ascending order of address.
class ObjectSet {
 public:
  struct Pair {
    BaseList2D* node;
    Int32 flags;
  };

  static ObjectSet* Alloc() { return NewObj<ObjectSet>(); }
  static void Free(ObjectSet*& set) { DeleteObj(set); }

  // Adds the pair unless the node is there already (its flags then stay); false when memory fails.
  Bool Add(BaseList2D* node, Int32 flags);
  Bool Find(const BaseList2D* node) const;
  Bool FindFlags(const BaseList2D* node, Int32& flags) const;
  BaseList2D* GetNode(Int32 i) const;
  Int32 GetCount() const { return Int32(_pairs.GetCount()); }

 private:
  // Index of the first pair whose node is not below the address.
  Int64 LowerBound(const BaseList2D* node) const;

  PlainArray<Pair> _pairs;
};

class NodeLinkListData : public CustomDataType {
 public:
  // Appends an entry linking the node with the flags, an empty settings container and mark false.
  Bool AddEntry(BaseList2D* node, Int32 flags);
  // An index outside changes nothing; true either way.
  Bool RemoveEntry(Int32 i);
  // Index of the first entry resolving to the node, -1 when none.
  Int32 FindEntry(const BaseList2D* node) const;
  BaseList2D* GetEntryNode(Int32 i) const;
  Int32 GetEntryCount() const { return Int32(_entries.GetCount()); }
  Int32 GetEntryFlags(Int32 i) const;
  void SetEntryFlags(Int32 i, Int32 value);
  BaseContainer* GetEntryContainer(Int32 i) const;
  Bool GetEntryMark(Int32 i) const;
  // The resolved nodes with their flags; b = -1 takes every node, otherwise only objects, with
  // all their descendants where the entry's flags have bit b set. Null for an empty list or when
  // memory fails.
  ObjectSet* CollectNodes(Int32 b) const;

 private:
  friend class NodeLinkListDataTypeClass;

  OwnedArray<NodeLinkEntry> _entries;
};

class NodeLinkListDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_NODELINKLIST;

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 1 when either is null or the counts differ; 0 only when every entry pair matches.
  static Int32 CompareData(const void* a, const void* b);
  // Resolving entries only: count, then flags and link of each, then their containers.
  static Bool WriteData(const void* data, HyperFile* hf);
  // Containers from level 2 on.
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

};

}  // namespace scenedoc
