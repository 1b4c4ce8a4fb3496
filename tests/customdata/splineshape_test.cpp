// Spline shapes: their tags, the file form (one node chunk per tag) and the comparison by point,
// tangent and segment arrays.
#include <gtest/gtest.h>

#include <vector>

#include "c4d_basetag.h"
#include "c4d_pointtag.h"
#include "c4d_splinetags.h"
#include "c4d_memory.h"
#include "c4d_splineshape.h"
#include "customdata_fixture.h"

namespace cdt {
namespace {

// A tag kind holding an element array in memory, standing in for the point, tangent and segment
// tags while the comparison is tested.
class ArrayTag : public BaseTag {
 public:
  explicit ArrayTag(Int32 type) : BaseTag(type) {}
  // Gives the comparison the raw array and its size in bytes. An empty tag answers null and 0. The
  // pointer holds only until bytes is next changed.
  const void* GetElementBytes(Int64& byteCount) const override {
    byteCount = Int64(bytes.size());
    return bytes.empty() ? nullptr : bytes.data();
  }
  std::vector<unsigned char> bytes;
};

BaseTag* MakeArrayTag(Int32 type) { return NewObj<ArrayTag>(type); }

// Registers ArrayTag for the three tag types while a test runs, so shapes must be allocated inside
// the test body to get such tags.
class ArrayTagKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Int32 type : {TAG_POINT, TAG_TANGENT, TAG_SEGMENT}) ASSERT_TRUE(SetTagKindMaker(type, &MakeArrayTag));
  }
  // The makers are registered outside the fixture object and would outlive it. Left in place, they
  // would give ArrayTags to later tests that cast to PointTag, TangentTag or SegmentTag.
  void TearDown() override {
    for (Int32 type : {TAG_POINT, TAG_TANGENT, TAG_SEGMENT}) SetTagKindMaker(type, nullptr);
  }
  // Stores the doubles as raw bytes, so three values make 24 bytes. The cast is unchecked: the tag
  // must come from a shape allocated under this fixture.
  static void SetElements(BaseTag* tag, const std::vector<double>& values) {
    const auto* p = reinterpret_cast<const unsigned char*>(values.data());
    static_cast<ArrayTag*>(tag)->bytes.assign(p, p + values.size() * sizeof(double));
  }
};

// Chunk ids lying directly inside the value's chunk.
std::vector<Int32> TagChunks(const Bytes& items) {
  std::vector<Int32> ids;
  // Number of chunks open at this point. Item tag 1 opens a chunk and tag 2 closes one.
  int depth = 0;
  for (const hfbytes::Item& item : hfbytes::Walk(items, 0, false)) {
    if (item.tag == 1) {
      // At depth 0 the value's own chunk opens and is left out; at depth 1 a direct child opens;
      // anything deeper belongs to a tag's content. The id is the four big-endian bytes after the
      // item's tag byte.
      if (depth == 1) ids.push_back(Int32(hfbytes::LoadBE(items, item.offset + 1, 4)));
      ++depth;
    } else if (item.tag == 2) {
      --depth;
    }
  }
  return ids;
}

TEST(SplineShape, NewShapesWriteOneChunkPerTagAndRoundTrip) {
  struct Case {
    Int32 type;
    // Serves both as the expected tag types and as the expected chunk ids, because each tag is
    // written under its own type and in tag order.
    std::vector<Int32> chunks;
  } cases[] = {{100004811, {5600, 5617}}, {1029123, {5600, 5617, 5672}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const GeData value = GeData::OfType(c.type);
    ASSERT_EQ(value.GetType(), c.type);
    const auto* shape = Payload<TagShapeData>(value, c.type);
    ASSERT_EQ(shape->GetTagCount(), Int32(c.chunks.size()));
    for (Int32 i = 0; i < shape->GetTagCount(); ++i) EXPECT_EQ(shape->GetTag(i)->GetType(), c.chunks[size_t(i)]);
    const Bytes items = WriteValue(value);
    EXPECT_EQ(TagChunks(items), c.chunks);
    EXPECT_TRUE(RoundTripsExactly(value));
  }
  GeData plain = GeData::OfType(100004811);
  BaseTag *point = nullptr, *tangent = nullptr;
  Payload<SplineShapeData>(plain, 100004811)->GetTags(&point, &tangent);
  EXPECT_EQ(point->GetType(), TAG_POINT);
  EXPECT_EQ(tangent->GetType(), TAG_TANGENT);
  // A fresh tag would look the same whether it was read or just allocated. The name shows that the
  // tag's content went through the file.
  point->SetName(String("shape points"));
  const GeData back = ReadValue(WriteValue(plain));
  BaseTag* readPoint = nullptr;
  // A null output is allowed for a tag the caller does not need.
  Payload<SplineShapeData>(back, 100004811)->GetTags(&readPoint, nullptr);
  EXPECT_TRUE(readPoint->GetName() == String("shape points"));
  EXPECT_TRUE(RoundTripsExactly(plain));
}

TEST_F(ArrayTagKinds, ComparisonOrdersByCountThenBytes) {
  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_SPLINESHAPE);
  SplineShapeData* a = SplineShapeData::Alloc();
  SplineShapeData* b = SplineShapeData::Alloc();
  ASSERT_TRUE(a && b);
  // The first three doubles agree with those of b, so the larger count alone makes a the greater
  // one.
  SetElements(a->GetTag(0), {0, 0, 0, 1, 1, 1});
  SetElements(b->GetTag(0), {0, 0, 0});
  EXPECT_EQ(h->CompareData(a, b), 1);
  EXPECT_EQ(h->CompareData(b, a), -1);
  EXPECT_EQ(h->CompareData(a, nullptr), 0);
  SetElements(b->GetTag(0), {0, 0, 0, 1, 1, 1});
  EXPECT_EQ(h->CompareData(a, b), 0);
  SetElements(a->GetTag(1), {1, 2, 3, 4, 5, 6});
  // Counts and points are equal, so the comparison has to go on to the tangents, where only the
  // last value differs. Just inequality is expected, as raw bytes need not sort like the numbers
  // they hold.
  SetElements(b->GetTag(1), {1, 2, 3, 4, 5, 7});
  EXPECT_NE(h->CompareData(a, b), 0) << "equal points, different tangents";
  h->FreeData(a);
  h->FreeData(b);

  const CustomDataTypeHandlers* hs = HandlersOf(CUSTOMDATATYPE_SEGMENTEDSPLINESHAPE);
  SegmentedSplineShapeData* s = SegmentedSplineShapeData::Alloc();
  SegmentedSplineShapeData* t = SegmentedSplineShapeData::Alloc();
  ASSERT_TRUE(s && t);
  // Fresh shapes have empty arrays in all three tags, and empty against empty counts as equal.
  EXPECT_EQ(hs->CompareData(s, t), 0);
  SetElements(s->GetTag(2), {1.0});
  EXPECT_EQ(hs->CompareData(s, t), 1) << "one segment against none";
  SetElements(t->GetTag(2), {2.0});
  EXPECT_NE(hs->CompareData(s, t), 0);
  hs->FreeData(s);
  hs->FreeData(t);
}

TEST(SplineShape, CopyNeedsEveryTag) {
  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_SPLINESHAPE);
  SplineShapeData* a = SplineShapeData::Alloc();
  SplineShapeData* b = SplineShapeData::Alloc();
  a->GetTag(1)->SetName(String("tangents"));
  EXPECT_FALSE(h->CopyData(a, nullptr, nullptr));
  ASSERT_TRUE(h->CopyData(a, b, nullptr));
  EXPECT_TRUE(b->GetTag(1)->GetName() == String("tangents"));
  SegmentedSplineShapeData* s = SegmentedSplineShapeData::Alloc();
  // The target has point and tangent tags as well, yet the spline shape handler refuses it because
  // it is of the segmented kind.
  EXPECT_FALSE(h->CopyData(a, s, nullptr)) << "payloads of the two kinds do not mix";
  h->FreeData(a);
  h->FreeData(b);
  h->FreeData(s);
}

TEST(SplineShape, NegativeLevelReadsNothingAndAMissingTagChunkIsAnError) {
  // At level -1 the content is skipped, whatever it is, and the value keeps the payload it was
  // allocated with.
  const GeData value = ReadValue(ValueItems(100004811, -1, [](HyperFile& hf) { hf.WriteInt32(1); }));
  EXPECT_EQ(value.GetType(), CUSTOMDATATYPE_SPLINESHAPE);

  BaseTag* point = BaseTag::Alloc(TAG_POINT);
  Int32 error = 0;
  // The shape has two tags, but only the point chunk is written. The read fails at the tangent and
  // gives nil, not a half-filled shape.
  const GeData cut = ReadValue(ValueItems(100004811, 0, [&](HyperFile& hf) { point->WriteChunk(&hf, TAG_POINT); }),
                               &error);
  // This tag was allocated on its own and belongs to no shape, so the test has to free it.
  BaseTag::Free(point);
  EXPECT_EQ(cut.GetType(), GeDataType::Nil);
  EXPECT_EQ(error, HYPERFILE_ERROR_FORMAT);
}

TEST(SplineShape, TagChunksOutOfOrderAreRefused) {
  // Real tags with content: a tangent chunk read into the point tag would not fail on its own.
  GeData segmented = GeData::OfType(1029123);
  // These pointers are borrowed from the value's payload, so the value must live as long as the
  // lambdas below write from them.
  BaseTag *point = nullptr, *tangent = nullptr, *segment = nullptr;
  Payload<SegmentedSplineShapeData>(segmented, 1029123)->GetTags(&point, &tangent, &segment);
  ASSERT_TRUE(static_cast<PointTag*>(point)->Resize(2));
  static_cast<PointTag*>(point)->GetDataW()[1] = Vector(1, 2, 3);
  ASSERT_TRUE(static_cast<TangentTag*>(tangent)->Resize(2));
  static_cast<TangentTag*>(tangent)->GetDataW()[1].vr = Vector(4, 5, 6);
  ASSERT_TRUE(static_cast<SegmentTag*>(segment)->Resize(2, 1));
  // The plain shape gets its two tags swapped, then the point tag twice. The segmented one goes
  // wrong at the second chunk, then at the first, so a check of the first chunk alone would not
  // do.
  const struct {
    Int32 type;
    std::vector<BaseTag*> order;
  } cases[] = {
      {100004811, {tangent, point}},
      {100004811, {point, point}},
      {1029123, {point, segment, tangent}},
      {1029123, {tangent, point, segment}},
  };
  for (const auto& c : cases) {
    const Bytes items = ValueItems(c.type, 0, [&](HyperFile& hf) {
      // Each chunk is written whole and under its own id, so the order is the only thing wrong
      // with the data.
      for (BaseTag* tag : c.order) tag->WriteChunk(&hf, tag->GetType());
    });
    Int32 error = 0;
    const GeData read = ReadValue(items, &error);
    EXPECT_EQ(read.GetType(), GeDataType::Nil) << c.type;
    EXPECT_EQ(error, HYPERFILE_ERROR_FORMAT) << c.type;
  }
  // In their own order the same chunks read into their own tags.
  const GeData back = ReadValue(ValueItems(1029123, 0, [&](HyperFile& hf) {
    for (BaseTag* tag : {point, tangent, segment}) tag->WriteChunk(&hf, tag->GetType());
  }));
  ASSERT_EQ(back.GetType(), 1029123);
  // Equality covers the contents of the tags, so it shows that each chunk reached the tag it was
  // written from.
  EXPECT_TRUE(back == segmented);
}

}  // namespace
}  // namespace cdt
