// Layers: their eleven settings as parameters, the settings chunk by level, child layers in the
// file and in copies.
#include <gtest/gtest.h>

#include <memory>

#include "c4d_basedocument.h"
#include "c4d_gedata.h"
#include "c4d_layerobject.h"
#include "c4d_nodefactory.h"
#include "c4d_parameterpath.h"
#include "takes_fixture.h"

namespace takes_test {
namespace {

// Checks layers as loose objects, inside a document, as trees in memory files and as copies.
// LayerPtr frees a loose layer through FreeListNode, while a layer put into a document, a parent
// or a list is left to that holder. LayerBody and ReadLayer form the round trip used here: the
// first yields the bytes of one layer, the second feeds such bytes to a fresh layer. Whole layer
// lists go through WriteChunk and ReadChunk of the list instead.
struct LayerDeleter {
  void operator()(LayerObject* layer) const {
    GeListNode* node = layer;
    FreeListNode(node);
  }
};
using LayerPtr = std::unique_ptr<LayerObject, LayerDeleter>;

// A failed allocation comes back as an empty pointer without a name being set.
LayerPtr NewLayer(const char* name = "") {
  LayerPtr layer(LayerObject::Alloc());
  if (layer) layer->SetName(String(name));
  return layer;
}

// A failed read is only recorded as a test failure; the function still goes on and returns what
// the default GeData gives.
Int32 GetInt(const LayerObject& layer, Int32 id) {
  GeData value;
  EXPECT_TRUE(layer.GetParameter(ParameterPath(id), value, 0));
  return value.GetInt32();
}

// The path has two levels, the colour id and then the component, so the result is one Float and
// not the whole vector.
Float GetComponent(const LayerObject& layer, Int32 component) {
  GeData value;
  EXPECT_TRUE(layer.GetParameter(ParameterPath(ParameterLevel(LAYER_ID_COLOR), ParameterLevel(component)), value, 0));
  return value.GetFloat();
}

// The layer's own chunk body (what a layer list puts inside chunk 100004801), closed.
Bytes LayerBody(const LayerObject& layer) {
  Bytes body = WriteToMemory([&](HyperFile& hf) { return layer.Write(&hf); });
  // Write is called here without an enclosing chunk, so the end tag has to be added by hand before
  // ReadLayer can use the bytes.
  body.push_back(HyperFileTag::ChunkEnd);
  return body;
}

// The false goes with bytes that start directly with the body; the list tests read bytes written
// by WriteChunk and pass true.
Bool ReadLayer(LayerObject& layer, const Bytes& body) {
  return ReadFromMemory(body, [&](HyperFile& hf) { return layer.ReadChunk(&hf, false); });
}

TEST(LayerTest, NewLayerDefaults) {
  LayerPtr layer = NewLayer();
  ASSERT_TRUE(layer);
  // Indexed by id minus LAYER_ID_FIRST. The -1 only fills the colour's place, which the loop skips
  // because a colour is a vector and is checked separately.
  const Int32 expected[] = {0, 1, 1, 1, 0, 1, 1, 1, 1, -1, 1};
  for (Int32 id = LAYER_ID_FIRST; id <= LAYER_ID_LAST; ++id) {
    if (id == LAYER_ID_COLOR) continue;
    EXPECT_EQ(GetInt(*layer, id), expected[id - LAYER_ID_FIRST]) << id;
  }
  GeData color;
  ASSERT_TRUE(layer->GetParameter(ParameterPath(LAYER_ID_COLOR), color, 0));
  EXPECT_EQ(color.GetVector(), Vector(1.0, 1.0, 1.0));
  EXPECT_EQ(layer->GetType(), LAYER_TYPE);
  EXPECT_TRUE(layer->IsInstanceOf(110050));
  EXPECT_TRUE(layer->IsInstanceOf(LAYER_TYPE));
}

TEST(LayerTest, ColourComponentsAreSeparateParameters) {
  LayerPtr layer = NewLayer();
  EXPECT_EQ(GetComponent(*layer, 1001), 1.0);
  ASSERT_TRUE(
      layer->SetParameter(ParameterPath(ParameterLevel(LAYER_ID_COLOR), ParameterLevel(1002)), GeData(0.25), 0));
  // Component 1002 is the third one, so only z changes: (1, 1, 1) becomes (1, 1, 0.25).
  EXPECT_EQ(layer->GetColor(), Vector(1.0, 1.0, 0.25));
  // An unknown component changes nothing and reports nothing.
  ASSERT_TRUE(
      layer->SetParameter(ParameterPath(ParameterLevel(LAYER_ID_COLOR), ParameterLevel(1005)), GeData(9.0), 0));
  EXPECT_EQ(layer->GetColor(), Vector(1.0, 1.0, 0.25));
  // Starting from 42 shows that reading an unknown component succeeds and yet leaves the caller's
  // value as it was.
  GeData untouched(Int32(42));
  ASSERT_TRUE(layer->GetParameter(ParameterPath(ParameterLevel(LAYER_ID_COLOR), ParameterLevel(7)), untouched, 0));
  EXPECT_EQ(untouched.GetInt32(), 42);
  // Other ids go to the data container.
  ASSERT_TRUE(layer->SetParameter(ParameterPath(5000), GeData(Int32(3)), 0));
  EXPECT_EQ(layer->GetDataInstance()->GetInt32(5000), 3);
}

TEST(LayerTest, FirstFlagMirrorsIntoTheDocumentBit) {
  std::unique_ptr<BaseDocument, void (*)(BaseDocument*)> doc(NewSceneDocument(),
                                                             [](BaseDocument* d) { FreeSceneDocument(d); });
  ASSERT_TRUE(doc);
  // A raw pointer, not a LayerPtr: once inserted the layer goes with the document, and a second
  // owner would free it twice.
  LayerObject* layer = LayerObject::Alloc();
  ASSERT_TRUE(doc->InsertLayer(layer, nullptr, nullptr));
  ASSERT_EQ(layer->GetDocument(), doc.get());
  layer->SetParameter(ParameterPath(LAYER_ID_FIRST), GeData(Int32(1)), 0);
  EXPECT_TRUE(doc->GetNodeBit(DOCUMENT_BIT_LAYER_FLAG0));
  layer->SetParameter(ParameterPath(LAYER_ID_FIRST), GeData(Int32(0)), 0);
  EXPECT_FALSE(doc->GetNodeBit(DOCUMENT_BIT_LAYER_FLAG0));

  // A layer outside a document has no bit to mirror into, but the flag itself must still be
  // stored.
  LayerPtr loose = NewLayer();
  loose->SetParameter(ParameterPath(LAYER_ID_FIRST), GeData(Int32(1)), 0);
  EXPECT_EQ(GetInt(*loose, LAYER_ID_FIRST), 1);
}

TEST(LayerTest, SettingsChunkLevelDecidesWhichFlagsAreRead) {
  // Settings chunks written by hand at each level with every value flipped from the defaults.
  for (Int32 level : {0, 1, 2}) {
    const Bytes body = WriteToMemory([&](HyperFile& hf) {
      Bool ok = hf.WriteChunkStart(CHUNK_LAYER_SETTINGS, level);
      for (Int32 i = 0; i < 8; ++i) ok = ok && hf.WriteBool(i == 3);  // 1001..1008: only 1004 true
      ok = ok && hf.WriteVector(Vector(0.5, 0.25, 0.125));
      // Higher levels only append values, so the eight flags and the colour are at the same place
      // at each level.
      if (level >= 1) ok = ok && hf.WriteBool(true);   // 1000
      if (level >= 2) ok = ok && hf.WriteBool(false);  // 1010
      // The first end closes the settings chunk, the second the layer body around it, whose start
      // is not in these bytes.
      return ok && hf.WriteChunkEnd() && hf.WriteChunkEnd();
    });
    LayerPtr layer = NewLayer();
    ASSERT_TRUE(ReadLayer(*layer, body)) << level;
    EXPECT_EQ(GetInt(*layer, 1001), 0) << level;
    EXPECT_EQ(GetInt(*layer, 1004), 1) << level;
    EXPECT_EQ(layer->GetColor(), Vector(0.5, 0.25, 0.125)) << level;
    // Values a level lacks stay at their defaults: level 0 gives 0 for 1000 and 1 for 1010, level
    // 1 gives 1 and 1, level 2 gives 1 and 0.
    EXPECT_EQ(GetInt(*layer, 1000), level >= 1 ? 1 : 0) << level;
    EXPECT_EQ(GetInt(*layer, 1010), level >= 2 ? 0 : 1) << level;
  }
}

TEST(LayerTest, LayerTreeRoundTripsThroughTheFile) {
  LayerPtr parent = NewLayer("parent");
  LayerObject* a = LayerObject::Alloc();
  LayerObject* b = LayerObject::Alloc();
  a->SetName(String("a"));
  b->SetName(String("b"));
  a->InsertUnderLast(parent.get());
  b->InsertUnderLast(parent.get());
  // Only b departs from the defaults, so settings read into the wrong child would show.
  b->SetParameter(ParameterPath(1005), GeData(Int32(0)), 0);
  b->SetParameter(ParameterPath(LAYER_ID_COLOR), GeData(Vector(0.1, 0.2, 0.3)), 0);

  const Bytes body = LayerBody(*parent);
  LayerPtr read = NewLayer();
  ASSERT_TRUE(ReadLayer(*read, body));
  ASSERT_NE(read->GetDown(), nullptr);
  EXPECT_TRUE(read->GetDown()->GetName() == String("a"));
  LayerObject* readB = read->GetDown()->GetNext();
  ASSERT_NE(readB, nullptr);
  EXPECT_TRUE(readB->GetName() == String("b"));
  EXPECT_EQ(GetInt(*readB, 1005), 0);
  EXPECT_EQ(readB->GetColor(), Vector(0.1, 0.2, 0.3));
  EXPECT_EQ(readB->GetNext(), nullptr);
  // Writing the read tree again and comparing bytes also covers the settings that are not checked
  // one by one above.
  EXPECT_TRUE(LayerBody(*read) == body) << DescribeDifference(LayerBody(*read), body);

  // A layer without children writes no child list at all.
  EXPECT_EQ(ParseChunks(WriteToMemory([&](HyperFile& hf) { return a->Write(&hf); })).First(110100), nullptr);
}

TEST(LayerTest, CopyCarriesSettingsAndChildrenUnlessFlagFour) {
  LayerPtr source = NewLayer("source");
  LayerObject* child = LayerObject::Alloc();
  child->InsertUnderLast(source.get());
  source->SetParameter(ParameterPath(1002), GeData(Int32(0)), 0);

  for (Int32 flags : {0, 4}) {
    LayerPtr dest = NewLayer();
    // CopyNode fills a layer that already exists; flag 4 holds back the children, but name and
    // settings are copied either way.
    ASSERT_TRUE(source->CopyNode(dest.get(), flags, nullptr)) << flags;
    EXPECT_EQ(GetInt(*dest, 1002), 0) << flags;
    EXPECT_TRUE(dest->GetName() == String("source"));
    EXPECT_EQ(dest->GetDown() != nullptr, flags == 0) << flags;
  }
  // GetClone makes the new node itself, and the test has to free it.
  GeListNode* clone = source->GetClone(0, nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->GetDown(), nullptr);
  FreeListNode(clone);
}

TEST(LayerTest, LayerListsMakeLayersWhenTheyRead) {
  RootLayer* list = AllocRootLayer();
  ASSERT_NE(list, nullptr);
  list->Append(LayerObject::Alloc());
  list->Append(LayerObject::Alloc());
  const Bytes body = WriteToMemory([&](HyperFile& hf) { return list->WriteChunk(&hf, 110134); });
  RootLayer* read = AllocRootLayer();
  ASSERT_TRUE(ReadFromMemory(body, [&](HyperFile& hf) { return read->ReadChunk(&hf, true); }));
  EXPECT_EQ(read->GetCount(), 2);
  // The list read into starts empty, so its nodes are made during the read; the cast shows that
  // they are real layers.
  EXPECT_NE(dynamic_cast<LayerObject*>(read->GetFirst()), nullptr);
  RootList2D* a = list;
  RootList2D* b = read;
  FreeRootList(a);
  FreeRootList(b);
}

TEST(LayerTest, CutLayerFilesFailWithoutCrashing) {
  LayerPtr parent = NewLayer("parent");
  for (Int32 i = 0; i < 3; ++i) LayerObject::Alloc()->InsertUnderLast(parent.get());
  RootLayer* list = AllocRootLayer();
  ASSERT_NE(list, nullptr);
  // Ownership passes to the list here. Without release, both LayerPtr and FreeRootList would free
  // the parent.
  list->Append(parent.release());
  const Bytes body = WriteToMemory([&](HyperFile& hf) { return list->WriteChunk(&hf, 110134); });
  // Cuts at 1, 6, 11 and so on, each shorter than the whole, so every one of these reads has to
  // report failure.
  for (size_t cut = 1; cut < body.size(); cut += 5) {
    RootLayer* read = AllocRootLayer();
    const Bytes part(body.begin(), body.begin() + static_cast<long>(cut));
    EXPECT_FALSE(ReadFromMemory(part, [&](HyperFile& hf) { return read->ReadChunk(&hf, true); })) << cut;
    RootList2D* head = read;
    // Whatever was built before the data ran out is freed in each round, so cleanup of partly read
    // lists is exercised too.
    FreeRootList(head);
  }
  RootList2D* head = list;
  FreeRootList(head);
}

}  // namespace
}  // namespace takes_test
