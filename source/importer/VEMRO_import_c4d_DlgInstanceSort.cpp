// Sorting the instance rows by the column the user chose. The host nodes keep their places: the
// rows' contents are exchanged, so the mirror objects the tree holds show the new order.
#include <utility>

#include "VEMRO_import_c4d_DlgInstance.h"
#include "c4d_pluginnode.h"

using namespace host;
using scenedoc::BaseList2D;
using scenedoc::GeListNode;

namespace {

// The row parameter an integer column sorts by; 0 for the name column and unknown columns.
Int32 IntegerKey(Int32 column) {
  switch (column) {
    case COLUMN_OBJECT: return ROW_OBJECT;
    case COLUMN_INSTANCE: return ROW_INSTANCE;
    case COLUMN_NOUPDATE: return ROW_NOUPDATE;
    case COLUMN_TYPE: return ROW_TYPE;
    case COLUMN_COUNT: return ROW_COUNT;
    default: return 0;
  }
}

const Int32 kExchangedParameters[] = {ROW_IS_ROOT, ROW_GROUP, ROW_OBJECT, ROW_INSTANCE,
                                      ROW_NOUPDATE, ROW_NAME,  ROW_TYPE,   ROW_COUNT};

}  // namespace

Bool cDlgInstance::OutOfOrder(BaseList2D* cur, BaseList2D* succ, Int32 column,
                              Int32 direction) const {
  const String curName = GetRowName(cur);
  const String succName = GetRowName(succ);
  if (column == COLUMN_NAME) {
    if (direction == 1) return CompareRowNames(succName, curName) < 0;
    return curName.Compare(succName) < 0;
  }
  const Int32 key = IntegerKey(column);
  const Int32 a = GetRowValue(cur, key);
  const Int32 b = GetRowValue(succ, key);
  // Rows with equal values stay in ascending name order, whatever the direction.
  if (a == b) return CompareRowNames(succName, curName) < 0;
  return direction == 1 ? b < a : b > a;
}

void cDlgInstance::ExchangeRows(BaseList2D* a, BaseList2D* b) {
  if (a == b || a == nullptr || b == nullptr) return;
  AcObjNode* mirrorA = FindMirror(a);
  AcObjNode* mirrorB = FindMirror(b);
  if (mirrorA == nullptr || mirrorB == nullptr) return;
  BaseContainer& da = a->GetDataContainer();
  BaseContainer& db = b->GetDataContainer();
  for (Int32 id : kExchangedParameters) {
    const GeData va = da.GetData(id);
    const GeData vb = db.GetData(id);
    da.SetData(id, vb);
    db.SetData(id, va);
  }
  const Bool selA = IsRowSelected(a);
  const Bool selB = IsRowSelected(b);
  a->ChangeNodeBit(ROW_SELECTION_BIT, selB ? scenedoc::BITMODE_SET : scenedoc::BITMODE_CLEAR);
  b->ChangeNodeBit(ROW_SELECTION_BIT, selA ? scenedoc::BITMODE_SET : scenedoc::BITMODE_CLEAR);
  std::swap(mirrorA->name, mirrorB->name);
}

void cDlgInstance::SortRows() {
  if (_rootNode == nullptr || _root.sortDirection == 0) return;
  GeListNode* first = _rootNode->GetDown();
  GeListNode* last = _rootNode->GetDownLast();
  if (first == nullptr || first == last) return;
  const Int32 column = _root.sortColumn;
  if (column != COLUMN_NAME && IntegerKey(column) == 0) return;
  const Int32 direction = _root.sortDirection;

  while (first != last && last != nullptr) {
    Bool exchanged = false;
    for (GeListNode* cur = first; cur != last && cur != nullptr; cur = cur->GetNext()) {
      BaseList2D* a = dynamic_cast<BaseList2D*>(cur);
      BaseList2D* b = dynamic_cast<BaseList2D*>(cur->GetNext());
      if (a == nullptr || b == nullptr) continue;
      if (OutOfOrder(a, b, column, direction)) {
        ExchangeRows(a, b);
        exchanged = true;
      }
    }
    last = last->GetPrev();
    if (!exchanged) break;
  }
}
