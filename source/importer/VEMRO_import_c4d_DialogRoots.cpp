// The settings dialog: earlier imports in the active document that an update can target.
#include <vector>

#include "VEMRO_import_c4d_Dialog.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Tag_Vemro.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "host_resources.h"
#include "host_world.h"
#include "tolvek_StringUtil.h"

using namespace host;

namespace {

constexpr Int32 kNullObject = 5140;
// Tags that mark the root of an earlier import: ours and those of two earlier importers.
constexpr Int32 kRootTags[] = {vemro::ID_SETTINGS_TAG, 1024180, 465000404};

Bool CarriesRootTag(const BaseObject* op) {
  for (const BaseTag* tag = op->GetFirstTag(); tag != nullptr; tag = tag->GetNext())
    for (Int32 type : kRootTags)
      if (tag->GetType() == type) return true;
  return false;
}

}  // namespace

Bool cDialog::ClearRootList() {
  const Int32 rows = _rootList.GetItemCount();
  for (Int32 id = 0; id < rows; ++id) _rootList.RemoveItem(id);
  // The roots go with their rows, so no stale pointer outlives the list.
  for (Int32 i = 0; i < _rootCount; ++i) _roots[i] = nullptr;
  _rootCount = 0;
  return true;
}

void cDialog::FindImportedRoots(BaseObject* first) {
  const String sceneFile = _sceneName.GetFileString();
  // Depth first without recursion: the children of a plain null come before its next sibling.
  std::vector<BaseObject*> pending{first};
  while (!pending.empty() && _rootCount < MAX_LISTED_ROOTS) {
    BaseObject* op = pending.back();
    pending.pop_back();
    if (op == nullptr) continue;
    pending.push_back(op->GetNext());
    if (op->GetType() != kNullObject) continue;
    if (!CarriesRootTag(op)) {
      pending.push_back(op->GetDown());
      continue;
    }
    const Int32 row = _rootCount;
    _roots[row] = op;
    BaseContainer item;
    item.SetString(ROOTLIST_COLUMN_NAME, op->GetName());
    _rootList.SetItem(row, item);
    if (StringEquals(&op->GetName(), sceneFile) && _settings->importMode != 2) {
      // The file was imported before: offer to update that import.
      if (_rootSelection != nullptr) {
        _rootList.GetSelection(_rootSelection);
        _rootSelection->Select(row);
        _rootList.SetSelection(_rootSelection);
      }
      _rootList.DataChanged();
      Enable(IDC_ROOT_LIST, true);
      SetBool(IDC_TARGET_NEW, false);
      SetBool(IDC_TARGET_CURRENT, false);
      SetBool(IDC_TARGET_UPDATE, true);
      _settings->importMode = 2;
    }
    _rootCount += 1;
  }
}

Int32 cDialog::SelectedRootRow() const {
  if (_rootSelection == nullptr || _rootCount <= 0) return -1;
  if (_rootList.GetSelection(_rootSelection) <= 0) return -1;
  for (Int32 row : _rootSelection->Rows())  // ascending
    if (row >= 0 && row < _rootCount && _roots[row] != nullptr) return row;
  return -1;
}

Bool cDialog::ApplySelectedRootTag() {
  Bool toNew = false, toCurrent = false, toUpdate = false;
  ReadTarget(toNew, toCurrent, toUpdate);
  if (toUpdate) {
    const Int32 row = SelectedRootRow();
    const BaseTag* tag = row >= 0 ? _roots[row]->GetTag(vemro::ID_SETTINGS_TAG) : nullptr;
    if (tag != nullptr) {
      ReadSettingsFromTag(tag, *_settings);
      _showsLastImport = false;
      _settings->SavePreset(PRESET_ID_CHOSEN_IMPORT, true, GeLoadString(IDS_PRESET_CHOSEN_IMPORT));
      SettingsToGadgets();
      return true;
    }
  }
  if (BaseContainer* world = GetWorldPluginData(vemro::WORLD_PRESETS))
    world->RemoveData(PRESET_ID_CHOSEN_IMPORT);
  return true;
}
