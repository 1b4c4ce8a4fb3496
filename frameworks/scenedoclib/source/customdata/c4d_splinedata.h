// Spline data (custom data type 1009060): a curve y = f(x) over a rectangle, defined by knots with
// tangent handles. Shader and object parameters hold it inside a GeData value.
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_splinedata_knotarray.h"
#include "c4d_string.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class GeData;
class HyperFile;
class LinkTranslation;
class ParameterPath;
class SplineData;

// Knot flag bits (bits 0..15 of the flags word; bits 16..31 hold the knot id).
enum : Int32 {
  SPLINE_KNOT_INDEPENDENT_TANGENTS = 0x10,
  SPLINE_KNOT_LOCK_X = 0x20,
  SPLINE_KNOT_LOCK_Y = 0x40,
  SPLINE_KNOT_LOCK_TANGENT_ANGLE = 0x80,
  SPLINE_KNOT_LOCK_TANGENT_LENGTH = 0x100,
  SPLINE_KNOT_TANGENTS_LOCKED = 0x180,  // both bits: tangents fixed
  SPLINE_KNOT_SPLIT_TANGENTS = 0x200,   // tangents derived by splitting a segment
  SPLINE_KNOT_LOW_FLAGS = 0xFFFF,
  SPLINE_KNOT_ID_SHIFT = 16,
  // InsertKnot flag: split the segment so that the curve keeps its shape.
  SPLINE_INSERT_SPLIT_SEGMENT = 0x10000,
};

// Segment kinds (the interpolation of the knot that starts the segment).
enum : Int32 {
  SPLINE_INTERPOLATION_BEZIER = 0,
  SPLINE_INTERPOLATION_LINEAR = 1,
  SPLINE_INTERPOLATION_CUBIC = 2,
};

// Parameter ids: 1000 is value 1000; knot k has 11000 + 100 k + sub-id.
enum : Int32 {
  SPLINE_PARAM_VALUE1000 = 1000,
  SPLINE_PARAM_KNOT_FIRST = 11000,
  SPLINE_PARAM_KNOT_STRIDE = 100,
  SPLINE_KNOT_PARAM_X = 0,
  SPLINE_KNOT_PARAM_Y = 1,
  SPLINE_KNOT_PARAM_LEFT_X = 2,
  SPLINE_KNOT_PARAM_LEFT_Y = 3,
  SPLINE_KNOT_PARAM_RIGHT_X = 4,
  SPLINE_KNOT_PARAM_RIGHT_Y = 5,
  SPLINE_KNOT_PARAM_INDEPENDENT = 6,
  SPLINE_KNOT_PARAM_INTERPOLATION = 7,
  SPLINE_KNOT_PARAM_LOCK_X = 8,
  SPLINE_KNOT_PARAM_LOCK_Y = 9,
  SPLINE_KNOT_PARAM_LOCK_ANGLE = 10,
  SPLINE_KNOT_PARAM_LOCK_LENGTH = 11,
  SPLINE_DESCFLAGS_DONE = 2,  // set in the flags word by handled parameter accesses
};

// The slope that means "vertical" to the tangent helpers: the largest finite double.
constexpr Float64 SPLINE_SLOPE_VERTICAL = 1.7976931348623157e308;

struct SplineKnotData {
  Vector position;        // z is 0 in every knot the library makes
  Int32 flags = 0;        // low 16 bits: flag bits; high 16 bits: the knot id
  Bool selected = false;
  Vector leftTangent;     // relative to the position, x <= 0
  Vector rightTangent;    // relative to the position, x >= 0
  Int32 interpolation = 0;

  Int32 GetId() const { return Int32(UInt32(flags) >> SPLINE_KNOT_ID_SHIFT); }
  Bool TangentsLocked() const { return (flags & SPLINE_KNOT_TANGENTS_LOCKED) == SPLINE_KNOT_TANGENTS_LOCKED; }

  // Position, flags and selected mark (tangents and interpolation are not compared).
  static Bool Equals(const SplineKnotData& a, const SplineKnotData& b);
  static Bool Differs(const SplineKnotData& a, const SplineKnotData& b) { return !Equals(a, b); }

  // Interpolation and tangents of a preset knot for the given slope (SPLINE_SLOPE_VERTICAL:
  // vertical) among n knots in the rectangle.
  void SetDefaultTangents(Int32 interpolationKind, Float64 slope, Int32 n, Float64 xMin, Float64 xMax, Float64 yMin,
                          Float64 yMax);
  // This knot was inserted between knots previous and next of the spline: derives its tangents
  // and shortens the neighbours' so the curve keeps its shape. Nothing when next >= n or an index
  // lies outside the spline.
  void SplitSegment(SplineData& spline, Int32 previous, Int32 next, Int32 n, Float64 y);
};

// The parameter t in 0..1 at which the x curve of a Bezier segment from x0 to x3 with the
// (scaled) handle lengths d0 and d3 reaches x.
Float64 SolveBezierParameter(Float64 x, Float64 x0, Float64 x3, Float64 d0, Float64 d3);

class SplineData {
 public:
  SplineData() = default;
  ~SplineData() = default;
  SplineData(const SplineData&) = delete;
  SplineData& operator=(const SplineData&) = delete;

  // New spline data with the defaults (through the memory hooks); null when out of memory.
  static SplineData* Alloc();
  static void Free(SplineData*& data);

  // Defaults; the knots are emptied without releasing their block.
  void Init();
  // Releases the knot array and the formula text.
  void Clear();

  Int32 GetKnotCount() const { return Int32(_knots.GetCount()); }
  // The knot itself (valid until the array is resized, sorted, copied into or released); null
  // when i is outside.
  SplineKnotData* GetKnot(Int32 i);
  const SplineKnotData* GetKnot(Int32 i) const;
  // Copies the whole knot, then keeps the left tangent x <= 0 and the right tangent x >= 0.
  Bool SetKnot(Int32 i, const SplineKnotData& knot);
  // Knot j becomes a copy of knot i; nothing unless both are inside.
  void CopyKnot(Int32 i, Int32 j);
  // Adds a knot on the curve at x (limited to the rectangle); its array index. With
  // SPLINE_INSERT_SPLIT_SEGMENT in flags a knot between two others splits their segment.
  Int32 InsertKnot(Float64 x, Float64 y, Int32 flags = 0);
  Bool DeleteKnot(Int32 i);
  void DeleteAllKnots();
  // Sorts by ascending x; tracked follows its knot when it lies inside.
  void SortKnots(Int32& tracked);
  Int32 GetSelectedCount() const;
  void SelectAll();
  // Replaces the flag bits (not the id) of knot i, or of every knot for i = -1.
  Bool SetKnotLowFlags(Int32 i, Int32 value);
  // 1 + the largest knot id, at least 1.
  Int32 NextKnotId() const;
  // Exactly n zeroed knots with ids 1..n (1 is taken as 2; n <= 0 changes nothing).
  Bool SetKnotCount(Int32 n);

  // Presets: n knots along a curve shape across the rectangle.
  Bool SetLinearKnots(Int32 n);
  Bool SetLinearSegmentKnots(Int32 n);
  Bool SetSquareKnots(Int32 n);
  Bool SetCubeKnots(Int32 n);
  Bool SetRootKnots(Int32 n);
  Bool SetInverseSquareKnots(Int32 n);
  Bool SetSineKnots(Int32 n);
  Bool SetCosineKnots(Int32 n);

  void FlipVertical();
  void FlipHorizontal();
  void SetAllToMaximum();
  void SetAllToMinimum();
  Bool SetTangentMode(Int32 mode, Bool allKnots);
  Bool ZeroTangentComponents(Bool zeroY, Bool allKnots);

  // True when a custom range was set.
  Bool GetRange(Float64& xMin, Float64& xMax, Float64& xStep, Float64& yMin, Float64& yMax, Float64& yStep) const;
  void SetRange(Float64 xMin, Float64 xMax, Float64 xStep, Float64 yMin, Float64 yMax, Float64 yStep);

  void CopyFrom(const SplineData& source);
  Bool CopyTo(SplineData* destination) const;

  // Value 1000 and the knot fields by parameter id; SPLINE_DESCFLAGS_DONE marks handled ids.
  Bool GetKnotParameter(const ParameterPath& path, GeData& out, Int32& flags) const;
  Bool SetKnotParameter(const ParameterPath& path, const GeData& value, Int32& flags);

  // (x, value, 0), or the slope in y when slope is set.
  Vector Evaluate(Float64 x, Bool slope) const;
  // Catmull-Rom evaluation through the knot values.
  Vector EvaluateCubic(Float64 x, Bool slope) const;

  // --- Stored values. Steps are kept and reported but not written; the second ranges, option
  // flags and formula text are kept for the editors of other applications.
  Float64 value1000 = 1.0;  // 0..1; below 1 read files get legacy evaluation
  Float64 xMin = 0.0;
  Float64 yMin = 0.0;
  Float64 xMax = 1.0;
  Float64 yMax = 1.0;
  Float64 xStep = 0.1;
  Float64 yStep = 0.1;
  Float64 xMin2 = 0.0;
  Float64 yMin2 = 0.0;
  Float64 xMax2 = 1.0;
  Float64 yMax2 = 1.0;
  Bool option1 = false;
  Bool option2 = false;
  Bool option3 = false;
  Int32 customRange = 0;
  String formula = String("sin(x * pi)");
  Bool legacyEvaluation = false;  // every segment evaluated as cubic

 private:
  friend class SplineDataTypeClass;

  // One shape preset: f(u) and its slope for the knots of the count.
  Bool ApplyPreset(Int32 n, Int32 shape);

  KnotArray<SplineKnotData> _knots;
};

class SplineDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_SPLINE;
  static constexpr Int32 LEVEL = 9;  // format version written
  static Int32 GetId() { return TYPE_ID; }

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when equal, 1 when different or either is null.
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

  static const CustomDataTypeHandlers& GetHandlers();
};

}  // namespace scenedoc
