// Gradient data (custom data type 1000481): colour knots along a 0..1 axis, optionally with a
// greyscale alpha gradient that carries transparency.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_splinedata_knotarray.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;
class ParameterPath;

// Segment kinds (the interpolation of the knot that starts the segment).
enum : Int32 {
  GRADIENT_INTERPOLATION_CUBICKNOT = 0,
  GRADIENT_INTERPOLATION_CUBICBIAS = 1,
  GRADIENT_INTERPOLATION_SMOOTHKNOT = 2,
  GRADIENT_INTERPOLATION_LINEARKNOT = 3,
  GRADIENT_INTERPOLATION_LINEAR = 4,
  GRADIENT_INTERPOLATION_NONE = 5,
  GRADIENT_INTERPOLATION_EXP_UP = 6,
  GRADIENT_INTERPOLATION_EXP_DOWN = 7,
  GRADIENT_INTERPOLATION_BLEND = 8,
};

// Ids of GetData / SetData and of the container form.
enum : Int32 {
  GRADIENT_INTERPOLATION = 1000,  // container form: the dominant interpolation
  GRADIENT_KNOT = 1001,           // the knot list container
  GRADIENT_MODE = 1002,
  GRADIENT_UNCLAMPED = 1003,      // accepted, no effect

  GRADIENTMODE_COLOR = 0,
  GRADIENTMODE_ALPHA = 1,
  GRADIENTMODE_COLORALPHA = 2,

  GRADIENTKNOT_COLOR = 1000,
  GRADIENTKNOT_BRIGHTNESS = 1001,
  GRADIENTKNOT_POSITION = 1002,
  GRADIENTKNOT_BIAS = 1003,
  GRADIENTKNOT_ID = 1004,
  GRADIENTKNOT_INTERPOLATION = 1005,
};

// Parameter ids: 0 the whole gradient, 10000 + 100 index + field for a knot, and the alpha
// gradient's ids shifted by 1000000000.
enum : Int32 {
  GRADIENT_PARAM_WHOLE = 0,
  GRADIENT_PARAM_KNOT_FIRST = 10000,
  GRADIENT_PARAM_KNOT_STRIDE = 100,
  GRADIENT_PARAM_ALPHA_OFFSET = 1000000000,
  GRADIENT_KNOT_PARAM_COLOR = 0,
  GRADIENT_KNOT_PARAM_BRIGHTNESS = 1,
  GRADIENT_KNOT_PARAM_POSITION = 2,
  GRADIENT_KNOT_PARAM_BIAS = 3,
  GRADIENT_KNOT_PARAM_INTERPOLATION = 4,
  GRADIENT_DESCFLAGS_DONE = 2,
};

struct GradientKnotData {
  Vector col = Vector(1.0, 1.0, 1.0);
  Float64 brightness = 1.0;
  Float64 pos = 0.0;
  Float64 bias = 0.5;
  Int32 index = 0;  // identity of the knot within its gradient, not its array position
  Int32 interpolation = GRADIENT_INTERPOLATION_SMOOTHKNOT;
};

class Gradient {
 public:
  Gradient() = default;
  ~Gradient() { Clear(); }
  Gradient(const Gradient&) = delete;
  Gradient& operator=(const Gradient&) = delete;

  // New empty gradient (through the memory hooks); null when out of memory.
  static Gradient* Alloc();
  // Clears and releases; null does nothing.
  static void Free(Gradient*& gradient);

  // Releases the alpha gradient, the render knots and the knots.
  void Clear();
  // The fields as Alloc leaves them; nothing is allocated or released.
  void Init();

  Int32 GetKnotCount() const { return Int32(_knots.GetCount()); }
  // Appends the knot with a fresh index; its array position, or -1 when out of memory.
  Int32 InsertKnot(const GradientKnotData& knot);
  Bool RemoveKnot(Int32 i);
  // A copy of knot i; the default knot when i is outside.
  GradientKnotData GetKnot(Int32 i) const;
  // Stores colour, brightness, position, bias and interpolation; the index stays.
  Bool SetKnot(Int32 i, const GradientKnotData& knot);
  void ClearKnots() { _knots.Flush(); }

  // Clears this gradient's alpha mode; the alpha gradient, allocated when missing (null when
  // that fails).
  Gradient* GetAlphaGradient();
  // Null in alpha mode, else the alpha gradient or null.
  Gradient* PeekAlphaGradient() const { return _alphaMode ? nullptr : _alpha; }

  GeData GetData(Int32 id) const;
  Bool SetData(Int32 id, const GeData& value);

  // Fills the render knots and sorts the knots by position.
  Bool PrepareRender();
  void ReleaseRender() {}
  const GradientKnotData* GetRenderKnot(Int32 i) const;
  Int32 GetRenderKnotCount() const { return Int32(_renderKnots.GetCount()); }
  // The colour at x, from the knots as PrepareRender left them.
  Vector Evaluate(Float64 x) const;

  UInt32 GetChecksum() const;
  void ConvertToAlpha();
  Bool HalveAndRepeat();
  Bool ReorderByIndex();
  Bool CopyFrom(const Gradient& source);

  Bool GetKnotParameter(const ParameterPath& path, GeData& out, Int32& flags) const;
  Bool SetKnotParameter(const ParameterPath& path, const GeData& value, Int32& flags);

  // The container form: knot list under 1001, dominant interpolation under 1000.
  BaseContainer ToContainer() const;
  // Appends the knots of a container form; exponential tells whether kind 6 or 7 was seen.
  Bool FromContainer(const BaseContainer& container, Bool& exponential);
  // 1 + the largest 1004 value among the knot containers of the list, at least 1.
  static Int32 NextKnotIndex(const BaseContainer& knots);
  // Gives knot containers without an index a fresh one; with alpha and oldFile both set, folds
  // the old red-channel transparency into the brightness.
  static void RepairKnotContainer(BaseContainer& container, Bool alpha, Bool oldFile);

  Bool IsAlphaMode() const { return _alphaMode; }
  Float64 GetPeakValue() const { return _peakValue; }
  Bool IsOldFile() const { return _oldFile; }
  Bool HasExponentialKnots() const { return _exponential; }

 private:
  friend class GradientDataTypeClass;

  // The knot as stored: white with the value folded into the brightness in alpha mode.
  GradientKnotData Folded(const GradientKnotData& knot) const;
  void ReleaseAlpha();

  Gradient* _alpha = nullptr;  // owned
  KnotArray<GradientKnotData> _knots;
  KnotArray<GradientKnotData> _renderKnots;
  Bool _alphaMode = false;
  Float64 _peakValue = 1.0;
  Bool _oldFile = false;
  Bool _exponential = false;
};

// Sorts n knots in place by ascending position (an introspective sort).
void SortKnotsByPosition(GradientKnotData* knots, Int64 n);

class GradientDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_GRADIENT;
  static constexpr Int32 LEVEL = 1;  // format version written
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
