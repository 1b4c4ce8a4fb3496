// Polygon and spline objects with every geometry tag kind inside whole documents: written, read
// back and written again with the same bytes; geometry that does not fit together is neither
// saved nor, in a file from elsewhere, read; counts no file could hold are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "c4d_basedocument.h"
#include "c4d_compositingtag.h"
#include "c4d_datetime.h"
#include "c4d_guid.h"
#include "c4d_pointobject.h"
#include "c4d_selectiontag.h"
#include "c4d_splineobject.h"
#include "c4d_texturetag.h"
#include "c4d_vertexcolortag.h"
#include "found.h"
#include "geometry_fixture.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

using GeometryDocument = DeterministicDocument;

using memfile::LoadScene;
using memfile::SaveCheckedScene;

TEST_F(GeometryDocument, EveryTagKindRoundTripsByteForByte) {
  BaseDocument* doc = geomtest::MakeGeometryDocument();
  ASSERT_NE(doc, nullptr);
  const Bytes first = SaveCheckedScene(doc);
  // The document fuzz target's seed is this file: set the variable to a path to write it again.
  if (const char* seed = std::getenv("VEMRO_WRITE_GEOMETRY_SEED")) {
    std::ofstream(seed, std::ios::binary).write(reinterpret_cast<const char*>(first.data()), long(first.size()));
  }
  BaseDocument* back = LoadScene(first);
  ASSERT_NE(back, nullptr);

  const auto* mesh = dynamic_cast<const BaseObject*>(back->GetFirstObject());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetType(), OBJECT_POLYGON);
  // The tag list keeps its order.
  std::vector<Int32> types;
  for (const BaseTag* t = mesh->GetFirstTag(); t; t = t->GetNext()) types.push_back(t->GetType());
  std::vector<Int32> expected;
  for (const BaseTag* t = dynamic_cast<const BaseObject*>(doc->GetFirstObject())->GetFirstTag(); t; t = t->GetNext())
    expected.push_back(t->GetType());
  EXPECT_EQ(types, expected);
  EXPECT_EQ(PointObject::GetPointCountOf(mesh), 4);
  EXPECT_EQ(PointObject::GetPointsOf(mesh)[2], Vector(1, 1, 0.25));
  EXPECT_EQ(PolygonObject::GetPolygonsOf(mesh)[1].d, 3);
  EXPECT_EQ(PolygonObject::GetNgonCountOf(mesh), 1);
  auto* uvw = dynamic_cast<const UVWTag*>(mesh->GetTag(TAG_UVW));
  ASSERT_NE(uvw, nullptr);
  CornerVectors c;
  uvw->Get(0, c);
  EXPECT_EQ(c.b, Vector(1, 0, 0));
  EXPECT_EQ(Text(uvw->GetName()), "UVW");
  auto* texture = dynamic_cast<const TextureTag*>(mesh->GetTag(TAG_TEXTURE));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetLink(), back->GetFirstMaterial());
  EXPECT_NE(texture->GetLink(), nullptr);
  auto* selection = dynamic_cast<const SelectionTag*>(mesh->GetTag(TAG_POLYGONSELECTION));
  ASSERT_NE(selection, nullptr);
  EXPECT_TRUE(selection->GetBaseSelect()->IsSelected(1));
  const BaseObject* spline = mesh->GetNext();
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(spline->GetType(), OBJECT_SPLINE);
  EXPECT_NE(dynamic_cast<const SplineObject*>(spline), nullptr);
  EXPECT_EQ(dynamic_cast<const SplineObject*>(spline)->GetTangentCount(), 3);
  EXPECT_EQ(dynamic_cast<const SplineObject*>(spline)->GetSegmentCount(), 2);

  // Unnamed UVW and texture tags are named when they are read, so the file is stable from the
  // first reload on.
  EXPECT_EQ(Text(vemrotest::Found(mesh->GetTag(TAG_TEXTURE), "the mesh's texture tag")->GetName()), "Texture");
  const Bytes again = SaveCheckedScene(back);
  BaseDocument* third = LoadScene(again);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(SaveCheckedScene(third), again));
  FreeSceneDocument(third);
  FreeSceneDocument(back);
  FreeSceneDocument(doc);
}

TEST_F(GeometryDocument, GeometryThatDoesNotFitIsRefused) {
  struct Case {
    const char* what;
    void (*damage)(BaseObject* mesh);
  };
  const Case cases[] = {
      {"index beyond the points", [](BaseObject* m) { PolygonObject::GetPolygonsOf(m)[0].c = 4; }},
      {"negative index", [](BaseObject* m) { PolygonObject::GetPolygonsOf(m)[1].a = -1; }},
      {"UVW tag of another size",
       [](BaseObject* m) {
         ASSERT_TRUE(vemrotest::Found(dynamic_cast<UVWTag*>(m->GetTag(TAG_UVW)), "the UVW tag")->Resize(3));
       }},
      {"normal tag of another size",
       [](BaseObject* m) {
         ASSERT_TRUE(vemrotest::Found(dynamic_cast<NormalTag*>(m->GetTag(TAG_NORMAL)), "the normal tag")->Resize(1));
       }},
      {"vertex map of another size",
       [](BaseObject* m) {
         ASSERT_TRUE(
             vemrotest::Found(dynamic_cast<VertexMapTag*>(m->GetTag(TAG_VERTEXMAP)), "the vertex map tag")->Resize(9));
       }},
      {"colours of another size",
       [](BaseObject* m) {
         ASSERT_TRUE(
             vemrotest::Found(dynamic_cast<VertexColorTag*>(m->GetTag(TAG_VERTEXCOLOR)), "the vertex colour tag")
                 ->Resize(3, sizeof(PolygonColors)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseDocument* doc = geomtest::MakeGeometryDocument();
    c.damage(dynamic_cast<BaseObject*>(doc->GetFirstObject()));
    // The library does not save it: the file would not load.
    const geomtest::Saved saved = geomtest::SaveWithError(doc);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.file.empty());
    EXPECT_NE(saved.error.find("\"mesh\""), std::string::npos) << saved.error;
    // A file from elsewhere holding it is refused.
    Bytes elsewhere;
    {
      geomtest::WriterWithoutCheck unchecked;
      elsewhere = SaveCheckedScene(doc);
    }
    BaseDocument* back = LoadScene(elsewhere);
    EXPECT_EQ(back, nullptr);
    if (back) FreeSceneDocument(back);
    FreeSceneDocument(doc);
  }
}

TEST(GeometryFile, CountsNoFileCouldHoldAreRefusedBeforeAllocating) {
  struct Case {
    const char* what;
    Int32 tag;
    Int32 count;
  };
  const Case cases[] = {
      {"points", TAG_POINT, 0x7FFFFFF0},   {"polygons", TAG_POLYGON, 0x10000000},
      {"UVWs", TAG_UVW, 0x0FFFFFFF},       {"normals", TAG_NORMAL, 0x0AAAAAAA},
      {"vertex map", TAG_VERTEXMAP, 0x7FFFFFFF}, {"UVWs beyond one array", TAG_UVW, 0x7FFFFFFF},
      {"segments", TAG_SEGMENT, 0x40000000}, {"tangents", TAG_TANGENT, 0x40000000},
      {"colours", TAG_VERTEXCOLOR, 0x40000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteChunkStart(c.tag, 0);
      hf.WriteChunkStart(c.tag, 0);
      hf.WriteInt32(c.count);
      hf.WriteChunkEnd();
      hf.WriteChunkEnd();
    });
    Int32 error = 0;
    Owned<BaseTag> tag = ReadTag(items, 13000, &error);
    EXPECT_EQ(error, HYPERFILE_ERROR_FORMAT);
    ASSERT_NE(tag, nullptr);
    Int64 bytes = 0;
    EXPECT_EQ(tag->GetElementBytes(bytes), nullptr);
  }

  // N-gon lists: negative counts and counts beyond the file.
  for (Int32 count : {-1, 0x7FFFFFFF}) {
    SCOPED_TRACE(count);
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteChunkStart(POLYGONOBJECT_NGONS, 1);
      hf.WriteInt32(count);
      hf.WriteChunkEnd();
    });
    Reader r(items, 13000);
    Int32 id = 0, level = 0;
    ASSERT_TRUE(memfile::ReadChunkStart(r.hf, id, level));
    NgonArray ngons;
    EXPECT_FALSE(ngons.Read(&r.hf, id, level));
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT);
    EXPECT_EQ(ngons.GetCount(), 0);
  }
}

TEST(GeometryFile, UVWChunkLevelsAndEmptyTags) {
  UVWTag empty;
  const Bytes items = WriteNode(empty);
  // count 0, an empty array, parameter 1000 and false.
  const std::vector<int> values = ValuesOfChunk(items, TAG_UVW);
  EXPECT_EQ(values, (std::vector<int>{15, 140, 21, 21}));  // Int32, array, two Bools
  Owned<BaseTag> back = ReadTag(items);
  ASSERT_NE(dynamic_cast<UVWTag*>(back.get()), nullptr);
  EXPECT_EQ(dynamic_cast<UVWTag*>(back.get())->GetCount(), 0);

  // A level-1 chunk carries no parameter 1000.
  const Bytes level1 = WriteItems([](HyperFile& hf) {
    hf.WriteChunkStart(TAG_UVW, 0);
    hf.WriteChunkStart(TAG_UVW, 1);
    hf.WriteInt32(1);
    const UInt32 words[8] = {0x3F000000u, 0x3E800000u, 0, 0, 0, 0, 0, 0};
    hf.WriteArray(words, HYPERFILEARRAY_INT32, 4, 8);
    hf.WriteBool(true);
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
  Owned<BaseTag> one = ReadTag(level1);
  auto* uvw = dynamic_cast<UVWTag*>(one.get());
  ASSERT_NE(uvw, nullptr);
  EXPECT_FALSE(uvw->GetParameter1000());
  EXPECT_EQ(uvw->GetData()[0].a.word0, 0x3F000000u);
}

// The tag of the chunk the items (hex) hold, read from a single-precision file of version 11599;
// null when it could not be read.
Owned<BaseTag> ReadTagBefore11600(const char* items) {
  memfile::MemoryReader r(memfile::SceneFile(hfbytes::FromHex(items), 11599, true));
  Int32 id = 0, level = 0;
  if (!r.Open() || !memfile::ReadChunkStart(r.hf, id, level)) {
    ADD_FAILURE() << "the file does not open at a chunk";
    return Owned<BaseTag>();
  }
  Owned<BaseTag> tag(BaseTag::Alloc(id));
  if (tag == nullptr) return tag;
  EXPECT_TRUE(tag->ReadChunks(&r.hf, true));
  EXPECT_EQ(r.hf.GetError(), 0);
  return tag;
}

// Files before version 11600 (single precision): a level-0 chunk gives each corner as three
// 16-bit words (u, v, w); a level-1 chunk has such words too but takes one vector per corner from
// the array after them. Corners a to d are (0.5, 0.25, 0), (0.5, 0.25, 1), (1, -2, 0.5), (1, -2, 0):
// with w 0 the plain form, else the packed one.
TEST(GeometryFile, UVWChunksBefore11600) {
  struct Case {
    const char* what;
    const char* items;
  };
  const Case cases[] = {
      {"level 0: words of scale 0.002, 0.02 and 0.2",
       "01 00001627 00000000 01 00001627 00000000"
       " 87 00000018 20FA 207D 0000  4019 207D 6005  4032 E00A 20FA  6005 E00A 0000"
       " 02 02"},
      {"level 1: the words (all 1) left for the vectors",
       "01 00001627 00000000 01 00001627 00000001"
       " 87 00000018 6005 6005 6005  6005 6005 6005  6005 6005 6005  6005 6005 6005"
       " 85 00000030 3F000000 3E800000 00000000  3F000000 3E800000 3F800000"
       "             3F800000 C0000000 3F000000  3F800000 C0000000 00000000"
       " 02 02"},
  };
  const UInt32 expected[4][2] = {
      {0x3F000000u, 0x3E800000u}, {0x00000000u, 0x0000735Fu}, {0x00008000u, 0x00007C1Du}, {0x3F800000u, 0xC0000000u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owned<BaseTag> tag = ReadTagBefore11600(c.items);
    auto* uvw = dynamic_cast<UVWTag*>(tag.get());
    ASSERT_NE(uvw, nullptr);
    ASSERT_EQ(uvw->GetCount(), 1);
    const UVWEntry* corner = &uvw->GetData()[0].a;
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(corner[k].word0, expected[k][0]);
      EXPECT_EQ(corner[k].word1, expected[k][1]);
    }
    EXPECT_FALSE(uvw->GetParameter1000());
  }
}

// The same chunks with two polygons each: the second polygon's corners start 12 words (level 0)
// or 4 vectors (level 1) after the first's. Level 0's second polygon is made of the words 0xA005
// (-0.01), 0x0001 (0.0002) and 0x6064 (20): (-0.01, 0.0002, 0), (20, -0.01, 0), (1, -2, 0.5),
// (0.5, 0.25, 1); level 1's holds (20, -0.01, 0), (1, -2, 0.5), (0.5, 0.25, 1), (-0.01, 0.0002, 0).
// With w 0 the words are the single-precision values, v's lowest bit cleared (0.0002 is 0x3951B717).
TEST(GeometryFile, UVWChunksBefore11600WithTwoPolygons) {
  struct Case {
    const char* what;
    const char* items;
    UInt32 expected[2][4][2];  // polygon, corner, word
  };
  const Case cases[] = {
      {"level 0",
       "01 00001627 00000000 01 00001627 00000000"
       " 87 00000030 20FA 207D 0000  4019 207D 6005  4032 E00A 20FA  6005 E00A 0000"
       "             A005 0001 0000  6064 A005 0000  6005 E00A 4019  20FA 207D 6005"
       " 02 02",
       {{{0x3F000000u, 0x3E800000u}, {0x00000000u, 0x0000735Fu},
         {0x00008000u, 0x00007C1Du}, {0x3F800000u, 0xC0000000u}},
        {{0xBC23D70Au, 0x3951B716u}, {0x41A00000u, 0xBC23D70Au},
         {0x00008000u, 0x00007C1Du}, {0x00000000u, 0x0000735Fu}}}},
      {"level 1",
       "01 00001627 00000000 01 00001627 00000001"
       " 87 00000030 6005 6005 6005  6005 6005 6005  6005 6005 6005  6005 6005 6005"
       "             6005 6005 6005  6005 6005 6005  6005 6005 6005  6005 6005 6005"
       " 85 00000060 3F000000 3E800000 00000000  3F000000 3E800000 3F800000"
       "             3F800000 C0000000 3F000000  3F800000 C0000000 00000000"
       "             41A00000 BC23D70A 00000000  3F800000 C0000000 3F000000"
       "             3F000000 3E800000 3F800000  BC23D70A 3951B717 00000000"
       " 02 02",
       {{{0x3F000000u, 0x3E800000u}, {0x00000000u, 0x0000735Fu},
         {0x00008000u, 0x00007C1Du}, {0x3F800000u, 0xC0000000u}},
        {{0x41A00000u, 0xBC23D70Au}, {0x00008000u, 0x00007C1Du},
         {0x00000000u, 0x0000735Fu}, {0xBC23D70Au, 0x3951B716u}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owned<BaseTag> tag = ReadTagBefore11600(c.items);
    auto* uvw = dynamic_cast<UVWTag*>(tag.get());
    ASSERT_NE(uvw, nullptr);
    ASSERT_EQ(uvw->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
      const UVWEntry* corner = &uvw->GetData()[i].a;
      for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "polygon " << i << " corner " << "abcd"[k]);
        EXPECT_EQ(corner[k].word0, c.expected[i][k][0]);
        EXPECT_EQ(corner[k].word1, c.expected[i][k][1]);
      }
    }
  }
}

TEST(GeometryFile, PolygonTagLegacyAndTypedForms) {
  PolygonTag tag;
  ASSERT_TRUE(tag.Resize(3));
  tag.GetDataW()[2] = CPolygon(1, 2, 3, 4);
  const Bytes items = WriteNode(tag);
  // count 3 and four arrays of three Int32.
  EXPECT_EQ(ValuesOfChunk(items, TAG_POLYGON), (std::vector<int>{15, 140, 140, 140, 140}));
  Owned<BaseTag> back = ReadTag(items, 11925);
  auto* read = dynamic_cast<PolygonTag*>(back.get());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetCount(), 3);
  EXPECT_EQ(read->GetData()[2].d, 4);
}

}  // namespace
}  // namespace objtest
