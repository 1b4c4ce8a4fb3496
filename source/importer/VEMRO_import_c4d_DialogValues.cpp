// The settings dialog: settings record to gadgets and back, the enabling rules, and the unit scale.
#include <cmath>

#include "VEMRO_import_c4d_Dialog.h"
#include "VEMRO_import_c4d_Parameters.h"

using namespace host;

// The material options depend on each other in steps: groups allow assigning, assigning allows
// textures, textures allow the folder. With groups off and assigning still ticked, everything
// below is disabled but the record keeps its flags.
void cDialog::ApplyMaterialEnabling() {
  const cParameters& s = *_settings;
  const Bool assign = s.materialGroups && s.assignMaterials;
  Enable(IDC_ASSIGN_MATERIALS, s.materialGroups);
  Enable(IDC_USE_TEXTURES, assign);
  Enable(IDC_MATERIAL_BOX, assign);
  Enable(IDC_PROJECTION, assign);
  Enable(IDC_TEXTURE_FOLDER, assign && s.useTextures);
}

// Changes the record as well as the gadgets, because N-gons force the angle limit on. Turning
// N-gons off later does not bring back the earlier state of the limit.
void cDialog::ApplyUntriangulateEnabling() {
  cParameters& s = *_settings;
  Enable(IDC_UNTRI_BOX, s.untriangulate);
  Enable(IDC_UNTRI_ANGLE_BOX, s.untriangulate);
  Enable(IDC_UNTRI_ANGLE_LIMIT, s.untriangulate);
  Enable(IDC_UNTRI_NGONS, s.untriangulate);
  if (s.untriangulateNgons) {
    // N-gons are only made within the angle limit.
    SetBool(IDC_UNTRI_ANGLE_LIMIT, true);
    s.untriangulateAngleLimit = true;
    // Must follow the general enabling above, which would otherwise open the forced check box
    // again.
    Enable(IDC_UNTRI_ANGLE_LIMIT, false);
  }
}

void cDialog::ApplyOptimizeEnabling() {
  const cParameters& s = *_settings;
  Enable(IDC_OPTIMIZE_BOX, s.optimize);
  Enable(IDC_OPTIMIZE_POLYGONS, s.optimize);
  Enable(IDC_OPTIMIZE_UNUSED, s.optimize);
  Enable(IDC_OPTIMIZE_POINTS, s.optimize);
  // The point options need both switches: with optimizing on and points off, the box stays closed.
  Enable(IDC_OPTIMIZE_POINTS_BOX, s.optimize && s.optimizePoints);
}

// The option is closed only for the pair of grouping nulls and material target 0. Both come from
// the record, so the record has to be current before the call.
void cDialog::ApplyRemoveEmptyEnabling() {
  const cParameters& s = *_settings;
  Enable(IDC_REMOVE_EMPTY, !(s.groupNulls && s.materialTarget == 0));
}

// Shows the whole record and then sets which gadgets are open. The enabling helpers read the
// record, not the gadgets, so a caller that changes the record needs just this one call to bring
// the dialog in line.
Bool cDialog::SettingsToGadgets() {
  cParameters& s = *_settings;
  SetBool(IDC_USE_UNIT_SCALE, s.useUnitScale);
  SetFloat(IDC_UNIT_LENGTH, s.unitLength, UNIT_LENGTH_RANGE.min, UNIT_LENGTH_RANGE.max, 0.1);
  // The range 0 to 9 is the same one ComputeUnitScale accepts as a unit index.
  SetInt32(IDC_UNIT, s.unitIndex, 0, 9);
  SetFloat(IDC_SCALE, s.scale, SCALE_RANGE.min, SCALE_RANGE.max, 0.1);

  if (s.useUnitScale) {
    // Reads the four scale gadgets back into the record, so they have to be set before this point.
    // Called earlier, it would replace the record's values with what the gadgets showed before.
    ComputeUnitScale();
    SetString(IDC_UNIT_SCALE_TEXT, String("x") + String::FromFloat(s.unitScale, -1, 5));
  } else {
    SetString(IDC_UNIT_SCALE_TEXT, String());
  }
  // Length and unit are open when the scale is derived from them, the free scale when it is not;
  // the two ways are never open together.
  Enable(IDC_UNIT_LENGTH, s.useUnitScale);
  Enable(IDC_UNIT, s.useUnitScale);
  Enable(IDC_SCALE, !s.useUnitScale);

  SetBool(IDC_GROUP_STORY, s.groupByStory);
  SetBool(IDC_GROUP_CLASS, s.groupByClass);
  SetBool(IDC_GROUP_LAYER, s.groupByLayer);
  SetBool(IDC_GROUP_ELEMENT, s.groupByElement);
  // Older files only lose access to the check box; its tick and the record's flag stay as they
  // are.
  if (_facts.fileVersion < 20500) Enable(IDC_GROUP_ELEMENT, false);

  SetBool(IDC_GROUP_NULLS, s.groupNulls);
  SetString(IDC_NAME_SEPARATOR, s.nameSeparator);
  SetBool(IDC_SEPARATOR_SPACES, s.separatorSpaces);
  SetInt32(IDC_MATERIAL_TARGET, s.materialTarget);
  SetBool(IDC_USE_INSTANCES, s.useInstances);
  SetBool(IDC_LIGHTS, s.importLights);
  SetBool(IDC_CAMERAS, s.importCameras);
  SetBool(IDC_MATERIAL_GROUPS, s.materialGroups);
  SetBool(IDC_ASSIGN_MATERIALS, s.assignMaterials);
  SetInt32(IDC_PROJECTION, s.textureProjection);
  SetBool(IDC_USE_TEXTURES, s.useTextures);
  SetString(IDC_TEXTURE_FOLDER, s.textureFolder.GetString());
  ApplyMaterialEnabling();

  Enable(IDC_MATERIAL_TARGET, s.groupNulls);
  if (!s.groupNulls) SetInt32(IDC_MATERIAL_TARGET, 1);  // shown only; the record keeps its value

  SetBool(IDC_UVW, s.importUvw);
  SetFloat(IDC_UVW_SCALE, s.uvwScale, UVW_SCALE_RANGE.min, UVW_SCALE_RANGE.max, 0.001);
  Enable(IDC_UVW_BOX, s.importUvw);
  SetBool(IDC_PHONG, s.usePhong);
  // The angle is held in radians; the step is one degree, and the format shows it in degrees.
  SetFloat(IDC_PHONG_ANGLE, s.phongAngle, PHONG_ANGLE_RANGE.min, PHONG_ANGLE_RANGE.max,
           RADIANS_PER_DEGREE, FORMAT_DEGREE);
  SetBool(IDC_PHONG_COMMAND, s.phongCommand);
  Enable(IDC_PHONG_BOX, s.usePhong);
  SetBool(IDC_NORMALS, s.normalsCommand);

  SetBool(IDC_OPTIMIZE, s.optimize);
  SetBool(IDC_OPTIMIZE_POINTS, s.optimizePoints);
  SetBool(IDC_OPTIMIZE_UNUSED, s.optimizeUnusedPoints);
  SetFloat(IDC_OPTIMIZE_TOLERANCE, s.optimizeTolerance, OPTIMIZE_TOLERANCE_RANGE.min,
           OPTIMIZE_TOLERANCE_RANGE.max, 0.01, FORMAT_METER);
  SetBool(IDC_OPTIMIZE_POLYGONS, s.optimizePolygons);
  SetBool(IDC_UNTRIANGULATE, s.untriangulate);
  SetBool(IDC_UNTRI_ANGLE_LIMIT, s.untriangulateAngleLimit);
  SetBool(IDC_UNTRI_NGONS, s.untriangulateNgons);
  // Same units as the phong angle, but with a step of a hundredth of a degree.
  SetFloat(IDC_UNTRI_ANGLE, s.untriangulateAngle, UNTRIANGULATE_ANGLE_RANGE.min,
           UNTRIANGULATE_ANGLE_RANGE.max, 0.01 * RADIANS_PER_DEGREE, FORMAT_DEGREE);
  // May tick the angle limit in both gadget and record when N-gons are on, whatever was shown for
  // it above.
  ApplyUntriangulateEnabling();
  ApplyOptimizeEnabling();

  SetBool(IDC_UNDO, s.useUndo);
  SetBool(IDC_REMOVE_EMPTY, s.removeEmptyPolygons);
  SetBool(IDC_SORT, s.sortObjects);
  SetBool(IDC_SORT_NULLS_ONLY, s.sortImporterNullsOnly);
  SetBool(IDC_CENTER, s.centerAtOrigin);
  Enable(IDC_SORT_NULLS_ONLY, s.sortObjects);
  ApplyRemoveEmptyEnabling();
  return true;
}

// The way back from SettingsToGadgets. It changes no enabling and does not touch unitScale, which
// is derived and only renewed by ComputeUnitScale. A new setting needs a line in both methods, or
// an edit in the dialog would be lost.
Bool cDialog::GadgetsToSettings() {
  cParameters& s = *_settings;
  GetFloat(IDC_SCALE, s.scale);
  GetBool(IDC_USE_UNIT_SCALE, s.useUnitScale);
  GetFloat(IDC_UNIT_LENGTH, s.unitLength);
  GetInt32(IDC_UNIT, s.unitIndex);
  GetBool(IDC_GROUP_STORY, s.groupByStory);
  GetBool(IDC_GROUP_CLASS, s.groupByClass);
  GetBool(IDC_GROUP_LAYER, s.groupByLayer);
  GetBool(IDC_GROUP_ELEMENT, s.groupByElement);
  GetBool(IDC_GROUP_NULLS, s.groupNulls);
  GetString(IDC_NAME_SEPARATOR, s.nameSeparator);
  GetBool(IDC_SEPARATOR_SPACES, s.separatorSpaces);
  GetInt32(IDC_MATERIAL_TARGET, s.materialTarget);
  GetBool(IDC_USE_INSTANCES, s.useInstances);
  GetBool(IDC_LIGHTS, s.importLights);
  GetBool(IDC_CAMERAS, s.importCameras);
  GetBool(IDC_MATERIAL_GROUPS, s.materialGroups);
  GetBool(IDC_ASSIGN_MATERIALS, s.assignMaterials);
  GetInt32(IDC_PROJECTION, s.textureProjection);
  GetBool(IDC_USE_TEXTURES, s.useTextures);
  GetFilename(IDC_TEXTURE_FOLDER, s.textureFolder);
  GetBool(IDC_UVW, s.importUvw);
  GetFloat(IDC_UVW_SCALE, s.uvwScale);
  GetBool(IDC_PHONG, s.usePhong);
  GetFloat(IDC_PHONG_ANGLE, s.phongAngle);
  GetBool(IDC_PHONG_COMMAND, s.phongCommand);
  GetBool(IDC_NORMALS, s.normalsCommand);
  GetBool(IDC_OPTIMIZE, s.optimize);
  GetBool(IDC_OPTIMIZE_POINTS, s.optimizePoints);
  GetBool(IDC_OPTIMIZE_UNUSED, s.optimizeUnusedPoints);
  GetFloat(IDC_OPTIMIZE_TOLERANCE, s.optimizeTolerance);
  GetBool(IDC_OPTIMIZE_POLYGONS, s.optimizePolygons);
  GetBool(IDC_UNTRIANGULATE, s.untriangulate);
  GetBool(IDC_UNTRI_ANGLE_LIMIT, s.untriangulateAngleLimit);
  GetBool(IDC_UNTRI_NGONS, s.untriangulateNgons);
  GetFloat(IDC_UNTRI_ANGLE, s.untriangulateAngle);
  GetBool(IDC_UNDO, s.useUndo);
  GetBool(IDC_REMOVE_EMPTY, s.removeEmptyPolygons);
  GetBool(IDC_SORT, s.sortObjects);
  GetBool(IDC_SORT_NULLS_ONLY, s.sortImporterNullsOnly);
  GetBool(IDC_CENTER, s.centerAtOrigin);
  return true;
}

// Takes the scale gadgets into the record and derives unitScale from them, as one divided by the
// length in metres times the file's own factor. A length of 2 with a unit factor of 0.01 and a
// file factor of 1 gives 1 / 0.02 = 50.
void cDialog::ComputeUnitScale() {
  cParameters& s = *_settings;
  GetFloat(IDC_SCALE, s.scale);
  GetBool(IDC_USE_UNIT_SCALE, s.useUnitScale);
  GetFloat(IDC_UNIT_LENGTH, s.unitLength);
  GetInt32(IDC_UNIT, s.unitIndex);
  // With the unit scale off, unitScale keeps its last value.
  if (!s.useUnitScale) return;
  // An index outside 0 to 9 never reaches UnitIndexFactor and counts as one metre, whatever the
  // length says.
  const Float64 metres =
      s.unitIndex >= 0 && s.unitIndex <= 9 ? s.unitLength * UnitIndexFactor(s.unitIndex) : 1.0;
  // A zero, negative or endless length or file factor would make every length of the scene
  // zero, mirrored or endless: such a factor is refused and the scene keeps its own size.
  const Float64 fileFactor = IsUsableUnitFactor(_facts.unitFactor) ? _facts.unitFactor : 1.0;
  // If the length is refused, the file factor is left out too and the scale is 1.
  const Float64 scale = IsUsableUnitFactor(metres) ? 1.0 / (metres * fileFactor) : 1.0;
  // Two usable factors can still give an unusable result: 1e-200 times 1e-200 underflows to 0 and
  // its inverse is endless. The result is therefore tested once more.
  s.unitScale = IsUsableUnitFactor(scale) ? scale : 1.0;
}
