/*
 * Holds the rows and selection of a list view, and walks a tree view through the callbacks a
 * plug-in supplies. SimpleListView owns its data: rows stay in the order they were added, and
 * selecting checks ids against them. TreeViewGui stores columns but no rows; it asks the callback
 * table afresh whenever rows are wanted, so SetRoot has to come first. The Host methods act as the
 * person at the screen would, selecting a row or passing clicks to the callbacks.
 */
#include "host_listview.h"

#include <algorithm>

#include "host_dialog_state.h"
#include "host_events.h"
#include "host_resource_files.h"

namespace host {

// Links both ways: the gadget gets its view, the view its dialog and gadget id. Both checks come
// before any assignment, so a failed attach changes nothing.
Bool SimpleListView::AttachListView(GeDialog* dialog, Int32 id) {
  if (dialog == nullptr) return false;
  Gadget* g = dialog->HostState().Find(id);
  if (g == nullptr || ToUtf8(g->kind) != "LISTVIEW") return false;
  g->listView = this;
  _dialog = dialog;
  _gadget = id;
  return true;
}

Bool SimpleListView::SetLayout(Int32 columns, const BaseContainer&) { return columns > 0; }

// An id names one row. Setting ids 5, 7 and 5 again leaves two rows, with 5 still first and
// holding the newer data.
Bool SimpleListView::SetItem(Int32 id, const BaseContainer& data) {
  for (auto& row : _rows)
    if (row.first == id) {
      row.second = data;
      return true;
    }
  _rows.emplace_back(id, data);
  return true;
}

// With a null data this is a plain test for the row, as the selection methods use it. When the id
// is unknown, *data is left untouched.
Bool SimpleListView::GetItem(Int32 id, BaseContainer* data) const {
  for (const auto& row : _rows)
    if (row.first == id) {
      if (data != nullptr) *data = row.second;
      return true;
    }
  return false;
}

Bool SimpleListView::RemoveItem(Int32 id) {
  auto it = std::find_if(_rows.begin(), _rows.end(), [id](const auto& r) { return r.first == id; });
  if (it == _rows.end()) return false;
  _rows.erase(it);
  // Without this the selection would go on counting a row that is gone.
  _selection.Deselect(id);
  return true;
}

std::vector<Int32> SimpleListView::GetItemIds() const {
  std::vector<Int32> ids;
  for (const auto& row : _rows) ids.push_back(row.first);
  return ids;
}

Int32 SimpleListView::GetSelection(ListSelection* selection) const {
  if (selection != nullptr) *selection = _selection;
  return _selection.GetCount();
}

// Replaces the whole selection; null clears it. Ids without a row are dropped silently: asking for
// 3 and 9 when only row 3 exists selects one row and still returns true.
Bool SimpleListView::SetSelection(const ListSelection* selection) {
  _selection.DeselectAll();
  if (selection != nullptr)
    for (Int32 id : selection->Rows())
      if (GetItem(id, nullptr)) _selection.Select(id);
  return true;
}

void SimpleListView::DataChanged() {}

Bool SimpleListView::HostSelectRow(Int32 id) {
  if (!GetItem(id, nullptr)) return false;
  _selection.DeselectAll();
  _selection.Select(id);
  return true;
}

// --- Tree view callbacks: defaults of a tree that answers nothing.

void* TreeViewFunctions::GetPred(void*, void*, void*) { return nullptr; }
Int32 TreeViewFunctions::GetColumnWidth(void*, void*, void*, Int32, GeUserArea*) { return 0; }
Int32 TreeViewFunctions::GetHeaderColumnWidth(void*, void*, Int32, GeUserArea*) { return 0; }
Int32 TreeViewFunctions::GetLineHeight(void*, void*, void*, Int32, GeUserArea*) { return 0; }
void TreeViewFunctions::DrawCell(void*, void*, void*, Int32, DrawCellInfo*, Int32) {}
Bool TreeViewFunctions::DrawHeaderCell(void*, void*, Int32, DrawCellInfo*) { return false; }
Bool TreeViewFunctions::IsSelected(void*, void*, void*) { return false; }
void TreeViewFunctions::Select(void*, void*, void*, Int32) {}
// With this default the walk in CollectRows never asks for children, so only the top level is
// listed.
Bool TreeViewFunctions::IsOpened(void*, void*, void*) { return false; }
void TreeViewFunctions::Open(void*, void*, void*, Bool) {}
String TreeViewFunctions::GetName(void*, void*, void*) { return String(); }
// The node's address serves as its id, so the id lasts only as long as the node stays in place.
Int64 TreeViewFunctions::GetId(void*, void*, void* obj) { return reinterpret_cast<Int64>(obj); }
void TreeViewFunctions::CreateContextMenu(void*, void*, void*, Int32, BaseContainer*) {}
Int32 TreeViewFunctions::GetColumnSortDirection(void*, void*, Int32) { return 0; }
Bool TreeViewFunctions::MouseDown(void*, void*, void*, Int32, MouseInfo*, Bool) { return false; }
Bool TreeViewFunctions::DoubleClick(void*, void*, void*, Int32, MouseInfo*) { return false; }
Bool TreeViewFunctions::HeaderClick(void*, void*, Int32, Int32, Bool, Int32, Int32, GeUserArea*) {
  return false;
}

// Each column takes two entries, its key at 2 * i and its kind at 2 * i + 1, so column 1 reads
// entries 2 and 3. The set is built aside: a wrong type or no columns leaves the old layout
// standing. Success resets every width to 0, so SetColumnWidth belongs after it.
Bool TreeViewGui::SetLayout(Int32 columns, const BaseContainer& layout) {
  std::vector<HostColumn> set;
  for (Int32 i = 0; i < columns; ++i) {
    const GeData& key = layout.GetData(2 * i);
    const GeData& kind = layout.GetData(2 * i + 1);
    if (key.GetType() != scenedoc::GeDataType::Int32 || kind.GetType() != scenedoc::GeDataType::Int32) return false;
    set.push_back({key.GetInt32(), kind.GetInt32(), 0});
  }
  if (set.empty()) return false;
  _columns = set;
  return true;
}

Bool TreeViewGui::SetColumnWidth(Int32 key, Int32 width) {
  for (HostColumn& c : _columns)
    if (c.key == key) {
      c.width = width;
      return true;
    }
  return false;
}

Bool TreeViewGui::SetRoot(void* root, TreeViewFunctions* functions, void* userData) {
  if (functions == nullptr) return false;
  _root = root;
  _functions = functions;
  _userData = userData;
  return true;
}

void TreeViewGui::Refresh() { ++_refreshes; }

namespace {

// Depth bound of the walk: a callback table that links a node to itself ends here.
constexpr Int32 kMaxTreeDepth = 256;
// The depth bound does not stop siblings that link in a circle through GetNext; this one does.
constexpr size_t kMaxTreeRows = 1000000;

// A node goes in before its children, and closed nodes are not entered: an open A holding B,
// followed by C, gives A, B, C. Past either bound the remaining rows are left out without notice.
void CollectRows(TreeViewFunctions* f, void* root, void* ud, void* first, Int32 depth,
                 std::vector<void*>& rows) {
  if (depth > kMaxTreeDepth) return;
  for (void* obj = first; obj != nullptr && rows.size() < kMaxTreeRows;
       obj = f->GetNext(root, ud, obj)) {
    rows.push_back(obj);
    if (f->IsOpened(root, ud, obj))
      CollectRows(f, root, ud, f->GetDown(root, ud, obj), depth + 1, rows);
  }
}

}  // namespace

std::vector<void*> TreeViewGui::HostRows() const {
  std::vector<void*> rows;
  if (_functions != nullptr)
    CollectRows(_functions, _root, _userData, _functions->GetFirst(_root, _userData), 0, rows);
  return rows;
}

std::vector<String> TreeViewGui::HostRowNames() const {
  std::vector<String> names;
  // No null check is needed on the callbacks here: without them HostRows is empty and the loop
  // body never runs.
  for (void* obj : HostRows()) names.push_back(_functions->GetName(_root, _userData, obj));
  return names;
}

// The first row in display order wins when names repeat, and a node below a closed one is not
// found.
void* TreeViewGui::HostFindRow(const String& name) const {
  for (void* obj : HostRows())
    if (_functions->GetName(_root, _userData, obj) == name) return obj;
  return nullptr;
}

// True only when the callback handled the click. An unhandled left click still selects the row,
// yet returns false.
Bool TreeViewGui::HostMouseDown(void* obj, Int32 col, Bool rightButton) {
  if (_functions == nullptr) return false;
  MouseInfo mouse;
  if (_functions->MouseDown(_root, _userData, obj, col, &mouse, rightButton)) return true;
  // Not handled: the tree view selects the row itself.
  if (!rightButton) _functions->Select(_root, _userData, obj, SELECTION_NEW);
  return false;
}

Bool TreeViewGui::HostDoubleClick(void* obj, Int32 col) {
  if (_functions == nullptr) return false;
  MouseInfo mouse;
  return _functions->DoubleClick(_root, _userData, obj, col, &mouse);
}

Bool TreeViewGui::HostHeaderClick(Int32 col, Int32 channel, Bool doubleClick) {
  if (_functions == nullptr) return false;
  return _functions->HeaderClick(_root, _userData, col, channel, doubleClick, 0, 0, nullptr);
}

}  // namespace host
