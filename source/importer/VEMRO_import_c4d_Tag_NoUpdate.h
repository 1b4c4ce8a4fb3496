// The no-update marker tag 1028680: an update import keeps the marked object and its subtree.
#pragma once

#include "host_plugins.h"

class cTagUpdatePlugin : public host::TagData {
 public:
  static host::NodeData* Alloc();
  host::Int32 ExecuteTag(host::GeListNode* tag, host::BaseDocument* doc, host::BaseObject* op) override;
};
