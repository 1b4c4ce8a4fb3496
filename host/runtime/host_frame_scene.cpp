// Framing the scene: the box around what the view shows and the camera placed to take it in.
#include "host_frame_scene.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_camera.h"
#include "c4d_memory.h"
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

// Editor visibility (object parameter 901): on, off, or any other value for as its parent.
enum : Int32 {
  EDITOR_VISIBILITY = 901,
  MODE_ON = 0,
  MODE_OFF = 1,
};
// An instance object and the link to the object it shows.
enum : Int32 {
  OBJECT_INSTANCE = 5126,
  INSTANCE_LINK = 1001,
};
// Instances may show instances, also of themselves, and a document from a file may nest or
// repeat them without end: how deep they are followed, and how many objects and points seen
// through instances are taken before the rest is left out.
constexpr Int32 kInstanceDepth = 16;
constexpr Int64 kInstanceWork = Int64(1) << 26;

Bool HiddenInEditor(BaseObject* op, Bool parentHidden) {
  GeData mode;
  const Int32 m = op->GetParameter(EDITOR_VISIBILITY, mode) ? mode.GetInt32() : MODE_ON;
  return m == MODE_OFF || (m != MODE_ON && parentHidden);
}

// The box around what the view shows: the points of every object not hidden in the editor, and
// through each such instance the objects of its reference, placed by the instance.
class SceneBox {
 public:
  explicit SceneBox(BaseDocument* doc) : _doc(doc) {}

  Box Measure() {
    Walk(dynamic_cast<BaseObject*>(_doc->GetFirstObject()), nullptr, 0);
    // Instances found on the way add their references here, so this runs until none is left.
    for (size_t i = 0; i < _shown.size() && _work < kInstanceWork; ++i) {
      const Shown s = _shown[i];
      Walk(s.reference, &s.place, s.depth);
    }
    return _box;
  }

 private:
  // A reference seen through an instance: place takes the reference's global space into the
  // world.
  struct Shown {
    BaseObject* reference;
    Matrix place;
    Int32 depth;
  };

  // Depth first, as a walk rather than recursion: hierarchies from files can be deep. Without a
  // place, the whole object list; with one, the reference and its children, the reference itself
  // shown whatever its own visibility, as an instance shows a hidden original.
  void Walk(BaseObject* top, const Matrix* place, Int32 depth) {
    std::vector<Bool> above;  // whether the parent of each level is hidden
    Bool parentHidden = false;
    for (BaseObject* op = top; op != nullptr;) {
      const Bool hidden = !(place != nullptr && op == top) && HiddenInEditor(op, parentHidden);
      if (!hidden) Take(op, place, depth);
      if (BaseObject* down = op->GetDown()) {
        above.push_back(parentHidden);
        parentHidden = hidden;
        op = down;
        continue;
      }
      for (;;) {
        if (above.empty() && place != nullptr) return;
        if (BaseObject* next = op->GetNext()) {
          op = next;
          break;
        }
        if (above.empty()) return;
        op = op->GetUp();
        parentHidden = above.back();
        above.pop_back();
      }
    }
  }

  void Take(BaseObject* op, const Matrix* place, Int32 depth) {
    if (place != nullptr && ++_work > kInstanceWork) return;
    const Int32 count = scenedoc::PointObject::GetPointCountOf(op);
    const Vector* points = scenedoc::PointObject::GetPointsOf(op);
    const Bool hasPoints = count > 0 && points != nullptr;
    BaseObject* reference = nullptr;
    if (op->GetType() == OBJECT_INSTANCE && depth < kInstanceDepth) {
      reference = dynamic_cast<BaseObject*>(op->GetDataInstance()->GetLink(INSTANCE_LINK));
      if (reference != nullptr && reference->GetDocument() != _doc) reference = nullptr;
    }
    // A global matrix costs a walk up the tree: only for what needs one.
    if (!hasPoints && reference == nullptr) return;
    const Matrix global = place != nullptr ? *place * op->GetGlobalMatrix() : op->GetGlobalMatrix();
    if (hasPoints) {
      if (place != nullptr) _work += count;
      for (Int32 i = 0; i < count; ++i) _box.Add(global * points[i]);
    }
    if (reference != nullptr)
      _shown.push_back({reference, global * scenedoc::MatrixInverse(reference->GetGlobalMatrix()), depth + 1});
  }

  BaseDocument* _doc;
  Box _box;
  std::vector<Shown> _shown;
  Int64 _work = 0;
};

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
  Box box;
  try {
    box = SceneBox(doc).Measure();
  } catch (const std::bad_alloc&) {
    // The camera stays; the action the command runs in must see that memory ran out.
    scenedoc::NoteFailedAllocation();
    return false;
  }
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
