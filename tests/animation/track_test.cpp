// Tracks: kinds made for a parameter, their curves, parameters, copies and chunks.
#include "animation_fixture.h"

namespace animtest {
namespace {

// The buffer starts zeroed, so a conversion that writes nothing gives an empty string.
std::string Name(const BaseList2D& node) {
  Char buffer[64] = {};
  node.GetName().GetCString(buffer, sizeof(buffer), STRING_ENCODING_UTF8);
  return buffer;
}

TEST(Track, KindsFollowTheParameter) {
  struct Case {
    ParameterPath path;
    // For plugin rows the type is the path's own first id while the chunk type is 5353. For the
    // other rows both are 5350.
    Int32 type, chunkType, valueKind;
    // The path the track should hold after set-up. It differs from the requested one only for id
    // -1, where data type 15 becomes 19.
    ParameterPath stored;
  };
  const ParameterPath plugin(ParameterLevel(100004812, GeDataType::Float));
  const ParameterPath vectorX(ParameterLevel(903, GeDataType::Vector), ParameterLevel(1000, GeDataType::Float));
  // Neither id nor data type decides the value kind alone: type 15 gives data for id 5 but a real
  // value for id 903, and id 903 gives data once its type is 130.
  const Case cases[] = {
      {plugin, 100004812, 5353, TRACK_VALUE_PLUGIN, plugin},
      {ParameterPath(ParameterLevel(1029124, 15)), 1029124, 5353, TRACK_VALUE_PLUGIN, ParameterPath(ParameterLevel(1029124, 15))},
      {ParameterPath(ParameterLevel(-1, 15)), 5350, 5350, TRACK_VALUE_REAL, ParameterPath(ParameterLevel(-1, 19))},
      {ParameterPath(ParameterLevel(5, 15)), 5350, 5350, TRACK_VALUE_DATA, ParameterPath(ParameterLevel(5, 15))},
      {ParameterPath(ParameterLevel(5, 19)), 5350, 5350, TRACK_VALUE_REAL, ParameterPath(ParameterLevel(5, 19))},
      {ParameterPath(ParameterLevel(903, 15)), 5350, 5350, TRACK_VALUE_REAL, ParameterPath(ParameterLevel(903, 15))},
      {ParameterPath(ParameterLevel(903, 130)), 5350, 5350, TRACK_VALUE_DATA, ParameterPath(ParameterLevel(903, 130))},
      {vectorX, 5350, 5350, TRACK_VALUE_REAL, vectorX},
  };
  BaseList2D node;
  for (const Case& c : cases) {
    // The track is not inserted into the node, so it stays with Owned and goes at the end of each
    // round.
    Owned<CTrack> track(CTrack::Alloc(&node, c.path, String("Given")));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetType(), c.type) << c.path.GetLevel(0).id;
    EXPECT_EQ(track->GetChunkType(), c.chunkType);
    // A track answers to its own type, to its chunk type and to 110050, which all rows share.
    EXPECT_TRUE(track->IsInstanceOf(c.type));
    EXPECT_TRUE(track->IsInstanceOf(c.chunkType));
    EXPECT_TRUE(track->IsInstanceOf(110050));
    EXPECT_EQ(track->GetValueKind(), c.valueKind);
    EXPECT_EQ(track->GetParameterPath()->GetDepth(), c.stored.GetDepth());
    for (Int32 i = 0; i < c.stored.GetDepth(); ++i) {
      EXPECT_EQ(track->GetParameterPath()->GetLevel(i).id, c.stored.GetLevel(i).id);
      EXPECT_EQ(track->GetParameterPath()->GetLevel(i).dataType, c.stored.GetLevel(i).dataType);
    }
    // A time track is named by its set-up, then by the caller.
    EXPECT_EQ(Name(*track), "Given");
  }
  // Without a node no track is made, even for a path that works elsewhere in this test.
  EXPECT_EQ(CTrack::Alloc(nullptr, ParameterPath(903), String()), nullptr);
  CTrack track;
  // Calling the set-up directly leaves the name it chose. In the loop above, Alloc replaces that
  // name with the caller's.
  track.InitForParameter(&node, ParameterPath(ParameterLevel(-1, 0)));
  EXPECT_EQ(Name(track), "Time Track");
}

// Curve numbers 2 to 10 stand for extra curves that may be absent. The other numbers tried here,
// 0, 1, 11 and -3, lead to the main curve.
TEST(Track, CurvesByNumber) {
  CTrack track;
  CCurve* main = track.GetCurve(0);
  EXPECT_EQ(track.GetCurve(1), main);
  EXPECT_EQ(track.GetCurve(11), main);
  EXPECT_EQ(track.GetCurve(-3), main);
  EXPECT_EQ(main->GetTrack(), &track);
  // With false the call only looks, so an absent curve gives null. With true, as on the next call,
  // it is made.
  EXPECT_EQ(track.GetCurve(9, false), nullptr);
  CCurve* tenth = track.GetCurve(10, true);
  ASSERT_NE(tenth, nullptr);
  EXPECT_EQ(tenth->GetTrack(), &track);
  EXPECT_EQ(track.GetCurve(10, false), tenth);
  Int32 number = -1;
  // The reverse of GetCurve. The main curve reports 0, although number 1 reaches it as well.
  EXPECT_TRUE(track.GetCurveIndex(tenth, number));
  EXPECT_EQ(number, 10);
  EXPECT_TRUE(track.GetCurveIndex(main, number));
  EXPECT_EQ(number, 0);
  CCurve stranger;
  // The 7 is a marker: a failed search must leave the caller's number untouched, which the last
  // check confirms.
  number = 7;
  EXPECT_FALSE(track.GetCurveIndex(&stranger, number));
  EXPECT_FALSE(track.GetCurveIndex(nullptr, number));
  EXPECT_EQ(number, 7);
}

TEST(Track, Parameters) {
  BaseList2D node;
  // Declared before track and so destroyed after it, which keeps the link set below from outliving
  // its target.
  CTrack other;
  CTrack track;
  GeData value;
  ASSERT_TRUE(track.GetParameter(ID_TRACK_ON, value));
  EXPECT_EQ(value.GetInt32(), 1);
  // This parameter is the inverse of its bit: a new track reads 1, and writing 0 sets
  // TRACKFLAG_OFF.
  ASSERT_TRUE(track.SetParameter(ID_TRACK_ON, GeData(Int32(0))));
  ASSERT_TRUE(track.GetParameter(ID_TRACK_ON, value));
  EXPECT_EQ(value.GetInt32(), 0);
  EXPECT_TRUE(track.GetBit(TRACKFLAG_OFF));
  // Unlike the on switch, 905 and 918 map straight to their bits, so 1 sets them.
  EXPECT_TRUE(track.SetParameter(ID_TRACK_905, GeData(Int32(1))));
  EXPECT_TRUE(track.GetBit(TRACKFLAG_905));
  EXPECT_TRUE(track.SetParameter(ID_TRACK_918, GeData(Int32(1))));
  EXPECT_TRUE(track.GetBit(TRACKFLAG_918));
  EXPECT_TRUE(track.SetParameter(ID_TRACK_BEFORE, GeData(Int32(3))));
  EXPECT_TRUE(track.SetParameter(ID_TRACK_AFTER, GeData(Int32(4))));
  ASSERT_TRUE(track.GetParameter(ID_TRACK_BEFORE, value));
  EXPECT_EQ(value.GetInt32(), 3);
  ASSERT_TRUE(track.GetParameter(ID_TRACK_AFTER, value));
  EXPECT_EQ(value.GetInt32(), 4);
  BaseLink link;
  link.SetLink(&other);
  EXPECT_TRUE(track.SetParameter(ID_TRACK_TIMETRACK, GeData(link)));
  ASSERT_TRUE(track.GetParameter(ID_TRACK_TIMETRACK, value));
  EXPECT_EQ(value.GetLink(), &other);
  // A value that is not a link is still accepted and clears the link, so the read afterwards gives
  // null rather than the old target.
  EXPECT_TRUE(track.SetParameter(ID_TRACK_TIMETRACK, GeData(Int32(1))));
  ASSERT_TRUE(track.GetParameter(ID_TRACK_TIMETRACK, value));
  EXPECT_EQ(value.GetLink(), nullptr);
}

// A track with keys in the main curve and in curves 3 and 10.
Owned<CTrack> MakeTrack(BaseList2D& node, const ParameterPath& path) {
  Owned<CTrack> track(CTrack::Alloc(&node, path, String("Position")));
  // Each entry is time, value and optionally an interpolation. The last time is fractional and its
  // value negative, so whole or positive numbers alone would not survive the tests.
  AddKeys(*track->GetCurve(), {{0, 1}, {1, 2, KEY_INTERPOLATION_LINEAR}, {2.5, -3, KEY_INTERPOLATION_STEP}});
  // Curves 3 and 10 leave gaps at 2 and 4 to 9, so a reader that numbered curves by their order in
  // the file would be caught.
  AddKeys(*track->GetCurve(3, true), {{0.5, 4}});
  AddKeys(*track->GetCurve(10, true), {{1.5, 5}});
  // Key 1 gets a flag, a left time and a right value of its own, so the file tests can see whether
  // each is stored separately.
  track->GetCurve()->GetKey(1)->SetKeyBit(KEYBIT_BROKEN, true);
  track->GetCurve()->GetKey(1)->SetTimeLeft(track->GetCurve(), Sec(-0.25));
  track->GetCurve()->GetKey(1)->SetValueRight(track->GetCurve(), 0.75);
  // This mode and the component flag are set so that the settings chunk carries values the readers
  // can check.
  track->SetParameter(ID_TRACK_BEFORE, GeData(Int32(2)));
  track->SetComponentFlag(true);
  return track;
}

using TrackFile = Deterministic;

TEST_F(TrackFile, CurvesAndSettingsRoundTrip) {
  BaseList2D node;
  Owned<CTrack> track = MakeTrack(node, ParameterPath(ParameterLevel(903, GeDataType::Vector), ParameterLevel(1001, 19)));
  const Bytes items = WriteNode(*track);

  // Four curve chunks, then the six presence flags with curve 10's chunk after its flag.
  std::vector<int> inCurves;
  for (const hfbytes::Item& item : hfbytes::Walk(items, 0, false)) {
    // The chunk path lists the chunks around an item, innermost last, without the item's own
    // chunk. This keeps direct children of the curves chunk and skips the contents of each curve.
    if (item.chunkPath.empty() || item.chunkPath.back() != CHUNK_TRACK_CURVES) continue;
    if (item.tag == HyperFileTag::ChunkStart) inCurves.push_back(item.chunkId);
    // A chunk start is recorded by its chunk id and a plain value by its tag. Chunk ends add
    // nothing to the order and are left out.
    if (item.tag != HyperFileTag::ChunkStart && item.tag != HyperFileTag::ChunkEnd) inCurves.push_back(item.tag);
  }
  const int kBool = HyperFileTag::Bool;
  // Five curve chunks appear although the track has only three curves, because the leading four
  // are written even for absent ones. The checks for curves 2 and 4 below show that these come
  // back as null, not as empty curves.
  EXPECT_EQ(inCurves, (std::vector<int>{CHUNK_TRACK_CURVE, CHUNK_TRACK_CURVE, CHUNK_TRACK_CURVE, CHUNK_TRACK_CURVE,
                                         kBool, kBool, kBool, kBool, kBool, CHUNK_TRACK_CURVE, kBool}));

  // Starts at -1 so that the 0 checked below must come from the read.
  Int32 error = -1;
  Owned<CTrack> read = ReadTrack(items, &error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(KeyTimes(*read->GetCurve()), (std::vector<Float>{0, 1, 2.5}));
  const CKey* key = read->GetCurve()->GetKey(1);
  EXPECT_EQ(key->GetValue(), 2.0);
  EXPECT_EQ(key->GetInterpolation(), KEY_INTERPOLATION_LINEAR);
  EXPECT_EQ(key->GetTimeLeft(), Sec(-0.25));
  EXPECT_EQ(key->GetValueRight(), 0.75);
  EXPECT_TRUE(key->GetNodeBit(KEYBIT_BROKEN));
  // Keys must point to the curve they were read into, just as the curves must point to the new
  // track.
  EXPECT_EQ(key->GetCurve(), read->GetCurve());
  EXPECT_EQ(read->GetCurve(2, false), nullptr);
  EXPECT_EQ(read->GetCurve(4, false), nullptr);
  EXPECT_EQ(read->GetCurve(3, false)->GetTrack(), read.get());
  ASSERT_NE(read->GetCurve(3, false), nullptr);
  EXPECT_EQ(read->GetCurve(3, false)->GetKey(0)->GetValue(), 4.0);
  ASSERT_NE(read->GetCurve(10, false), nullptr);
  EXPECT_EQ(read->GetCurve(10, false)->GetTrack(), read.get());
  EXPECT_EQ(read->GetBeforeMode(), 2);
  EXPECT_EQ(read->GetValueKind(), TRACK_VALUE_REAL);
  EXPECT_TRUE(read->GetComponentFlag());
  EXPECT_EQ(read->GetParameterPath()->GetLevel(1).id, 1001);
  EXPECT_EQ(Name(*read), "Position");
  // Writing the read track again covers whatever the single checks above do not name.
  EXPECT_TRUE(hfbytes::SameBytes(items, WriteNode(*read)));
}

TEST_F(TrackFile, PluginTracksWriteTheirHeaderChunk) {
  BaseList2D node;
  Owned<CTrack> track = MakeTrack(node, ParameterPath(ParameterLevel(100004822, 19)));
  const Bytes items = WriteNode(*track);
  // A path of length 1 means directly inside the track's chunk, so these are the track's own parts
  // in file order.
  std::vector<Int32> top;
  const std::vector<hfbytes::Item> walked = hfbytes::Walk(items, 0, false);
  for (const hfbytes::Item& item : walked)
    if (item.tag == HyperFileTag::ChunkStart && item.chunkPath.size() == 1) top.push_back(item.chunkId);
  // The range below starts three before the end, so a shorter list must stop the test here.
  ASSERT_GE(top.size(), 3u);
  EXPECT_EQ(walked.front().chunkId, 5353);
  // Only the last three chunks are fixed: the plugin header comes before the curves and settings.
  // Chunks ahead of them may vary.
  EXPECT_EQ(std::vector<Int32>(top.end() - 3, top.end()),
            (std::vector<Int32>{CHUNK_TRACK_PLUGIN, CHUNK_TRACK_CURVES, CHUNK_TRACK_SETTINGS}));
  Owned<CTrack> read = ReadTrack(items);
  // The outer chunk says only 5353, so the exact type has to be restored from data inside it.
  EXPECT_EQ(read->GetType(), 100004822);
  EXPECT_EQ(read->GetChunkType(), 5353);
  EXPECT_EQ(read->GetValueKind(), TRACK_VALUE_PLUGIN);
  EXPECT_EQ(Name(*read), "Position");
  EXPECT_TRUE(hfbytes::SameBytes(items, WriteNode(*read)));
}

TEST_F(TrackFile, OlderCurveAndSettingsLevels) {
  CCurve main, second, dropped;
  AddKeys(main, {{1, 3}});
  AddKeys(second, {{2, 4}});
  AddKeys(dropped, {{3, 5}});
  const ParameterPath path(ParameterLevel(904, 19));
  // Level 2: main, 2, 3, 4, then eight curves that are read and dropped; settings of level 0.
  const Bytes items = memfile::WriteItems([&](HyperFile& hf) {
    hf.WriteChunkStart(NODETYPE_TRACK, 0);
    hf.WriteChunkStart(CHUNK_TRACK_CURVES, 2);
    // The first two dropped entries fill curves 3 and 4, and the other eight are the ones
    // discarded. That is why curve 4 is expected to hold a key at 3 while curves 5 to 10 stay
    // absent.
    for (const CCurve* c : {&main, &second, &dropped, &dropped, &dropped, &dropped, &dropped, &dropped, &dropped,
                            &dropped, &dropped, &dropped}) {
      hf.WriteChunkStart(CHUNK_TRACK_CURVE, 0);
      c->Write(&hf);
      hf.WriteChunkEnd();
    }
    hf.WriteChunkEnd();
    hf.WriteChunkStart(CHUNK_TRACK_SETTINGS, 0);
    // Level 0 holds the before mode, the after mode, a link and the path, in this order. The
    // values 5 and 6 differ so that swapped modes would show.
    hf.WriteInt32(5);
    hf.WriteInt32(6);
    // An empty link still takes its place in the file; without it the path would be read from the
    // wrong position.
    BaseLink().Write(&hf);
    path.Write(&hf);
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
  Int32 error = -1;
  Owned<CTrack> read = ReadTrack(items, &error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(KeyTimes(*read->GetCurve()), (std::vector<Float>{1}));
  ASSERT_NE(read->GetCurve(2, false), nullptr);
  EXPECT_EQ(KeyTimes(*read->GetCurve(2, false)), (std::vector<Float>{2}));
  EXPECT_EQ(KeyTimes(*read->GetCurve(4, false)), (std::vector<Float>{3}));
  for (Int32 n = 5; n <= 10; ++n) EXPECT_EQ(read->GetCurve(n, false), nullptr) << n;
  EXPECT_EQ(read->GetBeforeMode(), 5);
  EXPECT_EQ(read->GetAfterMode(), 6);
  EXPECT_EQ(read->GetValueKind(), TRACK_VALUE_NONE);  // not in level 0
  EXPECT_EQ(read->GetParameterPath()->GetLevel(0).id, 904);
}

TEST_F(TrackFile, TruncatedTracksAreRefused) {
  BaseList2D node;
  Owned<CTrack> track = MakeTrack(node, ParameterPath(903));
  const Bytes items = WriteNode(*track);
  // Every cut inside the track's chunks fails the read, never a crash or a hang.
  for (std::size_t cut = 8; cut + 1 < items.size(); cut += 7) {
    // Set to true so that only the read can make it false. The cuts run 8, 15, 22 and so on, each
    // leaving out at least the last two bytes.
    bool ok = true;
    ReadTrack(Bytes(items.begin(), items.begin() + long(cut)), nullptr, &ok);
    EXPECT_FALSE(ok) << cut;
  }
}

TEST_F(TrackFile, CopiesTakeSettingsAndCurves) {
  BaseList2D node;
  // A plugin parameter is used so that the clone must also take over the type, not just settings
  // and curves.
  Owned<CTrack> source = MakeTrack(node, ParameterPath(ParameterLevel(100004812, 19)));
  Owned<CTrack> clone(static_cast<CTrack*>(source->GetClone(0, nullptr)));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetType(), 100004812);
  EXPECT_EQ(clone->GetChunkType(), 5353);
  EXPECT_EQ(KeyTimes(*clone->GetCurve()), KeyTimes(*source->GetCurve()));
  EXPECT_EQ(KeyTimes(*clone->GetCurve(10, false)), (std::vector<Float>{1.5}));
  // A cloned curve must belong to the clone; a pointer left at the source would dangle once the
  // source is gone.
  EXPECT_EQ(clone->GetCurve(10, false)->GetTrack(), clone.get());
  EXPECT_TRUE(hfbytes::SameBytes(WriteNode(*source), WriteNode(*clone)));

  // Without lists the destination keeps its keys.
  CTrack dest;
  AddKeys(*dest.GetCurve(), {{9, 9}});
  // The flag holds back only the curves: the before mode of 2 still arrives.
  ASSERT_TRUE(source->CopyTo(&dest, COPYFLAGS_NO_LISTS, nullptr));
  EXPECT_EQ(KeyTimes(*dest.GetCurve()), (std::vector<Float>{9}));
  EXPECT_EQ(dest.GetBeforeMode(), 2);
  // Otherwise its curves are emptied and filled from the source.
  AddKeys(*dest.GetCurve(4, true), {{7, 7}});
  ASSERT_TRUE(source->CopyTo(&dest, 0, nullptr));
  EXPECT_EQ(KeyTimes(*dest.GetCurve()), (std::vector<Float>{0, 1, 2.5}));
  // The source has no curve 4, so the destination's stays allocated but loses its key. Curve 3,
  // which the destination lacked, is made by the copy.
  EXPECT_EQ(dest.GetCurve(4, false)->GetKeyCount(), 0);
  EXPECT_EQ(KeyTimes(*dest.GetCurve(3, false)), (std::vector<Float>{0.5}));
}

TEST(Track, VectorComponentTracks) {
  BaseList2D node;
  const ParameterLevel vector(903, GeDataType::Vector);
  // Inserted in the order 2, 0 so that neither the list order nor the search result can rest on
  // insertion order. Component 1 stays missing on purpose.
  for (Int32 c : {2, 0}) {
    CTrack* t = CTrack::Alloc(&node, ParameterPath(vector, ParameterLevel(1000 + c, 19)), String());
    node.InsertTrackSorted(t);
    EXPECT_EQ(t->GetOwner(), &node);
  }
  node.InsertTrackSorted(CTrack::Alloc(&node, ParameterPath(904), String()));
  CTrack sentinel;
  // y starts at a marker, so the test can tell an output left alone from one set to null.
  CTrack *x = nullptr, *y = &sentinel, *z = nullptr;
  // Type 19 is not a vector type, so the search is refused and y keeps its marker. The vector
  // search below succeeds with two of three components and sets y to null.
  EXPECT_FALSE(FindVectorComponentTracks(&node, ParameterPath(ParameterLevel(903, 19)), x, y, z));
  EXPECT_EQ(y, &sentinel);
  EXPECT_TRUE(FindVectorComponentTracks(&node, ParameterPath(vector), x, y, z));
  ASSERT_NE(x, nullptr);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(y, nullptr);
  EXPECT_EQ(x->GetParameterPath()->GetLevel(1).id, 1000);
  EXPECT_EQ(z->GetParameterPath()->GetLevel(1).id, 1002);
  // The list is sorted by path: 903 with 1000, 903 with 1002, then 904 in third place.
  EXPECT_EQ(node.FindCTrack(ParameterPath(904)), node.GetFirstCTrack()->GetNext()->GetNext());
}

}  // namespace
}  // namespace animtest
