// EditorCamera: the camera object a view owns and looks through when no scene camera is linked.
// It is a camera object (type 5103) with the camera payload, made with the camera defaults.
#pragma once

#include "c4d_baseobject.h"
#include "c4d_camera.h"
#include "scenedoc_types.h"

namespace scenedoc {

class EditorCamera : public BaseObject {
 public:
  // Files keep the camera's settings in its view, not the camera as a node.
  EditorCamera() : BaseObject(NODETYPE_CAMERA) { GetAliasGoal()->SetOutsideFiles(); }
  ~EditorCamera() override = default;

  // A camera with its payload initialised; null when either cannot be made.
  static EditorCamera* Alloc();
};

}  // namespace scenedoc
