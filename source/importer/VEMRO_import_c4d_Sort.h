// The child sorter: puts the children of objects in order of their names. The no-sort marker keeps
// an object in place (and, with its option on, its children in their order); with onlyMarked only
// objects carrying the importer-null marker move.
#pragma once

#include <vector>

#include "host_types.h"

struct SortRecord {
  host::String name;
  host::Int32 index = 0;
  host::BaseObject* object = nullptr;
  host::Bool inserted = false;
};

class cSort {
 public:
  cSort(host::BaseDocument* doc, host::Bool onlyMarked);
  ~cSort();

  // 0, 10005 (out of memory) or 10037 (the children changed while they were recorded).
  host::Int32 SortChildren(host::BaseObject* op);
  // Grandchildren before children; 0 or the first error code.
  host::Int32 SortTree(host::BaseObject* op);
  // Sorts the selected objects among themselves; 0, 10005 or 10038 (no common parent; nothing
  // moved).
  host::Int32 SortSelection(const std::vector<host::BaseObject*>& objects, host::Bool undo);

  host::Bool IsSortable(const host::BaseObject* op) const;

 private:
  host::Bool Record(host::BaseObject* op);
  void PutBack(host::BaseObject* parent);

  host::BaseDocument* _document;
  std::vector<SortRecord> _records;
  host::Bool _onlyMarked;
  host::Int32 _count = 0;
};

// Whether record a comes before record b: empty names first, then by code units.
host::Bool SortsBefore(const SortRecord& a, const SortRecord& b);
