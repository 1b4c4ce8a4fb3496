// Layer data in files: pinned bytes, round trips, older list levels and hostile input.
#include "c4d_basecontainer.h"
#include "found.h"
#include "layer_fixture.h"

namespace layertest {
namespace {

// Checks how layer lists are written to items and read back. WriteValue turns a list into bytes,
// and ReadValue feeds bytes, either written ones or ones put together with Record, into a list the
// test owns. A value is stored as a count, a list level, one record per layer and a closing
// setting; a folder's record holds a count, a level and records of its own, without the setting.
// On this the tests pin exact bytes, compare round trips, read older levels and see broken input
// refused.
Bytes WriteValue(const CBlendLayers* layers) {
  return WriteItems([&](HyperFile& hf) { EXPECT_TRUE(BlendDataTypeClass::WriteData(layers, &hf)); });
}

// Reads items into a fresh value; the result and the file's error.
struct ReadResult {
  bool ok;
  Int32 error;
};
// The list passed as into must exist already, and a failed read can leave in it the layers read
// before the failure. The 2 is the level of the value as a whole, not the list level inside the
// items. The error is copied out because the reader ends with this function.
ReadResult ReadValue(const Bytes& items, CBlendLayers* into) {
  Reader r(items);
  const bool ok = BlendDataTypeClass::ReadData(into, &r.hf, 2);
  return {ok, r.hf.GetError()};
}

// A layer record with the common fields before the kind's own items.
Bytes Record(Int32 kind, const char* name, Int32 id, const Bytes& own, bool withActive = true) {
  // The order is fixed: kind, selected flag, name, id, image alpha, the kind's own items, then the
  // active flag. Lists below level 2 have no active flag, and the empty Bytes then adds nothing.
  return Cat({I32(kind), B(false), Str(name), I32(id), I32(0), own, withActive ? B(true) : Bytes()});
}

TEST(BlendLayerFile, FreshValueWritesCountLevelSetting) {
  BlendValue value;
  // Three integer items of five bytes each, a tag and four bytes, make up the smallest value: no
  // layers, level 3, setting 2.
  EXPECT_TRUE(hfbytes::SameBytes(Cat({I32(0), I32(3), I32(2)}), WriteValue(value.layers)));
}

TEST(BlendLayerFile, SmallLayerSetPinned) {
  BlendValue value;
  // The B/C/G layer goes into the folder's own list, so the outer count is 2 and not 3.
  auto* folder = static_cast<BlendFolder*>(value->AddLayer(BLENDLAYER_FOLDER, 7, true));
  auto* bc = static_cast<BlendEffectBC*>(folder->GetChildren()->AddLayer(BLENDLAYER_BC, 8, true));
  bc->brightness = 0.5;
  BlendLayer* posterize = value->AddLayer(BLENDLAYER_POSTERIZE, 9, true);
  posterize->SetSelected(true);
  posterize->SetImageAlpha(3);
  posterize->SetActive(false);
  // A string's length counts bytes at two per character: "Folder" has 0C, "B/C/G" 0A and
  // "Posterize" 12. The folder's active flag comes after its whole child list, which is why two
  // such flags follow each other.
  const Bytes expected = FromHex(
      "0F 00000002 0F 00000003"                                     // count, level
      "0F 00000001 15 00 82 0000000C 0046006F006C006400650072"       // folder, "Folder"
      "0F 00000007 0F 00000000"                                     // id, image alpha
      "0F 00000001 13 3FF0000000000000 15 01"                       // mode, strength, switch
      "0F 00000001 0F 00000003"                                     // child list
      "0F 00000003 15 00 82 0000000A 0042002F0043002F0047"           // B/C/G
      "0F 00000008 0F 00000000"
      "13 3FE0000000000000 13 0000000000000000 13 3FF0000000000000"  // brightness, contrast, gamma
      "15 01"                                                       // child active
      "15 01"                                                       // folder active
      "0F 00000005 15 01 82 00000012 0050006F00730074006500720069007A0065"  // "Posterize", selected
      "0F 00000009 0F 00000003"
      "13 3FB999999999999A 0F 00000005"                             // value, levels
      "15 00"                                                       // not active
      "0F 00000002");                                               // setting
  const Bytes written = WriteValue(value.layers);
  EXPECT_TRUE(hfbytes::SameBytes(expected, written));

  BlendValue back;
  const ReadResult r = ReadValue(written, back.layers);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(BlendDataTypeClass::CompareData(value.layers, back.layers), 0);
}

TEST(BlendLayerFile, EveryKindRoundTripsToIdenticalBytes) {
  BlendValue value;
  auto* folder = static_cast<BlendFolder*>(value->AddLayer(BLENDLAYER_FOLDER, 2, true));
  CBlendLayers* inside = folder->GetChildren();
  auto* inner = static_cast<BlendFolder*>(inside->AddLayer(BLENDLAYER_FOLDER, 3, true));
  // Values other than the defaults are set, so that an item lost in reading cannot be hidden by
  // what a new layer starts with.
  inner->SetParameter(BLENDLAYER_STRENGTH, GeData(0.25));
  inner->GetChildren()->AddLayer(BLENDLAYER_SHADER, 4, true)->SetParameter(BLENDLAYER_MODE, GeData(Int32(7)));
  const struct {
    Int32 kind;
    Int32 id;
    GeData value;
  } settings[] = {
      {BLENDLAYER_BC, BLENDBC_CONTRAST, GeData(-0.5)},
      {BLENDLAYER_HSL, BLENDHSL_COLORIZE, GeData(Int32(1))},
      {BLENDLAYER_POSTERIZE, BLENDPOSTERIZE_LEVELS, GeData(Int32(9))},
      {BLENDLAYER_COLORIZE, BLENDCOLORIZE_SWITCH2, GeData(Int32(1))},
      {BLENDLAYER_CLAMP, BLENDRANGE_LOW, GeData(0.125)},
      {BLENDLAYER_CLIP, BLENDRANGE_HIGH, GeData(3.0)},
      {BLENDLAYER_DISTORT, BLENDDISTORT_SETTING2, GeData(Int32(11))},
      {BLENDLAYER_TRANSFORM, BLENDTRANSFORM_VECTOR2, GeData(Vector(0.5, -1.0, 2.0))},
  };
  Int32 id = 10;
  for (const auto& s : settings) {
    if (s.kind == BLENDLAYER_COLORIZE && !GradientAvailable()) continue;
    // Odd ids go inside the folder and even ones to the top list, which spreads the kinds over
    // both. A skipped colorize row uses up no id, so the rows after it then change places.
    CBlendLayers* list = id % 2 ? inside : value.layers;
    BlendLayer* layer = list->AddLayer(s.kind, id++, true);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->SetParameter(s.id, s.value));
  }
  const Bytes first = WriteValue(value.layers);
  BlendValue back;
  ASSERT_TRUE(ReadValue(first, back.layers).ok);
  EXPECT_EQ(BlendDataTypeClass::CompareData(value.layers, back.layers), 0);
  // Writing the copy again would also show a difference that CompareData passes over.
  EXPECT_TRUE(hfbytes::SameBytes(first, WriteValue(back.layers)));
  // The last id given belongs to the transform row: 17 with the gradient type, 16 without. As 17
  // is odd, that layer lies inside the folder, so FindLayer has to search nested lists too.
  auto* t =
      static_cast<BlendEffectTransform*>(vemrotest::Found(back->FindLayer(id - 1), "the transform layer read back"));
  EXPECT_EQ(t->vector2, Vector(0.5, -1.0, 2.0));
  // The owner has to be the list of the folder that was read back, two levels down, so the reader
  // must link each layer to its own list and not to the outermost one.
  EXPECT_EQ(vemrotest::Found(back->FindLayer(4), "layer 4 read back")->GetOwner(),
            static_cast<BlendFolder*>(vemrotest::Found(back->FindLayer(3), "layer 3 read back"))->GetChildren());
}

// Older list levels: no flag 1000 below level 2, no transform vectors below 3, no second
// colorize switch below 1.
TEST(BlendLayerFile, OlderLevelsKeepCreationDefaults) {
  // The transform's own items end after the number and the two switches, since lists of these
  // levels hold no vectors.
  const Bytes own = Cat({Real(2.0), B(true), B(false)});
  for (Int32 level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    const Bytes items =
        Cat({I32(2), I32(level), Record(BLENDLAYER_TRANSFORM, "T", 4, own, level >= 2),
             Record(BLENDLAYER_CLIP, "C", 5, Cat({Real(0.25), Real(0.75)}), level >= 2), I32(2)});
    BlendValue back;
    ASSERT_TRUE(ReadValue(items, back.layers).ok);
    ASSERT_EQ(back->GetCount(), 2);
    auto* t = static_cast<BlendEffectTransform*>(back->GetLayer(0));
    EXPECT_EQ(t->value, 2.0);
    EXPECT_TRUE(t->switch1);
    // What the record does not hold must stay as creation set it: the vectors at ones and zeros
    // and, at levels 0 and 1, the active flag on.
    EXPECT_EQ(t->vector1, Vector(1.0, 1.0, 1.0));
    EXPECT_EQ(t->vector2, Vector(0.0, 0.0, 0.0));
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsReady());
    EXPECT_EQ(t->GetOwner(), back.layers);
    // The clip layer comes after the shortened record, so it reads right only if the reader took
    // exactly the items of that level. Looking for vectors there would run into the clip record.
    EXPECT_EQ(static_cast<BlendEffectRange*>(back->GetLayer(1))->high, 0.75);
  }
}

TEST(BlendLayerFile, ColorizeRecordOfLevelZeroHasNoSecondSwitch) {
  if (!GradientAvailable()) GTEST_SKIP() << "gradient type not in the build";
  BlendValue value;
  auto* c = static_cast<BlendEffectColorize*>(value->AddLayer(BLENDLAYER_COLORIZE, 1, true));
  // Both switches are on before writing, so a second switch that is off after reading shows the
  // creation default and not a stored value.
  c->switch1 = true;
  c->switch2 = true;
  // Write at the current level, then cut the second switch and the flag 1000 out by hand.
  Bytes written = WriteValue(value.layers);
  // An integer item takes five bytes and a flag two, so nine bytes go from the end; the setting is
  // put back below.
  written.resize(written.size() - 5 - 2 - 2);  // setting, flag 1000, second switch
  // The count takes bytes 0 to 4 and the level's tag byte 5. Its value is big-endian in bytes 6 to
  // 9, so byte 9 alone turns 3 into 0.
  written[9] = 0;                               // list level 3 -> 0
  written.insert(written.end(), {0x0F, 0, 0, 0, 2});
  BlendValue back;
  ASSERT_TRUE(ReadValue(written, back.layers).ok);
  auto* r = static_cast<BlendEffectColorize*>(back->GetLayer(0));
  EXPECT_TRUE(r->switch1);
  EXPECT_FALSE(r->switch2);
  EXPECT_EQ(r->GetGradient().GetType(), CUSTOMDATATYPE_GRADIENT);
}

TEST(BlendLayerFile, ColorizeRecordWithoutGradientFails) {
  // Container holding a real under id 1 instead of a gradient.
  BaseContainer record;
  // The id is the one the reader looks for, only the type is wrong, so an entry being there is not
  // enough.
  record.SetFloat(BLENDCOLORIZE_RECORD_GRADIENT, 1.0);
  const Bytes container = WriteItems([&](HyperFile& hf) { hf.WriteContainer(record); });
  const Bytes items = Cat({I32(1), I32(3),
                           Record(BLENDLAYER_COLORIZE, "Colorize", 1, Cat({I32(0), container, B(false), B(false)})),
                           I32(2)});
  BlendValue back;
  EXPECT_FALSE(ReadValue(items, back.layers).ok);
  // The failed layer must not stay in the list half read.
  EXPECT_EQ(back->GetCount(), 0);
}

TEST(BlendLayerFile, HostileListsFailCleanly) {
  // This record is 44 bytes long. Cut to 20 it holds the kind (5), the selected flag (2), the name
  // (7) and the id (5), then only the tag of the image alpha.
  const Bytes clip = Record(BLENDLAYER_CLIP, "C", 1, Cat({Real(0.0), Real(1.0)}));
  // Good layers read before the failure stay in the list, hence layersKept. A count that the bytes
  // left cannot hold is refused before any record is read, so the good clip after it is not kept.
  const struct {
    const char* name;
    Bytes items;
    Int32 layersKept;
  } cases[] = {
      {"negative count", Cat({I32(-1), I32(3)}), 0},
      {"count beyond the bytes left", Cat({I32(0x7FFFFFFF), I32(3), clip}), 0},
      {"unknown kind after a good layer", Cat({I32(2), I32(3), clip, Record(11, "X", 2, Bytes())}), 1},
      {"kind 0", Cat({I32(1), I32(3), Record(0, "X", 2, Bytes())}), 0},
      {"record cut short", Cat({I32(2), I32(3), clip, Bytes(clip.begin(), clip.begin() + 20)}), 1},
      {"wrong item type", Cat({I32(1), I32(3), I32(BLENDLAYER_CLIP), I32(0)}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlendValue back;
    EXPECT_FALSE(ReadValue(c.items, back.layers).ok);
    EXPECT_EQ(back->GetCount(), c.layersKept);
  }
}

TEST(BlendLayerFile, DeepFolderNestingIsBounded) {
  // Folders inside folders, far deeper than any reader follows, each claiming one child.
  const Int32 depth = 5000;
  Bytes items = Cat({I32(1), I32(3)});
  // Each head ends with a child list of count 1 and level 3, so the next head in the row becomes
  // its only child.
  const Bytes folderHead = Cat({I32(BLENDLAYER_FOLDER), B(false), Str("F"), I32(1), I32(0), I32(1),
                                Real(1.0), B(true), I32(1), I32(3)});
  for (Int32 i = 0; i < depth; ++i) items.insert(items.end(), folderHead.begin(), folderHead.end());
  BlendValue back;
  const ReadResult r = ReadValue(items, back.layers);
  EXPECT_FALSE(r.ok);
  // The innermost folder claims a child that is not there, so the input would fail at the end in
  // any case; the error code is therefore checked as well.
  EXPECT_EQ(r.error, HYPERFILE_ERROR_FORMAT);

  // A modest depth reads back whole.
  BlendValue value;
  CBlendLayers* list = value.layers;
  // Each new folder's child list becomes the place for the next one, which gives 20 folders nested
  // in one another rather than side by side.
  for (Int32 i = 0; i < 20; ++i) list = static_cast<BlendFolder*>(list->AddLayer(BLENDLAYER_FOLDER, i, true))->GetChildren();
  BlendValue ok;
  ASSERT_TRUE(ReadValue(WriteValue(value.layers), ok.layers).ok);
  EXPECT_EQ(BlendDataTypeClass::CompareData(value.layers, ok.layers), 0);
}

TEST(BlendLayerFile, ValueInsideGeDataWhenTheTypeIsWired) {
  // Without handlers for the layer type a GeData cannot carry the list, so there is nothing to
  // test.
  if (!FindCustomDataTypeHandlers(CUSTOMDATATYPE_BLEND)) GTEST_SKIP() << "layer data not in the type table";
  BlendValue value;
  value->AddLayer(BLENDLAYER_CLAMP, 2, true);
  GeData data(CUSTOMDATATYPE_BLEND, value.layers);
  ASSERT_EQ(data.GetType(), CUSTOMDATATYPE_BLEND);
  // Only the first 14 bytes are pinned below: five for the type tag's item and nine for the
  // chunk's start, which is a tag byte, the id and the level.
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(data.Write(&hf)); });
  // Type tag, then a chunk of id 0 and level 2 around the value.
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("0F 000F6DBB 01 00000000 00000002"), Bytes(items.begin(), items.begin() + 14)));
  Reader r(items);
  GeData back;
  ASSERT_TRUE(back.Read(&r.hf));
  EXPECT_EQ(back, data);
  // The layer is reached through the GeData that was read, which shows that the list itself came
  // back and not just its type.
  EXPECT_EQ(GetBlendLayers(back.GetValuePointer(CUSTOMDATATYPE_BLEND))->GetLayer(0)->GetLayerId(), 2);
}

}  // namespace
}  // namespace layertest
