// The parameters a camera derives from its container: angles of view, preset numbers, the
// equivalent focal length text and the focus limits. Values come from files, so every division
// is guarded: a derivation that would not give a finite number leaves things as they are.
#include <cmath>

#include "c4d_baselist2d.h"
#include "c4d_basedocument.h"
#include "c4d_basetag.h"
#include "c4d_camera.h"
#include "c4d_gedata.h"
#include "c4d_parameterpath.h"
#include "c4d_string.h"

namespace scenedoc {

namespace {

struct Preset {
  Int32 number;
  Float64 value;
};

struct PresetTable {
  Int32 id;          // the preset parameter
  Int32 valueId;     // the container value it stands for
  Float64 tolerance;
  const Preset* presets;
  Int32 count;
};

const Preset kSensor[] = {{1, 4.8}, {2, 9.6}, {3, 36}, {4, 22}, {5, 52.5}};
const Preset kFocal[] = {{1, 15}, {2, 25}, {3, 36}, {4, 50}, {5, 80}, {6, 135}, {7, 300}};
const Preset kAperture[] = {{1, 1.0},  {2, 1.1},  {3, 1.2},  {4, 1.4},  {5, 1.6},  {6, 1.8},  {7, 2.0},
                            {8, 2.2},  {9, 2.5},  {10, 2.8}, {11, 3.2}, {12, 3.5}, {13, 4.0}, {14, 4.5},
                            {15, 5.0}, {16, 5.6}, {17, 6.3}, {18, 7.1}, {19, 8.0}, {20, 9.0}, {21, 10},
                            {22, 11},  {23, 13},  {24, 14},  {25, 16},  {26, 18},  {27, 20},  {28, 22}};
const Preset kShutter[] = {{1, 0.001},     {2, 0.002},     {3, 0.004}, {4, 0.008}, {5, 1.0 / 60.0},
                           {6, 1.0 / 30.0}, {7, 1.0 / 15.0}, {8, 0.125}, {9, 0.25},  {11, 1},
                           {12, 2},         {13, 4},         {14, 8},     {15, 15},   {16, 30}};
const Preset kIso[] = {{1, 50}, {2, 100}, {3, 200}, {4, 400}, {5, 800}, {6, 1600}, {7, 3200}, {8, 6400}};
const Preset kWhite[] = {{1, 2000}, {2, 3000}, {3, 4500}, {4, 5500}, {5, 6500}, {6, 7500}, {7, 9000}};

template <size_t N>
constexpr Int32 PresetCount(const Preset (&)[N]) {
  return static_cast<Int32>(N);
}

const PresetTable kPresetTables[] = {
    {CAMERA_SENSOR_PRESET, CAMERA_SENSOR_WIDTH, 0.001, kSensor, PresetCount(kSensor)},
    {CAMERA_FOCAL_PRESET, CAMERA_FOCAL_LENGTH, 0.001, kFocal, PresetCount(kFocal)},
    {CAMERA_APERTURE_PRESET, CAMERA_APERTURE, 0.001, kAperture, PresetCount(kAperture)},
    {CAMERA_SHUTTER_PRESET, CAMERA_SHUTTER, 0.0001, kShutter, PresetCount(kShutter)},
    {CAMERA_ISO_PRESET, CAMERA_ISO, 0.001, kIso, PresetCount(kIso)},
    {CAMERA_WHITE_PRESET, CAMERA_COLOR_TEMPERATURE, 0.001, kWhite, PresetCount(kWhite)},
};

const PresetTable* FindPresetTable(Int32 id) {
  for (const PresetTable& table : kPresetTables)
    if (table.id == id) return &table;
  return nullptr;
}

// Render data entries the render angle of view depends on.
enum : Int32 {
  RENDERDATA_PIXEL_ASPECT = 6006,
  RENDERDATA_ASPECT_MODE = 5033,
  RENDERDATA_ASPECT_FREE = 1150,
};

// The factor between the editor's and the render's angle of view.
Float64 RenderAspectFactor(BaseList2D* node) {
  BaseDocument* document = node->GetDocument();
  BaseList2D* renderData = document ? document->GetActiveRenderData() : nullptr;
  if (!renderData) return 1.0;
  const BaseContainer* data = renderData->GetDataInstance();
  if (data->GetInt32(RENDERDATA_ASPECT_MODE) == RENDERDATA_ASPECT_FREE) return 1.0;
  const Float64 aspect = data->GetFloat(RENDERDATA_PIXEL_ASPECT);
  // A zero or broken aspect from a file would make the angle meaningless.
  if (!(aspect > 0.0) || !std::isfinite(aspect)) return 1.0;
  return 1.0 / aspect;
}

// The angle of view of sensor width w at focal length f; false when f gives none.
Bool AngleOfView(Float64 w, Float64 f, Float64 factor, Float64& angle) {
  if (!(f > 0.0)) return false;
  angle = 2.0 * std::atan(0.5 * w / f * factor);
  return true;
}

// The focal length that gives the angle of view; false for angles that give none.
Bool FocalForAngle(Float64 w, Float64 angle, Float64 factor, Float64& f) {
  if (!(angle * 0.5 > 0.0)) return false;
  const Float64 t = std::tan(angle * 0.5);
  if (!(t > 0.0)) return false;
  f = 0.5 * w / t * factor;
  return std::isfinite(f);
}

// Near and far focus limits from the focus settings, for perspective cameras with a focus mode.
void DeriveFocusLimits(BaseContainer* data) {
  if (data->GetInt32(CAMERA_PROJECTION) != 0 || data->GetInt32(CAMERA_FOCUS_MODE) == 0) return;
  const Float64 w = data->GetFloat(CAMERA_SENSOR_WIDTH);
  const Float64 f = data->GetFloat(CAMERA_FOCAL_LENGTH);
  const Float64 s = data->GetFloat(CAMERA_FOCUS_SCALE);
  const Float64 g = data->GetFloat(CAMERA_FOCUS_DISTANCE);
  const Float64 l = data->GetInt32(CAMERA_FOCUS_MODE) == 1 ? 30.0 : 23.0;
  if (f == 0.0) return;
  const Float64 k = w / f * s;
  Float64 nearLimit = 0.0;
  Float64 farLimit = 0.0;
  if (data->GetInt32(CAMERA_FOCUS_SYMMETRIC) != 0) {
    if (g == 0.0) return;
    const Float64 e = k * s / ((k / (2.0 * l) / g + 1.0) * (2.0 * l * g));
    nearLimit = s - e;
    farLimit = s + e;
  } else {
    if (s == 0.0) return;
    nearLimit = farLimit = l * g * k / s;
  }
  if (!std::isfinite(nearLimit) || !std::isfinite(farLimit)) return;
  data->SetFloat(CAMERA_NEAR_LIMIT, nearLimit);
  data->SetFloat(CAMERA_FAR_LIMIT, farLimit);
}

}  // namespace

Bool CameraObjectData::GetParameter(const ParameterPath& path, GeData& out, Int32) const {
  BaseList2D* node = GetObjectNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  const Int32 id = path.GetLevel(0).id;
  if (const PresetTable* table = FindPresetTable(id)) {
    const Float64 value = data->GetFloat(table->valueId);
    Int32 number = 0;
    for (Int32 i = 0; i < table->count; ++i) {
      if (std::fabs(value - table->presets[i].value) < table->tolerance) {
        number = table->presets[i].number;
        break;
      }
    }
    out = GeData(number);
    return true;
  }
  switch (id) {
    case CAMERA_FIELD_OF_VIEW:
    case CAMERA_RENDER_FIELD_OF_VIEW: {
      const Float64 factor = id == CAMERA_RENDER_FIELD_OF_VIEW ? RenderAspectFactor(node) : 1.0;
      Float64 angle = 0.0;
      if (AngleOfView(data->GetFloat(CAMERA_SENSOR_WIDTH), data->GetFloat(CAMERA_FOCAL_LENGTH), factor, angle))
        out = GeData(Float(angle));
      return true;
    }
    case CAMERA_EQUIVALENT_TEXT: {
      const Float64 w = data->GetFloat(CAMERA_SENSOR_WIDTH);
      Float64 equivalent = data->GetFloat(CAMERA_FOCAL_LENGTH) * 36.0 / w;
      if (!std::isfinite(equivalent)) equivalent = 0.0;  // no sensor width: no equivalent to give
      out = GeData(String(" ") + String::FromFloat(equivalent, -1, -1) + String(" mm"));
      return true;
    }
    case CAMERA_TARGET_VALID: {
      BaseList2D* tag = GetTag(TAG_TARGETLINKS);
      if (!tag || !tag->GetDataInstance()->GetLink(1001)) data->SetBool(CAMERA_TARGET_VALID, false);
      out = GeData(Int32(data->GetBool(CAMERA_TARGET_VALID) ? 1 : 0));
      return true;
    }
    default: return false;
  }
}

Bool CameraObjectData::SetParameter(const ParameterPath& path, const GeData& value, Int32) {
  BaseList2D* node = GetObjectNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  const Int32 id = path.GetLevel(0).id;
  if (const PresetTable* table = FindPresetTable(id)) {
    const Int32 number = value.GetInt32();
    for (Int32 i = 0; i < table->count; ++i) {
      if (table->presets[i].number == number) {
        data->SetFloat(table->valueId, table->presets[i].value);
        return true;
      }
    }
    return id != CAMERA_WHITE_PRESET;
  }
  switch (id) {
    case CAMERA_FIELD_OF_VIEW:
    case CAMERA_RENDER_FIELD_OF_VIEW: {
      const Float64 factor = id == CAMERA_RENDER_FIELD_OF_VIEW ? RenderAspectFactor(node) : 1.0;
      Float64 f = 0.0;
      if (FocalForAngle(data->GetFloat(CAMERA_SENSOR_WIDTH), value.GetFloat(), factor, f))
        data->SetFloat(CAMERA_FOCAL_LENGTH, f);
      return true;
    }
    case CAMERA_FOCUS_DISTANCE:
    case CAMERA_FOCUS_SCALE:
    case CAMERA_FOCUS_MODE:
      data->SetFloat(id, value.GetFloat());
      DeriveFocusLimits(data);
      return true;
    default: return false;
  }
}

}  // namespace scenedoc
