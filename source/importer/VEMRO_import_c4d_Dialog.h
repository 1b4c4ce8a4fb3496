// The modal import settings dialog: what the scene file holds, where the import goes (a new
// document, the current one, or an update of an earlier import found in the active document), every
// import setting, and named presets kept in the world plug-in container 1027288.
#pragma once

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_LogoBmp.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "host_dialog.h"
#include "host_listview.h"
#include "host_types.h"

class cLoader;

// Layout and gadgets of the settings dialog.
enum : host::Int32 {
  DLG_SETTINGS = 11000,

  IDC_LOGO = 11001,
  IDC_NAME_LOGO = 11002,
  IDC_VERSION = 11003,
  IDC_NOTICE_TOP = 11004,
  IDC_LINK = 11005,
  IDC_NOTICE_BOTTOM = 11006,
  IDC_SETTINGS_OK = 11100,
  IDC_SETTINGS_CANCEL = 11101,
  IDC_MANUAL = 11102,

  IDC_FILE_NAME = 11205,
  IDC_STATISTICS = 11206,
  IDC_DOC_SCALE = 12401,
  IDC_DOC_UNIT = 12402,
  IDC_FILE_SCALE = 12403,
  IDC_FILE_UNIT = 12404,

  IDC_TARGET_GROUP = 11303,
  IDC_TARGET_NEW = 11304,
  IDC_TARGET_CURRENT = 11305,
  IDC_TARGET_UPDATE = 11306,
  IDC_ROOT_LIST = 11307,

  IDC_PRESETS = 11404,
  IDC_PRESETS_ALT = 11405,
  IDC_PRESET_STORE = 11406,
  IDC_PRESET_RENAME = 11407,
  IDC_PRESET_NEW = 11408,
  IDC_PRESET_DELETE = 11409,

  IDC_GROUP_STORY = 12101,
  IDC_GROUP_CLASS = 12102,
  IDC_GROUP_LAYER = 12103,
  IDC_GROUP_NULLS = 12104,
  IDC_USE_INSTANCES = 12105,
  IDC_MATERIAL_TARGET = 12107,
  IDC_GROUP_ELEMENT = 12110,
  IDC_NAME_SEPARATOR = 12112,
  IDC_SEPARATOR_SPACES = 12113,
  IDC_ASSIGN_MATERIALS = 12201,
  IDC_MATERIAL_BOX = 12202,
  IDC_USE_TEXTURES = 12204,
  IDC_TEXTURE_FOLDER = 12205,
  IDC_PROJECTION = 12206,
  IDC_MATERIAL_GROUPS = 12210,
  IDC_LIGHTS = 12301,
  IDC_CAMERAS = 12302,
  IDC_NORMALS = 12304,
  IDC_PHONG = 12370,
  IDC_PHONG_ANGLE = 12371,
  IDC_PHONG_COMMAND = 12372,
  IDC_PHONG_BOX = 12373,
  IDC_UVW = 12380,
  IDC_UVW_SCALE = 12381,
  IDC_UVW_BOX = 12382,
  IDC_SCALE = 12405,
  IDC_UNIT_SCALE_TEXT = 12406,
  IDC_USE_UNIT_SCALE = 12407,
  IDC_UNIT_LENGTH = 12408,
  IDC_UNIT = 12409,
  IDC_OPTIMIZE = 12501,
  IDC_OPTIMIZE_POLYGONS = 12502,
  IDC_OPTIMIZE_UNUSED = 12503,
  IDC_OPTIMIZE_POINTS = 12504,
  IDC_OPTIMIZE_TOLERANCE = 12505,
  IDC_OPTIMIZE_BOX = 12506,
  IDC_OPTIMIZE_POINTS_BOX = 12507,
  IDC_UNTRIANGULATE = 12510,
  IDC_UNTRI_ANGLE_LIMIT = 12511,
  IDC_UNTRI_NGONS = 12512,
  IDC_UNTRI_ANGLE = 12513,
  IDC_UNTRI_BOX = 12514,
  IDC_UNTRI_ANGLE_BOX = 12515,
  IDC_UNDO = 12601,
  IDC_SORT = 12603,
  IDC_SORT_NULLS_ONLY = 12604,
  IDC_CENTER = 12605,
  IDC_REMOVE_EMPTY = 12606,
};

// String resources of the dialog.
enum : host::Int32 {
  IDS_UNIT_FIRST = 0,  // 0 .. 9: unit names, by unit index
  IDS_STAT_VERSION = 11202,
  IDS_STAT_FOLDER = 11203,
  IDS_STAT_FILE = 11204,
  IDS_STAT_HEADER = 11207,
  IDS_STAT_HEADER_NUMBER = 11208,
  IDS_STAT_POINTS = 11209,
  IDS_STAT_POLYGONS = 11210,
  IDS_STAT_ELEMENTS = 11211,
  IDS_STAT_CAMERAS = 11212,
  IDS_STAT_LIGHTS = 11213,
  IDS_PRESET_DEFAULTS = 14900,
  IDS_PRESET_LAST_IMPORT = 14901,
  IDS_PRESET_NEW_NAME = 14903,
  IDS_PRESET_CHOSEN_IMPORT = 14904,
  IDS_MANUAL_MISSING = 17002,
};

// Keys of a preset list entry (one container per entry of the preset combo).
enum PresetListEntry : host::Int32 {
  PRESETENTRY_INDEX = 0,
  PRESETENTRY_NAME = 1,
  PRESETENTRY_ID = 2,
  PRESETENTRY_USER = 3,
};

// First id of user presets.
constexpr host::Int32 PRESET_ID_FIRST_USER = 1010;
// Most earlier imports listed for an update.
constexpr host::Int32 MAX_LISTED_ROOTS = 500;
// Column key of the root list.
constexpr host::Int32 ROOTLIST_COLUMN_NAME = 1851878757;
// Message key of a list view command that tells what happened, and its value for a selection.
constexpr host::Int32 LISTVIEW_ACTION = 1835365985;
constexpr host::Int32 LISTVIEW_ACTION_SELECTED = 100;

// What the dialog shows of the scene file, read from the reader when the dialog is made.
struct cSceneFacts {
  host::Int32 fileVersion = 0;
  host::String versionText;
  host::String headerText;
  host::Int32 unitCode = 0;
  host::Float64 unitFactor = 1.0;
  host::Int32 headerNumber = 0;
  host::Int32 elementCount = 0;
  host::Int32 pointCount = 0;
  host::Int32 polygonCount = 0;
  host::Int32 lightCount = 0;
  host::Int32 cameraCount = 0;
};

cSceneFacts SceneFactsFromLoader(const cLoader& loader);

// Factor in metres of a unit index (0 kilometre ... 9 inch); 1 outside 0 .. 9.
host::Float64 UnitIndexFactor(host::Int32 unitIndex);
// A unit factor read from outside is used only when it is finite and above zero.
host::Bool IsUsableUnitFactor(host::Float64 factor);

// Base of the settings dialog: the two header images.
class cDlgHeader : public host::GeModalDialog {
 public:
  cDlgHeader() = default;
  ~cDlgHeader() override = default;

 protected:
  LogoBmp _logo;
  LogoBmp _nameLogo;
};

class cDialog : public cDlgHeader {
 public:
  // Neither the settings nor the loader are owned; the settings are read and written in place.
  // direct: the import came through File > Open rather than the import command.
  cDialog(cParameters* settings, cLoader* loader, host::Bool direct = false);
  cDialog(cParameters* settings, const cSceneFacts& facts, host::Bool direct = false);
  ~cDialog() override;

  host::Bool CreateLayout() override;
  host::Bool InitValues() override;
  // Every gadget action; always true.
  host::Bool Command(host::Int32 id, const host::BaseContainer& msg) override;

  host::Bool SettingsToGadgets();
  host::Bool GadgetsToSettings();
  void ComputeUnitScale();

  host::Bool BuildPresetList();
  host::Bool SelectPreset(host::Int32 presetId);
  host::Bool RefreshPresetCombo();

  host::Bool ClearRootList();
  void FindImportedRoots(host::BaseObject* first);
  host::Bool ApplySelectedRootTag();

  host::Bool ShowFileUnit();
  host::Bool ShowDocumentUnit();

  // For tests and the controller.
  host::Bool IsDirect() const { return _direct; }
  host::Int32 GetRootCount() const { return _rootCount; }
  host::BaseObject* GetRoot(host::Int32 row) const;
  const host::BaseContainer& GetPresetList() const { return _presetList; }
  host::SimpleListView& RootList() { return _rootList; }

 private:
  void Construct();
  void FillStatistics();
  void ReadTarget(host::Bool& toNew, host::Bool& toCurrent, host::Bool& toUpdate) const;
  // The row the update targets: the lowest selected row below the root count; -1 when none.
  host::Int32 SelectedRootRow() const;
  void ApplyMaterialEnabling();
  void ApplyUntriangulateEnabling();
  void ApplyOptimizeEnabling();
  void ApplyRemoveEmptyEnabling();
  void EnableUserPresetButtons(host::Bool enable);
  host::Int32 PresetIdOfEntry(host::Int32 index, host::Bool* user) const;
  host::Int32 NextUserPresetId() const;
  void RebuildPresetCombo(host::Int32 selectIndex);
  void Confirm();
  void StorePreset();
  void RenamePreset();
  void NewPreset();
  void DeletePreset();
  void SelectPresetEntry();

  cParameters* _settings;
  cSceneFacts _facts;
  host::Bool _direct;
  host::Filename _sceneName;
  host::SimpleListView _rootList;
  host::ListSelection* _rootSelection = nullptr;
  host::Int32 _rootCount = 0;
  host::BaseObject* _roots[MAX_LISTED_ROOTS] = {};
  host::BaseContainer _presetList;
  // The last import's settings as the dialog loaded them from the stored presets; while they are
  // what it shows (no preset chosen, no earlier import's tag read), the confirmation says which
  // of them it keeps that are not the defaults.
  cParameters _lastImport;
  // Whatever was lost since the last import's settings were read.
  cAllocationWatch _sinceLastImportRead;
  host::Bool _showsLastImport = false;
};
