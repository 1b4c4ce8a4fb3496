// Saving, loading and merging scene files, and the library's version text.
#include "c4d_docsave.h"

#include <memory>

#include "c4d_basedocument.h"
#include "c4d_basefile.h"
#include "c4d_guid.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_wholefile.h"

namespace scenedoc {

namespace {

constexpr Int32 LAST_REFUSED_VERSION = 12599;

// The name as a message shows it: control characters become '?'.
String Printable(String name) {
  for (Int32 i = 0; i < name.GetLength(); ++i) {
    const UInt16 c = name.ConstCharRefAt(i);
    if (c < 0x20 || c == 0x7F) name.CharRefAt(i) = UInt16('?');
  }
  return name;
}

// The first object of the document's tree whose geometry the reader would refuse, with the
// reason; null when there is none. The walk keeps its own depth: trees may be deep.
const BaseList2D* FindUnsavableObject(const BaseDocument* document, const Char*& reason) {
  const auto fault = GetNodeKindServices().geometryFault;
  if (!fault) return nullptr;
  Int depth = 0;
  for (const GeListNode* node = document->GetFirstObject(); node;) {
    const auto* object = static_cast<const BaseList2D*>(node);
    if ((reason = fault(object)) != nullptr) return object;
    if (const GeListNode* down = node->GetDown()) {
      node = down;
      ++depth;
      continue;
    }
    while (!node->GetNext() && depth > 0) {
      node = node->GetUp();
      --depth;
    }
    node = node->GetNext();
  }
  return nullptr;
}

enum class WriteResult { Written, NotOpened, Failed };

// Writes the node into the file opened in the given mode.
WriteResult WriteSceneTo(BaseList2D* node, const Filename& name, Int32 mode) {
  // Parts of the writer answer a failed allocation by leaving something out: a save during
  // which any allocation failed has lost data and fails.
  const Int failedBefore = GetFailedAllocationCount();
  BaseDocument* document =
      node->IsInstanceOf(NODETYPE_DOCUMENT) ? static_cast<BaseDocument*>(node) : nullptr;
  // Freed also when the open or the node's writer throws.
  const auto free = [](HyperFile* file) { DeleteObj(file); };
  const std::unique_ptr<HyperFile, decltype(free)> hf(NewObj<HyperFile>(document), free);
  if (!hf) return WriteResult::Failed;
  if (!hf->Open(SCENEFILE_IDENT, name, mode)) return WriteResult::NotOpened;
  const Bool written = node->Write(hf.get());
  const Bool closed = hf->Close();
  return written && closed && GetFailedAllocationCount() == failedBefore ? WriteResult::Written
                                                                         : WriteResult::Failed;
}

}  // namespace

String GetVersionNumberText() {
  return String::FromInt32(20) + String(".") + String::FromInt32(0) + String::FromInt32(0) +
         String::FromInt32(4);
}

String GetVersionText() { return String("Scenedoc ") + GetVersionNumberText(); }

Bool WriteSceneFile(BaseList2D* node, const Filename& name, Int32 /*unused*/, String* error) {
  if (!node) return false;
  // Checked before anything is written, so that a refused save leaves no file and names the
  // object; the list writer refuses the same objects wherever they lie.
  if (node->IsInstanceOf(NODETYPE_DOCUMENT)) {
    const Char* reason = nullptr;
    if (const BaseList2D* object = FindUnsavableObject(static_cast<BaseDocument*>(node), reason)) {
      if (error) *error = String("cannot save the object \"") + Printable(object->GetName()) + String("\": it ") + String(reason);
      return false;
    }
  }
  // A memory target has no older contents to keep.
  if (name.IsMemoryFile()) return WriteSceneTo(node, name, HYPERFILE_MODE_WRITE) == WriteResult::Written;
  // The scene goes to a file beside the target first, so a save that breaks off leaves an older
  // file at the target as it was.
  const auto write = [](const Filename& temporary, void* context) {
    switch (WriteSceneTo(static_cast<BaseList2D*>(context), temporary, HYPERFILE_MODE_WRITENEW)) {
      case WriteResult::Written: return WholeFileWrite::Written;
      case WriteResult::NotOpened: return WholeFileWrite::NotOpened;
      default: return WholeFileWrite::Failed;
    }
  };
  return WriteWholeFile(name, write, node, error);
}

BaseDocument* LoadDocument(const Filename& name, Int32 flags) {
  // Readers leave out what they could not allocate: a document that lost anything that way is
  // not handed out.
  const Int failedBefore = GetFailedAllocationCount();
  BaseDocument* document = NewObj<BaseDocument>();
  if (!document) return nullptr;
  HyperFile* hf = NewObj<HyperFile>(document);
  if (!hf) {
    FreeSceneDocument(document);
    return nullptr;
  }
  document->SetDocumentPath(name.GetDirectory());
  document->SetDocumentName(name.GetFile());
  document->SetLoadFilter(flags);

  Bool ok = hf->Open(SCENEFILE_IDENT, name, HYPERFILE_MODE_READ);
  if (ok) {
    if ((flags & SCENEFILTER_REFUSE_OLD) && hf->GetFileVersion() <= LAST_REFUSED_VERSION) {
      ok = false;
    } else if (!document->ReadChunk(hf, true)) {
      document->FlushContent();
      ok = false;
    }
    hf->Close();
  }
  DeleteObj(hf);
  if (GetFailedAllocationCount() != failedBefore) ok = false;
  if (!ok) FreeSceneDocument(document);
  return document;
}

Bool MergeDocument(BaseDocument* document, const Filename& name, Int32 flags) {
  if (!document) return false;
  BaseDocument* loaded = LoadDocument(name, flags);
  if (!loaded) return false;

  if (flags & MERGE_MATERIALS) {
    BaseList2D* pred = nullptr;
    while (BaseList2D* material = loaded->GetFirstMaterial()) {
      material->Remove();
      Uuid id;
      CreateGuid(id);
      material->SetUuid(id);
      if (!document->InsertMaterial(material, pred)) {
        GeListNode* lost = material;
        FreeListNode(lost);
        continue;
      }
      pred = material;
    }
  }
  if (flags & MERGE_OBJECTS) {
    BaseList2D* pred = nullptr;
    while (BaseList2D* object = loaded->GetFirstObject()) {
      object->Remove();
      if (!document->InsertObject(object, nullptr, pred)) {
        GeListNode* lost = object;
        FreeListNode(lost);
        continue;
      }
      pred = object;
    }
  }
  BaseList2D* parent = nullptr;
  while (BaseList2D* renderData = loaded->GetFirstRenderData()) {
    renderData->Remove();
    // A node that finds no place is freed rather than left without an owner.
    if (!document->InsertRenderData(renderData, parent, nullptr)) {
      GeListNode* lost = renderData;
      FreeListNode(lost);
      continue;
    }
    parent = renderData;
  }
  while (BaseList2D* layer = loaded->GetFirstLayer()) {
    layer->Remove();
    if (!document->InsertLayer(layer, nullptr, nullptr)) {
      GeListNode* lost = layer;
      FreeListNode(lost);
    }
  }
  FreeSceneDocument(loaded);
  return true;
}

}  // namespace scenedoc
