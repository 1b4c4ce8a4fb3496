// Scene hooks: hooks of unknown ids kept as read, the settings hook's lists and settings nodes,
// and damaged hook data.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "c4d_basedocument.h"
#include "c4d_pluginnode.h"
#include "c4d_scenehook.h"
#include "c4d_scenehook_settings.h"
#include "c4d_scenehookdata.h"
#include "c4d_takesystemhook.h"
#include "found.h"
#include "takes_fixture.h"

namespace takes_test {
namespace {

// The tests need an id that no hook plug-in answers to: a list read with it gives a hook whose
// GetNodeData is null.
constexpr Int32 kForeignHook = 1234567;


// Two plain values, then chunk 42 at level 3 with a Float inside, so values and nested chunks both
// have to survive. The && chain stops at the first failed write and hands that failure on. The
// same function fills the hook and later builds the expected bytes, so a change here alters both
// sides together.
Bool ForeignBody(HyperFile& hf) {
  return hf.WriteInt32(-5) && hf.WriteString(String("opaque")) && hf.WriteChunkStart(42, 3) &&
         hf.WriteFloat64(2.5) && hf.WriteChunkEnd();
}

// A hook list inside chunk 110125 holding one hook whose data chunk has the id, level and body.
Bytes HookList(Int32 pluginId, Int32 level, const std::function<Bool(HyperFile&)>& body) {
  // The hook's data chunk lies four chunks deep, and the three values ahead of the body (plug-in
  // id, 0, empty name) are its header. The four ends after the body match the four starts; with
  // one too few the outer chunk would stay open.
  return WriteToMemory([&](HyperFile& hf) {
    return hf.WriteChunkStart(110125, 0) && hf.WriteChunkStart(110100, 0) && hf.WriteChunkStart(SCENEHOOK_TYPE, 0) &&
           hf.WriteChunkStart(CHUNK_SCENEHOOK_DATA, level) && hf.WriteInt32(pluginId) && hf.WriteInt32(0) &&
           hf.WriteString(String()) && body(hf) && hf.WriteChunkEnd() && hf.WriteChunkEnd() && hf.WriteChunkEnd() &&
           hf.WriteChunkEnd();
  });
}

Bool ReadList(RootSceneHook& list, const Bytes& bytes, Int32 version = kCurrentVersion, BaseDocument* doc = nullptr,
              Int32* error = nullptr) {
  return ReadFromMemory(bytes, [&](HyperFile& hf) { return list.ReadChunk(&hf, true); }, version, doc, error);
}

Bytes WriteList(const RootList2D& list, BaseDocument* doc = nullptr) {
  return WriteToMemory([&](HyperFile& hf) { return list.WriteChunk(&hf, 110125); }, doc);
}

// Walks from the outer chunk down to the first hook's data and gives null as soon as a step is
// missing, so callers assert on the result. The result points into the parsed tree, which callers
// keep in a local while they use it.
const Chunk* HookData(const Chunk& root) {
  if (root.children.empty()) return nullptr;
  const Chunk* nodes = root.children[0].First(110100);
  const Chunk* hook = nodes ? nodes->First(SCENEHOOK_TYPE) : nullptr;
  return hook ? hook->First(CHUNK_SCENEHOOK_DATA) : nullptr;
}

// Matches at whatever position the bytes occur, not just at the end.
Bool Contains(const Bytes& bytes, const Bytes& tail) {
  return bytes.size() >= tail.size() && std::search(bytes.begin(), bytes.end(), tail.begin(), tail.end()) != bytes.end();
}

TEST(SceneHookTest, UnknownHookKeepsItsBodyAndLevel) {
  RootSceneHook list;
  ASSERT_TRUE(ReadList(list, HookList(kForeignHook, 5, ForeignBody)));
  BaseSceneHook* hook = list.GetFirst();
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->GetType(), kForeignHook);
  EXPECT_EQ(hook->GetNodeData(), nullptr);

  const Bytes written = WriteList(list);
  const Chunk tree = ParseChunks(written);
  const Chunk* data = HookData(tree);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->level, 5);
  Bytes body = WriteToMemory(ForeignBody);
  // Inside the file the body is followed directly by the end of the hook's data chunk. With that
  // tag appended, a match also proves that nothing was written between the body and the end.
  body.push_back(HyperFileTag::ChunkEnd);
  EXPECT_TRUE(Contains(written, body));

  // Read again, the list writes the same bytes; a clone of the hook keeps them as well.
  RootSceneHook again;
  ASSERT_TRUE(ReadList(again, written));
  EXPECT_TRUE(WriteList(again) == written) << DescribeDifference(WriteList(again), written);
  GeListNode* clone = hook->GetClone(COPYFLAGS_KEEP_IDENTITY, nullptr);
  ASSERT_NE(clone, nullptr);
  // The clone gets a list of its own so that it is written inside the same outer chunks and can be
  // compared with the whole of the first output.
  RootSceneHook holder;
  holder.Append(clone);
  EXPECT_TRUE(WriteList(holder) == written);
}

TEST(SceneHookTest, UnknownHookFromOldFileIsWrittenEmptyAtLevelZero) {
  RootSceneHook list;
  ASSERT_TRUE(ReadList(list, HookList(kForeignHook, 5, ForeignBody), kOldVersion));
  const Chunk tree = ParseChunks(WriteList(list));
  const Chunk* data = HookData(tree);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->level, 0);
  // The three values are the header: id, 0 and name. Had the body been kept, its Int32 and String
  // would make this 5, and chunk 42 would be a child.
  EXPECT_EQ(data->values, 3);
  EXPECT_TRUE(data->children.empty());
}

TEST(SceneHookTest, SettingsHookWritesItsListsUnderTheListChunkId) {
  BaseSceneHookData* data = BaseSceneHookData::Alloc();
  ASSERT_NE(data, nullptr);
  BaseSceneHook hook(ID_SCENEHOOK_SETTINGS);
  // The payload and its node are tied by hand in both directions, since neither was made by a list
  // read or a document.
  data->SetNode(&hook);
  hook.SetNodeData(data);
  // Before Init the lists are absent and the payload refuses to write.
  EXPECT_TRUE(WriteToMemory([&](HyperFile& hf) { return data->Write(&hf); }).empty());
  ASSERT_TRUE(data->Init());
  EXPECT_EQ(data->GetList(10)->GetCount(), 4);
  EXPECT_EQ(data->GetList(11)->GetCount(), 4);

  const Chunk root = ParseChunks(WriteToMemory([&](HyperFile& hf) { return data->Write(&hf); }));
  // The list chunk id as stored files carry it, not through the library's constant.
  constexpr Int32 kListChunk = 110063;
  // All gives the lists in file order. Index 2 is the one GetList(10) returns, which holds four
  // nodes after Init, so the loop below has payloads to look at.
  ASSERT_EQ(root.All(kListChunk).size(), 7u);
  // Every settings node's payload closes with an empty plug-in node list of the same id.
  const Chunk* omList = root.All(kListChunk)[2]->First(110100);
  for (const Chunk* node : omList->All(PLUGINNODE_TYPE)) {
    const Chunk* payload = node->First(CHUNK_PLUGINNODE_DATA);
    ASSERT_NE(payload, nullptr);
    EXPECT_NE(payload->First(132), nullptr);  // the settings container
    ASSERT_NE(payload->First(kListChunk), nullptr);
    // A reader finds chunks by number, so a list stored under 10063 would be an unrelated chunk to
    // code that looks for 110063.
    EXPECT_EQ(payload->First(10063), nullptr);
  }
}

TEST(SceneHookTest, SettingsHookReadAtLevelZeroLeavesListsOneAndTwoEmpty) {
  BaseSceneHookData source;
  ASSERT_TRUE(source.Init());
  PluginNode* entry = PluginNode::ConstructWithId(ID_PLUGINNODE_HOOKENTRY);
  // Init leaves list 1 empty, so it needs an entry before the two levels can give different
  // counts.
  source.GetList(1)->Append(entry);
  const Bytes body = WriteToMemory([&](HyperFile& hf) { return source.Write(&hf); });

  // The bytes are the same both times; just the level handed to ReadData differs. At level 0 list
  // 1 ends with 0 entries, at level 2 with 1, and list 10 has its four nodes either way.
  for (Int32 level : {0, 2}) {
    BaseSceneHookData read;
    // Init has already put four nodes into list 10. A read that added to them instead of replacing
    // them would leave 8.
    ASSERT_TRUE(read.Init());
    ASSERT_TRUE(ReadFromMemory(body, [&](HyperFile& hf) { return read.ReadData(&hf, CHUNK_SCENEHOOK_DATA, level); }));
    EXPECT_EQ(read.GetList(10)->GetCount(), 4) << level;
    EXPECT_EQ(read.GetList(1)->GetCount(), level >= 1 ? 1 : 0) << level;
  }
}

TEST(SceneHookTest, TimelineSettingsReadOnlyWithDocumentAndMendUnknownModes) {
  DocumentPtr doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  // A settings container as written, with mode 7 and another rate.
  auto body = [](HyperFile& hf) {
    BaseContainer bc;
    // The capital letter matters: the lower-case name checked below could otherwise be a plain
    // copy.
    bc.SetString(10001, String("Timeline"));
    bc.SetFloat(20022, 25.0);
    bc.SetInt32(20015, 7);
    RootPluginNode empty;
    return hf.WriteContainer(bc) && empty.WriteChunk(&hf, CHUNK_PLUGINNODE_LIST);
  };
  const Bytes bytes = WriteToMemory(body);

  // The cast gives both entries of the braced list one type; a bare nullptr beside a BaseDocument*
  // would not compile here.
  for (BaseDocument* document : {static_cast<BaseDocument*>(nullptr), doc.get()}) {
    TLSettings settings;
    ASSERT_TRUE(settings.Init());
    ASSERT_TRUE(ReadFromMemory(bytes, [&](HyperFile& hf) { return settings.ReadData(&hf, 0, 0); }, kCurrentVersion,
                               document));
    EXPECT_TRUE(settings.GetLowerName() == String("timeline"));
    // Both rounds expect 0 for different reasons: without a document the mode keeps its default,
    // with one the stored 7 is turned into 0.
    EXPECT_EQ(settings.GetMode(), 0);
    EXPECT_EQ(settings.GetRate(), document ? 25.0 : 30.0);
    EXPECT_EQ(settings.WasReadFromContainer(), document != nullptr);
    // The container has no entry for this value, so Init's default must still stand after the
    // read.
    EXPECT_EQ(settings.GetNumberC(), 172630090);
  }
}

TEST(SceneHookTest, DamagedHookDataFailsTheReadWithoutCrashing) {
  DocumentPtr doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  const Bytes good = WriteList(*doc->GetSceneHookList(), doc.get());
  ASSERT_GT(good.size(), 64u);
  // Every cut of the stream and a few overwritten bytes: the read ends with false or true but
  // never crashes, hangs or leaks (the sanitizer build watches the last two).
  for (size_t cut = 1; cut < good.size(); cut += 7) {
    // The cut runs from 1 to at most size - 1, so each part lacks at least the last byte and must
    // be refused.
    const Bytes part(good.begin(), good.begin() + static_cast<long>(cut));
    RootSceneHook list;
    Int32 error = 0;
    EXPECT_FALSE(ReadList(list, part, kCurrentVersion, doc.get(), &error)) << cut;
  }
  for (size_t at = 10; at < good.size(); at += 13) {
    Bytes damaged = good;
    // XOR with a value other than zero is certain to change the byte, for example 0x00 to 0x5a.
    // The copy is made afresh each round, so one byte at a time is wrong.
    damaged[at] ^= 0x5a;
    RootSceneHook list;
    // The result is dropped on purpose: a flipped byte inside a stored value can still leave a
    // readable list.
    ReadList(list, damaged, kCurrentVersion, doc.get());
  }
}

TEST(SceneHookTest, TakeSystemHookOfDocument) {
  EXPECT_EQ(GetTakeSystemHook(nullptr), nullptr);
  DocumentPtr doc(NewSceneDocument());
  TakeSystemHook* system = GetTakeSystemHook(doc.get());
  ASSERT_NE(system, nullptr);
  BaseList2D* hook = vemrotest::Found(doc->FindSceneHook(ID_SCENEHOOK_TAKESYSTEM), "the take system hook");
  EXPECT_EQ(system->GetNode(), hook);
  EXPECT_EQ(hook->GetType(), ID_SCENEHOOK_TAKESYSTEM);
  // GetType gives the plug-in's own id, while the chunk type is the one shared by scene hooks,
  // under which HookData looks them up in a file.
  EXPECT_EQ(hook->GetChunkType(), SCENEHOOK_TYPE);
  EXPECT_TRUE(hook->IsInstanceOf(SCENEHOOK_TYPE));
}

}  // namespace
}  // namespace takes_test
