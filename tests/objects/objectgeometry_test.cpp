// Geometry of any object node: tags resized together on objects without a polygon payload, the
// polygon object's resize with n-gons through the same call, temporary polygon objects.
#include <gtest/gtest.h>

#include "c4d_objectgeometry.h"
#include "c4d_pointobject.h"
#include "c4d_vertexcolortag.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

TEST(ObjectGeometry, PlainObjectGetsPointAndPolygonTagsInFront) {
  Owned<BaseObject> o(BaseObject::Alloc(OBJECT_NULL));
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(GetPolygonObjectData(o.get()), nullptr);
  ASSERT_TRUE(ResizeObjectGeometry(o.get(), 8, 6, -1));
  // Both made and inserted at the front, so the polygon tag comes first.
  ASSERT_NE(o->GetFirstTag(), nullptr);
  EXPECT_EQ(o->GetFirstTag()->GetType(), TAG_POLYGON);
  EXPECT_EQ(o->GetFirstTag()->GetNext()->GetType(), TAG_POINT);
  ASSERT_EQ(PointObject::GetPointCountOf(o.get()), 8);
  ASSERT_EQ(PolygonObject::GetPolygonCountOf(o.get()), 6);
  for (Int32 i = 0; i < 8; ++i) EXPECT_EQ(PointObject::GetPointsOf(o.get())[i], Vector(0, 0, 0));
  const CPolygon& last = PolygonObject::GetPolygonsOf(o.get())[5];
  EXPECT_EQ(std::vector<Int32>({last.a, last.b, last.c, last.d}), std::vector<Int32>({0, 0, 0, 0}));

  // Two UVW tags, stored normals and a vertex map follow their counts.
  UVWTag* uvw1 = PolygonObject::AddUVWTagTo(o.get());
  UVWTag* uvw2 = PolygonObject::AddUVWTagTo(o.get());
  auto* normals = dynamic_cast<NormalTag*>(o->MakeTag(TAG_NORMAL));
  auto* map = dynamic_cast<VertexMapTag*>(o->MakeTag(TAG_VERTEXMAP));
  ASSERT_TRUE(uvw1 && uvw2 && normals && map);
  ASSERT_TRUE(ResizeObjectGeometry(o.get(), 5, 9, 3));
  EXPECT_EQ(PointObject::GetPointCountOf(o.get()), 5);
  EXPECT_EQ(PolygonObject::GetPolygonCountOf(o.get()), 9);
  EXPECT_EQ(uvw1->GetCount(), 9);
  EXPECT_EQ(uvw2->GetCount(), 9);
  EXPECT_EQ(normals->GetCount(), 9);
  EXPECT_EQ(map->GetCount(), 5);

  // Negative counts leave their part alone; 0 empties it.
  ASSERT_TRUE(ResizeObjectGeometry(o.get(), -1, 0, 0));
  EXPECT_EQ(PointObject::GetPointCountOf(o.get()), 5);
  EXPECT_EQ(PolygonObject::GetPolygonCountOf(o.get()), 0);
  EXPECT_EQ(uvw1->GetCount(), 0);
  EXPECT_EQ(normals->GetCount(), 0);
  ASSERT_TRUE(ResizeObjectGeometry(o.get(), 0, -1, -1));
  EXPECT_EQ(map->GetCount(), 0);
}

TEST(ObjectGeometry, PolygonObjectResizesItsNgonsToo) {
  Owned<PolygonObject> o(AllocTempPolygonObject(4, 4));
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(ResizeObjectGeometry(o.get(), -1, -1, 5));
  NgonArray* ngons = o->GetNgonTable();
  ASSERT_NE(ngons, nullptr);
  ASSERT_TRUE(ngons->GetNgon(1)->Alloc(3));
  *ngons->GetNgon(1)->GetEdgeAddress(2) = 4 * 3 + 1;
  // Shrinking keeps the first n-gons as they were.
  ASSERT_TRUE(ResizeObjectGeometry(o.get(), -1, -1, 3));
  ASSERT_EQ(o->GetNgonCount(), 3);
  EXPECT_EQ(o->GetNgonTable()->GetNgon(1)->GetEdgeIndex(2), 13);
  // No polygons: polygon tag and UVWs emptied, n-gons freed.
  UVWTag* uvw = o->AddUVWTag();
  ASSERT_EQ(uvw->GetCount(), 4);
  ASSERT_TRUE(ResizeObjectGeometry(o.get(), -1, 0, 0));
  EXPECT_EQ(o->GetPolygonCount(), 0);
  EXPECT_EQ(uvw->GetCount(), 0);
  EXPECT_EQ(o->GetNgonCount(), 0);
  EXPECT_EQ(o->GetPointCount(), 4);
}

TEST(ObjectGeometry, TemporaryPolygonObjects) {
  PolygonObject* empty = AllocTempPolygonObject(0, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetType(), OBJECT_POLYGON);
  EXPECT_EQ(empty->GetFirstTag(), nullptr);
  FreeTempPolygonObject(empty);
  EXPECT_EQ(empty, nullptr);
  FreeTempPolygonObject(empty);  // null does nothing

  PolygonObject* quad = AllocTempPolygonObject(4, 1);
  ASSERT_NE(quad, nullptr);
  ASSERT_EQ(quad->GetPointCount(), 4);
  ASSERT_EQ(quad->GetPolygonCount(), 1);
  for (Int32 i = 0; i < 4; ++i) EXPECT_EQ(quad->GetPointsReadOnly()[i], Vector(0, 0, 0));
  EXPECT_EQ(quad->GetPolygonsReadOnly()[0].d, 0);
  FreeTempPolygonObject(quad);
  EXPECT_EQ(quad, nullptr);

  EXPECT_FALSE(ResizeObjectGeometry(nullptr, 1, 1, -1));
}

}  // namespace
}  // namespace objtest
