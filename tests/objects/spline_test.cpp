// Spline objects: allocation limits, tangent tags kept in step with the type and the points,
// segment tags, effective types, names of splines read back, texture-tag parameters.
#include <gtest/gtest.h>

#include "c4d_gedata.h"
#include "c4d_parameterpath.h"
#include "c4d_splineobject.h"
#include "c4d_texturetag.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// The table pairs each type with the tangents expected after allocation: types 1, 2 and 4 carry a
// tangent tag with one entry per point, types 0 and 3 carry none. An empty tag differs from no
// tag, so -1 marks absence while {0, 4, 0} requires a tag with zero entries.
TEST(SplineObject, AllocationByCountAndType) {
  // A refused count shows only as a null return, so the pointer has to be tested before use.
  EXPECT_EQ(SplineObject::Alloc(100000001, 0), nullptr);
  struct Case {
    Int32 points;
    Int32 type;
    Int32 tangents;  // -1: no tangent tag
  };
  const Case cases[] = {{0, 4, 0}, {10, 0, -1}, {10, 1, 10}, {10, 2, 10}, {10, 3, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Owned<SplineObject> s(SplineObject::Alloc(c.points, c.type));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPointCount(), c.points);
    // Comparing two truth values checks presence and absence alike; the tangent count is read only
    // where a tag is expected.
    EXPECT_EQ(s->GetTag(TAG_TANGENT) != nullptr, c.tangents >= 0);
    if (c.tangents >= 0) {
      EXPECT_EQ(s->GetTangentCount(), c.tangents);
    }
    EXPECT_EQ(s->GetDataInstance()->GetInt32(SPLINEOBJECT_TYPE), c.type);
  }
  Owned<SplineObject> s(SplineObject::Alloc(2, 4));
  EXPECT_TRUE(s->IsInstanceOf(OBJECT_POINTCHUNK));
  EXPECT_TRUE(s->IsInstanceOf(NODETYPE_OBJECTBASE));
  EXPECT_FALSE(s->IsInstanceOf(OBJECT_POLYGON));
  EXPECT_EQ(s->GetEffectiveType(), 4);
  // SetType changes the tags along with the number. The type goes 4, 1, 3, 2 here: the tangent tag
  // disappears at 3 and must be made anew at 2, with one entry for each of the two points.
  s->SetType(1);
  EXPECT_EQ(s->GetEffectiveType(), 0);  // two points: linear
  s->SetType(3);
  EXPECT_EQ(s->GetTag(TAG_TANGENT), nullptr);
  s->SetType(2);
  EXPECT_EQ(s->GetTangentCount(), 2);
}

// A new spline's settings, made by either allocation: its type, then 1001 = 3, 1002 false,
// 1003 = 8, 1004 = 5 degrees in radians and 1005 = 5.0, each of its kind.
TEST(SplineObject, ContainerDefaults) {
  // Type 0 is passed here because the other allocation takes no spline type and also has to end up
  // with 0, so one table fits both objects.
  Owned<SplineObject> byCount(SplineObject::Alloc(0, 0));
  Owned<BaseObject> byType(BaseObject::Alloc(OBJECT_SPLINE));
  const struct {
    Int32 id;
    Int32 kind;
    Float value;
  } defaults[] = {
      {1000, GeDataType::Int32, 0},  {1001, GeDataType::Int32, 3},
      {1002, GeDataType::Int32, 0},  {1003, GeDataType::Int32, 8},
      {1004, GeDataType::Float, 0.08726646259971647}, {1005, GeDataType::Float, 5.0},
  };
  const BaseObject* splines[] = {byCount.get(), byType.get()};
  for (const BaseObject* spline : splines) {
    ASSERT_NE(spline, nullptr);
    for (const auto& d : defaults) {
      SCOPED_TRACE(d.id);
      const GeData& value = spline->GetDataInstance()->GetData(d.id);
      // The kind is asserted first because it decides which getter is used below. The table keeps
      // its expected numbers as Float, and the small integers convert back exactly.
      ASSERT_EQ(value.GetType(), d.kind);
      if (d.kind == GeDataType::Int32) {
        EXPECT_EQ(value.GetInt32(), static_cast<Int32>(d.value));
      } else {
        // This comparison tolerates a few units in the last place, so the radian value may be
        // computed with slightly different rounding.
        EXPECT_DOUBLE_EQ(value.GetFloat(), d.value);
      }
    }
  }
}

// ResizeObject takes the point count first and the segment count second. The calls build on each
// other, from 5 points to 20 with 3 segments, then to 20 with none, then to nothing, so their
// order matters to the expected counts.
TEST(SplineObject, SegmentsFollowResize) {
  Owned<SplineObject> s(SplineObject::Alloc(5, 4));
  ASSERT_TRUE(s->ResizeObject(20, 3));
  EXPECT_EQ(s->GetSegmentCount(), 3);
  EXPECT_EQ(s->GetTangentCount(), 20);
  EXPECT_EQ(s->GetPointCount(), 20);
  ASSERT_TRUE(s->ResizeObject(20, 0));
  // Zero segments take the tag away from the object instead of leaving an empty one, so code that
  // reads segments must expect a null tag.
  EXPECT_EQ(s->GetTag(TAG_SEGMENT), nullptr);
  ASSERT_TRUE(s->ResizeObject(0, 0));
  EXPECT_EQ(s->GetPointCount(), 0);
  EXPECT_EQ(s->GetTangentCount(), 20);  // tangents keep their entries

  // A tag without an object shows its own rules: a first argument of 0 is refused, while with 10 a
  // second argument of -1 or 0 is accepted.
  SegmentTag segments;
  EXPECT_FALSE(segments.Resize(0, 0));
  EXPECT_TRUE(segments.Resize(10, -1));
  EXPECT_TRUE(segments.Resize(10, 0));
  EXPECT_EQ(segments.GetCount(), 0);
}

TEST(SplineObject, FileFormAndNameOfAnUnnamedSpline) {
  Owned<SplineObject> s(SplineObject::Alloc(3, 1));
  s->GetPoints()[1] = Vector(1, 2, 3);
  s->GetTangents()[1].vr = Vector(0, 1, 0);
  // The point count stays 3, so this call only adds the two segments. The point and the tangent
  // set above must survive it, as the values read back confirm.
  ASSERT_TRUE(s->ResizeObject(3, 2));
  // The segment lengths 2 and 1 add up to the 3 points, and just the second is closed, so swapped
  // entries would be noticed.
  s->GetSegments()[0] = Segment{2, false};
  s->GetSegments()[1] = Segment{1, true};
  s->GetSelectionA()->Select(1);
  const Bytes items = WriteNode(*s);
  // The payload's selection is written inline, twice.
  const std::vector<Int32> top = TopChunks(items);
  EXPECT_EQ(std::count(top.begin(), top.end(), POINTOBJECT_SELECTION_A), 2);
  EXPECT_EQ(std::count(top.begin(), top.end(), CHUNK_NODEDATA), 0);
  // Segments: Int32 2, then 2 and false, 1 and true.
  EXPECT_EQ(ValuesOfChunk(items, TAG_SEGMENT), (std::vector<int>{15, 15, 21, 15, 21}));

  Int32 error = 0;
  Owned<BaseObject> back = ReadObject(items, 13000, &error);
  EXPECT_EQ(error, 0);
  // The cast proves that the reader built the spline class itself and not merely a base object of
  // that type.
  auto* spline = dynamic_cast<SplineObject*>(back.get());
  ASSERT_NE(spline, nullptr);
  // No name is ever set on the source, so this one appears on the way through writing and reading.
  EXPECT_EQ(Text(spline->GetName()), "Spline");
  EXPECT_EQ(spline->GetPointsReadOnly()[1], Vector(1, 2, 3));
  EXPECT_EQ(spline->GetTangentsReadOnly()[1].vr, Vector(0, 1, 0));
  EXPECT_TRUE(spline->GetSegmentsReadOnly()[1].closed);
  EXPECT_TRUE(spline->GetSelectionA()->IsSelected(1));
}

TEST(TextureTag, VirtualParametersAndProjection) {
  TextureTag tag;
  const Matrix m = tag.GetProjectionMatrix();
  EXPECT_EQ(m.axisX, Vector(100, 0, 0));
  EXPECT_EQ(m.axisZ, Vector(0, 0, 100));
  EXPECT_EQ(m.off, Vector(0, 0, 0));

  GeData v;
  ASSERT_TRUE(tag.SetParameter(ParameterPath(TEXTURETAG_LENGTH_U), GeData(4.0), 0));
  // The length is not stored as such but as its inverse, 1 / 4.0 = 0.25, and reading the parameter
  // inverts it again to 4.0.
  EXPECT_EQ(tag.GetDataInstance()->GetFloat(TEXTURETAG_LENGTH_U_INV), 0.25);
  ASSERT_TRUE(tag.GetParameter(ParameterPath(TEXTURETAG_LENGTH_U), v, 0));
  EXPECT_EQ(v.GetFloat(), 4.0);
  // Zero has no inverse. The call still reports true but leaves the stored 0.25 alone, so the
  // return value does not tell whether the length changed.
  ASSERT_TRUE(tag.SetParameter(ParameterPath(TEXTURETAG_LENGTH_U), GeData(0.0), 0));
  EXPECT_EQ(tag.GetDataInstance()->GetFloat(TEXTURETAG_LENGTH_U_INV), 0.25);
  // An inverse this close to zero reads back as length 0.0 instead of 100000000.
  tag.GetDataInstance()->SetFloat(TEXTURETAG_LENGTH_U_INV, 1e-8);
  ASSERT_TRUE(tag.GetParameter(ParameterPath(TEXTURETAG_LENGTH_U), v, 0));
  EXPECT_EQ(v.GetFloat(), 0.0);

  // The code is virtual as well: 3 is written to the container as the ratio 16 / 9.
  ASSERT_TRUE(tag.SetParameter(ParameterPath(TEXTURETAG_FRAMERATIO_CODE), GeData(Int32(3)), 0));
  EXPECT_EQ(tag.GetDataInstance()->GetFloat(TEXTURETAG_FRAMERATIO), 1.7777777777777777);
  // Reading finds the code by nearness: 1.7785 is about 0.0007 away from 16 / 9 and still gives 3,
  // while 1.78 is about 0.0022 away and gives 0.
  tag.GetDataInstance()->SetFloat(TEXTURETAG_FRAMERATIO, 1.7785);
  ASSERT_TRUE(tag.GetParameter(ParameterPath(TEXTURETAG_FRAMERATIO_CODE), v, 0));
  EXPECT_EQ(v.GetInt32(), 3);
  tag.GetDataInstance()->SetFloat(TEXTURETAG_FRAMERATIO, 1.78);
  ASSERT_TRUE(tag.GetParameter(ParameterPath(TEXTURETAG_FRAMERATIO_CODE), v, 0));
  EXPECT_EQ(v.GetInt32(), 0);

  // The offset comes first in this constructor, then the three axes. Axes of length zero cannot be
  // normalised, so size and rotation must come out as plain zeros while the offset passes through
  // unchanged.
  Matrix zero(Vector(1, 2, 3), Vector(0, 0, 0), Vector(0, 0, 0), Vector(0, 0, 0));
  tag.SetProjectionMatrix(zero);
  EXPECT_EQ(tag.GetSize(), Vector(0, 0, 0));
  EXPECT_EQ(tag.GetRotation(), Vector(0, 0, 0));
  EXPECT_EQ(tag.GetOffset(), Vector(1, 2, 3));
}

}  // namespace
}  // namespace objtest
