// The names the host gives new objects: a person's new object is never nameless.
#pragma once

#include "c4d_baseobject.h"
#include "host_types.h"

namespace host {

// The host's name for a new object of the type ("Polygon", "Null", ...).
String DefaultObjectName(Int32 type);

// Installed as the library's new-object hook while a runtime exists.
void NameNewObject(scenedoc::BaseObject* object);

}  // namespace host
