// The instance dialog: shows the instance groups of the scene file (one row per library-part name)
// in a tree view and lets the user build each group as ordinary objects, as instances of one
// shared object, or neither, and protect an instance group against later update imports. On OK
// the choices go back into the group table.
#pragma once

#include <vector>

#include "VEMRO_import_c4d_LogoBmp.h"
#include "VEMRO_import_c4d_Memory.h"
#include "VEMRO_import_c4d_TreeView.h"
#include "host_dialog.h"
#include "host_listview.h"

namespace scenedoc {
class PluginNode;
}

// Layout and gadgets of the instance dialog.
enum : host::Int32 {
  DLG_INSTANCES = 20000,
  IDC_INSTANCE_WARNING = 20001,  // user area with the warning image
  IDC_INSTANCE_TREE = 20002,
  IDC_INSTANCE_MENU_OBJECTS = 20003,
  IDC_INSTANCE_MENU_INSTANCES = 20004,
  IDC_INSTANCE_OK = 11100,
  IDC_INSTANCE_CANCEL = 11101,
};

// Entries of the two column menus.
enum : host::Int32 {
  MENU_ALL = 1,
  MENU_NONE = 2,
  MENU_INVERT = 3,
};

// Key of a command message that carries the chosen menu entry. Without it the entry is read from
// the menu gadget's value.
constexpr host::Int32 COMMAND_ACTION_VALUE = 1650553441;

class cDlgInstance : public host::GeModalDialog {
 public:
  // The group table stays the import's; OK writes its flags and raises the marked count.
  explicit cDlgInstance(cMemory* memory);
  cDlgInstance(std::vector<InstanceGroup>* groups, host::Int32* markedGroupCount);
  ~cDlgInstance() override;

  host::Bool CreateLayout() override;
  host::Bool InitValues() override;
  host::Bool CoreMessage(host::Int32 id, const host::BaseContainer& msg) override;
  host::Bool Command(host::Int32 id, const host::BaseContainer& msg) override;

  // Re-sorts the rows by the sort state held in the root (core message 604).
  void SortRows();

  // For the tree view and tests.
  AcObjNode* Root() { return &_root; }
  scenedoc::PluginNode* RootNode() const { return _rootNode; }
  host::TreeViewGui* Tree() const { return _tree; }
  // The mirror object of a host node; null when none.
  AcObjNode* FindMirror(const scenedoc::BaseList2D* node);

 private:
  host::Bool BuildRows();
  host::Bool MirrorTree(scenedoc::BaseList2D* node, AcObjNode* parent,
                        std::vector<AcObjNode*>& newIndex);
  AcObjNode* TakeFromIndex(const scenedoc::BaseList2D* node);
  void SortIndex();
  void FreeRows();
  void ApplyMenu(host::Int32 menu, host::Int32 action);
  void ConfirmGroups();
  void ExchangeRows(scenedoc::BaseList2D* a, scenedoc::BaseList2D* b);
  host::Bool OutOfOrder(scenedoc::BaseList2D* cur, scenedoc::BaseList2D* succ, host::Int32 column,
                        host::Int32 direction) const;

  std::vector<InstanceGroup>* _groups;
  host::Int32* _markedGroupCount;
  host::TreeViewGui* _tree = nullptr;
  scenedoc::PluginNode* _rootNode = nullptr;
  AcObjNode _root;
  // Mirror objects by their host node's address; sorted on lookup when the flag is clear.
  std::vector<AcObjNode*> _index;
  host::Bool _indexSorted = true;
  LogoBmp _warning;
};
