// Caches of objects come only from files (nothing here builds them): an object chunk whose cache
// flags are set carries its generated and deformed caches, and the document's object walk enters
// the generated cache first, the deformed one only when the deform-cache test passes.
#include <gtest/gtest.h>

#include "c4d_basedocument.h"
#include "c4d_memory.h"
#include "c4d_nodedata.h"
#include "c4d_nodefactory.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// Counts the payload queries the deform-cache test makes, answering as told.
struct QueryCounter : NodeData {
  explicit QueryCounter(Bool a) : answer(a) {}
  Bool QueryAux(Int32, void*, void*) override {
    ++queries;
    return answer;
  }
  Bool answer;
  Int32 queries = 0;
};

QueryCounter* Count(BaseObject* object, Bool answer = false) {
  QueryCounter* counter = NewObj<QueryCounter>(answer);
  object->SetNodeData(counter);
  return counter;
}

// A null object's chunk whose cache flags are set and followed by the lists holding the given
// objects (an empty list leaves its flag clear).
Bytes NullWithCaches(const std::vector<Bytes>& cache, const std::vector<Bytes>& deform) {
  Owned<BaseObject> null = MakeObject(OBJECT_NULL);
  Bytes items = WriteNode(*null);
  const std::vector<hfbytes::Item> walked = hfbytes::Walk(items, 0, false);
  std::vector<std::size_t> flags;  // the Bool items of the object chunk; the last two are the cache flags
  for (const hfbytes::Item& item : walked)
    if (item.tag == 21 && !item.chunkPath.empty() && item.chunkPath.back() == CHUNK_OBJECT) flags.push_back(item.offset);
  EXPECT_EQ(flags.size(), 3u);
  if (flags.size() != 3) return {};
  flags.erase(flags.begin());
  auto list = [](const std::vector<Bytes>& objects) {
    // As an object list writes itself: its chunk, the node list chunk, each object's own chunk.
    Bytes out = WriteItems([](HyperFile& hf) { (void)(hf.WriteChunkStart(0, 0) && hf.WriteChunkStart(CHUNK_NODELIST, 0)); });
    for (const Bytes& object : objects) out.insert(out.end(), object.begin(), object.end());
    const Bytes end = WriteItems([](HyperFile& hf) { (void)(hf.WriteChunkEnd() && hf.WriteChunkEnd()); });
    out.insert(out.end(), end.begin(), end.end());
    return out;
  };
  // The later flag first, so the earlier offset stays valid.
  const std::vector<Bytes>* lists[] = {&cache, &deform};
  for (int i = 1; i >= 0; --i) {
    if (lists[i]->empty()) continue;
    items[flags[std::size_t(i)] + 1] = 1;
    const Bytes body = list(*lists[i]);
    items.insert(items.begin() + std::ptrdiff_t(flags[std::size_t(i)] + 2), body.begin(), body.end());
  }
  return items;
}

Bytes Null() { return WriteNode(*MakeObject(OBJECT_NULL)); }

TEST(ObjectCaches, ReadFromTheObjectChunk) {
  const Bytes items = NullWithCaches({Null(), Null()}, {Null()});
  Int32 error = 0;
  Owned<BaseObject> object = ReadObject(items, 13000, &error);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(error, 0);
  ASSERT_NE(object->GetCache(), nullptr);
  EXPECT_NE(object->GetCache()->GetNext(), nullptr);
  ASSERT_NE(object->GetDeformCache(), nullptr);
  EXPECT_EQ(object->GetCache()->GetCache(), nullptr);
}

TEST(ObjectCaches, TheWalkEntersTheGeneratedCacheFirst) {
  // Each object whose deform cache has a deform cache of its own is asked by the walk when it is
  // entered, so the counters show which objects were visited.
  const Bytes inner = NullWithCaches({}, {NullWithCaches({}, {Null()})});
  const struct {
    const char* name;
    Bool generated;    // the object has a generated cache (itself holding inner)
    Bool answer;       // the object's payload query
    Int32 objectAsked, deformAsked, cacheAsked;
  } cases[] = {
      {"generated cache taken, deformed one left", true, false, 0, 0, 1},
      {"deformed cache entered when the query answers false", false, false, 1, 1, 0},
      {"deformed cache left when the query answers true", false, true, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Owned<BaseObject> object = ReadObject(NullWithCaches(c.generated ? std::vector<Bytes>{inner} : std::vector<Bytes>{},
                                                         {NullWithCaches({}, {Null()})}));
    ASSERT_NE(object, nullptr);
    QueryCounter* own = Count(object.get(), c.answer);
    ASSERT_NE(object->GetDeformCache(), nullptr);
    QueryCounter* deform = Count(object->GetDeformCache());
    QueryCounter* cache = nullptr;
    if (c.generated) {
      ASSERT_NE(object->GetCache(), nullptr);
      cache = Count(object->GetCache());
    }
    BaseDocument* doc = NewSceneDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->GetHeaderFlag());
    EXPECT_TRUE(doc->VisitObject(object.get()));
    EXPECT_EQ(own->queries, c.objectAsked);
    EXPECT_EQ(deform->queries, c.deformAsked);
    EXPECT_EQ(cache ? cache->queries : 0, c.cacheAsked);
    FreeSceneDocument(doc);
  }
}

}  // namespace
}  // namespace objtest
