/*
 * Chooses the name a new object starts with, and sets it only where the object has none yet.
 */
#include "host_object_names.h"

#include <cstring>
#include <string>

#include "c4d_docsave.h"

namespace host {

namespace {

struct KindName {
  Int32 type;
  const char* name;
};

// The kinds whose name is not their type's display name less " Object".
constexpr KindName kKindNames[] = {{5126, "Instance"}};

constexpr char kObjectSuffix[] = " Object";

}  // namespace

String DefaultObjectName(Int32 type) {
  for (const KindName& k : kKindNames)
    if (k.type == type) return String(k.name);
  const std::string name = scenedoc::GetTypeName(type);
  const size_t suffix = std::strlen(kObjectSuffix);
  // The name must be longer than the suffix, so a display name that is nothing but the suffix
  // cannot become empty. "Polygon Object" has 14 characters; less 7, "Polygon" is left.
  if (name.size() > suffix && name.compare(name.size() - suffix, suffix, kObjectSuffix) == 0)
    return String(name.substr(0, name.size() - suffix).c_str());
  return String("Object");
}

void NameNewObject(scenedoc::BaseObject* object) {
  if (object != nullptr && !object->GetName().Content()) object->SetName(DefaultObjectName(object->GetType()));
}

}  // namespace host
