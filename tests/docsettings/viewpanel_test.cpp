// View panels and views: the standard views, view defaults, the preferences chunk, round trips
// and damaged input.
#include <gtest/gtest.h>

#include "c4d_viewpanel.h"
#include "docset_fixture.h"

namespace docset {
namespace {


// The camera projection tells which standard step made a view.
Int32 Projection(const BaseDraw* view) {
  // The -1 is what comes back when the camera's container has no projection entry. With 0 as the
  // fallback a missing entry would pass for the perspective view, whose projection is 0.
  return view->GetEditorCamera()->GetDataInstance()->GetInt32(CAMERA_PROJECTION, -1);
}

// Asking for a view by index can change the panel: every row with an index other than -1 ends with
// four views. New views go in front of those already there, so with one old view present the
// standard view with projection 4 sits at index 2 and the old one at index 3.
TEST(ViewPanel, StandardViewsAreMadeOnDemand) {
  struct Case {
    const char* what;
    Int32 present;  // views the panel holds before (named "old")
    Int32 index;
    Int32 expectedProjection;  // -2: null expected; -1: an old view
    Int32 countAfter;
  };
  // The index is clamped against the filled list, not the empty one. On an empty panel, index 7
  // first yields four views with projections 0, 6, 3, 4, then becomes 3 and selects projection 4;
  // -5 becomes 0. Only -1 is exempt: it adds nothing, so an empty panel answers null.
  const Case cases[] = {
      {"-1 on an empty panel makes nothing", 0, -1, -2, 0},
      {"0 on an empty panel: the perspective view", 0, 0, 0, 4},
      {"beyond 3 is clamped to the last", 0, 7, 4, 4},
      {"below -1 is clamped to the first", 0, -5, 0, 4},
      {"one view present: three are added in front", 1, 2, 4, 4},
      {"one view present: it ends up last", 1, 3, -1, 4},
      {"a full panel gets nothing new", 4, 1, -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a panel of its own, because the lookup leaves its added views behind and
    // would change the starting count of the next row.
    ViewPanel panel;
    for (Int32 i = 0; i < c.present; ++i) {
      BaseDraw* old = BaseDraw::Alloc();
      old->SetName(String("old"));
      panel.GetViewList()->Append(old);
    }
    // The lookup has to come before the count check, since the count is expected to show what the
    // lookup added.
    BaseDraw* view = panel.GetBaseDraw(c.index);
    EXPECT_EQ(panel.GetViewList()->GetCount(), c.countAfter);
    if (c.expectedProjection == -2) {
      EXPECT_EQ(view, nullptr);
    } else if (c.expectedProjection == -1) {
      // ASSERT leaves the test function on failure, so a null view is not dereferenced below. It
      // also means the remaining rows are not run.
      ASSERT_NE(view, nullptr);
      EXPECT_TRUE(view->GetName() == String("old"));
    } else {
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(Projection(view), c.expectedProjection);
    }
  }

  // Order from first to last, and what each step sets.
  ViewPanel panel;
  // Called only for its effect of filling the empty panel; the returned view is not needed.
  panel.GetBaseDraw(0);
  std::vector<Int32> order;
  for (BaseDraw* v = panel.GetViewList()->GetFirst(); v; v = v->GetNext())
    order.push_back(Projection(v));
  EXPECT_EQ(order, (std::vector<Int32>{0, 6, 3, 4}));
  const BaseDraw* perspective = panel.GetViewList()->GetFirst();
  EXPECT_EQ(perspective->GetEditorCamera()->GetDataInstance()->GetFloat(CAMERA_FOCAL_LENGTH), 36.0);
  EXPECT_EQ(perspective->GetDataInstance()->GetInt32(1003), 0);
  // Three steps from the first view reach the fourth and last one. This relies on the list holding
  // exactly the four views compared above.
  const BaseDraw* last = perspective->GetNext()->GetNext()->GetNext();
  EXPECT_EQ(last->GetDataInstance()->GetInt32(1042), 1);
  EXPECT_EQ(last->GetEditorCamera()->GetDataInstance()->GetFloat(CAMERA_ZOOM), 1.0);
}

TEST(BaseDraw, NewViewHoldsItsDefaults) {
  BaseDraw* view = BaseDraw::Alloc();
  ASSERT_NE(view, nullptr);
  // The value of 1066 is 0.1 rounded to single precision and then held as a double. Writing plain
  // 0.1 here would give a different number.
  std::vector<Golden> golden = {B(1019, true),
                                B(1020, false),
                                B(1021, false),
                                B(1007, true),
                                B(1022, true),
                                F(1023, 0.8),
                                F(1024, 0.9),
                                F(1028, 1),
                                B(1029, true),
                                I(1078, 1),
                                I(1038, 10),
                                F(1037, 0),
                                B(1044, false),
                                B(1045, false),
                                F(1046, 1),
                                F(1047, 0.5),
                                F(1048, 1),
                                B(1049, true),
                                B(1050, true),
                                F(1051, 0),
                                F(1064, 0.75),
                                B(1081, false),
                                F(1052, 100),
                                I(1053, 100),
                                I(1054, 10),
                                I(1056, 1),
                                B(1058, true),
                                B(1059, false),
                                B(1060, false),
                                B(1061, false),
                                B(1062, true),
                                B(1079, true),
                                B(3026, true),
                                B(3028, true),
                                B(1065, true),
                                V(1067, 0, 0, 0),
                                F(1066, 0.10000000149011612),
                                B(1068, false),
                                B(1070, false),
                                B(1071, false),
                                B(1072, false),
                                B(1080, true),
                                F(2003, 0.4),
                                F(2004, 1),
                                V(2002, 0.8, 0.8, 0.8),
                                V(2007, 1, 0.67, 0.1),
                                V(2001, 0.2, 0.2, 0.2)};
  // These ids share the value true but do not form a closed range: 3006 and 3013 are absent, and
  // 3027 stands between 3005 and 3007. A counting loop from 3001 to 3022 would therefore expect
  // the wrong entries.
  for (Int32 id : {3001, 3002, 3003, 3004, 3005, 3027, 3007, 3008, 3009, 3010, 3011,
                   3012, 3014, 3015, 3016, 3017, 3018, 3019, 3020, 3021, 3022})
    golden.push_back(B(id, true));
  const std::vector<Golden> tail = {
      B(3023, false),   B(3024, false),   B(3025, false), B(3031, true), B(3029, true),
      B(3032, true),    I(6000, 1),       I(6021, 2),     I(6025, 0),    I(6024, 4),
      V(6022, 1, 0, 0), V(6023, 0, 1, 0), I(6041, 0),     I(6031, 0),    I(6097, 0),
      I(6098, 1),       I(6091, 0)};
  golden.insert(golden.end(), tail.begin(), tail.end());
  EXPECT_TRUE(SameEntries(*view->GetDataInstance(), golden));

  const EditorCamera* camera = view->GetEditorCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetType(), 5103);
  EXPECT_EQ(camera->GetAbsPos().x, 600.0001);
  EXPECT_EQ(camera->GetAbsPos().z, -600.0);
  // This is -20 degrees in radians: -20 * pi / 180 = -0.3490658503988659.
  EXPECT_EQ(camera->GetAbsRot().y, -0.3490658503988659);
  EXPECT_TRUE(camera->GetDataInstance()->GetBool(CAMERA_EDITOR_MARK));
  // Until another camera is set, the view's scene camera is its own editor camera, the same object
  // and not an equal copy.
  EXPECT_EQ(view->GetSceneCamera(), camera);
  // This view was never put into a panel's list, so the test has to free it itself, through a
  // variable of the base node type.
  GeListNode* node = view;
  FreeListNode(node);
}

TEST(BaseDrawPref, ChunkHoldsTheDefaultsAtTheirPlaces) {
  const BaseDrawPref prefs;
  const Bytes bytes = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(prefs.Write(&hf)); });
  // The walk lists the chunk start as item 0 and the chunk end as item 39, so items[v] is value v
  // when values are counted from 1. The index arithmetic below depends on that.
  const auto items = hfbytes::Walk(bytes, 0, false);
  // Chunk start, 38 values, chunk end.
  ASSERT_EQ(items.size(), 40u);
  // A chunk start is one tag byte, four bytes of id and four bytes of level, high byte first. That
  // puts the id at offset 1 and the level at offset 5.
  EXPECT_EQ(hfbytes::LoadBE(bytes, items[0].offset + 1, 4), 110008);
  EXPECT_EQ(hfbytes::LoadBE(bytes, items[0].offset + 5, 4), 12);
  const char* expectedTags = "BBBIIBBBBBBRRRRFBVBIIIBIIRRRRRRBRRRRBB";
  // The eight bytes after the tag are gathered into an integer and their bits copied into a
  // double. Using memcpy avoids reading the integer through a pointer of another type, which C++
  // leaves undefined.
  auto real = [&](std::size_t value) {
    double d;
    const std::uint64_t bits = std::uint64_t(hfbytes::LoadBE(bytes, items[value].offset + 1, 8));
    std::memcpy(&d, &bits, 8);
    return d;
  };
  for (std::size_t v = 1; v <= 38; ++v) {
    const char kind = expectedTags[v - 1];
    const int tag = items[v].tag;
    // V has no test of its own and takes the final 23. A mistyped letter in the string would end
    // up there as well.
    const int want = kind == 'B'   ? 21
                     : kind == 'I' ? 15
                     : kind == 'R' ? 19
                     : kind == 'F' ? 131
                                   : 23;
    EXPECT_EQ(tag, want) << "value " << v;
  }
  EXPECT_EQ(real(14), 800.0);
  EXPECT_EQ(real(15), 600.0);
  // One member, r5, is written six times in a row, so all six places hold its default 2.0.
  for (std::size_t v = 26; v <= 31; ++v) EXPECT_EQ(real(v), 2.0) << v;
  // Cuts out value 18 with its tag, from its own start up to the start of value 19. Comparing it
  // with a freshly written vector spares the test from knowing how a vector is laid out.
  const Bytes direction(bytes.begin() + std::ptrdiff_t(items[18].offset),
                        bytes.begin() + std::ptrdiff_t(items[19].offset));
  EXPECT_TRUE(hfbytes::SameBytes(
      WriteItems([](HyperFile& hf) { hf.WriteVector(Vector(-0.258819, 0.0, -0.9659258)); }),
      direction));
  EXPECT_EQ(items[39].tag, 2);
}

TEST(BaseDrawPref, ReadTakesWhatTheLevelHolds) {
  BaseDrawPref stored;
  // Every value set here differs from its default, for example 9 against 3 for i3 and false
  // against true for b13. Otherwise a value that was read could not be told from one that was
  // skipped.
  stored.b1 = true;
  stored.r3 = 1024.0;
  stored.direction = Vector(0, 0, 1);
  stored.b10 = false;
  stored.i3 = 9;
  stored.i4 = 11;
  stored.r5 = 4.0;
  stored.r9 = 0.75;
  stored.b13 = false;
  const Bytes full = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(stored.Write(&hf)); });

  // The same values under lower levels: a level reads only its groups, the rest is skipped.
  const struct {
    // Each flag says whether the stored value is expected at that level; where it is false, the
    // default must survive.
    Int32 level;
    bool direction, i3, i4, r5, r9, b13;
  } cases[] = {{0, false, false, false, false, false, false},
               {3, true, false, false, false, false, false},
               {7, true, true, true, false, false, false},
               {12, true, true, true, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Bytes bytes = full;
    // The tag takes byte 0, the id bytes 1 to 4 and the level bytes 5 to 8. Patching one byte is
    // enough because the written level, 12, and all levels in the table fit into it.
    bytes[8] = std::uint8_t(c.level);  // low byte of the level in the chunk header
    bytes.push_back(15);               // an Int32 after the chunk must still be next
    PutBE(bytes, 77, 4);
    BaseDrawPref p;
    // Starts opposite to the default, which is true. Levels 0 and 3 must leave it false, while 7
    // and 12 must turn it on.
    p.b10 = false;
    Reader r(bytes);
    Int32 id = 0, level = 0;
    // The header is consumed here, before Read, which expects the stream to stand at the first
    // value and gets id and level as arguments.
    ASSERT_TRUE(r.ReadHeader(id, level));
    ASSERT_TRUE(p.Read(&r.hf, id, level));
    // These two have no flag in the table because they are read at every level, even 0.
    EXPECT_TRUE(p.b1);
    EXPECT_EQ(p.r3, 1024.0);
    EXPECT_EQ(p.direction.z, c.direction ? 1.0 : -0.9659258);
    // Stored false, read as on from level 4 on; below it the flag is not read at all.
    EXPECT_EQ(p.b10, c.level >= 4);
    EXPECT_EQ(p.i3, c.i3 ? 9 : 3);
    EXPECT_EQ(p.i4, c.i4 ? 11 : 5);
    EXPECT_EQ(p.r5, c.r5 ? 4.0 : 2.0);
    EXPECT_EQ(p.r9, c.r9 ? 0.75 : 0.5);
    // Negated because the stored value is false: at level 12 it is read and gives false, below
    // that the default true stays.
    EXPECT_EQ(p.b13, !c.b13);
    Int32 next = 0;
    EXPECT_TRUE(r.hf.ReadInt32(next));
    EXPECT_EQ(next, 77);
  }

  BaseDrawPref p;
  Reader other(full);
  Int32 id = 0, level = 0;
  ASSERT_TRUE(other.ReadHeader(id, level));
  // An id other than the chunk's own is refused, even though the content that follows is intact.
  EXPECT_FALSE(p.Read(&other.hf, id + 1, level));
}

TEST(ViewPanel, NewPanelWritesOnlyItsContainerChunk) {
  ViewPanel panel;
  const Bytes bytes = WriteNode(panel, 110306);
  std::vector<Int32> top;
  int depth = 0;
  for (const auto& item : hfbytes::Walk(bytes, 0, false)) {
    // The depth is raised only for chunk starts, since the right side is not evaluated for other
    // tags. The outer chunk is met at depth 0 and not recorded; its direct children are met at
    // depth 1 and are; deeper ones are passed over.
    if (item.tag == 1 && depth++ == 1)
      top.push_back(Int32(hfbytes::LoadBE(bytes, item.offset + 1, 4)));
    if (item.tag == 2) --depth;
  }
  EXPECT_EQ(top, (std::vector<Int32>{110050, 110069, 110306}));
}

TEST(ViewPanel, PanelWithViewsRoundTripsByteForByte) {
  // Views as a file brings them: their camera settings are the camera's own and are not taken
  // from the view's chunk, so the standard views' camera settings would not come back.
  ViewPanel panel;
  panel.GetPanelContainer()->SetInt32(5, 6);
  // With four views already in the list, the lookup of index 2 below adds no standard views and
  // returns the third one appended.
  for (int i = 0; i < 4; ++i) panel.GetViewList()->Append(BaseDraw::Alloc());
  BaseDraw* view = panel.GetBaseDraw(2);
  ASSERT_NE(view, nullptr);
  view->GetDataInstance()->SetInt32(1003, 2);
  view->GetPrefs().r1 = 12.5;
  view->GetEditorCamera()->SetAbsPos(Vector(1, 2, 3));
  const Bytes first = WriteNode(panel, 110306);

  ViewPanel back;
  Reader r(first);
  ASSERT_TRUE(r.ReadNode(back));
  EXPECT_EQ(r.hf.GetError(), 0);
  ASSERT_EQ(back.GetViewList()->GetCount(), 4);
  BaseDraw* third = back.GetBaseDraw(2);
  // Counted again after the lookup, to show that the panel read back was already full and nothing
  // was added to it.
  EXPECT_EQ(back.GetViewList()->GetCount(), 4);
  EXPECT_EQ(third->GetPrefs().r1, 12.5);
  EXPECT_EQ(third->GetDataInstance()->GetInt32(1003), 2);
  EXPECT_EQ(third->GetEditorCamera()->GetAbsPos().y, 2.0);
  EXPECT_EQ(back.GetPanelContainer()->GetInt32(5), 6);
  // Writing the copy again also covers everything the single checks above leave out.
  EXPECT_TRUE(hfbytes::SameBytes(first, WriteNode(back, 110306)));
}

TEST(BaseDraw, ReadingRestoresCameraPlacementAndSettings) {
  BaseDraw* view = BaseDraw::Alloc();
  view->GetEditorCamera()->SetAbsRot(Vector(0.5, 0, 0));
  view->GetEditorCamera()->GetDataInstance()->SetInt32(CAMERA_PROJECTION, 3);
  const Bytes bytes = WriteNode(*view, 110305);
  BaseDraw* back = BaseDraw::Alloc();
  Reader r(bytes);
  ASSERT_TRUE(r.ReadNode(*back));
  EXPECT_EQ(back->GetEditorCamera()->GetAbsRot().x, 0.5);
  // A side view stays a side view: its projection travels in the view chunk's container.
  EXPECT_EQ(back->GetEditorCamera()->GetDataInstance()->GetInt32(CAMERA_PROJECTION, -1), 3);
  EXPECT_TRUE(hfbytes::SameBytes(bytes, WriteNode(*back, 110305)));
  // Neither view belongs to a list, so both are freed here.
  GeListNode* a = view;
  GeListNode* b = back;
  FreeListNode(a);
  FreeListNode(b);
}

TEST(ViewPanel, DamagedViewListChunks) {
  {
    // The trace text lasts until the end of the enclosing block, which is why each damaged input
    // has its own braces.
    SCOPED_TRACE("a value where the view list belongs");
    Bytes b;
    ChunkStart(b, 110306, 0);
    ChunkStart(b, CHUNK_VIEWPANEL_VIEWS, 0);
    Int32Item(b, 1);
    ChunkEnd(b);
    ChunkEnd(b);
    ViewPanel panel;
    Reader r(b);
    EXPECT_FALSE(r.ReadNode(panel));
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT);
  }
  {
    SCOPED_TRACE("an empty view list chunk and a foreign chunk inside");
    Bytes b;
    ChunkStart(b, 110306, 0);
    ChunkStart(b, CHUNK_VIEWPANEL_VIEWS, 0);
    ChunkEnd(b);
    ChunkStart(b, CHUNK_VIEWPANEL_VIEWS, 0);
    // The unknown chunk is passed over together with its content: reading succeeds and no view
    // results from it.
    ChunkStart(b, 999, 0);
    Int32Item(b, 1);
    ChunkEnd(b);
    ChunkEnd(b);
    ChunkEnd(b);
    // Stands behind the panel's last chunk end. Reading 5 from it afterwards shows that the reader
    // stopped exactly there.
    Int32Item(b, 5);
    ViewPanel panel;
    Reader r(b);
    EXPECT_TRUE(r.ReadNode(panel));
    EXPECT_EQ(r.hf.GetError(), 0);
    EXPECT_EQ(panel.GetViewList()->GetCount(), 0);
    Int32 next = 0;
    EXPECT_TRUE(r.hf.ReadInt32(next));
    EXPECT_EQ(next, 5);
  }
  {
    SCOPED_TRACE("a view cut off inside its list");
    ViewPanel source;
    // Fills the source with the four standard views, so there is view data to cut through.
    source.GetBaseDraw(0);
    Bytes b = WriteNode(source, 110306);
    // Half the bytes are gone, including the end of the outer chunk, so the read cannot complete.
    b.resize(b.size() / 2);
    ViewPanel panel;
    Reader r(b);
    EXPECT_FALSE(r.ReadNode(panel));
    EXPECT_NE(r.hf.GetError(), 0);
  }
}

}  // namespace
}  // namespace docset
