// The index tables' view of an earlier import during an update: the group nulls below the root
// and the objects in them, looked up in the host document.
#pragma once

#include "VEMRO_import_c4d_Memory.h"
#include "host_types.h"

class cImportScene : public cInstanceScene {
 public:
  explicit cImportScene(host::BaseObject* root) : _root(root) {}
  // The first null child of the root named by the resource string.
  host::BaseObject* FindGroupNull(host::Int32 resourceId) override;
  // An object of that name directly in the group; noUpdate tells whether it carries the
  // no-update tag.
  host::Bool FindObject(host::BaseObject* group, const host::String& name,
                        host::Bool* noUpdate) override;

 private:
  host::BaseObject* _root;
};
