// The host's command that frames the scene in the active view.
#pragma once

#include "host_types.h"

namespace host {

// Moves the camera of the document's active view onto the line through the centre of the box
// around what the view shows (the points of every object not hidden in the editor, and those an
// instance shows of its reference, through the instance's matrix), along the camera's own
// direction, at the distance where the sphere around that box fits the narrower angle of view. A
// document without points, or a camera without an angle of view or a direction, leaves the
// camera where it is. False without an active view or camera, or when out of memory.
Bool FrameScene(BaseDocument* doc);

}  // namespace host
