// The settings dialog: reactions to the user's actions and the confirmation.
#include <cmath>

#include "VEMRO_import_c4d_Dialog.h"
#include "VEMRO_import_c4d_DialogHelp.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "host_resources.h"

using namespace host;

namespace {

// The smallest scale an import accepts (1e-6 as a single-precision value).
constexpr Float64 kMinimumScale = 9.999999974752427e-7;

// Brings any scale into a range the import can multiply with. NaN needs its own test, because it
// compares false with the minimum. Zero, negative values and minus infinity become the minimum, so
// only plus infinity reaches the second test and turns into 1.
Float64 UsableScale(Float64 scale) {
  if (std::isnan(scale) || scale < kMinimumScale) return kMinimumScale;
  if (std::isinf(scale)) return 1.0;
  return scale;
}

}  // namespace

void cDialog::ReadTarget(Bool& toNew, Bool& toCurrent, Bool& toUpdate) const {
  // Cleared first, so a gadget that delivers no value counts as off.
  toNew = false;
  toCurrent = false;
  toUpdate = false;
  GetBool(IDC_TARGET_NEW, toNew);
  GetBool(IDC_TARGET_CURRENT, toCurrent);
  GetBool(IDC_TARGET_UPDATE, toUpdate);
}

// Handles one gadget action at a time: the changed value goes straight into the settings record,
// then the gadgets that depend on it are enabled or disabled. Without a settings record every
// action is ignored.
Bool cDialog::Command(Int32 id, const BaseContainer& msg) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (_settings == nullptr) return true;
    cParameters& s = *_settings;

    // The three targets are one choice: turning one on turns the others off.
    if (id == IDC_TARGET_NEW || id == IDC_TARGET_CURRENT || id == IDC_TARGET_UPDATE) {
      Bool on = false;
      GetBool(id, on);
      // Only switching on touches the other two. If the active target is switched off, none is on,
      // and Confirm then takes mode 0.
      if (on) {
        SetBool(IDC_TARGET_NEW, id == IDC_TARGET_NEW);
        SetBool(IDC_TARGET_CURRENT, id == IDC_TARGET_CURRENT);
        SetBool(IDC_TARGET_UPDATE, id == IDC_TARGET_UPDATE);
      }
      // All three targets continue as the group's id, so a single case below serves them.
      id = IDC_TARGET_GROUP;
    }

    Bool toNew = false, toCurrent = false, toUpdate = false;
    // Read after the exclusive choice above has been written, so the flags already show the new
    // target.
    ReadTarget(toNew, toCurrent, toUpdate);
    Enable(IDC_ROOT_LIST, toUpdate);

    switch (id) {
      case IDC_OK:
      case IDC_SETTINGS_OK:
        Confirm();
        break;
      case IDC_CANCEL:
      case IDC_SETTINGS_CANCEL:
        ClearRootList();
        // Values that earlier actions wrote into the settings stay there; the false result is what
        // marks the cancel.
        Close(false);
        break;
      case IDC_MANUAL: {
        cOpenHelp help;
        help.Execute(nullptr);
        break;
      }
      case IDC_TARGET_GROUP:
        // An update needs a root, so the first row is selected when the user has not picked one.
        // This comes before the tag is applied, which then finds a selected row.
        if (toUpdate && _rootSelection != nullptr && _rootList.GetSelection(_rootSelection) == 0) {
          _rootSelection->Select(0);
          _rootList.SetSelection(_rootSelection);
          _rootList.DataChanged();
        }
        ApplySelectedRootTag();
        RefreshPresetCombo();
        break;
      case IDC_ROOT_LIST:
        // This host's list view reports only selections, without saying so in the message.
        if (msg.GetInt32(LISTVIEW_ACTION, LISTVIEW_ACTION_SELECTED) == LISTVIEW_ACTION_SELECTED) {
          ApplySelectedRootTag();
          RefreshPresetCombo();
        }
        break;
      case IDC_PRESETS:
      case IDC_PRESETS_ALT:
        SelectPresetEntry();
        break;
      case IDC_PRESET_STORE:
        StorePreset();
        break;
      case IDC_PRESET_RENAME:
        RenamePreset();
        break;
      case IDC_PRESET_NEW:
        NewPreset();
        break;
      case IDC_PRESET_DELETE:
        DeletePreset();
        break;
      case IDC_GROUP_NULLS:
        GetBool(IDC_GROUP_NULLS, s.groupNulls);
        Enable(IDC_MATERIAL_TARGET, s.groupNulls);
        ApplyRemoveEmptyEnabling();
        break;
      case IDC_MATERIAL_TARGET:
        GetInt32(IDC_MATERIAL_TARGET, s.materialTarget);
        ApplyRemoveEmptyEnabling();
        break;
      case IDC_NAME_SEPARATOR: {
        String separator;
        GetString(IDC_NAME_SEPARATOR, separator);
        // An emptied separator is put back to the double colon at once, so the field does not stay
        // blank.
        if (!separator.Content()) SetString(IDC_NAME_SEPARATOR, String("::"));
        break;
      }
      case IDC_ASSIGN_MATERIALS:
      case IDC_MATERIAL_GROUPS:
      case IDC_USE_TEXTURES:
        // All three are read whichever one changed, because the texture folder is usable only when
        // all of them are on.
        GetBool(IDC_MATERIAL_GROUPS, s.materialGroups);
        GetBool(IDC_ASSIGN_MATERIALS, s.assignMaterials);
        GetBool(IDC_USE_TEXTURES, s.useTextures);
        if (id == IDC_USE_TEXTURES)
          Enable(IDC_TEXTURE_FOLDER, s.materialGroups && s.assignMaterials && s.useTextures);
        else
          ApplyMaterialEnabling();
        break;
      case IDC_PHONG:
        GetBool(IDC_PHONG, s.usePhong);
        Enable(IDC_PHONG_BOX, s.usePhong);
        break;
      case IDC_UVW:
        GetBool(IDC_UVW, s.importUvw);
        Enable(IDC_UVW_BOX, s.importUvw);
        break;
      case IDC_SCALE:
        GetFloat(IDC_SCALE, s.scale);
        break;
      case IDC_USE_UNIT_SCALE:
        GetBool(IDC_USE_UNIT_SCALE, s.useUnitScale);
        // The free scale and the unit scale exclude each other: the length and unit fields are
        // open exactly when the scale field is closed.
        Enable(IDC_UNIT_LENGTH, s.useUnitScale);
        Enable(IDC_UNIT, s.useUnitScale);
        Enable(IDC_SCALE, !s.useUnitScale);
        SettingsToGadgets();
        break;
      case IDC_UNIT_LENGTH:
      case IDC_UNIT:
        GetFloat(IDC_UNIT_LENGTH, s.unitLength);
        GetInt32(IDC_UNIT, s.unitIndex);
        SettingsToGadgets();
        break;
      case IDC_OPTIMIZE:
        GetBool(IDC_OPTIMIZE, s.optimize);
        GetBool(IDC_OPTIMIZE_POINTS, s.optimizePoints);
        ApplyOptimizeEnabling();
        break;
      case IDC_OPTIMIZE_POINTS:
        GetBool(IDC_OPTIMIZE, s.optimize);
        GetBool(IDC_OPTIMIZE_POINTS, s.optimizePoints);
        // The point options need both switches, so both are read above even though only one
        // changed.
        Enable(IDC_OPTIMIZE_POINTS_BOX, s.optimize && s.optimizePoints);
        break;
      case IDC_UNTRIANGULATE:
        GetBool(IDC_UNTRI_NGONS, s.untriangulateNgons);
        GetBool(IDC_UNTRIANGULATE, s.untriangulate);
        ApplyUntriangulateEnabling();
        break;
      case IDC_UNTRI_NGONS:
        GetBool(IDC_UNTRI_NGONS, s.untriangulateNgons);
        GetBool(IDC_UNTRIANGULATE, s.untriangulate);
        // N-gons force the angle limit on and lock it. Switching them off leaves the limit ticked
        // and unlocks it only while untriangulating is on.
        if (s.untriangulateNgons) {
          SetBool(IDC_UNTRI_ANGLE_LIMIT, true);
          Enable(IDC_UNTRI_ANGLE_LIMIT, false);
        } else {
          Enable(IDC_UNTRI_ANGLE_LIMIT, s.untriangulate);
        }
        break;
      case IDC_SORT:
        GetBool(IDC_SORT, s.sortObjects);
        Enable(IDC_SORT_NULLS_ONLY, s.sortObjects);
        break;
      default:
        break;
    }
    return true;
  });
}

void cDialog::Confirm() {
  cParameters& s = *_settings;
  Bool toNew = false, toCurrent = false, toUpdate = false;
  ReadTarget(toNew, toCurrent, toUpdate);
  // Update wins over current, and current over new: 2, 1 or 0.
  s.importMode = toUpdate ? 2 : (toCurrent ? 1 : 0);
  if (s.importMode == 2) {
    // With no row selected there is nothing to update, and the import goes into the current
    // document instead.
    const Int32 row = SelectedRootRow();
    if (row >= 0) s.rootObject = _roots[row];
    else s.importMode = 1;
  }

  // The gadgets are read before the unit scale is computed, so it rests on the values the user
  // confirmed.
  GadgetsToSettings();
  ComputeUnitScale();
  // A value read, copied or taken from a gadget short for want of memory since the stored settings
  // were read would be told as a stored setting in use, or leave one out: nothing is told, and the
  // import fails as out of memory.
  if (_showsLastImport && !_sinceLastImportRead.Lost()) cParameters::ReportStoredOptionsInUse(_lastImport, s);
  // Stored before the lines below replace the scale by the unit scale and limit it, so the preset
  // keeps the scale as it was set and not the derived one.
  s.SavePreset(PRESET_ID_LAST_IMPORT, true, GeLoadString(IDS_PRESET_LAST_IMPORT));
  if (s.useUnitScale) s.scale = s.unitScale;
  s.scale = UsableScale(s.scale);
  s.uvwScale = UsableScale(s.uvwScale);
  const Float64 fileFactor = IsUsableUnitFactor(_facts.unitFactor) ? _facts.unitFactor : 1.0;
  // The file's own unit and the chosen scale become one factor: a file factor of 0.01 with a scale
  // of 100 gives 1. An unusable file factor counts as 1, so the product stays above zero.
  s.lengthFactor = fileFactor * s.scale;

  // The chosen root was copied into the settings above, before the list is cleared.
  ClearRootList();
  Close(true);
}
