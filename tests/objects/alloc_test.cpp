// Object allocation by type, the payload factories, tags on objects and cloning of subtrees.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "c4d_camera.h"
#include "c4d_link_translation.h"
#include "c4d_texturetag.h"
#include "found.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

TEST(ObjectAlloc, NodeClassPayloadAndChunkTypeByType) {
  struct Case {
    Int32 type;
    Int32 expectedType;
    bool payload;
    Int32 chunkType;
  };
  const Case cases[] = {
      {OBJECT_NULL, OBJECT_NULL, true, OBJECT_PLAIN},            // plain payload
      {OBJECT_PLAIN, OBJECT_PLAIN, false, OBJECT_PLAIN},         // listed under its own type
      {OBJECT_POLYGONCHUNK, OBJECT_POLYGONCHUNK, false, OBJECT_POLYGONCHUNK},
      {440000200, 440000200, false, 440000200},
      {123, 123, false, OBJECT_PLAIN},                           // unknown kind
      {OBJECT_CAMERA, OBJECT_CAMERA, true, OBJECT_PLAIN},        // camera payload
      {5107, 5107, true, OBJECT_PLAIN},                          // plain payload of new objects only
      {OBJECT_TAKEFOLDER, OBJECT_TAKEFOLDER, true, OBJECT_PLAIN},
      {OBJECT_OVERRIDEGROUP, OBJECT_OVERRIDEGROUP, true, OBJECT_PLAIN},
      {NODETYPE_SPLINE_OLD, OBJECT_SPLINE, true, OBJECT_SPLINE}, // old spline id becomes 5101
      {OBJECT_POLYGON, OBJECT_POLYGON, true, OBJECT_POLYGONCHUNK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Owned<BaseObject> o = MakeObject(c.type);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetType(), c.expectedType);
    EXPECT_EQ(o->GetNodeData() != nullptr, c.payload);
    EXPECT_EQ(o->GetChunkType(), c.chunkType);
    EXPECT_TRUE(o->IsInstanceOf(NODETYPE_OBJECTBASE));
    EXPECT_TRUE(o->IsInstanceOf(c.expectedType));
    EXPECT_NE(o->GetChildList(), nullptr);
  }
  Owned<BaseObject> camera = MakeObject(OBJECT_CAMERA);
  EXPECT_NE(dynamic_cast<CameraObjectData*>(camera->GetNodeData()), nullptr);
  Owned<BaseObject> group = MakeObject(OBJECT_OVERRIDEGROUP);
  EXPECT_EQ(group->GetNodeData()->GetChunkLevel(), 3);
}

TEST(ObjectAlloc, FactoriesDifferForKindsReadFromFiles) {
  Bool known = true;
  // New objects of these kinds get a payload, files' node-data chunks of them do not.
  for (Int32 type : {Int32(5107), Int32(OBJECT_TAKEFOLDER), Int32(OBJECT_OVERRIDEGROUP)}) {
    NodeData* fromFile = AllocObjectData(type, known);
    EXPECT_EQ(fromFile, nullptr) << type;
    EXPECT_FALSE(known) << type;
    NodeData* fresh = BaseObject::AllocPayload(type, known);
    EXPECT_NE(fresh, nullptr) << type;
    EXPECT_TRUE(known) << type;
    DeleteObj(fresh);
  }
  EXPECT_EQ(BaseObject::AllocPayload(OBJECT_PLAIN, known), nullptr);
  EXPECT_FALSE(known);
}

// The kinds whose payload is the plain base payload, every one written out: those a file's
// node-data chunk gets too, and those only new objects get.
TEST(ObjectAlloc, PlainPayloadKindsOfBothFactories) {
  const std::vector<Int32> inFilesToo = {
      5104, 5105, 5106, 5113, 5116, 5121, 5122, 5123, 5128, 5129, 5131, 5133, 5134, 5140, 5145, 5146, 5147,
      5148, 5149, 5159, 5160, 5161, 5162, 5163, 5164, 5165, 5166, 5167, 5168, 5169, 5170, 5171, 5172, 5173,
      5174, 1001003, 1001253, 1002603, 1008796, 1008982, 1010865, 1025766};
  const std::vector<Int32> newOnly = {
      5107, 5109, 5110, 5111, 5112, 5114, 5115, 5117, 5118, 5119, 5120, 5124, 5125, 5136, 5142, 5143, 5150,
      5153, 5175, 5176, 5177, 5178, 5179, 5180, 5181, 5182, 5183, 5184, 5185, 5186, 5187, 5188, 5189, 5190,
      1001002, 1007455, 1019221, 100004007};
  // Beside the listed kinds, kinds without a payload.
  const std::vector<Int32> none = {1008981, 1008983, 5144, 5191};
  const auto plain = [](NodeData* data) { return data != nullptr && typeid(*data) == typeid(NodeData); };
  for (const auto* list : {&inFilesToo, &newOnly, &none}) {
    for (const Int32 type : *list) {
      SCOPED_TRACE(type);
      Bool known = list == &none;
      NodeData* fresh = BaseObject::AllocPayload(type, known);
      EXPECT_EQ(known, list != &none);
      EXPECT_EQ(plain(fresh), list != &none);
      DeleteObj(fresh);
      known = list != &inFilesToo;
      NodeData* fromFile = AllocObjectData(type, known);
      EXPECT_EQ(known, list == &inFilesToo);
      EXPECT_EQ(plain(fromFile), list == &inFilesToo);
      DeleteObj(fromFile);
    }
  }
}

// A tag kind of which one object may carry several.
class MultiTag : public BaseTag {
 public:
  MultiTag() : BaseTag(5608, -1) {}
  Int32 GetKindFlags() const override { return TAG_MULTIPLE; }
};

TEST(ObjectTags, LookupAndSingleInstanceRule) {
  BaseObject o(OBJECT_NULL);
  BaseTag* first = o.MakeTag(TAG_PHONG);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetObject(), &o);
  EXPECT_EQ(o.GetTag(TAG_PHONG), first);
  EXPECT_EQ(o.GetTag(TAG_PHONG, 1), nullptr);

  // A second tag of a single-instance kind replaces the first.
  BaseTag* second = o.MakeTag(TAG_PHONG);
  EXPECT_EQ(o.GetTag(TAG_PHONG), second);
  EXPECT_EQ(o.GetTag(TAG_PHONG, 1), nullptr);

  // Inserted after a tag of its own kind, the new tag replaces it at the front.
  BaseTag* other = o.MakeTag(TAG_DISPLAY, second);
  BaseTag* third = BaseTag::Alloc(TAG_PHONG);
  o.InsertTag(third, second);
  EXPECT_EQ(o.GetFirstTag(), third);
  EXPECT_EQ(third->GetNext(), other);
  EXPECT_EQ(o.GetTag(TAG_PHONG, 1), nullptr);

  // Kinds that allow several are all kept, in order.
  MultiTag* a = NewObj<MultiTag>();
  MultiTag* b = NewObj<MultiTag>();
  o.InsertTag(a, nullptr);
  o.InsertTag(b, a);
  EXPECT_EQ(o.GetTag(5608, 0), a);
  EXPECT_EQ(o.GetTag(5608, 1), b);

  // Plug-in tags are found by their plug-in id.
  BaseTag* plugin = o.MakeTag(1234567);
  EXPECT_EQ(o.GetTag(1234567), plugin);
  EXPECT_EQ(o.GetTag(TAG_PLUGIN), nullptr);
}

TEST(ObjectTags, TextureTagDefaultsByObjectType) {
  struct Case {
    Int32 objectType;
    Int32 projection;  // container 1004 (the tag's default 0)
    Vector rotation;
    Vector scale;  // container 1012 (the tag's default 100, 100, 100)
  };
  const Case cases[] = {
      {5104, 2, Vector(0, -1.5707963267948966, 0), Vector(100, 100, 100)},
      {5105, 0, Vector(0, 0, 0), Vector(500, 500, 500)},
      {5121, 4, Vector(0, 0, 0), Vector(100, 100, 100)},
      {OBJECT_NULL, 0, Vector(0, 0, 0), Vector(100, 100, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objectType);
    BaseObject o(c.objectType);
    BaseTag* tag = o.MakeTag(TAG_TEXTURE);
    ASSERT_NE(tag, nullptr);
    const BaseContainer* data = tag->GetDataInstance();
    EXPECT_EQ(data->GetInt32(1004, -1), c.projection);
    EXPECT_EQ(data->GetVector(1013), c.rotation);
    EXPECT_EQ(data->GetVector(1012), c.scale);
  }
}

void ExpectVectorNear(const Vector& a, const Vector& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

void ExpectProjection(TextureTag& tag, const Vector& off, const Vector& x, const Vector& y, const Vector& z) {
  const Matrix m = tag.GetProjectionMatrix();
  ExpectVectorNear(m.off, off);
  ExpectVectorNear(m.axisX, x);
  ExpectVectorNear(m.axisY, y);
  ExpectVectorNear(m.axisZ, z);
}

// The projection of a texture tag made on an object follows the object type's defaults, in the
// tag and after a write and read; later placement changes reach a matrix already built.
TEST(ObjectTags, TextureTagMatrixFollowsItsDefaultsAndSetters) {
  struct Case {
    Int32 objectType;
    Vector x, y, z;  // the projection axes (offset 0)
  };
  // Floor: pitch -pi/2 in heading-pitch-bank order turns Y onto +Z and Z onto -Y, size 100.
  const Case cases[] = {
      {5104, Vector(100, 0, 0), Vector(0, 0, 100), Vector(0, -100, 0)},
      {5105, Vector(500, 0, 0), Vector(0, 500, 0), Vector(0, 0, 500)},
      {5121, Vector(100, 0, 0), Vector(0, 100, 0), Vector(0, 0, 100)},
      {OBJECT_NULL, Vector(100, 0, 0), Vector(0, 100, 0), Vector(0, 0, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objectType);
    BaseObject o(c.objectType);
    auto* tag = dynamic_cast<TextureTag*>(o.MakeTag(TAG_TEXTURE));
    ASSERT_NE(tag, nullptr);
    ExpectProjection(*tag, Vector(), c.x, c.y, c.z);

    Owned<BaseTag> back = ReadTag(WriteNode(*tag));
    auto* read = dynamic_cast<TextureTag*>(back.get());
    ASSERT_NE(read, nullptr);
    ExpectProjection(*read, Vector(), c.x, c.y, c.z);

    tag->SetOffset(Vector(1, 2, 3));
    ExpectProjection(*tag, Vector(1, 2, 3), c.x, c.y, c.z);
    tag->SetRotation(Vector(0, 0, 0));
    tag->SetSize(Vector(2, 3, 4));
    ExpectProjection(*tag, Vector(1, 2, 3), Vector(2, 0, 0), Vector(0, 3, 0), Vector(0, 0, 4));
  }

  // On any other object the defaults are the tag's own: its container is saved byte for byte as
  // that of a tag made alone (chunk 132 holds the container; the node's ids around it differ).
  BaseObject plain(OBJECT_NULL);
  Owned<BaseTag> alone(BaseTag::Alloc(TAG_TEXTURE));
  ASSERT_NE(alone, nullptr);
  const Bytes made = ChunkBytes(WriteNode(*plain.MakeTag(TAG_TEXTURE)), 132);
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(made, ChunkBytes(WriteNode(*alone), 132));
}

TEST(ObjectClone, SubtreeWithTagsAndLinksBetweenClones) {
  Owned<BaseObject> root = MakeObject(OBJECT_NULL);
  root->SetName(String("root"));
  BaseObject* a = BaseObject::Alloc(OBJECT_NULL);
  BaseObject* b = BaseObject::Alloc(OBJECT_NULL);
  a->SetName(String("a"));
  b->SetName(String("b"));
  a->InsertUnder(root.get());
  b->InsertAfter(a);
  BaseObject* grandchild = BaseObject::Alloc(OBJECT_NULL);
  grandchild->InsertUnder(b);
  a->MakeTag(TAG_PHONG);
  a->GetDataInstance()->SetLink(5000, b);
  root->SetFrozenPos(Vector(1, 2, 3));

  Owned<BaseObject> alone(root->GetClone(COPYFLAGS_NO_CHILDREN, nullptr));
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->GetDown(), nullptr);
  EXPECT_EQ(alone->GetFrozenPos(), Vector(1, 2, 3));

  Owned<BaseObject> copy(root->GetClone(0, nullptr));
  ASSERT_NE(copy, nullptr);
  BaseObject* ca = copy->GetDown();
  ASSERT_NE(ca, nullptr);
  BaseObject* cb = ca->GetNext();
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(Text(ca->GetName()), "a");
  EXPECT_EQ(Text(cb->GetName()), "b");
  EXPECT_NE(cb->GetDown(), nullptr);
  ASSERT_NE(ca->GetTag(TAG_PHONG), nullptr);
  EXPECT_EQ(vemrotest::Found(ca->GetTag(TAG_PHONG), "the copy's phong tag")->GetObject(), ca);
  // The link inside the copied subtree points at the copy, not at the original.
  EXPECT_EQ(ca->GetDataInstance()->GetLink(5000), cb);
  EXPECT_EQ(a->GetDataInstance()->GetLink(5000), b);
}

TEST(ObjectCopy, TagsStayWhenAskedAndTypesAreTakenFromPayloadSources) {
  BaseObject source(OBJECT_NULL);
  source.MakeTag(TAG_PHONG);
  BaseObject dest(OBJECT_NULL);
  dest.MakeTag(TAG_DISPLAY);
  ASSERT_TRUE(source.CopyNode(&dest, COPYFLAGS_NO_TAGS, nullptr));
  EXPECT_NE(dest.GetTag(TAG_DISPLAY), nullptr);
  EXPECT_EQ(dest.GetTag(TAG_PHONG), nullptr);
  ASSERT_TRUE(source.CopyNode(&dest, 0, nullptr));
  EXPECT_EQ(dest.GetTag(TAG_DISPLAY), nullptr);
  EXPECT_NE(dest.GetTag(TAG_PHONG), nullptr);

  // A payload source gives the destination its type and a payload of its own.
  Owned<BaseObject> camera = MakeObject(OBJECT_CAMERA);
  camera->GetDataInstance()->SetFloat(CAMERA_FOCAL_LENGTH, 50.0);
  BaseObject plain(OBJECT_PLAIN);
  ASSERT_TRUE(camera->CopyNode(&plain, 0, nullptr));
  EXPECT_EQ(plain.GetType(), OBJECT_CAMERA);
  ASSERT_NE(dynamic_cast<CameraObjectData*>(plain.GetNodeData()), nullptr);
  EXPECT_NE(plain.GetNodeData(), camera->GetNodeData());
  EXPECT_EQ(plain.GetDataInstance()->GetFloat(CAMERA_FOCAL_LENGTH), 50.0);
}

}  // namespace
}  // namespace objtest
