// Opens the manual that comes with the plug-in in the web browser.
#pragma once

#include "host_plugins.h"

// File name of the manual in the plug-in's folder.
constexpr const char* MANUAL_FILE_NAME = "ArchiCAD-C4D_Manual.htm";

class cOpenHelp : public host::CommandData {
 public:
  // The document is not used. A missing manual gives a warning box; always true.
  host::Bool Execute(host::BaseDocument* doc) override;
};
