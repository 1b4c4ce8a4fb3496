// Named nodes and lists in the file: chunk layout, round trips, kept chunks and the reading loop.
#include <gtest/gtest.h>

#include <cstring>

#include "c4d_ctrack.h"
#include "c4d_linkentry.h"
#include "c4d_nodefactory.h"
#include "c4d_paramlist.h"
#include "c4d_uniqueid.h"
#include "c4d_userdata.h"
#include "node_fixture.h"

namespace nodetest {
namespace {

// A kind that keeps its node-data chunk (id 5999) unread and writes it back.
class KeepingNode : public TestNode {
 public:
  KeepingNode() : TestNode(kTestType, false) {}
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override {
    // The level is kept with the bytes because WriteKeptChunk is given the id alone, and the chunk
    // must go back out with the level it came in with.
    if (id == 5999) return KeepChunk(hf, level);
    return TestNode::Read(hf, id, level);
  }
  Bool Write(HyperFile* hf) const override {
    // The kept chunk goes out ahead of the base class's chunks, the order the hand-built file
    // below uses; swapped, the byte comparison would fail.
    if (HasKeptChunk() && !WriteKeptChunk(hf, 5999)) return false;
    return TestNode::Write(hf);
  }
};

// A node with every part that the file stores.
void Fill(TestNode& node) {
  node.SetName(String("full"));
  node.SetAllBits(0x21);
  // Bit 33 does not fit in one 32-bit word, so the round trip must carry more than the first bit
  // word.
  node.ChangeBit(33, BITMODE_SET);
  node.GetDataInstance()->SetInt32(10, 7);
  node.GetDataInstance()->SetString(11, String("text"));
  UserDataList(node.GetUserDataContainer()).Add(BaseContainer(15));
  node.AddUniqueID(42, "abc", 3);
  LinkEntry* entry = node.MakeLinkEntries()->Append();
  entry->flags = 0x400;
  entry->id = 9;
  entry->data.SetInt32(3, 4);
  node.SetParameterFlags(ParameterPath(ParameterLevel(5), ParameterLevel(6)), 2);
  TestNode* shader = NewObj<TestNode>(NODETYPE_SHADER, false);
  shader->SetName(String("shader"));
  node.InsertShaderLast(shader);
}

TEST(NodeFile, BareNodeWritesNamedNodeThenListNodeChunk) {
  FixedGuids guids;
  TestNode node;
  const Bytes bytes = WriteNode(node);
  EXPECT_EQ(ChunkIds(bytes, true), (std::vector<Int32>{CHUNK_NAMEDNODE, CHUNK_LISTNODE}));

  node.AddUniqueID(1, "x", 1);
  // Whether CHUNK_UNIQUEIDS is written depends on the array existing, not on its count, so an
  // emptied array still yields a chunk.
  node.GetUniqueIDArray()->FreeEntries();  // exists but empty
  TestNode* shader = NewObj<TestNode>(NODETYPE_SHADER, false);
  node.InsertShaderLast(shader);
  EXPECT_EQ(ChunkIds(WriteNode(node), true),
            (std::vector<Int32>{CHUNK_SHADERS, CHUNK_NAMEDNODE, CHUNK_UNIQUEIDS, CHUNK_LISTNODE}));
}

TEST(NodeFile, WriteReadWriteGivesIdenticalBytes) {
  FixedGuids guids;
  // Reading back the shader takes a maker for its kind; without one GetFirstShader would stay
  // null.
  TestMakers makers;
  TestNode node;
  Fill(node);
  const Bytes first = WriteNode(node);

  TestNode back;
  EXPECT_EQ(ReadFile(first, [&](HyperFile& hf) { EXPECT_TRUE(ReadNodeInto(hf, back)); }), 0);
  EXPECT_EQ(back.GetName(), String("full"));
  EXPECT_EQ(back.GetAllBits(), 0x21);
  EXPECT_TRUE(back.GetNodeBit(33));
  EXPECT_EQ(back.GetDataInstance()->GetString(11), String("text"));
  EXPECT_EQ(back.GetUuid(), node.GetUuid());
  // One for the node's own identifier and one for id 42.
  EXPECT_EQ(back.GetUniqueIDCount(), 2);
  ASSERT_NE(back.GetLinkEntries(), nullptr);
  EXPECT_EQ(back.GetLinkEntries()->GetEntry(0)->id, 9);
  EXPECT_EQ(back.GetParameterFlags(ParameterPath(ParameterLevel(5), ParameterLevel(6)), false), 2);
  ASSERT_NE(back.GetFirstShader(), nullptr);
  EXPECT_EQ(back.GetFirstShader()->GetName(), String("shader"));
  EXPECT_EQ(*back.GetUserDataContainer(), *node.GetUserDataContainer());

  // Equal bytes also cover parts that the checks above do not look at, such as the container
  // inside the link entry.
  EXPECT_EQ(WriteNode(back), first);
}

TEST(NodeFile, LinksBetweenNodesOfAListSurviveTheFile) {
  FixedGuids guids;
  TestMakers makers;
  RootObject list;
  TestNode* a = NewNode("a");
  TestNode* b = NewNode("b");
  list.Append(a);
  list.Append(b);
  // The link from a points forward: b has not been read when a is, so the target has to be settled
  // later. The link from b points at the very node that is being read.
  a->SetLinkTarget(b);
  b->SetLinkTarget(b);
  const Bytes bytes = WriteFile([&](HyperFile& hf) { EXPECT_TRUE(list.Write(&hf)); });

  RootObject back;
  EXPECT_EQ(ReadFile(bytes,
                     [&](HyperFile& hf) {
                       Int32 tag = 0, id = 0, level = 0;
                       // Read expects an opened chunk, so the tag and header are consumed here and
                       // handed on as id and level.
                       ASSERT_TRUE(hf.ReadTag(tag) && hf.ReadChunkHeader(id, level));
                       EXPECT_TRUE(back.Read(&hf, id, level));
                     }),
            0);
  ASSERT_EQ(back.GetCount(), 2);
  BaseList2D* ra = static_cast<BaseList2D*>(back.GetFirst());
  BaseList2D* rb = ra->GetNext();
  EXPECT_EQ(ra->GetLinkTarget(), rb);
  EXPECT_EQ(rb->GetLinkTarget(), rb);
}

TEST(NodeFile, UniqueIdChunkWithCountZeroKeepsExistingIds) {
  TestNode node;
  node.AddUniqueID(1, "x", 1);
  // The array now exists with no entries, so the file gets a unique-id chunk whose count is 0.
  // Reading it must not clear id 8 below.
  node.GetUniqueIDArray()->FreeEntries();
  const Bytes bytes = WriteNode(node);

  TestNode back;
  back.AddUniqueID(8, "keep", 4);
  EXPECT_EQ(ReadFile(bytes, [&](HyperFile& hf) { EXPECT_TRUE(ReadNodeInto(hf, back)); }), 0);
  const Char* data = nullptr;
  Int64 length = 0;
  EXPECT_TRUE(back.FindUniqueID(8, data, length));
}

// Takes the track kind out of the node core for a test's length.
struct WithoutTrackKind {
  WithoutTrackKind() { SetNodeKindMaker(NODEKIND_TRACK, nullptr); }
  // Runs also when a fatal assertion returns from the test early, so the track kind is back for
  // the tests that follow.
  ~WithoutTrackKind() { InstallTrackKind(); }
};

TEST(NodeFile, ListChunksWithoutAMakerAreKeptByteForByte) {
  FixedGuids guids;
  WithoutTrackKind noTracks;
  TestNode node;
  // A track list in a form this build cannot read: no track kind is installed.
  const Bytes bytes = WriteFile([&](HyperFile& hf) {
    hf.WriteChunkStart(kTestType, 0);
    hf.WriteChunkStart(CHUNK_TRACKS, 3);
    hf.WriteChunkStart(CHUNK_NODELIST, 0);
    hf.WriteChunkStart(NODETYPE_TRACK, 0);
    hf.WriteInt32(5);
    hf.WriteString(String("curve"));
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
    // The node's own chunks follow the track list, because a node writes its kept list ahead of
    // them; the byte comparison depends on this order.
    node.Write(&hf);
    hf.WriteChunkEnd();
  });
  TestNode back;
  EXPECT_EQ(ReadFile(bytes, [&](HyperFile& hf) { EXPECT_TRUE(ReadNodeInto(hf, back)); }), 0);
  EXPECT_EQ(back.GetFirstCTrack(), nullptr);
  EXPECT_EQ(WriteNode(back), bytes);

  // A copy carries the kept list along.
  TestNode copy;
  EXPECT_TRUE(back.CopyNode(&copy, 0, nullptr));
  // A copy with flags 0 gets a new Uuid, which is part of the written bytes; it is set back so
  // that the rest can be compared.
  copy.SetUuid(back.GetUuid());
  EXPECT_EQ(WriteNode(copy), bytes);
}

TEST(NodeFile, KeptNodeDataChunkIsWrittenWithExactlyOneEnd) {
  FixedGuids guids;
  KeepingNode node;
  const Bytes bytes = WriteFile([&](HyperFile& hf) {
    hf.WriteChunkStart(kTestType, 0);
    hf.WriteChunkStart(5999, 4);
    hf.WriteInt32(1);
    hf.WriteChunkStart(12, 0);  // a nested chunk inside the kept one
    hf.WriteFloat64(2.5);
    hf.WriteChunkEnd();
    // Data after the nested chunk: a reader that took the inner end for the outer one would lose
    // this string.
    hf.WriteString(String("tail"));
    hf.WriteChunkEnd();
    node.TestNode::Write(&hf);
    hf.WriteChunkEnd();
  });
  KeepingNode back;
  EXPECT_EQ(ReadFile(bytes, [&](HyperFile& hf) { EXPECT_TRUE(ReadNodeInto(hf, back)); }), 0);
  ASSERT_TRUE(back.HasKeptChunk());
  Int64 size = 0;
  Int32 level = 0;
  back.GetKeptChunk(size, level);
  EXPECT_EQ(level, 4);
  EXPECT_EQ(WriteNode(back), bytes);

  KeepingNode copy;
  EXPECT_TRUE(back.CopyNode(&copy, COPYFLAGS_KEEP_IDENTITY, nullptr));
  EXPECT_EQ(WriteNode(copy), bytes);
}

TEST(NodeFile, NamedNodeChunkOfLevelFourReadsNoLinkAndNoIdentifier) {
  TestNode node;
  node.SetName(String("old"));
  const Uuid constructed = node.GetUuid();
  const Bytes bytes = WriteFile([&](HyperFile& hf) {
    hf.WriteChunkStart(kTestType, 0);
    // At level 4 the reader stops after the legacy list count. The Uuid that follows is passed
    // over on the way to the chunk's end, and no error is raised.
    hf.WriteChunkStart(CHUNK_NAMEDNODE, 4);
    hf.WriteInt32(0x8);
    hf.WriteInt32(0);
    hf.WriteContainer(BaseContainer(-1));
    hf.WriteUInt8(0);
    hf.WriteString(String("from file"));
    hf.WriteInt32(0);                 // user data
    hf.WriteInt32(1);                 // legacy list version
    hf.WriteInt32(0);                 // and count
    Uuid other;
    other.GetBytes()[0] = 0xEE;
    other.Write(&hf);                 // not read at this level
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
  EXPECT_EQ(ReadFile(bytes, [&](HyperFile& hf) { EXPECT_TRUE(ReadNodeInto(hf, node)); }), 0);
  EXPECT_EQ(node.GetName(), String("from file"));
  EXPECT_EQ(node.GetAllBits(), 0x8);
  EXPECT_EQ(node.GetUuid(), constructed);
}

TEST(NodeFile, ListNodeChunkTakesFirstFourWords) {
  struct Case {
    Int32 count;
    UInt32 word1;
    UInt32 word3;
  };
  // Six words are 10 to 15: the first four are stored and 14 and 15 are dropped, so word 3 is 13.
  // With two words, 10 and 11, word 3 is not touched and keeps the 0xAA set beforehand.
  for (const Case& c : {Case{6, 11, 13}, Case{2, 11, 0xAA}}) {
    SCOPED_TRACE(c.count);
    const Bytes bytes = WriteFile([&](HyperFile& hf) {
      hf.WriteChunkStart(kTestType, 0);
      hf.WriteChunkStart(CHUNK_LISTNODE, 1);
      hf.WriteInt32(c.count);
      for (Int32 i = 0; i < c.count; ++i) hf.WriteInt32(10 + i);
      hf.WriteChunkEnd();
      hf.WriteChunkEnd();
    });
    TestNode node;
    node.SetBitWord(3, 0xAA);
    EXPECT_EQ(ReadFile(bytes, [&](HyperFile& hf) { EXPECT_TRUE(ReadNodeInto(hf, node)); }), 0);
    EXPECT_EQ(node.GetBitWord(0), 10u);
    EXPECT_EQ(node.GetBitWord(1), c.word1);
    EXPECT_EQ(node.GetBitWord(3), c.word3);
  }
}

TEST(ReadingLoop, UnhandledChunksAndEndings) {
  // chunk 77 (unknown) then chunk 110069 then the end.
  const Bytes withEnd = WriteFile([&](HyperFile& hf) {
    hf.WriteChunkStart(kTestType, 0);
    hf.WriteChunkStart(77, 0);
    hf.WriteInt32(1);
    hf.WriteChunkEnd();
    hf.WriteChunkStart(CHUNK_LISTNODE, 0);
    hf.WriteInt32(1);
    hf.WriteInt32(5);
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
  {
    TestNode node;
    EXPECT_EQ(ReadFile(withEnd, [&](HyperFile& hf) { EXPECT_TRUE(ReadNodeInto(hf, node)); }), 0);
    EXPECT_EQ(node.GetBitWord(0), 5u);  // reading went on after the unknown chunk
  }
  {
    TestNode node;
    EXPECT_EQ(ReadFile(withEnd,
                       [&](HyperFile& hf) {
                         Int32 tag = 0, id = 0, level = 0;
                         hf.ReadTag(tag);
                         hf.ReadChunkHeader(id, level);
                         // With false the loop ends at the first chunk that nothing handles.
                         // Skipping 77 worked, so the result is true even though chunk 110069 has
                         // not been read.
                         EXPECT_TRUE(node.ReadChunks(&hf, false));  // the skip's result
                       }),
              0);
    EXPECT_EQ(node.GetBitWord(0), 0u);  // stopped after the unknown chunk
  }
  // The same stream cut before its closing tag: false, no error code. Without an object maker
  // (the object module may be linked in) chunk 77 is skipped, not read as an object.
  Bytes cut(withEnd.begin(), withEnd.end() - 1);
  {
    const NodeKindMaker objects = GetNodeKindMaker(NODEKIND_OBJECT);
    SetNodeKindMaker(NODEKIND_OBJECT, nullptr);
    RootObject node;
    // Running out of data gives false without an error code, so a caller has to look at the result
    // as well as GetError.
    EXPECT_EQ(ReadFile(cut, [&](HyperFile& hf) { EXPECT_FALSE(ReadNodeInto(hf, node)); }), 0);
    SetNodeKindMaker(NODEKIND_OBJECT, objects);
  }
  // A value where a chunk should start: -103.
  const Bytes stray = WriteFile([&](HyperFile& hf) {
    hf.WriteChunkStart(kTestType, 0);
    // Between chunks the loop takes a chunk start or a chunk end; an Int32 value there is an error
    // and not something to skip.
    hf.WriteInt32(1);
    hf.WriteChunkEnd();
  });
  RootObject node;
  EXPECT_EQ(ReadFile(stray, [&](HyperFile& hf) { EXPECT_FALSE(ReadNodeInto(hf, node)); }), HYPERFILE_ERROR_NODE_103);
}

TEST(HostileFiles, CountsBeyondTheFileAreRefused) {
  struct Case {
    const char* what;
    std::function<void(HyperFile&)> chunk;
  };
  // Positive as an Int32, so a check for negative counts does not catch it, and four bytes for
  // each element would already exceed 32 bits. No elements follow the count, so the reader has to
  // compare it with the data that is left.
  const Int32 huge = 0x7FFFFFF0;
  const Case cases[] = {
      {"bit words",
       [&](HyperFile& hf) {
         hf.WriteChunkStart(CHUNK_LISTNODE, 2);
         hf.WriteInt32(huge);
         hf.WriteChunkEnd();
       }},
      {"unique ids",
       [&](HyperFile& hf) {
         hf.WriteChunkStart(CHUNK_UNIQUEIDS, 1);
         hf.WriteInt32(huge);
         hf.WriteChunkEnd();
       }},
      {"link entries",
       [&](HyperFile& hf) {
         // The fields before the count must be well formed, or the reader would fail on them and
         // never reach the count.
         hf.WriteChunkStart(CHUNK_NAMEDNODE, 7);
         hf.WriteInt32(0);
         hf.WriteInt32(0);
         hf.WriteContainer(BaseContainer(-1));
         hf.WriteUInt8(0);
         hf.WriteString(String());
         hf.WriteInt32(0);
         hf.WriteInt32(1);
         hf.WriteInt32(0);
         BaseLink().Write(&hf);
         Uuid().Write(&hf);
         hf.WriteBool(true);
         hf.WriteInt32(huge);
         hf.WriteChunkEnd();
       }},
      {"legacy list",
       [&](HyperFile& hf) {
         hf.WriteChunkStart(CHUNK_NAMEDNODE, 2);
         hf.WriteInt32(0);
         hf.WriteInt32(0);
         hf.WriteContainer(BaseContainer(-1));
         hf.WriteUInt8(0);
         hf.WriteString(String());
         hf.WriteInt32(0);
         hf.WriteInt32(1);
         hf.WriteInt32(huge);
         hf.WriteChunkEnd();
       }},
      {"parameter flags",
       [&](HyperFile& hf) {
         hf.WriteChunkStart(CHUNK_NAMEDNODE, 8);
         hf.WriteInt32(0);
         hf.WriteInt32(0);
         hf.WriteContainer(BaseContainer(-1));
         hf.WriteUInt8(0);
         hf.WriteString(String());
         hf.WriteInt32(0);
         hf.WriteInt32(1);
         hf.WriteInt32(0);
         BaseLink().Write(&hf);
         Uuid().Write(&hf);
         // false leaves the link entries out, so the integers after it belong to the parameter
         // flags.
         hf.WriteBool(false);
         hf.WriteInt32(1);
         hf.WriteInt32(huge);
         hf.WriteChunkEnd();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = WriteFile([&](HyperFile& hf) {
      hf.WriteChunkStart(kTestType, 0);
      c.chunk(hf);
      hf.WriteChunkEnd();
    });
    TestNode node;
    // Starts true so that a file that cannot even be opened fails the test: ReadFile then returns
    // without running the body.
    Bool ok = true;
    const Int32 error = ReadFile(bytes, [&](HyperFile& hf) { ok = ReadNodeInto(hf, node); });
    EXPECT_FALSE(ok);
    // Unlike a stream that merely ends, a count that is too large sets an error code.
    EXPECT_NE(error, 0);
  }
}

TEST(HostileFiles, TruncatedAtEveryOffset) {
  FixedGuids guids;
  TestMakers makers;
  TestNode node;
  Fill(node);
  const Bytes whole = WriteNode(node);
  // The last cut lacks a single byte. Only the result is checked, because data that runs out can
  // give false with no error code.
  for (size_t n = 13; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    Bytes cut(whole.begin(), whole.begin() + Int64(n));
    TestNode back;
    Bool ok = true;
    ReadFile(cut, [&](HyperFile& hf) { ok = ReadNodeInto(hf, back); });
    EXPECT_FALSE(ok);
  }
}

TEST(HostileFiles, DeepNestingEndsWithAnError) {
  // The shader maker matters here: it turns each nested list into nodes that read their own
  // chunks, so the reading really goes deeper.
  TestMakers makers;
  const Int32 depth = 2000;
  const Bytes bytes = WriteFile([&](HyperFile& hf) {
    hf.WriteChunkStart(kTestType, 0);
    for (Int32 i = 0; i < depth; ++i) {
      hf.WriteChunkStart(CHUNK_SHADERS, 0);
      hf.WriteChunkStart(CHUNK_NODELIST, 0);
      hf.WriteChunkStart(NODETYPE_SHADER, 0);
    }
    // Three chunks are opened per level plus the outer one: 3 * 2000 + 1 = 6001 ends. The file is
    // complete, so the failure comes from its depth and not from missing data.
    for (Int32 i = 0; i < 3 * depth + 1; ++i) hf.WriteChunkEnd();
  });
  TestNode node;
  Bool ok = true;
  const Int32 error = ReadFile(bytes, [&](HyperFile& hf) { ok = ReadNodeInto(hf, node); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, HYPERFILE_ERROR_FORMAT);
}

}  // namespace
}  // namespace nodetest
