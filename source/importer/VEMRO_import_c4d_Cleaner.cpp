/*
 * Clears object trees of an import's leftovers: objects are deleted or emptied, and marker tags
 * are stripped. The walks go children first, so a parent is judged by what is left below it.
 * Objects leave through Delete, which needs document set when undo steps are wanted. The public
 * counters add up over calls and are not reset here, so a caller reads totals for the cleaner's
 * whole life.
 */
#include "VEMRO_import_c4d_Cleaner.h"

#include "VEMRO_import_c4d_Ids.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "host_geometry.h"
#include "tolvek_HostWrappers.h"

using namespace host;

namespace {

enum : Int32 {
  OBJECT_POLYGON = 5100,
  OBJECT_NULL = 5140,
  MSG_GEOMETRY_CHANGED = 7,
};

Bool HasTag(const BaseObject* op, Int32 id) { return op->GetTag(id) != nullptr; }

Bool IsEmptyPolygonObject(const BaseObject* op) {
  return PointObject::GetPointCountOf(op) == 0 && PolygonObject::GetPolygonCountOf(op) == 0;
}

}  // namespace

cCleaner::cCleaner() = default;
cCleaner::~cCleaner() = default;

// The undo step is recorded while op still hangs in the tree, before Remove takes it out. op is
// gone afterwards, so a loop must fetch its next sibling first.
void cCleaner::Delete(BaseObject* op, Bool undo) {
  if (undo) AddUndoDelete(document, op);
  op->Remove();
  BaseObject::Free(op);
}

void cCleaner::DeleteOldObjectsTree(BaseObject* op, Bool includeSelf, Bool undo) {
  if (op == nullptr) return;
  for (BaseObject* child = op->GetDown(), *next = nullptr; child != nullptr; child = next) {
    next = child->GetNext();
    if (!HasTag(child, vemro::ID_NOUPDATE_TAG)) DeleteOldObjectsTree(child, false, undo);
  }
  // Marked children are skipped above, so only the object of the outermost call can stop here.
  // includeSelf overrides just that marker; an unmarked op is handled either way.
  if (HasTag(op, vemro::ID_NOUPDATE_TAG) && !includeSelf) return;
  switch (op->GetType()) {
    case OBJECT_POLYGON:
      PolygonObject::ResizeObjectOf(op, 0, 0, 0);
      op->Message(MSG_GEOMETRY_CHANGED, nullptr);
      ++emptiedCount;
      return;
    case OBJECT_NULL:
      return;
    default:
      // What is left below it is kept (protected objects, nulls, emptied polygon objects); freeing
      // it would take them along.
      if (op->GetDown() != nullptr) return;
      Delete(op, undo);
      ++deletedCount;
  }
}

void cCleaner::RemoveEmptyObjectsTree(BaseObject* op, Bool onlyMarkedNulls, Bool checkPolygons,
                                      Bool undo) {
  if (op == nullptr) return;
  for (BaseObject* child = op->GetDown(), *next = nullptr; child != nullptr; child = next) {
    next = child->GetNext();
    RemoveEmptyObjectsTree(child, onlyMarkedNulls, checkPolygons, undo);
  }
  // Asked after the walk, so a null whose last child was just removed goes in the same pass.
  if (op->GetDown() != nullptr) return;
  if (op->IsInstanceOf(OBJECT_NULL)) {
    if (onlyMarkedNulls && !HasTag(op, vemro::ID_NEWNULL_TAG)) return;
    Delete(op, undo);
    ++nullsRemoved;
  } else if (op->IsInstanceOf(OBJECT_POLYGON)) {
    if (checkPolygons && IsEmptyPolygonObject(op)) {
      Delete(op, undo);
      ++emptyPolygonsRemoved;
    } else {
      ++polygonsKept;
    }
  }
}

void cCleaner::RemoveEmptyPolygonsTree(BaseObject* op) {
  if (op == nullptr) return;
  for (BaseObject* child = op->GetDown(), *next = nullptr; child != nullptr; child = next) {
    next = child->GetNext();
    RemoveEmptyPolygonsTree(child);
  }
  // Runs after the deeper levels are done: a pointless polygon object holding only another such
  // object loses the child first, then goes itself. op is never removed.
  for (BaseObject* child = op->GetDown(), *next = nullptr; child != nullptr; child = next) {
    next = child->GetNext();
    // An empty polygon object that still holds children stays, so they are not lost with it.
    if (child->IsInstanceOf(OBJECT_POLYGON) && child->GetDown() == nullptr &&
        IsEmptyPolygonObject(child)) {
      Delete(child, false);
      ++emptyPolygonsRemoved;
    }
  }
}

void cCleaner::RemoveNewNullTagsTree(BaseObject* op) {
  if (op == nullptr) return;
  for (BaseObject* child = op->GetDown(); child != nullptr; child = child->GetNext())
    RemoveNewNullTagsTree(child);
  // Repeats until no marker is found, so an object carrying several loses them all.
  while (BaseTag* tag = op->GetTag(vemro::ID_NEWNULL_TAG)) {
    tag->Remove();
    BaseTag::Free(tag);
  }
}
