// Light elements record: base values, presets, comparison and its file form.
#include "c4d_lightelements.h"

#include "c4d_geommath.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {


// Exact comparison without tolerance, so values that differ only by rounding count as different,
// while 0.0 and -0.0 are equal.
Bool SameVector(const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Bool SameColour(const LightColourRecord& a, const LightColourRecord& b) {
  return a.value1 == b.value1 && a.value2 == b.value2 && SameVector(a.colour, b.colour) && a.mode == b.mode;
}

Bool SameElement(const LightElement& a, const LightElement& b) {
  return a.flag1 == b.flag1 && a.flag2 == b.flag2 && a.flag3 == b.flag3 && a.integer1 == b.integer1 &&
         a.integer2 == b.integer2 && a.real1 == b.real1 && a.real2 == b.real2 && a.real3 == b.real3 &&
         a.real4 == b.real4 && a.angle == b.angle && SameVector(a.vector, b.vector) && a.enabled == b.enabled;
}

// Holds just the base values that vary between the five elements; SetBase supplies the rest as
// constants.
struct ElementBase {
  Bool f1, f2, f3;
  Int32 i1, i2;
  Float real4;
  Float vector;
};

// Row i belongs to elements[i]. Raising kRecords without adding rows would still compile and leave
// the new rows zero.
const ElementBase kElementBase[LightElementsData::kRecords] = {
    {true, true, false, 50, 0, 0.01, 0.05},  {false, true, false, 50, 0, 0.01, 0.05},
    {false, false, false, 50, 10, 0.01, 0.05}, {false, false, true, 4, 0, 0.016, 0.35},
    {false, false, true, 12, 0, 0.01, 0.35},
};

}  // namespace

// Assigns every field of the record, so nothing of an earlier preset survives into the next one.
void LightElementsData::SetBase() {
  for (LightColourRecord& c : colours) c = LightColourRecord{0.15, 1.0, Vector(1.0, 1.0, 1.0), 0};
  for (Int32 i = 0; i < kRecords; ++i) {
    const ElementBase& b = kElementBase[i];
    // The values are matched to LightElement by position: 0.3, 1.0 and 0.5 go to real1 to real3,
    // and 0.0 to the angle. Reordering the members of that struct would shift values without an
    // error wherever the types convert.
    elements[i] = LightElement{b.f1, b.f2, b.f3, b.i1, b.i2, 0.3, 1.0, 0.5, b.real4, 0.0, Vector(b.vector), 0};
  }
  sharedReal1 = 0.1;
  sharedReal2 = 1.0;
  sharedVector = Vector(1.0, 1.0, 1.0);
  sharedInteger = 0;
}

void LightElementsData::ApplyPreset(Int32 preset) {
  // Has to come before SetBase, which would overwrite the values this preset promises to keep.
  if (preset == 1) return;
  SetBase();
  if (preset == 0) return;
  // Only the differences from the base are set here and in the branches below; elements 3 and 4,
  // for example, keep their base integers and real4.
  if (preset == 3) {
    colours[0] = LightColourRecord{0.2, 1.0, Vector(0.15, 0.15, 0.15), 2};
    colours[1] = LightColourRecord{0.1, 1.0, Vector(1.0, 0.6, 0.6), 4};
    elements[3].real1 = 0.17;
    elements[3].enabled = 1;
    elements[4].real1 = 0.14;
    elements[4].enabled = 1;
    sharedVector = Vector(0.4, 0.0, 0.0);
    sharedInteger = 1;
    return;
  }
  // Tested ahead of the 4 to 23 range, which contains 21 and would otherwise take it as step 17.
  // Colour records and shared values stay at the base here.
  if (preset == 21) {
    LightElement& a = elements[0];
    a.flag1 = false;
    a.flag2 = false;
    a.integer2 = 8;
    a.real3 = 0.72;
    a.real4 = 0.025;
    a.vector = Vector(0.0, 1.0, 0.0);
    a.enabled = 1;
    LightElement& b = elements[1];
    b.flag2 = false;
    b.integer2 = 8;
    b.real3 = 0.72;
    // An eighth of pi, which is 22.5 degrees.
    b.angle = MATH_PI / 8.0;
    b.vector = Vector(1.0, 1.0, 0.0);
    b.enabled = 1;
    return;
  }
  if (preset >= 4 && preset <= 23) {
    // The remaining looks: a ring size, one element and a glow tint that step with the number.
    const Int32 step = preset - 4;
    // Worked through for preset 10: step 6 gives value1 0.16 and mode 1 + 10 % 4 = 3, then changes
    // element 6 % 5 = 1 with real1 0.22 and an angle of 30 degrees; the shared vector starts with
    // 0.26.
    colours[0].value1 = 0.1 + 0.01 * step;
    colours[0].mode = 1 + preset % 4;
    // The remainder keeps the element index within 0..4 although step runs up to 19.
    LightElement& e = elements[step % kRecords];
    e.real1 = 0.1 + 0.02 * step;
    e.angle = (5.0 * step) * MATH_PI / 180.0;
    e.enabled = 1;
    sharedVector = Vector(0.2 + 0.01 * step, 0.0, 0.0);
    sharedInteger = 1;
    return;
  }
  // Preset 2 ends here, as do negative numbers and those above 23, so an unknown number still
  // yields a usable record.
  colours[0].mode = 1;
  colours[1].value1 = 0.18;
  colours[1].colour = Vector(0.3, 0.0, 0.0);
  colours[1].mode = 3;
  elements[0].real1 = 0.35;
  elements[0].enabled = 1;
  sharedVector = Vector(0.25, 0.0, 0.0);
  sharedInteger = 1;
}

// Stops at the first difference. The records are compared by index, so the same elements in
// another order are not equal.
Bool LightElementsData::operator==(const LightElementsData& other) const {
  for (Int32 i = 0; i < kRecords; ++i)
    if (!SameColour(colours[i], other.colours[i])) return false;
  for (Int32 i = 0; i < kRecords; ++i)
    if (!SameElement(elements[i], other.elements[i])) return false;
  return sharedReal1 == other.sharedReal1 && sharedReal2 == other.sharedReal2 &&
         SameVector(sharedVector, other.sharedVector) && sharedInteger == other.sharedInteger;
}

// Stops at the first failed write, leaving the parts before it in the file. The order of parts and
// fields must stay in step with the three read methods, since no record count is written that
// could reveal a shift.
Bool LightElementsData::Write(HyperFile* hf) const {
  if (!hf->WriteReal(sharedReal1) || !hf->WriteReal(sharedReal2) || !hf->WriteVector(sharedVector) ||
      !hf->WriteInt32(sharedInteger))
    return false;
  for (const LightElement& e : elements) {
    if (!hf->WriteBool(e.flag1) || !hf->WriteBool(e.flag2) || !hf->WriteBool(e.flag3) ||
        !hf->WriteInt32(e.integer1) || !hf->WriteInt32(e.integer2) || !hf->WriteReal(e.real1) ||
        !hf->WriteReal(e.real2) || !hf->WriteReal(e.real3) || !hf->WriteReal(e.real4) || !hf->WriteReal(e.angle) ||
        !hf->WriteVector(e.vector) || !hf->WriteInt32(e.enabled))
      return false;
  }
  for (const LightColourRecord& c : colours) {
    if (!hf->WriteReal(c.value1) || !hf->WriteReal(c.value2) || !hf->WriteVector(c.colour) ||
        !hf->WriteInt32(c.mode))
      return false;
  }
  return true;
}

// Individual reads are not checked: a short file shows in the HyperFile's error state.
void LightElementsData::ReadShared(HyperFile* hf) {
  // Same field order as the start of Write.
  hf->ReadReal(sharedReal1);
  hf->ReadReal(sharedReal2);
  hf->ReadVector(sharedVector);
  hf->ReadInt32(sharedInteger);
}

// Reads exactly kRecords elements, in the field order of Write. A changed kRecords would therefore
// misplace everything that follows in existing files.
void LightElementsData::ReadElements(HyperFile* hf) {
  for (LightElement& e : elements) {
    hf->ReadBool(e.flag1);
    hf->ReadBool(e.flag2);
    hf->ReadBool(e.flag3);
    hf->ReadInt32(e.integer1);
    hf->ReadInt32(e.integer2);
    hf->ReadReal(e.real1);
    hf->ReadReal(e.real2);
    hf->ReadReal(e.real3);
    hf->ReadReal(e.real4);
    hf->ReadReal(e.angle);
    hf->ReadVector(e.vector);
    hf->ReadInt32(e.enabled);
  }
}

// Last part in the order of Write; when the whole record is read, it depends on the two earlier
// parts having consumed exactly their own values.
void LightElementsData::ReadColours(HyperFile* hf) {
  for (LightColourRecord& c : colours) {
    hf->ReadReal(c.value1);
    hf->ReadReal(c.value2);
    hf->ReadVector(c.colour);
    hf->ReadInt32(c.mode);
  }
}

// All three parts run even after an error, and the error state is tested once at the end. After
// false the record may hold a mix of old and new values.
Bool LightElementsData::Read(HyperFile* hf) {
  ReadShared(hf);
  ReadElements(hf);
  ReadColours(hf);
  return hf->GetError() == 0;
}

void* LightElementsDataTypeClass::AllocData() {
  LightElementsData* data = NewObj<LightElementsData>();
  // The default constructor leaves all fields zero, so a new record gets its default look here.
  if (data) data->ApplyPreset(2);
  return data;
}

void LightElementsDataTypeClass::FreeData(void* data) {
  // The cast restores the type created by AllocData, which deletion needs; other pointers must not
  // be passed.
  LightElementsData* p = static_cast<LightElementsData*>(data);
  DeleteObj(p);
}

// Plain assignment is enough because the record declares values only, no links or owned pointers;
// the translation therefore goes unused.
Bool LightElementsDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  if (!source || !destination) return false;
  *static_cast<LightElementsData*>(destination) = *static_cast<const LightElementsData*>(source);
  return true;
}

Int32 LightElementsDataTypeClass::CompareData(const void* a, const void* b) {
  // A null counts as equal here, whereas the gradient and preview handlers report a difference.
  if (!a || !b) return 0;
  return *static_cast<const LightElementsData*>(a) == *static_cast<const LightElementsData*>(b) ? 0 : 1;
}

Bool LightElementsDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  // The result of Write is not passed on, so true says nothing about the writes. The file must not
  // be null when data is set.
  if (data) static_cast<const LightElementsData*>(data)->Write(hf);
  return true;
}

// The level is ignored: there is a single layout, the one LightElementsData::Write produces.
Bool LightElementsDataTypeClass::ReadData(void* data, HyperFile* hf, Int32) {
  if (data) static_cast<LightElementsData*>(data)->Read(hf);
  return true;
}

const CustomDataTypeHandlers& LightElementsDataTypeClass::GetHandlers() {
  // Built once, on the first call, and shared afterwards. The entries are matched by position, so
  // their order must follow the struct.
  static const CustomDataTypeHandlers handlers{TYPE_ID, &AllocData, &FreeData, &CopyData, &CompareData,
                                               &WriteData, &ReadData};
  return handlers;
}

}  // namespace scenedoc
