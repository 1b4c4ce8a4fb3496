// The node plug-in 1028632 whose nodes carry the entries of the instance dialog's tree.
#pragma once

#include "host_plugins.h"

class cObjectNode : public host::NodeData {
 public:
  static host::NodeData* Alloc();
};
