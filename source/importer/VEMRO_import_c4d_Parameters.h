// cParameters: the settings record of one import. Every setting has three addresses: its field,
// its settings-dialog gadget id (also its key in the presets of world container 1027288) and,
// for most, a parameter of the settings tag.
#pragma once

#include "host_types.h"

// Keys of world container 1027288 and of its preset sub-containers.
enum : host::Int32 {
  PRESET_KEY_COUNT = 1006,
  PRESET_KEY_SELECTED = 1007,
  PRESET_KEY_LAST_ID = 1008,
  PRESET_KEY_NAME = 11401,
  PRESET_KEY_ID = 11402,
  PRESET_KEY_LISTED = 11403,

  PRESET_ID_CHOSEN_IMPORT = 1001,
  PRESET_ID_LAST_IMPORT = 1002,
  PRESET_ID_DEFAULTS = 1003,
};

// How many entries the combo boxes of the choice settings have (values 0 to count - 1); the
// settings dialog's resource declares the same.
enum : host::Int32 {
  MATERIAL_TARGET_CHOICES = 2,
  TEXTURE_PROJECTION_CHOICES = 7,
  UNIT_CHOICES = 10,
};

// The numbers each number setting's settings-dialog field takes (the dialog's resource declares
// the same); angles are held in radians and shown in degrees.
struct NumberRange {
  host::Float64 min;
  host::Float64 max;
  host::Bool degrees;
};
constexpr host::Float64 RADIANS_PER_DEGREE = 0.017453292519943295;
constexpr NumberRange SCALE_RANGE{0.0001, 1000.0, false};
constexpr NumberRange UNIT_LENGTH_RANGE{0.1, 1000.0, false};
constexpr NumberRange UVW_SCALE_RANGE{0.001, 10000.0, false};
constexpr NumberRange PHONG_ANGLE_RANGE{0.0, 180.0 * RADIANS_PER_DEGREE, true};
constexpr NumberRange OPTIMIZE_TOLERANCE_RANGE{0.0, 10000.0, false};
constexpr NumberRange UNTRIANGULATE_ANGLE_RANGE{0.0, 90.0 * RADIANS_PER_DEGREE, true};

class cParameters {
 public:
  cParameters();
  ~cParameters();
  cParameters(const cParameters&) = default;
  cParameters& operator=(const cParameters&) = default;

  // Every option with a preset key back to its default.
  void SetDefaults();
  // Stores the options as preset presetId; with listed, also keeps the bookkeeping keys
  // 1006-1008 of the world container up to date. False when the container cannot be made.
  host::Bool SavePreset(host::Int32 presetId, host::Bool listed, const host::String& name);
  // Reads preset presetId; a missing key gives the field's default. False without the world
  // container (nothing changed) or without the preset (every option reset to its default).
  host::Bool LoadPreset(host::Int32 presetId);

  // Stored values no person could have entered, one console line each: choices outside their
  // combo box's entries (a file of another version) back to their defaults, numbers outside
  // their field's range held to it (one that is not a number back to its default).
  void KeepStoredValuesInRange();

  // One console line naming every option whose value in used is the one stored held and not its
  // default, as the answer that sets it ("12405=0.01", angles in degrees): stored settings
  // carried into an import are said. Nothing when there is none.
  static void ReportStoredOptionsInUse(const cParameters& stored, const cParameters& used);

  // Calls f(key, field, default) for every option stored in presets, in record order.
  template <typename F>
  static void VisitOptions(cParameters& p, const cParameters& d, F&& f);

  host::BaseDocument* document = nullptr;
  host::Filename fileName;
  host::Int32 versionNumber = 262;
  host::Int32 importMode = 1;  // 0 new document, 1 calling document, 2 update
  host::BaseObject* rootObject = nullptr;
  host::Bool instancePass = false;
  host::Bool materialSplit = false;
  host::Bool reservedFlagOn = true;
  host::Bool reservedFlagOff = false;
  host::Int32 reservedValue = 256;
  host::Int32 presetCount = 0;
  host::Int32 presetSelected = 0;
  host::Int32 presetLastId = 0;
  host::Float64 scale = 1.0;
  host::Float64 lengthFactor = 1.0;
  host::Float64 unitScale = 1.0;
  host::Bool useUnitScale = false;
  host::Float64 unitLength = 1.0;
  host::Int32 unitIndex = 2;
  host::Bool groupNulls = true;
  host::Bool groupByStory = false;
  host::Bool groupByClass = false;
  host::Bool groupByLayer = true;
  host::Bool groupByElement = false;
  host::String joinedSeparator;
  host::String nameSeparator;
  host::Bool separatorSpaces = true;
  host::Bool useInstances = true;
  host::Bool flag12106 = false;
  host::Bool importLights = true;
  host::Bool importCameras = true;
  host::Bool materialGroups = true;
  host::Bool assignMaterials = true;
  host::Bool flag12203 = false;
  host::Int32 materialTarget = 0;
  host::Int32 textureProjection = 6;
  host::Bool useTextures = true;
  host::Filename textureFolder;
  host::Bool importUvw = true;
  host::Float64 uvwScale = 1.0;
  host::Bool usePhong = true;
  host::Float64 phongAngle = 0.5235987755982988;  // 30 degrees
  host::Bool phongCommand = true;
  host::Bool flag12303 = true;
  host::Bool normalsCommand = true;
  host::Bool optimize = true;
  host::Bool optimizePoints = true;
  host::Bool optimizeUnusedPoints = true;
  host::Float64 optimizeTolerance = 0.01;
  host::Bool optimizePolygons = true;
  host::Bool untriangulate = true;
  host::Bool untriangulateAngleLimit = true;
  host::Bool untriangulateNgons = false;
  host::Float64 untriangulateAngle = 0.0017453292519943296;  // 0.1 degree
  host::Bool flag12602 = true;
  host::Bool useUndo = true;
  host::Bool removeEmptyPolygons = false;
  host::Bool sortObjects = true;
  host::Bool sortImporterNullsOnly = true;
  host::Bool centerAtOrigin = false;
  host::Vector center;
  host::Vector previousCenter;
  host::Vector offset;
  host::Bool offsetFlag = false;
  host::Bool tagCenterFlag = false;
};

template <typename F>
void cParameters::VisitOptions(cParameters& p, const cParameters& d, F&& f) {
  f(12405, p.scale, d.scale);
  f(12407, p.useUnitScale, d.useUnitScale);
  f(12408, p.unitLength, d.unitLength);
  f(12409, p.unitIndex, d.unitIndex);
  f(12104, p.groupNulls, d.groupNulls);
  f(12101, p.groupByStory, d.groupByStory);
  f(12102, p.groupByClass, d.groupByClass);
  f(12103, p.groupByLayer, d.groupByLayer);
  f(12110, p.groupByElement, d.groupByElement);
  f(12112, p.nameSeparator, d.nameSeparator);
  f(12113, p.separatorSpaces, d.separatorSpaces);
  f(12105, p.useInstances, d.useInstances);
  f(12106, p.flag12106, d.flag12106);
  f(12301, p.importLights, d.importLights);
  f(12302, p.importCameras, d.importCameras);
  f(12210, p.materialGroups, d.materialGroups);
  f(12201, p.assignMaterials, d.assignMaterials);
  f(12203, p.flag12203, d.flag12203);
  f(12107, p.materialTarget, d.materialTarget);
  f(12206, p.textureProjection, d.textureProjection);
  f(12204, p.useTextures, d.useTextures);
  f(12205, p.textureFolder, d.textureFolder);
  f(12380, p.importUvw, d.importUvw);
  f(12381, p.uvwScale, d.uvwScale);
  f(12370, p.usePhong, d.usePhong);
  f(12371, p.phongAngle, d.phongAngle);
  f(12372, p.phongCommand, d.phongCommand);
  f(12303, p.flag12303, d.flag12303);
  f(12304, p.normalsCommand, d.normalsCommand);
  f(12501, p.optimize, d.optimize);
  f(12504, p.optimizePoints, d.optimizePoints);
  f(12503, p.optimizeUnusedPoints, d.optimizeUnusedPoints);
  f(12505, p.optimizeTolerance, d.optimizeTolerance);
  f(12502, p.optimizePolygons, d.optimizePolygons);
  f(12510, p.untriangulate, d.untriangulate);
  f(12511, p.untriangulateAngleLimit, d.untriangulateAngleLimit);
  f(12512, p.untriangulateNgons, d.untriangulateNgons);
  f(12513, p.untriangulateAngle, d.untriangulateAngle);
  f(12602, p.flag12602, d.flag12602);
  f(12601, p.useUndo, d.useUndo);
  f(12606, p.removeEmptyPolygons, d.removeEmptyPolygons);
  f(12603, p.sortObjects, d.sortObjects);
  f(12604, p.sortImporterNullsOnly, d.sortImporterNullsOnly);
  f(12605, p.centerAtOrigin, d.centerAtOrigin);
}
