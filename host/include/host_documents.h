// The host's document list and its undo record.
#pragma once

#include "host_types.h"

namespace host {

BaseDocument* GetActiveDocument();
// The first document of the list and the one after doc; null at the end.
BaseDocument* GetFirstDocument();
BaseDocument* GetNextDocument(BaseDocument* doc);
// Adds a document to the list; the host owns it from then on.
void InsertBaseDocument(BaseDocument* doc);
void SetActiveDocument(BaseDocument* doc);
// Removes a document from the list and frees it.
void KillDocument(BaseDocument* doc);

// Undo kinds.
enum : Int32 {
  UNDOTYPE_CHANGE = 40,
  UNDOTYPE_NEW = 44,
  UNDOTYPE_DELETE = 45,
};
Bool StartUndo(BaseDocument* doc);
Bool AddUndo(BaseDocument* doc, Int32 type, void* node);
Bool EndUndo(BaseDocument* doc);

}  // namespace host
