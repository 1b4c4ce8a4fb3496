// Render settings: the defaults and their order, the file form of a new node, round trips,
// parameter handling and damaged input.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_colorprofile.h"
#include "c4d_customdatatype.h"
#include "c4d_link.h"
#include "c4d_renderdata.h"
#include "c4d_renderdata_defaults.h"
#include "docset_fixture.h"

namespace docset {
namespace {

// Checks RenderData against a complete list of its default settings, then through writing,
// reading, cloning and parameter changes. The golden list serves both a new node and one read back
// from a file, while full nodes are compared by writing them a second time. Hand-built chunks
// cover damaged lists and the older settings layout. That layout is taken through OfferChunk with
// a file version below 7500, and it turns plain settings into a node name and video posts.
constexpr double kPi = 3.14159265358979323846;

// These two extend the fixture's golden helpers with a default-constructed time and an empty file
// name.
Golden T(Int32 id) { return {id, GeData(BaseTime())}; }
Golden N(Int32 id) { return {id, GeData(Filename())}; }

// The colour profile type's built-in profile 664, "sRGB IEC61966-2.1".
GeData SrgbProfile() {
  // The profile has to be changed inside the GeData, so the code asks the value for a pointer to
  // its content and returns the value afterwards. A null pointer fails the expectation without
  // being dereferenced.
  GeData value = GeData::OfType(CUSTOMDATATYPE_COLORPROFILE);
  auto* profile = static_cast<ColorProfileData*>(value.GetValuePointer(CUSTOMDATATYPE_COLORPROFILE));
  EXPECT_TRUE(profile && profile->SetBuiltInProfile(664));
  return value;
}

// The defaults in their stored order; 10003 is an empty node link list.
std::vector<Golden> RenderDataGolden() {
  // Entry 5702 is a container within the container. Its single entry has to match as well for the
  // two values to compare equal.
  BaseContainer sub5702;
  sub5702.SetInt32(10024, 353);
  return {
      B(6014, true),
      F(5008, 1280),
      F(5009, 720),
      F(6004, 72),
      F(6006, 16.0 / 9.0),
      B(6002, false),
      F(6008, 1),
      I(5001, 3),
      I(5300, 0),
      I(5002, 1),
      B(6016, true),
      B(6017, true),
      B(6018, true),
      B(6019, true),
      B(6020, false),
      B(6021, false),
      I(5007, 2),
      I(5010, 0),
      F(5011, 320),
      F(5012, 240),
      F(5013, 1),
      F(5014, 1),
      I(5016, 1),
      I(5081, 1),
      T(5017),
      T(5018),
      I(5019, 0),
      F(5020, 30),
      B(5021, false),
      B(5022, true),
      B(5024, true),
      I(5025, 15),
      I(5026, 15),
      F(5027, 0.001),
      F(5028, 0.5),
      F(28508, 2),
      F(28509, 2),
      B(28510, false),
      V(5029, 0, 0, 0),
      V(5059, 1, 1, 1),
      B(5060, false),
      F(5061, 1),
      F(5062, 0),
      I(5063, 5),
      B(5030, true),
      B(5064, true),
      B(5032, true),
      I(5033, 1100),
      I(5035, 0),
      B(5076, true),
      I(5077, 0),
      B(5036, false),
      B(5038, false),
      B(5039, false),
      I(5040, 0),
      I(5065, 320),
      I(5066, 240),
      N(5041),
      N(5042),
      I(5043, 36),
      F(5044, 0),
      F(5045, 2 * kPi),
      I(5046, 19),
      F(5047, kPi / 2),
      F(5048, -kPi / 2),
      B(5050, true),
      B(5051, true),
      B(5052, true),
      B(5079, false),
      B(5080, false),
      I(5053, 0),
      F(5056, 1),
      I(10022, 72),
      B(5069, true),
      F(5071, 0.1),
      F(5078, 0.5),
      I(5070, 0),
      I(5072, 0),
      I(5073, 2),
      B(5074, true),
      B(5082, false),
      B(5075, true),
      B(5200, true),
      B(5201, true),
      B(5606, false),
      B(5211, false),
      B(5212, false),
      B(5202, false),
      I(5203, 1106),
      I(5205, 0),
      N(5206),
      I(5207, 1),
      I(5208, 2),
      I(5210, 1),
      B(5401, true),
      B(5301, false),
      F(5603, 1),
      B(5604, true),
      B(6023, false),
      B(6024, true),
      F(5502, 128),
      B(6013, true),
      B(6012, true),
      B(7002, true),
      I(7000, 64),
      I(7001, 64),
      I(7003, 0),
      B(7004, false),
      I(7005, 0),
      I(7006, 0),
      I(7007, 0),
      I(7008, 0),
      I(6003, 0),
      I(6005, 1),
      {28507, SrgbProfile()},
      {5204, GeData(BaseContainer())},
      {5702, GeData(sub5702)},
      B(8000, false),
      B(8018, false),
      I(8001, 2),
      I(8023, 1),
      I(8002, 0),
      I(8003, 0),
      I(8004, 2),
      I(8007, 0),
      I(8005, 4),
      I(8006, 0),
      B(8013, false),
      V(8014, 1, 0, 0),
      V(8015, 0, 1, 0),
      B(8009, false),
      B(8011, false),
      B(8010, false),
      B(8012, false),
      I(8017, 0),
      I(8021, 1),
      I(8022, 0),
      B(8500, false),
      B(8501, false),
      B(8502, false),
      B(9000, true),
      B(9001, true),
      B(9002, true),
      B(9003, false),
      B(9004, true),
      I(10002, 1),
      {10003, GeData::OfType(CUSTOMDATATYPE_NODELINKLIST)},
      B(10004, false),
      B(10006, false),
      B(10007, true),
      B(10008, false),
      B(10011, true),
      B(10012, true),
      B(10013, true),
      B(10015, true),
      B(10000, false),
      {10001, GeData(BaseLink())},
  };
}

TEST(RenderData, NewNodeHoldsTheDefaultsInFileOrder) {
  RenderData rd;
  // Entries are compared by position, and the slot after the last one must be empty. Adding,
  // dropping or moving a default therefore fails here and needs the same change in the golden
  // list.
  EXPECT_TRUE(SameEntries(*rd.GetDataInstance(), RenderDataGolden()));
  EXPECT_EQ(rd.GetType(), 110304);
  EXPECT_TRUE(rd.IsInstanceOf(110304));
  EXPECT_TRUE(rd.IsInstanceOf(110050));
  EXPECT_EQ(rd.GetFirstVideoPost(), nullptr);
  // The child list exists even while the node has no children, unlike the first video post, which
  // is null until one is made.
  EXPECT_NE(rd.GetChildList(), nullptr);
}

// Chunk ids at the top level of a node's written body, in order.
std::vector<Int32> TopLevelChunks(const Bytes& items) {
  std::vector<Int32> ids;
  auto walked = hfbytes::Walk(items, 0, false);
  int depth = 0;
  for (const auto& item : walked) {
    if (item.tag == 1) {
      // Containers are chunks of their own (132); only node chunks are of interest here.
      if (depth == 1 && hfbytes::LoadBE(items, item.offset + 1, 4) != 132)
        ids.push_back(Int32(hfbytes::LoadBE(items, item.offset + 1, 4)));
      // Containers are left out of the result but still counted here. Their end markers lower the
      // depth below, so skipping the increment would put later siblings at the wrong level.
      ++depth;
    } else if (item.tag == 2) {
      --depth;
    }
  }
  return ids;
}

TEST(RenderData, NewNodeWritesBaseChunksAndAnEmptyExtraContainer) {
  RenderData rd;
  const Bytes bytes = WriteNode(rd, 110304);
  // A node without children, video posts or multipasses writes no list chunks. The extra
  // container's chunk is written even when it is empty.
  EXPECT_EQ(TopLevelChunks(bytes), (std::vector<Int32>{110050, 110069, 300001047}));

  RenderData back;
  Reader r(bytes);
  ASSERT_TRUE(r.ReadNode(back));
  EXPECT_TRUE(SameEntries(*back.GetDataInstance(), RenderDataGolden()));
  EXPECT_EQ(back.GetExtraContainer()->GetIndexId(0), -1);
}

TEST(RenderData, FullNodeRoundTripsByteForByte) {
  RenderData rd;
  rd.SetName(String("Final"));
  rd.GetExtraContainer()->SetInt32(7, 77);
  // Setting this parameter is what creates the video post. The two calls use different ids, so two
  // nodes result, in call order.
  rd.SetParameter(RDATA_VIDEOPOST_CREATE, GeData(Int32(1021096)));
  rd.SetParameter(RDATA_VIDEOPOST_CREATE, GeData(Int32(1001007)));
  rd.AppendMultipass(MultipassObject::Alloc());
  RenderData* child = RenderData::Alloc();
  child->SetName(String("Child"));
  child->InsertUnderLast(&rd);

  const Bytes first = WriteNode(rd, 110304);
  // Compared with a new node there are three more chunks: 110100 for the child, 110130 for the
  // video posts and 300001049 for the multipass. They stand between the base chunks and the extra
  // container, which stays last.
  EXPECT_EQ(TopLevelChunks(first),
            (std::vector<Int32>{110050, 110069, 110100, 110130, 300001049, 300001047}));
  RenderData back;
  Reader r(first, 20000);  // a current file: no settings of older layouts to convert
  ASSERT_TRUE(r.ReadNode(back));
  EXPECT_EQ(r.hf.GetError(), 0);
  ASSERT_NE(back.GetDown(), nullptr);
  EXPECT_TRUE(back.GetDown()->GetName() == String("Child"));
  ASSERT_NE(back.GetFirstVideoPost(), nullptr);
  EXPECT_EQ(back.GetFirstVideoPost()->GetType(), 1021096);
  // The node data is not just a leftover of creation: reading must build it again for a type that
  // has it.
  EXPECT_NE(back.GetFirstVideoPost()->GetNodeData(), nullptr);
  ASSERT_NE(back.GetFirstMultipass(), nullptr);
  // The second write covers what the checks above leave out, such as the second video post, the
  // multipass and the extra container's 77.
  EXPECT_TRUE(hfbytes::SameBytes(first, WriteNode(back, 110304)));
}

TEST(RenderData, CloneCopiesListsAndChildren) {
  RenderData rd;
  rd.SetParameter(RDATA_VIDEOPOST_CREATE, GeData(Int32(1023342)));
  rd.GetExtraContainer()->SetFloat(3, 0.5);
  RenderData::Alloc()->InsertUnderLast(&rd);

  // Flags of 0 give the deep copy: video posts, extra container and children all come along. The
  // clone belongs to the caller, who releases it with FreeListNode.
  GeListNode* clone = rd.GetClone(0, nullptr);
  ASSERT_NE(clone, nullptr);
  auto* c = static_cast<RenderData*>(clone);
  ASSERT_NE(c->GetFirstVideoPost(), nullptr);
  EXPECT_EQ(c->GetFirstVideoPost()->GetType(), 1023342);
  EXPECT_EQ(c->GetExtraContainer()->GetFloat(3), 0.5);
  EXPECT_NE(c->GetDown(), nullptr);
  FreeListNode(clone);

  // With this flag the children stay behind, so the copy of a node that has one reports no child.
  clone = rd.GetClone(COPYFLAGS_LIST_CLONE, nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(static_cast<RenderData*>(clone)->GetDown(), nullptr);
  FreeListNode(clone);
}

TEST(RenderData, FrameRateSnapsToWholeRatesExceptTheKnownFractions) {
  // Most rates go to a whole number: 59.94 becomes 60 and 12.95 becomes 13, while 24.5 goes down
  // to 24. The rates 23.976 and 29.97 are kept, and so is 25.0005, which lies very close to a
  // whole rate.
  const struct {
    double in, out;
  } cases[] = {{24.5, 24.0},  {23.976, 23.976}, {29.97, 29.97}, {25.0005, 25.0005},
               {59.94, 60.0}, {30.0, 30.0},     {12.95, 13.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    RenderData rd;
    EXPECT_TRUE(rd.SetParameter(RDATA_FRAMERATE, GeData(Float(c.in))));
    EXPECT_DOUBLE_EQ(rd.GetDataInstance()->GetFloat(RDATA_FRAMERATE), c.out);
  }
}

TEST(RenderData, VideoPostIdMakesOneNodeAndReenablesAnExistingOne) {
  RenderData rd;
  // The ids 0 and 1 stand for no video post, so neither may leave a node in the list.
  rd.SetParameter(RDATA_VIDEOPOST_CREATE, GeData(Int32(0)));
  rd.SetParameter(RDATA_VIDEOPOST_CREATE, GeData(Int32(1)));
  EXPECT_EQ(rd.GetFirstVideoPost(), nullptr);

  rd.SetParameter(RDATA_VIDEOPOST_CREATE, GeData(Int32(1001049)));
  BaseVideoPost* vp = rd.GetFirstVideoPost();
  ASSERT_NE(vp, nullptr);
  // Bit 1 is set along with the disabled flag as a witness: enabling the node again must clear the
  // flag and leave other bits alone.
  vp->SetBit(VIDEOPOST_FLAG_DISABLED | 1);
  rd.SetParameter(RDATA_VIDEOPOST_CREATE, GeData(Int32(1001049)));
  // The same pointer and no successor show that the existing node was reused. A second node of
  // this type would appear as its successor or take its place.
  EXPECT_EQ(rd.GetFirstVideoPost(), vp);
  EXPECT_EQ(vp->GetNext(), nullptr);
  EXPECT_FALSE(vp->GetBit(VIDEOPOST_FLAG_DISABLED));
  EXPECT_TRUE(vp->GetBit(1));
  EXPECT_EQ(rd.GetDataInstance()->GetInt32(RDATA_VIDEOPOST_CREATE), 1001049);
}

// A node body holding one chunk with the given content, then the closing end.
Bytes NodeWith(const std::function<void(Bytes&)>& content) {
  // Only the outer chunk is closed here, so the callback must close each chunk it opens or the
  // nesting goes wrong.
  Bytes b;
  ChunkStart(b, 110304, 0);
  content(b);
  ChunkEnd(b);
  return b;
}

TEST(RenderData, ListChunksAcceptEmptyBodiesAndRejectStrayTags) {
  {
    SCOPED_TRACE("110130 holding only its end");
    RenderData rd;
    Reader r(NodeWith([](Bytes& b) {
      ChunkStart(b, CHUNK_RENDERDATA_VIDEOPOSTS, 0);
      ChunkEnd(b);
    }));
    EXPECT_TRUE(r.ReadNode(rd));
    EXPECT_EQ(r.hf.GetError(), 0);
    EXPECT_EQ(rd.GetFirstVideoPost(), nullptr);
    EXPECT_TRUE(r.AtEnd());
  }
  {
    SCOPED_TRACE("a value where the list's chunk belongs");
    RenderData rd;
    Reader r(NodeWith([](Bytes& b) {
      ChunkStart(b, CHUNK_RENDERDATA_VIDEOPOSTS, 0);
      Int32Item(b, 5);
      ChunkEnd(b);
    }));
    // The stray Int32 makes the whole node read fail and sets the format error, in contrast to the
    // unknown chunk below, which is passed over.
    EXPECT_FALSE(r.ReadNode(rd));
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT);
  }
  {
    SCOPED_TRACE("an unexpected chunk inside 110130 is skipped in step");
    RenderData rd;
    Reader r(NodeWith([](Bytes& b) {
      ChunkStart(b, CHUNK_RENDERDATA_VIDEOPOSTS, 0);
      ChunkStart(b, 4711, 0);
      Int32Item(b, 5);
      ChunkEnd(b);
      ChunkEnd(b);
      // This sibling comes after the list. It can be read cleanly only if skipping 4711 consumed
      // its Int32 and its end marker and nothing more.
      ChunkStart(b, 4712, 0);
      ChunkEnd(b);
    }));
    EXPECT_TRUE(r.ReadNode(rd));
    EXPECT_EQ(r.hf.GetError(), 0);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(RenderData, VideoPostChunkOfFileFormat7500AndLaterIsLeftToTheCaller) {
  RenderData rd;
  Bytes b;
  ChunkStart(b, 110304, 1);
  ChunkEnd(b);
  // The file version decides, not the id: with version 7000 the later tests get this same chunk id
  // accepted.
  Reader r(b, 7500);
  EXPECT_FALSE(r.OfferChunk(rd));
}

// Chunk 110304 as files before format 7500 hold it: the settings container at the given level.
Bytes LegacySettingsChunk(const BaseContainer& bc, Int32 level) {
  Bytes b;
  ChunkStart(b, 110304, level);
  // The container is serialised into its own buffer and spliced in between the header and the end
  // marker, so its bytes come from the real writer and not from a hand-made copy.
  const Bytes container = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(hf.WriteContainer(bc)); });
  b.insert(b.end(), container.begin(), container.end());
  ChunkEnd(b);
  return b;
}

TEST(RenderData, OldSettingsChunkBecomesNameAndVideoPosts) {
  BaseContainer old;
  old.SetString(RDATA_NAME_LEGACY, String("Old"));
  old.SetInt32(5002, 7);
  old.SetInt32(5001, 2);
  old.SetBool(5030, true);
  old.SetVector(5059, Vector(1, 2, 3));
  old.SetInt32(5053, 3);
  old.SetFloat(5062, 0.5);
  old.SetFilename(5042, Filename("movie.avi"));
  RenderData rd;
  // Level 1 together with version 7000 selects the conversion of settings into video posts.
  Reader r(LegacySettingsChunk(old, 1), 7000);
  ASSERT_TRUE(r.OfferChunk(rd));
  EXPECT_TRUE(rd.GetName() == String("Old"));
  // The old 7 is not carried over as it stands; the converted setting reads 2.
  EXPECT_EQ(rd.GetDataInstance()->GetInt32(5002), 2);

  std::vector<Int32> types;
  for (BaseVideoPost* vp = rd.GetFirstVideoPost(); vp; vp = vp->GetNext())
    types.push_back(vp->GetType());
  // The order matters as well as the types. This is an ASSERT because the lines below dereference
  // the first node and its successor.
  ASSERT_EQ(types, (std::vector<Int32>{1001009, 1001010, 1001015}));
  const BaseContainer& lens = *rd.GetFirstVideoPost()->GetDataInstance();
  EXPECT_TRUE(lens.GetBool(1000));
  EXPECT_TRUE(lens.GetBool(1001));
  // The vector stored under 5059 was (1, 2, 3), so a y of 2.0 shows it reached the first video
  // post. In the same way the 0.5 from 5062 turns up in the second one as 1002.
  EXPECT_EQ(lens.GetVector(1005).y, 2.0);
  EXPECT_EQ(lens.GetInt32(1007), 6);
  const BaseContainer& motion = *rd.GetFirstVideoPost()->GetNext()->GetDataInstance();
  EXPECT_EQ(motion.GetInt32(1000), 2);
  EXPECT_EQ(motion.GetFloat(1002), 0.5);

  // Level 2 and above carries no video posts of its own.
  RenderData rd2;
  Reader r2(LegacySettingsChunk(old, 2), 7000);
  ASSERT_TRUE(r2.OfferChunk(rd2));
  EXPECT_EQ(rd2.GetFirstVideoPost(), nullptr);
}

TEST(RenderData, OldSampleCountStaysInRange) {
  const struct {
    Int32 stored, expected;
  } cases[] = {{100, 171}, {-50, 1}, {0, 1}, {2147483647, 10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    BaseContainer old;
    old.SetBool(5100, true);
    old.SetBool(5126, true);
    old.SetInt32(5128, c.stored);
    RenderData rd;
    Reader r(LegacySettingsChunk(old, 2), 7000);
    ASSERT_TRUE(r.OfferChunk(rd));
    const BaseContainer& bc = *rd.GetDataInstance();
    EXPECT_EQ(bc.GetInt32(5128), c.expected);
    EXPECT_EQ(bc.GetFloat(5129), 0.0);
    EXPECT_EQ(bc.GetInt32(5131), 1);
  }
}

}  // namespace
}  // namespace docset
