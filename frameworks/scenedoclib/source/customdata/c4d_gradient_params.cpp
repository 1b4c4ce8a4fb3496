// Gradient parameters: the whole gradient, the alpha gradient's parameters and the fields of a
// knot addressed by its index.
#include "c4d_gradient.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

enum Target { kNone, kWhole, kAlpha, kKnot };

struct Address {
  Target target = kNone;
  Int32 knot = -1;   // array position of the addressed knot
  Int32 field = -1;  // GRADIENT_KNOT_PARAM_*
};

Address ResolveAddress(const Gradient& g, Int32 id) {
  Address a;
  if (id == GRADIENT_PARAM_WHOLE) {
    a.target = kWhole;
  } else if (id > GRADIENT_PARAM_ALPHA_OFFSET) {
    a.target = kAlpha;
  } else if (id >= GRADIENT_PARAM_KNOT_FIRST) {
    // Id 10302 means the knot with index 3, field 2, its position. Fields above 4 name nothing and
    // leave the target at kNone.
    const Int32 index = (id - GRADIENT_PARAM_KNOT_FIRST) / GRADIENT_PARAM_KNOT_STRIDE;
    const Int32 field = (id - GRADIENT_PARAM_KNOT_FIRST) % GRADIENT_PARAM_KNOT_STRIDE;
    if (field > GRADIENT_KNOT_PARAM_INTERPOLATION) return a;
    for (Int32 i = 0; i < g.GetKnotCount(); ++i) {
      // The id holds the knot's index, not its array position, so it still finds the same knot
      // after sorting. If two knots share an index, the first in the array is used.
      if (g.GetKnot(i).index == index) {
        a.target = kKnot;
        a.knot = i;
        a.field = field;
        break;
      }
    }
  }
  return a;
}

// The path with its first level moved from the alpha range to the alpha gradient's own ids.
ParameterPath AlphaPath(const ParameterPath& path) {
  ParameterLevel first = path.GetLevel(0);
  // 1000010101 becomes 10101, the brightness of the alpha gradient's knot 1. The result is at
  // least 1, because the alpha range starts above the offset, so the alpha gradient as a whole (id
  // 0) cannot be addressed this way. Deeper levels, such as a colour channel, are passed on
  // unchanged.
  first.id -= GRADIENT_PARAM_ALPHA_OFFSET;
  ParameterPath head(first);
  ParameterPath rest = path.SubPathFrom(1);
  return ParameterPath(head, rest);
}

// A colour channel by the second level id: 1000, 1001, 1002 red, green, blue; -1 for the whole
// vector, -2 for an id that names nothing.
Int32 ColourChannel(const ParameterPath& path) {
  const Int32 sub = path.GetLevel(1).id;
  if (sub == 0) return -1;
  if (sub >= 1000 && sub <= 1002) return sub - 1000;
  return -2;
}

// Returns a reference so that the same lookup serves for reading a channel and for assigning one.
Float64& Channel(Vector& v, Int32 c) { return c == 0 ? v.x : (c == 1 ? v.y : v.z); }

}  // namespace

Bool Gradient::GetKnotParameter(const ParameterPath& path, GeData& out, Int32& flags) const {
  const Address a = ResolveAddress(*this, path.GetLevel(0).id);
  switch (a.target) {
    case kWhole:
      out = GeData(CUSTOMDATATYPE_GRADIENT, this);
      flags |= GRADIENT_DESCFLAGS_DONE;
      return true;
    case kAlpha:
      // Without an alpha gradient the call still returns true, but out and flags stay untouched.
      // The missing GRADIENT_DESCFLAGS_DONE is what shows that nothing was read, as it does for
      // kNone.
      return _alpha ? _alpha->GetKnotParameter(AlphaPath(path), out, flags) : true;
    case kKnot: break;
    case kNone: return true;
  }
  // Works on a copy from GetKnot, so colours read as white in alpha mode.
  GradientKnotData k = GetKnot(a.knot);
  switch (a.field) {
    case GRADIENT_KNOT_PARAM_COLOR: {
      const Int32 c = ColourChannel(path);
      if (c == -1) out = GeData(k.col);
      if (c >= 0) out = GeData(Float(Channel(k.col, c)));
      break;
    }
    case GRADIENT_KNOT_PARAM_BRIGHTNESS: out = GeData(Float(k.brightness)); break;
    case GRADIENT_KNOT_PARAM_POSITION: out = GeData(Float(k.pos)); break;
    case GRADIENT_KNOT_PARAM_BIAS: out = GeData(Float(k.bias)); break;
    case GRADIENT_KNOT_PARAM_INTERPOLATION: out = GeData(Int32(k.interpolation)); break;
    default: break;
  }
  flags |= GRADIENT_DESCFLAGS_DONE;
  return true;
}

Bool Gradient::SetKnotParameter(const ParameterPath& path, const GeData& value, Int32& flags) {
  const Address a = ResolveAddress(*this, path.GetLevel(0).id);
  switch (a.target) {
    case kWhole: {
      const Gradient* source = static_cast<const Gradient*>(value.GetValuePointer(CUSTOMDATATYPE_GRADIENT));
      if (source) CopyFrom(*source);
      flags |= GRADIENT_DESCFLAGS_DONE;
      return true;
    }
    case kAlpha:
      return _alpha ? _alpha->SetKnotParameter(AlphaPath(path), value, flags) : true;
    case kKnot: break;
    case kNone: return true;
  }
  // The knot is read, changed in one field and stored again through SetKnot, so the other fields
  // have to be loaded first.
  GradientKnotData k = GetKnot(a.knot);
  switch (a.field) {
    case GRADIENT_KNOT_PARAM_COLOR: {
      const Int32 c = ColourChannel(path);
      if (c == -1) k.col = value.GetVector();
      if (c >= 0) Channel(k.col, c) = value.GetFloat();
      break;
    }
    case GRADIENT_KNOT_PARAM_BRIGHTNESS: k.brightness = value.GetFloat(); break;
    case GRADIENT_KNOT_PARAM_POSITION: k.pos = value.GetFloat(); break;
    case GRADIENT_KNOT_PARAM_BIAS: k.bias = value.GetFloat(); break;
    case GRADIENT_KNOT_PARAM_INTERPOLATION: k.interpolation = value.GetInt32(); break;
    default: break;
  }
  // SetKnot folds again in alpha mode: colour (0.5, 0.5, 0.5) written to a knot of brightness 0.8
  // is stored as white with 0.4. A change to position or bias keeps the brightness, because
  // GetKnot supplied white, whose value is 1.
  SetKnot(a.knot, k);
  flags |= GRADIENT_DESCFLAGS_DONE;
  return true;
}

}  // namespace scenedoc
