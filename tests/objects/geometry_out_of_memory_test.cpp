// Geometry when memory runs out: resizes keep the old arrays, copies and allocations fail
// cleanly, a failed write is reported, and loading a document with geometry while failing each
// allocation in turn either loads or fails without leaking.
#include <gtest/gtest.h>

#include "c4d_pointobject.h"
#include "c4d_vertexcolortag.h"
#include "geometry_fixture.h"
#include "memory_testing.h"
#include "objects_fixture.h"
#include "sweep_points.h"

namespace objtest {
namespace {

struct FailureSwitchOff {
  ~FailureSwitchOff() {
    SetMemoryAllocationObserver(nullptr);
    SetMemoryFailureCountdown(0);
    SetMemoryBlockCounting(false);
  }
};

TEST(GeometryOutOfMemory, ResizeThatCannotGrowKeepsTheOldArray) {
  FailureSwitchOff off;
  Owned<PolygonObject> o(PolygonObject::Alloc(4, 2));
  ASSERT_NE(o, nullptr);
  o->GetPoints()[3] = Vector(7, 8, 9);
  UVWTag* uvw = o->AddUVWTag();
  ASSERT_NE(uvw, nullptr);
  const UVWPolygon* before = uvw->GetData();

  SetMemoryFailureCountdown(1);
  EXPECT_FALSE(uvw->Resize(10));
  EXPECT_EQ(uvw->GetCount(), 2);
  EXPECT_EQ(uvw->GetData(), before);
  SetMemoryFailureCountdown(1);
  EXPECT_FALSE(o->ResizeObject(100, -1));
  EXPECT_EQ(o->GetPointCount(), 4);
  EXPECT_EQ(o->GetPointsReadOnly()[3], Vector(7, 8, 9));
  SetMemoryFailureCountdown(1);
  EXPECT_EQ(o->AddUVWTag(), nullptr);
  SetMemoryFailureCountdown(1);
  EXPECT_EQ(PolygonObject::Alloc(4, 2), nullptr);
  SetMemoryFailureCountdown(1);
  EXPECT_EQ(VertexColorTag::Alloc(4), nullptr);
}

// An object whose child list could not be made would drop (and leak) what is inserted under it:
// whatever allocation fails, an object is either not made or has its child list, and nothing leaks.
TEST(GeometryOutOfMemory, ObjectsAreHandedOutOnlyWithTheirChildList) {
  FailureSwitchOff off;
  Int failures = 0;
  for (Int n = 1; n < 50; ++n) {
    SetMemoryBlockCounting(true);
    SetMemoryFailureCountdown(n);
    BaseObject* group = BaseObject::Alloc(OBJECT_NULL);
    const Bool failed = GetMemoryFailureCountdown() == 0;
    SetMemoryFailureCountdown(0);
    if (group != nullptr) {
      EXPECT_NE(group->GetChildList(), nullptr) << n;
      BaseObject::Free(group);
    }
    EXPECT_EQ(GetMemoryBlockBalance(), 0) << n;
    SetMemoryBlockCounting(false);
    if (!failed) break;
    ++failures;
  }
  EXPECT_GT(failures, 1);
}

TEST(GeometryOutOfMemory, FailedVertexColourWriteIsReported) {
  FailureSwitchOff off;
  VertexColorTag* tag = VertexColorTag::Alloc(200000);
  ASSERT_NE(tag, nullptr);
  // The memory file gets a new block while the colours are written: that block is refused.
  const memfile::Written w = memfile::WriteMemory([&](HyperFile& hf) {
    SetMemoryFailureCountdown(3);
    EXPECT_FALSE(tag->Write(&hf));
  });
  EXPECT_NE(w.error, 0);
  VertexColorTag::Free(tag);
  EXPECT_EQ(tag, nullptr);
}

TEST(GeometryOutOfMemory, LoadingFailsCleanlyAtEveryAllocation) {
  FailureSwitchOff off;
  BaseDocument* doc = geomtest::MakeGeometryDocument();
  ASSERT_NE(doc, nullptr);
  const Bytes file = memfile::SaveCheckedScene(doc);
  FreeSceneDocument(doc);
  BaseDocument* warm = memfile::LoadScene(file);  // first use may set up lasting tables
  ASSERT_NE(warm, nullptr);
  FreeSceneDocument(warm);
  // The allocations of a load, and where each is made.
  vemrotest::sites::Start();
  SetMemoryAllocationObserver(vemrotest::sites::Note);
  warm = memfile::LoadScene(file);
  ASSERT_NE(warm, nullptr);
  FreeSceneDocument(warm);
  SetMemoryAllocationObserver(nullptr);
  const std::vector<int> sites = vemrotest::sites::Finish();
  const long total = static_cast<long>(sites.size());
  // A sample of the allocations (all of them with VEMRO_EVERY_POINT=1), the first of each site,
  // and one past the end.
  const bool every = vemrotest::EveryPointAsked();
  std::vector<long> points;
  for (long n = 1; n <= total; n += every ? 1 : n < 300 ? 3 : 41) points.push_back(n);
  vemrotest::AddFirstOfEachSite(points, sites, 1, total);
  points.push_back(total + 1);
  Int failedLoads = 0;
  Bool finished = false;
  for (const long n : points) {
    SCOPED_TRACE(n);
    SetMemoryBlockCounting(true);
    SetMemoryFailureCountdown(n);
    BaseDocument* back = memfile::LoadScene(file);
    finished = GetMemoryFailureCountdown() != 0;  // the load needed fewer than n blocks
    SetMemoryFailureCountdown(0);
    if (finished) {
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(PolygonObject::GetNgonCountOf(dynamic_cast<BaseObject*>(back->GetFirstObject())), 1);
    } else if (!back) {
      ++failedLoads;
    }
    if (back) FreeSceneDocument(back);
    EXPECT_EQ(GetMemoryBlockBalance(), 0);
    SetMemoryBlockCounting(false);
  }
  EXPECT_GT(failedLoads, 0);
}

}  // namespace
}  // namespace objtest
