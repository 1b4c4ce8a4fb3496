// Which objects of a document the user has selected. The selected state is a bit of the object's
// flag word, so it travels with saved documents as the user left it.
#pragma once

#include <vector>

#include "host_types.h"

namespace host {

enum : Int32 {
  BIT_ACTIVE = 0x2,  // flag-word bit of a selected object
};

// Flags of GetActiveObjects.
enum : Int32 {
  GETACTIVEOBJECTS_ALL = 0,    // every selected object, selected descendants of selected ones too
  GETACTIVEOBJECTS_FIRST = 1,  // only the first one (enough to tell whether there is a selection)
};

// The document's selected objects in tree order (parents before their children, depth first);
// empty without a document.
std::vector<BaseObject*> GetActiveObjects(const BaseDocument* doc, Int32 flags);
// Selects or deselects one object.
void SetObjectSelected(BaseObject* op, Bool selected);
// Selects every object of the document with the name; the number selected.
Int32 SelectObjectsByName(BaseDocument* doc, const String& name);

}  // namespace host
