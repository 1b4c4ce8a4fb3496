/*
 * Provides the intrusive doubly linked list that holds tree rows, null-tolerant access to the
 * values stored on a row's node, and the ordering of row names. ListHead and ListObj share their
 * links: every insertion first detaches the element, and emptying a list repeats that detachment,
 * so an element belongs to at most one list. The list unlinks elements but does not delete them.
 */
#include "VEMRO_import_c4d_TreeView.h"

#include "c4d_baselist2d.h"
#include "c4d_gelistnode.h"

using namespace host;

// Detaching first lets an element move from another list, or to the end of this one. It must
// precede the read of last, which could otherwise be the element itself.
void ListHead::Append(ListObj* element) {
  if (element == nullptr) return;
  element->Remove();
  element->prev = last;
  element->next = nullptr;
  element->list = this;
  if (last != nullptr) last->next = element;
  last = element;
  if (first == nullptr) first = element;
}

// Ends because Remove moves first on to the next element; this relies on each element's list
// pointer naming this head.
void ListHead::Clear() {
  while (first != nullptr) first->Remove();
}

void ListObj::Remove() {
  if (list != nullptr) {
    if (list->first == this) list->first = next;
    if (list->last == this) list->last = prev;
  }
  if (prev != nullptr) prev->next = next;
  if (next != nullptr) next->prev = prev;
  next = nullptr;
  prev = nullptr;
  list = nullptr;
}

// Children are unlinked, not deleted, and the node then leaves its own list so that no neighbour
// keeps a pointer to it.
AcObjNode::~AcObjNode() {
  name = String();
  children.Clear();
  Remove();
}

Int32 GetRowValue(const scenedoc::BaseList2D* node, Int32 id) {
  return node != nullptr ? node->GetDataContainer().GetInt32(id) : 0;
}

void SetRowValue(scenedoc::BaseList2D* node, Int32 id, Int32 value) {
  if (node != nullptr) node->GetDataContainer().SetInt32(id, value);
}

String GetRowName(const scenedoc::BaseList2D* node) {
  return node != nullptr ? node->GetDataContainer().GetString(ROW_NAME) : String();
}

Bool IsRowSelected(const scenedoc::BaseList2D* node) {
  return node != nullptr && node->GetNodeBit(ROW_SELECTION_BIT);
}

namespace {

Bool IsDigit(UInt16 c) { return c >= '0' && c <= '9'; }

}  // namespace

// Natural order: "item9" precedes "item10" because its digit run is shorter. "a01" and "a1" give 0
// although the texts differ.
Int32 CompareRowNames(const String& a, const String& b) {
  const Int32 la = a.GetLength();
  const Int32 lb = b.GetLength();
  Int32 i = 0;
  Int32 j = 0;
  while (i < la && j < lb) {
    const UInt16 ca = a.ConstCharRefAt(i).GetChar();
    const UInt16 cb = b.ConstCharRefAt(j).GetChar();
    if (IsDigit(ca) && IsDigit(cb)) {
      // Compare the digit runs by value: skip leading zeros, then the longer run is larger,
      // then the first differing digit decides.
      Int32 ea = i;
      Int32 eb = j;
      while (ea < la && IsDigit(a.ConstCharRefAt(ea).GetChar())) ++ea;
      while (eb < lb && IsDigit(b.ConstCharRefAt(eb).GetChar())) ++eb;
      // Stopping one short of the run's end keeps a last digit, so "000" compares as "0". No
      // number is built, so long runs cannot overflow.
      Int32 sa = i;
      Int32 sb = j;
      while (sa < ea - 1 && a.ConstCharRefAt(sa).GetChar() == '0') ++sa;
      while (sb < eb - 1 && b.ConstCharRefAt(sb).GetChar() == '0') ++sb;
      if (ea - sa != eb - sb) return (ea - sa) < (eb - sb) ? -1 : 1;
      for (Int32 k = 0; k < ea - sa; ++k) {
        const UInt16 da = a.ConstCharRefAt(sa + k).GetChar();
        const UInt16 db = b.ConstCharRefAt(sb + k).GetChar();
        if (da != db) return da < db ? -1 : 1;
      }
      i = ea;
      j = eb;
      continue;
    }
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < la) return 1;
  if (j < lb) return -1;
  return 0;
}
