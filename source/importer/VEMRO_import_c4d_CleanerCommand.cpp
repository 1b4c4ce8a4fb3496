// The cleaner command: removes empty nulls and empty polygon objects in and below the selection.
#include <vector>

#include "VEMRO_import_c4d_Cleaner.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_ToolCommands.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "host_console.h"
#include "host_documents.h"
#include "host_events.h"
#include "host_selection.h"
#include "tolvek_Console.h"

using namespace host;

namespace {

enum : Int32 { MSG_DOCUMENT_CHANGED = 5 };

Bool HasAncestorIn(const BaseObject* op, const std::vector<BaseObject*>& objects) {
  for (const BaseObject* up = op->GetUp(); up != nullptr; up = up->GetUp())
    for (const BaseObject* other : objects)
      if (other == up) return true;
  return false;
}

// A selected object below another selected one is handled by the walk of its ancestor, which may
// free it; it is dropped here so no entry points at a freed object. Repeats are dropped too.
std::vector<BaseObject*> TopmostEntries(const std::vector<BaseObject*>& selected) {
  std::vector<BaseObject*> out;
  for (BaseObject* op : selected) {
    if (op == nullptr || HasAncestorIn(op, selected)) continue;
    Bool repeated = false;
    for (const BaseObject* kept : out) repeated = repeated || kept == op;
    if (!repeated) out.push_back(op);
  }
  return out;
}

}  // namespace

Bool cCommandCleaner::Execute(BaseDocument* doc) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (doc == nullptr) return false;
    StopAllThreads();
    const std::vector<BaseObject*> entries = TopmostEntries(GetActiveObjects(doc, GETACTIVEOBJECTS_ALL));
    if (entries.empty()) return true;

    SetMousePointer(MOUSE_BUSY);
    StartUndo(doc);
    cCleaner cleaner;
    cleaner.document = doc;
    // The entry's own rule is the walk's rule for a childless object: nulls go, polygon objects go
    // when they have neither points nor polygons.
    for (BaseObject* entry : entries) cleaner.RemoveEmptyObjectsTree(entry, false, true, true);

    if (cleaner.nullsRemoved != 0 || cleaner.emptyPolygonsRemoved != 0) {
      doc->Message(MSG_DOCUMENT_CHANGED, nullptr);
      EventAdd();
    }
    SetMousePointer(MOUSE_NORMAL);
    ConsolePrint("%s", vemro::FRAME_LINE);
    ConsolePrint("Removed empty Null Objects:   %d", static_cast<int>(cleaner.nullsRemoved));
    ConsolePrint("%s", vemro::FRAME_LINE);
    EndUndo(doc);
    return true;
  });
}
