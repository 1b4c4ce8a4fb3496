// The object cleaner: clears an earlier import's objects before an update, removes what stayed
// empty after building, and strips the importer-null markers at the end of an import.
#pragma once

#include "host_types.h"

class cCleaner {
 public:
  cCleaner();
  ~cCleaner();

  // Update removal below (and with includeSelf of) op: polygon objects are emptied, nulls stay,
  // anything else is deleted unless it still holds children that stay; objects with the
  // no-update marker are skipped with their subtrees (op itself only without includeSelf).
  void DeleteOldObjectsTree(host::BaseObject* op, host::Bool includeSelf, host::Bool undo);
  // Children first, then op when it has no children: nulls are removed (only those with the
  // importer-null marker when onlyMarkedNulls), polygon objects without points and polygons when
  // checkPolygons; childless polygon objects that stay are counted in polygonsKept.
  void RemoveEmptyObjectsTree(host::BaseObject* op, host::Bool onlyMarkedNulls,
                              host::Bool checkPolygons, host::Bool undo);
  // Removes childless polygon objects without points and polygons below op, without undo steps.
  void RemoveEmptyPolygonsTree(host::BaseObject* op);
  // Removes the importer-null markers from op and everything below it.
  void RemoveNewNullTagsTree(host::BaseObject* op);

  host::Int32 deletedCount = 0;
  host::Int32 emptiedCount = 0;
  host::Int32 emptyPolygonsRemoved = 0;
  host::Int32 nullsRemoved = 0;
  host::Int32 polygonsKept = 0;
  host::BaseDocument* document = nullptr;  // receives the undo steps; not owned

 private:
  void Delete(host::BaseObject* op, host::Bool undo);
};
