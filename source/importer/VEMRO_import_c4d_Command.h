// The import command 1027288, run from the plug-ins menu.
#pragma once

#include "host_plugins.h"

class cCommandPluginVEMRO : public host::CommandData {
 public:
  host::Bool Execute(host::BaseDocument* doc) override;
};
