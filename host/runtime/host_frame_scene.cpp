// Framing the scene: the box around the document's points and the camera placed to take it in.
#include "host_frame_scene.h"

#include <algorithm>
#include <cmath>

#include "c4d_basedocument.h"
#include "c4d_camera.h"
#include "c4d_pointobject.h"
#include "c4d_viewpanel_basedraw.h"

namespace host {

namespace {

// Render data entries that give the frame's shape.
enum : Int32 {
  RENDER_WIDTH = 5008,
  RENDER_HEIGHT = 5009,
};

constexpr Float64 kPi = 3.14159265358979323846;

struct Box {
  Vector min{HUGE_VAL, HUGE_VAL, HUGE_VAL};
  Vector max{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  Bool empty = true;

  void Add(const Vector& p) {
    // A broken point read from a file must not throw the view into nowhere.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    min = Vector(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
    max = Vector(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    empty = false;
  }
};

// The next object of a depth-first walk; a walk, not recursion, as hierarchies from files can be
// deep.
BaseObject* NextInTree(BaseObject* op) {
  if (BaseObject* down = op->GetDown()) return down;
  for (; op != nullptr; op = op->GetUp()) {
    if (BaseObject* next = op->GetNext()) return next;
  }
  return nullptr;
}

Box SceneBox(BaseDocument* doc) {
  Box box;
  for (auto* op = dynamic_cast<BaseObject*>(doc->GetFirstObject()); op != nullptr; op = NextInTree(op)) {
    const Int32 count = scenedoc::PointObject::GetPointCountOf(op);
    const Vector* points = scenedoc::PointObject::GetPointsOf(op);
    if (count <= 0 || points == nullptr) continue;
    const Matrix global = op->GetGlobalMatrix();
    for (Int32 i = 0; i < count; ++i) box.Add(global * points[i]);
  }
  return box;
}

// The active render data, found without marking one active: framing changes only the camera.
BaseList2D* RenderDataInUse(BaseDocument* doc) {
  BaseList2D* first = doc->GetFirstRenderData();
  for (BaseList2D* rd = first; rd != nullptr; rd = rd->GetNext())
    if (rd->GetBit(scenedoc::RENDERDATA_ACTIVE_BIT)) return rd;
  return first;
}

// Half the narrower angle of view: the horizontal one of the camera, the vertical one by the
// render frame's shape, which is the frame a view shows.
Float64 HalfAngle(BaseList2D* camera, BaseDocument* doc) {
  GeData value;
  if (!camera->GetParameter(scenedoc::CAMERA_FIELD_OF_VIEW, value)) return 0.0;
  const Float64 horizontal = value.GetFloat();
  if (!(horizontal > 0.0 && horizontal < kPi)) return 0.0;
  Float64 vertical = horizontal;
  if (BaseList2D* render = RenderDataInUse(doc)) {
    const BaseContainer* data = render->GetDataInstance();
    const Float64 width = data->GetFloat(RENDER_WIDTH), height = data->GetFloat(RENDER_HEIGHT);
    if (width > 0.0 && height > 0.0 && std::isfinite(width) && std::isfinite(height))
      vertical = 2.0 * std::atan(std::tan(horizontal * 0.5) * height / width);
  }
  return 0.5 * std::min(horizontal, vertical);
}

}  // namespace

Bool FrameScene(BaseDocument* doc) {
  if (doc == nullptr) return false;
  scenedoc::BaseDraw* view = doc->GetActiveBaseDraw();
  if (view == nullptr) return false;
  auto* camera = dynamic_cast<BaseObject*>(view->GetSceneCamera());
  if (camera == nullptr) return false;
  const Box box = SceneBox(doc);
  if (box.empty) return true;
  // A camera without an angle of view or a direction has no place that frames anything.
  const Float64 half = HalfAngle(camera, doc);
  const Matrix global = camera->GetGlobalMatrix();
  const Float64 axisLength = scenedoc::Length(global.axisZ);
  if (!(half > 0.0) || !(axisLength > 0.0) || !std::isfinite(axisLength)) return true;
  const Vector direction = global.axisZ / axisLength;
  const Vector centre = (box.min + box.max) * 0.5;
  // The sphere around the box fits the cone of the narrower angle, whatever the direction.
  const Float64 radius = scenedoc::Length(box.max - box.min) * 0.5;
  const Float64 distance =
      radius > 0.0 ? radius / std::sin(half) : scenedoc::Length(centre - global.off);
  const Vector position = centre - direction * distance;
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    return true;
  // Only the position changes, so the rotation values stay exactly as they were.
  if (camera->GetUp() == nullptr) camera->SetAbsPos(position);
  else camera->SetAbsPos(scenedoc::MatrixInverse(camera->GetParentGlobalMatrix()) * position);
  return true;
}

}  // namespace host
