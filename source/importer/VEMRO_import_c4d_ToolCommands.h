// The sorter 1027293, cleaner 1027292 and updater 1028635 commands of the plug-ins menu.
#pragma once

#include "host_plugins.h"

// Enabled while the document has a selected object.
host::Int32 SelectionCommandState(host::BaseDocument* doc);

class cCommandSorter : public host::CommandData {
 public:
  host::Bool Execute(host::BaseDocument* doc) override;
  host::Int32 GetState(host::BaseDocument* doc) override { return SelectionCommandState(doc); }
};

class cCommandCleaner : public host::CommandData {
 public:
  host::Bool Execute(host::BaseDocument* doc) override;
  host::Int32 GetState(host::BaseDocument* doc) override { return SelectionCommandState(doc); }
};

class cCommandUpdater : public host::CommandData {
 public:
  host::Bool Execute(host::BaseDocument* doc) override;
};
