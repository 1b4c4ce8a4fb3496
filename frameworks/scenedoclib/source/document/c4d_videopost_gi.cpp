// GIData: initialisation, parameter coupling and the conversion of older file layouts.
#include "c4d_videopost_gi.h"

#include "c4d_baselist2d.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_renderdata_fill.h"

namespace scenedoc {

namespace {

// Init stores these before the preset tables run. GI_PRESET_DEFAULT (6201) has no row of its own
// among the presets, so a new container ends up with these entries plus the common preset values.
const ContainerDefault kGlobalIlluminationInit[] = {
    DefInt(GI_PRESET, GI_PRESET_DEFAULT),
    DefBool(3816, false),
    DefBool(3802, false),
    DefBool(3803, false),
    DefBool(3804, true),
    DefBool(3817, true),
    DefBool(3902, false),
    DefBool(3903, false),
    DefBool(3904, true),
    DefBool(4102, false),
    DefBool(4103, true),
    DefBool(4104, true),
    DefBool(3809, false),
    DefInt(GI_FORMAT_MARK, GI_FORMAT_CURRENT),
};

// File versions whose layouts the reader converts.
constexpr Int32 kVersionMethodSplit = 13315;
// The version steps are cumulative: a file of version 13000 passes through all three conversions,
// in ascending order.
constexpr Int32 kVersionMethodTable = 14618;
constexpr Int32 kVersionLegacyMethod = 14921;

Bool IdInRange(Int32 id, Int32 first, Int32 last) { return id >= first && id <= last; }

// Keeps a pair of Int32 entries ordered (low <= high) after one of them was set to value.
void KeepOrdered(BaseContainer& bc, Int32 id, Int32 value, Int32 low, Int32 high) {
  // With the pair 3204 and 3205, setting 3204 to 2 while 3205 holds 0 raises 3205 to 2. The edited
  // entry itself is not written here, and an id that is neither low nor high changes nothing.
  if (id == low && value > bc.GetInt32(high)) bc.SetInt32(high, value);
  if (id == high && value < bc.GetInt32(low)) bc.SetInt32(low, value);
}

}  // namespace

GIData* AllocGIData() { return NewObj<GIData>(); }

// Null while the payload is not attached to a node; the callers test for that before touching any
// value.
BaseContainer* GIData::GetOwnerContainer() const {
  BaseList2D* node = GetNode();
  return node ? node->GetDataInstance() : nullptr;
}

Bool GIData::Init() {
  BaseContainer* bc = GetOwnerContainer();
  if (!bc) return false;
  ApplyContainerDefaults(*bc, kGlobalIlluminationInit);
  // Has to follow the defaults, because it reads the preset number they have just stored.
  ApplyPreset(*bc);
  return true;
}

Bool GIData::ReadData(HyperFile* hf, Int32 /*id*/, Int32 /*level*/) {
  BaseContainer* bc = GetOwnerContainer();
  if (!bc || !hf) return false;
  // A container without the current mark is emptied and rebuilt from the defaults, so none of its
  // old values survive. The version steps below then work on those defaults.
  if (bc->GetInt32(GI_FORMAT_MARK) != GI_FORMAT_CURRENT) {
    bc->FlushAll();
    Init();
  }
  const Int32 version = hf->GetFileVersion();
  if (version < kVersionMethodSplit) {
    const Int32 method = bc->GetInt32(1100);
    if (method == 6017) {
      bc->SetInt32(1202, 6040);
      bc->SetInt32(1205, 6047);
      // The single count in 4000 feeds both 2000 and 2430 for this method.
      bc->SetInt32(2000, bc->GetInt32(4000));
      bc->SetBool(2030, false);
      bc->SetBool(2300, false);
      bc->SetBool(2400, true);
      bc->SetInt32(2430, bc->GetInt32(4000));
    } else if (method == 6016) {
      bc->SetInt32(1202, 6040);
      bc->SetInt32(1205, 6047);
      bc->SetInt32(2010, 6060);
    } else {
      // For other methods the values move from the 3000 to 3002 entries into 2000, 2010 and 2020.
      bc->SetInt32(2000, bc->GetInt32(3002));
      bc->SetInt32(2010, bc->GetInt32(3000));
      bc->SetFloat(2020, bc->GetFloat(3001));
    }
  }
  // Methods 6016 and 6017 have no case here, so what the step above chose for them stays in place.
  if (version < kVersionMethodTable) {
    switch (bc->GetInt32(1100)) {
      case 6011:
        bc->SetInt32(1202, 6043);
        bc->SetInt32(1205, 6044);
        break;
      case 6015:
        bc->SetInt32(1202, 6043);
        bc->SetInt32(1205, 6040);
        break;
      case 6012:
      case 6013:
        bc->SetInt32(1202, 6043);
        bc->SetInt32(1205, 6040);
        bc->SetBool(3817, true);
        bc->SetBool(3904, true);
        bc->SetBool(4104, true);
        break;
      default:
        break;
    }
    const Int32 group = bc->GetInt32(3200);
    // These three selectors have no row in the 3200 group table. Without the change to 6072,
    // UpdateGroupOf3200 below would find nothing and leave the dependent values as they were.
    if (group == 6075 || group == 6076 || group == 6077) bc->SetInt32(3200, 6072);
  }
  if (version < kVersionLegacyMethod) {
    // Rewrites 1202 and 1205 from the method, so it must run before the adjustments of 1205 that
    // follow. Method 6017 has no row and keeps 6040 and 6047.
    UpdateGroupOf1100(*bc);
    if (bc->GetInt32(1100) == 6010 && bc->GetInt32(1202) == 6040) bc->SetInt32(1205, 6047);
    if (bc->GetBool(2600)) bc->SetInt32(1205, 6045);
    // Tested after 2600, so when both apply 1205 ends as 6047, not 6045.
    if (bc->GetInt32(1200) == 1) {
      bc->SetInt32(1205, 6047);
      bc->SetInt32(1200, 2);
    }
  }
  const Int32 secondary = bc->GetInt32(1205);
  // Applies to files of any version, unlike the steps above.
  if (secondary == 6041 || secondary == 6043) bc->SetInt32(1205, 6044);
  // The dependent values are derived again from their selectors. The hand-edited selectors 6070
  // and 6080 have no rows, so values set by hand survive reading.
  UpdateGroupOf3200(*bc);
  UpdateGroupOf5300(*bc);
  UpdateGroupOf3300(*bc);
  // Nothing of the chunk itself was read: the caller skips it.
  return false;
}

Bool GIData::GetParameter(const ParameterPath& path, GeData& out, Int32 /*flags*/) const {
  const BaseContainer* bc = GetOwnerContainer();
  if (!bc || path.GetLevel(0).id != 1200) return false;
  const Int32 secondary = bc->GetInt32(1205);
  if (secondary != 6045 && secondary != 6046) return false;
  // The answer replaces the stored 1200 for the reader and leaves the container unchanged.
  out = GeData(Int32(2));
  return true;
}

Bool GIData::SetParameter(const ParameterPath& path, const GeData& value, Int32 /*flags*/) {
  BaseContainer* bc = GetOwnerContainer();
  if (!bc) return false;
  const Int32 id = path.GetLevel(0).id;
  switch (id) {
    case GI_PRESET:
      // Stored before ApplyPreset, which takes the number from the container; true then tells the
      // node that nothing is left to store.
      bc->SetInt32(GI_PRESET, value.GetInt32());
      ApplyPreset(*bc);
      return true;
    case 3806:
    case 3901:
    case 4101:
      // Reported as handled without storing anything, and the preset does not become custom.
      return true;
    default:
      break;
  }
  if (id == 2020) {
    // UpdateGroupOf2010 has no case for 6061, so a later update leaves the hand-set 2020 alone.
    if (bc->GetInt32(2010) != 6061) bc->SetInt32(2010, 6061);
  } else if (IdInRange(id, 3204, 3206) || IdInRange(id, 3220, 3222)) {
    bc->SetInt32(3200, 6070);
    // Acts for 3204 and 3205; the other ids of this branch pass through unchanged.
    KeepOrdered(*bc, id, value.GetInt32(), 3204, 3205);
  } else if (IdInRange(id, 3301, 3304)) {
    bc->SetInt32(3300, 6080);
  } else if (id == 3402 || id == 3403) {
    bc->SetInt32(3401, 6100);
  } else if (IdInRange(id, 5301, 5304)) {
    bc->SetInt32(5300, 6070);
    KeepOrdered(*bc, id, value.GetInt32(), 5301, 5302);
  }
  // Reached by any id that did not return above. ApplyPreset does nothing for the custom number,
  // so the edit is not overwritten by a preset.
  bc->SetInt32(GI_PRESET, GI_PRESET_CUSTOM);
  return false;
}

}  // namespace scenedoc
