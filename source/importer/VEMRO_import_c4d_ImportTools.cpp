// The cleaner, the sorter and the version check are not written yet: each call below leaves the
// document as it is, so the import run keeps its order of steps.
#include "VEMRO_import_c4d_ImportTools.h"

cCleaner::cCleaner() = default;
cCleaner::~cCleaner() = default;
void cCleaner::DeleteOldObjectsTree(host::BaseObject*, host::Bool, host::Bool) {}
void cCleaner::RemoveEmptyObjectsTree(host::BaseObject*, host::Bool, host::Bool, host::Bool) {}
void cCleaner::RemoveEmptyPolygonsTree(host::BaseObject*) {}
void cCleaner::RemoveNewNullTagsTree(host::BaseObject*) {}

cSort::cSort(host::BaseDocument* doc, host::Bool importerNullsOnly)
    : _doc(doc), _importerNullsOnly(importerNullsOnly) {}
host::Int32 cSort::SortTree(host::BaseObject*) { return 0; }

cUpdater::cUpdater() = default;
cUpdater::~cUpdater() = default;
void cUpdater::Run() {}
