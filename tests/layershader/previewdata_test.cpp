// Preview data: defaults and their bytes, levels of stored values, sources, copy and compare.
#include "c4d_basebitmap.h"
#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_previewdata.h"
#include "layer_fixture.h"

namespace layertest {
namespace {

// Holds one value made by the type class's AllocData and gives it back through FreeData, so
// creation and release run through the same static entry points as the reading, writing and
// copying under test. Copying is deleted because two holders of one pointer would free it twice.
struct Preview {
  Preview() : p(static_cast<PreviewData*>(PreviewDataTypeClass::AllocData())) {}
  ~Preview() { PreviewDataTypeClass::FreeData(p); }
  Preview(const Preview&) = delete;
  Preview& operator=(const Preview&) = delete;
  PreviewData* operator->() const { return p; }
  PreviewData* p;
};

// A named node the tests link to, released with the test.
struct Node {
  // Tests declare a Node before the Preview or container that links to it. Locals are destroyed in
  // reverse order, so the value and its links go first and the node is released last.
  Node() : node(NewObj<BaseList2D>(5100)) {}
  ~Node() {
    GeListNode* n = node;
    FreeListNode(n);
  }
  BaseList2D* node;
};

// Adjacent literals join into one string, so the item order here is the order WriteData has to
// produce for an untouched value. A changed default, an added item or a swapped pair breaks the
// comparison in NewValueBytes.
const char* kNewValueItems =
    "15 00 0F 000003E7 0F 000007D0"                       // flag, mode 999, number 2000
    "19 0000000000000000 0000000000000000 0000000000000000"  // matrix: offset
    "3FF0000000000000 0000000000000000 0000000000000000"     // x axis
    "0000000000000000 3FF0000000000000 0000000000000000"     // y axis
    "0000000000000000 0000000000000000 3FF0000000000000"     // z axis
    "15 00 82 00000000"                                    // matrix valid, name
    "13 3FF0000000000000 13 0000000000000000"              // real 1, real 2
    "17 3FF0000000000000 3FF0000000000000 3FF0000000000000"  // vector
    "13 0000000000000000 13 0000000000000000 13 3FF0000000000000 13 3FF0000000000000"
    "15 00 15 01 0F FFFFFFFF 0F FFFFFFFF";                  // region flag, true, index a, b

TEST(PreviewDataFile, NewValueBytes) {
  Preview v;
  const Bytes written = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(PreviewDataTypeClass::WriteData(v.p, &hf)); });
  EXPECT_TRUE(hfbytes::SameBytes(FromHex(kNewValueItems), written));
}

// Every property with a level gets a value other than its default and is written once; the table
// then gives what a reader of each level sees. Number appears from level 1, the matrix from 3, the
// name from 4, both reals from 6, the region from 7 and index a from 8. The mode reads as 1006
// below level 4 and as 1010 from there on, although the stored items are the same.
TEST(PreviewDataFile, LevelsDecideWhatIsRead) {
  Preview v;
  v->SetFlag(true);
  v->SetMode(PREVIEW_MODE_VARIATION);
  v->SetNumber(2002);
  v->SetMatrix(Matrix(Vector(1.0, 2.0, 3.0), Vector(1.0, 0.0, 0.0), Vector(0.0, 1.0, 0.0), Vector(0.0, 0.0, 1.0)));
  v->SetName(String("look"));
  v->SetReal(0.5);
  v->SetRealVector(0.25, Vector(2.0, 3.0, 4.0));
  v->SetRegion(true, 0.1, 0.2, 0.3, 0.4);
  v->SetIndexA(6);
  v->SetIndexB(7);
  const Bytes written = WriteItems([&](HyperFile& hf) { PreviewDataTypeClass::WriteData(v.p, &hf); });

  const struct {
    Int32 level;
    Int32 mode, number;
    bool matrixValid;
    const char* name;
    double real1, real2;
    bool region;
    Int32 indexA;
  } cases[] = {
      {0, 1006, 2000, false, "", 1.0, 0.0, false, -1},   {1, 1006, 2002, false, "", 1.0, 0.0, false, -1},
      {3, 1006, 2002, true, "", 1.0, 0.0, false, -1},    {4, 1010, 2002, true, "look", 1.0, 0.0, false, -1},
      {6, 1010, 2002, true, "look", 0.5, 0.25, false, -1}, {7, 1010, 2002, true, "look", 0.5, 0.25, true, -1},
      {8, 1010, 2002, true, "look", 0.5, 0.25, true, 6},  {9, 1010, 2002, true, "look", 0.5, 0.25, true, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The same level-7 items for every level: a reader takes the ones its level knows.
    Reader r(written);
    // A fresh value for each case: whatever the level leaves unread must show its default, not
    // something left by the case before.
    Preview back;
    ASSERT_TRUE(PreviewDataTypeClass::ReadData(back.p, &r.hf, c.level));
    EXPECT_EQ(back->GetFlag(), true);
    EXPECT_EQ(back->GetMode(), c.mode);
    EXPECT_EQ(back->GetNumber(), c.number);
    Matrix m;
    EXPECT_EQ(back->GetMatrix(m), c.matrixValid);
    EXPECT_EQ(back->GetName(), String(c.name));
    EXPECT_EQ(back->GetReal(), c.real1);
    Float real2;
    Vector vec;
    back->GetRealVector(real2, vec);
    EXPECT_EQ(real2, c.real2);
    Float a, b, cc, d;
    EXPECT_EQ(back->GetRegion(a, b, cc, d), c.region);
    EXPECT_EQ(back->GetIndexA(), c.indexA);
    // Index b was set to 7 before writing, yet reads back as -1 at all the levels in the table, 9
    // included.
    EXPECT_EQ(back->GetIndexB(), -1);
  }
}

// One value walks through node, second node, object and bitmap sources in turn. Setting one kind
// clears the kind before it, and the mode that results can depend on the mode found, so the order
// of the steps matters.
TEST(PreviewDataSource, SettersKeepOneSourceAndTheirModes) {
  Node first, second;
  Preview v;
  ASSERT_TRUE(v->SetNodeSource(first.node, 3));
  BaseLink* link = v->GetSourceLink();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetLink(), first.node);
  EXPECT_EQ(v->GetMode(), PREVIEW_MODE_NEW);
  // The same source with the same number keeps the first link.
  ASSERT_TRUE(v->SetNodeSource(first.node, 3));
  EXPECT_EQ(v->GetSourceLink(), link);
  // Seeds the cache so that the next change of source can be seen to drop it: the cache number is
  // expected back at -1.
  v->SetCache(&first, 4);
  // The second node in mode 999 leaves the mode; over an object source it becomes 1002.
  ASSERT_TRUE(v->SetSecondNodeSource(second.node, 3));
  EXPECT_EQ(v->GetMode(), PREVIEW_MODE_NEW);
  EXPECT_EQ(v->GetNodeSource(), nullptr);
  EXPECT_EQ(v->GetCacheNumber(), -1);
  // Only the address of this variable is used, as a source that is neither a node nor a bitmap.
  int object = 0;
  ASSERT_TRUE(v->SetObjectSource(&object, 1));
  EXPECT_EQ(v->GetMode(), PREVIEW_MODE_SOURCE);
  EXPECT_EQ(v->GetSecondNodeSource(), nullptr);
  // The link object itself outlives the change to an object source; just its target is cleared,
  // which is why GetSourceLink is dereferenced here without a null check.
  EXPECT_EQ(v->GetSourceLink()->GetLink(), nullptr);
  ASSERT_TRUE(v->SetSecondNodeSource(second.node, 1));
  EXPECT_EQ(v->GetMode(), PREVIEW_MODE_SECOND_NODE);
  EXPECT_EQ(v->GetObjectSource(), nullptr);
  EXPECT_EQ(v->GetSourceNumber(), 1);
  // A bitmap source is kept with a copy of its pixels, which a copied value copies again.
  BaseBitmap bitmap;
  ASSERT_EQ(bitmap.InitType(3, 2, 24, 2), IMAGERESULT_OK);
  ASSERT_TRUE(v->SetBitmapSource(&bitmap, 2));
  EXPECT_EQ(v->GetMode(), PREVIEW_MODE_SOURCE);
  EXPECT_EQ(v->GetBitmapSource(), &bitmap);
  ASSERT_NE(v->GetBitmapCopy(), nullptr);
  EXPECT_NE(v->GetBitmapCopy(), &bitmap);
  EXPECT_EQ(v->GetBitmapCopy()->GetWidth(), 3);
  Preview copy;
  ASSERT_TRUE(PreviewDataTypeClass::CopyData(v.p, copy.p, nullptr));
  ASSERT_NE(copy->GetBitmapCopy(), nullptr);
  // Two values sharing one pixel copy would leave both responsible for it, so the copied value
  // must hold a bitmap at another address with the same dimensions.
  EXPECT_NE(copy->GetBitmapCopy(), v->GetBitmapCopy());
  EXPECT_EQ(copy->GetBitmapCopy()->GetHeight(), 2);
}

TEST(PreviewDataSource, CopyAndCompare) {
  Node node;
  Preview a, b;
  // Two new values compare equal, which shows that the defaults are fully set; a null partner
  // counts as different and is not an error.
  EXPECT_EQ(PreviewDataTypeClass::CompareData(a.p, b.p), 0);
  EXPECT_EQ(PreviewDataTypeClass::CompareData(a.p, nullptr), 1);
  a->SetNodeSource(node.node, 2);
  a->SetName(String("x"));
  a->SetTime(1.5);
  a->SetCache(&node, 8);
  EXPECT_EQ(PreviewDataTypeClass::CompareData(a.p, b.p), 1);
  ASSERT_TRUE(PreviewDataTypeClass::CopyData(a.p, b.p, nullptr));
  // The copy gets a link object of its own that points at the same node, so changing one value's
  // source later leaves the other alone.
  EXPECT_NE(b->GetSourceLink(), a->GetSourceLink());
  EXPECT_EQ(b->GetSourceLink()->GetLink(), node.node);
  EXPECT_EQ(b->GetCache(), nullptr);
  EXPECT_EQ(b->GetCacheNumber(), 8);
  // The cache pointer is live state: the copy lacks it, so the two differ until both lack it.
  EXPECT_EQ(PreviewDataTypeClass::CompareData(a.p, b.p), 1);
  a->SetCache(nullptr, 8);
  EXPECT_EQ(PreviewDataTypeClass::CompareData(a.p, b.p), 0);
  // The region is off on both sides by now, so just the bounds differ: CompareData looks at them
  // even when the flag is false.
  b->SetRegion(false, 0.0, 0.0, 1.0, 0.5);
  EXPECT_EQ(PreviewDataTypeClass::CompareData(a.p, b.p), 1);
  EXPECT_FALSE(PreviewDataTypeClass::CopyData(nullptr, b.p, nullptr));
}

// Fractions are compared by the value they stand for: 1/2 equals 2/4 although neither part
// matches, and 0/1 equals 0/5, while 1/2 and 1/3 differ.
TEST(PreviewDataSource, TimesDifferByValueNotByForm) {
  const struct {
    double n1, d1, n2, d2;
    bool differs;
  } cases[] = {{1, 2, 2, 4, false}, {1, 2, 1, 2, false}, {1, 2, 1, 3, true}, {0, 1, 0, 5, false}, {3, 1, 2, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n1 << "/" << c.d1 << " vs " << c.n2 << "/" << c.d2);
    BaseTime a, b;
    a.SetNumerator(c.n1), a.SetDenominator(c.d1);
    b.SetNumerator(c.n2), b.SetDenominator(c.d2);
    EXPECT_EQ(BaseTimeDiffers(a, b), c.differs);
  }
}

// SetPreviewData merges the given value into the stored one instead of replacing it. Number and
// name are taken over, while index b stays 4 rather than becoming 9 and the linked node remains.
TEST(PreviewDataSource, ContainerUpdateKeepsTheStoredSource) {
  if (!FindCustomDataTypeHandlers(CUSTOMDATATYPE_PREVIEW)) GTEST_SKIP() << "preview data not in the type table";
  Node node;
  BaseContainer bc;
  GeData stored = GeData::OfType(CUSTOMDATATYPE_PREVIEW);
  static_cast<PreviewData*>(stored.GetValuePointer(CUSTOMDATATYPE_PREVIEW))->SetIndexB(4);
  bc.SetData(3, stored);
  // Points into the container's own value, not at a copy. The checks after the update read through
  // this pointer, so they also rely on the update happening in place.
  PreviewData* kept = static_cast<PreviewData*>(bc.GetValuePointer(3, CUSTOMDATATYPE_PREVIEW));
  ASSERT_TRUE(kept->SetNodeSource(node.node, 1));
  GeData given = GeData::OfType(CUSTOMDATATYPE_PREVIEW);
  auto* g = static_cast<PreviewData*>(given.GetValuePointer(CUSTOMDATATYPE_PREVIEW));
  g->SetNumber(2002);
  g->SetName(String("n"));
  g->SetIndexB(9);
  EXPECT_TRUE(SetPreviewData(bc, given, 3));
  EXPECT_EQ(kept->GetNumber(), 2002);
  EXPECT_EQ(kept->GetName(), String("n"));
  EXPECT_EQ(kept->GetIndexB(), 4);
  EXPECT_EQ(kept->GetNodeSource(), node.node);
  // Both refusals: id 4 holds no preview data to update, and a plain float is not preview data to
  // update from.
  EXPECT_FALSE(SetPreviewData(bc, given, 4));
  EXPECT_FALSE(SetPreviewData(bc, GeData(1.0), 3));
}

}  // namespace
}  // namespace layertest
