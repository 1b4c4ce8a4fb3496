// The settings dialog: construction, layout and the filling of its gadgets when it opens.
#include "VEMRO_import_c4d_Dialog.h"

#include <cmath>

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_unitscale.h"
#include "host_console.h"
#include "host_documents.h"
#include "host_resources.h"
#include "tolvek_HostWrappers.h"

using namespace host;

namespace {

constexpr const char* kWindowTitle = "Vemro importer for Cinema4D";
constexpr const char* kVersionPrefix = " v ";
constexpr const char* kVersionNumber = "2.62";
constexpr const char* kNoticeTop = "Choose where the scene goes and how it is built.";
constexpr const char* kNoticeBottom = "Presets keep these settings for later imports.";
constexpr const char* kLinkLabel = "www.vemro.net";
constexpr const char* kLogoImage = "Vemro_logo.tif";
constexpr const char* kNameImage = "Vemro_name.tif";
constexpr Int32 kUserAreaFlags = 4;
// Length of the factor table and number of unit names in the combo; the two must grow together.
constexpr Int32 kUnitCount = 10;
constexpr Int32 kFirstVersionWithHeaderNumber = 20011;

// The unit string of a scene file's unit code; -1 when the code names none.
Int32 FileUnitString(Int32 unitCode) {
  // File codes do not follow the unit index order: code 4 gives string 9 (inch) and code 5 string
  // 8 (foot). Code 6 shares the metre string with code 1, but ShowFileUnit shows a factor of its
  // own for it.
  switch (unitCode) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 9;
    case 5: return 8;
    case 6: return 1;
    default: return -1;
  }
}

}  // namespace

Float64 UnitIndexFactor(Int32 unitIndex) {
  // The order must match the unit name strings, since one index picks both: index 2 is the
  // centimetre with 0.01, index 9 the inch with 0.0254.
  static const Float64 kFactors[kUnitCount] = {1000.0, 1.0,    0.01,   0.001,  1e-6,
                                               1e-9,   1609.344, 0.9144, 0.3048, 0.0254};
  return unitIndex >= 0 && unitIndex < kUnitCount ? kFactors[unitIndex] : 1.0;
}

// Zero is refused because ShowFileUnit divides by the factor; NaN and infinity fail the first
// test.
Bool IsUsableUnitFactor(Float64 factor) { return std::isfinite(factor) && factor > 0.0; }

// Everything the dialog shows of the file is gathered here once, so the dialog keeps no pointer to
// the loader.
cSceneFacts SceneFactsFromLoader(const cLoader& loader) {
  const cLoaderHeader& header = loader.Header();
  cSceneFacts facts;
  facts.fileVersion = header.version;
  facts.versionText = header.versionText;
  facts.headerText = header.textB;
  facts.unitCode = header.unitCode;
  facts.unitFactor = header.unitScale;
  facts.headerNumber = header.headerValue;
  facts.elementCount = loader.GetCount(COUNT_ELEMENTS);
  facts.pointCount = loader.GetCount(COUNT_POINTS);
  facts.polygonCount = loader.GetCount(COUNT_POLYGONS);
  facts.lightCount = loader.GetCount(COUNT_LIGHTS);
  facts.cameraCount = loader.GetCount(COUNT_CAMERAS);
  return facts;
}

cDialog::cDialog(cParameters* settings, cLoader* loader, Bool direct)
    : _settings(settings), _direct(direct) {
  // Without a loader the facts keep their defaults: all counts 0 and a unit factor of 1.
  if (loader != nullptr) _facts = SceneFactsFromLoader(*loader);
  Construct();
}

cDialog::cDialog(cParameters* settings, const cSceneFacts& facts, Bool direct)
    : _settings(settings), _facts(facts), _direct(direct) {
  Construct();
}

// Shared end of both constructors. The normal pointer set here lasts as long as the dialog does;
// the destructor switches back to the busy one. The selection object allocated here is owned by
// the dialog and freed there.
void cDialog::Construct() {
  if (_settings != nullptr) _sceneName = _settings->fileName;
  _sceneName.ClearSuffix();
  _rootSelection = ListSelection::Alloc();
  SetMousePointer(MOUSE_NORMAL);
}

cDialog::~cDialog() {
  SetMousePointer(MOUSE_BUSY);
  _presetList.FlushAll();
  ListSelection::Free(_rootSelection);
}

// A row outside the found roots gives null, so callers may pass -1 for no selection.
BaseObject* cDialog::GetRoot(Int32 row) const {
  return row >= 0 && row < _rootCount ? _roots[row] : nullptr;
}

Bool cDialog::CreateLayout() {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (!GeDialog::CreateLayout()) return false;
    // A failed resource load does not end the layout: texts and images are still set, only the
    // list view stays unattached, and the failure is returned at the end.
    const Bool loaded = LoadDialogResource(DLG_SETTINGS);
    SetTitle(String(kWindowTitle));
    SetString(IDC_VERSION, String(kVersionPrefix) + String(kVersionNumber));
    SetString(IDC_NOTICE_TOP, String(kNoticeTop));
    SetString(IDC_NOTICE_BOTTOM, String(kNoticeBottom));
    SetHyperlinkGadget(this, IDC_LINK, String(kLinkLabel), String(vemro::MAKER_ADDRESS));
    if (loaded) _rootList.AttachListView(this, IDC_ROOT_LIST);
    _logo.LoadBitmap(String(kLogoImage));
    _nameLogo.LoadBitmap(String(kNameImage));
    AttachUserArea(_logo, IDC_LOGO, kUserAreaFlags);
    AttachUserArea(_nameLogo, IDC_NAME_LOGO, kUserAreaFlags);
    return loaded;
  });
}

Bool cDialog::InitValues() {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (!GeDialog::InitValues() || _settings == nullptr) return false;
    // The current document is the starting target. Updating stays disabled until the search below
    // has found at least one earlier import.
    SetBool(IDC_TARGET_NEW, false);
    SetBool(IDC_TARGET_CURRENT, true);
    SetBool(IDC_TARGET_UPDATE, false);
    Enable(IDC_TARGET_UPDATE, false);
    Enable(IDC_ROOT_LIST, false);

    SetString(IDC_FILE_NAME, _settings->fileName.GetFileString());
    FillStatistics();
    FreeChildren(IDC_UNIT);
    // The child id is the unit index itself, so the value read back from the combo goes straight
    // into unitIndex.
    for (Int32 i = 0; i < kUnitCount; ++i) AddChild(IDC_UNIT, i, GeLoadString(IDS_UNIT_FIRST + i));
    ShowFileUnit();
    ShowDocumentUnit();

    // The record still holds its defaults: they are offered as a preset of their own.
    _settings->SavePreset(PRESET_ID_DEFAULTS, true, GeLoadString(IDS_PRESET_DEFAULTS));
    // The watch starts afresh right before the read, so Confirm reacts only to allocations lost
    // from here on.
    _sinceLastImportRead = cAllocationWatch();
    // Must follow the saving of the defaults: loading overwrites the record, and the defaults
    // preset would otherwise hold the last import's values.
    _showsLastImport = _settings->LoadPreset(PRESET_ID_LAST_IMPORT);
    // Taken before the user can change anything; Confirm compares the final settings with it.
    _lastImport = *_settings;
    SettingsToGadgets();

    FreeChildren(IDC_PRESETS);
    BuildPresetList();
    SelectPreset(PRESET_ID_LAST_IMPORT);
    EnableUserPresetButtons(false);

    ClearRootList();
    BaseContainer layout;
    layout.SetInt32(0, ROOTLIST_COLUMN_NAME);
    layout.SetInt32(1, LV_COLUMN_TEXT);
    _rootList.SetLayout(1, layout);
    BaseDocument* doc = GetActiveDocument();
    FindImportedRoots(doc != nullptr ? dynamic_cast<BaseObject*>(doc->GetFirstObject()) : nullptr);
    _rootList.DataChanged();
    if (_rootCount > 0) {
      Enable(IDC_ROOT_LIST, _settings->importMode == 2);
      Enable(IDC_TARGET_UPDATE, true);
    }

    ApplySelectedRootTag();
    RefreshPresetCombo();
    return true;
  });
}

void cDialog::FillStatistics() {
  // gap holds the colon and the padding between a label and its value.
  struct Line {
    Int32 label;
    const char* gap;
    String value;
  };
  const Filename& file = _settings->fileName;
  FreeChildren(IDC_STATISTICS);
  // Counts up with each added line, so ids depend on the optional header number: the point count
  // gets id 5 with it and 4 without. The blank separator line uses -1 and takes no number.
  Int32 id = 0;
  auto add = [&](const Line& line) {
    AddChild(IDC_STATISTICS, id++, GeLoadString(line.label) + String(line.gap) + line.value);
  };
  add({IDS_STAT_FOLDER, ":              ", file.GetDirectory().GetString()});
  add({IDS_STAT_FILE, ":                ", file.GetFileString()});
  add({IDS_STAT_HEADER, ":          ", _facts.headerText});
  add({IDS_STAT_VERSION, ":         ", _facts.versionText});
  if (_facts.fileVersion >= kFirstVersionWithHeaderNumber)
    add({IDS_STAT_HEADER_NUMBER, ":   ", String::FromInt32(_facts.headerNumber)});
  AddChild(IDC_STATISTICS, -1, String());
  add({IDS_STAT_POINTS, ":          ", String::FromInt32(_facts.pointCount)});
  add({IDS_STAT_POLYGONS, ":      ", String::FromInt32(_facts.polygonCount)});
  add({IDS_STAT_ELEMENTS, ":      ", String::FromInt32(_facts.elementCount)});
  add({IDS_STAT_CAMERAS, ":       ", String::FromInt32(_facts.cameraCount)});
  add({IDS_STAT_LIGHTS, ":           ", String::FromInt32(_facts.lightCount)});
}

Bool cDialog::ShowFileUnit() {
  const Int32 nameId = FileUnitString(_facts.unitCode);
  Float64 factor = 1.0;
  // Only code 6 carries a factor of its own, and it is shown inverted: a stored 0.01 appears as
  // 100. Other codes, and an unusable factor, show 1.
  if (_facts.unitCode == 6 && IsUsableUnitFactor(_facts.unitFactor)) factor = 1.0 / _facts.unitFactor;
  SetString(IDC_FILE_UNIT, nameId >= 0 ? GeLoadString(nameId) : String());
  SetString(IDC_FILE_SCALE, String::FromFloat(factor));
  return true;
}

Bool cDialog::ShowDocumentUnit() {
  BaseDocument* doc = GetActiveDocument();
  if (doc == nullptr) return false;
  const auto* data = static_cast<const scenedoc::UnitScaleData*>(
      doc->GetDataContainer().GetValuePointer(scenedoc::DOCUMENT_UNITSCALE,
                                              scenedoc::CUSTOMDATATYPE_UNITSCALE));
  Float scale = 0.0;
  Int32 unit = 0;
  // A document without readable unit data leaves both gadgets as they were.
  if (data == nullptr || !data->Get(scale, unit)) return false;
  // The document counts units from 1 and the name strings start at 0: unit 1 shows string 0
  // (kilometre), unit 10 string 9 (inch). A unit outside 1 to 10 shows an empty text.
  SetString(IDC_DOC_UNIT, unit >= 1 && unit <= kUnitCount ? GeLoadString(unit - 1) : String());
  SetString(IDC_DOC_SCALE, String::FromFloat(scale));
  return true;
}
