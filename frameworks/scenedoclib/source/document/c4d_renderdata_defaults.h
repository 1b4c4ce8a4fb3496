// The entries a new render-settings node starts with. The container keeps insertion order and is
// saved in that order, so the order of the fill is part of the file format.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;

// Render-settings container ids the node code gives a meaning of its own.
enum : Int32 {
  RDATA_NAME_LEGACY = 5000,  // the node name as files older than format 7500 keep it
  RDATA_XRES = 5008,
  RDATA_YRES = 5009,
  RDATA_FRAMERATE = 5020,
  RDATA_VIDEOPOST_CREATE = 5300,  // plug-in id of a video post to create
  RDATA_COLORPROFILE = 28507,
  RDATA_NODELINKS = 10003,
};

// Appends the defaults to the container in their file order.
void FillRenderDataDefaults(BaseContainer& bc);

}  // namespace scenedoc
