// The host's command that frames the scene in the active view.
#pragma once

#include "host_types.h"

namespace host {

// Moves the camera of the document's active view onto the line through the centre of the box
// around every object's points, along the camera's own direction, at the distance where that box
// fits the view's angle of view. A document without points, or a camera without an angle of view
// or a direction, leaves the camera where it is. False without an active view or camera.
Bool FrameScene(BaseDocument* doc);

}  // namespace host
