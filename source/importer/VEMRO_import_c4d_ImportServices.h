// What the reader asks of the host during an import: console lines, status texts, progress and
// the Esc poll, over the host's console and status bar.
#pragma once

#include "VEMRO_import_c4d_LoaderServices.h"

class cHostLoaderServices : public cLoaderServices {
 public:
  void PrintLine(const scenedoc::String& line) override;
  void SetStatusText(scenedoc::Int32 resourceId) override;
  void ClearStatus() override;
  void SetStatusPercent(scenedoc::Int32 part, scenedoc::Int32 whole) override;
  scenedoc::Bool CheckUserBreak() override;
};
