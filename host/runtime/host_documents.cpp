// The document list and the undo record. Documents are made by the caller (the runner, a
// plug-in) with the library's NewSceneDocument; the host lists them and frees those it kills
// (through the runtime's document freer when one is set, else with FreeSceneDocument).
#include "host_documents.h"

#include <algorithm>

#include "c4d_basedocument.h"
#include "host_runtime_internal.h"

namespace host {

BaseDocument* GetActiveDocument() {
  HostRuntime* rt = Runtime();
  return rt != nullptr ? rt->ActiveDocument() : nullptr;
}

BaseDocument* GetFirstDocument() {
  HostRuntime* rt = Runtime();
  return (rt != nullptr && !rt->Documents().empty()) ? rt->Documents().front() : nullptr;
}

BaseDocument* GetNextDocument(BaseDocument* doc) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return nullptr;
  auto& docs = rt->Documents();
  auto it = std::find(docs.begin(), docs.end(), doc);
  if (it == docs.end() || ++it == docs.end()) return nullptr;
  return *it;
}

void InsertBaseDocument(BaseDocument* doc) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || doc == nullptr) return;
  auto& docs = rt->Documents();
  if (std::find(docs.begin(), docs.end(), doc) == docs.end()) docs.push_back(doc);
}

void SetActiveDocument(BaseDocument* doc) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || doc == nullptr) return;
  auto& docs = rt->Documents();
  if (std::find(docs.begin(), docs.end(), doc) != docs.end()) rt->ActiveDocument() = doc;
}

void KillDocument(BaseDocument* doc) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || doc == nullptr) return;
  auto& docs = rt->Documents();
  auto it = std::find(docs.begin(), docs.end(), doc);
  if (it == docs.end()) return;
  docs.erase(it);
  if (rt->ActiveDocument() == doc) rt->ActiveDocument() = docs.empty() ? nullptr : docs.front();
  FreeHostDocument(doc);
}

void FreeHostDocument(BaseDocument* doc) {
  HostRuntime* rt = Runtime();
  if (rt != nullptr && rt->DocumentFreer()) {
    rt->DocumentFreer()(doc);
    return;
  }
  scenedoc::FreeSceneDocument(doc);
}

namespace {

Bool RecordUndo(BaseDocument* doc, Int32 type, void* node) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || doc == nullptr) return false;
  rt->Records().undo.push_back({doc, type, node});
  return true;
}

}  // namespace

Bool StartUndo(BaseDocument* doc) { return RecordUndo(doc, 0, nullptr); }
Bool AddUndo(BaseDocument* doc, Int32 type, void* node) {
  return node != nullptr && RecordUndo(doc, type, node);
}
Bool EndUndo(BaseDocument* doc) { return RecordUndo(doc, -1, nullptr); }

}  // namespace host
