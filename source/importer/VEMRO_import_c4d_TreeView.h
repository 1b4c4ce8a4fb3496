// The instance dialog's tree: the mirror objects the tree view walks (one AcObjNode per row node,
// linked in intrusive lists) and the callback table that answers the tree view for them.
#pragma once

#include "host_listview.h"
#include "host_types.h"

namespace scenedoc {
class BaseList2D;
}

// Parameters of a row node (data container ids of the host node).
enum : host::Int32 {
  ROW_IS_ROOT = 1,    // 1 on the root node, 0 on group rows
  ROW_GROUP = 2,      // index of the row's entry in the group table
  ROW_OBJECT = 10,    // object state, column "cobj"
  ROW_INSTANCE = 11,  // instance state, column "cins"
  ROW_NOUPDATE = 12,  // no-update state, column "cupd"
  ROW_NAME = 13,
  ROW_TYPE = 14,
  ROW_COUNT = 15,
};

// A state value of ROW_ON means on; every other value means off.
enum : host::Int32 {
  ROW_ON = 3,
  ROW_OFF = 1,
  ROW_ROOT_STATE = 8,
};

// The host node bit that holds a row's selection.
constexpr host::Int32 ROW_SELECTION_BIT = 5;

// Core message the tree posts after a click that may change the order of the rows.
constexpr host::Int32 EVENT_RESORT_ROWS = 604;

// Column ids of the tree (four-character codes).
constexpr host::Int32 FourCC(char a, char b, char c, char d) {
  return (static_cast<host::Int32>(a) << 24) | (static_cast<host::Int32>(b) << 16) |
         (static_cast<host::Int32>(c) << 8) | static_cast<host::Int32>(d);
}
enum : host::Int32 {
  COLUMN_OBJECT = FourCC('c', 'o', 'b', 'j'),
  COLUMN_INSTANCE = FourCC('c', 'i', 'n', 's'),
  COLUMN_NOUPDATE = FourCC('c', 'u', 'p', 'd'),
  COLUMN_NAME = FourCC('n', 'a', 'm', 'e'),
  COLUMN_TYPE = FourCC('t', 'y', 'p', 'e'),
  COLUMN_COUNT = FourCC('c', 'n', 't', '0'),
};

// Header titles of the columns (string resources).
enum : host::Int32 {
  IDS_COLUMN_OBJECT = 20101,
  IDS_COLUMN_INSTANCE = 20102,
  IDS_COLUMN_NOUPDATE = 20103,
  IDS_COLUMN_NAME = 20104,
  IDS_COLUMN_TYPE = 20105,
  IDS_COLUMN_COUNT = 20106,
};

class ListObj;

// Head of an intrusive list: first and last element, both null when empty.
struct ListHead {
  ListObj* first = nullptr;
  ListObj* last = nullptr;

  void Append(ListObj* element);
  // Unlinks every element from the front without deleting any.
  void Clear();
};

// A link of an intrusive doubly linked list; destroying a linked element unlinks it.
class ListObj {
 public:
  ListObj() = default;
  virtual ~ListObj() { Remove(); }
  ListObj(const ListObj&) = delete;
  ListObj& operator=(const ListObj&) = delete;

  void Remove();

  ListObj* next = nullptr;
  ListObj* prev = nullptr;
  ListHead* list = nullptr;
};

// Stands for one host row node in the tree view. The sort fields apply to the node's children;
// the dialog keeps the tree's sort state in its root.
class AcObjNode : public ListObj {
 public:
  AcObjNode() = default;
  // Releases the name, empties the child list (the children are not deleted) and unlinks.
  ~AcObjNode() override;

  AcObjNode* Next() const { return static_cast<AcObjNode*>(next); }
  AcObjNode* Prev() const { return static_cast<AcObjNode*>(prev); }
  AcObjNode* FirstChild() const { return static_cast<AcObjNode*>(children.first); }

  ListHead children;
  host::Int32 sortDirection = 0;  // 0 unsorted, 1 ascending, -1 descending
  host::Int32 sortColumn = 0;
  scenedoc::BaseList2D* node = nullptr;  // not owned
  host::Bool opened = false;
  host::String name;
};

// Row node parameters, read and written in the node's data container.
host::Int32 GetRowValue(const scenedoc::BaseList2D* node, host::Int32 id);
void SetRowValue(scenedoc::BaseList2D* node, host::Int32 id, host::Int32 value);
host::String GetRowName(const scenedoc::BaseList2D* node);
host::Bool IsRowSelected(const scenedoc::BaseList2D* node);

// Name order of the rows: text compared unit by unit, runs of digits by their value ("a2" before
// "a10"). Negative, 0 or positive.
host::Int32 CompareRowNames(const host::String& a, const host::String& b);

// The callback table of the instance tree. It has no data; every instance dialog hands the one
// shared instance (InstanceTreeFunctions) to its tree view.
class FunctionObj : public host::TreeViewFunctions {
 public:
  void* GetFirst(void* root, void* ud) override;
  void* GetDown(void* root, void* ud, void* obj) override;
  void* GetNext(void* root, void* ud, void* obj) override;
  void* GetPred(void* root, void* ud, void* obj) override;
  host::Int32 GetColumnWidth(void* root, void* ud, void* obj, host::Int32 col,
                             host::GeUserArea* area) override;
  host::Int32 GetHeaderColumnWidth(void* root, void* ud, host::Int32 col,
                                   host::GeUserArea* area) override;
  host::Int32 GetLineHeight(void* root, void* ud, void* obj, host::Int32 col,
                            host::GeUserArea* area) override;
  void DrawCell(void* root, void* ud, void* obj, host::Int32 col, host::DrawCellInfo* drawinfo,
                host::Int32 bgColor) override;
  host::Bool DrawHeaderCell(void* root, void* ud, host::Int32 col,
                            host::DrawCellInfo* drawinfo) override;
  host::Bool IsSelected(void* root, void* ud, void* obj) override;
  void Select(void* root, void* ud, void* obj, host::Int32 mode) override;
  host::Bool IsOpened(void* root, void* ud, void* obj) override;
  void Open(void* root, void* ud, void* obj, host::Bool onoff) override;
  host::String GetName(void* root, void* ud, void* obj) override;
  host::Int64 GetId(void* root, void* ud, void* obj) override;
  void CreateContextMenu(void* root, void* ud, void* obj, host::Int32 col,
                         host::BaseContainer* menu) override;
  host::Int32 GetColumnSortDirection(void* root, void* ud, host::Int32 col) override;
  host::Bool MouseDown(void* root, void* ud, void* obj, host::Int32 col, host::MouseInfo* mouse,
                       host::Bool rightButton) override;
  host::Bool DoubleClick(void* root, void* ud, void* obj, host::Int32 col,
                         host::MouseInfo* mouse) override;
  host::Bool HeaderClick(void* root, void* ud, host::Int32 col, host::Int32 channel,
                         host::Bool doubleClick, host::Int32 mouseX, host::Int32 mouseY,
                         host::GeUserArea* area) override;
};

// The one callback table, alive from the first use until the plug-in library is unloaded.
FunctionObj& InstanceTreeFunctions();
