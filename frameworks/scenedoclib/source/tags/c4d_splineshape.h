// Spline shapes: the geometry of a spline carried as tags, so that the tag code stores, copies and
// writes it. Type 100004811 holds a point and a tangent tag; type 1029123 a segment tag as well.
#pragma once

#include "c4d_customdatatype.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseTag;
class HyperFile;
class LinkTranslation;

// The tags of a shape, in the order point, tangent, segment.
class TagShapeData : public CustomDataType {
 public:
  explicit TagShapeData(Int32 tagCount) : _count(tagCount) {}
  ~TagShapeData();
  TagShapeData(const TagShapeData&) = delete;
  TagShapeData& operator=(const TagShapeData&) = delete;

  Int32 GetTagCount() const { return _count; }
  BaseTag* GetTag(Int32 i) const { return (i >= 0 && i < _count) ? _tags[i] : nullptr; }

 protected:
  // Makes every tag; false (none kept) when one cannot be made.
  Bool MakeTags();

 private:
  friend struct TagShapeHandlers;

  Int32 _count;
  BaseTag* _tags[3] = {nullptr, nullptr, nullptr};
};

class SplineShapeData : public TagShapeData {
 public:
  SplineShapeData() : TagShapeData(2) {}
  // Null when the payload or one of its tags cannot be made.
  static SplineShapeData* Alloc();
  void GetTags(BaseTag** point, BaseTag** tangent) const;
};

class SegmentedSplineShapeData : public TagShapeData {
 public:
  SegmentedSplineShapeData() : TagShapeData(3) {}
  static SegmentedSplineShapeData* Alloc();
  void GetTags(BaseTag** point, BaseTag** tangent, BaseTag** segment) const;
};

// The handlers both shape types share; the tag count comes from the payload.
struct TagShapeHandlers {
  static void FreeData(void* data);
  // False when a payload or any tag is missing or a tag copy fails.
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // By point count and bytes, then tangents, then segments; 0 when either is null.
  static Int32 CompareData(const void* a, const void* b);
  // One node chunk per tag, its id the tag's type.
  static Bool WriteData(const void* data, HyperFile* hf);
  // Nothing for a negative level.
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);
};

class SplineShapeDataTypeClass : public TagShapeHandlers {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_SPLINESHAPE;
  static void* AllocData() { return SplineShapeData::Alloc(); }
};

class SegmentedSplineShapeDataTypeClass : public TagShapeHandlers {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_SEGMENTEDSPLINESHAPE;
  static void* AllocData() { return SegmentedSplineShapeData::Alloc(); }
};

}  // namespace scenedoc
