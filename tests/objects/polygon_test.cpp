// Polygon objects: allocation, resizing of the geometry tags together, UVW and normal encodings,
// n-gon lists and edge records, selections in their chunks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "c4d_pointobject.h"
#include "c4d_selectiontag.h"
#include "c4d_vertexcolortag.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// The tests below check polygon objects and the tags that carry their geometry, from allocation
// through resizing to writing and reading back. Most build an object with this helper, fill its
// tags or selections, and compare counts, raw words or file bytes with values worked out by hand.
// The file tests write the node into memory, read it back as a plain BaseObject and go through the
// static or payload accessors, because the node read back is not a PolygonObject. Pointers into
// tag data are fetched again after a step that resizes or converts that data. The returned Owned
// frees the object and its tags at the end of the test.
Owned<PolygonObject> MakePolygonObject(Int32 points, Int32 polygons) {
  return Owned<PolygonObject>(PolygonObject::Alloc(points, polygons));
}

// Zero counts make no tags at all, so the read-only accessors answer null and the counts 0.
// Non-zero counts make both tags with zeroed contents.
TEST(PolygonObject, AllocGivesZeroedPointAndPolygonTags) {
  Owned<PolygonObject> empty = MakePolygonObject(0, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetFirstTag(), nullptr);
  EXPECT_EQ(empty->GetPolygonCount(), 0);
  EXPECT_EQ(empty->GetPolygonsReadOnly(), nullptr);
  EXPECT_EQ(empty->GetPointsReadOnly(), nullptr);

  Owned<PolygonObject> quad = MakePolygonObject(4, 1);
  ASSERT_NE(quad, nullptr);
  ASSERT_EQ(quad->GetPointCount(), 4);
  ASSERT_EQ(quad->GetPolygonCount(), 1);
  for (Int32 i = 0; i < 4; ++i) EXPECT_EQ(quad->GetPointsReadOnly()[i], Vector(0, 0, 0));
  const CPolygon& p = quad->GetPolygonsReadOnly()[0];
  EXPECT_EQ(std::vector<Int32>({p.a, p.b, p.c, p.d}), std::vector<Int32>({0, 0, 0, 0}));
  // The polygon tag was inserted in front of the point tag.
  EXPECT_EQ(quad->GetFirstTag()->GetType(), TAG_POLYGON);
  EXPECT_EQ(quad->GetFirstTag()->GetNext()->GetType(), TAG_POINT);
  for (Int32 id : {Int32(OBJECT_POLYGON), Int32(OBJECT_POINTCHUNK), Int32(NODETYPE_OBJECTBASE)}) EXPECT_TRUE(quad->IsInstanceOf(id));
  EXPECT_EQ(quad->GetChunkType(), OBJECT_POLYGONCHUNK);

  // The Owned has to let go first, otherwise its deleter would free the object a second time. Free
  // takes the pointer by reference and sets it to null, which is why the second call below is
  // harmless.
  PolygonObject* gone = quad.release();
  PolygonObject::Free(gone);
  EXPECT_EQ(gone, nullptr);
  PolygonObject::Free(gone);  // null does nothing
}

// Follows one object through growing, shrinking and emptying. Tags sized per polygon must follow
// the polygon count and tags sized per point the point count, or their indices would no longer
// match the geometry.
TEST(PolygonObject, ResizeMovesPerPolygonAndPerPointTagsTogether) {
  Owned<PolygonObject> o = MakePolygonObject(0, 0);
  ASSERT_TRUE(o->ResizeObject(8, 6));
  UVWTag* uvw1 = o->AddUVWTag();
  UVWTag* uvw2 = o->AddUVWTag();
  ASSERT_NE(uvw1, nullptr);
  ASSERT_NE(uvw2, nullptr);
  EXPECT_EQ(o->GetFirstTag(), uvw2);  // each new UVW tag goes first
  EXPECT_EQ(uvw1->GetCount(), 6);
  auto* normals = dynamic_cast<NormalTag*>(o->MakeTag(TAG_NORMAL));
  auto* map = dynamic_cast<VertexMapTag*>(o->MakeTag(TAG_VERTEXMAP));
  ASSERT_NE(normals, nullptr);
  ASSERT_NE(map, nullptr);
  // AddUVWTag sizes its tag to the 6 polygons by itself; the tags from MakeTag get their counts
  // here, 6 for polygons and 8 for points.
  ASSERT_TRUE(normals->Resize(6));
  ASSERT_TRUE(map->Resize(8));
  // The last point and last polygon are marked, so the growth below shows whether old elements
  // survive up to the end of the old range.
  o->GetPoints()[7] = Vector(1, 2, 3);
  o->GetPolygons()[5] = CPolygon(4, 5, 6, 7);

  ASSERT_TRUE(o->ResizeObjectWithNgons(10, 9, 3));
  EXPECT_EQ(o->GetPointCount(), 10);
  EXPECT_EQ(o->GetPointsReadOnly()[7], Vector(1, 2, 3));
  EXPECT_EQ(o->GetPointsReadOnly()[9], Vector(0, 0, 0));
  EXPECT_EQ(o->GetPolygonsReadOnly()[5].d, 7);
  EXPECT_EQ(uvw1->GetCount(), 9);
  EXPECT_EQ(uvw2->GetCount(), 9);
  // Stored normals are per polygon, vertex maps per point.
  EXPECT_EQ(normals->GetCount(), 9);
  EXPECT_EQ(map->GetCount(), 10);
  EXPECT_EQ(o->GetNgonCount(), 3);
  // Fewer points keep the first ones; growing again adds zero points.
  o->GetPoints()[8] = Vector(4, 5, 6);
  // Point 8, just set to (4, 5, 6), is cut off here. After growing back to 10 it must read as
  // zero, not as the old value.
  ASSERT_TRUE(o->ResizeObject(8, -1));
  EXPECT_EQ(o->GetPointCount(), 8);
  EXPECT_EQ(o->GetPointsReadOnly()[7], Vector(1, 2, 3));
  EXPECT_EQ(map->GetCount(), 8);
  ASSERT_TRUE(o->ResizeObject(10, -1));
  EXPECT_EQ(o->GetPointsReadOnly()[7], Vector(1, 2, 3));
  EXPECT_EQ(o->GetPointsReadOnly()[8], Vector(0, 0, 0));

  // Negative counts leave their part alone; n-gons below 1 free the list.
  ASSERT_TRUE(o->ResizeObjectWithNgons(-1, -1, 2));
  EXPECT_EQ(o->GetNgonCount(), 2);
  // This call names no n-gon count, yet the two n-gons go as well: they refer to polygons, and
  // none are left. The -1 keeps the 10 points.
  ASSERT_TRUE(o->ResizeObject(-1, 0));
  EXPECT_EQ(o->GetPolygonCount(), 0);
  EXPECT_EQ(uvw1->GetCount(), 0);
  EXPECT_EQ(o->GetNgonCount(), 0);
  EXPECT_EQ(o->GetPointCount(), 10);

  // A resize beyond the limits of the file form is refused and changes nothing.
  EXPECT_FALSE(uvw1->Resize(0x7FFFFFFF));
  EXPECT_FALSE(normals->Resize(-1));
  EXPECT_EQ(normals->GetCount(), 0);
}

// Constructed directly instead of through Alloc, the object has the polygon type but no polygon
// payload. The static accessors take any BaseObject, so they must answer false, 0 or null here and
// not rely on the type alone.
TEST(PolygonObject, ObjectWithoutPayloadAnswersEmpty) {
  BaseObject plain(OBJECT_POLYGON);
  EXPECT_FALSE(PolygonObject::ResizeObjectOf(&plain, 4, 1, -1));
  EXPECT_EQ(PolygonObject::GetNgonCountOf(&plain), 0);
  EXPECT_EQ(PolygonObject::GetPhongBreakSelectionOf(&plain), nullptr);
  EXPECT_EQ(PointObject::GetPointCountOf(&plain), 0);
  EXPECT_EQ(PointObject::GetPointsOf(&plain), nullptr);
}

TEST(UVWTag, EncodingsOfTheWorkedValues) {
  struct Case {
    Vector uvw;
    UInt32 word0;
    UInt32 word1;
  };
  // A third component of 0 gives the plain form, two single-precision words; the others here are
  // packed, marked by the lowest bit of word1. Above that bit sit three 5-bit exponents with bias
  // 15, the third component lowest. For (1, -2, 0.5) the fields are 15, 16 and 14, so word1 is 15
  // * 2048 + 16 * 64 + 14 * 2 + 1 = 0x7C1D, and the sign of -2 is bit 15 of word0.
  const Case cases[] = {
      {Vector(0.5, 0.25, 0), 0x3F000000u, 0x3E800000u},          // plain form
      {Vector(0.5, 0.25, 1), 0x00000000u, 0x0000735Fu},          // packed: fields 14, 13, 15
      {Vector(1, -2, 0.5), 0x00008000u, 0x00007C1Du},
      {Vector(250000, -250000, 0), 0x47C35000u, 0xC7C35000u},    // limited to +-100000
      {Vector(0, 1.0000001, 0), 0x00000000u, 0x3F800000u},       // lowest bit of v dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uvw.y);
    const UVWEntry e = UVWTag::EncodeEntry(c.uvw);
    EXPECT_EQ(e.word0, c.word0);
    EXPECT_EQ(e.word1, c.word1);
  }
  // Exact equality holds because all three components are powers of two, whose mantissa bits are
  // zero and lose nothing in the short fields.
  EXPECT_EQ(UVWTag::DecodeEntry(UVWTag::EncodeEntry(Vector(0.5, 0.25, 1))), Vector(0.5, 0.25, 1));
  // The three results fit a sign in the top bit, a two-bit power of ten below it and a step of
  // 0.0002: 0xA005 gives -(5 * 0.0002 * 10) = -0.01, and 0x6064 gives 100 * 0.0002 * 1000 = 20.
  EXPECT_DOUBLE_EQ(UVWTag::DecodeLegacyWord(0xA005), -0.01);
  EXPECT_DOUBLE_EQ(UVWTag::DecodeLegacyWord(0x0001), 0.0002);
  EXPECT_DOUBLE_EQ(UVWTag::DecodeLegacyWord(0x6064), 20.0);
}

// The plain form as the tag's format has it: each component limited to -100000..100000 (a NaN
// has no order and stays), then single precision, the lowest bit of v given to the form flag.
UInt32 PlainWord(Float64 x, bool v) {
  // Both comparisons are false for a NaN, so it passes through. Limiting before the narrowing
  // keeps 1e300 within what a Float32 can hold.
  const Float64 limited = x > 100000.0 ? 100000.0 : x < -100000.0 ? -100000.0 : x;
  const Float32 f = Float32(limited);
  UInt32 bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  // For v = 1.0000001 the nearest Float32 is 0x3F800001, which becomes 0x3F800000. Negative zero
  // keeps its sign, since only bit 0 is cleared.
  return v ? bits & ~1u : bits;
}

TEST(UVWTag, PlainCornersAreThePlainFormOfTheirUAndV) {
  const Float64 inf = std::numeric_limits<Float64>::infinity();
  // Three polygons' corners: ordinary values, the limits, the dropped bit of v, signed zeros,
  // values single precision rounds or cannot hold, infinities, a NaN, and values just past the
  // limits that single precision rounds onto them or past them.
  const Float64 uv[3][8] = {{0.5, 0.25, 250000, -250000, 0, 1.0000001, -0.0, -0.0},
                            {99999.999999, 1e-50, 1e300, -1e39, inf, -inf, std::nan(""), 0.1},
                            {100000.001, -100000.001, 100000.004, -100000.004, 100000, -100000,
                             std::nextafter(100000.0, 0.0), 100000.0078125}};
  // Polygon 1 is skipped on purpose: a write that runs past its own polygon would show there.
  const Int32 at[3] = {0, 2, 3};
  Owned<PolygonObject> o = MakePolygonObject(4, 4);
  ASSERT_NE(o, nullptr);
  UVWTag* tag = o->AddUVWTag();
  ASSERT_NE(tag, nullptr);
  ASSERT_EQ(tag->GetCount(), 4);
  for (Int32 p = 0; p < 3; ++p) tag->SetPlain(at[p], uv[p]);
  for (Int32 p = 0; p < 3; ++p) {
    const UVWPolygon& got = tag->GetData()[at[p]];
    // Steps from corner a to d by pointer, which relies on the four entries lying one after
    // another in UVWPolygon.
    const UVWEntry* corner = &got.a;
    for (Int32 k = 0; k < 4; ++k) {
      SCOPED_TRACE(testing::Message() << "polygon " << p << " corner " << k);
      // Each row holds u and v in turn, so corner k takes elements 2k and 2k + 1. Comparing bits
      // instead of values also tells -0.0 from 0 and lets a NaN match.
      EXPECT_EQ(corner[k].word0, PlainWord(uv[p][2 * k], false));
      EXPECT_EQ(corner[k].word1, PlainWord(uv[p][2 * k + 1], true));
    }
  }
  // The polygon between the others is left as it was.
  const UVWEntry* untouched = &tag->GetData()[1].a;
  for (Int32 k = 0; k < 4; ++k) EXPECT_EQ(untouched[k].word0 | untouched[k].word1, 0u);
  // The worked values of the plain form.
  EXPECT_EQ(tag->GetData()[0].a.word0, 0x3F000000u);
  // Corner b has v = -250000, limited to -100000; its lowest bit is already 0, so the flag costs
  // nothing.
  EXPECT_EQ(tag->GetData()[0].b.word1, 0xC7C35000u);
}

TEST(NormalTag, EncodingTruncatesAndKeepsLowBits) {
  NormalStruct n[1];
  // Components are scaled by 32000 and cut, not rounded: 0.99999 gives 31999.68 and is stored as
  // 31999. Nothing limits the range, so 1.5 gives 48000, which wraps to 48000 - 65536 = -17536.
  NormalTag::Set(n, 0, CornerVectors(Vector(1, -0.5, 0.99999), Vector(1.5, 0, 0), Vector(), Vector()));
  EXPECT_EQ(n[0].v[0], 32000);
  EXPECT_EQ(n[0].v[1], -16000);
  EXPECT_EQ(n[0].v[2], 31999);
  EXPECT_EQ(n[0].v[3], -17536);  // 48000 in 16 bits
  CornerVectors back;
  NormalTag::Get(n, 0, back);
  // The step 3.125e-5 is 1 / 32000, so decoding returns the cut value and, for 1.5, the wrapped
  // one.
  EXPECT_EQ(back.a, Vector(1, -0.5, 31999 * 3.125e-5));
  EXPECT_EQ(back.b.x, -17536 * 3.125e-5);

  NormalTag tag;
  ASSERT_TRUE(tag.Resize(2));
  // The twelve values of a polygon run corner by corner, three each: v[2] is the z of corner a and
  // v[6] the x of corner c.
  NormalTag::Set(tag.GetDataW(), 1, CornerVectors(Vector(0, 0, 1), Vector(0, 1, 0), Vector(1, 0, 0)));
  ASSERT_TRUE(tag.Resize(3));
  EXPECT_EQ(tag.GetData()[1].v[2], 32000);
  EXPECT_EQ(tag.GetData()[1].v[6], 32000);
  EXPECT_EQ(tag.GetData()[2].v[2], 0);
}

// An edge value is 4 * polygon + side, with flags in the top bits. Bit 30 marks an entry without a
// side, and bit 31 an entry whose polygon already occurred in the list.
TEST(NgonEdges, PackedValuesAndRepeatedPolygons) {
  NgonEdgeList list;
  EXPECT_FALSE(list.Alloc(0));
  EXPECT_EQ(list.GetCount(), 0);
  ASSERT_TRUE(list.Alloc(4));
  UInt32* e = list.GetEdgeAddress(0);
  e[0] = 4 * 7 + 2;
  e[1] = 4 * 7 + 3;
  e[2] = 4 * 9 + 0;
  e[3] = (1u << 30) | (4 * 5);
  // Entries 0 and 1 both belong to polygon 7, so only the second is marked as repeated. The
  // polygon lookups below must mask that mark out again.
  list.MarkRepeatedPolygons();
  EXPECT_EQ(list.IsFirstOfPolygon(0), 1);
  EXPECT_EQ(list.IsFirstOfPolygon(1), 0);
  EXPECT_EQ(list.IsFirstOfPolygon(2), 1);
  EXPECT_EQ(list.GetPolygon(1), 7);
  EXPECT_EQ(list.GetPolygon(2), 9);
  EXPECT_EQ(list.FindPolygon(7), 0);
  EXPECT_EQ(list.GetSide(3), -1);
  EXPECT_EQ(list.GetSideMask(3), 0);
  EXPECT_EQ(list.GetEdgeIndex(3), -1);
  EXPECT_EQ(list.GetPolygon(3), 5);
  // The list has four entries, so index 4 is outside and answers -1.
  EXPECT_EQ(list.GetPolygon(4), -1);

  // The low bits hold 29 = 4 * 7 + 1; the edge index must come out without the two flags.
  const UInt32 flagged = (1u << 31) | (1u << 29) | 29u;
  EXPECT_EQ(PackedEdge::GetEdgeIndex(flagged), 29);
  EXPECT_EQ(PackedEdge::GetFlag29(flagged), 1);
  EXPECT_EQ(PackedEdge::IsFirstOfPolygon(flagged), 0);

  const PolygonIndices triangles[2] = {PolygonIndices(0, 1, 2), PolygonIndices(4, 5, 6)};
  // The first edge is side 3 of polygon 1, running from its fourth corner back to its first. For
  // the triangle (4, 5, 6) the fourth corner repeats the third, giving points 6 and 4. The second
  // has no side, so both points come back as the largest Int32.
  const UInt32 edges[2] = {4 * 1 + 3, 1u << 30};
  Int32 first = 0, second = 0;
  EXPECT_EQ(NgonEdgeList::GetEdgePoints(edges, 0, triangles, first, second), 4u);
  EXPECT_EQ(first, 6);
  EXPECT_EQ(second, 4);
  NgonEdgeList::GetEdgePoints(edges, 1, triangles, first, second);
  EXPECT_EQ(first, 2147483647);
  EXPECT_EQ(second, 2147483647);
}

TEST(PolygonObject, SelectionsAndNgonsInTheFileAndInCopies) {
  Owned<PolygonObject> o = MakePolygonObject(8, 6);
  ASSERT_TRUE(o->GetSelectionE()->Select(2));
  NgonArray* ngons = o->GetNgonTable();
  ASSERT_NE(ngons, nullptr);
  ASSERT_TRUE(ngons->Resize(2));
  ASSERT_TRUE(ngons->GetNgon(0)->Alloc(3));
  ASSERT_TRUE(ngons->GetNgon(1)->Alloc(5));
  for (Int32 k = 0; k < 5; ++k) *ngons->GetNgon(1)->GetEdgeAddress(k) = UInt32(100 + k);

  const Bytes items = WriteNode(*o);
  // Only the selection that holds something is written, then the n-gons.
  const std::vector<Int32> top = TopChunks(items);
  EXPECT_EQ(std::count(top.begin(), top.end(), 110128), 1);  // the selection GetSelectionE holds
  for (Int32 id : {110117, 110118, 110119, 110120, 110129, 110132})
    EXPECT_EQ(std::count(top.begin(), top.end(), id), 0) << id;
  const Bytes ngonChunk = ChunkBytes(items, POLYGONOBJECT_NGONS);
  // count 2, then 3 and three UInt32, then 5 and five UInt32 (tags 0x0F Int32, 0x10 UInt32).
  const std::vector<int> values = ValuesOfChunk(items, POLYGONOBJECT_NGONS);
  EXPECT_EQ(values.size(), 1u + 1 + 3 + 1 + 5);

  Owned<BaseObject> back = ReadObject(items);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetType(), OBJECT_POLYGON);
  EXPECT_FALSE(back->IsInstanceOf(OBJECT_POINTCHUNK));  // a plain object node of type 5100
  EXPECT_EQ(PointObject::GetPointCountOf(back.get()), 8);
  EXPECT_EQ(PolygonObject::GetNgonCountOf(back.get()), 2);
  EXPECT_TRUE(GetPolygonObjectData(back.get())->GetSelectionE()->IsSelected(2));
  EXPECT_EQ(*PolygonObject::GetNgonTableOf(back.get())->GetNgon(1)->GetEdgeAddress(4), 104u);
  // Writing the read object again must give the same bytes, which catches content that the single
  // checks above do not look at.
  EXPECT_TRUE(hfbytes::SameBytes(WriteNode(*back), items));

  Owned<BaseObject> copy(back->GetClone(0, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(PolygonObject::GetNgonCountOf(copy.get()), 2);
  // The flag drops only the n-gons from the copy; the selection must still come along.
  Owned<BaseObject> withoutNgons(back->GetClone(COPYFLAGS_NO_NGONS, nullptr));
  ASSERT_NE(withoutNgons, nullptr);
  EXPECT_EQ(PolygonObject::GetNgonCountOf(withoutNgons.get()), 0);
  EXPECT_TRUE(GetPolygonObjectData(withoutNgons.get())->GetSelectionE()->IsSelected(2));
}

// Each of the seven selections in its own chunk, and each read back into its own selection: one
// element apiece, no two alike, so a chunk id shared or exchanged shows.
TEST(PolygonObject, EachSelectionHasItsOwnChunk) {
  struct Case {
    Int32 chunk;
    BaseSelect* (PolygonObjectData::*selection)();
    Int32 element;
  };
  const Case cases[] = {
      {110117, &PolygonObjectData::GetSelectionA, 1}, {110118, &PolygonObjectData::GetSelectionB, 2},
      {110119, &PolygonObjectData::GetSelectionC, 3}, {110120, &PolygonObjectData::GetSelectionD, 4},
      {110128, &PolygonObjectData::GetSelectionE, 5}, {110129, &PolygonObjectData::GetSelectionF, 0},
      {110132, &PolygonObjectData::GetPhongBreakSelection, 7},
  };
  Owned<PolygonObject> o = MakePolygonObject(8, 6);
  PolygonObjectData* data = GetPolygonObjectData(o.get());
  ASSERT_NE(data, nullptr);
  // Selected through the member pointers, so writing and reading use the same table and each chunk
  // id stays tied to one selection.
  for (const Case& c : cases) ASSERT_TRUE((data->*c.selection)()->Select(c.element));

  const Bytes items = WriteNode(*o);
  const std::vector<Int32> top = TopChunks(items);
  Owned<BaseObject> back = ReadObject(items);
  ASSERT_NE(back, nullptr);
  PolygonObjectData* read = GetPolygonObjectData(back.get());
  ASSERT_NE(read, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    EXPECT_EQ(std::count(top.begin(), top.end(), c.chunk), 1);
    const BaseSelect* s = (read->*c.selection)();
    // A count of 1 together with the right element shows that nothing from another selection was
    // mixed in.
    EXPECT_EQ(s->GetCount(), 1);
    EXPECT_TRUE(s->IsSelected(c.element));
  }
}

TEST(SelectionTag, WritesItsRunsInChunk110011) {
  SelectionTag tag(TAG_POINTSELECTION);
  // Elements 0 to 3 form one run and 7 another, so two runs are written, each as its first and
  // last element.
  for (Int32 i : {0, 1, 2, 3, 7}) ASSERT_TRUE(tag.GetBaseSelect()->Select(i));
  EXPECT_EQ(tag.GetKindFlags(), 3);
  const Bytes items = WriteNode(tag);
  const Bytes chunk = ChunkBytes(items, BASESELECT_CHUNK_ID);
  ASSERT_FALSE(chunk.empty());
  // Int32 2, 0, 3, 7, 7 and the last changed element.
  const Bytes expected{0x01, 0x00, 0x01, 0xAD, 0xBB, 0x00, 0x00, 0x00, 0x01,
                       0x0F, 0x00, 0x00, 0x00, 0x02, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x03,
                       0x0F, 0x00, 0x00, 0x00, 0x07, 0x0F, 0x00, 0x00, 0x00, 0x07};
  // Guards the iterator range below, which would otherwise run past a shorter chunk. Only the
  // start is compared, as the chunk goes on to its end marker.
  ASSERT_GE(chunk.size(), expected.size());
  EXPECT_TRUE(hfbytes::SameBytes(Bytes(chunk.begin(), chunk.begin() + long(expected.size())), expected));
  Owned<BaseTag> back = ReadTag(items);
  auto* read = dynamic_cast<SelectionTag*>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->GetBaseSelect()->IsEqual(tag.GetBaseSelect()));
  EXPECT_EQ(SelectionTag(1016641).GetKindFlags(), 16);
  EXPECT_EQ(SelectionTag(1234).GetKindFlags(), 0);
}

TEST(VertexColorTag, ConvertsBetweenCornerAndPointColours) {
  Owned<PolygonObject> o = MakePolygonObject(5, 2);
  o->GetPolygons()[0] = CPolygon(0, 1, 2, 3);
  o->GetPolygons()[1] = CPolygon(1, 4, 2, 2);  // a triangle sharing points 1 and 2
  auto* tag = dynamic_cast<VertexColorTag*>(o->MakeTag(TAG_VERTEXCOLOR));
  ASSERT_NE(tag, nullptr);
  // The element size tells the tag's layout: one ColorRGBA for each of the 5 points.
  ASSERT_TRUE(tag->Resize(5, sizeof(ColorRGBA)));
  ASSERT_TRUE(tag->SetPerPointColor(false));  // 5 zero per-point colours become 2 polygons
  ASSERT_EQ(tag->GetCount(), 2);
  auto* corners = static_cast<PolygonColors*>(tag->GetDataW());
  const ColorRGBA red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  corners[0] = PolygonColors{red, green, blue, white};
  corners[1] = PolygonColors{blue, green, red, blue};
  // Each point gets the mean of the corners that use it. Point 1 is corner b of the first polygon
  // (green) and corner a of the second (blue), so both channels become 0.5.
  ASSERT_TRUE(tag->SetPerPointColor(true));
  ASSERT_EQ(tag->GetCount(), 5);
  const auto* points = static_cast<const ColorRGBA*>(tag->GetData());
  EXPECT_EQ(points[0].r, 1.0f);
  EXPECT_EQ(points[1].r, 0.0f);  // green and blue at point 1
  EXPECT_EQ(points[1].g, 0.5f);
  EXPECT_EQ(points[1].b, 0.5f);
  EXPECT_EQ(points[2].b, 2.0f / 3.0f);  // blue, then red and blue of the triangle's c and d
  EXPECT_EQ(points[3].g, 1.0f);
  EXPECT_EQ(points[4].g, 1.0f);

  PolygonColors clamped;
  PolygonColors stored{{-0.5f, 2.0f, 0.5f, 1.0f}, {}, {}, {}};
  // The limiting to 0..1 applies to the copy handed out; the stored colour keeps its -0.5.
  VertexColorTag::GetPolygon(&stored, 0, clamped);
  EXPECT_EQ(clamped.a.r, 0.0f);
  EXPECT_EQ(clamped.a.g, 1.0f);
  EXPECT_EQ(stored.a.r, -0.5f);
}

// Converting needs the polygons of the object that holds the tag, so it must also work when that
// object came from a file and is a plain BaseObject.
TEST(VertexColorTag, ReadBackPolygonObjectConvertsLikeANewOne) {
  Owned<PolygonObject> o = MakePolygonObject(4, 1);
  o->GetPolygons()[0] = CPolygon(0, 1, 2, 3);
  auto* tag = dynamic_cast<VertexColorTag*>(o->MakeTag(TAG_VERTEXCOLOR));
  ASSERT_TRUE(tag->Resize(4, sizeof(ColorRGBA)));
  static_cast<ColorRGBA*>(tag->GetDataW())[2] = ColorRGBA{0.25f, 0.5f, 0.75f, 1.0f};
  Owned<BaseObject> back = ReadObject(WriteNode(*o));
  ASSERT_NE(back, nullptr);
  auto* read = dynamic_cast<VertexColorTag*>(back->GetTag(TAG_VERTEXCOLOR));
  ASSERT_NE(read, nullptr);
  // Point 2 is used by one corner only, so going to corners and back averages a single colour and
  // returns 0.5 exactly.
  ASSERT_TRUE(read->SetPerPointColor(false));
  ASSERT_TRUE(read->SetPerPointColor(true));
  ASSERT_EQ(read->GetCount(), 4);
  EXPECT_EQ(static_cast<const ColorRGBA*>(read->GetData())[2].g, 0.5f);
}

}  // namespace
}  // namespace objtest
