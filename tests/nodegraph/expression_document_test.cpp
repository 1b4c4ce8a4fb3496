// An expression tag carries a node graph through a whole document: saved, loaded with its wires
// restored, byte-stable, and copied with its object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_expressiontag.h"
#include "nodegraph_fixture.h"
#include "../objects/objects_fixture.h"

namespace nodegraph_test {
namespace {

using ExpressionDocument = objtest::DeterministicDocument;

GvExpressionData* ExpressionOf(const BaseObject* object) {
  const BaseTag* tag = object ? object->GetFirstTag() : nullptr;
  return tag ? dynamic_cast<GvExpressionData*>(tag->GetNodeData()) : nullptr;
}

// source.out0 feeds sink.in0 inside the root group; a group inside holds one more node.
BaseDocument* MakeExpressionDocument() {
  BaseDocument* doc = NewSceneDocument();
  BaseObject* object = BaseObject::Alloc(OBJECT_NULL);
  doc->InsertObject(object, nullptr, nullptr);
  object->SetName(String("Driven"));
  BaseTag* tag = object->MakeTag(TAG_EXPRESSION);
  GvExpressionData* expression = tag ? dynamic_cast<GvExpressionData*>(tag->GetNodeData()) : nullptr;
  if (!expression) return doc;
  PluginNode* root = expression->GetMaster()->GetRoot();
  PluginNode* source = AddNode(root);
  PluginNode* group = AddNode(root, ID_PLUGINNODE_GVOPERATOR);
  AddNode(group);
  PluginNode* sink = AddNode(root);
  DataOf(source)->AddPort(GV_PORT_OUTPUT, 50001, 1, -1, 15)->name = String("Value");
  DataOf(sink)->AddPort(GV_PORT_INPUT, 10001, 1, -1, 15);
  Wire(source, 0, sink, 0);
  return doc;
}

void ExpectGraph(const BaseDocument* doc) {
  const GvExpressionData* expression = ExpressionOf(static_cast<const BaseObject*>(doc->GetFirstObject()));
  ASSERT_NE(expression, nullptr);
  const PluginNode* graph = expression->GetGraphNode();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetType(), ID_PLUGINNODE_GVMASTER);
  EXPECT_EQ(graph->GetSlotCount(), 1);
  const PluginNode* root = expression->GetMaster()->GetRoot();
  ASSERT_NE(root, nullptr);
  auto* source = static_cast<PluginNode*>(root->GetDown());
  auto* group = static_cast<PluginNode*>(source->GetNext());
  auto* sink = static_cast<PluginNode*>(group->GetNext());
  EXPECT_EQ(group->GetType(), ID_PLUGINNODE_GVOPERATOR);
  ASSERT_NE(group->GetDown(), nullptr);
  EXPECT_EQ(In(sink, 0)->GetConnection().sourceNode, source);
  EXPECT_TRUE(Out(source, 0)->name == String("Value"));
}

TEST_F(ExpressionDocument, GraphSurvivesSaveLoadAndCopy) {
  BaseDocument* doc = MakeExpressionDocument();
  ASSERT_NE(doc, nullptr);
  ExpectGraph(doc);
  const Bytes first = memfile::SaveCheckedScene(doc);
  // The document fuzz target's seed is this file: set the variable to a path to write it again.
  if (const char* seed = std::getenv("VEMRO_WRITE_NODEGRAPH_SEED"))
    std::ofstream(seed, std::ios::binary).write(reinterpret_cast<const char*>(first.data()), long(first.size()));

  BaseDocument* back = memfile::LoadScene(first);
  ASSERT_NE(back, nullptr);
  ExpectGraph(back);
  // The graph is written alike from the start; the document as a whole from the first reload on
  // (take folders made in memory write their names, read back they do not).
  const Bytes second = memfile::SaveCheckedScene(back);
  const Bytes graph = objtest::ChunkBytes(memfile::WithoutHeader(first), TAG_EXPRESSION);
  ASSERT_FALSE(graph.empty());
  EXPECT_EQ(objtest::ChunkBytes(memfile::WithoutHeader(second), TAG_EXPRESSION), graph);
  BaseDocument* again = memfile::LoadScene(second);
  ASSERT_NE(again, nullptr);
  ExpectGraph(again);
  const Bytes third = memfile::SaveCheckedScene(again);
  EXPECT_EQ(third, second) << takes_test::DescribeDifference(third, second);
  FreeSceneDocument(again);

  // A clone of the object takes the graph with it.
  BaseObject* clone = static_cast<BaseObject*>(back->GetFirstObject()->GetClone(0, nullptr));
  ASSERT_NE(clone, nullptr);
  back->InsertObject(clone, nullptr, nullptr);
  ExpectGraph(back);
  const GvExpressionData* copied = ExpressionOf(clone);
  ASSERT_NE(copied, nullptr);
  const PluginNode* root = copied->GetMaster()->GetRoot();
  auto* source = static_cast<PluginNode*>(root->GetDown());
  auto* sink = static_cast<PluginNode*>(source->GetNext()->GetNext());
  EXPECT_EQ(In(sink, 0)->GetConnection().sourceNode, source);

  FreeSceneDocument(back);
  FreeSceneDocument(doc);
}

TEST_F(ExpressionDocument, DamagedGraphsEndCleanly) {
  BaseDocument* doc = MakeExpressionDocument();
  const Bytes file = memfile::SaveCheckedScene(doc);
  FreeSceneDocument(doc);
  const Bytes graph = objtest::ChunkBytes(memfile::WithoutHeader(file), TAG_EXPRESSION);
  ASSERT_FALSE(graph.empty());
  const auto start = std::search(file.begin(), file.end(), graph.begin(), graph.end()) - file.begin();
  // Counts, ids, levels and tags inside the graph overwritten with large, negative and zero
  // values: the load ends, with a document or without one.
  for (std::size_t at = std::size_t(start); at < std::size_t(start) + graph.size(); at += 3) {
    for (UChar fill : {UChar(0x7F), UChar(0xFF), UChar(0x00)}) {
      Bytes damaged = file;
      for (std::size_t k = at; k < at + 4 && k < damaged.size(); ++k) damaged[k] = fill;
      BaseDocument* loaded = memfile::LoadScene(damaged);
      if (loaded) FreeSceneDocument(loaded);
    }
  }
}

TEST(GvExpressionTest, PayloadWithoutReadableGraphChunkFails) {
  GvExpressionData* data = GvExpressionData::Alloc();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->Init());
  ASSERT_NE(data->GetMaster(), nullptr);
  const Bytes notAChunk = WriteToMemory([](HyperFile& hf) { return hf.WriteInt32(5); });
  Int32 error = 0;
  EXPECT_FALSE(ReadFromMemory(notAChunk, [&](HyperFile& hf) { return data->ReadData(&hf, TAG_EXPRESSION, 0); },
                              kCurrentVersion, nullptr, &error));
  EXPECT_NE(error, 0);
  DeleteObj(data);
}

}  // namespace
}  // namespace nodegraph_test
