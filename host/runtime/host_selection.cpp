/*
 * Walks a document's object tree and reads or changes the active bit of its objects. Both the
 * query and the selection by name go through WalkObjects, whose visitor returns false to end the
 * walk early. Without a document the query gives an empty list and the name search 0.
 */
#include "host_selection.h"

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"

namespace host {

namespace {

// Depth first, without recursion: object trees of imports can be deep.
template <typename Visit>
void WalkObjects(const BaseDocument* doc, Visit visit) {
  if (doc == nullptr) return;
  BaseObject* op = dynamic_cast<BaseObject*>(doc->GetFirstObject());
  while (op != nullptr) {
    if (!visit(op)) return;
    if (BaseObject* down = op->GetDown()) {
      op = down;
      continue;
    }
    while (op != nullptr && op->GetNext() == nullptr) op = op->GetUp();
    if (op != nullptr) op = op->GetNext();
  }
}

}  // namespace

std::vector<BaseObject*> GetActiveObjects(const BaseDocument* doc, Int32 flags) {
  std::vector<BaseObject*> out;
  WalkObjects(doc, [&](BaseObject* op) {
    if (op->GetBit(BIT_ACTIVE)) out.push_back(op);
    // With GETACTIVEOBJECTS_FIRST the walk ends once one object is found.
    return !((flags & GETACTIVEOBJECTS_FIRST) && !out.empty());
  });
  return out;
}

void SetObjectSelected(BaseObject* op, Bool selected) {
  if (op == nullptr) return;
  if (selected)
    op->SetBit(BIT_ACTIVE);
  else
    op->DelBit(BIT_ACTIVE);
}

Int32 SelectObjectsByName(BaseDocument* doc, const String& name) {
  Int32 count = 0;
  WalkObjects(doc, [&](BaseObject* op) {
    if (op->GetName() == name) {
      // Adds to the selection: objects with other names keep their bit, and the count includes
      // matches that were already active.
      op->SetBit(BIT_ACTIVE);
      ++count;
    }
    return true;
  });
  return count;
}

}  // namespace host
