// The host's document list, its document loader and its undo record. Documents are the scene
// document library's own; the host owns every document in its list and frees it with the
// library when it is killed or when the host goes away.
#pragma once

#include "host_types.h"

namespace host {

BaseDocument* GetActiveDocument();
// The first document of the list and the one after doc; null at the end.
BaseDocument* GetFirstDocument();
BaseDocument* GetNextDocument(BaseDocument* doc);
// Adds a document to the list; the host owns it from then on.
void InsertBaseDocument(BaseDocument* doc);
// Only a listed document can become active.
void SetActiveDocument(BaseDocument* doc);
// Removes a document from the list and frees it.
void KillDocument(BaseDocument* doc);

// Scene filter flags of LoadDocumentFile: what is read of the file.
enum : Int32 {
  SCENEFILTER_LOAD_OBJECTS = 0x1,
  SCENEFILTER_LOAD_MATERIALS = 0x2,
};

// Loads a scene file as a new document that is not put in the list; the caller owns it and
// frees it with FreeDocument. Null when the file is missing, damaged or refused; error (when
// given) then receives a readable reason.
BaseDocument* LoadDocumentFile(const Filename& name, Int32 filter, String* error = nullptr);
// Frees a document the caller owns; a listed document is taken out of the list first. The
// pointer becomes null.
void FreeDocument(BaseDocument*& doc);

// Undo kinds.
enum : Int32 {
  UNDOTYPE_CHANGE = 40,  // a node about to change (children reordered, values set)
  UNDOTYPE_NEW = 44,     // a node just inserted
  UNDOTYPE_DELETE = 45,  // a node about to be removed
};
// Opens an undo group on the document; an earlier group left open is closed first. False for a
// null document.
Bool StartUndo(BaseDocument* doc);
// Records one step in the document's open group; false without an open group, without a node or
// for an unknown kind.
Bool AddUndo(BaseDocument* doc, Int32 type, BaseList2D* node);
// Closes the document's open group; false when none is open.
Bool EndUndo(BaseDocument* doc);

}  // namespace host
