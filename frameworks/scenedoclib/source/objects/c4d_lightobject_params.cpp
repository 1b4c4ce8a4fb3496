// The light's parameters: which member answers each id, and the ids whose setting does more than
// store a value.
#include <cmath>
#include <cstddef>

#include "c4d_baselist2d.h"
#include "c4d_basecontainer.h"
#include "c4d_gedata.h"
#include "c4d_ieslight.h"
#include "c4d_lightobject.h"
#include "c4d_nodefactory.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

// Maps parameter ids to the light's values for reading and writing. Most ids go through kSlots,
// which gives the type and byte offset of a member in LightValues, so one switch per direction
// serves them. GetParameter answers ignored and computed ids before it looks in the table.
// SetParameter first checks the owning node, then offers the id to SetSpecial, and only unclaimed
// ids reach the table. Some ids therefore have a row that is used for reading only, such as 90013
// and 80015.
enum SlotKind : Int32 { SLOT_FLOAT, SLOT_INT, SLOT_BOOL, SLOT_VECTOR };

// The kind must match the real type of the member at the offset: At casts raw memory by it, and
// the compiler cannot notice a mismatch.
struct Slot {
  Int32 id;
  SlotKind kind;
  std::size_t offset;
};

// offsetof is only guaranteed for standard-layout types, so LightValues should stay a plain struct
// without virtual methods.
#define LIGHT_SLOT(id, kind, member) \
  { id, kind, offsetof(LightValues, member) }

// Ids 90003 and 100027 share one member, so setting either changes both. Ids 100018 and 100019
// have no row because their members hold the inverse. A new row makes a value reachable as a
// parameter; saving it also needs a place in Write and ReadData.
const Slot kSlots[] = {
    LIGHT_SLOT(90013, SLOT_FLOAT, g90013), LIGHT_SLOT(90014, SLOT_INT, g90014),
    LIGHT_SLOT(90025, SLOT_FLOAT, g90025), LIGHT_SLOT(90000, SLOT_VECTOR, colour),
    LIGHT_SLOT(90001, SLOT_FLOAT, g90001), LIGHT_SLOT(90002, SLOT_INT, kind),
    LIGHT_SLOT(90003, SLOT_INT, g90003),   LIGHT_SLOT(100027, SLOT_INT, g90003),
    LIGHT_SLOT(90004, SLOT_INT, g90004),   LIGHT_SLOT(90005, SLOT_INT, g90005),
    LIGHT_SLOT(90006, SLOT_BOOL, g90006),  LIGHT_SLOT(90007, SLOT_BOOL, g90007),
    LIGHT_SLOT(90008, SLOT_BOOL, g90008),  LIGHT_SLOT(90009, SLOT_BOOL, g90009),
    LIGHT_SLOT(90010, SLOT_FLOAT, g90010), LIGHT_SLOT(90011, SLOT_FLOAT, g90011),
    LIGHT_SLOT(90012, SLOT_FLOAT, g90012), LIGHT_SLOT(90015, SLOT_BOOL, g90015),
    LIGHT_SLOT(90018, SLOT_BOOL, g90018),  LIGHT_SLOT(90019, SLOT_BOOL, g90019),
    LIGHT_SLOT(90020, SLOT_BOOL, g90020),  LIGHT_SLOT(90033, SLOT_BOOL, g90033),
    LIGHT_SLOT(90021, SLOT_FLOAT, g90021), LIGHT_SLOT(90022, SLOT_FLOAT, g90022),
    LIGHT_SLOT(90024, SLOT_FLOAT, g90024), LIGHT_SLOT(90027, SLOT_BOOL, g90027),
    LIGHT_SLOT(90028, SLOT_BOOL, g90028),  LIGHT_SLOT(90029, SLOT_FLOAT, g90029),
    LIGHT_SLOT(90030, SLOT_FLOAT, g90030), LIGHT_SLOT(90031, SLOT_FLOAT, g90031),
    LIGHT_SLOT(90032, SLOT_FLOAT, g90032), LIGHT_SLOT(60000, SLOT_INT, g60000),
    LIGHT_SLOT(60001, SLOT_INT, g60001),   LIGHT_SLOT(60003, SLOT_FLOAT, g60003),
    LIGHT_SLOT(60002, SLOT_FLOAT, g60002), LIGHT_SLOT(60004, SLOT_FLOAT, g60004),
    LIGHT_SLOT(60005, SLOT_FLOAT, g60005), LIGHT_SLOT(60006, SLOT_FLOAT, g60006),
    LIGHT_SLOT(60007, SLOT_VECTOR, g60007), LIGHT_SLOT(60009, SLOT_VECTOR, g60009),
    LIGHT_SLOT(60008, SLOT_BOOL, g60008),  LIGHT_SLOT(70000, SLOT_BOOL, g70000),
    LIGHT_SLOT(70001, SLOT_BOOL, g70001),  LIGHT_SLOT(70002, SLOT_BOOL, g70002),
    LIGHT_SLOT(70003, SLOT_BOOL, g70003),  LIGHT_SLOT(70022, SLOT_BOOL, g70022),
    LIGHT_SLOT(70023, SLOT_BOOL, g70023),  LIGHT_SLOT(70004, SLOT_FLOAT, g70004),
    LIGHT_SLOT(70005, SLOT_FLOAT, g70005), LIGHT_SLOT(70006, SLOT_FLOAT, g70006),
    LIGHT_SLOT(70009, SLOT_FLOAT, g70009), LIGHT_SLOT(70027, SLOT_FLOAT, g70027),
    LIGHT_SLOT(70028, SLOT_VECTOR, g70028), LIGHT_SLOT(70019, SLOT_FLOAT, g70019),
    LIGHT_SLOT(70020, SLOT_FLOAT, g70020), LIGHT_SLOT(70021, SLOT_FLOAT, g70021),
    LIGHT_SLOT(50016, SLOT_FLOAT, g50016), LIGHT_SLOT(50000, SLOT_FLOAT, g50000),
    LIGHT_SLOT(50001, SLOT_FLOAT, g50001), LIGHT_SLOT(50002, SLOT_FLOAT, g50002),
    LIGHT_SLOT(50003, SLOT_FLOAT, g50003), LIGHT_SLOT(50004, SLOT_FLOAT, g50004),
    LIGHT_SLOT(50005, SLOT_INT, sizeA),    LIGHT_SLOT(50006, SLOT_INT, sizeB),
    LIGHT_SLOT(50007, SLOT_INT, g50007),   LIGHT_SLOT(50008, SLOT_BOOL, g50008),
    LIGHT_SLOT(50009, SLOT_BOOL, g50009),  LIGHT_SLOT(50010, SLOT_BOOL, g50010),
    LIGHT_SLOT(50011, SLOT_BOOL, g50011),  LIGHT_SLOT(50012, SLOT_BOOL, g50012),
    LIGHT_SLOT(50015, SLOT_BOOL, g50015),  LIGHT_SLOT(50013, SLOT_VECTOR, g50013),
    LIGHT_SLOT(1002, SLOT_INT, sizePreset), LIGHT_SLOT(80000, SLOT_FLOAT, g80000),
    LIGHT_SLOT(80001, SLOT_FLOAT, g80001), LIGHT_SLOT(80002, SLOT_FLOAT, g80002),
    LIGHT_SLOT(80003, SLOT_FLOAT, g80003), LIGHT_SLOT(80004, SLOT_FLOAT, g80004),
    LIGHT_SLOT(80005, SLOT_FLOAT, g80005), LIGHT_SLOT(80006, SLOT_FLOAT, g80006),
    LIGHT_SLOT(80007, SLOT_BOOL, g80007),  LIGHT_SLOT(80008, SLOT_BOOL, g80008),
    LIGHT_SLOT(80009, SLOT_BOOL, g80009),  LIGHT_SLOT(80010, SLOT_BOOL, g80010),
    LIGHT_SLOT(80011, SLOT_BOOL, g80011),  LIGHT_SLOT(80012, SLOT_BOOL, g80012),
    LIGHT_SLOT(80014, SLOT_INT, elementPreset), LIGHT_SLOT(80015, SLOT_INT, entryPreset),
    LIGHT_SLOT(91000, SLOT_BOOL, g91000),  LIGHT_SLOT(91003, SLOT_BOOL, g91003),
    LIGHT_SLOT(91001, SLOT_FLOAT, g91001), LIGHT_SLOT(91004, SLOT_FLOAT, g91004),
    LIGHT_SLOT(91007, SLOT_FLOAT, g91007), LIGHT_SLOT(91008, SLOT_FLOAT, g91008),
    LIGHT_SLOT(91002, SLOT_INT, g91002),   LIGHT_SLOT(91005, SLOT_INT, g91005),
    LIGHT_SLOT(91006, SLOT_INT, g91006),
};

#undef LIGHT_SLOT

// Linear search, null for an id without a row; both callers turn that into a false result.
const Slot* FindLightSlot(Int32 id) {
  for (const Slot& slot : kSlots)
    if (slot.id == id) return &slot;
  return nullptr;
}

template <typename T>
T& At(LightValues& v, const Slot& slot) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(&v) + slot.offset);
}

template <typename T>
const T& At(const LightValues& v, const Slot& slot) {
  return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&v) + slot.offset);
}

// Ids the light accepts without keeping anything.
Bool IsIgnored(Int32 id) { return id == 1006 || id == 1007 || id == 90045; }

// Second-level ids of vector components.
Int32 ComponentIndex(Int32 id) { return (id >= 1000 && id <= 1002) ? id - 1000 : -1; }

// Any index but 0 and 1 selects z, so callers must sort out the -1 of ComponentIndex first. The
// reference lets SetParameter assign to a single component.
Float& LightVectorComponent(Vector& v, Int32 index) { return index == 0 ? v.x : (index == 1 ? v.y : v.z); }

}  // namespace

Bool LightObjectData::GetParameter(const ParameterPath& path, GeData& out, Int32) const {
  const Int32 id = path.GetLevel(0).id;
  // Reports success but leaves out as the caller passed it.
  if (IsIgnored(id)) return true;
  switch (id) {
    // Computed from the radius on each request, so the two cannot drift apart.
    case LIGHT_DIAMETER: out = GeData(_v.g90013 * 2.0); return true;
    // The member holds the opposite of the parameter: its default of false is answered as 1.
    case 100018: out = GeData(Int32(!_v.inv100018)); return true;
    case 100019: out = GeData(Int32(!_v.inv100019)); return true;
    case LIGHT_ELEMENTS: out = GeData(CUSTOMDATATYPE_LIGHTELEMENTS, &_elements); return true;
    default: break;
  }
  const Slot* slot = FindLightSlot(id);
  if (!slot) return false;
  switch (slot->kind) {
    case SLOT_FLOAT: out = GeData(At<Float>(_v, *slot)); break;
    case SLOT_INT: out = GeData(At<Int32>(_v, *slot)); break;
    // Flags are handed out as the integers 0 and 1.
    case SLOT_BOOL: out = GeData(Int32(At<Bool>(_v, *slot))); break;
    case SLOT_VECTOR: {
      // Works on a copy because _v is const here and LightVectorComponent takes a modifiable
      // reference.
      Vector v = At<Vector>(_v, *slot);
      if (path.GetDepth() < 2) {
        out = GeData(v);
        break;
      }
      const Int32 c = ComponentIndex(path.GetLevel(1).id);
      // Second-level id 1001 yields y. An id outside 1000 to 1002 leaves out untouched, though the
      // call still returns true.
      if (c >= 0) out = GeData(LightVectorComponent(v, c));
      break;
    }
  }
  return true;
}

void LightObjectData::SetIES(IESLight* ies) {
  // Handing in the profile already owned must do nothing; freeing it first would leave _ies
  // pointing at released memory.
  if (_ies == ies) return;
  IESLight::Free(_ies);
  _ies = ies;
}

// The ids whose setting has further effects; handled tells whether the id was one of them.
Bool LightObjectData::SetSpecial(Int32 id, const GeData& value, Bool& handled) {
  // Assumed true so that each case can simply return; only an id without a case reaches the end,
  // where it is set back to false.
  handled = true;
  BaseList2D* node = GetNode();
  // Relies on SetParameter having checked that the node exists.
  BaseContainer* data = node->GetDataInstance();
  switch (id) {
    case LIGHT_SIZE_PRESET: {
      const Int32 v = value.GetInt32();
      // Preset 8 keeps the present sizes; others set both, so 3 gives 3 * 250 + 250 = 1000.
      if (v != 8) {
        // Numbers far outside the presets saturate instead of overflowing.
        const Int64 size = Int64(v) * 250 + 250;
        _v.sizeA = _v.sizeB = Int32(size > 2147483647 ? 2147483647 : (size < -2147483647 ? -2147483647 : size));
      }
      _v.sizePreset = v;
      return true;
    }
    case LIGHT_SIZE_A:
    case LIGHT_SIZE_B:
      (id == LIGHT_SIZE_A ? _v.sizeA : _v.sizeB) = value.GetInt32();
      // A size set by hand makes the preset 8, even if the number equals that of a preset.
      _v.sizePreset = 8;
      return true;
    case LIGHT_ELEMENT_PRESET: {
      const Int32 v = value.GetInt32();
      const Int32 old = _v.elementPreset;
      _v.elementPreset = v;
      // Applying only on a change keeps edited elements when the same number is set again. Number
      // 1 stands for the user's own data and replaces nothing.
      if (v != 1 && v != old) _elements.ApplyPreset(v);
      return true;
    }
    case LIGHT_ENTRY_PRESET: {
      const Int32 v = value.GetInt32();
      const Int32 old = _v.entryPreset;
      _v.entryPreset = v;
      // The old id is compared here because ApplyEntryPreset itself does no such check and would
      // reset the entries each time.
      if (v != 1 && v != old) ApplyEntryPreset(v);
      return true;
    }
    case LIGHT_ELEMENTS:
      if (const void* p = value.GetValuePointer(CUSTOMDATATYPE_LIGHTELEMENTS))
        _elements = *static_cast<const LightElementsData*>(p);
      // Directly given elements count as preset 1, the number that applies no table.
      _v.elementPreset = 1;
      return true;
    case LIGHT_RADIUS: {
      const Float f = value.GetFloat();
      const Float o = _v.g90013;
      // The area sizes follow the radius in proportion: going from 100 to 150 gives a ratio of 1.5
      // and turns a size of 200 into 300. From an old radius of 0 there is no ratio, so both
      // become the new diameter. The old radius must be read before it is overwritten below.
      if (o != 0.0) {
        // A zero or non-finite ratio would wipe the sizes for good: only finite ratios apply.
        const Float ratio = f / o;
        if (std::isfinite(ratio)) {
          data->SetFloat(LIGHT_AREA_SIZE_B, data->GetFloat(LIGHT_AREA_SIZE_B) * ratio);
          data->SetFloat(LIGHT_AREA_SIZE_C, data->GetFloat(LIGHT_AREA_SIZE_C) * ratio);
        }
      } else {
        data->SetFloat(LIGHT_AREA_SIZE_B, 2.0 * f);
        data->SetFloat(LIGHT_AREA_SIZE_C, 2.0 * f);
      }
      _v.g90013 = f;
      return true;
    }
    case LIGHT_DIAMETER: {
      const Float half = value.GetFloat() * 0.5;
      // The floor keeps the radius above zero, so a later radius change has something to divide
      // by. A diameter of 0, a negative one or a NaN ends at 1e-5.
      _v.g90013 = half > 1e-5 ? half : 1e-5;
      return true;
    }
    case 100018: _v.inv100018 = value.GetInt32() == 0; return true;
    case 100019: _v.inv100019 = value.GetInt32() == 0; return true;
    case LIGHT_IES_FILE: {
      if (value.GetType() != GeDataType::Filename) return true;
      IESLight profile;
      // Loading into a local profile means the container and the light are touched only once the
      // result is IES_LOADED. A value that is not a filename was accepted above without effect.
      _iesFileResult = profile.LoadFile(value.GetFilename());
      if (_iesFileResult == IES_LOADED) {
        data->SetFilename(LIGHT_IES_FILE, value.GetFilename());
        IESLight::ApplyToLight(node, &profile, node->GetDocument());
      }
      return true;
    }
    // This id and the two below are kept in the container alone; they have no row in kSlots, so
    // GetParameter returns false for them.
    case 90037: data->SetInt32(id, value.GetInt32()); return true;
    case 90042:
    case 90044: data->SetBool(id, value.GetFloat() != 0.0); return true;
    default: break;
  }
  handled = false;
  return false;
}

Bool LightObjectData::SetParameter(const ParameterPath& path, const GeData& value, Int32) {
  BaseList2D* node = GetNode();
  // SetSpecial uses the node without a check of its own, so this test has to come first.
  if (!node || !node->IsInstanceOf(NODETYPE_OBJECTBASE)) return false;
  const Int32 id = path.GetLevel(0).id;
  if (IsIgnored(id)) return true;
  Bool handled = false;
  // Must run before the table lookup: ids such as 90013 have a row too, and a plain store would
  // skip their further effects. The flag decides what happens next, not the return value.
  SetSpecial(id, value, handled);
  if (handled) return true;
  const Slot* slot = FindLightSlot(id);
  if (!slot) return false;
  switch (slot->kind) {
    case SLOT_FLOAT: At<Float>(_v, *slot) = value.GetFloat(); break;
    case SLOT_INT: At<Int32>(_v, *slot) = value.GetInt32(); break;
    // Compared as a Float, so 0.5 counts as true instead of being cut to 0.
    case SLOT_BOOL: At<Bool>(_v, *slot) = value.GetFloat() != 0.0; break;
    case SLOT_VECTOR: {
      Vector& v = At<Vector>(_v, *slot);
      if (path.GetDepth() < 2) {
        v = value.GetVector();
        break;
      }
      const Int32 c = ComponentIndex(path.GetLevel(1).id);
      // Changes one component and leaves the other two. An unknown component id changes nothing
      // but still returns true.
      if (c >= 0) LightVectorComponent(v, c) = value.GetFloat();
      break;
    }
  }
  return true;
}

}  // namespace scenedoc
