// What the scene-file reader asks of the host while it reads: console lines, status texts,
// progress and the Esc poll. The plug-in installs an implementation over the host; without one
// the reader runs silently, which is what tests and tools want.
#pragma once

#include "c4d_string.h"
#include "scenedoc_types.h"

class cLoaderServices {
 public:
  virtual ~cLoaderServices() = default;
  // One console line.
  virtual void PrintLine(const scenedoc::String& line);
  // Status bar text of a plug-in string resource.
  virtual void SetStatusText(scenedoc::Int32 resourceId);
  // Clears the status bar and shows its spinner.
  virtual void ClearStatus();
  virtual void SetStatusPercent(scenedoc::Int32 part, scenedoc::Int32 whole);
  // True when the user pressed Esc and confirmed the cancel.
  virtual scenedoc::Bool CheckUserBreak();
};

// Shared instance whose operations do nothing.
cLoaderServices* SilentLoaderServices();
