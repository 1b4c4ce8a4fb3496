// The sorter command: sorts the subtrees of the selected objects and the selected objects among
// themselves.
#include <vector>

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Sort.h"
#include "VEMRO_import_c4d_ToolCommands.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "host_console.h"
#include "host_documents.h"
#include "host_events.h"
#include "host_resources.h"
#include "host_selection.h"
#include "tolvek_HostWrappers.h"

using namespace host;

namespace {

enum : Int32 {
  MSG_DOCUMENT_CHANGED = 5,
  EVENT_OBJECTS_MOVED = 1701080438,  // 'edmv'
};

// 0 or the first error of sorting the entry's subtree and then its children.
Int32 SortEntry(cSort& sorter, BaseObject* entry) {
  for (BaseObject* child = entry->GetDown(), *next = nullptr; child != nullptr; child = next) {
    next = child->GetNext();
    const Int32 code = sorter.SortTree(child);
    if (code != 0) return code;
  }
  return sorter.SortChildren(entry);
}

}  // namespace

Bool cCommandSorter::Execute(BaseDocument* doc) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (doc == nullptr) return false;
    // Host threads may be reading the object tree that is about to be relinked.
    StopAllThreads();
    // With onlyMarked false, any object without the no-sort tag may move, whether or not it
    // carries the importer-null marker.
    cSort sorter(doc, false);
    const std::vector<BaseObject*> entries = GetActiveObjects(doc, GETACTIVEOBJECTS_ALL);
    // An empty selection counts as success and leaves before the pointer and the undo step are
    // touched.
    if (entries.empty()) return true;

    SetMousePointer(MOUSE_BUSY);
    StartUndo(doc);
    for (BaseObject* entry : entries) {
      if (entry == nullptr) continue;
      // Must come before SortEntry, which already moves objects below the entry.
      AddUndoChange(doc, entry);
      const Int32 code = SortEntry(sorter, entry);
      // The error code doubles as the id of its message string, so 10037 loads string 10037. The
      // loop then goes on with the next entry.
      if (code != 0) MessageBoxError(GeLoadString(code));
    }
    if (entries.size() > 1) {
      // Runs after the subtrees are done: entries with different parents give only a warning, and
      // the sorting below them stays.
      const Int32 code = sorter.SortSelection(entries, true);
      if (code != 0) MessageBoxWarning(GeLoadString(code));
    }
    SpecialEventAdd(EVENT_OBJECTS_MOVED);
    doc->Message(MSG_DOCUMENT_CHANGED, nullptr);
    EventAdd();
    SetMousePointer(MOUSE_NORMAL);
    EndUndo(doc);
    return true;
  });
}
