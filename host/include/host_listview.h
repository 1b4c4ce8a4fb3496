// List gadgets: the simple list view of rows with text columns, and the tree view that asks a
// callback table for its rows.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "host_dialog.h"
#include "host_types.h"

namespace host {

// Column kinds of SimpleListView::SetLayout.
enum : Int32 {
  LV_COLUMN_TEXT = 7633012,
};

// Row selection of a list view.
class ListSelection {
 public:
  static ListSelection* Alloc() { return new ListSelection(); }
  static void Free(ListSelection*& s) {
    delete s;
    s = nullptr;
  }
  void DeselectAll() { _rows.clear(); }
  void Select(Int32 id) { _rows.insert(id); }
  void Deselect(Int32 id) { _rows.erase(id); }
  Bool IsSelected(Int32 id) const { return _rows.count(id) != 0; }
  Int32 GetCount() const { return static_cast<Int32>(_rows.size()); }
  const std::set<Int32>& Rows() const { return _rows; }

 private:
  std::set<Int32> _rows;
};

class SimpleListView {
 public:
  // Binds the view to a gadget of an open dialog; false when the gadget is not a list view.
  Bool AttachListView(GeDialog* dialog, Int32 id);
  // One column key/kind pair per column, the keys at even, the kinds at odd entries.
  Bool SetLayout(Int32 columns, const BaseContainer& layout);
  // A row's values keyed by column; replaces the row when its id exists.
  Bool SetItem(Int32 id, const BaseContainer& data);
  Bool GetItem(Int32 id, BaseContainer* data) const;
  Bool RemoveItem(Int32 id);
  Int32 GetItemCount() const { return static_cast<Int32>(_rows.size()); }
  // The row ids in display order.
  std::vector<Int32> GetItemIds() const;
  Int32 GetSelection(ListSelection* selection) const;
  Bool SetSelection(const ListSelection* selection);
  void DataChanged();

  // Host side: the scripted user's click on a row.
  Bool HostSelectRow(Int32 id);
  GeDialog* HostDialog() const { return _dialog; }
  Int32 HostGadget() const { return _gadget; }

 private:
  GeDialog* _dialog = nullptr;
  Int32 _gadget = 0;
  std::vector<std::pair<Int32, BaseContainer>> _rows;
  ListSelection _selection;
};

// What a tree view cell is drawn into.
struct DrawCellInfo {
  GeUserArea* area = nullptr;
  Int32 xpos = 0, ypos = 0, width = 0, height = 0;
};

struct MouseInfo {
  Int32 x = 0, y = 0;
};

// Select modes of TreeViewFunctions::Select.
enum : Int32 {
  SELECTION_NEW = 0,
  SELECTION_ADD = 1,
  SELECTION_SUB = 2,
};

// Callbacks of the tree view; every one gets the tree's root and user data first.
class TreeViewFunctions {
 public:
  virtual ~TreeViewFunctions() = default;
  virtual void* GetFirst(void* root, void* ud) = 0;
  virtual void* GetDown(void* root, void* ud, void* obj) = 0;
  virtual void* GetNext(void* root, void* ud, void* obj) = 0;
  virtual void* GetPred(void* root, void* ud, void* obj);
  virtual Int32 GetColumnWidth(void* root, void* ud, void* obj, Int32 col, GeUserArea* area);
  virtual Int32 GetHeaderColumnWidth(void* root, void* ud, Int32 col, GeUserArea* area);
  virtual Int32 GetLineHeight(void* root, void* ud, void* obj, Int32 col, GeUserArea* area);
  virtual void DrawCell(void* root, void* ud, void* obj, Int32 col, DrawCellInfo* drawinfo,
                        Int32 bgColor);
  virtual Bool DrawHeaderCell(void* root, void* ud, Int32 col, DrawCellInfo* drawinfo);
  virtual Bool IsSelected(void* root, void* ud, void* obj);
  virtual void Select(void* root, void* ud, void* obj, Int32 mode);
  virtual Bool IsOpened(void* root, void* ud, void* obj);
  virtual void Open(void* root, void* ud, void* obj, Bool onoff);
  virtual String GetName(void* root, void* ud, void* obj);
  virtual Int64 GetId(void* root, void* ud, void* obj);
  // Entries of the proposed context menu container can be removed.
  virtual void CreateContextMenu(void* root, void* ud, void* obj, Int32 col, BaseContainer* menu);
  // The sort direction shown on a column header: 0 none, 1 ascending, -1 descending.
  virtual Int32 GetColumnSortDirection(void* root, void* ud, Int32 col);
  // True when the callback handled the click.
  virtual Bool MouseDown(void* root, void* ud, void* obj, Int32 col, MouseInfo* mouse,
                         Bool rightButton);
  virtual Bool DoubleClick(void* root, void* ud, void* obj, Int32 col, MouseInfo* mouse);
  virtual Bool HeaderClick(void* root, void* ud, Int32 col, Int32 channel, Bool doubleClick,
                           Int32 mouseX, Int32 mouseY, GeUserArea* area);
};

// Context menu entries the tree view proposes.
enum : Int32 {
  TREEVIEW_MENU_EXPAND = 900000,
  TREEVIEW_MENU_COLLAPSE = 900001,
};

// Column kinds of TreeViewGui::SetLayout: the column with the tree lines and the row names, and
// columns whose cells the plug-in draws.
enum : Int32 {
  TREEVIEW_COLUMN_TREE = 1,
  TREEVIEW_COLUMN_USER = 2,
};

class TreeViewGui {
 public:
  // One column key/kind pair per column, the keys at even, the kinds at odd entries; false
  // without columns or when a pair is missing.
  Bool SetLayout(Int32 columns, const BaseContainer& layout);
  // The width of the column with the key; false when the layout has no such column.
  Bool SetColumnWidth(Int32 key, Int32 width);
  Bool SetRoot(void* root, TreeViewFunctions* functions, void* userData);
  void Refresh();
  void* GetRoot() const { return _root; }
  TreeViewFunctions* GetFunctions() const { return _functions; }
  void* GetUserData() const { return _userData; }

  // Host side: the visible rows from the callbacks (opened nodes' children included), and the
  // scripted user's clicks. A row is found by its name.
  std::vector<void*> HostRows() const;
  std::vector<String> HostRowNames() const;
  void* HostFindRow(const String& name) const;
  Bool HostMouseDown(void* obj, Int32 col, Bool rightButton);
  Bool HostDoubleClick(void* obj, Int32 col);
  Bool HostHeaderClick(Int32 col, Int32 channel, Bool doubleClick);
  Int32 HostRefreshCount() const { return _refreshes; }
  // The layout as the plug-in set it, in column order; width 0 until one is set.
  struct HostColumn {
    Int32 key = 0, kind = 0, width = 0;
  };
  const std::vector<HostColumn>& HostColumns() const { return _columns; }

 private:
  std::vector<HostColumn> _columns;
  void* _root = nullptr;
  TreeViewFunctions* _functions = nullptr;
  void* _userData = nullptr;
  Int32 _refreshes = 0;
};

}  // namespace host
