/*
 * Lets the user decide for each instance group whether it comes in as object or as instance, and
 * shows which groups are not updated. BuildRows turns the groups into host nodes that hold the row
 * values, and MirrorTree builds a matching tree of AcObjNode objects for the tree view. Menu
 * commands change only the host nodes; ConfirmGroups copies them back into the groups on OK, so
 * cancelling leaves the groups as they were. CreateLayout has to run before InitValues, because
 * the rows need the tree gadget. The dialog owns both trees but not the groups.
 */
#include "VEMRO_import_c4d_DlgInstance.h"

#include <algorithm>
#include <new>

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "c4d_pluginnode.h"
#include "host_console.h"

using namespace host;
using scenedoc::BaseList2D;
using scenedoc::GeListNode;
using scenedoc::PluginNode;

namespace {

constexpr const char* kWarningImage = "Vemro_warning.tif";
constexpr Int32 kWarningSize = 32;

// Orders by node address. Sorting and searching the index must use this same order.
Bool LessByNode(const AcObjNode* a, const AcObjNode* b) { return a->node < b->node; }

}  // namespace

// The group list and the counter stay with the memory object, which has to outlive the dialog. A
// null memory gives a dialog without groups.
cDlgInstance::cDlgInstance(cMemory* memory)
    : _groups(memory != nullptr ? &memory->Names() : nullptr),
      _markedGroupCount(memory != nullptr ? &memory->MarkedGroupCount() : nullptr) {
  SetMousePointer(MOUSE_NORMAL);
}

cDlgInstance::cDlgInstance(std::vector<InstanceGroup>* groups, Int32* markedGroupCount)
    : _groups(groups), _markedGroupCount(markedGroupCount) {
  SetMousePointer(MOUSE_NORMAL);
}

cDlgInstance::~cDlgInstance() {
  FreeRows();
  SetMousePointer(MOUSE_BUSY);
}

// Frees both trees and leaves the object ready for another BuildRows. The index owns the mirror
// objects; the root is a member and is only emptied.
void cDlgInstance::FreeRows() {
  for (AcObjNode* obj : _index) delete obj;
  _index.clear();
  _indexSorted = true;
  _root.children.Clear();
  _root.node = nullptr;
  // The tree view is detached before the host nodes go, so it cannot draw rows from freed nodes. A
  // tree that shows another root is left alone.
  if (_tree != nullptr && _tree->GetRoot() == &_root) _tree->SetRoot(nullptr, &InstanceTreeFunctions(), nullptr);
  if (_rootNode != nullptr) PluginNode::Free(_rootNode);  // frees the group rows with it
}

Bool cDlgInstance::CreateLayout() {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (!LoadDialogResource(DLG_INSTANCES)) return false;
    _tree = static_cast<TreeViewGui*>(FindCustomGui(IDC_INSTANCE_TREE, CUSTOMGUI_TREEVIEW));
    if (_tree == nullptr) return false;
    // Three state columns the tree callbacks draw, the names with the tree lines, type and count.
    struct Column {
      Int32 key, kind, width;
    };
    static const Column kColumns[] = {
        {COLUMN_OBJECT, TREEVIEW_COLUMN_USER, 20},  {COLUMN_INSTANCE, TREEVIEW_COLUMN_USER, 20},
        {COLUMN_NOUPDATE, TREEVIEW_COLUMN_USER, 20}, {COLUMN_NAME, TREEVIEW_COLUMN_TREE, 170},
        {COLUMN_TYPE, TREEVIEW_COLUMN_USER, 20},    {COLUMN_COUNT, TREEVIEW_COLUMN_USER, 50},
    };
    BaseContainer layout;
    Int32 n = 0;
    for (const Column& c : kColumns) {
      // Each column takes two entries, key then kind: the fourth column, with n = 3, uses entries
      // 6 and 7.
      layout.SetInt32(2 * n, c.key);
      layout.SetInt32(2 * n + 1, c.kind);
      ++n;
    }
    _tree->SetLayout(n, layout);
    for (const Column& c : kColumns) _tree->SetColumnWidth(c.key, c.width);
    _warning.LoadBitmap(String(kWarningImage));
    AttachUserArea(_warning, IDC_INSTANCE_WARNING);
    return true;
  });
}

Bool cDlgInstance::InitValues() {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (_tree == nullptr) return true;
    return BuildRows();
  });
}

// On failure the rows made so far stay under _rootNode, where the next FreeRows releases them.
Bool cDlgInstance::BuildRows() {
  // A second build starts from scratch; the mirror objects of the old rows go with them.
  FreeRows();
  _rootNode = PluginNode::ConstructWithId(vemro::ID_OBJECT_NODE);
  if (_rootNode == nullptr) return false;
  const Int32 groupCount = _groups != nullptr ? static_cast<Int32>(_groups->size()) : 0;
  // This mark makes MirrorTree use _root for the node instead of creating a mirror object.
  SetRowValue(_rootNode, ROW_IS_ROOT, 1);
  SetRowValue(_rootNode, ROW_OBJECT, ROW_ROOT_STATE);
  SetRowValue(_rootNode, ROW_INSTANCE, ROW_ROOT_STATE);
  SetRowValue(_rootNode, ROW_NOUPDATE, ROW_ROOT_STATE);
  _rootNode->GetDataContainer().SetString(ROW_NAME, String("Root"));
  SetRowValue(_rootNode, ROW_TYPE, 0);
  SetRowValue(_rootNode, ROW_COUNT, groupCount);

  for (Int32 i = 0; i < groupCount; ++i) {
    const InstanceGroup& group = (*_groups)[static_cast<size_t>(i)];
    PluginNode* row = PluginNode::ConstructWithId(vemro::ID_OBJECT_NODE);
    if (row == nullptr) return false;
    SetRowValue(row, ROW_IS_ROOT, 0);
    // The position in the group list is the way back for ConfirmGroups, so the list must not be
    // reordered or shortened while the dialog is open.
    SetRowValue(row, ROW_GROUP, i);
    SetRowValue(row, ROW_OBJECT, group.asObject ? ROW_ON : ROW_OFF);
    SetRowValue(row, ROW_INSTANCE, group.asInstance ? ROW_ON : ROW_OFF);
    // Two flags in one value: 2 for no update plus 1 for instance. A group with both gives 3, one
    // with only the instance flag gives 1.
    SetRowValue(row, ROW_NOUPDATE, (group.noUpdate ? 2 : 0) + (group.asInstance ? 1 : 0));
    row->GetDataContainer().SetString(ROW_NAME, group.name);
    SetRowValue(row, ROW_TYPE, group.classIndex);
    SetRowValue(row, ROW_COUNT, group.count);
    row->InsertUnderLast(_rootNode);
    // A row that did not get under the root has no owner and must be freed here.
    if (row->GetUp() != _rootNode) {
      PluginNode::Free(row);
      return false;
    }
  }

  _root.children.Clear();
  _root.node = _rootNode;
  _root.opened = true;
  std::vector<AcObjNode*> mirrored;
  Bool whole = false;
  try {
    whole = MirrorTree(_rootNode, &_root, mirrored);
  } catch (...) {
    // The guard of the dialog's call counts the failed allocation: the import then fails.
    for (AcObjNode* obj : mirrored) delete obj;
    throw;
  }
  if (!whole) {
    for (AcObjNode* obj : mirrored) delete obj;
    return false;
  }
  // Mirror objects of host nodes that are gone are not needed any more.
  for (AcObjNode* obj : _index) delete obj;
  // The index now owns the new objects. The pointers swapped out are already deleted and vanish
  // with the local vector.
  _index.swap(mirrored);
  _indexSorted = false;
  SortIndex();

  if (!_tree->SetRoot(&_root, &InstanceTreeFunctions(), nullptr)) return false;
  _tree->Refresh();
  return true;
}

// Walks the host nodes and appends one mirror object per row under parent, reusing the object the
// index already has for a node. BuildRows empties the index first, so there each row gets a new
// one. Every object made or reused ends up in newIndex, which the caller frees on failure.
Bool cDlgInstance::MirrorTree(BaseList2D* node, AcObjNode* parent,
                              std::vector<AcObjNode*>& newIndex) {
  AcObjNode* obj = parent;
  if (GetRowValue(node, ROW_IS_ROOT) == 0) {
    obj = TakeFromIndex(node);
    if (obj == nullptr) {
      obj = tolvek_Checked(new (std::nothrow) AcObjNode());
      if (obj == nullptr) return false;
      obj->node = node;
    }
    try {
      newIndex.push_back(obj);
    } catch (const std::bad_alloc&) {
      // The object is in no list yet, so the caller's clean-up would miss it.
      delete obj;
      throw;
    }
    parent->children.Append(obj);
    // The name is a copy; later changes to the row's name do not reach it by themselves.
    obj->name = GetRowName(node);
  }
  // Rows are one level deep; the walk over the children needs no depth bound of its own.
  for (GeListNode* child = node->GetDown(); child != nullptr; child = child->GetNext()) {
    BaseList2D* row = dynamic_cast<BaseList2D*>(child);
    if (row != nullptr && !MirrorTree(row, obj, newIndex)) return false;
  }
  return true;
}

// Sorts only when the index has changed since the last sort, so repeated lookups cost just the
// binary search.
void cDlgInstance::SortIndex() {
  if (_indexSorted) return;
  std::sort(_index.begin(), _index.end(), LessByNode);
  _indexSorted = true;
}

AcObjNode* cDlgInstance::FindMirror(const BaseList2D* node) {
  SortIndex();
  // The probe exists only to carry the address into the comparison. The search gives the first
  // entry not below it, hence the test for equality afterwards.
  AcObjNode probe;
  probe.node = const_cast<BaseList2D*>(node);
  auto it = std::lower_bound(_index.begin(), _index.end(), &probe, LessByNode);
  return it != _index.end() && (*it)->node == node ? *it : nullptr;
}

// Hands ownership to the caller: the object leaves the index and its parent's list but is not
// deleted. Erasing keeps the order, so the sorted flag stays valid.
AcObjNode* cDlgInstance::TakeFromIndex(const BaseList2D* node) {
  AcObjNode* obj = FindMirror(node);
  if (obj == nullptr) return nullptr;
  _index.erase(std::find(_index.begin(), _index.end(), obj));
  obj->Remove();
  return obj;
}

Bool cDlgInstance::CoreMessage(Int32 id, const BaseContainer&) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (id == EVENT_RESORT_ROWS) {
      SortRows();
      if (_tree != nullptr) _tree->Refresh();
    }
    return true;
  });
}

Bool cDlgInstance::Command(Int32 id, const BaseContainer& msg) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    switch (id) {
      case IDC_OK:
      case IDC_INSTANCE_OK:
        // Must come before closing, as it reads the rows the dialog owns.
        ConfirmGroups();
        Close(true);
        break;
      case IDC_CANCEL:
      case IDC_INSTANCE_CANCEL:
        Close(false);
        break;
      case IDC_INSTANCE_MENU_OBJECTS:
      case IDC_INSTANCE_MENU_INSTANCES: {
        Int32 chosen = 0;
        GetInt32(id, chosen);
        // The value in the message wins; the gadget's own value is used only when the message has
        // none.
        ApplyMenu(id, msg.GetInt32(COMMAND_ACTION_VALUE, chosen));
        if (_tree != nullptr) _tree->Refresh();
        break;
      }
      default:
        break;
    }
    return true;
  });
}

void cDlgInstance::ConfirmGroups() {
  if (_rootNode == nullptr || _groups == nullptr) return;
  const Int32 groupCount = static_cast<Int32>(_groups->size());
  for (GeListNode* child = _rootNode->GetDown(); child != nullptr; child = child->GetNext()) {
    const BaseList2D* row = dynamic_cast<const BaseList2D*>(child);
    const Int32 i = GetRowValue(row, ROW_GROUP);
    if (row == nullptr || i < 0 || i >= groupCount) continue;
    InstanceGroup& group = (*_groups)[static_cast<size_t>(i)];
    group.asObject = GetRowValue(row, ROW_OBJECT) == ROW_ON;
    group.asInstance = GetRowValue(row, ROW_INSTANCE) == ROW_ON;
    group.noUpdate = GetRowValue(row, ROW_NOUPDATE) == ROW_ON;
    // A group counts once if it is marked as object or instance; no update alone does not count.
    // The counter is added to, not reset, so its starting value is up to the caller.
    if ((group.asObject || group.asInstance) && _markedGroupCount != nullptr) ++*_markedGroupCount;
  }
}

// Applies one menu action to every row. Turning a row on in one column turns it off in the other,
// so the menus never leave it set as both object and instance.
void cDlgInstance::ApplyMenu(Int32 menu, Int32 action) {
  if (_rootNode == nullptr) return;
  // The column the menu belongs to, and the other one it excludes.
  const Int32 own = menu == IDC_INSTANCE_MENU_OBJECTS ? ROW_OBJECT : ROW_INSTANCE;
  const Int32 other = menu == IDC_INSTANCE_MENU_OBJECTS ? ROW_INSTANCE : ROW_OBJECT;
  for (GeListNode* child = _rootNode->GetDown(); child != nullptr; child = child->GetNext()) {
    BaseList2D* row = dynamic_cast<BaseList2D*>(child);
    if (row == nullptr) continue;
    // Read before the switch, because inverting needs the state from before the row is changed.
    const Bool on = GetRowValue(row, own) == ROW_ON;
    switch (action) {
      case MENU_ALL:
        SetRowValue(row, own, ROW_ON);
        SetRowValue(row, other, ROW_OFF);
        break;
      // Clears only the menu's own column; marks in the other one stay.
      case MENU_NONE:
        SetRowValue(row, own, ROW_OFF);
        break;
      case MENU_INVERT:
        SetRowValue(row, own, on ? ROW_OFF : ROW_ON);
        // A row that was off is now on and has to give up the other column; a row that was on just
        // goes off.
        if (!on) SetRowValue(row, other, ROW_OFF);
        break;
      default:
        // An unknown action ends the walk at the first row, before anything was changed.
        return;
    }
  }
}
