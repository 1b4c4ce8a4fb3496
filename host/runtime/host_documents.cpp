// The document list and the document loader. Documents are made by the library
// (NewSceneDocument, LoadDocument) and freed by it (FreeSceneDocument); the host only lists them
// and keeps the undo groups of each.
#include "host_documents.h"

#include <algorithm>
#include <string>

#include "c4d_basedocument.h"
#include "c4d_docsave.h"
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

namespace {

// Takes the document out of the list (another one becomes active); false when not listed.
Bool Unlist(HostRuntime* rt, BaseDocument* doc) {
  auto& docs = rt->Documents();
  auto it = std::find(docs.begin(), docs.end(), doc);
  if (it == docs.end()) return false;
  docs.erase(it);
  if (rt->ActiveDocument() == doc) rt->ActiveDocument() = docs.empty() ? nullptr : docs.front();
  return true;
}

}  // namespace

void KillDocument(BaseDocument* doc) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || doc == nullptr) return;
  if (Unlist(rt, doc)) FreeHostDocument(doc);
}

BaseDocument* LoadDocumentFile(const Filename& name, Int32 filter, String* error) {
  const Int32 flags = filter & (SCENEFILTER_LOAD_OBJECTS | SCENEFILTER_LOAD_MATERIALS);
  BaseDocument* doc = scenedoc::LoadDocument(name, flags);
  if (doc == nullptr && error != nullptr)
    *error = String("cannot load ") + name.GetString() +
             String(": the file is missing, damaged or not a scene file");
  return doc;
}

void FreeDocument(BaseDocument*& doc) {
  if (doc == nullptr) return;
  if (HostRuntime* rt = Runtime()) Unlist(rt, doc);
  FreeHostDocument(doc);
  doc = nullptr;
}

void FreeHostDocument(BaseDocument* doc) {
  if (doc == nullptr) return;
  if (HostRuntime* rt = Runtime()) rt->UndoGroups().erase(doc);
  scenedoc::FreeSceneDocument(doc);
}

BaseDocument* HostRuntime::NewDocument(Bool activate) {
  BaseDocument* doc = scenedoc::NewSceneDocument();
  if (doc == nullptr) return nullptr;
  // A list that cannot grow must not lose the document.
  try {
    _documents.push_back(doc);
  } catch (...) {
    FreeHostDocument(doc);
    throw;
  }
  if (activate) _active = doc;
  return doc;
}

void HostRuntime::FreeDocuments() {
  std::vector<BaseDocument*> documents;
  documents.swap(_documents);
  _active = nullptr;
  for (BaseDocument* doc : documents) FreeHostDocument(doc);
  _undoGroups.clear();
}

}  // namespace host
