// The settings dialog: named presets in the world plug-in container, shown in the preset combo.
#include <algorithm>

#include "VEMRO_import_c4d_Dialog.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "host_prompts.h"
#include "host_resources.h"
#include "host_world.h"

using namespace host;

namespace {

BaseContainer* SettingsPresets() { return GetWorldPluginData(vemro::WORLD_PRESETS); }

}  // namespace

// Rename, delete and store work only on user presets, so callers pass the user flag of the entry
// that is selected.
void cDialog::EnableUserPresetButtons(Bool enable) {
  Enable(IDC_PRESET_RENAME, enable);
  Enable(IDC_PRESET_DELETE, enable);
  Enable(IDC_PRESET_STORE, enable);
}

// Fills the combo and _presetList side by side from the stored presets, in container order. It
// only adds combo children, so callers free the old ones first. Without a preset container the
// list is empty and the count and both ids become 0.
Bool cDialog::BuildPresetList() {
  _presetList.FlushAll();
  Int32 listed = 0;
  Int32 firstId = 0;
  Int32 lastId = 0;
  BaseContainer* world = SettingsPresets();
  if (world != nullptr) {
    for (Int32 i = 0; GeData* data = world->GetIndexData(i); ++i) {
      // The count and id entries written at the end sit in this same container as plain numbers;
      // the type test keeps them out of the combo.
      if (data->GetType() != scenedoc::GeDataType::Container) continue;
      const BaseContainer* preset = data->GetContainer();
      if (preset == nullptr || !preset->GetBool(PRESET_KEY_LISTED)) continue;
      const Int32 id = preset->GetInt32(PRESET_KEY_ID);
      const String name = preset->GetString(PRESET_KEY_NAME);
      // The combo child id is the running list index, not the preset id. The gadget value
      // therefore leads to _presetList first and from there to the preset.
      AddChild(IDC_PRESETS, listed, name);
      BaseContainer entry;
      entry.SetInt32(PRESETENTRY_INDEX, listed);
      entry.SetString(PRESETENTRY_NAME, name);
      entry.SetInt32(PRESETENTRY_ID, id);
      entry.SetBool(PRESETENTRY_USER, id >= PRESET_ID_FIRST_USER);
      _presetList.SetContainer(listed, entry);
      // The textless child after the defaults has id -1 and does not advance the index, so the
      // indexes in _presetList stay without gaps.
      if (id == PRESET_ID_DEFAULTS) AddChild(IDC_PRESETS, -1, String());
      if (listed == 0) firstId = id;
      // This ends as the id of the last listed preset in container order, which need not be the
      // largest id stored.
      lastId = id;
      listed += 1;
    }
  }
  _settings->presetCount = listed;
  _settings->presetSelected = firstId;
  _settings->presetLastId = lastId;
  if (world != nullptr) {
    world->SetInt32(PRESET_KEY_COUNT, listed);
    world->SetInt32(PRESET_KEY_SELECTED, firstId);
    world->SetInt32(PRESET_KEY_LAST_ID, lastId);
  }
  return true;
}

// Gives false and leaves the combo as it was when no listed preset has this id. The loop stops at
// the first missing index, which works because BuildPresetList numbers the entries without gaps.
Bool cDialog::SelectPreset(Int32 presetId) {
  for (Int32 i = 0; const BaseContainer* entry = _presetList.GetContainerInstance(i); ++i) {
    if (entry->GetInt32(PRESETENTRY_ID) == presetId) {
      SetInt32(IDC_PRESETS, entry->GetInt32(PRESETENTRY_INDEX));
      return true;
    }
  }
  return false;
}

// Rebuilds the combo after the entry for the chosen import may have come or gone. That entry is
// selected when it is listed. If it has just vanished, the selection moves up by one, for example
// from 3 to 2, and 0 stays 0; otherwise the index is kept.
Bool cDialog::RefreshPresetCombo() {
  Int32 current = 0;
  GetInt32(IDC_PRESETS, current);
  auto indexOfChosenImport = [this]() {
    for (Int32 i = 0; const BaseContainer* entry = _presetList.GetContainerInstance(i); ++i)
      if (entry->GetInt32(PRESETENTRY_ID) == PRESET_ID_CHOSEN_IMPORT) return i;
    return Int32(-1);
  };
  // Has to be read before BuildPresetList flushes the list it looks at.
  const Bool listedBefore = indexOfChosenImport() >= 0;
  FreeChildren(IDC_PRESETS);
  BuildPresetList();
  const Int32 now = indexOfChosenImport();
  if (now >= 0) SetInt32(IDC_PRESETS, now);
  else SetInt32(IDC_PRESETS, std::max<Int32>(0, listedBefore ? current - 1 : current));
  return true;
}

// An index without an entry gives id 0 and sets user to false, which makes store, rename and
// delete do nothing. The user pointer may be null.
Int32 cDialog::PresetIdOfEntry(Int32 index, Bool* user) const {
  const BaseContainer* entry = _presetList.GetContainerInstance(index);
  if (user != nullptr) *user = entry != nullptr && entry->GetBool(PRESETENTRY_USER);
  return entry != nullptr ? entry->GetInt32(PRESETENTRY_ID) : 0;
}

Int32 cDialog::NextUserPresetId() const {
  // One past every preset id stored, listed or not, so a new preset never takes over an old one.
  Int32 largest = PRESET_ID_FIRST_USER - 1;
  if (const BaseContainer* world = SettingsPresets()) {
    for (Int32 i = 0; GeData* data = world->GetIndexData(i); ++i) {
      if (data->GetType() != scenedoc::GeDataType::Container) continue;
      // Both the key a preset is stored under and the id written inside it count, so neither can
      // be given out again.
      largest = std::max(largest, world->GetIndexId(i));
      if (const BaseContainer* preset = data->GetContainer())
        largest = std::max(largest, preset->GetInt32(PRESET_KEY_ID));
    }
  }
  // Also covers a missing container, where the record is the only source of a used id.
  largest = std::max(largest, _settings->presetLastId);
  return largest + 1;
}

void cDialog::RebuildPresetCombo(Int32 selectIndex) {
  FreeChildren(IDC_PRESETS);
  BuildPresetList();
  SetInt32(IDC_PRESETS, selectIndex);
}

void cDialog::SelectPresetEntry() {
  Int32 index = 0;
  GetInt32(IDC_PRESETS, index);
  Bool user = false;
  const Int32 id = PresetIdOfEntry(index, &user);
  // The preset goes into the record first; SettingsToGadgets then shows the record.
  _settings->LoadPreset(id);
  _showsLastImport = false;
  SettingsToGadgets();
  EnableUserPresetButtons(user);
}

void cDialog::StorePreset() {
  Int32 index = 0;
  GetInt32(IDC_PRESETS, index);
  Bool user = false;
  const Int32 id = PresetIdOfEntry(index, &user);
  BaseContainer* world = SettingsPresets();
  // Only user presets are overwritten; the others are the dialog's own.
  if (!user || world == nullptr) return;
  // The name is taken from the stored preset because saving needs one and the gadgets do not hold
  // it.
  const BaseContainer preset = world->GetContainer(id);
  // The record must take over the gadgets before it is saved, or the preset would get the settings
  // from before the user's last edits.
  GadgetsToSettings();
  _settings->SavePreset(id, true, preset.GetString(PRESET_KEY_NAME));
}

void cDialog::RenamePreset() {
  Int32 index = 0;
  GetInt32(IDC_PRESETS, index);
  Bool user = false;
  const Int32 id = PresetIdOfEntry(index, &user);
  BaseContainer* world = SettingsPresets();
  if (!user || world == nullptr || world->GetContainerInstance(id) == nullptr) return;
  // Works on a copy, so a cancelled rename leaves the stored preset untouched.
  BaseContainer preset = world->GetContainer(id);
  String name = preset.GetString(PRESET_KEY_NAME);
  if (!RenameDialog(&name)) return;
  preset.SetString(PRESET_KEY_NAME, name);
  world->SetContainer(id, preset);
  RebuildPresetCombo(index);
}

void cDialog::NewPreset() {
  String name = GeLoadString(IDS_PRESET_NEW_NAME);
  if (!RenameDialog(&name)) return;
  cParameters& s = *_settings;
  // The id is fixed before presetLastId changes, because NextUserPresetId takes that field into
  // account.
  const Int32 id = NextUserPresetId();
  s.presetCount += 1;
  s.presetLastId = id;
  if (BaseContainer* world = SettingsPresets()) {
    world->SetInt32(PRESET_KEY_COUNT, s.presetCount);
    world->SetInt32(PRESET_KEY_LAST_ID, s.presetLastId);
    world->SetInt32(PRESET_KEY_SELECTED, s.presetSelected);
  }
  GadgetsToSettings();
  s.SavePreset(id, true, name);
  FreeChildren(IDC_PRESETS);
  BuildPresetList();
  // BuildPresetList has just recounted presetCount, so the fallback is the last entry: a count of
  // 5 selects index 4, a count of 0 selects index 0.
  if (!SelectPreset(id)) SetInt32(IDC_PRESETS, std::max<Int32>(0, s.presetCount - 1));
  EnableUserPresetButtons(true);
}

void cDialog::DeletePreset() {
  Int32 index = 0;
  GetInt32(IDC_PRESETS, index);
  Bool user = false;
  const Int32 id = PresetIdOfEntry(index, &user);
  BaseContainer* world = SettingsPresets();
  if (!user || world == nullptr) return;
  world->RemoveData(id);
  cParameters& s = *_settings;
  s.presetCount -= 1;
  if (id == s.presetLastId) s.presetLastId = id - 1;
  world->SetInt32(PRESET_KEY_COUNT, s.presetCount);
  world->SetInt32(PRESET_KEY_SELECTED, s.presetSelected);
  world->SetInt32(PRESET_KEY_LAST_ID, s.presetLastId);
  // Only the combo moves to the first entry; the record and the other gadgets keep the values of
  // the deleted preset.
  RebuildPresetCombo(0);
  EnableUserPresetButtons(false);
}
