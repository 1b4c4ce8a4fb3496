// Lights, camera sets and cameras. Files before 2.20 place lights and cameras by point index.
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderInput.h"

using namespace scenedoc;

namespace {
constexpr Float64 kDegToRad = 0.017453292519943295;
constexpr Int64 kMinLightBytes = 60;
constexpr Int64 kMinCameraSetBytes = 4;
// The older, shorter form sets this minimum: a name, two point indices and one angle.
constexpr Int64 kMinCameraBytes = 16;

// Stored light kinds of the file's kind codes.
Int32 LightKind(Int32 code) {
  // Code 0 gives 4 and code 2 gives 1; every other code, negative ones included, falls to 0
  // without an error.
  if (code == 0) return 4;
  if (code == 2) return 1;
  return 0;
}
}  // namespace

// A point index of an older file; the position is the point's, already scaled.
Bool cLoader::ReadPointAt(Vector* v) {
  Int32 index = 0;
  if (!ReadInt(&index)) return false;
  // Indices count from 0, so one equal to PointCount() is already refused. The points must have
  // been loaded before any light or camera of an older file is read.
  if (index < 0 || index >= PointCount()) {
    ReadFailed();
    return false;
  }
  *v = PointAt(index);
  return true;
}

// Both file forms fill the same records: the newer one stores vectors and a parameter list, the
// older one point indices. The fields must be read in exactly this order, since nothing in the
// stream marks where one begins.
Int32 cLoader::ReadLights() {
  const Int32 count = _counts[COUNT_LIGHTS];
  if (!CheckCount(count, kMinLightBytes)) return ReadFailed();
  _lights.resize(static_cast<size_t>(count));
  const Bool modern = _header.version >= SCENE_VERSION_220;
  const Float64 s = _settings.importScale;
  for (LightRecord& l : _lights) {
    l.elementIndex = -1;
    l.fileValue = -1;
    l.instanceGroup = -1;
    if (modern && !ReadInt(&l.elementIndex)) return ReadFailed();
    // Older files leave the -1 set above, which this test turns away. An index outside the
    // elements is no error either: it stays in the record and flags nothing.
    if (l.elementIndex >= 0 && l.elementIndex < static_cast<Int32>(_elements.size())) {
      _elements[l.elementIndex].lightFlag = true;
    }
    Int32 code = 0;
    if (!ReadInt(&code) || !ReadSizedString(&l.name)) return ReadFailed();
    l.kind = LightKind(code);
    if (modern && !ReadInt(&l.fileValue)) return ReadFailed();
    if (modern) {
      if (!ReadVector(&l.direction, 1.0) || !ReadVector(&l.position, s) ||
          !ReadVector(&l.secondPoint, s)) {
        return ReadFailed();
      }
    } else {
      // Two integers of the older form are read only to move past them.
      Int32 skipped = 0;
      // ReadPointAt returns scaled points, so the scale has to come out of the direction again: at
      // scale 10 a stored (0, 0, 1) arrives as (0, 0, 10) and is divided back. At scale 0 the
      // division is left out.
      if (!ReadInt(&skipped) || !ReadInt(&skipped) || !ReadPointAt(&l.position) ||
          !ReadPointAt(&l.direction)) {
        return ReadFailed();
      }
      // The direction is the file's own value, not a scaled length.
      if (s != 0.0) l.direction = Vector{l.direction.x / s, l.direction.y / s, l.direction.z / s};
    }
    if (!ReadInt(&l.value) || !ReadReal(&l.number)) return ReadFailed();
    for (Float64& v : l.values) {
      if (!ReadReal(&v)) return ReadFailed();
    }
    // Entries 0, 4 and 5 are scaled like lengths, 1 and 2 turn from degrees to radians (90 becomes
    // about 1.5708), and the others stay as read.
    l.values[0] *= s;
    l.values[1] *= kDegToRad;
    l.values[2] *= kDegToRad;
    l.values[4] *= s;
    l.values[5] *= s;
    if (modern) {
      // A non-zero result is already an error code and is passed on unchanged.
      const Int32 result = ReadParamList(&l.params);
      if (result != 0) return result;
    } else if (!ReadPointAt(&l.secondPoint)) {
      return ReadFailed();
    }
    ++_tally.lights;
  }
  return SectionCheck();
}

Int32 cLoader::ReadCameraSets() {
  const Int32 count = _counts[COUNT_CAMERA_SETS];
  if (!CheckCount(count, kMinCameraSetBytes)) return ReadFailed();
  _cameraSets.resize(static_cast<size_t>(count));
  for (CameraSetRecord& c : _cameraSets) {
    if (!ReadSizedString(&c.name, &c.nameBytes)) return ReadFailed();
    ++_tally.cameraSets;
  }
  return SectionCheck();
}

Int32 cLoader::ReadCameras() {
  const Int32 count = _counts[COUNT_CAMERAS];
  if (!CheckCount(count, kMinCameraBytes)) return ReadFailed();
  _cameras.resize(static_cast<size_t>(count));
  const Bool modern = _header.version >= SCENE_VERSION_220;
  const Float64 s = _settings.importScale;
  for (CameraRecord& c : _cameras) {
    if (!ReadSizedString(&c.name)) return ReadFailed();
    if (modern) {
      if (!ReadInt(&c.nameNumber) || !ReadSizedString(&c.text) || !ReadVector(&c.eye, s) ||
          !ReadVector(&c.target, s)) {
        return ReadFailed();
      }
    } else {
      // The older form has neither field, so both get fixed values instead of file data.
      c.nameNumber = -1;
      c.text = String();
      if (!ReadPointAt(&c.eye) || !ReadPointAt(&c.target)) return ReadFailed();
    }
    Float64 degrees = 0.0;
    if (!ReadReal(&degrees)) return ReadFailed();
    c.viewAngle = degrees * kDegToRad;
    c.bankAngle = 0.0;
    c.value = -1;
    if (modern) {
      // Reusing degrees is fine, as the view angle was converted above. Older files end at that
      // angle and keep bank 0 and value -1.
      if (!ReadReal(&degrees) || !ReadInt(&c.value)) return ReadFailed();
      c.bankAngle = degrees * kDegToRad;
    }
    ++_tally.cameras;
  }
  return SectionCheck();
}
