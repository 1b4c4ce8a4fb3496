// Alias goals and their records. Every node embeds one goal; a link owns one record that sits in
// the goal's list. A dying node frees its list, so every link to it reads empty at once without
// anyone visiting the links.
#pragma once

#include "c4d_toollist.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class GeAliasGoal;
class GeAliasLinkList;
class GeListNode;
class HyperFile;
class LinkTranslation;

// The key that ties a goal to its links inside one file or one copy; 0 means none.
struct GeAliasID {
  GeAliasID() = default;
  explicit GeAliasID(Int64 k) : key(k) {}
  Int64 key = 0;
};

class GeAliasXLink;
// Position of a walk over the records of a goal (GetFirstLink / GetNextLink).
using GeAliasLinkIterator = const GeAliasXLink*;

// The alias record of one link. Owned by its link; the list it sits in never deletes it.
class GeAliasXLink : public GeToolNode2D {
 public:
  explicit GeAliasXLink(void* tag = nullptr) : _tag(tag) {}
  // Leaves its list.
  ~GeAliasXLink() override;

  // Leaves its list and joins the goal's list at the end (the list is made when missing).
  // False when the goal needs a list and none can be made; the record is then detached.
  Bool Attach(GeAliasGoal* goal);
  // The given link is cleared and gets a new record with its own tag in this record's list.
  Bool AttachSibling(BaseLink* link);
  // The goal of its list; null when detached.
  GeAliasGoal* GetGoal() const;
  // That goal's node when the goal is alive; null otherwise.
  GeListNode* GetNode() const;
  // Leaves its list; the list pointer becomes null.
  void Detach();

  GeAliasLinkList* GetList() const { return _list; }
  void* GetTag() const { return _tag; }
  // The following record of the same list; null at its end.
  GeAliasXLink* GetNextRecord() const { return static_cast<GeAliasXLink*>(GetNext()); }

 private:
  friend class GeAliasLinkList;
  GeAliasLinkList* _list = nullptr;
  void* _tag = nullptr;
};

// The records pointing at one goal. Its address is the goal's in-memory key.
class GeAliasLinkList {
 public:
  GeAliasLinkList() = default;
  // Detaches what is left; records belong to their links and are never deleted here.
  ~GeAliasLinkList();
  GeAliasLinkList(const GeAliasLinkList&) = delete;
  GeAliasLinkList& operator=(const GeAliasLinkList&) = delete;

  // The goal's list, made (from the memory hooks) when the goal has none; null when out of memory.
  static GeAliasLinkList* Make(GeAliasGoal* goal);
  // Clears the goal's list pointer, detaches every record and releases the list; null afterwards.
  static void Free(GeAliasLinkList*& list);

  void Append(GeAliasXLink* record);
  // Every record in order moves to the end of the other list. Moving onto itself does nothing.
  void MoveAllTo(GeAliasLinkList* other);

  GeAliasGoal* GetGoal() const { return _goal; }
  GeAliasXLink* GetFirst() const { return static_cast<GeAliasXLink*>(_records.GetFirst()); }
  Bool IsEmpty() const { return _records.GetFirst() == nullptr; }

  // Walk of the records: the tag word of each (a static empty text for a null tag) or, in node
  // mode, the node of the goal; null when no record is left.
  const void* GetFirstLink(GeAliasLinkIterator& it, Bool nodeMode) const;
  const void* GetNextLink(GeAliasLinkIterator& it, Bool nodeMode) const;

 private:
  GeAliasGoal* _goal = nullptr;
  GeToolList2D _records;
};

// The target that links point at; embedded in every node.
class GeAliasGoal {
 public:
  GeAliasGoal() = default;
  // Frees the list (every link to the goal becomes empty) and clears the node.
  virtual ~GeAliasGoal();
  GeAliasGoal(const GeAliasGoal&) = delete;
  GeAliasGoal& operator=(const GeAliasGoal&) = delete;

  void SetNode(GeListNode* node) { _node = node; }
  GeListNode* GetNode() const { return _node; }
  void SetAlive(Bool alive) { _alive = alive ? 1 : 0; }
  virtual Bool IsAlive() const { return _alive != 0; }

  // Every link to the goal becomes empty (each keeps its record for a later SetLink).
  void FreeLinks();
  // The in-memory key: the list's address while it holds a record; 0 otherwise.
  Int64 GetKey() const;
  GeAliasLinkList* GetLinkList() const { return _list; }

  // See GeAliasLinkList::GetFirstLink; a non-null first result means the goal has links.
  const void* GetFirstLink(GeAliasLinkIterator& it, Bool nodeMode) const;
  const void* GetNextLink(GeAliasLinkIterator& it, Bool nodeMode) const;

  // Every record moves, in order, to the end of the other goal's list; then this list is freed.
  // False when the other goal needs a list and none can be made (nothing moves then).
  Bool TransferLinksTo(GeAliasGoal* goal);
  // Registers this goal under the key when the translation holds a table.
  void AddToTranslation(Int64 key, LinkTranslation* translation);
  // Registers the destination under this goal's key: links met in the copy move to it.
  void CopyTo(GeAliasGoal* destination, LinkTranslation* translation) const;

  // The 14-byte marker "agoal1" + key. The key comes from the file's translation, so written
  // bytes never depend on addresses.
  Bool Write(HyperFile* hf) const;
  // Reads a marker and registers the goal under its key with the file's translation.
  Bool Read(HyperFile* hf);
  // True once a marker with a key was read for this goal. Links from outside a file (a host's
  // settings) can have made the marker; saving it again keeps a loaded and saved file the same.
  Bool WasMarkedInFile() const { return _markedInFile; }
  // For a node that no file holds as a node (a view's own camera): links to it are saved empty,
  // as a reader of the file would find them anyway.
  void SetOutsideFiles() { _outsideFiles = true; }
  Bool IsOutsideFiles() const { return _outsideFiles; }

 private:
  friend class GeAliasLinkList;
  GeListNode* _node = nullptr;
  Int32 _alive = 1;
  GeAliasLinkList* _list = nullptr;
  Bool _markedInFile = false;
  Bool _outsideFiles = false;
};

}  // namespace scenedoc
