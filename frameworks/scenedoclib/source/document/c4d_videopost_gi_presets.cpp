// Preset tables of the GIData payload: the values a preset number stands for and the groups of
// values that follow one selector entry.
#include "c4d_basecontainer.h"
#include "c4d_renderdata_fill.h"
#include "c4d_videopost_gi.h"

namespace scenedoc {

namespace {

// Stored by every preset except the custom one.
const ContainerDefault kCommon[] = {
    DefInt(1100, 6018),   DefInt(1101, 6021),   DefInt(1102, 32),      DefInt(1104, 6031),
    DefFloat(1105, 0.75), DefBool(1107, false), DefFloat(1108, 4.0),   DefInt(1200, 2),
    DefInt(1202, 6043),   DefFloat(1203, 1.0),  DefInt(1205, 6047),    DefFloat(1206, 1.0),
    DefInt(1300, 6051),   DefFloat(1301, 1.0),  DefFloat(1310, 1.0),   DefFloat(1311, 1.0),
    DefInt(1400, 6130),   DefBool(1401, false), DefBool(1402, false),  DefBool(1406, true),
    DefFloat(1405, 0.8),  DefBool(1404, true),  DefBool(1403, false),  DefInt(4000, 64),
    DefInt(2000, 64),     DefInt(2010, 6063),   DefFloat(2020, 0.75),  DefBool(2030, true),
    DefInt(2200, 6113),   DefInt(2201, 8),      DefBool(2300, true),   DefBool(2310, false),
    DefBool(2320, false), DefInt(2330, 64),     DefBool(2400, true),   DefBool(2410, false),
    DefBool(2420, false), DefInt(2430, 64),     DefBool(2600, false),  DefInt(2610, 6150),
    DefFloat(2620, 1.0),  DefInt(2630, 1),      DefBool(2650, false),  DefInt(2651, 64),
    DefBool(2660, false), DefInt(2661, 64),     DefInt(2710, 6160),    DefInt(2720, 5000),
    DefInt(2722, 16),     DefBool(2723, true),  DefBool(2775, false),  DefBool(2724, false),
    DefInt(2726, 6180),   DefFloat(2721, 0.01), DefFloat(2727, 1.0),   DefBool(2730, false),
    DefInt(2731, 8),      DefInt(2740, 6170),   DefInt(2741, 8),       DefFloat(2742, 2.0),
    DefBool(2750, false), DefFloat(2751, 1.0),  DefInt(2752, 1),       DefInt(5300, 6072),
    DefInt(5301, -3),     DefInt(5302, 0),      DefFloat(5303, 0.4),   DefFloat(5304, 0.5),
    DefFloat(5258, 0.5),  DefFloat(5305, 0.5),  DefBool(5308, true),   DefFloat(5250, 0.45),
    DefFloat(5257, 0.5),  DefBool(5256, false), DefFloat(5251, 1.0),   DefFloat(5252, 1.0),
    DefBool(5253, false), DefBool(5254, false), DefInt(5255, 0),       DefInt(3000, 6063),
    DefFloat(3001, 0.75), DefInt(3002, 64),     DefInt(3200, 6072),    DefInt(3204, -3),
    DefInt(3205, 0),      DefFloat(3220, 0.4),  DefFloat(3221, 0.125), DefFloat(3222, 0.6),
    DefBool(3206, true),  DefInt(3300, 6081),   DefInt(3301, 0),       DefFloat(3302, 1.0),
    DefFloat(3304, 0.9),  DefFloat(3303, 0.0),  DefInt(3400, 6120),    DefInt(3401, 6103),
    DefInt(3402, 32),     DefFloat(3403, 2.4),  DefBool(3404, false),  DefInt(3500, 6113),
    DefInt(3501, 8),      DefBool(3502, false), DefBool(3600, false),  DefBool(3610, false),
    DefBool(3700, false), DefBool(3703, false), DefBool(3705, true),   DefFloat(3701, 0.1),
    DefFloat(3702, 1.0),  DefInt(3704, 6090),
};

// Like the other preset tables, this lists values laid over the common ones. The selectors pull in
// more: 2010 at 6062 gives 2020 the value 0.5, and 5300 at 6071 gives 5301 to 5304 the values -3,
// -1, 0.3 and 0.8. 5305 belongs to no group, so it is set here.
const ContainerDefault k6210[] = {
    DefInt(1202, 6043),  DefInt(1205, 6045),  DefInt(2010, 6062),  DefInt(5300, 6071),
    DefFloat(5305, 1.0), DefFloat(2620, 0.5), DefBool(2650, true), DefInt(2651, 32),
    DefBool(2660, true), DefInt(2661, 32),
};
// Against the common values, 2720 drops from 5000 to 2000 and 2721 doubles to 0.02.
const ContainerDefault k6211[] = {
    DefInt(1202, 6043),  DefInt(1205, 6046), DefInt(2010, 6062),   DefInt(5300, 6071),
    DefFloat(5305, 1.0), DefInt(2720, 2000), DefFloat(2721, 0.02), DefBool(2730, true),
};
// The values of 6211 with 2310 and 2320 switched on and 2330 halved from 64 to 32.
const ContainerDefault k6212[] = {
    DefInt(1202, 6043),  DefInt(1205, 6046),   DefInt(2010, 6062),  DefBool(2310, true),
    DefBool(2320, true), DefInt(2330, 32),     DefInt(5300, 6071),  DefFloat(5305, 1.0),
    DefInt(2720, 2000),  DefFloat(2721, 0.02), DefBool(2730, true),
};
// 1205 is the one value that differs from the common table; the other two repeat it.
const ContainerDefault k6213[] = {DefInt(1202, 6043), DefInt(1205, 6044), DefInt(2010, 6063)};
// 2720 is twice the common 5000, while 2721 repeats the common 0.01.
const ContainerDefault k6214[] = {
    DefInt(1202, 6043),  DefInt(1205, 6046),   DefInt(2010, 6063),
    DefInt(2720, 10000), DefFloat(2721, 0.01), DefBool(2730, true),
};
// The values of 6214 with 2310 and 2320 switched on and 2330 doubled to 128.
const ContainerDefault k6215[] = {
    DefInt(1202, 6043),  DefInt(1205, 6046),   DefInt(2010, 6063),
    DefBool(2310, true), DefBool(2320, true),  DefInt(2330, 128),
    DefInt(2720, 10000), DefFloat(2721, 0.01), DefBool(2730, true),
};
// UpdateGroupOf2010 has no case for 6060, so 2020 keeps the common 0.75 in this and the following
// presets.
const ContainerDefault k6220[] = {
    DefInt(1202, 6043), DefInt(1205, 6045),  DefInt(2010, 6060), DefInt(2000, 32),
    DefInt(5300, 6071), DefBool(2660, true), DefInt(2661, 16),
};
// 5300 is not listed, so it keeps the common 6072 and that row's values.
const ContainerDefault k6221[] = {
    DefInt(1202, 6043),
    DefInt(1205, 6040),
    DefInt(2010, 6060),
    DefInt(2000, 128),
};
// The values of 6221 with 2410 switched on.
const ContainerDefault k6222[] = {
    DefInt(1202, 6043), DefInt(1205, 6040),  DefInt(2010, 6060),
    DefInt(2000, 128),  DefBool(2410, true),
};
const ContainerDefault k6230[] = {
    DefInt(1202, 6043), DefInt(1205, 6046), DefInt(2010, 6060), DefInt(2000, 32),
    DefInt(5300, 6078), DefInt(2720, 1000), DefInt(2722, 8),    DefFloat(2721, 0.05),
};
// Differs from 6221 in 1205 alone.
const ContainerDefault k6231[] = {
    DefInt(1202, 6043),
    DefInt(1205, 6044),
    DefInt(2010, 6060),
    DefInt(2000, 128),
};
// Here and in 6241, 1202 leaves the common 6043 and 2000 falls from 64 to 8.
const ContainerDefault k6240[] = {
    DefInt(1202, 6040),
    DefInt(1205, 6040),
    DefInt(2010, 6060),
    DefInt(2000, 8),
};
const ContainerDefault k6241[] = {
    DefInt(1202, 6040), DefInt(1205, 6046),    DefInt(2010, 6060),  DefInt(2000, 8),
    DefInt(2720, 2000), DefFloat(2721, 0.025), DefBool(2730, true),
};

// The value tables differ in length, so a row holds a pointer and a count. It does not own the
// table, which must outlive it; the ones used here are static.
struct PresetRow {
  Int32 preset;
  const ContainerDefault* values;
  Int32 count;
};

// Deduces the count from the array type, so it follows when entries are added to a table. For
// k6213 it yields 3.
template <Int32 N>
constexpr PresetRow Row(Int32 preset, const ContainerDefault (&values)[N]) {
  return {preset, values, N};
}

// A value table takes effect through its row here. A number without a row, such as the default
// 6201, gets the common values alone.
const PresetRow kPresets[] = {
    Row(6210, k6210), Row(6211, k6211), Row(6212, k6212), Row(6213, k6213), Row(6214, k6214),
    Row(6215, k6215), Row(6220, k6220), Row(6221, k6221), Row(6222, k6222), Row(6230, k6230),
    Row(6231, k6231), Row(6240, k6240), Row(6241, k6241),
};

// One row holds the values that follow a selector stored in 3200; the member names carry the ids
// they are written to.
struct Group3200 {
  Int32 selector;
  Int32 v3204, v3205;
  Float v3220, v3221, v3222;
  Bool v3206;
};
// 6070, which SetParameter stores after a hand edit, must stay without a row, or the next update
// would overwrite the edited values.
const Group3200 kGroup3200[] = {
    {6071, -3, -1, 0.6, 0.25, 0.5, false}, {6072, -3, 0, 0.4, 0.125, 0.6, true},
    {6073, -4, 0, 0.4, 0.075, 0.7, true},  {6074, -4, 0, 0.3, 0.05, 0.7, true},
    {6078, -2, -1, 0.8, 0.4, 0.5, false},
};

// 3304 has no column, so choosing a selector leaves it alone, although editing it by hand does
// switch 3300 to 6080.
struct Group3300 {
  Int32 selector;
  Int32 v3301;
  Float v3302, v3303;
};
// From 6081 to 6085, 3302 falls from 1.0 to 0.0 while 3303 rises from 0.0 to 1.0.
const Group3300 kGroup3300[] = {
    {6081, 0, 1.0, 0.0},   {6082, 1, 0.5, 0.25}, {6083, 2, 0.25, 0.5},
    {6084, 3, 0.15, 0.75}, {6085, 4, 0.0, 1.0},
};

struct Group5300 {
  Int32 selector;
  Int32 v5301, v5302;
  Float v5303, v5304, v5258;
};
// The row for 6072 repeats the common values of 5301 to 5304 and 5258, so a preset that keeps this
// selector sees no change from the update.
const Group5300 kGroup5300[] = {
    {6071, -3, -1, 0.3, 0.8, 0.5},
    {6072, -3, 0, 0.4, 0.5, 0.5},
    {6073, -4, 1, 0.5, 0.25, 0.25},
    {6078, -3, -1, 0.2, 1.0, 0.75},
};

struct Group1100 {
  Int32 selector;
  Int32 v1202, v1205;
};
// Used while converting older files. Method 6017 has no row, so its 1202 and 1205 are left as the
// reader set them.
const Group1100 kGroup1100[] = {
    {6010, 6041, 6044}, {6011, 6041, 6044}, {6012, 6041, 6040}, {6013, 6041, 6040},
    {6014, 6041, 6040}, {6015, 6041, 6040}, {6016, 6040, 6040}, {6018, 6043, 6040},
};

// Searches from the front and returns a pointer into the static table, or null for an unknown
// selector, which the callers take as leave everything unchanged. The template parameter hides the
// function template Row here.
template <typename Row, Int32 N>
const Row* FindRow(const Row (&table)[N], Int32 selector) {
  for (const Row& row : table)
    if (row.selector == selector) return &row;
  return nullptr;
}

}  // namespace

void GIData::ApplyPreset(BaseContainer& bc) {
  const Int32 preset = bc.GetInt32(GI_PRESET);
  // Leaves at once, so values edited by hand are kept.
  if (preset == GI_PRESET_CUSTOM) return;
  // Resets what an earlier preset changed: going from 6212 to 6213 turns 2310 and 2320 off again.
  // The table has no entry for 1180, so the preset number survives.
  ApplyContainerDefaults(bc, kCommon);
  for (const PresetRow& row : kPresets) {
    if (row.preset == preset) {
      ApplyContainerDefaults(bc, row.values, row.count);
      break;
    }
  }
  // Must follow the preset's own values, since those may change the selectors 2010 and 5300. The
  // 3200 and 3300 groups need no call: no preset alters their selectors, and the common table
  // already holds the matching values.
  UpdateGroupOf2010(bc);
  UpdateGroupOf5300(bc);
}

// Selectors without a case, among them 6060 and the hand-edited 6061, leave 2020 untouched.
void GIData::UpdateGroupOf2010(BaseContainer& bc) {
  switch (bc.GetInt32(2010)) {
    case 6062:
      bc.SetFloat(2020, 0.5);
      break;
    case 6063:
      bc.SetFloat(2020, 0.75);
      break;
    case 6064:
      bc.SetFloat(2020, 0.9);
      break;
    default:
      break;
  }
}

void GIData::UpdateGroupOf3200(BaseContainer& bc) {
  const Group3200* row = FindRow(kGroup3200, bc.GetInt32(3200));
  if (!row) return;
  bc.SetInt32(3204, row->v3204);
  bc.SetInt32(3205, row->v3205);
  bc.SetFloat(3220, row->v3220);
  bc.SetFloat(3221, row->v3221);
  bc.SetFloat(3222, row->v3222);
  bc.SetBool(3206, row->v3206);
}

void GIData::UpdateGroupOf3300(BaseContainer& bc) {
  const Group3300* row = FindRow(kGroup3300, bc.GetInt32(3300));
  if (!row) return;
  bc.SetInt32(3301, row->v3301);
  bc.SetFloat(3302, row->v3302);
  bc.SetFloat(3303, row->v3303);
}

// For 6073 this stores -4, 1, 0.5, 0.25 and 0.25, in the order of the ids below.
void GIData::UpdateGroupOf5300(BaseContainer& bc) {
  const Group5300* row = FindRow(kGroup5300, bc.GetInt32(5300));
  if (!row) return;
  bc.SetInt32(5301, row->v5301);
  bc.SetInt32(5302, row->v5302);
  bc.SetFloat(5303, row->v5303);
  bc.SetFloat(5304, row->v5304);
  bc.SetFloat(5258, row->v5258);
}

void GIData::UpdateGroupOf1100(BaseContainer& bc) {
  const Group1100* row = FindRow(kGroup1100, bc.GetInt32(1100));
  if (!row) return;
  bc.SetInt32(1202, row->v1202);
  bc.SetInt32(1205, row->v1205);
}

}  // namespace scenedoc
