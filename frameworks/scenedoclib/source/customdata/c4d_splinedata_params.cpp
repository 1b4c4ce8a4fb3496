// Spline data parameters: value 1000 and the fields of each knot, addressed by knot id.
#include "c4d_gedata.h"
#include "c4d_parameterpath.h"
#include "c4d_splinedata.h"

namespace scenedoc {

namespace {

// The sub-id of parameter id within the range of the knot, or -1 when it lies outside.
Int32 KnotSubId(const SplineKnotData& knot, Int32 id) {
  // Knot id 2 owns 11200 to 11299, so id 11203 gives sub-id 3, its left tangent y. The 64-bit
  // arithmetic keeps the subtraction from overflowing when id is a very negative number.
  const Int64 base = Int64(SPLINE_PARAM_KNOT_FIRST) + Int64(SPLINE_PARAM_KNOT_STRIDE) * knot.GetId();
  const Int64 s = Int64(id) - base;
  return (s >= 0 && s < SPLINE_PARAM_KNOT_STRIDE) ? Int32(s) : -1;
}

}  // namespace

// Returns true even when no knot owns the id. In that case out and flags stay as they were, so a
// caller has to look at SPLINE_DESCFLAGS_DONE to learn whether out was written.
Bool SplineData::GetKnotParameter(const ParameterPath& path, GeData& out, Int32& flags) const {
  const Int32 id = path.GetLevel(0).id;
  if (id == SPLINE_PARAM_VALUE1000) {
    out = GeData(Float(value1000));
    flags |= SPLINE_DESCFLAGS_DONE;
    return true;
  }
  for (Int64 i = 0; i < _knots.GetCount(); ++i) {
    const SplineKnotData& k = _knots[i];
    const Int32 s = KnotSubId(k, id);
    Float64 v = 0.0;
    switch (s) {
      case SPLINE_KNOT_PARAM_X: v = k.position.x; break;
      case SPLINE_KNOT_PARAM_Y: v = k.position.y; break;
      case SPLINE_KNOT_PARAM_LEFT_X: v = k.leftTangent.x; break;
      case SPLINE_KNOT_PARAM_LEFT_Y: v = k.leftTangent.y; break;
      case SPLINE_KNOT_PARAM_RIGHT_X: v = k.rightTangent.x; break;
      case SPLINE_KNOT_PARAM_RIGHT_Y: v = k.rightTangent.y; break;
      // Sub-id -1 lands here too; the continue belongs to the for loop and skips the write to out
      // below.
      default: continue;
    }
    out = GeData(Float(v));
    flags |= SPLINE_DESCFLAGS_DONE;
  }
  return true;
}

// Finds the knot by its id and not by its array index, so a parameter id still means the same knot
// after the sort at the end has moved it.
Bool SplineData::SetKnotParameter(const ParameterPath& path, const GeData& value, Int32& flags) {
  const Int32 id = path.GetLevel(0).id;
  const Int64 count = _knots.GetCount();
  if (id == SPLINE_PARAM_VALUE1000) {
    Float64 v = value.GetFloat();
    if (!(v >= 0.0)) v = 0.0;  // NaN too: a stored NaN would never compare equal again
    if (v > 1.0) v = 1.0;
    value1000 = v;
    flags |= SPLINE_DESCFLAGS_DONE;
  } else {
    // The outermost knots have no neighbour to mirror a tangent towards.
    Int64 lowest = 0, highest = 0;
    // Searches all knots instead of taking the array ends, so the result does not depend on the
    // array being sorted. With a single knot both indices are 0 and neither tangent is mirrored.
    for (Int64 i = 1; i < count; ++i) {
      if (_knots[i].position.x < _knots[lowest].position.x) lowest = i;
      if (_knots[i].position.x > _knots[highest].position.x) highest = i;
    }
    for (Int64 i = 0; i < count; ++i) {
      SplineKnotData& k = _knots[i];
      const Int32 s = KnotSubId(k, id);
      if (s < 0) continue;
      const Bool independent = (k.flags & SPLINE_KNOT_INDEPENDENT_TANGENTS) != 0;
      // Writes one tangent component and mirrors it into the other tangent unless the knot keeps
      // independent tangents or is the outermost knot on that side.
      auto tangent = [&](Float64& own, Float64& other, Bool outermost) {
        // Both lock bits are needed to refuse the write; the angle or length bit alone lets it
        // through.
        if (k.TangentsLocked()) return;
        const Float64 v = value.GetFloat();
        own = v;
        if (independent)
          k.flags &= ~SPLINE_KNOT_SPLIT_TANGENTS;
        else if (!outermost)
          other = -v;
        flags |= SPLINE_DESCFLAGS_DONE;
      };
      auto flagBit = [&](Int32 bit) {
        if (value.GetBool())
          k.flags |= bit;
        else
          k.flags &= ~bit;
        flags |= SPLINE_DESCFLAGS_DONE;
      };
      switch (s) {
        case SPLINE_KNOT_PARAM_X:
          if (!(k.flags & SPLINE_KNOT_LOCK_X)) k.position.x = value.GetFloat();
          flags |= SPLINE_DESCFLAGS_DONE;
          break;
        case SPLINE_KNOT_PARAM_Y:
          if (!(k.flags & SPLINE_KNOT_LOCK_Y)) {
            k.position.y = value.GetFloat();
            flags |= SPLINE_DESCFLAGS_DONE;
          }
          break;
        case SPLINE_KNOT_PARAM_LEFT_X: tangent(k.leftTangent.x, k.rightTangent.x, i == lowest); break;
        case SPLINE_KNOT_PARAM_LEFT_Y: tangent(k.leftTangent.y, k.rightTangent.y, i == lowest); break;
        case SPLINE_KNOT_PARAM_RIGHT_X: tangent(k.rightTangent.x, k.leftTangent.x, i == highest); break;
        case SPLINE_KNOT_PARAM_RIGHT_Y: tangent(k.rightTangent.y, k.leftTangent.y, i == highest); break;
        case SPLINE_KNOT_PARAM_INDEPENDENT:
          if (value.GetBool()) {
            k.flags |= SPLINE_KNOT_INDEPENDENT_TANGENTS;
          } else {
            k.flags &= ~SPLINE_KNOT_INDEPENDENT_TANGENTS;
            // The left tangent wins when the two are joined again: left (-0.2, 0.1) makes the
            // right one (0.2, -0.1).
            k.rightTangent.x = -k.leftTangent.x;
            k.rightTangent.y = -k.leftTangent.y;
          }
          flags |= SPLINE_DESCFLAGS_DONE;
          break;
        case SPLINE_KNOT_PARAM_INTERPOLATION:
          // Stored unchecked. Evaluate treats a value other than Bezier or cubic as a straight
          // segment.
          k.interpolation = value.GetInt32();
          flags |= SPLINE_DESCFLAGS_DONE;
          break;
        case SPLINE_KNOT_PARAM_LOCK_X: flagBit(SPLINE_KNOT_LOCK_X); break;
        case SPLINE_KNOT_PARAM_LOCK_Y: flagBit(SPLINE_KNOT_LOCK_Y); break;
        case SPLINE_KNOT_PARAM_LOCK_ANGLE: flagBit(SPLINE_KNOT_LOCK_TANGENT_ANGLE); break;
        case SPLINE_KNOT_PARAM_LOCK_LENGTH: flagBit(SPLINE_KNOT_LOCK_TANGENT_LENGTH); break;
        default: break;
      }
    }
  }
  // Evaluate finds its segment by ascending x, so a moved knot has to be put back in order. This
  // waits until the loop is over, because sorting inside it would shift the knots under k, lowest
  // and highest. The index -1 lies outside the array, so no knot is tracked.
  if (flags & SPLINE_DESCFLAGS_DONE) {
    Int32 none = -1;
    SortKnots(none);
  }
  return true;
}

}  // namespace scenedoc
