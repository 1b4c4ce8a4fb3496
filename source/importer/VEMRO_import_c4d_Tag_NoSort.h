// The no-sort marker tag 1028663: the sorter leaves the marked object's children in their order
// (while its switch 1000 is on) and never moves the marked object itself.
#pragma once

#include "host_plugins.h"

enum : host::Int32 {
  NOSORT_ENABLED = 1000,
};

class cTagSortPlugin : public host::TagData {
 public:
  static host::NodeData* Alloc();
  host::Bool InitTag(host::GeListNode* node, host::BaseContainer* data) override;
  host::Bool GetDDescription(host::GeListNode* node, host::Description* description,
                             host::Int32& flags, const host::DescriptionRequest& request) override;
  host::Int32 ExecuteTag(host::GeListNode* tag, host::BaseDocument* doc, host::BaseObject* op) override;
};
