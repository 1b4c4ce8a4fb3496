// cCamera: cameras, their targets and the active camera.
#include "VEMRO_import_c4d_Camera.h"

#include <cmath>

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Progress.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_viewpanel_basedraw.h"
#include "host_console.h"
#include "host_documents.h"
#include "host_events.h"
#include "host_resources.h"
#include "host_views.h"

using namespace host;

namespace {
enum : Int32 {
  STATUS_CAMERAS = 10906,
  IDS_CAMERAS_NULL = 13001,
  IDS_TARGET_SUFFIX = 13005,
  CAMERA_PROJECTION = 1001,
  CAMERA_FOCUS = 500,
  CAMERA_APERTURE = 1006,
  TARGET_LINK = 1001,
  VIEW_CAMERA_MODE = 1018,  // a view takes a scene camera only while this is 0
};
// FocalLength computes with this width and SetupCamera writes the same one to the camera; the two
// must agree, or the imported field of view changes.
constexpr Float64 kAperture = 36.0;
constexpr Float64 kPi = 3.141592653589793;
constexpr Float64 kMinAngle = 1e-6;
}  // namespace

cCamera::cCamera(cLoader* loader, cAttrib* attrib, cParameters* parameters)
    : _attrib(attrib), _parameters(parameters), _loader(loader) {}

// Turns a view angle in radians into a focal length, half the aperture over the tangent of half
// the angle: for pi/2 the tangent is 1 and the result 36 / 2 = 18.
Float64 cCamera::FocalLength(Float64 fov) {
  // Written as a negated comparison so that NaN, which fails every comparison, is also replaced.
  // Zero would divide by zero.
  if (!(fov > kMinAngle)) fov = kMinAngle;
  if (fov > kPi - kMinAngle) fov = kPi - kMinAngle;
  return kAperture / (2.0 * std::tan(fov * 0.5));
}

Int32 cCamera::CreateCameras() {
  const std::vector<CameraRecord>& cameras = _loader->Cameras();
  if (!_parameters->importCameras || cameras.empty()) return 0;
  StatusSetText(GeLoadString(STATUS_CAMERAS));
  const String name = GeLoadString(IDS_CAMERAS_NULL);
  if (!name.Content()) return BUILD_ERROR_RESOURCE;
  BaseObject* group = _attrib->GetGroupNull(name, _parameters->rootObject);
  if (group == nullptr) return BUILD_ERROR_CAMERA_GROUP;
  // A tagged group is left as it is: no camera is created, and the caller gets 0 as for success.
  if (cAttrib::HasNoUpdateTag(group)) return 0;
  _attrib->SetNoSortTag(group, true);
  const Int32 count = static_cast<Int32>(cameras.size());
  for (Int32 i = 0; i < count; ++i) {
    // Goes from the last record to the first, since SetupCamera inserts each camera as its
    // parent's first child: with three records the order is 2, 1, 0, which leaves record 0 in
    // front.
    const Int32 code = CreateCamera(group, count - 1 - i);
    if (code != 0) return code;
    if (CheckUserBreak()) return BUILD_CANCELLED;
    SetStatusPercent(i, count);
  }
  StatusClear();
  return 0;
}

Int32 cCamera::CreateCamera(BaseObject* parent, Int32 index) {
  const CameraRecord& c = _loader->Cameras()[static_cast<size_t>(index)];
  const std::vector<CameraSetRecord>& sets = _loader->CameraSets();
  // The set index is the record's; one outside the sets places the camera in the group itself.
  if (c.value >= 0 && c.value < static_cast<Int32>(sets.size())) {
    const CameraSetRecord& set = sets[static_cast<size_t>(c.value)];
    parent = _attrib->GetChildNull(set.name, parent, set.nameBytes);
    if (parent == nullptr) return BUILD_ERROR_GROUP_NULL;
    // Skips this camera only; CreateCameras goes on with the next record.
    if (cAttrib::HasNoUpdateTag(parent)) return 0;
  }
  BaseObject* camera = BaseObject::Alloc(ID_OBJECT_CAMERA);
  if (camera == nullptr) return BUILD_ERROR_CAMERA_OBJECT;
  String name = c.name;
  if (_loader->GetVersion() >= SCENE_VERSION_220 && c.nameNumber != 0)
    name = name + _parameters->joinedSeparator + cAttrib::IntToString(c.nameNumber);
  camera->SetName(name);
  BaseObject* target = _attrib->GetPositionedNull(
      name + _parameters->joinedSeparator + GeLoadString(IDS_TARGET_SUFFIX), parent, c.target);
  if (target == nullptr) {
    // The camera is in no document yet, so it is still owned here and must be freed. Once
    // SetupCamera has inserted it, the scene owns it, which is why the failure return below frees
    // nothing.
    BaseObject::Free(camera);
    return BUILD_ERROR_TARGET_NULL;
  }
  const Int32 code = SetupCamera(camera, parent, target, index);
  if (code != 0) return code;
  // Compares the record's own name, without the number joined on above. Where several records
  // match, the last one processed, the one with the lowest index, stays the view's camera.
  if (IsCameraNamed(c, String("ACCamera_0"))) MakeActiveCamera(camera);
  return 0;
}

Bool cCamera::IsCameraNamed(const CameraRecord& camera, const String& text) {
  return camera.name == text;
}

Int32 cCamera::SetupCamera(BaseObject* camera, BaseObject* parent, BaseObject* target,
                           Int32 index) {
  const CameraRecord& c = _loader->Cameras()[static_cast<size_t>(index)];
  Vector position = c.eye;
  if (_parameters->centerAtOrigin) position = position - _parameters->center;
  camera->SetRelPos(position);
  // Only the bank is set as rotation; the viewing direction is left to the target tag made below.
  camera->SetRelRot(Vector(0.0, 0.0, -c.bankAngle));
  BaseContainer* data = camera->GetDataInstance();
  data->SetInt32(CAMERA_PROJECTION, 0);
  data->SetFloat(CAMERA_FOCUS, FocalLength(c.viewAngle));
  data->SetFloat(CAMERA_APERTURE, kAperture);
  _attrib->InsertFirstChild(camera, parent);
  EventAdd();
  BaseTag* tag = camera->MakeTag(ID_TAG_TARGET);
  if (tag == nullptr) return BUILD_ERROR_TARGET_TAG;
  tag->GetDataInstance()->SetLink(TARGET_LINK, target);
  return 0;
}

void cCamera::MakeActiveCamera(BaseObject* camera) {
  // The active view of the host's active document, which need not be the one imported into.
  BaseDocument* doc = GetActiveDocument();
  if (doc == nullptr) return;
  scenedoc::BaseDraw* view = doc->GetActiveBaseDraw();
  if (view == nullptr || TestViewBreak(view)) return;
  GeData mode;
  // The type is checked before the value is read, so a view that does not report an integer mode
  // keeps its present camera.
  if (view->GetParameter(VIEW_CAMERA_MODE, mode) && mode.GetType() == scenedoc::GeDataType::Int32 &&
      mode.GetInt32() == 0) {
    view->SetSceneCamera(camera);
  }
}
