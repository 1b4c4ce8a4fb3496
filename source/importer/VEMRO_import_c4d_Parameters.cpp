/*
 * Keeps the import settings: sets them to defaults, stores them as presets in the host's world
 * container, reads them back and reports those in use. VisitOptions walks the option fields and
 * calls a small functor on each with its key, its value and a default, so saving, loading,
 * resetting and comparing share one list of options. Loaded values pass through
 * KeepStoredValuesInRange before use, because a stored container can hold anything.
 */
#include "VEMRO_import_c4d_Parameters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "host_world.h"
#include "tolvek_Console.h"

using namespace host;

namespace {

// Writes a field into a container under its key.
struct StoreOption {
  // The default is ignored, so a value equal to it is written as well.
  BaseContainer& bc;
  void operator()(Int32 key, Bool& v, Bool) const { bc.SetBool(key, v); }
  void operator()(Int32 key, Int32& v, Int32) const { bc.SetInt32(key, v); }
  void operator()(Int32 key, Float64& v, Float64) const { bc.SetFloat(key, v); }
  void operator()(Int32 key, String& v, const String&) const { bc.SetString(key, v); }
  void operator()(Int32 key, Filename& v, const Filename&) const { bc.SetFilename(key, v); }
};

// Reads a field from a container; a missing key gives the default.
struct ReadOption {
  const BaseContainer& bc;
  void operator()(Int32 key, Bool& v, Bool d) const { v = bc.GetBool(key, d); }
  void operator()(Int32 key, Int32& v, Int32 d) const { v = bc.GetInt32(key, d); }
  void operator()(Int32 key, Float64& v, Float64 d) const { v = bc.GetFloat(key, d); }
  void operator()(Int32 key, String& v, const String& d) const { v = bc.GetString(key, d); }
  void operator()(Int32 key, Filename& v, const Filename& d) const { v = bc.GetFilename(key, d); }
};

// Copies the default over the field; the key plays no part.
struct ResetOption {
  template <typename T>
  void operator()(Int32, T& v, const T& d) const { v = d; }
};

// Notes, option by option, whether the two values differ.
struct DiffersOption {
  // One entry is added per option in visiting order, so lists from separate visits can be compared
  // by index.
  std::vector<Bool>& differs;
  template <typename T>
  void operator()(Int32, T& v, const T& d) const { differs.push_back(!(v == d)); }
};

// Notes each option as the answer that sets its gadget.
struct AnswerOption {
  std::vector<String>& answers;
  void Add(Int32 key, const String& value) const {
    // Gives key=value, for example "12107=1" for a materialTarget of 1.
    answers.push_back(String::FromInt32(key) + String("=") + value);
  }
  void operator()(Int32 key, Bool& v, Bool) const { Add(key, String(v ? "on" : "off")); }
  void operator()(Int32 key, Int32& v, Int32) const { Add(key, String::FromInt32(v)); }
  void operator()(Int32 key, Float64& v, Float64) const {
    // The angle fields show degrees.
    const Bool degrees = key == 12371 || key == 12513;
    char text[32];
    // Stored angles are radians, so a phongAngle of about 0.5236 is written as 30. %g keeps six
    // significant digits, which fits the buffer with room to spare.
    std::snprintf(text, sizeof text, "%g", degrees ? v / RADIANS_PER_DEGREE : v);
    Add(key, String(text));
  }
  void operator()(Int32 key, String& v, const String&) const { Add(key, v); }
  void operator()(Int32 key, Filename& v, const Filename&) const { Add(key, v.GetString()); }
};

}  // namespace

cParameters::cParameters() : nameSeparator("::"), textureFolder(String("tex")) {}

cParameters::~cParameters() = default;

// A freshly constructed object supplies the defaults, so the constructor and the field
// initialisers are their single source. Fields that VisitOptions does not visit keep their values.
void cParameters::SetDefaults() {
  const cParameters defaults;
  VisitOptions(*this, defaults, ResetOption());
}

// Writes the current options under presetId, creating the preset container on first use. A listed
// preset also refreshes the three bookkeeping members from the container, and an id above the last
// one is entered as new.
Bool cParameters::SavePreset(Int32 presetId, Bool listed, const String& name) {
  BaseContainer* world = GetWorldPluginData(vemro::WORLD_PRESETS);
  if (world == nullptr) {
    BaseContainer fresh;
    fresh.SetInt32(PRESET_KEY_SELECTED, PRESET_ID_LAST_IMPORT);
    fresh.SetInt32(PRESET_KEY_LAST_ID, PRESET_ID_DEFAULTS);
    fresh.SetInt32(PRESET_KEY_COUNT, 1);
    SetWorldPluginData(vemro::WORLD_PRESETS, fresh, false);
    world = GetWorldPluginData(vemro::WORLD_PRESETS);
    if (world == nullptr) return false;
  }

  BaseContainer preset;
  // Starting from the stored preset keeps entries in it that the options do not overwrite.
  if (const BaseContainer* stored = world->GetContainerInstance(presetId)) preset = *stored;
  preset.SetString(PRESET_KEY_NAME, name);
  preset.SetInt32(PRESET_KEY_ID, presetId);
  preset.SetBool(PRESET_KEY_LISTED, listed);
  VisitOptions(*this, *this, StoreOption{preset});
  world->SetContainer(presetId, preset);
  // An unlisted preset leaves the count, the selection and the last id untouched.
  if (!listed) return true;

  presetCount = world->GetInt32(PRESET_KEY_COUNT);
  presetSelected = world->GetInt32(PRESET_KEY_SELECTED);
  presetLastId = world->GetInt32(PRESET_KEY_LAST_ID);
  // An id up to the last one is taken as an overwrite and is not counted again. With a last id of
  // 5, saving 5 returns here, while saving 6 raises the count by one and makes 6 the last id.
  if (presetLastId >= presetId) return true;
  presetCount += 1;
  presetSelected = PRESET_ID_LAST_IMPORT;
  presetLastId = presetId;
  world->SetInt32(PRESET_KEY_COUNT, presetCount);
  world->SetInt32(PRESET_KEY_SELECTED, presetSelected);
  world->SetInt32(PRESET_KEY_LAST_ID, presetLastId);
  return SetWorldPluginData(vemro::WORLD_PRESETS, BaseContainer(*world), false);
}

// Without a preset container the fields stay as they are; when just this preset is absent they are
// reset to the defaults. Both cases return false, so a caller cannot tell them apart by the
// result.
Bool cParameters::LoadPreset(Int32 presetId) {
  const BaseContainer* world = GetWorldPluginData(vemro::WORLD_PRESETS);
  if (world == nullptr) return false;
  const BaseContainer* preset = world->GetContainerInstance(presetId);
  if (preset == nullptr) {
    SetDefaults();
    return false;
  }
  const cParameters defaults;
  VisitOptions(*this, defaults, ReadOption{*preset});
  // Loading leaves this at 1.0 whatever value it had before.
  unitScale = 1.0;
  KeepStoredValuesInRange();
  return true;
}

void cParameters::KeepStoredValuesInRange() {
  const cParameters defaults;
  // The count is exclusive: with 3 choices, 0 to 2 pass, while -1 and 3 are replaced by the
  // default instead of the nearest choice, since neighbouring choices are unrelated. The gadget
  // number serves only the message.
  const auto keep = [](Int32 gadget, Int32& value, Int32 count, Int32 fallback) {
    if (value >= 0 && value < count) return;
    ConsolePrint("Warning: Stored setting %d was %d, not one of 0 to %d; the default %d is used", gadget,
                 value, count - 1, fallback);
    value = fallback;
  };
  keep(12107, materialTarget, MATERIAL_TARGET_CHOICES, defaults.materialTarget);
  keep(12206, textureProjection, TEXTURE_PROJECTION_CHOICES, defaults.textureProjection);
  keep(12409, unitIndex, UNIT_CHOICES, defaults.unitIndex);

  // Numbers outside the range move to the nearer bound, so with a range of 1 to 10 a stored 12
  // becomes 10. NaN fails both comparisons and has no nearer bound, so it takes the default.
  const auto hold = [](Int32 gadget, Float64& value, const NumberRange& range, Float64 fallback) {
    if (value >= range.min && value <= range.max) return;
    const Float64 held = std::isnan(value) ? fallback : std::min(std::max(value, range.min), range.max);
    // Said in the unit the field shows.
    const Float64 shown = range.degrees ? 1.0 / RADIANS_PER_DEGREE : 1.0;
    const char* unit = range.degrees ? " degrees" : "";
    ConsolePrint("Warning: Stored setting %d was %g%s, not within %g to %g%s; %g%s is used", gadget,
                 value * shown, unit, range.min * shown, range.max * shown, unit, held * shown, unit);
    value = held;
  };
  hold(12405, scale, SCALE_RANGE, defaults.scale);
  hold(12408, unitLength, UNIT_LENGTH_RANGE, defaults.unitLength);
  hold(12381, uvwScale, UVW_SCALE_RANGE, defaults.uvwScale);
  hold(12371, phongAngle, PHONG_ANGLE_RANGE, defaults.phongAngle);
  hold(12505, optimizeTolerance, OPTIMIZE_TOLERANCE_RANGE, defaults.optimizeTolerance);
  hold(12513, untriangulateAngle, UNTRIANGULATE_ANGLE_RANGE, defaults.untriangulateAngle);
}

// Builds three lists by visiting the options in the same order, so index i means the same option
// in each. Copies are made because the visitors take fields by non-const reference.
void cParameters::ReportStoredOptionsInUse(const cParameters& stored, const cParameters& used) {
  const cAllocationWatch watch;
  cParameters kept(stored), now(used);
  const cParameters defaults;
  std::vector<Bool> storedDiffers, changed;
  std::vector<String> answers;
  VisitOptions(kept, defaults, DiffersOption{storedDiffers});
  VisitOptions(now, kept, DiffersOption{changed});
  VisitOptions(now, defaults, AnswerOption{answers});
  String line;
  for (size_t i = 0; i < answers.size(); ++i) {
    // Only a stored value that differs from the default and is still in use is named. With default
    // 0 and stored 2, using 2 lists the option, while using 3 leaves it out.
    if (!storedDiffers[i] || changed[i]) continue;
    line = line.Content() ? line + String(", ") + answers[i] : answers[i];
  }
  // Copies or defaults made short for want of memory differ where the settings do not.
  if (!line.Content() || watch.Lost()) return;
  ConsolePrintString(String("Stored settings of the last import in use where they differ from the defaults: ") +
                     line);
}
