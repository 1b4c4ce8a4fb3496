// Saving, loading and merging scene files, and the library's version text.
#include "c4d_docsave.h"

#include <cstdio>

#include "c4d_basedocument.h"
#include "c4d_guid.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"

namespace scenedoc {

namespace {

// The last version still refused: the test is "less than or equal", so 12600 is the first one
// accepted.
constexpr Int32 LAST_REFUSED_VERSION = 12599;

// Removes a file that could not be written completely, so no damaged scene is left behind.
void RemoveIncompleteFile(const Filename& name) {
  // A memory file has no path on disk, and an empty name has nothing to remove.
  if (name.IsMemoryFile() || !name.Content()) return;
#ifdef _WIN32
  UInt16* path = name.GetString().GetUtf16Copy();
  if (path) {
    _wremove(reinterpret_cast<const wchar_t*>(path));
    free(path);
  }
#else
  Char* path = name.GetString().GetCStringCopy(STRING_ENCODING_UTF8);
  if (path) {
    std::remove(path);
    MemFree(path);
  }
#endif
}

}  // namespace

// The pieces join as text, not as a sum: "20", ".", "0", "0", "4" give "20.004".
String GetVersionNumberText() {
  return String::FromInt32(20) + String(".") + String::FromInt32(0) + String::FromInt32(0) +
         String::FromInt32(4);
}

String GetVersionText() { return String("Scenedoc ") + GetVersionNumberText(); }

// Any node can be the root of the file; the HyperFile gets a document only when the node is one. A
// failed open returns early and removes nothing, while a failure after that removes the file.
Bool WriteSceneFile(BaseList2D* node, const Filename& name, Int32 /*unused*/) {
  if (!node) return false;
  BaseDocument* document =
      node->IsInstanceOf(NODETYPE_DOCUMENT) ? static_cast<BaseDocument*>(node) : nullptr;
  HyperFile* hf = NewObj<HyperFile>(document);
  if (!hf) return false;
  if (!hf->Open(SCENEFILE_IDENT, name, HYPERFILE_MODE_WRITE)) {
    DeleteObj(hf);
    return false;
  }
  const Bool written = node->Write(hf);
  // Close runs even after a failed write, and before the file is removed. Its result counts too,
  // so a file that fails only on closing is also treated as incomplete.
  const Bool closed = hf->Close();
  DeleteObj(hf);
  if (written && closed) return true;
  RemoveIncompleteFile(name);
  return false;
}

// On success the caller owns the document. Open, version and read failures all end in the same
// cleanup at the bottom.
BaseDocument* LoadDocument(const Filename& name, Int32 flags) {
  BaseDocument* document = NewObj<BaseDocument>();
  if (!document) return nullptr;
  HyperFile* hf = NewObj<HyperFile>(document);
  if (!hf) {
    FreeSceneDocument(document);
    return nullptr;
  }
  // Path, name and filter are set before reading, so they are already in place while ReadChunk
  // runs.
  document->SetDocumentPath(name.GetDirectory());
  document->SetDocumentName(name.GetFile());
  document->SetLoadFilter(flags);

  Bool ok = hf->Open(SCENEFILE_IDENT, name, HYPERFILE_MODE_READ);
  if (ok) {
    // The version can be asked for only after the file is open; a refused file is closed without
    // reading its content.
    if ((flags & SCENEFILTER_REFUSE_OLD) && hf->GetFileVersion() <= LAST_REFUSED_VERSION) {
      ok = false;
    } else if (!document->ReadChunk(hf, true)) {
      document->FlushContent();
      ok = false;
    }
    hf->Close();
  }
  DeleteObj(hf);
  if (!ok) FreeSceneDocument(document);
  return document;
}

// Loads the file as a document of its own and moves nodes across instead of copying them. Each
// loop takes the first node until its list is empty, so the Remove call is what makes it advance.
// The same flags act as load filter and as the choice of what to merge.
Bool MergeDocument(BaseDocument* document, const Filename& name, Int32 flags) {
  if (!document) return false;
  BaseDocument* loaded = LoadDocument(name, flags);
  if (!loaded) return false;

  if (flags & MERGE_MATERIALS) {
    BaseList2D* pred = nullptr;
    while (BaseList2D* material = loaded->GetFirstMaterial()) {
      material->Remove();
      // Each material gets a fresh identifier, so merging the same file twice does not produce two
      // materials with one identifier.
      Uuid id;
      CreateGuid(id);
      material->SetUuid(id);
      document->InsertMaterial(material, pred);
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
        // The predecessor stays at the last object that found a place, so the next insertion never
        // refers to a freed one.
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
  // Whatever was not moved, such as materials or objects whose flag is not set, goes away with the
  // loaded document.
  FreeSceneDocument(loaded);
  return true;
}

}  // namespace scenedoc
