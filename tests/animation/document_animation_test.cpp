// Animated documents: tracks on the document, objects, tags and materials written, read, copied
// and written again with the same bytes; the document's settings for new keys.
#include <cstdlib>
#include <fstream>

#include "animation_fixture.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_docsave.h"
#include "c4d_material.h"

namespace animtest {
namespace {

// Builds one document whose tracks sit on the document itself, a material, an object and a tag,
// then follows those tracks through saving, loading, saving again and cloning. AddTrack attaches
// each track to its node before filling its curve, and TrackIds and TrackLists reduce the results
// to id lists and raw chunk bytes that can be compared. The sorted insertion matters, because the
// expected id lists depend on that order and not on the order of the calls. The last two tests
// leave files aside: one passes key settings through the document into a key and a curve, the
// other switches a key's tangent preset there and back.
CTrack* AddTrack(BaseList2D* node, const ParameterPath& path, std::initializer_list<KeyAt> keys) {
  CTrack* track = CTrack::Alloc(node, path, String());
  if (!track) return nullptr;
  node->InsertTrackSorted(track);
  AddKeys(*track->GetCurve(), keys);
  return track;
}

// A document with a time track, an object whose position and name are animated, a phong tag
// with an animated angle and a material with an animated colour.
BaseDocument* MakeAnimatedDocument() {
  BaseDocument* doc = NewSceneDocument();
  if (!doc) return nullptr;
  // Linear from 0 to 20 over ten seconds, so the reloaded track must give 10 at 5 s.
  AddTrack(doc, ParameterPath(ParameterLevel(TRACK_ID_TIME, 0)), {{0, 0, KEY_INTERPOLATION_LINEAR}, {10, 20}});

  BaseMaterial* material = Material::Alloc();
  material->SetName(String("pulse"));
  doc->InsertMaterial(material);
  // One track per component, ids 1000 to 1002, starting at 0, 0.2 and 0.4, so that no two of them
  // hold the same keys.
  for (Int32 c = 0; c < 3; ++c)
    AddTrack(material, ParameterPath(ParameterLevel(2001, GeDataType::Vector), ParameterLevel(1000 + c, 19)),
             {{0, 0.2 * c}, {1, 1}});

  BaseObject* object = BaseObject::Alloc(OBJECT_NULL);
  object->SetName(String("mover"));
  doc->InsertObject(object, nullptr, nullptr);
  const ParameterLevel position(903, GeDataType::Vector);
  // The mixed interpolations give values that are easy to check after loading: the step holds 2
  // from 0.5 s to 1 s, and the linear segment runs from 3 down to -1.
  CTrack* x = AddTrack(object, ParameterPath(position, ParameterLevel(1000, 19)),
                       {{0, 0}, {0.5, 2, KEY_INTERPOLATION_STEP}, {1, 3, KEY_INTERPOLATION_LINEAR}, {2, -1}});
  x->SetComponentFlag(true);
  x->GetCurve()->GetKey(3)->SetTangentPreset(3);
  // A second curve on the same track, asked for with true here and with false after loading, where
  // a null result would show that it was lost.
  AddKeys(*x->GetCurve(5, true), {{0.25, 9}});
  AddTrack(object, ParameterPath(position, ParameterLevel(1002, 19)), {{1, 1}});
  // Added without keys because its value is text: the key is made by hand below and takes a
  // GeData. Though added after the position tracks, this track comes first in the sorted list.
  CTrack* name = AddTrack(object, ParameterPath(ParameterLevel(ID_BASELIST_NAME, GeDataType::String)), {});
  CKey* label = name->GetCurve()->AddKey(Sec(1.0));
  label->SetGeData(name->GetCurve(), GeData(String("halfway")));
  AddTrack(object, ParameterPath(ParameterLevel(100004812, 19)), {{3, 1}});

  BaseTag* phong = object->MakeTag(TAG_PHONG);
  AddTrack(phong, ParameterPath(ParameterLevel(1000, 19)), {{0, 0.5}, {4, 1.5}});
  return doc;
}

// Collects the id of each track's last path level in list order, so a position track shows as 1000
// and not as 903. A node in the list that is no CTrack shows as -999 and makes the comparison fail
// instead of being passed over.
std::vector<Int32> TrackIds(const BaseList2D* node) {
  std::vector<Int32> ids;
  for (BaseList2D* t = node->GetFirstCTrack(); t; t = t->GetNext()) {
    const CTrack* track = dynamic_cast<const CTrack*>(t);
    ids.push_back(track ? track->GetParameterPath()->GetLevel(-1).id : -999);
  }
  return ids;
}

// The bytes of every track list chunk in the file, in file order.
std::vector<Bytes> TrackLists(const Bytes& file) {
  std::vector<Bytes> lists;
  const std::vector<hfbytes::Item> items = hfbytes::WalkFile(file);
  for (int i = 0; i < int(items.size()); ++i)
    if (items[i].tag == HyperFileTag::ChunkStart && items[i].chunkId == CHUNK_TRACKS)
      lists.push_back(hfbytes::ChunkBytes(file, items, i));
  return lists;
}

using AnimatedDocument = Deterministic;

// Four documents take part: doc is built, back is loaded from its bytes, third is loaded from
// back's bytes, and copy is cloned from back. Each is freed on its own at the end.
TEST_F(AnimatedDocument, TracksRoundTripAndCopyByteForByte) {
  BaseDocument* doc = MakeAnimatedDocument();
  ASSERT_NE(doc, nullptr);
  const Bytes first = memfile::SaveCheckedScene(doc);
  // The document fuzz target's seed is this file: set the variable to a path to write it again.
  if (const char* seed = std::getenv("VEMRO_WRITE_ANIMATION_SEED"))
    std::ofstream(seed, std::ios::binary).write(reinterpret_cast<const char*>(first.data()), long(first.size()));

  BaseDocument* back = memfile::LoadScene(first);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(TrackIds(back), (std::vector<Int32>{TRACK_ID_TIME}));
  const CTrack* time = dynamic_cast<const CTrack*>(back->GetFirstCTrack());
  ASSERT_NE(time, nullptr);
  EXPECT_DOUBLE_EQ(const_cast<CTrack*>(time)->GetCurve()->GetValue(Sec(5.0)), 10.0);
  EXPECT_EQ(TrackIds(back->GetFirstMaterial()), (std::vector<Int32>{1000, 1001, 1002}));

  const auto* object = dynamic_cast<const BaseObject*>(back->GetFirstObject());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(TrackIds(object), (std::vector<Int32>{ID_BASELIST_NAME, 1000, 1002, 100004812}));
  // The name track sorts first, so the x position track is the second in the list.
  CTrack* x = dynamic_cast<CTrack*>(object->GetFirstCTrack()->GetNext());
  ASSERT_NE(x, nullptr);
  // The owner must be the loaded object, as the track was attached to another one when it was
  // written.
  EXPECT_EQ(x->GetOwner(), object);
  EXPECT_TRUE(x->GetComponentFlag());
  EXPECT_EQ(KeyTimes(*x->GetCurve()), (std::vector<Float>{0, 0.5, 1, 2}));
  EXPECT_DOUBLE_EQ(x->GetCurve()->GetValue(Sec(0.75)), 2.0);
  // Halfway along the linear segment from 3 to -1: 3 + 0.5 * (-4) = 1.
  EXPECT_DOUBLE_EQ(x->GetCurve()->GetValue(Sec(1.5)), 1.0);
  EXPECT_EQ(x->GetCurve()->GetKey(3)->GetTangentPreset(), 3);
  ASSERT_NE(x->GetCurve(5, false), nullptr);
  const CTrack* name = dynamic_cast<const CTrack*>(object->GetFirstCTrack());
  EXPECT_EQ(const_cast<CTrack*>(name)->GetCurve()->GetKey(0)->GetGeData().GetType(), GeDataType::String);
  EXPECT_EQ(object->GetFirstCTrack()->GetNext()->GetNext()->GetNext()->GetChunkType(), TRACK_TYPE_PLUGIN);
  ASSERT_NE(object->GetFirstTag(), nullptr);
  EXPECT_EQ(TrackIds(object->GetFirstTag()), (std::vector<Int32>{1000}));

  // The tracks are written back as read from the first write on; the whole file from the first
  // reload on (the document's other nodes settle then).
  const Bytes again = memfile::SaveCheckedScene(back);
  const std::vector<Bytes> tracks = TrackLists(first);
  // Equal counts are asserted first because the loop uses the same index for both lists.
  ASSERT_EQ(tracks.size(), TrackLists(again).size());
  for (std::size_t i = 0; i < tracks.size(); ++i) EXPECT_TRUE(hfbytes::SameBytes(tracks[i], TrackLists(again)[i])) << i;
  BaseDocument* third = memfile::LoadScene(again);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(again, memfile::SaveCheckedScene(third)));

  GeListNode* clone = back->GetClone(0, nullptr);
  ASSERT_NE(clone, nullptr);
  BaseDocument* copy = static_cast<BaseDocument*>(clone);
  // A clone's track must belong to the clone's own object; an owner still pointing into back would
  // dangle once back is freed.
  EXPECT_EQ(dynamic_cast<CTrack*>(copy->GetFirstObject()->GetFirstCTrack())->GetOwner(), copy->GetFirstObject());
  // Compared with the lists of the very first file, so the clone has to keep what loading and
  // copying both passed on.
  const std::vector<Bytes> copied = TrackLists(memfile::SaveCheckedScene(copy));
  ASSERT_EQ(copied.size(), tracks.size());
  for (std::size_t i = 0; i < tracks.size(); ++i) EXPECT_TRUE(hfbytes::SameBytes(tracks[i], copied[i])) << i;
  FreeSceneDocument(third);
  FreeSceneDocument(copy);
  FreeSceneDocument(back);
  FreeSceneDocument(doc);
}

TEST(DocumentKeys, DefaultKeySettingsTravelBetweenKeys) {
  BaseDocument* doc = NewSceneDocument();
  ASSERT_NE(doc, nullptr);
  // Neither this key nor the receiving one belongs to a curve, which is why the setters get a null
  // curve.
  CKey model;
  model.SetInterpolation(nullptr, KEY_INTERPOLATION_STEP);
  model.SetAutoTangentMode(nullptr, 2);
  for (Int32 bit : {KEYBIT_SKIP, KEYBIT_44, KEYBIT_43, KEYBIT_AUTOLENGTH}) model.SetKeyBit(bit, true);
  doc->SetDefaultKey(&model, true);

  CKey key;
  // These two bits are on here but were not set on the model, so the bit comparison below passes
  // only if the document's settings replace the key's bits and are not merely added to them.
  key.SetKeyBit(KEYBIT_CLAMP, true);
  key.SetKeyBit(KEYBIT_OVERSHOOT, true);
  // Starts as false so that the true found later must come from the document, which was given true
  // together with the model.
  Bool flag = false;
  ASSERT_TRUE(doc->GetDefaultKey(&key, flag));
  EXPECT_TRUE(flag);
  EXPECT_EQ(key.GetInterpolation(), KEY_INTERPOLATION_STEP);
  EXPECT_EQ(key.GetAutoTangentMode(), 2);
  for (Int32 bit = 38; bit <= 86; ++bit) EXPECT_EQ(key.GetNodeBit(bit), model.GetNodeBit(bit)) << bit;
  EXPECT_FALSE(doc->GetDefaultKey(nullptr, flag));

  // A curve takes them with automatic tangents.
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 1}, {2, 4}});
  curve.ApplyKeyDefaults(doc, 1);
  const CKey* applied = curve.GetKey(1);
  EXPECT_EQ(applied->GetInterpolation(), KEY_INTERPOLATION_STEP);
  EXPECT_TRUE(applied->GetNodeBit(KEYBIT_SKIP));
  EXPECT_FALSE(applied->GetNodeBit(KEYBIT_43));  // not the curve's to set
  EXPECT_FALSE(applied->GetNodeBit(KEYBIT_AUTOLENGTH));
  // The tangents are stored in the key itself: the value read back equals what the curve computes
  // from the neighbours at 0 s and 2 s.
  EXPECT_DOUBLE_EQ(applied->GetValueRight(), curve.ComputeAutoTangents(1).valueRight);
  // Without a document there are no settings to take, and the key ends up with spline
  // interpolation.
  curve.ApplyKeyDefaults(nullptr, 0);
  EXPECT_EQ(curve.GetKey(0)->GetInterpolation(), KEY_INTERPOLATION_SPLINE);
  FreeSceneDocument(doc);
}

// Preset 1 must not lose the manual state: linear interpolation and the broken and
// automatic-length bits are set before it, and going to preset 4 has to bring all three back with
// the automatic bit off.
TEST(DocumentKeys, TangentPresetsKeepAndRestoreTheKeySettings) {
  BaseDocument* doc = NewSceneDocument();
  ASSERT_NE(doc, nullptr);
  BaseObject* object = BaseObject::Alloc(OBJECT_NULL);
  doc->InsertObject(object, nullptr, nullptr);
  CTrack* track = AddTrack(object, ParameterPath(ParameterLevel(904, 19)), {{0, 0}, {1, 1}});
  CKey* key = track->GetCurve()->GetKey(1);
  key->SetInterpolation(track->GetCurve(), KEY_INTERPOLATION_LINEAR);
  key->SetKeyBit(KEYBIT_BROKEN, true);
  key->SetKeyBit(KEYBIT_AUTOLENGTH, true);
  key->SetTangentPreset(1);
  EXPECT_EQ(key->GetTangentPreset(), 1);
  key->SetTangentPreset(4);
  EXPECT_EQ(key->GetInterpolation(), KEY_INTERPOLATION_LINEAR);
  EXPECT_TRUE(key->GetNodeBit(KEYBIT_BROKEN));
  EXPECT_TRUE(key->GetNodeBit(KEYBIT_AUTOLENGTH));
  EXPECT_FALSE(key->GetNodeBit(KEYBIT_AUTO));
  EXPECT_EQ(key->GetTangentPreset(), 4);
  FreeSceneDocument(doc);
}

}  // namespace
}  // namespace animtest
