// Undo groups. A plug-in wraps each change of a document in StartUndo ... EndUndo and records
// the nodes it inserts, removes or changes in between. This host does not undo anything; it keeps
// the groups per document so that what a command recorded, and whether its groups were closed,
// can be checked.

#include "c4d_baselist2d.h"
#include "host_documents.h"
#include "host_runtime_internal.h"

namespace host {

namespace {

UndoGroup* OpenGroup(HostRuntime* rt, BaseDocument* doc) {
  auto it = rt->UndoGroups().find(doc);
  if (it == rt->UndoGroups().end() || it->second.empty() || !it->second.back().open)
    return nullptr;
  return &it->second.back();
}

Bool KnownUndoType(Int32 type) {
  return type == UNDOTYPE_CHANGE || type == UNDOTYPE_NEW || type == UNDOTYPE_DELETE;
}

}  // namespace

Bool StartUndo(BaseDocument* doc) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || doc == nullptr) return false;
  // A run that failed half way may never have closed its group; it ends where the next begins.
  if (UndoGroup* open = OpenGroup(rt, doc)) {
    open->open = false;
    open->leftOpen = true;
  }
  rt->UndoGroups()[doc].emplace_back();
  rt->Records().undo.push_back({doc, 0, nullptr});
  return true;
}

Bool AddUndo(BaseDocument* doc, Int32 type, BaseList2D* node) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || doc == nullptr || node == nullptr || !KnownUndoType(type)) return false;
  UndoGroup* group = OpenGroup(rt, doc);
  if (group == nullptr) return false;
  UndoStep step;
  step.type = type;
  step.node = node;
  step.name = node->GetName();
  step.nodeType = node->GetType();
  group->steps.push_back(step);
  rt->Records().undo.push_back({doc, type, node});
  return true;
}

Bool EndUndo(BaseDocument* doc) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || doc == nullptr) return false;
  UndoGroup* group = OpenGroup(rt, doc);
  if (group == nullptr) return false;
  group->open = false;
  rt->Records().undo.push_back({doc, -1, nullptr});
  return true;
}

}  // namespace host
