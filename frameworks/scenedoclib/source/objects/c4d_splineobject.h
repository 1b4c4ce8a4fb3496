// SplineObject (5101): a curve through the points of its point tag, with tangents in a tangent
// tag (types 1, 2 and 4) and segments in a segment tag; its settings live in the data container.
#pragma once

#include "c4d_pointobject.h"
#include "c4d_splinetags.h"

namespace scenedoc {

enum : Int32 {
  SPLINETYPE_LINEAR = 0,
  SPLINETYPE_CUBIC = 1,
  SPLINETYPE_AKIMA = 2,
  SPLINETYPE_BSPLINE = 3,
  SPLINETYPE_BEZIER = 4,
  SPLINETYPE_RESERVEDSPLINETYPE1 = 5,
  SPLINETYPE_RESERVEDSPLINETYPE2 = 6,
  SPLINEOBJECT_TYPE = 1000,
  SPLINEOBJECT_MAX_POINTS = 100000000,
};

class SplineObject : public PointObject {
 public:
  SplineObject();
  ~SplineObject() override = default;

  // A spline of the type with pointCount points; null above 100000000 points or on failure.
  static SplineObject* Alloc(Int32 pointCount, Int32 type);
  static void Free(SplineObject*& spline);

  Bool IsInstanceOf(Int32 id) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Int32 GetType() const override { return OBJECT_SPLINE; }
  // The object record, then the payload's record once more.
  Bool Write(HyperFile* hf) const override;
  Int32 GetChunkType() const override { return OBJECT_SPLINE; }

  // Stores the type; types 1, 2 and 4 get a tangent tag sized to the points, others lose theirs.
  void SetType(Int32 type);
  // The type when there are more than two points or it is 4; else 0.
  Int32 GetEffectiveType() const;
  Int32 GetInt1001() const;
  void SetInt1001(Int32 v);
  Bool GetBool1002() const;
  void SetBool1002(Bool v);
  Bool ResizeObject(Int32 pointCount, Int32 segmentCount);

  Segment* GetSegments() const;
  const Segment* GetSegmentsReadOnly() const { return GetSegments(); }
  Int32 GetSegmentCount() const;
  Tangent* GetTangents() const;
  const Tangent* GetTangentsReadOnly() const { return GetTangents(); }
  Int32 GetTangentCount() const;

 private:
  TangentTag* FirstTangentTag() const { return dynamic_cast<TangentTag*>(GetTag(TAG_TANGENT)); }
  SegmentTag* FirstSegmentTag() const { return dynamic_cast<SegmentTag*>(GetTag(TAG_SEGMENT)); }
};

}  // namespace scenedoc
