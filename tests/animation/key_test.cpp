// Keys: parameters, the tangent rules, the automatic-tangent presets and the key chunk.
#include "animation_fixture.h"

namespace animtest {
namespace {

// A curve of a real-valued track holding keys at 0, 1 and 2 s.
struct KeyedTrack {
  // Declared before the track so that it is constructed first and destroyed last, since the track
  // is initialised with its address.
  BaseList2D node;
  CTrack track;
  // Borrowed from the track, and valid only as long as the track lives.
  CCurve* curve = nullptr;
  KeyedTrack() {
    track.InitForParameter(&node, ParameterPath(ParameterLevel(903, GeDataType::Float)));
    curve = track.GetCurve();
    // The tests mostly work on key 1, at value 1, because it has a neighbour on both sides: 0
    // before it and 4 after it.
    AddKeys(*curve, {{0, 0}, {1, 1}, {2, 4}});
  }
  // The index is the key's place in time order, so it can name a different key once one has been
  // moved.
  CKey* Key(Int32 i) const { return curve->GetKey(i); }
};

// Setting is refused for a key outside any curve, while reading still answers with the key's
// defaults.
TEST(Key, ParametersNeedACurve) {
  CKey key;
  EXPECT_FALSE(key.SetParameter(ID_KEY_VALUE_LEFT, GeData(1.0)));
  EXPECT_FALSE(key.SetParameter(ID_KEY_SKIP, GeData(Int32(1))));
  GeData value;
  EXPECT_TRUE(key.GetParameter(ID_KEY_INTERPOLATION, value));
  EXPECT_EQ(value.GetInt32(), KEY_INTERPOLATION_SPLINE);
  EXPECT_TRUE(key.GetParameter(ID_KEY_VECTOR_MODE, value));
  EXPECT_EQ(value.GetInt32(), 2);
}

TEST(Key, ValuesAndBitsThroughParameters) {
  KeyedTrack t;
  CKey* key = t.Key(1);
  GeData value;
  // An integer is accepted for a real value and comes back as a float.
  ASSERT_TRUE(key->SetParameter(ID_KEY_VALUE, GeData(Int32(6))));
  EXPECT_EQ(key->GetValue(), 6.0);
  ASSERT_TRUE(key->GetParameter(ID_KEY_VALUE, value));
  EXPECT_EQ(value.GetFloat(), 6.0);
  // The bit numbers are written out, so a changed bit position fails here even if its constant
  // changed with it.
  const std::pair<Int32, Int32> bits[] = {{ID_KEY_SKIP, 40}, {ID_KEY_CLAMP, 41}, {ID_KEY_917, 44}, {ID_KEY_918, 45},
                                          {ID_KEY_925, 38},  {ID_KEY_926, 39},   {ID_KEY_927, 43}, {ID_KEY_1234, 54}};
  for (const auto& [id, bit] : bits) {
    ASSERT_TRUE(key->SetParameter(id, GeData(Int32(1))));
    EXPECT_TRUE(key->GetNodeBit(bit)) << id;
    ASSERT_TRUE(key->GetParameter(id, value));
    EXPECT_EQ(value.GetInt32(), 1);
    ASSERT_TRUE(key->SetParameter(id, GeData(Int32(0))));
    EXPECT_FALSE(key->GetNodeBit(bit)) << id;
  }
  // Data tracks keep a GeData; its container answers 10001 .. 10003.
  t.track.SetValueKind(TRACK_VALUE_DATA);
  // The track's value kind decides where a key's value goes, so the same key that held 6.0 now
  // answers through its GeData.
  ASSERT_TRUE(key->SetParameter(10002, GeData(Int32(17))));
  ASSERT_TRUE(key->GetParameter(10002, value));
  EXPECT_EQ(value.GetInt32(), 17);
  // With this value kind the value parameter replaces the GeData, type included.
  ASSERT_TRUE(key->SetParameter(ID_KEY_VALUE, GeData(String("text"))));
  EXPECT_EQ(key->GetGeData().GetType(), GeDataType::String);
}

TEST(Key, TangentsMirrorWhileJoined) {
  KeyedTrack t;
  CKey* key = t.Key(1);
  key->SetValueRight(t.curve, 0.5);
  // Set beforehand to show that editing a tangent through its parameter clears it.
  key->SetKeyBit(KEYBIT_43, true);
  ASSERT_TRUE(key->SetParameter(ID_KEY_VALUE_LEFT, GeData(2.5)));
  EXPECT_EQ(key->GetValueLeft(), 2.5);
  EXPECT_EQ(key->GetValueRight(), -2.5);
  EXPECT_FALSE(key->GetNodeBit(KEYBIT_43));
  ASSERT_TRUE(key->SetParameter(ID_KEY_TIME_RIGHT, GeData(Sec(0.4))));
  EXPECT_EQ(key->GetTimeLeft(), Sec(-0.4));

  // From here each side moves alone: the right value stays at the -2.5 mirrored earlier, and the
  // right time at 0.4 s.
  key->SetKeyBit(KEYBIT_BROKEN, true);
  ASSERT_TRUE(key->SetParameter(ID_KEY_VALUE_LEFT, GeData(1.0)));
  EXPECT_EQ(key->GetValueRight(), -2.5);
  ASSERT_TRUE(key->SetParameter(ID_KEY_TIME_LEFT, GeData(Sec(-0.1))));
  EXPECT_EQ(key->GetTimeRight(), Sec(0.4));
}

// Clearing the broken bit rebuilds the left tangent from the right one. Without the slope bit both
// parts are mirrored: 0.25 s and 1 become -0.25 s and -1. With it the left length stays and takes
// the right side's slope: 1 / 0.25 = 4, and 4 * -0.5 = -2.
TEST(Key, JoiningTangents) {
  struct Case {
    Bool keepSlope;
    Float leftTime, rightTime, rightValue;
    Float expectLeftTime, expectLeftValue;
  };
  const Case cases[] = {
      {false, -0.7, 0.25, 1.0, -0.25, -1.0},
      {true, -0.5, 0.25, 1.0, -0.5, -2.0},
      {true, -0.5, 0.0, 1.0, 0.0, -1.0},  // no right length: as without the slope bit
  };
  for (const Case& c : cases) {
    // A fresh track for each case, so that no bits or tangents carry over from the one before.
    KeyedTrack t;
    CKey* key = t.Key(1);
    key->SetKeyBit(KEYBIT_BROKEN, true);
    key->SetKeyBit(KEYBIT_KEEPSLOPE, c.keepSlope);
    key->SetTimeLeft(t.curve, Sec(c.leftTime));
    key->SetTimeRight(t.curve, Sec(c.rightTime));
    key->SetValueRight(t.curve, c.rightValue);
    ASSERT_TRUE(key->SetParameter(ID_KEY_BROKEN, GeData(Int32(0))));
    EXPECT_FALSE(key->GetNodeBit(KEYBIT_BROKEN));
    EXPECT_EQ(key->GetTimeLeft(), Sec(c.expectLeftTime)) << c.keepSlope << " " << c.rightTime;
    EXPECT_DOUBLE_EQ(key->GetValueLeft(), c.expectLeftValue);
  }
}

// Balancing gives both sides the mean length, (0.1 + 0.3) / 2 = 0.2 s. Both sides had slope 10
// before and keep it, which gives values of -2 and 2.
TEST(Key, BalancingTangents) {
  KeyedTrack t;
  CKey* key = t.Key(1);
  key->SetTimeLeft(t.curve, Sec(-0.1));
  key->SetValueLeft(t.curve, -1.0);
  key->SetTimeRight(t.curve, Sec(0.3));
  key->SetValueRight(t.curve, 3.0);
  key->BalanceTangents();
  EXPECT_EQ(key->GetTimeLeft(), Sec(-0.2));
  EXPECT_EQ(key->GetTimeRight(), Sec(0.2));
  EXPECT_DOUBLE_EQ(key->GetValueLeft(), -2.0);
  EXPECT_DOUBLE_EQ(key->GetValueRight(), 2.0);
  // Switching the slope bit off balances joined manual tangents.
  key->SetTimeLeft(t.curve, Sec(-0.1));
  key->SetValueLeft(t.curve, -1.0);
  // Set directly first, so that the parameter call really switches the bit off. The right side is
  // still 0.2 s long from the balancing above, and the mean with 0.1 s is 0.15 s.
  key->SetKeyBit(KEYBIT_KEEPSLOPE, true);
  ASSERT_TRUE(key->SetParameter(ID_KEY_KEEPSLOPE, GeData(Int32(0))));
  EXPECT_EQ(key->GetTimeLeft(), Sec(-0.15));
}

// The value is scaled with the length: -2 over -0.5 s has slope 4, so at -0.25 s the value becomes
// -1.
TEST(Key, KeepingTheSlopeWhileTheLengthChanges) {
  KeyedTrack t;
  CKey* key = t.Key(1);
  key->SetTimeLeft(t.curve, Sec(-0.5));
  key->SetValueLeft(t.curve, -2.0);
  EXPECT_TRUE(key->SetTimeLeftKeepSlope(t.curve, Sec(-0.25)));
  EXPECT_EQ(key->GetTimeLeft(), Sec(-0.25));
  EXPECT_DOUBLE_EQ(key->GetValueLeft(), -1.0);
  // A value over no length has no slope to keep.
  key->SetValueRight(t.curve, 1.0);
  EXPECT_FALSE(key->SetTimeRightKeepSlope(t.curve, Sec(0.5)));
  EXPECT_EQ(key->GetTimeRight(), BaseTime());
  // A zero value over zero length is accepted, as there is no slope that could be lost; the call
  // that failed above left the time at zero.
  key->SetValueRight(t.curve, 0.0);
  EXPECT_TRUE(key->SetTimeRightKeepSlope(t.curve, Sec(0.5)));
  EXPECT_EQ(key->GetTimeRight(), Sec(0.5));
}

TEST(Key, TangentPresets) {
  KeyedTrack t;
  CKey* key = t.Key(1);
  // Preset 4 is what a key reports when none of the automatic presets applies, as here on an
  // untouched key.
  EXPECT_EQ(key->GetTangentPreset(), 4);
  key->SetKeyBit(KEYBIT_BROKEN, true);
  key->SetTimeLeft(t.curve, Sec(-0.1));
  key->SetValueLeft(t.curve, -1.0);
  key->SetTimeRight(t.curve, Sec(0.3));
  key->SetValueRight(t.curve, 3.0);
  // Uneven, broken tangents go in: the preset turns on automatic mode 1 with the overshoot limit
  // and joins the two sides, whose lengths of 0.1 s and 0.3 s meet at 0.2 s.
  ASSERT_TRUE(key->SetParameter(ID_KEY_TANGENT_PRESET, GeData(Int32(2))));
  EXPECT_EQ(key->GetTangentPreset(), 2);
  EXPECT_EQ(key->GetAutoTangentMode(), 1);
  EXPECT_TRUE(key->GetNodeBit(KEYBIT_OVERSHOOT));
  EXPECT_FALSE(key->GetNodeBit(KEYBIT_BROKEN));
  EXPECT_EQ(key->GetTimeRight(), Sec(0.2));  // balanced: the broken bit was set before
  key->SetTangentPreset(1);
  EXPECT_EQ(key->GetTangentPreset(), 1);
  key->SetTangentPreset(3);
  EXPECT_EQ(key->GetTangentPreset(), 3);
  EXPECT_EQ(key->GetAutoTangentMode(), 2);
  // Leaving spline interpolation is enough to make the key report preset 4 again, without another
  // preset call.
  key->SetInterpolation(t.curve, KEY_INTERPOLATION_LINEAR);
  EXPECT_EQ(key->GetTangentPreset(), 4);
}

// While the bit is on, the tangents are derived from the neighbours; switching it off through the
// parameter writes them into the key, so the curve keeps its shape. Each handle is a quarter of
// the span and step: 0.25 s and 0.25 * 2 = 0.5.
TEST(Key, AutomaticTangentsSwitchedOffKeepTheirValues) {
  KeyedTrack t;
  CKey* key = t.Key(1);
  key->SetKeyBit(KEYBIT_AUTO, true);
  ASSERT_TRUE(key->SetParameter(ID_KEY_AUTO, GeData(Int32(0))));
  EXPECT_FALSE(key->GetNodeBit(KEYBIT_AUTO));
  // Keys (0, 0), (1, 1), (2, 4), mode 1: w = 1/2, span 1, step 2.
  EXPECT_DOUBLE_EQ(key->GetValueLeft(), -0.5);
  EXPECT_DOUBLE_EQ(key->GetValueRight(), 0.5);
  EXPECT_EQ(key->GetTimeLeft(), Sec(-0.25));
  EXPECT_EQ(key->GetTimeRight(), Sec(0.25));
}

// A time already held by another key leaves the key where it was, although the call still returns
// true. A free time moves the same key object to its new place, from index 0 to 1 for 1.5 s, so
// pointers to it stay good while indices change. The linked list and the indexed keys must agree
// on the order afterwards.
TEST(Key, MovingAKeyThroughItsTime) {
  KeyedTrack t;
  CKey* key = t.Key(0);
  ASSERT_TRUE(key->SetParameter(ID_KEY_TIME, GeData(Sec(2.0))));  // held by another key
  EXPECT_EQ(t.Key(0), key);
  EXPECT_EQ(key->GetTime(), Sec(0.0));
  ASSERT_TRUE(key->SetParameter(ID_KEY_TIME, GeData(Sec(1.5))));
  EXPECT_EQ(t.Key(1), key);
  EXPECT_EQ(KeyTimes(*t.curve), (std::vector<Float>{1, 1.5, 2}));
  EXPECT_EQ(ListTimes(*t.curve), KeyTimes(*t.curve));
}

TEST(Key, VectorKeyModeReachesTheOtherComponents) {
  BaseList2D node;
  const ParameterLevel vector(903, GeDataType::Vector);
  CTrack* tracks[3];
  for (Int32 c = 0; c < 3; ++c) {
    tracks[c] = CTrack::Alloc(&node, ParameterPath(vector, ParameterLevel(1000 + c, 19)), String());
    node.InsertTrackSorted(tracks[c]);
    // Each component has keys at the same two times, so the change can be seen reaching the keys
    // at 1 s while those at 2 s keep mode 2.
    AddKeys(*tracks[c]->GetCurve(), {{1, 0}, {2, 0}});
  }
  // Only tracks whose own path's first level is a vector propagate.
  ASSERT_TRUE(tracks[1]->GetCurve()->GetKey(0)->SetParameter(ID_KEY_VECTOR_MODE, GeData(Int32(3))));
  for (CTrack* t : tracks) {
    EXPECT_EQ(t->GetCurve()->GetKey(0)->GetVectorKeyMode(), 3);
    EXPECT_EQ(t->GetCurve()->GetKey(1)->GetVectorKeyMode(), 2);
  }
}

using KeyFile = Deterministic;

// Writes a key with distinct values in its fields, reads it back at the current level, then
// patches the level to 0 in a copy of the same bytes to run the conversion of older files.
TEST_F(KeyFile, KeyChunkRoundTripsAndOlderLevelsConvert) {
  CKey key;
  key.SetTimeRaw(Sec(1.5));
  key.SetValue(nullptr, 2.0);
  key.SetValueLeft(nullptr, -0.5);
  key.SetValueRight(nullptr, 0.25);
  key.SetTimeLeft(nullptr, Sec(-0.125));
  key.SetTimeRight(nullptr, Sec(0.375));
  key.SetInterpolation(nullptr, KEY_INTERPOLATION_STEP);
  key.SetAutoTangentMode(nullptr, 2);
  key.SetGeData(nullptr, GeData(String("label")));
  key.SetKeyBit(KEYBIT_AUTOLENGTH, true);
  // Both this bit and the automatic-length bit are set because the two levels treat them
  // differently: the current one keeps them, level 0 drops them.
  key.SetKeyBit(KEYBIT_LEGACY_RESET, true);
  key.SetVectorKeyMode(nullptr, 7, false);
  const Bytes items = WriteNode(key);

  CKey read;
  EXPECT_EQ(ReadNode(read, items), 0);
  EXPECT_EQ(read.GetTime(), Sec(1.5));
  EXPECT_EQ(read.GetValue(), 2.0);
  EXPECT_EQ(read.GetValueLeft(), -0.5);
  EXPECT_EQ(read.GetTimeRight(), Sec(0.375));
  EXPECT_EQ(read.GetInterpolation(), KEY_INTERPOLATION_STEP);
  EXPECT_EQ(read.GetAutoTangentMode(), 2);
  EXPECT_EQ(read.GetGeData().GetType(), GeDataType::String);
  EXPECT_TRUE(read.GetNodeBit(KEYBIT_AUTOLENGTH));
  EXPECT_TRUE(read.GetNodeBit(KEYBIT_LEGACY_RESET));  // only level 0 converts it
  EXPECT_EQ(read.GetVectorKeyMode(), 2);               // 7 is no mode

  // The same chunk as level 0: the legacy bit clears the tangents and itself, and bits 64 on go.
  Bytes older = items;
  // Walking the items finds the key chunk's header, and the level is overwritten in place, so the
  // size and the position of everything after it stay the same.
  const std::vector<hfbytes::Item> walked = hfbytes::Walk(older, 0, false);
  for (const hfbytes::Item& item : walked)
    if (item.tag == HyperFileTag::ChunkStart && item.chunkId == CHUNK_KEY_DATA)
      for (std::size_t i = 5; i <= 8; ++i) older[item.offset + i] = 0;  // the level after tag and id
  CKey legacy;
  EXPECT_EQ(ReadNode(legacy, older), 0);
  EXPECT_EQ(legacy.GetValueLeft(), 0.0);
  EXPECT_EQ(legacy.GetTimeRight(), BaseTime());
  EXPECT_FALSE(legacy.GetNodeBit(KEYBIT_LEGACY_RESET));
  EXPECT_FALSE(legacy.GetNodeBit(KEYBIT_AUTOLENGTH));
  // The conversion resets the tangents only; the key's value survives.
  EXPECT_EQ(legacy.GetValue(), 2.0);
}

}  // namespace
}  // namespace animtest
