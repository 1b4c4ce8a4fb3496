// The tools an import run calls around scene building: the cleaner of the imported tree, the
// child sorter and the version check after an unknown file version.
#pragma once

#include "host_types.h"

class cCleaner {
 public:
  cCleaner();
  ~cCleaner();

  // Update mode: deletes the objects of the earlier import below root, counting them.
  void DeleteOldObjectsTree(host::BaseObject* root, host::Bool isRoot, host::Bool undo);
  // Removes childless nulls (only those carrying the importer-null marker when asked) and, when
  // asked, polygon objects without points and polygons.
  void RemoveEmptyObjectsTree(host::BaseObject* root, host::Bool onlyMarked,
                              host::Bool alsoPolygons, host::Bool undo);
  void RemoveEmptyPolygonsTree(host::BaseObject* root);
  // Removes the importer-null marker tags below root.
  void RemoveNewNullTagsTree(host::BaseObject* root);

  host::BaseDocument* document = nullptr;
  host::Int32 deletedCount = 0;
  host::Int32 counter = 0;  // handed to the optimiser
};

class cSort {
 public:
  cSort(host::BaseDocument* doc, host::Bool importerNullsOnly);
  // Sorts the children of every object below root by name; 0 or an error code.
  host::Int32 SortTree(host::BaseObject* root);

 private:
  host::BaseDocument* _doc;
  host::Bool _importerNullsOnly;
};

class cUpdater {
 public:
  cUpdater();
  ~cUpdater();
  // Fetches the version file, compares and shows the result.
  void Run();
};
