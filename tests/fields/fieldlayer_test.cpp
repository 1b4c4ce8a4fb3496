// Field layers: construction, flags, the layer chunk by level, and clones of layer trees.
#include "fields_fixture.h"

namespace fields {
namespace {

// Lets unique_ptr release layers through FieldLayer::Free. Free sets the pointer it is given to
// null, so it needs a variable to write to; here that is the operator's own parameter.
struct LayerFree {
  void operator()(FieldLayer* layer) const { FieldLayer::Free(layer); }
};
using LayerPtr = std::unique_ptr<FieldLayer, LayerFree>;

// Counts direct children only; grandchildren need a call of their own on the child, as the clone
// test does.
Int32 ChildCount(const GeListNode* node) {
  Int32 count = 0;
  for (const GeListNode* child = node->GetDown(); child; child = child->GetNext()) ++count;
  return count;
}

TEST(FieldLayerConstruction, AllocGivesTheTypeAndTheDefaults) {
  // The cast gives all three elements the type Int32, since a braced list in a range-based loop
  // must have one element type.
  for (const Int32 type : {Int32(FIELDLAYER_TYPE_OLD), kTypeA, kTypeB}) {
    SCOPED_TRACE(type);
    LayerPtr layer(FieldLayer::Alloc(type));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->GetType(), type);
    EXPECT_EQ(layer->GetChunkType(), type);
    EXPECT_TRUE(layer->IsInstanceOf(type));
    EXPECT_TRUE(layer->IsInstanceOf(PLUGINNODE_TYPE));
    EXPECT_EQ(layer->GetLayerFlags(), 0);
    // The defaults of c, k and d matter beyond this test: the reading tests recognise a value that
    // was not read by finding 15 or 27 still in place.
    EXPECT_EQ(layer->GetValueC(), 15);
    EXPECT_EQ(layer->GetValueK(), 27);
    EXPECT_EQ(layer->GetValueD(), 10);
    EXPECT_EQ(layer->GetStrength(), 1.0);
    EXPECT_EQ(layer->GetLayerLink().GetLink(), nullptr);
  }
}

TEST(FieldLayerConstruction, FreeNullsThePointer) {
  // A plain pointer is used instead of LayerPtr because the test watches what Free does to the
  // caller's own variable.
  FieldLayer* layer = FieldLayer::Alloc(kTypeA);
  ASSERT_TRUE(layer);
  FieldLayer::Free(layer);
  EXPECT_EQ(layer, nullptr);
  FieldLayer::Free(layer);  // a null pointer only stays null
  EXPECT_EQ(layer, nullptr);
}

TEST(FieldLayerConstruction, SetLayerFlagsSetsAndClearsBits) {
  LayerPtr layer(FieldLayer::Alloc(kTypeA));
  layer->SetLayerFlags(1, true);
  // The argument is a mask and is added to the bits already set: 1 with 6 gives 7. Clearing mask 2
  // below takes out that bit only and leaves 5.
  layer->SetLayerFlags(6, true);
  EXPECT_EQ(layer->GetLayerFlags(), 7);
  layer->SetLayerFlags(2, false);
  EXPECT_EQ(layer->GetLayerFlags(), 5);
}

// The values are set in another order than the chunk stores them, and each one differs from the
// others, so two swapped fields would show up in the byte comparison.
TEST(FieldLayerFile, LayerChunkHoldsTheValuesInOrder) {
  LayerPtr layer(FieldLayer::Alloc(kTypeA));
  layer->SetValueK(31);
  layer->SetStrength(0.25);
  layer->SetValueD(4);
  layer->SetValueC(9);
  layer->SetLayerFlags(0x12, true);
  const Bytes items = memfile::WriteItems([&](HyperFile& hf) { EXPECT_TRUE(layer->WriteChunk(&hf, kTypeA)); });
  const Bytes expected = memfile::WriteItems([](HyperFile& hf) {
    // The expected chunk is written by hand at level 3: k, a bool, strength, d, c and the flags.
    // Any change to this order or to an item's type changes the file format.
    hf.WriteChunkStart(CHUNK_FIELDLAYER, 3);
    hf.WriteInt32(31);
    hf.WriteBool(false);
    hf.WriteReal(0.25);
    hf.WriteInt32(4);
    hf.WriteInt32(9);
    hf.WriteInt32(0x12);
    hf.WriteChunkEnd();
  });
  // The layer chunk sits inside the layer's own chunk, so the items are walked and searched for a
  // chunk start (tag 1) with the right id. The index stays -1 if there is none, which the
  // assertion below catches before it is used.
  const auto walked = hfbytes::Walk(items, 0, false);
  int at = -1;
  for (int i = 0; i < int(walked.size()); ++i)
    if (walked[std::size_t(i)].tag == 1 && walked[std::size_t(i)].chunkId == CHUNK_FIELDLAYER) at = i;
  ASSERT_GE(at, 0);
  EXPECT_TRUE(hfbytes::SameBytes(expected, hfbytes::ChunkBytes(items, walked, at)));
  // The layer chunk is the last chunk of the layer, after the plug-in node's chunk.
  EXPECT_EQ(hfbytes::ChunkEnd(walked, at) + 2, int(walked.size()));
}

// What each level of the layer chunk holds; k values 5 and 10 of old files are renumbered.
struct LayerChunkCase {
  // The level decides how many items the chunk has, and storedK is the k value put into the file.
  // The remaining fields are what the layer must answer after reading.
  Int32 level;
  Int32 storedK;
  Int32 k, c, flags;
};

// Values a level does not store keep their defaults, so level 0 gives c 15 and flags 0. The
// renumbering of k does not depend on the level: a stored 5 becomes 32 at level 0 and at level 3,
// while 11 and 27 pass unchanged.
const LayerChunkCase kLayerChunkCases[] = {
    {0, 5, 32, 15, 0},    // k, strength, d only
    {0, 10, 33, 15, 0},
    {1, 10, 33, 3, 0},    // + c
    {2, 11, 11, 3, 0x44},  // + flags
    {3, 5, 32, 3, 0x44},
    {3, 27, 27, 3, 0x44},
};

TEST(FieldLayerFile, LayerChunkIsReadByLevel) {
  for (const LayerChunkCase& test : kLayerChunkCases) {
    SCOPED_TRACE(::testing::Message() << "level " << test.level << " k " << test.storedK);
    const Bytes items = memfile::WriteItems([&](HyperFile& hf) {
      hf.WriteChunkStart(CHUNK_FIELDLAYER, test.level);
      hf.WriteInt32(test.storedK);
      hf.WriteBool(true);
      hf.WriteReal(0.5);
      hf.WriteInt32(7);
      // Items are only ever added at the end: c from level 1 on, flags from level 2 on. Level 3
      // has the same items as level 2.
      if (test.level >= 1) hf.WriteInt32(3);
      if (test.level >= 2) hf.WriteInt32(0x44);
      hf.WriteChunkEnd();
      hf.WriteInt32(99);  // what follows the chunk stays readable
    });
    memfile::ItemReader reader(items);
    Int32 id = 0, level = 0;
    // Read expects the chunk start to be consumed already and gets the id and level from it, so
    // this call has to come first.
    ASSERT_TRUE(memfile::ReadChunkStart(reader.hf, id, level));
    LayerPtr layer(FieldLayer::Alloc(kTypeA));
    ASSERT_TRUE(layer->Read(&reader.hf, id, level));
    EXPECT_EQ(layer->GetValueK(), test.k);
    EXPECT_EQ(layer->GetStrength(), 0.5);
    EXPECT_EQ(layer->GetValueD(), 7);
    EXPECT_EQ(layer->GetValueC(), test.c);
    EXPECT_EQ(layer->GetLayerFlags(), test.flags);
    Int32 after = 0;
    // Read must take the whole chunk including its end. If it stopped short, the next item would
    // not be the integer 99.
    EXPECT_TRUE(reader.hf.ReadInt32(after));
    EXPECT_EQ(after, 99);
  }
}

TEST(FieldLayerFile, OtherChunksAndShortChunksAreNotTaken) {
  // A chunk id the layer does not know is left to the reading loop.
  const Bytes other = memfile::WriteItems([](HyperFile& hf) {
    hf.WriteChunkStart(CHUNK_FIELDLAYER + 1, 0);
    hf.WriteInt32(5);
    hf.WriteChunkEnd();
  });
  memfile::ItemReader otherReader(other);
  Int32 id = 0, level = 0;
  ASSERT_TRUE(memfile::ReadChunkStart(otherReader.hf, id, level));
  LayerPtr layer(FieldLayer::Alloc(kTypeA));
  // False here means that the chunk is not the layer's own; k still being 27 shows that the 5
  // inside it was not picked up.
  EXPECT_FALSE(layer->Read(&otherReader.hf, id, level));
  EXPECT_EQ(layer->GetValueK(), 27);

  // A level-2 chunk that ends before its flags fails and changes nothing.
  const Bytes shortChunk = memfile::WriteItems([](HyperFile& hf) {
    // Level 2 promises flags after c, but the chunk ends there. By then k 40 and c 3 could already
    // have been read, so Read may only store values once all of them have arrived: k must stay 27
    // and c 15.
    hf.WriteChunkStart(CHUNK_FIELDLAYER, 2);
    hf.WriteInt32(40);
    hf.WriteBool(false);
    hf.WriteReal(0.5);
    hf.WriteInt32(7);
    hf.WriteInt32(3);
    hf.WriteChunkEnd();
  });
  memfile::ItemReader shortReader(shortChunk);
  ASSERT_TRUE(memfile::ReadChunkStart(shortReader.hf, id, level));
  EXPECT_FALSE(layer->Read(&shortReader.hf, id, level));
  EXPECT_EQ(layer->GetValueK(), 27);
  EXPECT_EQ(layer->GetValueC(), 15);
}

TEST(FieldLayerCopy, CloneCopiesValuesAndEachChildOnce) {
  LayerPtr top(FieldLayer::Alloc(kTypeA));
  top->SetValueK(40);
  top->SetStrength(0.75);
  top->SetValueD(2);
  top->SetValueC(6);
  top->SetLayerFlags(0x20, true);
  top->SetName(String("top"));
  // The children are held by plain pointers because they belong to the tree once appended; only
  // top is freed, through its LayerPtr. A LayerPtr for each child would free it a second time.
  FieldLayer* first = FieldLayer::Alloc(kTypeB);
  FieldLayer* second = FieldLayer::Alloc(FIELDLAYER_TYPE_OLD);
  FieldLayer* grandchild = FieldLayer::Alloc(kTypeA);
  first->SetValueK(41);
  second->SetValueK(42);
  grandchild->SetValueK(43);
  top->GetChildList()->Append(first);
  top->GetChildList()->Append(second);
  first->GetChildList()->Append(grandchild);

  LayerPtr clone(static_cast<FieldLayer*>(top->GetClone(0, nullptr)));
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetLayerType(), kTypeA);
  EXPECT_EQ(clone->GetValueK(), 40);
  EXPECT_EQ(clone->GetStrength(), 0.75);
  EXPECT_EQ(clone->GetValueD(), 2);
  EXPECT_EQ(clone->GetValueC(), 6);
  EXPECT_EQ(clone->GetLayerFlags(), 0x20);
  EXPECT_EQ(clone->GetName(), String("top"));
  // A child copied both by the list and by its parent would give a count above 2, and one that was
  // missed a count below. The pointers taken next also rely on there being two children.
  ASSERT_EQ(ChildCount(clone.get()), 2);
  const auto* c1 = dynamic_cast<const FieldLayer*>(clone->GetDown());
  const auto* c2 = dynamic_cast<const FieldLayer*>(c1->GetNext());
  ASSERT_TRUE(c1 && c2);
  EXPECT_EQ(c1->GetLayerType(), kTypeB);
  EXPECT_EQ(c1->GetValueK(), 41);
  EXPECT_EQ(c2->GetLayerType(), FIELDLAYER_TYPE_OLD);
  EXPECT_EQ(c2->GetValueK(), 42);
  // The grandchild must hang under the first child only, so the nesting is copied and not just the
  // set of layers.
  ASSERT_EQ(ChildCount(c1), 1);
  EXPECT_EQ(dynamic_cast<const FieldLayer*>(c1->GetDown())->GetValueK(), 43);
  EXPECT_EQ(ChildCount(c2), 0);

  // The same flag as for shaders: the layer's own values are copied, its children are not.
  LayerPtr alone(static_cast<FieldLayer*>(top->GetClone(COPYFLAGS_LIST_CLONE, nullptr)));
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->GetValueK(), 40);
  EXPECT_EQ(ChildCount(alone.get()), 0);
}

}  // namespace
}  // namespace fields
