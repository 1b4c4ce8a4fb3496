// The light payload: defaults, parameters with their side effects, presets, and the chunk it
// writes and reads back.
#include <gtest/gtest.h>

#include "c4d_gedata.h"
#include "c4d_ieslight.h"
#include "c4d_lightobject.h"
#include "c4d_parameterpath.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace {

// Drives the light payload from three sides: parameters set through the object, the fields behind
// Values(), and the items it writes to a file. Get and Set go through the BaseObject, so the side
// effects of a parameter run as they do in a scene, and the tests then look at the payload or the
// object's container for the result. The file tests write a payload, sometimes alter the bytes,
// and read them into another one. The last test covers the element record alone.
LightObjectData& Payload(BaseObject& light) { return *dynamic_cast<LightObjectData*>(light.GetNodeData()); }

// A refused parameter is recorded as a failure, and the caller goes on with an empty GeData.
// Taking a path rather than an id lets a caller address one component of a vector.
GeData Get(BaseObject& light, const ParameterPath& path) {
  GeData value;
  EXPECT_TRUE(light.GetParameter(path, value, 0));
  return value;
}

void Set(BaseObject& light, Int32 id, const GeData& value) {
  EXPECT_TRUE(light.SetParameter(ParameterPath(id), value, 0)) << id;
}

// The payload's own values as written, without anything around them.
Bytes PayloadItems(const LightObjectData& payload) {
  // The items start directly with the payload's first real, with no chunk head before it;
  // RefusesMoreEntriesThanTheListHolds computes its byte offset from that.
  return WriteItems([&](HyperFile& hf) { EXPECT_TRUE(payload.Write(&hf)); });
}

TEST(Light, NewLightHasItsDefaultsAndPresetTwoEntries) {
  Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
  ASSERT_TRUE(light);
  const LightValues& v = Payload(*light).Values();
  EXPECT_EQ(v.entryCount, 14);
  // Both preset numbers are 0 although the entries are those of preset 2.
  EXPECT_EQ(v.elementPreset, 0);
  EXPECT_EQ(v.entryPreset, 0);
  EXPECT_EQ(v.entries[0].position, -0.2);
  EXPECT_EQ(v.entries[0].colour, Vector(0.18, 0.18, 0.18));
  EXPECT_EQ(v.entries[2].colour, Vector(0, 0.0256, 0.0768));
  EXPECT_EQ(v.entries[13].size, 0.206);
  EXPECT_EQ(v.entries[13].type, 11);
  EXPECT_EQ(v.entries[14].size, 0.2);  // unused entries are reset

  const struct {
    Int32 id;
    Float64 value;
  } floats[] = {{90013, 100.0}, {100010, 200.0}, {90011, 0.5235987755982988}, {50003, 1.5707963267948966},
                {60002, 0.25},  {70020, 25.0},   {80006, 1000.0},            {91008, 1000.0}};
  for (const auto& f : floats) EXPECT_EQ(Get(*light, ParameterPath(f.id)).GetFloat(), f.value) << f.id;
  const struct {
    Int32 id;
    Int32 value;
  } ints[] = {{50005, 250}, {50007, 3}, {60001, 4}, {91002, 10000}, {90009, 0},
              {90006, 1},   {100018, 1}, {100019, 1}, {1002, 0}};
  for (const auto& i : ints) EXPECT_EQ(Get(*light, ParameterPath(i.id)).GetInt32(), i.value) << i.id;
  EXPECT_EQ(Get(*light, ParameterPath(60009)).GetVector(), Vector(100, 100, 100));
  // The second level picks a component: 1000 is x, and the default of 60007 is (1, 0, 0).
  EXPECT_EQ(Get(*light, ParameterPath(ParameterLevel(60007), ParameterLevel(1000))).GetFloat(), 1.0);
  EXPECT_EQ(Get(*light, ParameterPath(LIGHT_ELEMENTS)).GetType(), CUSTOMDATATYPE_LIGHTELEMENTS);
  // Ids the payload does not know fall back to the object's container.
  GeData none;
  // Asks the payload directly, since the object would go on to its container for an unknown id.
  EXPECT_FALSE(Payload(*light).GetParameter(ParameterPath(12345), none, 0));
}

TEST(Light, ParametersWithSideEffects) {
  Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
  // A reference into the payload, so each Set below shows in v without fetching it again.
  const LightValues& v = Payload(*light).Values();

  Set(*light, LIGHT_SIZE_PRESET, GeData(Int32(3)));
  EXPECT_EQ(v.sizeA, 1000);
  EXPECT_EQ(v.sizeB, 1000);
  // Changing one size by hand moves the preset to 8, and choosing 8 afterwards leaves both sizes
  // as they are, here 300 and 1000.
  Set(*light, LIGHT_SIZE_A, GeData(Int32(300)));
  EXPECT_EQ(Get(*light, ParameterPath(LIGHT_SIZE_PRESET)).GetInt32(), 8);
  Set(*light, LIGHT_SIZE_PRESET, GeData(Int32(8)));
  EXPECT_EQ(v.sizeA, 300);
  EXPECT_EQ(v.sizeB, 1000);

  Set(*light, LIGHT_ENTRY_PRESET, GeData(Int32(13)));
  ASSERT_EQ(v.entryCount, 5);
  EXPECT_EQ(v.entries[4].position, 1.0);
  EXPECT_EQ(v.entries[0].colour, Vector(0.5, 0.0, 0.5));
  // Marks an entry by hand. Had the second choice of preset 13 refilled the list, the size would
  // be back at the preset's 0.06.
  Payload(*light).Values().entries[0].size = 0.5;
  Set(*light, LIGHT_ENTRY_PRESET, GeData(Int32(13)));  // the same preset again: untouched
  EXPECT_EQ(v.entries[0].size, 0.5);
  // Preset 1 keeps the current list, whereas the unknown preset 99 below empties it.
  Set(*light, LIGHT_ENTRY_PRESET, GeData(Int32(1)));
  EXPECT_EQ(v.entryCount, 5);
  Set(*light, LIGHT_ENTRY_PRESET, GeData(Int32(99)));
  EXPECT_EQ(v.entryCount, 0);
  Set(*light, LIGHT_ENTRY_PRESET, GeData(Int32(14)));
  EXPECT_EQ(v.entryCount, LIGHT_MAX_ENTRIES);
  EXPECT_EQ(v.entries[39].type, 3);

  // The diameter is held as a radius with a lower bound: 0 becomes 1e-5, which is answered as
  // 2e-5.
  Set(*light, LIGHT_DIAMETER, GeData(0.0));
  EXPECT_EQ(v.g90013, 1e-5);
  EXPECT_EQ(Get(*light, ParameterPath(LIGHT_DIAMETER)).GetFloat(), 2e-5);

  // The field holds the negation, so setting 0 stores true while the parameter still answers 0.
  Set(*light, 100018, GeData(Int32(0)));
  EXPECT_TRUE(v.inv100018);
  EXPECT_EQ(Get(*light, ParameterPath(100018)).GetInt32(), 0);

  // Component 1001 is y, so only the middle value changes. The unknown component 1005 below is
  // accepted as well but changes nothing.
  EXPECT_TRUE(light->SetParameter(ParameterPath(ParameterLevel(90000), ParameterLevel(1001)), GeData(0.25), 0));
  EXPECT_EQ(v.colour, Vector(1.0, 0.25, 1.0));
  EXPECT_TRUE(light->SetParameter(ParameterPath(ParameterLevel(90000), ParameterLevel(1005)), GeData(0.5), 0));  // no such component
  EXPECT_EQ(v.colour, Vector(1.0, 0.25, 1.0));

  // The element data: a value of its type replaces the record; any value makes the preset 1.
  Set(*light, LIGHT_ELEMENT_PRESET, GeData(Int32(3)));
  LightElementsData other;
  // Preset 21 differs from the preset 3 chosen before, so equality shows that the record was
  // replaced. The preset number goes from 3 to 1.
  other.ApplyPreset(21);
  Set(*light, LIGHT_ELEMENTS, GeData(CUSTOMDATATYPE_LIGHTELEMENTS, &other));
  EXPECT_TRUE(Payload(*light).Elements() == other);
  EXPECT_EQ(v.elementPreset, 1);

  // A payload that belongs to no object refuses even an id that a light accepts.
  LightObjectData alone;
  EXPECT_FALSE(alone.SetParameter(ParameterPath(90001), GeData(2.0), 0));
}

TEST(Light, RadiusScalesTheAreaSizes) {
  Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
  BaseContainer* data = light->GetDataInstance();
  data->SetFloat(LIGHT_AREA_SIZE_B, 50.0);
  data->SetFloat(LIGHT_AREA_SIZE_C, 20.0);
  // The sizes follow the ratio of new to old radius: 200 / 100 doubles 50 to 100 and 20 to 40.
  Set(*light, LIGHT_RADIUS, GeData(200.0));  // from 100
  EXPECT_EQ(data->GetFloat(LIGHT_AREA_SIZE_B), 100.0);
  EXPECT_EQ(data->GetFloat(LIGHT_AREA_SIZE_C), 40.0);
  Set(*light, LIGHT_RADIUS, GeData(0.0));
  EXPECT_EQ(data->GetFloat(LIGHT_AREA_SIZE_B), 0.0);
  // An old radius of 0 gives no ratio to scale by, so both sizes are set from the new radius: 2 *
  // 3 = 6. The earlier proportion of 50 to 20 is gone.
  Set(*light, LIGHT_RADIUS, GeData(3.0));  // from 0: both become twice the radius
  EXPECT_EQ(data->GetFloat(LIGHT_AREA_SIZE_B), 6.0);
  EXPECT_EQ(data->GetFloat(LIGHT_AREA_SIZE_C), 6.0);
  Set(*light, 90037, GeData(Int32(4)));
  EXPECT_EQ(data->GetInt32(90037), 4);
}

TEST(Light, WritesReadsAndCopiesWithIdenticalBytes) {
  Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
  Set(*light, 90002, GeData(Int32(3)));
  Set(*light, LIGHT_ENTRY_PRESET, GeData(Int32(5)));
  Set(*light, 70028, GeData(Vector(0.5, 0.25, 2.0)));
  IESLight* ies = IESLight::Alloc();
  const Float64 vertical[] = {0.0, 45.0, 90.0}, horizontal[] = {0.0}, candela[] = {100.0, 80.0, 10.0};
  // One candela value for each pair of angles: 3 vertical times 1 horizontal makes 3.
  ASSERT_TRUE(ies->SetData(3, vertical, 1, horizontal, candela));
  ies->lamp = String("Lamp");
  ies->ComputeIntegral();
  Payload(*light).SetIES(ies);

  const Bytes first = WriteNode(*light);
  Int32 error = 0;
  Owned<BaseObject> read = ReadObject(first, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  // Writing the read light again catches a value lost or changed on the way even where no check
  // names it.
  EXPECT_EQ(WriteNode(*read), first);
  ASSERT_NE(Payload(*read).GetIES(), nullptr);
  EXPECT_EQ(Payload(*read).GetIES()->candela[1], 80.0);
  EXPECT_EQ(Payload(*read).Values().entryCount, 16);

  Owned<BaseObject> copy(static_cast<BaseObject*>(read->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  // Clones get their own unique ids; the light chunk is the same.
  EXPECT_TRUE(hfbytes::SameBytes(ChunkBytes(first, CHUNK_NODEDATA), ChunkBytes(WriteNode(*copy), CHUNK_NODEDATA)));
  EXPECT_NE(Payload(*copy).GetIES(), Payload(*read).GetIES());  // its own profile
}

TEST(Light, ReadingByLevel) {
  Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
  LightObjectData& payload = Payload(*light);
  // Two sizes of 1000 belong to preset 3, so the stored 5 contradicts them on purpose: the result
  // tells whether the preset was derived or taken from the file. Level 4 derives it, and 1000 by
  // 500 gives 8, except that kind 7 still gives 3. Level 5 keeps the stored 5.
  payload.Values().sizeA = payload.Values().sizeB = 1000;
  payload.Values().sizePreset = 5;
  payload.Values().g50004 = 7.0;
  const struct {
    Int32 kind;
    Int32 sizeB;
    Int32 level;
    Int32 preset;
  } cases[] = {{0, 1000, 4, 3}, {2, 500, 4, 8}, {7, 500, 4, 3}, {0, 1000, 5, 5}};
  for (const auto& c : cases) {
    payload.Values().kind = c.kind;
    payload.Values().sizeB = c.sizeB;
    Reader r(PayloadItems(payload));
    // A fresh target for each case, so nothing read earlier can carry over.
    LightObjectData target;
    EXPECT_TRUE(target.ReadData(&r.hf, 110064, c.level));
    EXPECT_EQ(target.Values().sizePreset, c.preset) << c.kind << " " << c.level;
    EXPECT_EQ(target.Values().g50004, 100.0);  // the written value is not taken back
  }
}

TEST(Light, RefusesMoreEntriesThanTheListHolds) {
  LightObjectData payload;
  Bytes items = PayloadItems(payload);
  // The entry count follows four reals (tag 19 and eight bytes each) as an Int32 item.
  const std::size_t at = 4 * 9;
  // Confirms that the offset, 36, hits the tag of an Int32 item before its bytes are replaced; a
  // changed layout of row 1 stops the test here.
  ASSERT_EQ(items[at], 15);
  for (Int32 count : {41, -1}) {
    Bytes bad = items;
    // Writes the count with its highest byte first, behind the tag: 41 becomes 0, 0, 0, 41 and -1
    // becomes four bytes of 255.
    for (int b = 0; b < 4; ++b) bad[at + 1 + b] = std::uint8_t(UInt32(count) >> (24 - 8 * b));
    Reader r(bad);
    LightObjectData target;
    EXPECT_FALSE(target.ReadData(&r.hf, 110064, 6));
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT);
    // The refused count is not taken over; the target keeps the 14 entries it was created with.
    EXPECT_EQ(target.Values().entryCount, 14);
  }
}

TEST(LightElements, PresetsAndFileForm) {
  LightElementsData base;
  base.ApplyPreset(0);
  EXPECT_EQ(base.colours[2].value1, 0.15);
  EXPECT_EQ(base.elements[3].integer1, 4);
  EXPECT_EQ(base.elements[3].real4, 0.016);
  EXPECT_EQ(base.elements[2].integer2, 10);
  EXPECT_EQ(base.sharedVector, Vector(1, 1, 1));

  LightElementsData two;
  two.ApplyPreset(2);
  EXPECT_EQ(two.colours[1].colour, Vector(0.3, 0, 0));
  EXPECT_EQ(two.colours[1].mode, 3);
  EXPECT_EQ(two.elements[0].real1, 0.35);
  EXPECT_EQ(two.sharedInteger, 1);
  // Numbers without a preset of their own, above or below the range, give preset 2.
  for (Int32 p : {24, -5}) {
    LightElementsData other;
    other.ApplyPreset(p);
    EXPECT_TRUE(other == two) << p;
  }
  LightElementsData kept = two;
  kept.ApplyPreset(1);
  EXPECT_TRUE(kept == two);
  LightElementsData three;
  three.ApplyPreset(3);
  EXPECT_EQ(three.colours[1].colour, Vector(1, 0.6, 0.6));
  EXPECT_EQ(three.elements[4].enabled, 1);
  LightElementsData t21;
  t21.ApplyPreset(21);
  // Angles are held in radians; this one is 22.5 degrees.
  EXPECT_EQ(t21.elements[1].angle, 3.141592653589793 / 8);

  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(t21.Write(&hf)); });
  Reader r(items);
  LightElementsData read;
  EXPECT_TRUE(read.Read(&r.hf));
  EXPECT_EQ(LightElementsDataTypeClass::CompareData(&read, &t21), 0);
  // The comparison with another preset shows that CompareData does tell records apart, so the 0
  // above means something.
  EXPECT_EQ(LightElementsDataTypeClass::CompareData(&read, &two), 1);
}

}  // namespace
}  // namespace objtest
