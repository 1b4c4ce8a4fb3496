// The importer-null marker tag 1028593: hidden from the user, put on every group null an import
// creates and removed from the whole imported tree when the import ends.
#pragma once

#include "host_plugins.h"

class cTagNewNullPlugin : public host::TagData {
 public:
  static host::NodeData* Alloc();
  host::Int32 ExecuteTag(host::GeListNode* tag, host::BaseDocument* doc, host::BaseObject* op) override;
};
