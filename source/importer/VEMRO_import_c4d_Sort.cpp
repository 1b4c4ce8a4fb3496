/*
 * Reorders sibling objects by name: the ones that qualify are recorded, unlinked and then inserted
 * again in sorted order. SortChildren does this for the children of one object, SortTree repeats
 * it bottom-up through a subtree, and SortSelection does it for a given list of objects with a
 * common parent. Both sorting paths fill the same record buffer and count, which each run resets,
 * so a sorter can be reused for one run after another. Errors found while recording are returned
 * before anything of that run is unlinked.
 */
#include "VEMRO_import_c4d_Sort.h"

#include <algorithm>
#include <new>

#include "VEMRO_import_c4d_Ids.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "host_events.h"
#include "tolvek_HostWrappers.h"

using namespace host;

namespace {

enum : Int32 {
  ERROR_MEMORY = 10005,
  ERROR_SORT_COUNT = 10037,
  ERROR_SORT_PARENTS = 10038,
  NOSORT_KEEP_CHILDREN = 1000,
};

// Needs both the tag and its switch. IsSortable asks only for the tag, so with the switch off the
// object itself still stays put while its children are sorted.
Bool KeepsChildrenInOrder(const BaseObject* op) {
  const BaseTag* tag = op->GetTag(vemro::ID_NOSORT_TAG);
  return tag != nullptr && tag->GetDataInstance()->GetBool(NOSORT_KEEP_CHILDREN);
}

}  // namespace

Bool SortsBefore(const SortRecord& a, const SortRecord& b) {
  // Unit by unit with the shorter name first: an empty name comes before every other one.
  return a.name.Compare(b.name) < 0;
}

cSort::cSort(BaseDocument* doc, Bool onlyMarked) : _document(doc), _onlyMarked(onlyMarked) {}
cSort::~cSort() = default;

Bool cSort::IsSortable(const BaseObject* op) const {
  if (op->GetTag(vemro::ID_NOSORT_TAG) != nullptr) return false;
  return !_onlyMarked || op->GetTag(vemro::ID_NEWNULL_TAG) != nullptr;
}

Bool cSort::Record(BaseObject* op) {
  // The buffer is sized before recording and does not grow here; SortChildren turns a false into
  // ERROR_SORT_COUNT.
  if (_count >= static_cast<Int32>(_records.size())) return false;
  SortRecord& r = _records[_count];
  r.name = op->GetName();
  r.index = _count;
  r.object = op;
  r.inserted = false;
  ++_count;
  return true;
}

void cSort::PutBack(BaseObject* parent) {
  // Only the first _count records are filled: SortSelection sizes the buffer for the whole list
  // but skips some entries. Names alone are compared, so objects of equal name may come out in
  // either order.
  std::sort(_records.begin(), _records.begin() + _count, SortsBefore);
  for (Int32 i = 0; i < _count; ++i) {
    SortRecord& r = _records[i];
    if (r.inserted) continue;
    r.inserted = true;
    if (_document != nullptr)
      _document->InsertObject(r.object, parent, nullptr);
    else if (parent != nullptr)
      r.object->InsertUnderLast(parent);
    EventAdd();
  }
}

Int32 cSort::SortChildren(BaseObject* op) {
  if (op == nullptr || KeepsChildrenInOrder(op)) return 0;
  Int32 n = 0;
  for (BaseObject* child = op->GetDown(); child != nullptr; child = child->GetNext())
    if (IsSortable(child)) ++n;
  // Fewer than two sortable children have no order to change, so nothing is unlinked.
  if (n <= 1) return 0;

  _records.clear();
  _count = 0;
  try {
    _records.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return ERROR_MEMORY;
  }
  // Everything is recorded before anything moves, so a mismatch leaves the children in place.
  for (BaseObject* child = op->GetDown(); child != nullptr; child = child->GetNext())
    if (IsSortable(child) && !Record(child)) return ERROR_SORT_COUNT;
  if (_count != n) return ERROR_SORT_COUNT;
  // Until PutBack has run, the detached objects are reachable here only through the records, so no
  // early return may come between the two.
  for (Int32 i = 0; i < _count; ++i) _records[i].object->Remove();
  PutBack(op);
  return 0;
}

Int32 cSort::SortTree(BaseObject* op) {
  if (op == nullptr) return 0;
  for (BaseObject* child = op->GetDown(), *next = nullptr; child != nullptr; child = next) {
    next = child->GetNext();
    // This sorts what lies below child and leaves child itself linked, so the walk along the
    // siblings is not disturbed. An error ends the walk, but levels already sorted stay sorted.
    const Int32 code = SortTree(child);
    if (code != 0) return code;
  }
  return SortChildren(op);
}

Int32 cSort::SortSelection(const std::vector<BaseObject*>& objects, Bool undo) {
  if (objects.size() <= 1) return 0;
  _records.clear();
  _count = 0;
  try {
    _records.resize(objects.size());
  } catch (const std::bad_alloc&) {
    return ERROR_MEMORY;
  }
  BaseObject* parent = nullptr;
  for (BaseObject* op : objects) {
    if (op == nullptr || !IsSortable(op)) continue;
    // The first accepted object sets the parent. The count is tested because a null parent is also
    // valid, for top-level objects. With A under P and B under Q, B ends the run with 10038.
    if (_count > 0 && op->GetUp() != parent) {
      _count = 0;
      return ERROR_SORT_PARENTS;
    }
    // The same object listed twice is recorded once.
    Bool seen = false;
    for (Int32 i = 0; i < _count && !seen; ++i) seen = _records[i].object == op;
    if (seen) continue;
    Record(op);
    parent = op->GetUp();
  }
  // Top-level objects go back into the document's list; without a document they stay put.
  if (_count == 0 || (parent == nullptr && _document == nullptr)) return 0;
  // Recorded while the children are still linked, so that undo has the old order to return to.
  if (undo && parent != nullptr) AddUndoChange(_document, parent);
  for (Int32 i = 0; i < _count; ++i) _records[i].object->Remove();
  PutBack(parent);
  return 0;
}
