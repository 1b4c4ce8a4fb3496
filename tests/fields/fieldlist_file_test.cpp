// Field lists in files: the exact form of a new list, reading by level, layers dropped after
// reading, round trips of layer trees, and files that are cut or nest too deeply.
#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "fields_fixture.h"

namespace fields {
namespace {

using FieldListFile = FieldsTest;

TEST_F(FieldListFile, NewListWritesAnEmptyLayerListThenTenAndOne) {
  const GeData value = NewFieldList();
  ASSERT_EQ(value.GetType(), CUSTOMDATATYPE_FIELDLIST);
  // The expected form is level 5. The layer list and the node list inside it are written even when
  // there are no layers, then come setting a as a 32-bit integer and setting b as a 64-bit one.
  const Bytes expected = FieldListItems(5, [](HyperFile& hf) {
    hf.WriteChunkStart(CHUNK_PLUGINNODE_LIST, 0);
    hf.WriteChunkStart(CHUNK_NODELIST, 0);
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
    hf.WriteInt32(10);
    hf.WriteInt64(1);
  });
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteValue(value)));
}

// One layer list holding a layer of kTypeA (k 40); levels 0 and 1 carry a further layer (k 5,
// read as 32); setting a is 0xFFFFFFF0, setting b 0x1000001FF.
Bytes ListOfLevel(Int32 level, Bool unsignedA) {
  return FieldListItems(level, [&](HyperFile& hf) {
    // The layer is never put into a list; it only serves to write its chunk, so it has to be freed
    // by hand below.
    FieldLayer* layer = FieldLayer::Alloc(kTypeA);
    layer->SetValueK(40);
    hf.WriteChunkStart(CHUNK_PLUGINNODE_LIST, 0);
    hf.WriteChunkStart(CHUNK_NODELIST, 0);
    layer->WriteChunk(&hf, kTypeA);
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
    // The further layer comes after the list, as a chunk with id 1 instead of the layer's type. It
    // therefore reads back as FIELDLAYER_TYPE_OLD although a kTypeA layer wrote it.
    if (level <= 1) {
      layer->SetValueK(5);
      layer->WriteChunk(&hf, 1);
    }
    FieldLayer::Free(layer);
    // Both branches write the same 32 bits, as 0xFFFFFFF0 is -16 when read as signed. Only the
    // item's type differs, and that is what the reader checks against the level.
    if (unsignedA)
      hf.WriteUInt32(0xFFFFFFF0u);
    else
      hf.WriteInt32(-16);
    if (level >= 1) hf.WriteInt64(0x1000001FFll);
  });
}

struct LevelCase {
  Int32 level;
  std::vector<Int32> types;  // of the layers read, in order
  Int32 b;
};

// Setting b is stored as 0x1000001FF, whose low 32 bits are 0x1FF. Levels 1 to 3 also lose the
// bits of 0x10E, which leaves 0xF1; from level 4 on 0x1FF stays whole. Level 0 stores no b, so the
// default 1 remains.
const LevelCase kLevelCases[] = {
    {0, {kTypeA, FIELDLAYER_TYPE_OLD}, 1},  // no b stored
    {1, {kTypeA, FIELDLAYER_TYPE_OLD}, 0xF1},  // 0x1FF without 0x10E, low 32 bits
    {2, {kTypeA}, 0xF1},
    {3, {kTypeA}, 0xF1},
    {4, {kTypeA}, 0x1FF},
    {5, {kTypeA}, 0x1FF},
};

TEST_F(FieldListFile, EachLevelIsReadAsItWasWritten) {
  for (const LevelCase& test : kLevelCases) {
    SCOPED_TRACE(::testing::Message() << "level " << test.level);
    Int32 error = 0;
    const GeData value = ReadValue(ListOfLevel(test.level, test.level <= 2), &error);
    ASSERT_EQ(error, 0);
    const FieldList* list = ListOf(value);
    ASSERT_TRUE(list);
    const auto layers = WalkOrder(list);
    ASSERT_EQ(layers.size(), test.types.size());
    for (std::size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(layers[i]->GetLayerType(), test.types[i]);
    EXPECT_EQ(layers[0]->GetValueK(), 40);
    if (layers.size() > 1) {
      EXPECT_EQ(layers[1]->GetValueK(), 32);
      // The further layer must end up in the same list as the first one, after it, although it was
      // stored outside the list's chunk.
      EXPECT_EQ(layers[1]->GetListHead(), list->GetLayers());
    }
    EXPECT_EQ(list->GetSettingA(), -16);
    EXPECT_EQ(list->GetSettingB(), test.b);
  }
}

TEST_F(FieldListFile, LayersReadKnowTheDocumentReadInto) {
  BaseDocument* document = NewSceneDocument();
  ASSERT_TRUE(document);
  {
    // Level 1 is used because it has a layer inside the list and one after it; both ways of
    // reading must pass the document on to the layer.
    memfile::MemoryReader reader(memfile::SceneFile(ListOfLevel(1, true)), document);
    ASSERT_TRUE(reader.Open());
    GeData value;
    ASSERT_TRUE(value.Read(&reader.hf));
    const auto layers = WalkOrder(ListOf(value));
    ASSERT_EQ(layers.size(), 2u);
    for (const FieldLayer* layer : layers) EXPECT_EQ(layer->GetDocument(), document);
  }
  // The document is freed only after the block above has ended, so the reader and the layers that
  // refer to it are gone by then.
  FreeSceneDocument(document);
}

TEST_F(FieldListFile, SettingAOfTheWrongWidthFailsTheValue) {
  // Up to level 2 setting a is unsigned, later signed; the other tag is a broken value.
  for (const auto& [level, unsignedA] : {std::pair<Int32, Bool>{2, false}, {3, true}}) {
    SCOPED_TRACE(level);
    Int32 error = 0;
    const GeData value = ReadValue(ListOfLevel(level, unsignedA), &error);
    EXPECT_NE(error, 0);
    // A failed read leaves an empty value rather than a half-filled field list.
    EXPECT_EQ(value.GetType(), GeDataType::Nil);
  }
}

TEST_F(FieldListFile, LayersFlaggedForRemovalGoWithTheirChildren) {
  GeData value = NewFieldList();
  FieldList* list = ListOf(value);
  // The tree by k value is 1 with child 2, then 3 with children 4 and 6, where 4 has child 5, then
  // 7 and 8. Flagging 1, 4 and 8 covers the first layer, a nested one and the last.
  FieldLayer* gone = AddLayer(list, nullptr, kTypeA, 1);
  AddLayer(list, gone, kTypeA, 2);
  FieldLayer* kept = AddLayer(list, nullptr, kTypeB, 3);
  FieldLayer* goneChild = AddLayer(list, kept, kTypeA, 4);
  AddLayer(list, goneChild, kTypeA, 5);
  AddLayer(list, kept, kTypeA, 6);
  AddLayer(list, nullptr, kTypeA, 7);
  FieldLayer* last = AddLayer(list, nullptr, kTypeA, 8);
  for (FieldLayer* layer : {gone, goneChild, last}) layer->SetLayerFlags(FIELDLAYER_FLAG_REMOVE, true);
  kept->SetLayerFlags(0x80, true);  // other bits keep a layer

  Int32 error = 0;
  const GeData back = ReadValue(WriteValue(value), &error);
  ASSERT_EQ(error, 0);
  std::vector<Int32> ks;
  for (const FieldLayer* layer : WalkOrder(ListOf(back))) ks.push_back(layer->GetValueK());
  // 2 and 5 carry no flag themselves but go with their parents 1 and 4. What is left is 3 with its
  // child 6, then 7.
  EXPECT_EQ(ks, (std::vector<Int32>{3, 6, 7}));
  const FieldLayer* first = ListOf(back)->GetFirstLayer();
  EXPECT_EQ(first->GetLayerFlags(), 0x80);
  EXPECT_EQ(dynamic_cast<const FieldLayer*>(first->GetDown())->GetValueK(), 6) << "6 is a child of 3";
}

TEST_F(FieldListFile, LayerTreesWriteReadCopyAndWriteAgainIdentically) {
  GeData value = NewFieldList();
  FillTree(ListOf(value));
  const Bytes first = WriteValue(value);

  Int32 error = 0;
  const GeData back = ReadValue(first, &error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(LayerCount(ListOf(back)), 5u);
  // Equality does not look at names, layer flags or setting a, so these are checked separately and
  // the byte comparison then covers everything that is written.
  EXPECT_TRUE(back == value);
  EXPECT_EQ(ListOf(back)->GetSettingA(), -3);
  EXPECT_EQ(ListOf(back)->GetFirstLayer()->GetName(), String("top"));
  EXPECT_EQ(ListOf(back)->GetFirstLayer()->GetLayerFlags(), 0x12);
  EXPECT_TRUE(hfbytes::SameBytes(first, WriteValue(back)));

  const GeData copy = back;
  ASSERT_EQ(copy.GetType(), CUSTOMDATATYPE_FIELDLIST);
  // Copying a value copies its layers: the two values must not share a tree, yet they write the
  // same bytes.
  EXPECT_NE(ListOf(copy)->GetFirstLayer(), ListOf(back)->GetFirstLayer());
  EXPECT_TRUE(hfbytes::SameBytes(first, WriteValue(copy)));
}

TEST_F(FieldListFile, CutFilesFailWithoutHarm) {
  GeData value = NewFieldList();
  FillTree(ListOf(value));
  const Bytes items = WriteValue(value);
  // Every shorter length is tried, from an empty file up to one byte less than the whole, so the
  // cut falls inside items as well as between them. Each one must report an error and none may
  // crash.
  for (std::size_t size = 0; size < items.size(); ++size) {
    SCOPED_TRACE(size);
    Int32 error = 0;
    const GeData back = ReadValue(Bytes(items.begin(), items.begin() + std::ptrdiff_t(size)), &error);
    EXPECT_NE(error, 0);
  }
}

TEST_F(FieldListFile, LayersNestedBeyondTheDepthBoundAreRefused) {
  GeData value = NewFieldList();
  FieldList* list = ListOf(value);
  FieldLayer* parent = nullptr;
  // Each new layer becomes the parent of the next, which makes a single chain 200 layers deep.
  // Reading has to stop with a format error instead of descending that far.
  for (Int32 depth = 0; depth < 200; ++depth) parent = AddLayer(list, parent, kTypeA, depth);
  Int32 error = 0;
  const GeData back = ReadValue(WriteValue(value), &error);
  EXPECT_EQ(error, HYPERFILE_ERROR_FORMAT);
  EXPECT_EQ(back.GetType(), GeDataType::Nil);

  // Well inside the bound the same tree reads back whole.
  GeData shallow = NewFieldList();
  // The parent still points into the first tree, so it has to be reset before the second one is
  // built.
  parent = nullptr;
  for (Int32 depth = 0; depth < 40; ++depth) parent = AddLayer(ListOf(shallow), parent, kTypeA, depth);
  const GeData shallowBack = ReadValue(WriteValue(shallow), &error);
  // The variable still holds the format error from the first read, so a successful read has to set
  // it back to 0.
  ASSERT_EQ(error, 0);
  EXPECT_EQ(LayerCount(ListOf(shallowBack)), 40u);
}

}  // namespace
}  // namespace fields
