// The tree's reactions to the user: selection, clicks in the state columns, double clicks and
// clicks on the column headers.
#include <vector>

#include "VEMRO_import_c4d_TreeView.h"
#include "c4d_baselist2d.h"
#include "c4d_gelistnode.h"
#include "host_events.h"

using namespace host;
using scenedoc::BaseList2D;
using scenedoc::GeListNode;

namespace {

AcObjNode* AsNode(void* obj) { return static_cast<AcObjNode*>(obj); }

// The host nodes of the list the node is in, from its first node on.
std::vector<BaseList2D*> RowsOfList(BaseList2D* node) {
  std::vector<BaseList2D*> rows;
  if (node == nullptr) return rows;
  // Any row of the list will do as a start: the walk goes back to the first sibling, then forward
  // over all of them. Parents and children are not visited.
  GeListNode* first = node;
  while (first->GetPrev() != nullptr) first = first->GetPrev();
  for (GeListNode* n = first; n != nullptr; n = n->GetNext())
    if (BaseList2D* row = dynamic_cast<BaseList2D*>(n)) rows.push_back(row);
  return rows;
}

// The result is a copy taken before anything changes, so callers can deselect rows while they loop
// over it.
std::vector<BaseList2D*> SelectedRowsOfList(BaseList2D* node) {
  std::vector<BaseList2D*> selected;
  for (BaseList2D* row : RowsOfList(node))
    if (IsRowSelected(row)) selected.push_back(row);
  return selected;
}

void Deselect(BaseList2D* row) { row->ChangeNodeBit(ROW_SELECTION_BIT, scenedoc::BITMODE_CLEAR); }

// The new state is worked out once from the clicked row and given to the selected rows too, so a
// mixed selection ends up uniform. Switching the object state on switches the instance state off
// and resets no-update to 0.
void ClickObjectColumn(BaseList2D* clicked) {
  const Int32 state = GetRowValue(clicked, ROW_OBJECT) == ROW_ON ? ROW_OFF : ROW_ON;
  auto apply = [state](BaseList2D* row) {
    SetRowValue(row, ROW_OBJECT, state);
    if (state == ROW_ON) {
      SetRowValue(row, ROW_INSTANCE, ROW_OFF);
      SetRowValue(row, ROW_NOUPDATE, 0);
    }
  };
  // The clicked row need not be selected, so it is handled on its own. If it is selected as well,
  // the loop applies the same fixed state again, which changes nothing.
  apply(clicked);
  for (BaseList2D* row : SelectedRowsOfList(clicked)) {
    apply(row);
    Deselect(row);
  }
}

void ClickInstanceColumn(BaseList2D* clicked) {
  const Int32 state = GetRowValue(clicked, ROW_INSTANCE) == ROW_ON ? ROW_OFF : ROW_ON;
  SetRowValue(clicked, ROW_INSTANCE, state);
  if (state == ROW_OFF) {
    SetRowValue(clicked, ROW_NOUPDATE, 0);
  } else {
    SetRowValue(clicked, ROW_OBJECT, ROW_OFF);
    // Turns the reset value 0 into ROW_OFF and keeps ROW_ON, so an instance row always carries one
    // of the two.
    SetRowValue(clicked, ROW_NOUPDATE,
                GetRowValue(clicked, ROW_NOUPDATE) == ROW_ON ? ROW_ON : ROW_OFF);
  }
  // The selected rows follow the clicked row, its no-update outcome included.
  const Int32 noUpdate = GetRowValue(clicked, ROW_NOUPDATE) == ROW_ON ? ROW_ON : ROW_OFF;
  for (BaseList2D* row : SelectedRowsOfList(clicked)) {
    SetRowValue(row, ROW_INSTANCE, state);
    if (state == ROW_OFF) {
      SetRowValue(row, ROW_NOUPDATE, 0);
    } else {
      SetRowValue(row, ROW_OBJECT, ROW_OFF);
      SetRowValue(row, ROW_NOUPDATE, noUpdate);
    }
    Deselect(row);
  }
}

void ClickNoUpdateColumn(BaseList2D* clicked) {
  // Taken from the clicked row even if that row is no instance: with its value at 0 the selected
  // instance rows get ROW_ON, while the clicked row keeps its 0.
  const Int32 state = GetRowValue(clicked, ROW_NOUPDATE) == ROW_ON ? ROW_OFF : ROW_ON;
  if (GetRowValue(clicked, ROW_INSTANCE) == ROW_ON) SetRowValue(clicked, ROW_NOUPDATE, state);
  for (BaseList2D* row : SelectedRowsOfList(clicked)) {
    if (GetRowValue(row, ROW_INSTANCE) == ROW_ON) SetRowValue(row, ROW_NOUPDATE, state);
    Deselect(row);
  }
}

}  // namespace

void FunctionObj::Select(void*, void*, void* obj, Int32 mode) {
  if (obj == nullptr) return;
  BaseList2D* node = AsNode(obj)->node;
  if (node == nullptr) return;
  switch (mode) {
    case SELECTION_NEW:
      // After every sibling is cleared, the toggle can only switch this row on.
      for (BaseList2D* row : RowsOfList(node)) Deselect(row);
      node->ChangeNodeBit(ROW_SELECTION_BIT, scenedoc::BITMODE_TOGGLE);
      break;
    case SELECTION_ADD:
      node->ChangeNodeBit(ROW_SELECTION_BIT, scenedoc::BITMODE_SET);
      break;
    case SELECTION_SUB:
      Deselect(node);
      break;
    default:
      // An unknown mode changes nothing, so it leaves before the host is told of a change.
      return;
  }
  EventAdd();
}

// Returns true only for a click it has used, a left one in a state column. Other clicks return
// false and change nothing.
Bool FunctionObj::MouseDown(void*, void*, void* obj, Int32 col, MouseInfo*, Bool rightButton) {
  if (rightButton || obj == nullptr) return false;
  BaseList2D* clicked = AsNode(obj)->node;
  if (clicked == nullptr) return false;
  switch (col) {
    case COLUMN_OBJECT: ClickObjectColumn(clicked); break;
    case COLUMN_INSTANCE: ClickInstanceColumn(clicked); break;
    case COLUMN_NOUPDATE: ClickNoUpdateColumn(clicked); break;
    default: return false;
  }
  SpecialEventAdd(EVENT_RESORT_ROWS);
  return true;
}

// Switches one row between two full states, whatever the column: an instance becomes an object
// with no-update 0, and any other row becomes an instance with no-update on. Selected rows do not
// follow.
Bool FunctionObj::DoubleClick(void*, void*, void* obj, Int32, MouseInfo*) {
  BaseList2D* node = obj != nullptr ? AsNode(obj)->node : nullptr;
  if (node == nullptr) return true;
  if (GetRowValue(node, ROW_INSTANCE) == ROW_ON) {
    SetRowValue(node, ROW_OBJECT, ROW_ON);
    SetRowValue(node, ROW_INSTANCE, ROW_OFF);
    SetRowValue(node, ROW_NOUPDATE, 0);
  } else {
    SetRowValue(node, ROW_OBJECT, ROW_OFF);
    SetRowValue(node, ROW_INSTANCE, ROW_ON);
    SetRowValue(node, ROW_NOUPDATE, ROW_ON);
  }
  return true;
}

// Takes single clicks on channel 1 only. From direction 0, a first click on a column gives 1 and a
// second gives -1; a click on another column then moves the sorting there and keeps -1.
Bool FunctionObj::HeaderClick(void* root, void*, Int32 col, Int32 channel, Bool doubleClick, Int32,
                              Int32, GeUserArea*) {
  if (doubleClick || channel != 1 || root == nullptr) return false;
  AcObjNode* r = AsNode(root);
  if (col == r->sortColumn) {
    r->sortDirection = r->sortDirection == 1 ? -1 : 1;
  } else {
    r->sortColumn = col;
    if (r->sortDirection == 0) r->sortDirection = 1;
  }
  SpecialEventAdd(EVENT_RESORT_ROWS);
  return true;
}
