// The light payload: construction with its defaults, lens entry presets and copying.
#include "c4d_lightobject.h"

#include <cmath>

#include "c4d_geommath.h"
#include "c4d_ieslight.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Gives a light its lens defaults, refills its lens entries from a preset number and copies one
// payload into another. The constructor and later preset changes both go through ApplyEntryPreset,
// which resets the fixed array and fills its front from a table, from a formula or through
// GenerateRandomEntries. Shared state is the entry array and entryCount, which says how many slots
// at the front are in use.
struct EntryRow {
  Float position;
  Float size;
  Vector colour;
  Int32 type;
};

const EntryRow kPreset2[] = {
    {-0.2, 0.03, Vector(0.18, 0.18, 0.18), 1},    {-0.15, 0.4, Vector(0.04, 0.04, 0.04), 3},
    {0.13, 0.018, Vector(0, 0.0256, 0.0768), 3},  {0.15, 0.05, Vector(0, 0.0252, 0.0693), 2},
    {0.18, 0.027, Vector(0, 0.0252, 0.0693), 3},  {0.25, 0.015, Vector(0.18, 0.06, 0), 3},
    {0.32, 0.005, Vector(0.6, 0.6, 0.6), 4},      {0.44, 0.007, Vector(0.6, 0.6, 0.6), 4},
    {0.46, 0.052, Vector(0.12, 0.06, 0), 2},      {0.54, 0.025, Vector(0.18, 0.12, 0), 2},
    {0.6, 0.033, Vector(0, 0.27, 0.48), 4},       {0.8, 0.1, Vector(0.132, 0, 0), 0},
    {0.8, 0.1, Vector(0, 0.09, 0), 1},            {1.0, 0.206, Vector(0.2, 0.2, 0.2), 11},
};

// Entry counts of presets 3 to 13.
const Int32 kPresetCounts[] = {12, 14, 16, 9, 9, 19, 6, 12, 13, 12, 5};

constexpr Int32 kRandomSeed = 104640;

}  // namespace

LightObjectData::LightObjectData() { InitLensGroup(); }

void LightObjectData::InitLensGroup() {
  _elements.ApplyPreset(2);
  ApplyEntryPreset(2);
  // With the ids at 0, a later SetParameter asking for preset 2 still counts as a change and
  // applies the table again.
  _v.elementPreset = 0;
  _v.entryPreset = 0;
}

LightObjectData::~LightObjectData() { IESLight::Free(_ies); }

LightObjectData* LightObjectData::Alloc() { return NewObj<LightObjectData>(); }

void LightObjectData::ApplyEntryPreset(Int32 preset) {
  if (preset == 1) return;
  // Resetting the whole array first leaves no entries of a longer preset behind the new count.
  for (LightLensEntry& e : _v.entries) e = LightLensEntry();
  if (preset == 2) {
    _v.entryCount = Int32(sizeof(kPreset2) / sizeof(kPreset2[0]));
    for (Int32 i = 0; i < _v.entryCount; ++i)
      _v.entries[i] = LightLensEntry{kPreset2[i].position, kPreset2[i].size, kPreset2[i].colour, kPreset2[i].type};
    return;
  }
  if (preset == 13) {
    _v.entryCount = 5;
    // The positions as written: 0.2 * 3 would give a neighbour of 0.6.
    static const Float kPositions[5] = {0.2, 0.4, 0.6, 0.8, 1.0};
    for (Int32 i = 0; i < 5; ++i) _v.entries[i] = LightLensEntry{kPositions[i], 0.06, Vector(0.5, 0.0, 0.5), 4};
    return;
  }
  if (preset >= 3 && preset <= 12) {
    // Evenly spread rings and glows whose tint and kind step with the preset.
    const Int32 n = kPresetCounts[preset - 3];
    _v.entryCount = n;
    for (Int32 i = 0; i < n; ++i) {
      // t ends at exactly 1, so the last position is 1.2. Preset 9 has 6 entries: the first gets t
      // = 1/6, position about -0.467, size 0.01 and type 9.
      const Float t = Float(i + 1) / n;
      _v.entries[i] = LightLensEntry{2.0 * t - 0.8, 0.01 + 0.004 * (i % 5),
                                     Vector(0.1 * t, 0.05 * (preset % 4), 0.12 * (1.0 - t)), (i + preset) % 12};
    }
    return;
  }
  if (preset >= 14 && preset <= 16) {
    GenerateRandomEntries(preset - 14, LIGHT_MAX_ENTRIES);
    return;
  }
  _v.entryCount = 0;
}

void LightObjectData::GenerateRandomEntries(Int32 t, Int32 n) {
  Int32 count = n < 150 ? n : 150;
  // The list has room for LIGHT_MAX_ENTRIES only.
  if (count > LIGHT_MAX_ENTRIES) count = LIGHT_MAX_ENTRIES;
  if (count < 0) count = 0;
  _v.entryCount = count;
  Random random;
  // The fixed seed makes the entries repeatable, so the order and number of Get01 calls below must
  // stay as they are; a smaller n gives the start of the same list.
  random.Init(kRandomSeed);
  for (Int32 k = 0; k < count; ++k) {
    // For k = 30 this gives c = -0.4, d = 0.6 and e = 0.42.
    const Float c = Float(k) / 150.0 * 3.0 - 1.0;
    const Float d = std::fabs(Float(k - 50)) * 1.5 / 150.0 + 0.4;
    const Float e = d * 0.7;
    LightLensEntry& entry = _v.entries[k];
    entry.type = t == 0 ? 3 : (t == 1 ? 7 : 4);
    entry.position = random.Get01() * 0.12 + c;
    const Float draw = random.Get01();
    entry.size = t == 2 ? draw * 0.06 * e + 0.012 : draw * 0.03 * e + 0.006;
    if (std::fabs(entry.position) < 0.1) entry.size = 0.0;
    // The two branches draw two numbers and one, which shifts all later entries. The first makes
    // blue the strongest component, the second green.
    if (random.Get01() < 0.8) {
      const Float l = random.Get01();
      const Float f = random.Get01();
      entry.colour = Vector(0.03 * f, 0.045 * f, 0.12 * (l + 0.5) * f);
    } else {
      const Float f = random.Get01();
      entry.colour = Vector(0.08 * f, 0.12 * f, 0.03 * f);
    }
  }
}

Bool LightObjectData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const {
  // A null or differently typed destination fails here, before anything is changed.
  LightObjectData* target = dynamic_cast<LightObjectData*>(dest);
  if (!target) return false;
  target->_v = _v;
  target->_elements = _elements;
  // Each payload frees its own profile on destruction, so the target needs a clone; a shared
  // pointer would be freed twice.
  if (_ies) {
    IESLight::Free(target->_ies);
    target->_ies = _ies->Clone();
  }
  return true;
}

}  // namespace scenedoc
