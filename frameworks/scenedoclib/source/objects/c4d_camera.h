// CameraObjectData: the payload of camera objects. It keeps no state of its own: every setting
// lives in the object's data container. It fills the camera defaults and answers the parameters
// derived from them (angles of view, preset numbers, the equivalent focal length text, focus
// limits).
#pragma once

#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  NODETYPE_CAMERA = 5103,
  CAMERA_FOCAL_LENGTH = 500,
  CAMERA_ZOOM = 1000,
  CAMERA_PROJECTION = 1001,
  CAMERA_SENSOR_WIDTH = 1006,
  CAMERA_FIELD_OF_VIEW = 1008,
  CAMERA_TARGET_VALID = 1009,
  CAMERA_FILM_OFFSET_X = 1118,
  CAMERA_FILM_OFFSET_Y = 1119,
  CAMERA_EDITOR_MARK = 1123,
  CAMERA_SENSOR_PRESET = 1131,
  CAMERA_FOCAL_PRESET = 1132,
  CAMERA_EQUIVALENT_TEXT = 1133,
  CAMERA_APERTURE_PRESET = 1200,
  CAMERA_APERTURE = 1201,
  CAMERA_SHUTTER = 1211,
  CAMERA_SHUTTER_PRESET = 1215,
  CAMERA_ISO = 1231,
  CAMERA_ISO_PRESET = 1232,
  CAMERA_WHITE_PRESET = 1310,
  CAMERA_COLOR_TEMPERATURE = 1311,
  CAMERA_FOCUS_DISTANCE = 4201,
  CAMERA_FOCUS_SYMMETRIC = 4202,
  CAMERA_NEAR_LIMIT = 4204,
  CAMERA_FOCUS_SCALE = 4205,
  CAMERA_FAR_LIMIT = 4206,
  CAMERA_FOCUS_MODE = 4208,
  CAMERA_RENDER_FIELD_OF_VIEW = 4600,
};

class CameraObjectData : public NodeData {
 public:
  // Null when memory fails.
  static CameraObjectData* Alloc();

  // Writes the camera defaults into the owner's container; false without owner.
  Bool Init() override;
  // Derived parameters; false for ids the container answers, and without an owning object.
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;

 private:
  // The owner when it is an object, else null.
  BaseList2D* GetObjectNode() const;
};

}  // namespace scenedoc
