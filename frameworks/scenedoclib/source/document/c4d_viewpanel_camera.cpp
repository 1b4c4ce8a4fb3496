// The camera a view owns.
#include "c4d_viewpanel_camera.h"

#include "c4d_memory.h"

namespace scenedoc {

EditorCamera* EditorCamera::Alloc() {
  EditorCamera* camera = NewObj<EditorCamera>();
  if (!camera) return nullptr;
  Bool known = false;
  NodeData* payload = BaseObject::AllocPayload(NODETYPE_CAMERA, known);
  if (!payload) {
    DeleteObj(camera);
    return nullptr;
  }
  // Attached before Init, so the payload is initialised with its camera in place; the failure path
  // below then deletes the camera alone.
  camera->SetNodeData(payload);
  if (!payload->Init()) {
    DeleteObj(camera);
    return nullptr;
  }
  return camera;
}

}  // namespace scenedoc
