// Key storage of curves: searching in every mode, ordered insertion, the key time range, moving,
// deleting, flushing, the key list in the file and copies.
#include "animation_fixture.h"

namespace animtest {
namespace {

// Each row gives the index expected from an exact search, from one for the last key at or before
// the time, and from one for the first key at or after it. For keys 0, 10, 20 and time 15 these
// are -1, 1 and 2.
TEST(CurveKeys, FindKeyInEveryMode) {
  struct Case {
    std::vector<Float> keys;
    Float time;
    Int32 exact, before, after;  // expected index per mode, -1 for none
  };
  const Case cases[] = {
      {{}, 0.0, -1, -1, -1},
      {{5}, 5.0, 0, 0, 0},
      {{5}, 3.0, -1, -1, 0},
      {{5}, 7.0, -1, 0, -1},
      {{0, 10, 20}, 15.0, -1, 1, 2},
      {{0, 10, 20}, 10.0, 1, 1, 1},
      {{0, 10, 20}, 5.0, -1, 0, 1},
      {{0, 10, 20}, 20.0, 2, 2, 2},
      {{0, 10, 20, 30, 40}, 35.0, -1, 3, 4},
      {{0, 10, 20, 30, 40}, 0.5, -1, 0, 1},
  };
  for (const Case& c : cases) {
    CCurve curve;
    for (Float t : c.keys) ASSERT_NE(curve.AddKey(Sec(t)), nullptr);
    const Int32 expected[] = {c.exact, c.before, c.after};
    // The number is cast to KeyMatchMode, so the order of expected has to follow the enumerators:
    // exact, before, after.
    for (Int32 mode = 0; mode <= 2; ++mode) {
      // Starts at a value no search can return, so a miss has to write -1 itself.
      Int32 index = 99;
      const CKey* key = curve.FindKey(Sec(c.time), &index, static_cast<KeyMatchMode>(mode));
      EXPECT_EQ(index, expected[mode]) << "keys " << c.keys.size() << " time " << c.time << " mode " << mode;
      // On a miss this compares with GetKey(-1), so both calls must agree on what they return for
      // no key.
      EXPECT_EQ(key, curve.GetKey(expected[mode]));
    }
  }
}

TEST(CurveKeys, KeysStayInTimeOrderAndAnOccupiedTimeResetsItsKey) {
  CCurve curve;
  for (Float t : {20.0, 0.0, 10.0, 30.0, 5.0}) ASSERT_NE(curve.AddKey(Sec(t)), nullptr);
  EXPECT_EQ(KeyTimes(curve), (std::vector<Float>{0, 5, 10, 20, 30}));
  // The curve has an index and a key list, and AddKey has to keep both in the same order.
  EXPECT_EQ(ListTimes(curve), KeyTimes(curve));

  // The key at time 10, third of 0, 5, 10, 20, 30. Value, interpolation, left value and clamp bit
  // are all moved off their defaults, so that the reset below can be seen.
  CKey* key = curve.GetKey(2);
  key->SetValue(&curve, 4.0);
  key->SetInterpolation(&curve, KEY_INTERPOLATION_LINEAR);
  key->SetValueLeft(&curve, 1.0);
  key->SetKeyBit(KEYBIT_CLAMP, true);
  Int32 index = -1;
  // Adding at a held time returns the existing key, cleared, instead of a second one; the count
  // stays at 5.
  EXPECT_EQ(curve.AddKey(Sec(10.0), &index), key);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(curve.GetKeyCount(), 5);
  EXPECT_EQ(key->GetValue(), 0.0);
  EXPECT_EQ(key->GetValueLeft(), 0.0);
  EXPECT_EQ(key->GetInterpolation(), KEY_INTERPOLATION_SPLINE);
  EXPECT_FALSE(key->GetNodeBit(KEYBIT_CLAMP));
  EXPECT_EQ(key->GetCurve(), &curve);

  // A key of the caller's at a held time stays with the caller.
  CKey* other = CKey::Alloc();
  other->SetTimeRaw(Sec(5.0));
  // The refused key still belongs to the test, which is why it can be given a new time and offered
  // again.
  EXPECT_FALSE(curve.InsertKey(other));
  EXPECT_EQ(curve.GetKeyCount(), 5);
  other->SetTimeRaw(Sec(7.0));
  // From here on the curve owns the key, so the test does not free it.
  EXPECT_TRUE(curve.InsertKey(other));
  EXPECT_EQ(curve.GetKey(2), other);
  EXPECT_EQ(ListTimes(curve), (std::vector<Float>{0, 5, 7, 10, 20, 30}));
}

// Both limits are themselves allowed; a thousandth of a second beyond is refused. Adding, moving
// and inserting all have to keep the rule.
TEST(CurveKeys, KeyTimesAreLimitedToTenThousandSeconds) {
  CCurve curve;
  EXPECT_NE(curve.AddKey(Sec(-10000.0)), nullptr);
  EXPECT_NE(curve.AddKey(Sec(10000.0)), nullptr);
  Int32 index = 7;
  EXPECT_EQ(curve.AddKey(Sec(-10000.001), &index), nullptr);
  // The index started at 7, so a refused AddKey has to write -1 to it.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(curve.AddKey(Sec(10000.001)), nullptr);
  EXPECT_EQ(curve.MoveKey(Sec(-10000.001), 0), -1);
  CKey* key = CKey::Alloc();
  key->SetTimeRaw(Sec(10000.5));
  EXPECT_FALSE(curve.InsertKey(key));
  // InsertKey did not take the key, so the test has to free it.
  CKey::Free(key);
  EXPECT_EQ(KeyTimes(curve), (std::vector<Float>{-10000, 10000}));
}

// MoveKey returns the index of the key before the new place, one less than the index the moved key
// ends up with. Moving onto time 10 returns 0 although the key is then at index 1.
TEST(CurveKeys, MovingAndDeletingKeys) {
  CCurve curve;
  AddKeys(curve, {{0, 1}, {10, 2}, {20, 3}});
  CKey* last = curve.GetKey(2);
  // Onto the time of another key: that key goes.
  EXPECT_EQ(curve.MoveKey(Sec(10.0), 2), 0);
  EXPECT_EQ(KeyTimes(curve), (std::vector<Float>{0, 10}));
  // The moved key object survives and the one that held the time is removed, not the other way
  // round.
  EXPECT_EQ(curve.GetKey(1), last);
  EXPECT_EQ(ListTimes(curve), KeyTimes(curve));
  // Before every key: index -1, first place.
  EXPECT_EQ(curve.MoveKey(Sec(-5.0), 1), -1);
  EXPECT_EQ(curve.GetKey(0), last);
  // Into another curve.
  CCurve other;
  AddKeys(other, {{3, 9}});
  // In the other curve the key lands after time 3, at index 1, so the result is again 0. The key
  // also has to change its owner, as the next line checks.
  EXPECT_EQ(curve.MoveKey(Sec(4.0), 0, &other), 0);
  EXPECT_EQ(last->GetCurve(), &other);
  EXPECT_EQ(KeyTimes(other), (std::vector<Float>{3, 4}));
  EXPECT_EQ(KeyTimes(curve), (std::vector<Float>{0}));

  // No key has index 5. The -1 is the same number as for a move to the first place, so the return
  // value alone does not tell the two apart.
  EXPECT_EQ(curve.MoveKey(Sec(1.0), 5), -1);
  EXPECT_FALSE(curve.DeleteKey(1));
  EXPECT_FALSE(curve.DeleteKey(-1));
  EXPECT_TRUE(curve.DeleteKey(0));
  EXPECT_EQ(curve.GetKeyCount(), 0);
  EXPECT_EQ(curve.GetKeyList()->GetFirst(), nullptr);
  // A curve without keys reports the default time.
  EXPECT_EQ(curve.GetFirstKeyTime(), BaseTime());
  EXPECT_EQ(other.GetLastKeyTime(), Sec(4.0));
}

TEST(CurveKeys, UnskippedNeighbours) {
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  curve.GetKey(1)->SetKeyBit(KEYBIT_SKIP, true);
  curve.GetKey(2)->SetKeyBit(KEYBIT_SKIP, true);
  Int32 stop = -1;
  EXPECT_EQ(curve.FindNextUnskippedKey(1, &stop), curve.GetKey(3));
  // The search also gives the index where it stopped: here 3, the first unskipped key from index 1
  // on.
  EXPECT_EQ(stop, 3);
  EXPECT_EQ(curve.FindPrevUnskippedKey(2, &stop), curve.GetKey(0));
  EXPECT_EQ(stop, 0);
  curve.GetKey(3)->SetKeyBit(KEYBIT_SKIP, true);
  EXPECT_EQ(curve.FindNextUnskippedKey(1, &stop), nullptr);
  // With nothing found going forward, the stop is the key count, one past the last index.
  EXPECT_EQ(stop, 4);
  // Key 0 is still unskipped, so null comes from the start index 9 being outside the curve, not
  // from skipped keys; the stop then equals the start.
  EXPECT_EQ(curve.FindPrevUnskippedKey(9, &stop), nullptr);
  EXPECT_EQ(stop, 9);
}

// Three tracks share the vector level 903 and differ in the component level, 1000 to 1002. This is
// how a flush on one track can find the curves of the others.
TEST(CurveKeys, FlushingEmptiesTheCurveOrItsVectorComponents) {
  BaseList2D node;
  const ParameterPath vector(ParameterLevel(903, GeDataType::Vector));
  CTrack* components[3];
  for (Int32 c = 0; c < 3; ++c) {
    components[c] =
        CTrack::Alloc(&node, ParameterPath(vector.GetLevel(0), ParameterLevel(1000 + c, GeDataType::Float)), String());
    ASSERT_NE(components[c], nullptr);
    node.InsertTrackSorted(components[c]);
    AddKeys(*components[c]->GetCurve(), {{0, 1}, {1, 2}});
  }
  // Without the component flag only the curve itself.
  components[0]->GetCurve()->FlushKeys(true);
  EXPECT_EQ(components[0]->GetCurve()->GetKeyCount(), 0);
  EXPECT_EQ(components[1]->GetCurve()->GetKeyCount(), 2);

  // The flag sits on the middle track only, yet a flush of its curve 3 has to reach the tracks on
  // both sides.
  components[1]->SetComponentFlag(true);
  // True as the second argument makes the curve if it is not there; the checks below pass false,
  // so they see only what already exists.
  AddKeys(*components[1]->GetCurve(3, true), {{0, 1}});
  AddKeys(*components[2]->GetCurve(3, true), {{0, 1}});
  components[1]->GetCurve(3, false)->FlushKeys(true);
  EXPECT_EQ(components[1]->GetCurve(3, false)->GetKeyCount(), 0);
  EXPECT_EQ(components[2]->GetCurve(3, false)->GetKeyCount(), 0);
  EXPECT_NE(components[0]->GetCurve(3, false), nullptr);  // made on the way
  // Only curve 3 is emptied across the components; the default curve of the same track keeps its
  // two keys.
  EXPECT_EQ(components[2]->GetCurve()->GetKeyCount(), 2);
}

// A curve whose key list holds keys out of order and out of range, as a file may.
void FillListOnly(CCurve& curve, std::initializer_list<Float> times) {
  // Appending to the list directly goes around AddKey, and with it the order and range checks.
  // Each value is twice the time, so a key can be recognised after copying.
  for (Float t : times) {
    CKey* key = CKey::Alloc();
    key->SetTimeRaw(Sec(t));
    key->SetValue(nullptr, t * 2.0);
    curve.GetKeyList()->Append(key);
  }
}

TEST(CurveKeys, FileKeysOutOfOrderOrRangeStayInTheListOnly) {
  CCurve written;
  FillListOnly(written, {0, 10, 5, 20, 20000, 30, 30, 40});
  const Bytes items = WriteNode(written, CHUNK_TRACK_CURVE);

  CCurve read;
  EXPECT_EQ(ReadNode(read, items), 0);
  // A key is indexed only if it is in range and later than the last indexed one. 5 fails after 10,
  // the second 30 fails after the first, and 20000 is out of range. 20000 must not count as the
  // last time either, or 30 and 40 would be lost.
  EXPECT_EQ(KeyTimes(read), (std::vector<Float>{0, 10, 20, 30, 40}));
  EXPECT_EQ(ListTimes(read), (std::vector<Float>{0, 10, 5, 20, 20000, 30, 30, 40}));
  // The search sees ascending times only.
  for (Float t : {0.0, 10.0, 20.0, 30.0, 40.0}) {
    Int32 index = -1;
    ASSERT_NE(read.FindKey(Sec(t), &index, KeyMatchMode::Exact), nullptr) << t;
    EXPECT_EQ(read.GetKey(index)->GetTime(), Sec(t));
  }
  // The key at 5 is in the list but not in the index, so the search does not find it.
  EXPECT_EQ(read.FindKey(Sec(5.0), nullptr, KeyMatchMode::Exact), nullptr);
  EXPECT_EQ(read.GetKey(0)->GetCurve(), &read);
  // Written back whole; copies take the indexed keys only.
  EXPECT_TRUE(hfbytes::SameBytes(items, WriteNode(read, CHUNK_TRACK_CURVE)));
  CCurve copy;
  ASSERT_TRUE(read.CopyTo(&copy, 0, nullptr));
  EXPECT_EQ(ListTimes(copy), (std::vector<Float>{0, 10, 20, 30, 40}));
  // Twice 40, so the last copied key is the one from time 40.
  EXPECT_EQ(copy.GetKey(4)->GetValue(), 80.0);
  EXPECT_EQ(copy.GetKey(4)->GetCurve(), &copy);
}

TEST(CurveKeys, AnEmptyKeyListWritesNoKeyChunk) {
  CCurve empty;
  const Bytes items = WriteNode(empty, CHUNK_TRACK_CURVE);
  for (const hfbytes::Item& item : hfbytes::Walk(items, 0, false))
    EXPECT_FALSE(item.tag == HyperFileTag::ChunkStart && item.chunkId == CHUNK_CURVE_KEYS);

  // A key chunk that ends at once is an empty list; reading replaces the keys.
  const Bytes withEmptyList = memfile::WriteItems([&](HyperFile& hf) {
    hf.WriteChunkStart(CHUNK_TRACK_CURVE, 0);
    // Writes the curve's own data first, so that the key chunk stands where the reader expects it.
    empty.Write(&hf);
    hf.WriteChunkStart(CHUNK_CURVE_KEYS, 0);
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
  CCurve read;
  // A key already in the curve tells the two reads apart: the empty key chunk leaves the count at
  // 1, while the filled one replaces this key with those at 2 and 3.
  AddKeys(read, {{1, 1}});
  EXPECT_EQ(ReadNode(read, withEmptyList), 0);
  EXPECT_EQ(read.GetKeyCount(), 1);  // an empty chunk leaves the keys as they were
  CCurve keyed;
  AddKeys(keyed, {{2, 2}, {3, 3}});
  EXPECT_EQ(ReadNode(read, WriteNode(keyed, CHUNK_TRACK_CURVE)), 0);
  EXPECT_EQ(KeyTimes(read), (std::vector<Float>{2, 3}));

  // Anything but the key list inside the key chunk breaks the file.
  const Bytes foreign = memfile::WriteItems([&](HyperFile& hf) {
    hf.WriteChunkStart(CHUNK_TRACK_CURVE, 0);
    empty.Write(&hf);
    hf.WriteChunkStart(CHUNK_CURVE_KEYS, 0);
    hf.WriteChunkStart(4711, 0);
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
  CCurve broken;
  EXPECT_NE(ReadNode(broken, foreign), 0);
}

TEST(CurveKeys, CopiesReplaceKeysUnlessListsAreLeftOut) {
  CCurve source, dest;
  AddKeys(source, {{0, 1}, {1, 2}});
  AddKeys(dest, {{5, 7}});
  // With the flag set the copy still succeeds, but the key of dest at 5 stays. The second copy,
  // without it, replaces that key instead of adding to it.
  ASSERT_TRUE(source.CopyTo(&dest, COPYFLAGS_NO_LISTS, nullptr));
  EXPECT_EQ(KeyTimes(dest), (std::vector<Float>{5}));
  ASSERT_TRUE(source.CopyTo(&dest, 0, nullptr));
  EXPECT_EQ(KeyTimes(dest), (std::vector<Float>{0, 1}));
  EXPECT_EQ(dest.GetKey(1)->GetValue(), 2.0);
  // The copy makes its own key objects, so the two curves never share one.
  EXPECT_NE(dest.GetKey(1), source.GetKey(1));
}

}  // namespace
}  // namespace animtest
