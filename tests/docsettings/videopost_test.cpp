// Video posts and multipasses: payload defaults, parameter coupling, list file form and reading
// of older layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "c4d_multipass.h"
#include "c4d_renderdata.h"
#include "c4d_videopost.h"
#include "c4d_videopost_gi.h"
#include "c4d_videopost_mb.h"
#include "docset_fixture.h"

namespace docset {
namespace {


// Checks video posts and multipasses as single nodes and as lists. Single nodes show their
// defaults and how SetParameter adjusts related entries, while direct writes to the container skip
// that coupling and are used to plant old or inconsistent values. Lists are written, compared by
// chunk nesting, read back and written again, with the reader's file version choosing whether
// older settings are converted. The holder type here owns one allocated node and frees it when a
// test ends, including one that stops early; a null from a failed allocation is skipped.
struct VideoPostPtr {
  explicit VideoPostPtr(Int32 id) : vp(BaseVideoPost::Alloc(id)) {}
  ~VideoPostPtr() {
    GeListNode* node = vp;
    if (node) FreeListNode(node);
  }
  BaseVideoPost* operator->() const { return vp; }
  BaseVideoPost* vp;
};

TEST(VideoPost, AllocGivesEachKindItsDefaults) {
  VideoPostPtr mb(VIDEOPOST_MB);
  ASSERT_NE(mb.vp, nullptr);
  EXPECT_NE(mb->GetNodeData(), nullptr);
  EXPECT_TRUE(SameEntries(
      *mb->GetDataInstance(),
      {I(1401, 4),     I(1402, 1),   I(1403, 1),     I(3100, 1),    I(3180, 0),     I(3190, 0),
       I(3191, 256),   F(3192, 10),  I(3193, 16),    I(3194, 0),    F(3126, 2),     F(3124, 0),
       F(3125, 3),     F(3123, 0.2), B(3128, false), F(3170, 8),    F(3171, 2),     F(3172, 2),
       F(3173, 2),     F(3177, 4),   B(3176, false), F(3174, 4),    I(3175, 1),     I(4000, 1),
       I(4001, 1),     I(4003, 5),   I(4004, 1),     I(4002, 0),    B(9002, false), B(9003, false),
       B(9000, false), F(9001, 0),   I(9004, 0),     F(9015, 10000)}));

  VideoPostPtr plain(1001049);
  // A type without a payload of its own still allocates, but has no node data and an empty
  // container. Code that handles video posts in general must therefore cope with null node data.
  EXPECT_EQ(plain->GetNodeData(), nullptr);
  EXPECT_EQ(plain->GetDataInstance()->GetIndexId(0), -1);
  EXPECT_EQ(plain->GetType(), 1001049);
  EXPECT_TRUE(plain->IsInstanceOf(5709));
  EXPECT_TRUE(plain->IsInstanceOf(110066));
  EXPECT_FALSE(plain->IsInstanceOf(110304));

  VideoPostPtr gi(VIDEOPOST_GI);
  const BaseContainer& bc = *gi->GetDataInstance();
  // The payload's own entries first, in order, then the common preset values.
  const std::vector<Golden> head = {I(1180, 6201),  B(3816, false), B(3802, false), B(3803, false),
                                    B(3804, true),  B(3817, true),  B(3902, false), B(3903, false),
                                    B(3904, true),  B(4102, false), B(4103, true),  B(4104, true),
                                    B(3809, false), I(8192, 4120)};
  for (std::size_t i = 0; i < head.size(); ++i) {
    EXPECT_EQ(bc.GetIndexId(Int32(i)), head[i].id);
    EXPECT_TRUE(*bc.GetIndexData(Int32(i)) == head[i].value) << head[i].id;
  }
  // The entry right after the payload's own fourteen must be 1100, which fixes where the preset
  // values begin.
  EXPECT_EQ(bc.GetIndexId(Int32(head.size())), 1100);
  EXPECT_EQ(bc.GetInt32(3704), 6090);
  EXPECT_EQ(bc.GetFloat(2020), 0.75);
  // The secondary group follows 5300 = 6072.
  EXPECT_EQ(bc.GetInt32(5301), -3);
  EXPECT_EQ(bc.GetInt32(5302), 0);
  EXPECT_EQ(bc.GetFloat(5303), 0.4);
  EXPECT_EQ(bc.GetFloat(5304), 0.5);
}

TEST(VideoPost, GiParametersKeepTheirGroupsInStep) {
  struct Case {
    const char* what;
    Int32 id;
    GeData value;
    // Entries are looked up by id, so unlike the defaults test this one does not depend on their
    // order. A golden value of type Nil means the entry must be absent.
    std::vector<Golden> expected;  // entries checked afterwards (by id)
  };
  // Changing one value has side effects on its group. Setting 3204 to 2 raises 3205 to 2 and moves
  // 3200 to 6070, and setting 2020 to 0.3 turns preset 1180 from 6201 into 6200. Choosing a preset
  // works the other way and overwrites the values: 6210 takes 2020 from 0.75 to 0.5.
  const Case cases[] = {
      {"quality value marks quality and preset custom",
       2020,
       GeData(0.3),
       {I(2010, 6061), I(1180, 6200), F(2020, 0.3)}},
      {"3204 above 3205 lifts 3205",
       3204,
       GeData(Int32(2)),
       {I(3200, 6070), I(3204, 2), I(3205, 2)}},
      {"5302 below 5301 lowers 5301",
       5302,
       GeData(Int32(-5)),
       {I(5300, 6070), I(5301, -5), I(5302, -5)}},
      {"3303 marks its group custom", 3303, GeData(0.5), {I(3300, 6080), I(1180, 6200)}},
      {"3403 marks 3401", 3403, GeData(1.0), {I(3401, 6100)}},
      {"3806 is taken without storing", 3806, GeData(Int32(9)), {I(1180, 6201), {3806, GeData()}}},
      {"a preset rewrites its values",
       1180,
       GeData(Int32(6210)),
       {I(1180, 6210), I(1205, 6045), I(2010, 6062), F(2020, 0.5), I(5300, 6071), I(5302, -1),
        F(5303, 0.3)}},
      {"an unknown preset keeps only the common values",
       1180,
       GeData(Int32(6299)),
       {I(1180, 6299), I(1205, 6047), F(2020, 0.75)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new node, since the expected values count on the other entries still
    // holding their defaults.
    VideoPostPtr gi(VIDEOPOST_GI);
    gi->SetParameter(c.id, c.value);
    const BaseContainer& bc = *gi->GetDataInstance();
    for (const Golden& g : c.expected) {
      const GeData& stored = bc.GetData(g.id);
      // Absence is tested by type, as the fixture's SameEntries does for Nil, so the test does not
      // rely on two Nil values comparing equal.
      if (g.value.GetType() == GeDataType::Nil)
        EXPECT_EQ(stored.GetType(), GeDataType::Nil) << g.id;
      else
        EXPECT_TRUE(stored == g.value) << g.id;
    }
  }

  VideoPostPtr gi(VIDEOPOST_GI);
  GeData out;
  // Writing to the container directly avoids the coupling in SetParameter, which could otherwise
  // change 1205 or the preset.
  gi->GetDataInstance()->SetInt32(1200, 1);
  gi->GetDataInstance()->SetInt32(1205, 6046);
  ASSERT_TRUE(gi->GetParameter(1200, out));
  // The answer depends on 1205 and is not simply the stored entry: the stored 1 is reported as 2
  // under 6046 and as 1 under 6044.
  EXPECT_EQ(out.GetInt32(), 2);
  gi->GetDataInstance()->SetInt32(1205, 6044);
  ASSERT_TRUE(gi->GetParameter(1200, out));
  EXPECT_EQ(out.GetInt32(), 1);
}

TEST(VideoPost, SamplingValuesFollowQualityAndThreshold) {
  // The sample counts fit the whole part of log2(1/threshold): 0.05 gives 4.32 and so 4, with 2
  // and 5 as limits. Thresholds below 0.001, negative ones and NaN share the row of 0.001, and 5.0
  // gives zeros. NaN needs its own row because comparisons with it are false, so a plain range
  // check would let it through.
  const struct {
    double threshold, samples, low, high;
  } derived[] = {{0.001, 9, 7, 10},
                 {0.0001, 9, 7, 10},
                 {0.2, 2, 0, 3},
                 {0.05, 4, 2, 5},
                 {5.0, 0, 0, 0},
                 {-1.0, 9, 7, 10},
                 {std::numeric_limits<double>::quiet_NaN(), 9, 7, 10}};
  for (const auto& d : derived) {
    SCOPED_TRACE(d.threshold);
    VideoPostPtr mb(VIDEOPOST_MB);
    // The quality has to be set before the threshold. In the derived mode a new threshold
    // recalculates the samples and the mode stays, whereas in a fixed quality it switches to
    // custom, as shown below.
    mb->SetParameter(MB_QUALITY, GeData(Int32(MB_QUALITY_DERIVED)));
    mb->SetParameter(MB_THRESHOLD, GeData(Float(d.threshold)));
    const BaseContainer& bc = *mb->GetDataInstance();
    EXPECT_EQ(bc.GetFloat(MB_SAMPLES), d.samples);
    EXPECT_EQ(bc.GetFloat(MB_SAMPLES_MIN), d.low);
    EXPECT_EQ(bc.GetFloat(MB_SAMPLES_MAX), d.high);
    EXPECT_EQ(bc.GetInt32(MB_QUALITY), MB_QUALITY_DERIVED);
  }

  VideoPostPtr mb(VIDEOPOST_MB);
  const BaseContainer& bc = *mb->GetDataInstance();
  // A fixed quality brings its own values along: level 2 loads 6 samples and a threshold of 0.01.
  mb->SetParameter(MB_QUALITY, GeData(Int32(2)));
  EXPECT_EQ(bc.GetFloat(MB_SAMPLES), 6.0);
  EXPECT_EQ(bc.GetFloat(MB_THRESHOLD), 0.01);
  mb->SetParameter(MB_THRESHOLD, GeData(0.5));
  EXPECT_EQ(bc.GetInt32(MB_QUALITY), MB_QUALITY_CUSTOM);
  EXPECT_EQ(bc.GetFloat(MB_THRESHOLD), 0.5);
  // The limit set last wins and drags the other with it: a minimum of 12 lifts the maximum to 12,
  // then a maximum of 1 pulls the minimum down to 1.
  mb->SetParameter(MB_SAMPLES_MIN, GeData(12.0));
  EXPECT_EQ(bc.GetFloat(MB_SAMPLES_MAX), 12.0);
  mb->SetParameter(MB_SAMPLES_MAX, GeData(1.0));
  EXPECT_EQ(bc.GetFloat(MB_SAMPLES_MIN), 1.0);
}

// Chunk ids with their nesting depth, in file order.
std::vector<std::pair<int, Int32>> ChunkTree(const Bytes& items) {
  std::vector<std::pair<int, Int32>> out;
  int depth = 0;
  for (const auto& item : hfbytes::Walk(items, 0, false)) {
    // Containers are chunks of their own (132); only node chunks are of interest here.
    if (item.tag == 1) {
      const Int32 id = Int32(hfbytes::LoadBE(items, item.offset + 1, 4));
      // The depth is recorded before it is raised, so the outermost chunk has depth 0. Containers
      // are not listed but still raise the depth, because their end markers lower it again.
      if (id != 132) out.push_back({depth, id});
      ++depth;
    }
    if (item.tag == 2) --depth;
  }
  return out;
}

TEST(VideoPost, ListWritesOneChunkPerNodeAndReadsBackUnchanged) {
  RootVideoPost list;
  list.Append(BaseVideoPost::Alloc(VIDEOPOST_GI));
  list.Append(BaseVideoPost::Alloc(1001049));
  list.GetFirst()->SetName(String("GI"));
  list.GetFirst()->GetNext()->GetExtraContainer()->SetInt32(1, 2);
  const Bytes first = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(list.Write(&hf)); });
  // This is the shape of one node: its own chunk at depth 1 with four parts inside. It is inserted
  // twice below because the node with a payload and the one without write the same structure.
  const std::vector<std::pair<int, Int32>> node = {
      {1, 110066}, {2, 110050}, {2, 110069}, {2, 110064}, {2, 300001060}};
  std::vector<std::pair<int, Int32>> expected = {{0, 110100}};
  expected.insert(expected.end(), node.begin(), node.end());
  expected.insert(expected.end(), node.begin(), node.end());
  EXPECT_EQ(ChunkTree(first), expected);

  RootVideoPost back;
  Reader r(first, 20000);
  ASSERT_TRUE(r.OfferChunk(back));
  EXPECT_EQ(r.hf.GetError(), 0);
  ASSERT_NE(back.GetFirst(), nullptr);
  EXPECT_EQ(back.GetFirst()->GetType(), VIDEOPOST_GI);
  EXPECT_NE(back.GetFirst()->GetNodeData(), nullptr);
  EXPECT_TRUE(back.GetFirst()->GetName() == String("GI"));
  ASSERT_NE(back.GetFirst()->GetNext(), nullptr);
  EXPECT_EQ(back.GetFirst()->GetNext()->GetExtraContainer()->GetInt32(1), 2);
  EXPECT_TRUE(
      hfbytes::SameBytes(first, WriteItems([&](HyperFile& hf) { EXPECT_TRUE(back.Write(&hf)); })));
}

TEST(VideoPost, ReadKeepsANameTheNodeAlreadyHas) {
  Bytes b;
  ChunkStart(b, CHUNK_VIDEOPOST_DATA, 0);
  Int32Item(b, 1001049);
  Int32Item(b, 0);
  // The fixture has no helper for strings, so the name is written by a HyperFile and its bytes are
  // appended.
  const Bytes name = WriteItems([](HyperFile& hf) { hf.WriteString(String("Stored")); });
  b.insert(b.end(), name.begin(), name.end());
  ChunkEnd(b);
  for (const char* had : {"", "Mine"}) {
    SCOPED_TRACE(had);
    // The node starts with type 0, so the type seen after the read can only have come from the
    // chunk.
    VideoPostPtr vp(0);
    vp->SetName(String(had));
    Reader r(b);
    ASSERT_TRUE(r.OfferChunk(*vp.vp));
    EXPECT_EQ(vp->GetType(), 1001049);
    // An empty name counts as no name and is filled from the file, while "Mine" is kept. The
    // stored name must still be consumed in that case, which the position check below confirms.
    EXPECT_TRUE(vp->GetName() == String(*had ? had : "Stored"));
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(VideoPost, GiSettingsOfOlderFilesAreConverted) {
  RootVideoPost list;
  list.Append(BaseVideoPost::Alloc(VIDEOPOST_GI));
  // This refers to the container inside the list's node, so values set through it go into the next
  // write, including the second one further down.
  BaseContainer& bc = *list.GetFirst()->GetDataInstance();
  bc.SetInt32(1100, 6017);
  bc.SetInt32(4000, 32);
  bc.SetInt32(3200, 6076);
  const Bytes bytes = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(list.Write(&hf)); });

  RootVideoPost back;
  // The bytes come from the current writer; it is the version 13000 given here that makes the
  // reader treat the settings as old.
  Reader r(bytes, 13000);
  ASSERT_TRUE(r.OfferChunk(back));
  ASSERT_NE(back.GetFirst(), nullptr);
  const BaseContainer& read = *back.GetFirst()->GetDataInstance();
  EXPECT_EQ(read.GetInt32(1202), 6040);
  EXPECT_EQ(read.GetInt32(1205), 6047);
  // The single old value 32 from 4000 ends up in two places, 2000 and 2430.
  EXPECT_EQ(read.GetInt32(2000), 32);
  EXPECT_EQ(read.GetInt32(2430), 32);
  EXPECT_FALSE(read.GetBool(2030));
  EXPECT_TRUE(read.GetBool(2400));
  // The old choice 6076 is replaced by 6072, and 3221 receives 0.125.
  EXPECT_EQ(read.GetInt32(3200), 6072);
  EXPECT_EQ(read.GetFloat(3221), 0.125);

  // A container without the layout mark starts again from the defaults.
  bc.RemoveData(GI_FORMAT_MARK);
  // The 5 is planted to prove the reset: if the container were kept, the read would return 5 and
  // not the default 64.
  bc.SetInt32(2000, 5);
  const Bytes unmarked = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(list.Write(&hf)); });
  RootVideoPost fresh;
  // The version is a recent one this time, so the reset follows from the missing mark and not from
  // the file's age.
  Reader r2(unmarked, 20000);
  ASSERT_TRUE(r2.OfferChunk(fresh));
  EXPECT_EQ(fresh.GetFirst()->GetDataInstance()->GetInt32(2000), 64);
  EXPECT_EQ(fresh.GetFirst()->GetDataInstance()->GetInt32(GI_FORMAT_MARK), GI_FORMAT_CURRENT);
}

TEST(Multipass, NodeAndListRoundTrip) {
  RootMultipass list;
  MultipassObject* pass = MultipassObject::Alloc();
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->GetDataInstance()->GetInt32(1002), 1);
  pass->GetExtraContainer()->SetString(4, String("depth"));
  list.Append(pass);
  const Bytes first = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(list.Write(&hf)); });
  // The id 300001048 appears twice: once as the chunk of the node in the list, and once inside
  // that node, after the base chunks.
  EXPECT_EQ(ChunkTree(first),
            (std::vector<std::pair<int, Int32>>{
                {0, 110100}, {1, 300001048}, {2, 110050}, {2, 110069}, {2, 300001048}}));
  RootMultipass back;
  Reader r(first);
  ASSERT_TRUE(r.OfferChunk(back));
  ASSERT_NE(back.GetFirst(), nullptr);
  EXPECT_TRUE(back.GetFirst()->GetExtraContainer()->GetString(4) == String("depth"));
  EXPECT_TRUE(
      hfbytes::SameBytes(first, WriteItems([&](HyperFile& hf) { EXPECT_TRUE(back.Write(&hf)); })));
}

TEST(VideoPost, ListReadStopsCleanlyOnABrokenNode) {
  // A node chunk whose body is cut off: the list reports the failure and keeps what it read.
  RootVideoPost list;
  list.Append(BaseVideoPost::Alloc(1001049));
  Bytes bytes = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(list.Write(&hf)); });
  // The last two bytes are the end markers of the list and the node. Removing twelve therefore
  // cuts into the node's content as well.
  bytes.resize(bytes.size() - 12);
  RootVideoPost back;
  Reader r(bytes);
  r.OfferChunk(back);
  // The test relies on the file's error alone and leaves the result of the read unchecked, so
  // callers should look at the error too.
  EXPECT_NE(r.hf.GetError(), 0);
}

}  // namespace
}  // namespace docset
