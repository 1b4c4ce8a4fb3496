// The sorter 1027293, cleaner 1027292 and updater 1028635 commands of the plug-ins menu.
#pragma once

#include "host_plugins.h"

class cCommandSorter : public host::CommandData {
 public:
  host::Bool Execute(host::BaseDocument* doc) override;
};

class cCommandCleaner : public host::CommandData {
 public:
  host::Bool Execute(host::BaseDocument* doc) override;
};

class cCommandUpdater : public host::CommandData {
 public:
  host::Bool Execute(host::BaseDocument* doc) override;
};
