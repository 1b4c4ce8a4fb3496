// Tags: allocation by type, plug-in tags with payloads or raw bytes through files and copies, and
// the compositing tag's defaults.
#include <gtest/gtest.h>

#include "c4d_compositingtag.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// A plug-in tag keeps its own id apart from its node type, which is TAG_PLUGIN and also names its
// chunk. GetType prefers the id, so 1234567 comes back as 1234567, while tags of the built-in
// kinds have -1 as their plug-in id.
TEST(TagAlloc, KindsByType) {
  struct Case {
    Int32 type;
    Int32 nodeType;
    Int32 pluginId;
  };
  const Case cases[] = {
      {1234567, TAG_PLUGIN, 1234567},     // unknown ids are plug-in tags
      {TAG_HNWEIGHT, TAG_PLUGIN, TAG_HNWEIGHT},
      {TAG_PROTECTION, TAG_PROTECTION, -1},
      {TAG_PLUGIN, TAG_PLUGIN, -1},       // the node chunk of a plug-in tag before its data is read
      {TAG_TARGETLINKS, TAG_TARGETLINKS, -1},
      {TAG_COMPOSITING, TAG_COMPOSITING, -1},
      {TAG_POINT, TAG_POINT, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Owned<BaseTag> tag(BaseTag::Alloc(c.type));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetNodeType(), c.nodeType);
    EXPECT_EQ(tag->GetPluginId(), c.pluginId);
    EXPECT_EQ(tag->GetChunkType(), c.nodeType);
    EXPECT_EQ(tag->GetObject(), nullptr);
    EXPECT_EQ(tag->GetNodeData(), nullptr);
    EXPECT_TRUE(tag->IsInstanceOf(NODETYPE_TAGBASE));
    // Type 0 matches whatever the tag is, so it acts as a wildcard.
    EXPECT_TRUE(tag->IsInstanceOf(0));
    EXPECT_TRUE(tag->IsInstanceOf(c.nodeType));
    EXPECT_TRUE(tag->IsInstanceOf(tag->GetType()));
    EXPECT_FALSE(tag->IsInstanceOf(NODETYPE_OBJECTBASE));
  }
  Owned<BaseTag> unknown(BaseTag::Alloc(1234567));
  EXPECT_EQ(unknown->GetType(), 1234567);
  Owned<BaseTag> target(BaseTag::Alloc(TAG_TARGETLINKS));
  // FindIndex gives a position, so the order of the defaults is tested too: 1001 comes first and
  // 1002 second.
  EXPECT_EQ(target->GetDataInstance()->FindIndex(1001), 0);
  EXPECT_EQ(target->GetDataInstance()->FindIndex(1002), 1);
  EXPECT_TRUE(target->GetDataInstance()->GetBool(1003));
  // The tag is freed at the end of this statement; the cast pointer is compared with null and not
  // kept.
  EXPECT_NE(dynamic_cast<CompositingTag*>(Owned<BaseTag>(BaseTag::Alloc(TAG_COMPOSITING)).get()), nullptr);
}

// A plug-in tag of an id the library does not know, with data in its node-data chunk.
Bytes UnknownPluginTag(const char* name) {
  return WriteItems([&](HyperFile& hf) {
    hf.WriteChunkStart(TAG_PLUGIN, 0);
    hf.WriteChunkStart(CHUNK_NODEDATA, 2);
    // The node data opens with the plug-in id, another Int32 and the name. These three are what
    // the library itself understands.
    hf.WriteInt32(1234567);
    hf.WriteInt32(0);
    hf.WriteString(String(name));
    // From here on the values belong to the plug-in, and the library can only carry them along as
    // they are.
    hf.WriteInt32(99);
    hf.WriteString(String("payload"));
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
}

TEST(TagFile, UnknownPluginDataIsKeptFromCurrentFilesOnly) {
  const Bytes items = UnknownPluginTag("from file");
  // Only the inner chunk is compared, so the test does not depend on what else WriteNode puts
  // around it.
  const Bytes original = ChunkBytes(items, CHUNK_NODEDATA);
  Int32 error = 0;
  Owned<BaseTag> tag = ReadTag(items, 13000, &error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetType(), 1234567);
  EXPECT_EQ(Text(tag->GetName()), "from file");
  EXPECT_TRUE(hfbytes::SameBytes(original, ChunkBytes(WriteNode(*tag), CHUNK_NODEDATA)));

  // The clone needs the unread bytes as well; otherwise copying a tag of an unknown plug-in would
  // lose its data.
  Owned<BaseTag> clone(tag->GetClone(0, nullptr));
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(original, ChunkBytes(WriteNode(*clone), CHUNK_NODEDATA)));

  // A whole round trip of the written tag gives the same bytes again.
  const Bytes written = WriteNode(*tag);
  Owned<BaseTag> again = ReadTag(written, 13000, &error);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(written, WriteNode(*again)));

  // The same bytes read as version 11000 still load without an error, but 99 and "payload" are
  // dropped. Writing the tag gives just the opening Int32, Int32 and String, listed by kind as 15,
  // 15 and 130.
  Owned<BaseTag> older = ReadTag(items, 11000, &error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(ValuesOfChunk(WriteNode(*older), CHUNK_NODEDATA), (std::vector<int>{15, 15, 130}));
}

TEST(TagFile, ANameAlreadySetIsKept) {
  Reader r(UnknownPluginTag("from file"));
  Int32 tag = 0, id = 0, level = 0;
  // ReadChunks starts inside the tag's chunk, so the outer header is consumed by hand, the tag
  // first and then id and level.
  ASSERT_TRUE(r.hf.ReadTag(tag) && r.hf.ReadChunkHeader(id, level));
  // The tag starts with no plug-in id. It takes the id from the file yet keeps its own name, so
  // the two fields follow different rules.
  BaseTag named(TAG_PLUGIN, -1);
  named.SetName(String("mine"));
  ASSERT_TRUE(named.ReadChunks(&r.hf, true));
  EXPECT_EQ(Text(named.GetName()), "mine");
  EXPECT_EQ(named.GetType(), 1234567);
}

// A payload that counts into the container and reads one value from its chunk.
class CountingPayload : public NodeData {
 public:
  // The defaults go into the container of the owning node, so the payload must be attached to its
  // tag before this runs.
  Bool Init() override {
    GetNode()->GetDataInstance()->SetInt32(1, 111);  // a default a file's values override
    GetNode()->GetDataInstance()->SetInt32(2, 222);
    return true;
  }
  // Write and ReadData must agree on the values and their order; here that is a single Int32.
  Bool Write(HyperFile* hf) const override { return hf->WriteInt32(value); }
  Bool ReadData(HyperFile* hf, Int32, Int32) override { return hf->ReadInt32(value); }
  // The cast is unchecked and relies on the destination being a CountingPayload, which holds here
  // because the hook makes nothing else for this id.
  Bool CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const override {
    static_cast<CountingPayload*>(dest)->value = value;
    return true;
  }
  Int32 value = 0;
};

TEST(TagFile, PayloadsComeFromTheHookWhenReadAndCopied) {
  PayloadMakerGuard guard{PAYLOAD_TAG, TAG_HNWEIGHT};
  ASSERT_TRUE(SetPayloadMaker(PAYLOAD_TAG, TAG_HNWEIGHT, [](Int32) -> NodeData* { return NewObj<CountingPayload>(); }));
  // New tags of this id get no payload; read and copied ones do.
  Owned<BaseTag> fresh(BaseTag::Alloc(TAG_HNWEIGHT));
  EXPECT_EQ(fresh->GetNodeData(), nullptr);

  Owned<BaseTag> source(BaseTag::Alloc(TAG_HNWEIGHT));
  CountingPayload* payload = NewObj<CountingPayload>();
  source->SetNodeData(payload);
  // The value is set after the payload was handed over, so the 5 read back later shows that the
  // tag uses this very object and not a copy.
  payload->value = 5;
  source->GetDataInstance()->SetInt32(1, 7);
  const Bytes bytes = WriteNode(*source);
  // The first three kinds are the usual opening of the node data; the last 15 is the one Int32
  // from the payload's Write.
  EXPECT_EQ(ValuesOfChunk(bytes, CHUNK_NODEDATA), (std::vector<int>{15, 15, 130, 15}));

  Int32 error = 0;
  Owned<BaseTag> back = ReadTag(bytes, 13000, &error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(back, nullptr);
  CountingPayload* read = dynamic_cast<CountingPayload*>(back->GetNodeData());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->value, 5);
  // The container read from the file stands; Init's other defaults are not added.
  EXPECT_EQ(back->GetDataInstance()->GetInt32(1), 7);
  EXPECT_EQ(back->GetDataInstance()->FindIndex(2), -1);

  Owned<BaseTag> copy(back->GetClone(0, nullptr));
  ASSERT_NE(copy, nullptr);
  CountingPayload* copied = dynamic_cast<CountingPayload*>(copy->GetNodeData());
  ASSERT_NE(copied, nullptr);
  // The clone must have a payload of its own, since a shared one would tie both tags to the same
  // state and lifetime.
  EXPECT_NE(copied, read);
  EXPECT_EQ(copied->value, 5);
}

TEST(TagCopy, IntoAnotherTypeFailsAfterTheBaseData) {
  BaseTag source(TAG_PHONG, -1);
  source.SetName(String("phong"));
  BaseTag other(TAG_DISPLAY, -1);
  // False does not mean that the destination is untouched: the name has already been copied when
  // the differing types make the call fail.
  EXPECT_FALSE(source.CopyNode(&other, 0, nullptr));
  EXPECT_EQ(Text(other.GetName()), "phong");
  BaseTag same(TAG_PHONG, -1);
  EXPECT_TRUE(source.CopyNode(&same, 0, nullptr));
}

// The clock hook is a plain function pointer and cannot capture anything, so its value lives at
// file scope. Both compositing tests share it, and each sets it before constructing a tag.
Int32 g_clockValue = 0;
Int32 TestClock() { return g_clockValue; }

TEST(CompositingTag, DefaultsDifferOnlyInTheSeed) {
  SetCompositingClock(&TestClock);
  // The constructor reads the clock, so changing the value between the two tags gives them the
  // seeds 1000 and 2345.
  g_clockValue = 1000;
  CompositingTag a;
  g_clockValue = 2345;
  CompositingTag b;
  // The test clock is removed before the checks, so an assertion that ends the test early cannot
  // leave it installed.
  SetCompositingClock(nullptr);

  const BaseContainer* da = a.GetDataInstance();
  const BaseContainer* db = b.GetDataInstance();
  EXPECT_EQ(da->GetInt32(COMPOSITINGTAG_SEED), 1000);
  EXPECT_EQ(db->GetInt32(COMPOSITINGTAG_SEED), 2345);
  // Equal positions are asserted first because the loop below uses the index of 1144 as its bound
  // for both containers.
  ASSERT_EQ(da->FindIndex(1144), db->FindIndex(1144));
  EXPECT_EQ(da->FindIndex(1158), 0);
  EXPECT_EQ(da->FindIndex(1144), 39);
  for (Int32 i = 0; i <= da->FindIndex(1144); ++i) {
    const Int32 id = da->GetIndexId(i);
    EXPECT_EQ(id, db->GetIndexId(i));
    if (id != COMPOSITINGTAG_SEED) {
      EXPECT_TRUE(*da->GetIndexData(i) == *db->GetIndexData(i)) << id;
    }
  }
  // Two runs of ids carry consecutive numbers: with i = 2, 1112 holds 3 and 1122 holds 9.
  for (Int32 i = 0; i < 6; ++i) {
    EXPECT_EQ(da->GetInt32(1110 + i), 1 + i);
    EXPECT_EQ(da->GetInt32(1120 + i), 7 + i);
  }
  EXPECT_EQ(da->GetFloat(1016), 0.1);
  EXPECT_TRUE(da->GetBool(1000));
  EXPECT_FALSE(da->GetBool(1143));
}

// The constructor's entries in their order (Bools as Int32 0/1; the seed is the clock's value).
TEST(CompositingTag, DefaultsInTheirOrder) {
  SetCompositingClock(&TestClock);
  g_clockValue = 1000;
  CompositingTag tag;
  SetCompositingClock(nullptr);
  const struct {
    Int32 id;
    GeData value;
  } defaults[] = {
      {1158, GeData(Int32(0))}, {1150, GeData(Float64(1.0))}, {1151, GeData(Float64(1.0))},
      {1152, GeData(Float64(1.0))}, {1159, GeData(Float64(1.0))}, {1153, GeData(Int32(0))},
      {1154, GeData(Int32(0))}, {1155, GeData(Int32(0))}, {1156, GeData(Int32(0))},
      {1157, GeData(Int32(1000))}, {1110, GeData(Int32(1))}, {1111, GeData(Int32(2))},
      {1112, GeData(Int32(3))}, {1113, GeData(Int32(4))}, {1114, GeData(Int32(5))},
      {1115, GeData(Int32(6))}, {1120, GeData(Int32(7))}, {1121, GeData(Int32(8))},
      {1122, GeData(Int32(9))}, {1123, GeData(Int32(10))}, {1124, GeData(Int32(11))},
      {1125, GeData(Int32(12))}, {1004, GeData(Int32(0))}, {1016, GeData(Float64(0.1))},
      {1006, GeData(Int32(0))}, {1007, GeData(Int32(2))}, {1005, GeData(Int32(0))},
      {1000, GeData(Int32(1))}, {1126, GeData(Int32(1))}, {1001, GeData(Int32(1))},
      {1127, GeData(Int32(1))}, {1128, GeData(Int32(1))}, {1142, GeData(Int32(1))},
      {1017, GeData(Int32(1))}, {1003, GeData(Int32(1))}, {1002, GeData(Int32(1))},
      {1129, GeData(Int32(1))}, {1131, GeData(Int32(1))}, {1143, GeData(Int32(0))},
      {1144, GeData(Vector(0.0, 0.0, 0.0))},
  };
  // The loop below uses the bare number 40, so this stops the build when the table and that bound
  // drift apart.
  static_assert(sizeof defaults / sizeof defaults[0] == 40, "the constructor sets 40 entries");
  const BaseContainer* data = tag.GetDataInstance();
  for (Int32 i = 0; i < 40; ++i) {
    SCOPED_TRACE(defaults[i].id);
    EXPECT_EQ(data->GetIndexId(i), defaults[i].id);
    const GeData* value = data->GetIndexData(i);
    ASSERT_NE(value, nullptr);
    // The kind is checked separately from the value, so an Int32 0 cannot stand in for a Float 0
    // whatever the comparison makes of mixed kinds.
    EXPECT_EQ(value->GetType(), defaults[i].value.GetType());
    EXPECT_TRUE(*value == defaults[i].value);
  }
  // Position 40 is one past the last entry, so null here proves that the constructor adds nothing
  // beyond the table.
  EXPECT_EQ(data->GetIndexData(40), nullptr);
}

}  // namespace
}  // namespace objtest
