/*
 * Answers both lookups by walking one level of siblings and comparing names. Nothing is cached, so
 * each call sees the document as it is then, and objects nested deeper are not found.
 */
#include "VEMRO_import_c4d_ImportScene.h"

#include "VEMRO_import_c4d_Ids.h"
#include "c4d_baseobject.h"
#include "host_resources.h"

namespace {

constexpr host::Int32 kNullObject = 5140;

}  // namespace

host::BaseObject* cImportScene::FindGroupNull(host::Int32 resourceId) {
  if (_root == nullptr) return nullptr;
  const host::String name = host::GeLoadString(resourceId);
  // An empty name would otherwise match an unnamed null.
  if (!name.Content()) return nullptr;
  for (host::BaseObject* op = _root->GetDown(); op != nullptr; op = op->GetNext())
    if (op->GetType() == kNullObject && op->GetName().Compare(name) == 0) return op;
  return nullptr;
}

host::Bool cImportScene::FindObject(host::BaseObject* group, const host::String& name,
                                    host::Bool* noUpdate) {
  if (group == nullptr) return false;
  for (host::BaseObject* op = group->GetDown(); op != nullptr; op = op->GetNext()) {
    // The first object of that name decides; noUpdate stays unwritten when none matches.
    if (op->GetName().Compare(name) != 0) continue;
    if (noUpdate != nullptr) *noUpdate = op->GetTag(vemro::ID_NOUPDATE_TAG) != nullptr;
    return true;
  }
  return false;
}
