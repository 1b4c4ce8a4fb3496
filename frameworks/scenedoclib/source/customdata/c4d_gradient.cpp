// Gradient data: lifetime, knots, the alpha gradient, copying and the checksum.
#include "c4d_gradient.h"

#include <cstring>

#include "c4d_crc32.h"
#include "c4d_geommath.h"
#include "c4d_memory.h"

namespace scenedoc {

Gradient* Gradient::Alloc() { return NewObj<Gradient>(); }

void Gradient::Free(Gradient*& gradient) {
  if (!gradient) return;
  gradient->Clear();
  DeleteObj(gradient);
}

void Gradient::ReleaseAlpha() {
  if (!_alpha) return;
  _alpha->Clear();
  DeleteObj(_alpha);
}

void Gradient::Clear() {
  ReleaseAlpha();
  _renderKnots.Free();
  _knots.Free();
}

void Gradient::Init() {
  _alpha = nullptr;
  _knots.Flush();
  _renderKnots.Flush();
  _alphaMode = false;
  _peakValue = 1.0;
  _oldFile = false;
  _exponential = false;
}

GradientKnotData Gradient::Folded(const GradientKnotData& knot) const {
  GradientKnotData k = knot;
  if (_alphaMode) {
    // An alpha gradient keeps its grey value in the brightness only.
    k.brightness = knot.brightness * RgbToHsv(knot.col).z;
    k.col = Vector(1.0, 1.0, 1.0);
  }
  return k;
}

Int32 Gradient::InsertKnot(const GradientKnotData& knot) {
  GradientKnotData k = Folded(knot);
  // Starting from the incoming index puts the new one above both it and those already stored:
  // index 5 inserted beside 2 and 7 becomes 8, and a default knot in an empty gradient gets 1. The
  // largest Int32 is kept as it is instead of overflowing.
  Int32 largest = k.index;
  for (Int64 i = 0; i < _knots.GetCount(); ++i)
    if (_knots[i].index > largest) largest = _knots[i].index;
  k.index = largest < 0 ? 1 : (largest == 0x7FFFFFFF ? largest : largest + 1);
  if (!_knots.Append(k)) return -1;
  return Int32(_knots.GetCount() - 1);
}

Bool Gradient::RemoveKnot(Int32 i) {
  _knots.Remove(i);
  return true;
}

GradientKnotData Gradient::GetKnot(Int32 i) const {
  if (!_knots.IsInside(i)) return GradientKnotData();
  GradientKnotData k = _knots[i];
  // SetData can switch to alpha mode without folding the stored knots, so a real colour may still
  // be in the array and is masked here.
  if (_alphaMode) k.col = Vector(1.0, 1.0, 1.0);
  return k;
}

Bool Gradient::SetKnot(Int32 i, const GradientKnotData& knot) {
  if (!_knots.IsInside(i)) return false;
  const GradientKnotData folded = Folded(knot);
  // Copied field by field to leave the index alone, because parameter ids find a knot by it.
  GradientKnotData& k = _knots[i];
  k.col = folded.col;
  k.brightness = folded.brightness;
  k.pos = folded.pos;
  k.bias = folded.bias;
  k.interpolation = folded.interpolation;
  return true;
}

Gradient* Gradient::GetAlphaGradient() {
  // PeekAlphaGradient hides the alpha gradient while this flag is set.
  _alphaMode = false;
  if (!_alpha) _alpha = Alloc();
  return _alpha;
}

void Gradient::ConvertToAlpha() {
  for (Int64 i = 0; i < _knots.GetCount(); ++i) {
    GradientKnotData& k = _knots[i];
    // Unlike a mode change through SetData, this rewrites the stored knots, so their colours are
    // lost for good.
    k.brightness *= RgbToHsv(k.col).z;
    k.col = Vector(1.0, 1.0, 1.0);
  }
  _alphaMode = true;
}

Bool Gradient::HalveAndRepeat() {
  // The factor is just under a half so that the end of the first copy stays left of the start of
  // the second: knots at 0 and 1 become 0, 0.49999, 0.5 and 0.99999.
  for (Int64 i = 0; i < _knots.GetCount(); ++i) _knots[i].pos *= 0.49999;
  KnotArray<GradientKnotData> copy;
  // The loop below reads from a separate array because InsertKnot appends to _knots. It also gives
  // the repeated knots indices of their own. When this copy fails, the positions are already
  // halved.
  if (!copy.CopyFrom(_knots)) return false;
  for (Int64 i = 0; i < copy.GetCount(); ++i) {
    GradientKnotData k = copy[i];
    k.pos += 0.5;
    if (InsertKnot(k) < 0) return false;
  }
  return true;
}

Bool Gradient::CopyFrom(const Gradient& source) {
  // Without this test a self copy would release the alpha gradient it is about to read.
  if (&source == this) return true;
  // Failed array copies leave the arrays empty; only a missing alpha gradient is reported.
  _knots.CopyFrom(source._knots);
  _renderKnots.CopyFrom(source._renderKnots);
  _alphaMode = source._alphaMode;
  _peakValue = source._peakValue;
  ReleaseAlpha();
  Bool ok = true;
  if (source._alpha) {
    _alpha = Alloc();
    if (_alpha)
      _alpha->CopyFrom(*source._alpha);
    else
      ok = false;
  }
  if (!ok) return false;
  _oldFile = source._oldFile;
  _exponential = source._exponential;
  return true;
}

namespace {

void FeedInt32(UInt32& crc, Int32 v) {
  UChar b[4];
  for (Int32 i = 0; i < 4; ++i) b[i] = UChar(UInt32(v) >> (8 * i));
  Crc32Update(crc, b, 4);
}

void FeedInt64(UInt32& crc, Int64 v) {
  UChar b[8];
  for (Int32 i = 0; i < 8; ++i) b[i] = UChar(UInt64(v) >> (8 * i));
  Crc32Update(crc, b, 8);
}

void FeedFloat64(UInt32& crc, Float64 v) {
  UInt64 bits = 0;
  // The bit pattern is hashed, not the numeric value, so 0.0 and -0.0 give different checksums.
  std::memcpy(&bits, &v, sizeof(bits));
  FeedInt64(crc, Int64(bits));
}

}  // namespace

// Little-endian bytes fixed here so that the checksum is the same on every platform.
UInt32 Gradient::GetChecksum() const {
  UInt32 crc = 0xFFFFFFFFu;
  // Visits this gradient, then its alpha gradient if there is one, and stops there.
  for (const Gradient* g = this; g; g = (g == this ? _alpha : nullptr)) {
    FeedInt32(crc, g->_alphaMode ? 1 : 0);
    // The count goes in ahead of the knots to mark where one gradient's data ends and the next
    // begins.
    FeedInt64(crc, g->_knots.GetCount());
    for (Int64 i = 0; i < g->_knots.GetCount(); ++i) {
      const GradientKnotData& k = g->_knots[i];
      for (Float64 v : {k.col.x, k.col.y, k.col.z, k.brightness, k.pos, k.bias}) FeedFloat64(crc, v);
      // The knot index is left out, so gradients that differ in nothing but their indices share a
      // checksum.
      FeedInt32(crc, k.interpolation);
    }
  }
  return ~crc;
}

}  // namespace scenedoc
