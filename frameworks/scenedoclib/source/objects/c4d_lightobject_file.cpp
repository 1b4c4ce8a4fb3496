// The light payload's file form: one flat sequence of values in the node-data chunk, read by
// file version and chunk level, with the conversions of old files.
#include <initializer_list>

#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_gradient.h"
#include "c4d_hyperfile.h"
#include "c4d_ieslight.h"
#include "c4d_lightobject.h"

namespace scenedoc {

namespace {

// Stores a light as a bare sequence of values and reads it back. The values carry no ids, so Write
// and ReadData must name the same fields in the same order; the small helpers handle runs of one
// type and stop at the first failure. ReadData uses the chunk level to decide which later
// additions are present, and the file version to decide where the lens data lies and whether
// ConvertBefore9420 must translate older values. Reading goes straight into the members, so a
// failure midway leaves the payload partly overwritten.
Bool WriteReals(HyperFile* hf, std::initializer_list<Float> values) {
  for (Float v : values)
    if (!hf->WriteReal(v)) return false;
  return true;
}

Bool WriteLightBools(HyperFile* hf, std::initializer_list<Bool> values) {
  for (Bool v : values)
    if (!hf->WriteBool(v)) return false;
  return true;
}

Bool WriteInts(HyperFile* hf, std::initializer_list<Int32> values) {
  for (Int32 v : values)
    if (!hf->WriteInt32(v)) return false;
  return true;
}

// Takes pointers because an initializer_list hands out const elements; the targets before the
// failing one already hold their new values.
Bool ReadReals(HyperFile* hf, std::initializer_list<Float*> values) {
  for (Float* v : values)
    if (!hf->ReadReal(*v)) return false;
  return true;
}

Bool ReadLightBools(HyperFile* hf, std::initializer_list<Bool*> values) {
  for (Bool* v : values)
    if (!hf->ReadBool(*v)) return false;
  return true;
}

Bool ReadInts(HyperFile* hf, std::initializer_list<Int32*> values) {
  for (Int32* v : values)
    if (!hf->ReadInt32(*v)) return false;
  return true;
}

// Size preset of lights written before the preset was stored.
Int32 DeriveSizePreset(const LightValues& v) {
  // Preset 8 means free sizes. For kinds outside 1 to 6 a differing sizeB is not considered.
  if (v.kind >= 1 && v.kind <= 6 && v.sizeA != v.sizeB) return 8;
  // Inverse of the size rule in SetSpecial: 750 gives 750 / 250 - 1 = 2, and the range 250 to 2000
  // maps to presets 0 to 7. A size such as 600 falls through to 8.
  if (v.sizeA % 250 == 0 && v.sizeA >= 250 && v.sizeA <= 2000) return v.sizeA / 250 - 1;
  return 8;
}

// A two-knot gradient stored in the container under the id; false when it cannot be made.
Bool StoreGradient(BaseContainer* data, Int32 id, const Vector& first, const Vector& second) {
  Gradient* gradient = Gradient::Alloc();
  if (!gradient) return false;
  GradientKnotData knot;
  knot.col = first;
  knot.pos = 0.0;
  // Failures are gathered in ok instead of returning early, so that the gradient is freed on each
  // path after its allocation. A negative index from InsertKnot means failure.
  Bool ok = gradient->InsertKnot(knot) >= 0;
  knot.col = second;
  knot.pos = 1.0;
  ok = ok && gradient->InsertKnot(knot) >= 0;
  // Without a container nothing is stored, yet the result stays true if both knots went in.
  if (ok && data) data->SetData(id, GeData(CUSTOMDATATYPE_GRADIENT, gradient));
  Gradient::Free(gradient);
  return ok;
}

}  // namespace

Bool LightObjectData::Write(HyperFile* hf) const {
  const LightValues& v = _v;
  // ReadEntries refuses the same range, so no count is written that could not be read back, and
  // the loop below stays inside the array.
  if (v.entryCount < 0 || v.entryCount > LIGHT_MAX_ENTRIES) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  // The fields are not in id order: 80002 and 80003 come before 80000 and 80001, and ReadData
  // expects just that.
  if (!WriteReals(hf, {v.g80002, v.g80003, v.g80000, v.g80001}) || !hf->WriteInt32(v.entryCount) ||
      !WriteInts(hf, {v.elementPreset, v.entryPreset}) || !WriteLightBools(hf, {v.g80007, v.g80008, v.g80009, v.g80010}))
    return false;
  for (Int32 i = 0; i < v.entryCount; ++i) {
    const LightLensEntry& e = v.entries[i];
    if (!hf->WriteReal(e.position) || !hf->WriteReal(e.size) || !hf->WriteVector(e.colour) || !hf->WriteInt32(e.type))
      return false;
  }
  const Vector one(1.0, 1.0, 1.0);
  // The constants among the members hold the places of values that ReadData takes into locals
  // instead of members. Dropping one would shift everything after it. The flag before the profile
  // tells the reader whether profile data follows.
  return WriteReals(hf, {v.g80004, v.g80005, v.g80006}) && WriteLightBools(hf, {v.g80011, v.g80012}) &&
         WriteReals(hf, {v.g50016, v.g50001, v.g50002, v.g50004, v.g50003}) &&
         WriteInts(hf, {v.sizeA, v.sizeB, v.g50007}) &&
         WriteLightBools(hf, {v.g50008, v.g50009, v.g50010, v.g50011, v.g50012}) && hf->WriteVector(v.g50013) &&
         WriteInts(hf, {v.g60000, v.g60001}) && WriteReals(hf, {v.g60002, 1.0, v.g60004, v.g60005, v.g60006}) &&
         hf->WriteVector(v.g60007) && WriteLightBools(hf, {v.g60008, v.g70000, v.g70001, v.g70002, v.g70003}) &&
         WriteReals(hf, {v.g70004, v.g70005, v.g70006}) && hf->WriteVector(one) && hf->WriteVector(one) &&
         hf->WriteReal(v.g70009) && hf->WriteVector(v.g70028) && WriteLightBools(hf, {true, true, v.g70023, false}) &&
         WriteReals(hf, {0.0, 10.0, 90.0, 100.0}) && WriteReals(hf, {v.g70019, v.g70020, v.g70021}) &&
         hf->WriteVector(v.colour) && hf->WriteReal(v.g90001) && WriteInts(hf, {v.kind, v.g90003, v.g90004, v.g90005}) &&
         WriteLightBools(hf, {v.g90006, v.g90008, v.g90007, v.g90009}) &&
         WriteReals(hf, {v.g90010, v.g90011, v.g90012, v.g90013}) && hf->WriteInt32(v.g90014) &&
         WriteLightBools(hf, {v.g90015, v.inv100018, v.inv100019, v.g90018, v.g90019, v.g90020}) &&
         WriteReals(hf, {v.g90021, v.g90022, 0.0, v.g90024, v.g90025}) && hf->WriteVector(Vector()) &&
         WriteLightBools(hf, {v.g90027, v.g90028}) && WriteReals(hf, {v.g90029, v.g90030, v.g90031, v.g90032}) &&
         hf->WriteBool(v.g70022) && hf->WriteReal(0.0) && hf->WriteVector(v.g60009) && hf->WriteReal(v.g60003) &&
         WriteLightBools(hf, {v.g50015, v.g91000, v.g91003, false}) &&
         WriteReals(hf, {v.g91001, v.g91004, v.g91007, v.g91008}) && WriteInts(hf, {v.g91002, v.g91005, v.g91006}) &&
         hf->WriteBool(v.g90033) && _elements.Write(hf) && WriteReals(hf, {v.g50000, v.g70027}) &&
         hf->WriteInt32(v.sizePreset) && hf->WriteBool(_ies != nullptr) && (!_ies || _ies->Write(hf));
}

Bool LightObjectData::ReadEntries(HyperFile* hf) {
  // The list has room for LIGHT_MAX_ENTRIES: a file asking for more (or fewer than none) is broken.
  Int32 count = 0;
  if (!hf->ReadInt32(count)) return false;
  if (count < 0 || count > LIGHT_MAX_ENTRIES) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  // Stored only after the range check, because ReadData uses it as its loop limit. The entries
  // themselves come later in the sequence, after the preset ids and four flags.
  _v.entryCount = count;
  return true;
}

Bool LightObjectData::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!hf) return false;
  LightValues& v = _v;
  const Int32 version = hf->GetFileVersion();
  const Bool old = version < 7500;
  if (!ReadReals(hf, {&v.g80002, &v.g80003, &v.g80000, &v.g80001}) || !ReadEntries(hf) ||
      !ReadInts(hf, {&v.elementPreset, &v.entryPreset}) || !ReadLightBools(hf, {&v.g80007, &v.g80008, &v.g80009, &v.g80010}))
    return false;
  // Files before 7500 keep the element data around the entries: the shared part before them,
  // elements and colours after. These calls' results are not looked at; the error state is asked
  // for once after the last.
  if (old) _elements.ReadShared(hf);
  for (Int32 i = 0; i < v.entryCount; ++i) {
    LightLensEntry& e = v.entries[i];
    if (!hf->ReadReal(e.position) || !hf->ReadReal(e.size) || !hf->ReadVector(e.colour) || !hf->ReadInt32(e.type))
      return false;
  }
  if (old) {
    _elements.ReadElements(hf);
    _elements.ReadColours(hf);
    if (hf->GetError() != 0) return false;
  }
  // Places in the sequence without a member of their own still have to be read to keep the
  // position. Of these, s, p, q, v1 and v2 are passed to ConvertBefore9420; s stays 1.0 when the
  // level is 0 and the chunk has no value for it.
  Float scratch = 0.0, discarded = 0.0, s = 1.0, p = 0.0;
  Vector v1, v2, q;
  Bool b1 = false, b2 = false, b4 = false;
  Float r1 = 0.0, r2 = 0.0, r3 = 0.0, r4 = 0.0;
  if (!ReadReals(hf, {&v.g80004, &v.g80005, &v.g80006}) || !ReadLightBools(hf, {&v.g80011, &v.g80012}) ||
      !ReadReals(hf, {&v.g50016, &v.g50001, &v.g50002, &discarded, &v.g50003}) ||
      !ReadInts(hf, {&v.sizeA, &v.sizeB, &v.g50007}) ||
      !ReadLightBools(hf, {&v.g50008, &v.g50009, &v.g50010, &v.g50011, &v.g50012}) || !hf->ReadVector(v.g50013) ||
      !ReadInts(hf, {&v.g60000, &v.g60001}) || !ReadReals(hf, {&v.g60002, &scratch, &v.g60004, &v.g60005, &v.g60006}) ||
      !hf->ReadVector(v.g60007) || !ReadLightBools(hf, {&v.g60008, &v.g70000, &v.g70001, &v.g70002, &v.g70003}) ||
      !ReadReals(hf, {&v.g70004, &v.g70005, &v.g70006}) || !hf->ReadVector(v1) || !hf->ReadVector(v2) ||
      !hf->ReadReal(v.g70009) || !hf->ReadVector(v.g70028) || !ReadLightBools(hf, {&b1, &b2, &v.g70023, &b4}) ||
      !ReadReals(hf, {&r1, &r2, &r3, &r4}) || !ReadReals(hf, {&v.g70019, &v.g70020, &v.g70021}) ||
      !hf->ReadVector(v.colour) || !hf->ReadReal(v.g90001) || !ReadInts(hf, {&v.kind, &v.g90003, &v.g90004, &v.g90005}) ||
      !ReadLightBools(hf, {&v.g90006, &v.g90008, &v.g90007, &v.g90009}) ||
      !ReadReals(hf, {&v.g90010, &v.g90011, &v.g90012, &v.g90013}) || !hf->ReadInt32(v.g90014) ||
      !ReadLightBools(hf, {&v.g90015, &v.inv100018, &v.inv100019, &v.g90018, &v.g90019, &v.g90020}) ||
      !ReadReals(hf, {&v.g90021, &v.g90022, &p, &v.g90024, &v.g90025}) || !hf->ReadVector(q) ||
      !ReadLightBools(hf, {&v.g90027, &v.g90028}) || !ReadReals(hf, {&v.g90029, &v.g90030, &v.g90031, &v.g90032}))
    return false;
  // Level 0 chunks lack this flag and get true, which differs from the member's default of false.
  if (level < 1) v.g70022 = true;
  if (level >= 1 && (!hf->ReadBool(v.g70022) || !hf->ReadReal(s))) return false;
  // Each level appended values here, so a lower level must skip them; reading them anyway would
  // consume the element data that follows in newer files.
  if (level >= 2 && (!hf->ReadVector(v.g60009) || !hf->ReadReal(v.g60003) || !hf->ReadBool(v.g50015))) return false;
  if (level >= 3) {
    Bool unused = false;
    if (!ReadLightBools(hf, {&v.g91000, &v.g91003, &unused}) ||
        !ReadReals(hf, {&v.g91001, &v.g91004, &v.g91007, &v.g91008}) ||
        !ReadInts(hf, {&v.g91002, &v.g91005, &v.g91006}))
      return false;
  }
  if (level >= 4 && !hf->ReadBool(v.g90033)) return false;
  // Has to wait until the flags, colours and leveled values above are read, since the conversion
  // combines them.
  if (version < 9420) ConvertBefore9420(hf, s, p, q, v1, v2);
  if (old) {
    // Old files hold colour and strength in one vector. The largest component becomes the
    // strength: (200, 100, 50) turns into 200 and (1, 0.5, 0.25). A maximum of 0 or less gives a
    // zero vector, which avoids the division. The elements were already read above, so the old
    // form ends here.
    Float m = v.g70028.x;
    if (v.g70028.y > m) m = v.g70028.y;
    if (v.g70028.z > m) m = v.g70028.z;
    v.g70027 = m;
    v.g70028 = m > 0.0 ? Vector(v.g70028.x / m, v.g70028.y / m, v.g70028.z / m) : Vector();
    return true;
  }
  if (!_elements.Read(hf)) return false;
  if (!ReadReals(hf, {&v.g50000, &v.g70027})) return false;
  if (level >= 5) {
    if (!hf->ReadInt32(v.sizePreset)) return false;
  } else {
    v.sizePreset = DeriveSizePreset(v);
  }
  if (level >= 6) {
    Bool present = false;
    if (!hf->ReadBool(present)) return false;
    if (present) {
      // The payload may already own a profile, which would leak if the pointer were simply
      // replaced.
      IESLight::Free(_ies);
      _ies = IESLight::Alloc();
      if (!_ies) return hf->Fail(HYPERFILE_ERROR_MEMORY);
      // A profile that cannot be read is dropped; the light itself is whole.
      if (!_ies->Read(hf)) IESLight::Free(_ies);
    }
  }
  return true;
}

void LightObjectData::ConvertBefore9420(HyperFile*, Float s, Float p, const Vector& q, const Vector& v1,
                                        const Vector& v2) {
  LightValues& v = _v;
  BaseList2D* node = GetNode();
  BaseContainer* data = node ? node->GetDataInstance() : nullptr;
  if (data) {
    const Float samples = s * 100.0;
    // The limits are tested before the cast, since converting an out-of-range Float to Int32 is
    // undefined. s = 0.5 gives 50, s = 0.1 gives 10 and is raised to 16; a NaN also ends at 16.
    Int32 n = samples >= 2147483647.0 ? 2147483647 : (samples > 16.0 ? Int32(samples) : 16);
    data->SetInt32(LIGHT_OLD_SAMPLES, n);
  }
  if (v.g90019) StoreGradient(data, LIGHT_GRADIENT_A, q, v.colour);
  if (v.g70000 || v.g90019) {
    // The choice of colours tests g70000, so it must come before that flag is set to true below.
    // If both flags are on, v1 and v2 win over q and the light colour.
    const Bool made = StoreGradient(data, LIGHT_GRADIENT_B, v.g70000 ? v1 : q, v.g70000 ? v2 : v.colour);
    // The sign of p is dropped here: -4 gives 0.25. With p = 0 the value read from the file stays.
    if (made && p != 0.0) v.g70019 = 1.0 / (p < 0.0 ? -p : p);
    v.g70000 = true;
  }
  // Here the sign of p does count: 2.0 with p = -4 becomes -8.0.
  v.g90001 *= p;
}

}  // namespace scenedoc
