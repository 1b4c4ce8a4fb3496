// Objects in scene files: the chunk layout, round trips, the three layouts of the object chunk,
// payload data that is kept as raw bytes or follows the object chunk, the geometry checksum and
// damaged input.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "c4d_compositingtag.h"
#include "found.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// Item tags as the file stores them, in the form ValuesOfChunk lists them. The tests compare
// sequences of these tags, so they check the kind and order of the values, not their contents.
constexpr Int32 kVector = 23, kInt32 = 15, kUInt32 = 16, kBool = 21, kMatrix = 25;

// A pure move with unit axes. Its offset differs from that of a default matrix, so a stored matrix
// that was skipped or read from the wrong place cannot pass for this one.
Matrix MatrixMoveForTest() { return Matrix(Vector(4, 5, 6), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)); }

TEST(ObjectFile, ChunkLayoutOfAPlainObject) {
  Owned<BaseObject> o = MakeObject(OBJECT_NULL);
  const Bytes plain = WriteNode(*o);
  EXPECT_EQ(TopChunks(plain), (std::vector<Int32>{110050, 110069, CHUNK_NODEDATA, CHUNK_OBJECT}));
  // In file order these are relative position, scale and rotation, parameters 901 and 902, the
  // disabled flag, 909, 908, 907, 912, 913, the stored matrix, the two cache flags, the frozen
  // flags and the rotation order. Scale comes before rotation, and a swap of the two would not
  // show here because both are vectors.
  const std::vector<int> unfrozen{kVector, kVector, kVector, kInt32, kInt32, kInt32, kBool, kVector,
                                  kInt32,  kVector, kInt32,  kMatrix, kBool, kBool, kUInt32, kInt32};
  EXPECT_EQ(ValuesOfChunk(plain, CHUNK_OBJECT), unfrozen);
  const Bytes object = ChunkBytes(plain, CHUNK_OBJECT);
  // Nine bytes are what the reads below need: one for the tag, four for the id and four for the
  // level. The assertion stops the test before a shorter chunk could be read past its end.
  ASSERT_GE(object.size(), 9u);
  // The chunk start as the file holds it: the start tag, id 110052, level 10.
  EXPECT_EQ(object[0], 1);
  EXPECT_EQ(hfbytes::LoadBE(object, 1, 4), 110052);
  EXPECT_EQ(hfbytes::LoadBE(object, 5, 4), 10);

  // A frozen position adds the six frozen and absolute vectors before the rotation order.
  o->SetFrozenPos(Vector(1, 0, 0));
  // The copy leaves out the final Int32, the rotation order, which goes back on after the six
  // vectors. That makes 15 + 6 + 1 = 22 values.
  std::vector<int> frozen(unfrozen.begin(), unfrozen.end() - 1);
  frozen.insert(frozen.end(), 6, kVector);
  frozen.push_back(kInt32);
  EXPECT_EQ(ValuesOfChunk(WriteNode(*o), CHUNK_OBJECT), frozen);

  // Children and tags come between the node data and the object chunk.
  BaseObject::Alloc(OBJECT_NULL)->InsertUnder(o.get());
  // The child was inserted before this tag was made, and the expected order below likewise has the
  // child list ahead of the tag list. The object is still frozen here, which changes the contents
  // of the object chunk but not the order of the top chunks.
  o->MakeTag(TAG_PHONG);
  EXPECT_EQ(TopChunks(WriteNode(*o)),
            (std::vector<Int32>{110050, 110069, CHUNK_NODEDATA, CHUNK_NODELIST, CHUNK_TAGLIST, CHUNK_OBJECT}));
}

// Writes a tree of four objects with tags, reads it back and compares it member by member, then as
// bytes. The values set on the root differ from the defaults of a new object, so a member lost on
// the way shows up as its default.
TEST(ObjectFile, TreeWithTagsRoundTrips) {
  Owned<BaseObject> root = MakeObject(OBJECT_NULL);
  root->SetName(String("root"));
  root->SetRotationOrder(3);
  root->SetRelPos(Vector(1, 2, 3));
  root->SetRelRot(Vector(0.1, 0.2, 0.3));
  // Position, rotation and scale are all frozen with values that differ from their defaults, which
  // is why the flags read back are expected to equal the whole FROZEN_ANY mask and not just one of
  // its bits.
  root->SetFrozenPos(Vector(4, 5, 6));
  root->SetFrozenRot(Vector(0.5, 0, 0));
  root->SetFrozenScale(Vector(2, 2, 2));
  root->SetParameter(ParameterPath(ID_BASEOBJECT_901), GeData(Int32(5)), 0);
  root->SetParameter(ParameterPath(ID_BASEOBJECT_909), GeData(Int32(1)), 0);
  root->SetParameter(ParameterPath(ID_BASEOBJECT_912), GeData(Vector(7, 8, 9)), 0);
  root->SetStoredMatrix(Matrix(Vector(1, 1, 1), Vector(2, 0, 0), Vector(0, 2, 0), Vector(0, 0, 2)));
  root->MakeTag(TAG_COMPOSITING);
  root->MakeTag(TAG_PROTECTION);
  BaseObject* first = BaseObject::Alloc(OBJECT_NULL);
  first->SetName(String("first"));
  first->InsertUnder(root.get());
  BaseObject* second = BaseObject::Alloc(OBJECT_PLAIN);
  second->SetName(String("second"));
  // A sibling goes in relative to an object already in the tree, so the first child has to be
  // under the root before this call. The second child then shares its parent, which the GetUp
  // check at the end relies on.
  second->InsertAfter(first);
  BaseObject::Alloc(OBJECT_NULL)->InsertUnder(second);
  first->MakeTag(TAG_PHONG);

  const Bytes bytes = WriteNode(*root);
  Int32 error = 0;
  Owned<BaseObject> back = ReadObject(bytes, 13000, &error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetType(), OBJECT_NULL);
  EXPECT_EQ(Text(back->GetName()), "root");
  // The members stored in the chunk are compared exactly, since writing and reading them must not
  // change a single bit.
  EXPECT_EQ(back->GetRelPos(), root->GetRelPos());
  EXPECT_EQ(back->GetAbsPos(), root->GetAbsPos());
  EXPECT_EQ(back->GetAbsRot(), root->GetAbsRot());
  EXPECT_EQ(back->GetFrozenScale(), Vector(2, 2, 2));
  EXPECT_EQ(back->GetFrozenFlags(), UInt32(FROZEN_ANY));
  EXPECT_EQ(back->GetRotationOrder(), 3);
  EXPECT_EQ(back->GetStoredMatrix(), root->GetStoredMatrix());
  GeData value;
  back->GetParameter(ParameterPath(ID_BASEOBJECT_901), value, 0);
  EXPECT_EQ(value.GetInt32(), 5);
  back->GetParameter(ParameterPath(ID_BASEOBJECT_912), value, 0);
  EXPECT_EQ(value.GetVector(), Vector(7, 8, 9));
  // The local matrix is computed from the position, rotation and scale members instead of being
  // read from the chunk, so its components are compared within 1e-12 and not for equality.
  const Matrix a = root->GetLocalMatrix();
  const Matrix b = back->GetLocalMatrix();
  for (const auto& pair : {std::make_pair(a.off, b.off), std::make_pair(a.axisX, b.axisX),
                           std::make_pair(a.axisY, b.axisY), std::make_pair(a.axisZ, b.axisZ)}) {
    EXPECT_NEAR(pair.first.x, pair.second.x, 1e-12);
    EXPECT_NEAR(pair.first.y, pair.second.y, 1e-12);
    EXPECT_NEAR(pair.first.z, pair.second.z, 1e-12);
  }

  ASSERT_NE(back->GetTag(TAG_COMPOSITING), nullptr);
  // The cast proves that the reader built the tag as its own class. A generic tag of the same type
  // number would pass the null check above but fail here.
  EXPECT_NE(dynamic_cast<CompositingTag*>(back->GetTag(TAG_COMPOSITING)), nullptr);
  EXPECT_EQ(vemrotest::Found(back->GetTag(TAG_COMPOSITING), "the compositing tag read back")->GetObject(), back.get());
  EXPECT_NE(back->GetTag(TAG_PROTECTION), nullptr);
  BaseObject* bFirst = back->GetDown();
  ASSERT_NE(bFirst, nullptr);
  EXPECT_EQ(Text(bFirst->GetName()), "first");
  EXPECT_NE(bFirst->GetTag(TAG_PHONG), nullptr);
  BaseObject* bSecond = bFirst->GetNext();
  ASSERT_NE(bSecond, nullptr);
  EXPECT_EQ(bSecond->GetType(), OBJECT_PLAIN);
  EXPECT_NE(bSecond->GetDown(), nullptr);
  EXPECT_EQ(bSecond->GetUp(), back.get());

  // Writing the loaded tree again must give the same bytes. This covers what the checks above
  // leave out, such as parameter 909 and the contents of the tags.
  EXPECT_TRUE(hfbytes::SameBytes(bytes, WriteNode(*back)));
}

// The current layout of the object chunk with a chosen level, frozen flags and rotation order.
void PutCurrentObjectChunk(HyperFile& hf, Int32 level, UInt32 frozenFlags, const Vector& absPos, Int32 order) {
  // The node chunk holds nothing but the object chunk, so the object gets no name or payload data
  // from this input.
  hf.WriteChunkStart(OBJECT_PLAIN, 0);
  hf.WriteChunkStart(CHUNK_OBJECT, level);
  hf.WriteVector(Vector(1, 2, 3));
  hf.WriteVector(Vector(1, 1, 1));
  hf.WriteVector(Vector(0.2, 0, 0));
  hf.WriteInt32(2);
  hf.WriteInt32(2);
  hf.WriteInt32(0);
  hf.WriteBool(false);
  hf.WriteVector(Vector(1, 1, 1));
  hf.WriteInt32(0);
  hf.WriteVector(Vector());
  hf.WriteInt32(0);
  hf.WriteMatrix(Matrix());
  hf.WriteBool(false);
  hf.WriteBool(false);
  hf.WriteUInt32(frozenFlags);
  // The six vectors are present just when a frozen bit is set, in the order frozen position, scale
  // and rotation, then absolute position, scale and rotation. The reader has to decide by the same
  // flags, or it would take a vector for the rotation order.
  if (frozenFlags & FROZEN_ANY) {
    hf.WriteVector(Vector(0, 0, 0));
    hf.WriteVector(Vector(1, 1, 1));
    hf.WriteVector(Vector(0, 0, 0));
    hf.WriteVector(absPos);
    hf.WriteVector(Vector(1, 1, 1));
    hf.WriteVector(Vector(0.2, 0, 0));
  }
  // At level 7 the chunk ends without an order, so a reader that asked for one would run into the
  // chunk end and report an error.
  if (level >= 8) hf.WriteInt32(order);
  hf.WriteChunkEnd();
  hf.WriteChunkEnd();
}

TEST(ObjectFile, CurrentLayoutLevelsAndClamping) {
  struct Case {
    const char* what;
    Int32 level;
    UInt32 flags;
    Vector absPos;
    Int32 expectedOrder;
    Vector expectedAbsPos;
  };
  // The order passed in is 3 in all cases, so the level alone decides the result. Level 7 leaves
  // it out of the file and level 8 has it read but dropped, so both keep the default 6, while
  // levels 9 and 10 take the 3. In the last case 1e300 is cut to 1e50 and -1e300 to -1e50.
  const Case cases[] = {
      {"level 8 reads the order and ignores it", 8, 0, Vector(), 6, Vector(1, 2, 3)},
      {"level 9 sets the order", 9, 0, Vector(), 3, Vector(1, 2, 3)},
      {"below level 8 no order is read", 7, 0, Vector(), 6, Vector(1, 2, 3)},
      {"a stored absolute position is clamped", 10, FROZEN_POSITION, Vector(1e300, 0, -1e300), 3,
       Vector(1e50, 0, -1e50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes items =
        WriteItems([&](HyperFile& hf) { PutCurrentObjectChunk(hf, c.level, c.flags, c.absPos, 3); });
    Int32 error = 0;
    Owned<BaseObject> o = ReadObject(items, 13000, &error);
    EXPECT_EQ(error, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetRotationOrder(), c.expectedOrder);
    // Without frozen flags the absolute position follows the relative one, (1, 2, 3). In the
    // frozen case it comes from its own stored vector, while the relative position stays as
    // written.
    EXPECT_EQ(o->GetAbsPos(), c.expectedAbsPos);
    EXPECT_EQ(o->GetRelPos(), Vector(1, 2, 3));
  }
}

TEST(ObjectFile, OlderLayoutsOfTheObjectChunk) {
  // The X axis points backwards. The oldest layout carries the mirroring in this matrix and not in
  // the scale vector, so the reader has to move the sign into the scale.
  const Matrix mirroredX(Vector(), Vector(-1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1));
  {
    SCOPED_TRACE("before version 7500: container and name in the chunk");
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteChunkStart(OBJECT_PLAIN, 0);
      hf.WriteChunkStart(CHUNK_OBJECT, 1);
      BaseContainer data;
      data.SetInt32(77, 5);
      hf.WriteContainer(data);
      hf.WriteVector(Vector(1, 2, 3));
      hf.WriteVector(Vector(2, 2, 2));
      hf.WriteVector(Vector(0.1, 0, 0));
      hf.WriteMatrix(Matrix());
      hf.WriteMatrix(mirroredX);
      hf.WriteString(String("old"));
      hf.WriteInt32(7);
      hf.WriteInt32(8);
      hf.WriteInt32(1);
      hf.WriteChunkEnd();
      hf.WriteChunkEnd();
    });
    Int32 error = 0;
    // The second argument is the file version, which selects the layout: 7000 lies below 7500, so
    // the container and the name are expected inside the object chunk.
    Owned<BaseObject> o = ReadObject(items, 7000, &error);
    EXPECT_EQ(error, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Text(o->GetName()), "old");
    EXPECT_EQ(o->GetDataInstance()->GetInt32(77), 5);
    // The stored scale (2, 2, 2) combined with the mirrored X axis gives (-2, 2, 2). This layout
    // has no absolute values, so the absolute scale below has to be derived and must show the same
    // sign.
    EXPECT_EQ(o->GetRelScale(), Vector(-2, 2, 2));
    EXPECT_EQ(o->GetAbsScale(), Vector(-2, 2, 2));
    EXPECT_EQ(o->GetAbsPos(), Vector(1, 2, 3));
    // A new object is enabled, so this answer has to come from the chunk.
    EXPECT_FALSE(o->IsEnabled());
  }
  {
    SCOPED_TRACE("version 7500 to 11599 with a frozen position");
    // This layout differs from the current one in the two matrices after the first three vectors,
    // the extra Bool after 909, and the missing rotation order at the end.
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteChunkStart(OBJECT_PLAIN, 0);
      hf.WriteChunkStart(CHUNK_OBJECT, 6);
      hf.WriteVector(Vector(1, 0, 0));
      hf.WriteVector(Vector(1, 1, 1));
      hf.WriteVector(Vector(0, 0, 0));
      hf.WriteMatrix(Matrix());
      hf.WriteMatrix(Matrix());
      hf.WriteInt32(2);
      hf.WriteInt32(2);
      hf.WriteInt32(0);
      hf.WriteBool(true);   // 909
      hf.WriteBool(false);  // ignored
      hf.WriteVector(Vector(0.5, 0.5, 0.5));
      hf.WriteInt32(4);  // 907
      hf.WriteVector(Vector(3, 3, 3));
      hf.WriteInt32(9);  // 913
      hf.WriteMatrix(MatrixMoveForTest());
      hf.WriteBool(false);
      hf.WriteBool(false);
      hf.WriteUInt32(FROZEN_POSITION);
      hf.WriteVector(Vector(5, 0, 0));
      hf.WriteVector(Vector(1, 1, 1));
      hf.WriteVector(Vector(0, 0, 0));
      // The absolute position agrees with the other members: frozen (5, 0, 0) plus relative (1, 0,
      // 0) gives (6, 0, 0), as the frozen rotation is zero and the frozen scale is one.
      hf.WriteVector(Vector(6, 0, 0));
      hf.WriteVector(Vector(1, 1, 1));
      hf.WriteVector(Vector(0, 0, 0));
      hf.WriteChunkEnd();
      hf.WriteChunkEnd();
    });
    Int32 error = 0;
    Owned<BaseObject> o = ReadObject(items, 9000, &error);
    EXPECT_EQ(error, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetFrozenPos(), Vector(5, 0, 0));
    EXPECT_EQ(o->GetAbsPos(), Vector(6, 0, 0));
    EXPECT_EQ(o->GetStoredMatrix(), MatrixMoveForTest());
    GeData value;
    o->GetParameter(ParameterPath(ID_BASEOBJECT_913), value, 0);
    EXPECT_EQ(value.GetInt32(), 9);
    o->GetParameter(ParameterPath(ID_BASEOBJECT_909), value, 0);
    EXPECT_EQ(value.GetInt32(), 1);
  }
}

// A node-data chunk of a kind the library does not know, with data of its own.
Bytes UnknownPayloadObject() {
  return WriteItems([](HyperFile& hf) {
    hf.WriteChunkStart(OBJECT_PLAIN, 0);
    hf.WriteChunkStart(CHUNK_NODEDATA, 3);
    // This number becomes the object's type, overriding the type of the enclosing node chunk. The
    // next Int32 and the string complete the header that is read even for an unknown kind; what
    // follows the string belongs to the payload.
    hf.WriteInt32(999999);
    hf.WriteInt32(0);
    hf.WriteString(String("kept"));
    hf.WriteInt32(42);
    hf.WriteVector(Vector(1, 2, 3));
    // A nested chunk makes sure that the raw copy runs to the matching chunk end and does not stop
    // at the first end tag it meets.
    hf.WriteChunkStart(77, 1);
    hf.WriteString(String("inner"));
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
}

TEST(ObjectFile, UnknownPayloadIsKeptFromCurrentFilesOnly) {
  const Bytes items = UnknownPayloadObject();
  const Bytes original = ChunkBytes(items, CHUNK_NODEDATA);

  Int32 error = 0;
  Owned<BaseObject> current = ReadObject(items, 13000, &error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(current, nullptr);
  // The object keeps the unknown kind as its type but has no payload object. The name is still
  // decoded, although the same bytes are also kept raw for writing.
  EXPECT_EQ(current->GetType(), 999999);
  EXPECT_EQ(current->GetNodeData(), nullptr);
  EXPECT_EQ(Text(current->GetName()), "kept");
  EXPECT_TRUE(hfbytes::SameBytes(original, ChunkBytes(WriteNode(*current), CHUNK_NODEDATA)));
  // A clone carries the bytes too.
  Owned<BaseObject> clone(current->GetClone(0, nullptr));
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(original, ChunkBytes(WriteNode(*clone), CHUNK_NODEDATA)));

  // With file version 11000 the same input loads without an error, but the payload's own data is
  // dropped. Writing the object then gives just the header: two Int32 values and the name.
  Owned<BaseObject> older = ReadObject(items, 11000, &error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(older, nullptr);
  const std::vector<int> headerOnly{kInt32, kInt32, 130};
  EXPECT_EQ(ValuesOfChunk(WriteNode(*older), CHUNK_NODEDATA), headerOnly);
}

// A payload whose data follows the object chunk, as the polygon payload's does.
class TrailingPayload : public NodeData {
 public:
  // The node is written under this chunk type instead of its object type, so the reader has to map
  // it back to OBJECT_POLYGON, which the test checks through GetType.
  Int32 GetChunkType() const override { return OBJECT_POLYGONCHUNK; }
  Bool Write(HyperFile* hf) const override {
    return hf->WriteChunkStart(777, 0) && hf->WriteInt32(value) && hf->WriteChunkEnd();
  }
  Bool ReadData(HyperFile* hf, Int32 id, Int32) override {
    // Returning false tells the caller that the chunk is not this payload's own. Nothing has been
    // read from it at that point.
    if (id != 777) return false;
    hf->ReadInt32(value);
    hf->SkipToChunkEnd();
    return true;
  }
  Bool CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const override {
    // The cast is unchecked, so the destination must already be a TrailingPayload.
    static_cast<TrailingPayload*>(dest)->value = value;
    return true;
  }
  Int32 value = 0;
};

TEST(ObjectFile, PolygonPayloadDataFollowsTheObjectChunk) {
  PayloadMakerGuard guard{PAYLOAD_OBJECT, OBJECT_POLYGON};
  // The maker has to be in place before the object is made and until it has been read back,
  // because both steps need it to build a TrailingPayload.
  ASSERT_TRUE(SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_POLYGON,
                              [](Int32) -> NodeData* { return NewObj<TrailingPayload>(); }));
  Owned<BaseObject> o = MakeObject(OBJECT_POLYGON);
  ASSERT_NE(dynamic_cast<TrailingPayload*>(o->GetNodeData()), nullptr);
  static_cast<TrailingPayload*>(o->GetNodeData())->value = 31;
  EXPECT_EQ(o->GetChunkType(), OBJECT_POLYGONCHUNK);
  const Bytes bytes = WriteNode(*o);
  // Chunk 777 comes after the object chunk and not inside the node-data chunk, so the reader must
  // offer chunks that follow the object chunk to the payload.
  EXPECT_EQ(TopChunks(bytes), (std::vector<Int32>{110050, 110069, CHUNK_NODEDATA, CHUNK_OBJECT, 777}));

  Int32 error = 0;
  Owned<BaseObject> back = ReadObject(bytes, 13000, &error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetType(), OBJECT_POLYGON);
  TrailingPayload* payload = dynamic_cast<TrailingPayload*>(back->GetNodeData());
  ASSERT_NE(payload, nullptr);
  EXPECT_EQ(payload->value, 31);
}

// A point tag stand-in whose element bytes are the classic check text.
class CheckTextTag : public BaseTag {
 public:
  explicit CheckTextTag(Int32 type) : BaseTag(type, -1) {}
  const void* GetElementBytes(Int64& byteCount) const override {
    // The count leaves out the terminating zero, which would change the checksum. The literal has
    // static storage, so the returned pointer stays valid after the call.
    byteCount = 9;
    return "123456789";
  }
};

TEST(ObjectFile, GeometryChecksumIsRecordedByEachWrite) {
  ASSERT_TRUE(SetTagKindMaker(TAG_POINT, [](Int32 type) -> BaseTag* { return NewObj<CheckTextTag>(type); }));
  Owned<BaseObject> polygon = MakeObject(OBJECT_POLYGON);
  polygon->MakeTag(TAG_POINT);
  // The maker is needed for the one MakeTag call above. Clearing it keeps later tests in the same
  // process from getting a CheckTextTag as their point tag.
  SetTagKindMaker(TAG_POINT, nullptr);
  InstallObjectKinds();
  const Bytes first = WriteNode(*polygon);
  // 0xCBF43926 is the well-known CRC-32 of the text 123456789. The container holds it as an Int32,
  // where it is negative (-873187034), hence the cast before comparing.
  EXPECT_EQ(UInt32(polygon->GetDataInstance()->GetInt32(ID_BASEOBJECT_GEOMETRY_CHECKSUM)), 0xCBF43926u);
  const Bytes second = WriteNode(*polygon);
  EXPECT_EQ(UInt32(polygon->GetDataInstance()->GetInt32(ID_BASEOBJECT_GEOMETRY_CHECKSUM)), 0xCBF43926u);
  // The second file carries the value the first write recorded; the third the same again.
  EXPECT_FALSE(hfbytes::SameBytes(first, second));
  EXPECT_TRUE(hfbytes::SameBytes(second, WriteNode(*polygon)));

  Owned<BaseObject> null = MakeObject(OBJECT_NULL);
  // A stale value is planted to show that a write replaces it. An object without geometry records
  // 0, and the fallback of -1 below tells a stored 0 from a missing entry.
  null->GetDataInstance()->SetInt32(ID_BASEOBJECT_GEOMETRY_CHECKSUM, 1234);
  WriteNode(*null);
  EXPECT_EQ(null->GetDataInstance()->GetInt32(ID_BASEOBJECT_GEOMETRY_CHECKSUM, -1), 0);
}

TEST(ObjectFile, DamagedInputEndsWithAnError) {
  struct Case {
    const char* what;
    std::function<void(HyperFile&)> write;
  };
  const Case cases[] = {
      {"object chunk cut short",
       [](HyperFile& hf) {
         hf.WriteChunkStart(OBJECT_PLAIN, 0);
         hf.WriteChunkStart(CHUNK_OBJECT, 10);
         hf.WriteVector(Vector(1, 2, 3));
         hf.WriteChunkEnd();
         hf.WriteChunkEnd();
       }},
      {"node-data chunk without its name",
       [](HyperFile& hf) {
         hf.WriteChunkStart(OBJECT_PLAIN, 0);
         hf.WriteChunkStart(CHUNK_NODEDATA, 0);
         hf.WriteInt32(OBJECT_NULL);
         hf.WriteChunkEnd();
         hf.WriteChunkEnd();
       }},
      {"a value where the frozen flags belong",
       [](HyperFile& hf) {
         hf.WriteChunkStart(OBJECT_PLAIN, 0);
         hf.WriteChunkStart(CHUNK_OBJECT, 10);
         for (int i = 0; i < 3; ++i) hf.WriteVector(Vector());
         for (int i = 0; i < 3; ++i) hf.WriteInt32(0);
         hf.WriteBool(false);
         hf.WriteVector(Vector());
         hf.WriteInt32(0);
         hf.WriteVector(Vector());
         hf.WriteInt32(0);
         hf.WriteMatrix(Matrix());
         hf.WriteBool(false);
         hf.WriteBool(false);
         // The fourteen values before this one have the right kinds in the right order, so the
         // error can come from nothing but the string in the place of the UInt32.
         hf.WriteString(String("not flags"));
         hf.WriteChunkEnd();
         hf.WriteChunkEnd();
       }},
      {"a cache list announced but missing",
       [](HyperFile& hf) {
         hf.WriteChunkStart(OBJECT_PLAIN, 0);
         hf.WriteChunkStart(CHUNK_OBJECT, 10);
         for (int i = 0; i < 3; ++i) hf.WriteVector(Vector());
         for (int i = 0; i < 3; ++i) hf.WriteInt32(0);
         hf.WriteBool(false);
         hf.WriteVector(Vector());
         hf.WriteInt32(0);
         hf.WriteVector(Vector());
         hf.WriteInt32(0);
         hf.WriteMatrix(Matrix());
         // This flag announces the generated cache list, so a chunk start has to follow. The
         // reader meets an Int32 instead.
         hf.WriteBool(true);
         hf.WriteInt32(5);
         hf.WriteChunkEnd();
         hf.WriteChunkEnd();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Int32 error = 0;
    Owned<BaseObject> o = ReadObject(WriteItems(c.write), 13000, &error);
    EXPECT_NE(error, 0);
    // Damaged input still yields an object, holding what was read so far. Callers therefore have
    // to look at the error and cannot rely on a null result.
    ASSERT_NE(o, nullptr);
  }
}

TEST(ObjectFile, NestingDepthOfChildListsIsBounded) {
  // 400 objects each holding the next as its only child.
  constexpr int kDepth = 400;
  Bytes items;
  // Appends a chunk start byte by byte: the tag 1, the id with its highest byte first, and a level
  // of zero. An id of 110052, for example, becomes 00 01 AD E4.
  auto start = [&](Int32 id) {
    items.push_back(1);
    for (int i = 3; i >= 0; --i) items.push_back(std::uint8_t(UInt32(id) >> (8 * i)));
    for (int i = 0; i < 4; ++i) items.push_back(0);
  };
  // Each level opens three chunks: the object, its child list and the node list inside that. With
  // the innermost object added below, 3 * 400 + 1 = 1201 chunks are open at the deepest point.
  for (int i = 0; i < kDepth; ++i) {
    start(OBJECT_PLAIN);
    start(CHUNK_NODELIST);
    start(CHUNK_NODELIST);
  }
  start(OBJECT_PLAIN);
  items.push_back(2);
  // Three end tags per level balance the starts above, so the input is well formed and the error
  // expected below can come only from its depth.
  for (int i = 0; i < kDepth; ++i) items.insert(items.end(), {2, 2, 2});
  Int32 error = 0;
  Owned<BaseObject> o = ReadObject(items, 13000, &error);
  EXPECT_NE(error, 0);
  ASSERT_NE(o, nullptr);
}

}  // namespace
}  // namespace objtest
