// Mesh deformer bindings: the size report, the file form with its link records, and copies.
#include <gtest/gtest.h>

#include "c4d_bindlink.h"
#include "c4d_gedata.h"
#include "c4d_link.h"
#include "c4d_meshdeformer.h"
#include "c4d_parameterpath.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace {

// The object must be a mesh deformer: for another payload the cast gives null, which is
// dereferenced here.
MeshDeformerObjectData& Deformer(BaseObject& object) {
  return *dynamic_cast<MeshDeformerObjectData*>(object.GetNodeData());
}

// Asks for the size as a parameter, the way a caller outside the payload would, and returns the
// text the deformer answers with.
std::string SizeText(BaseObject& object) {
  GeData value;
  EXPECT_TRUE(object.GetParameter(ParameterPath(MESHDEFORMER_MEMORY_SIZE), value, 0));
  return Text(value.GetString());
}

// One binding with 10 rest vectors and one set of two weight lists (3 and 5 pairs) and 4 samples.
void FillBinding(MeshDeformerObjectData& data, BaseList2D* target) {
  data.bindings.push_back(std::make_unique<MeshDeformerBinding>());
  MeshDeformerBinding& binding = *data.bindings.back();
  // A new binding has no link object yet, so MakeLink has to come before SetLink. A failed ASSERT
  // leaves only this helper; the calling test goes on.
  ASSERT_NE(binding.bind.MakeLink(), nullptr);
  binding.bind.link->SetLink(target);
  ASSERT_TRUE(binding.rest.Resize(10, Vector(1, 2, 3)));
  binding.sets.push_back(std::make_unique<MeshDeformerBindSet>());
  MeshDeformerBindSet& set = *binding.sets.back();
  for (Int32 n : {3, 5}) {
    set.weightLists.push_back(std::make_unique<MeshDeformerWeightList>());
    ASSERT_TRUE(set.weightLists.back()->Resize(n, MeshDeformerWeightPair{n, 0.5f}));
  }
  // Adding to weightLists does not touch this count, so it is set by hand to the two lists made
  // above.
  set.writtenListCount = 2;
  ASSERT_TRUE(set.samples.Resize(4, MeshDeformerSample{1, 2, 0.25f, 0.5f, 0.75f, 9.0, Vector(4, 5, 6)}));
}

TEST(MeshDeformer, ReportsItsBindingSize) {
  Owned<BaseObject> deformer = MakeObject(OBJECT_MESHDEFORMER);
  ASSERT_TRUE(deformer);
  EXPECT_EQ(SizeText(*deformer), "0");
  EXPECT_EQ(deformer->GetDataInstance()->GetFloat(1005), 0.1);
  Owned<BaseObject> target = MakeObject(OBJECT_PLAIN);
  FillBinding(Deformer(*deformer), target.get());
  // The sum of the array contents: 10 rest vectors of 24 bytes are 240, 3 + 5 weight pairs of 8
  // bytes are 64, and 4 samples of 56 bytes are 224, together 528.
  EXPECT_EQ(SizeText(*deformer), "528");
}

TEST(MeshDeformer, CopiedWrittenAndReadBack) {
  Owned<BaseObject> deformer = MakeObject(OBJECT_MESHDEFORMER);
  // Links to nodes outside the file come back as unresolved records: empty links keep the bytes.
  FillBinding(Deformer(*deformer), nullptr);
  // A link record that stands apart from the bindings; its extra value of 7 has to survive both
  // the copy and the file.
  Deformer(*deformer).links.push_back(std::make_unique<MeshDeformerLink>());
  Deformer(*deformer).links.back()->bind.MakeLink();
  Deformer(*deformer).links.back()->bind.extra = 7;

  Owned<BaseObject> copy(static_cast<BaseObject*>(deformer->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  // Nothing in this test sets bit 0 of the flags, yet the copy and the object read back must both
  // have it.
  EXPECT_EQ(Deformer(*copy).flags & 1, 1u);
  EXPECT_EQ(SizeText(*copy), "528");

  // The copy is written, not the original, so anything lost in cloning would also be missing from
  // the values checked after reading.
  const Bytes items = WriteNode(*copy);
  Int32 error = 0;
  Owned<BaseObject> read = ReadObject(items, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  MeshDeformerObjectData& back = Deformer(*read);
  EXPECT_EQ(back.flags & 1, 1u);
  ASSERT_EQ(back.links.size(), 1u);
  EXPECT_EQ(back.links[0]->bind.extra, 7u);
  ASSERT_EQ(back.bindings.size(), 1u);
  EXPECT_EQ(back.bindings[0]->rest[9], Vector(1, 2, 3));
  EXPECT_EQ(back.bindings[0]->sets[0]->samples[3].g, Vector(4, 5, 6));
  EXPECT_EQ(back.bindings[0]->sets[0]->weightLists[1]->Count(), 5);
  EXPECT_TRUE(hfbytes::SameBytes(ChunkBytes(items, CHUNK_NODEDATA), ChunkBytes(WriteNode(*read), CHUNK_NODEDATA)));
}

TEST(MeshDeformer, LinkRecords) {
  // A record without a link cannot be written.
  MeshDeformerObjectData data;
  // MakeLink is left out on purpose: Write must return false and leave the memory error on the
  // file.
  data.bindings.push_back(std::make_unique<MeshDeformerBinding>());
  const memfile::Written w = memfile::WriteMemory([&](HyperFile& hf) { EXPECT_FALSE(data.Write(&hf)); });
  EXPECT_EQ(w.error, HYPERFILE_ERROR_MEMORY);

  // A level-1 record holds no extra value: the record keeps its own.
  const Bytes level1 = WriteItems([&](HyperFile& hf) {
    BaseLink empty;
    hf.WriteChunkStart(CHUNK_BINDLINK, 1);
    hf.WriteUInt32(5);
    hf.WriteInt64(-9);
    empty.Write(&hf);
    hf.WriteChunkEnd();
  });
  Reader r(level1);
  BindLink record;
  // Set beforehand to a value the file does not contain, so a reader that cleared or overwrote it
  // would be noticed.
  record.extra = 3;
  ASSERT_TRUE(record.Read(&r.hf));
  EXPECT_EQ(record.state, 5u);
  EXPECT_EQ(record.identity, -9);
  EXPECT_EQ(record.extra, 3u);
}

TEST(MeshDeformer, ImpossibleCountsAreRefused) {
  // One negative count and the largest Int32. The data ends right after the count, so neither can
  // be met, and reading must stop with a format error.
  for (Int32 count : {-1, 0x7fffffff}) {
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteUInt32(0);
      hf.WriteInt32(count);
    });
    Reader r(items);
    MeshDeformerObjectData data;
    EXPECT_FALSE(data.ReadData(&r.hf, 110064, 2));
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT);
  }
}

}  // namespace
}  // namespace objtest
