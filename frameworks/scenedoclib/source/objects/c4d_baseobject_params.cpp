// Parameter access of objects: the transform, the global placement and the stored members, with
// vector components addressed by a second path level.
#include "c4d_baseobject.h"

#include <algorithm>

#include "c4d_gedata.h"
#include "c4d_geommath.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

// Second path levels that address one component of a vector parameter.
enum : Int32 {
  VECTOR_X = 1000,
  VECTOR_Y = 1001,
  VECTOR_Z = 1002,
};

// Decides for both GetParameter and SetParameter whether an id takes the vector path. An id listed
// here does not get as far as the scalar switch or BaseList4D, so a new vector parameter needs a
// case here as well as in GetVectorParameter and SetVectorParameter.
Bool IsVectorParameter(Int32 id) {
  switch (id) {
    case ID_BASEOBJECT_REL_POSITION:
    case ID_BASEOBJECT_REL_ROTATION:
    case ID_BASEOBJECT_REL_SCALE:
    case ID_BASEOBJECT_908:
    case ID_BASEOBJECT_GLOBAL_POSITION:
    case ID_BASEOBJECT_GLOBAL_ROTATION:
    case ID_BASEOBJECT_912:
    case ID_BASEOBJECT_FROZEN_POSITION:
    case ID_BASEOBJECT_FROZEN_ROTATION:
    case ID_BASEOBJECT_FROZEN_SCALE:
    case ID_BASEOBJECT_ABS_POSITION:
    case ID_BASEOBJECT_ABS_ROTATION:
    case ID_BASEOBJECT_ABS_SCALE: return true;
    default: return false;
  }
}

// Points into v itself, so a write through the result changes the caller's vector. Null means that
// sub is not a component id, and SetParameter uses that as its validity test.
Float64* ComponentPointer(Vector& v, Int32 sub) {
  switch (sub) {
    case VECTOR_X: return &v.x;
    case VECTOR_Y: return &v.y;
    case VECTOR_Z: return &v.z;
    default: return nullptr;
  }
}

// Examples: -0.2 gives 0, 1.7 gives 1, and 0.4 stays as it is.
Float64 ClampUnit(Float64 v) { return std::min(std::max(v, 0.0), 1.0); }

}  // namespace

// Stored members are copied out, while the two global ids are worked out from the parent chain on
// each call. An id without a case returns false and leaves v untouched.
Bool BaseObject::GetVectorParameter(Int32 id, Vector& v) const {
  switch (id) {
    case ID_BASEOBJECT_REL_POSITION: v = _relPos; return true;
    case ID_BASEOBJECT_REL_ROTATION: v = _relRot; return true;
    case ID_BASEOBJECT_REL_SCALE: v = _relScale; return true;
    case ID_BASEOBJECT_908:
      v = _param908;
      // The value handed out is the stored one; the member itself is brought into 0..1.
      _param908 = Vector(ClampUnit(v.x), ClampUnit(v.y), ClampUnit(v.z));
      return true;
    case ID_BASEOBJECT_GLOBAL_POSITION: v = GetGlobalMatrix().off; return true;
    case ID_BASEOBJECT_GLOBAL_ROTATION:
      // One orientation has many equivalent angle triples. Taking the one nearest to _relRot keeps
      // the reported angles close to those the object stores.
      v = GetOptimalAngle(_relRot, MatrixToRotation(GetGlobalMatrix(), _rotationOrder), _rotationOrder);
      return true;
    case ID_BASEOBJECT_912: v = _param912; return true;
    case ID_BASEOBJECT_FROZEN_POSITION: v = _frozenPos; return true;
    case ID_BASEOBJECT_FROZEN_ROTATION: v = _frozenRot; return true;
    case ID_BASEOBJECT_FROZEN_SCALE: v = _frozenScale; return true;
    case ID_BASEOBJECT_ABS_POSITION: v = _absPos; return true;
    case ID_BASEOBJECT_ABS_ROTATION: v = _absRot; return true;
    case ID_BASEOBJECT_ABS_SCALE: v = _absScale; return true;
    default: return false;
  }
}

// Transform ids go through their setters, which clamp the input, respect the transform lock and
// refresh the absolute values and the stale flag. Only 908 and 912 are assigned directly. An id
// without a case is ignored.
void BaseObject::SetVectorParameter(Int32 id, const Vector& v) {
  switch (id) {
    case ID_BASEOBJECT_REL_POSITION: SetRelPos(v); break;
    case ID_BASEOBJECT_REL_ROTATION: SetRelRot(v); break;
    case ID_BASEOBJECT_REL_SCALE: SetRelScale(v); break;
    case ID_BASEOBJECT_908: _param908 = v; break;
    case ID_BASEOBJECT_GLOBAL_POSITION: {
      // The setter works in the parent's space, so the parent's matrix is taken out first. With an
      // unrotated, unscaled parent at (10, 0, 0), a global (12, 0, 0) becomes the absolute
      // position (2, 0, 0).
      const Matrix parent = GetParentGlobalMatrix();
      SetAbsPos(MatrixInverse(parent) * v);
      break;
    }
    case ID_BASEOBJECT_GLOBAL_ROTATION: {
      // The inverse has to stand on the left, because GetGlobalMatrix composes parent times local.
      const Matrix r = MatrixInverse(GetParentGlobalMatrix()) * RotationToMatrix(v, _rotationOrder);
      SetAbsRot(MatrixToRotation(r, _rotationOrder));
      break;
    }
    case ID_BASEOBJECT_912: _param912 = v; break;
    case ID_BASEOBJECT_FROZEN_POSITION: SetFrozenPos(v); break;
    case ID_BASEOBJECT_FROZEN_ROTATION: SetFrozenRot(v); break;
    case ID_BASEOBJECT_FROZEN_SCALE: SetFrozenScale(v); break;
    case ID_BASEOBJECT_ABS_POSITION: SetAbsPos(v); break;
    case ID_BASEOBJECT_ABS_ROTATION: SetAbsRot(v); break;
    case ID_BASEOBJECT_ABS_SCALE: SetAbsScale(v); break;
    default: break;
  }
}

// The payload is asked first, so it can override the ids handled below. Only when it declines do
// the object's own members answer, and BaseList4D comes last.
Bool BaseObject::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  if (const NodeData* payload = GetNodeData())
    if (payload->GetParameter(path, out, flags)) return true;
  const Int32 id = path.GetLevel(0).id;
  if (IsVectorParameter(id)) {
    // A second level of 0 stands for the whole vector.
    const Int32 sub = path.GetLevel(1).id;
    // An unknown component counts as handled, with out left as it was. This test also guarantees
    // that ComponentPointer is not null when it is dereferenced below.
    if (sub != 0 && sub != VECTOR_X && sub != VECTOR_Y && sub != VECTOR_Z) return true;
    Vector v;
    GetVectorParameter(id, v);
    if (sub == 0)
      out = GeData(v);
    else
      out = GeData(Float(*ComponentPointer(v, sub)));
    return true;
  }
  switch (id) {
    case ID_BASEOBJECT_901: out = GeData(_param901); return true;
    case ID_BASEOBJECT_902: out = GeData(_param902); return true;
    case ID_BASEOBJECT_ENABLED: out = GeData(Int32(IsEnabled() ? 1 : 0)); return true;
    case ID_BASEOBJECT_907: out = GeData(_param907); return true;
    case ID_BASEOBJECT_909: out = GeData(Int32(_param909 ? 1 : 0)); return true;
    case ID_BASEOBJECT_913: out = GeData(_param913); return true;
    case ID_BASEOBJECT_ROTATION_ORDER: out = GeData(_rotationOrder); return true;
    default: return BaseList4D::GetParameter(path, out, flags);
  }
}

Bool BaseObject::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  const Int32 id = path.GetLevel(0).id;
  if (IsVectorParameter(id)) {
    // A single component is written by fetching the full vector, replacing one number and sending
    // the result through SetVectorParameter, so the same setter rules apply as for a whole vector.
    const Int32 sub = path.GetLevel(1).id;
    if (sub == 0) {
      SetVectorParameter(id, value.GetVector());
      return true;
    }
    Vector v;
    // v is still empty and serves only to test sub. An unknown component is accepted without
    // changing anything.
    if (!ComponentPointer(v, sub)) return true;
    // Builds the start value from the same parent matrix that SetVectorParameter inverts, so the
    // other two components come back. With a plain parent at (10, 0, 0) and _absPos (2, 3, 4),
    // setting y to 5 gives (12, 5, 4) and stores (2, 5, 4).
    if (id == ID_BASEOBJECT_GLOBAL_POSITION)
      v = GetParentGlobalMatrix() * _absPos;
    else if (id == ID_BASEOBJECT_908)
      v = _param908;  // read without the clamp a parameter read applies
    else
      GetVectorParameter(id, v);
    *ComponentPointer(v, sub) = value.GetFloat();
    SetVectorParameter(id, v);
    return true;
  }
  switch (id) {
    case ID_BASEOBJECT_901: _param901 = value.GetInt32(); return true;
    case ID_BASEOBJECT_902: _param902 = value.GetInt32(); return true;
    // The member holds the opposite of the parameter: true stores 0.
    case ID_BASEOBJECT_ENABLED: _disabled = value.GetBool() ? 0 : 1; return true;
    case ID_BASEOBJECT_907: _param907 = value.GetInt32(); return true;
    case ID_BASEOBJECT_909: _param909 = value.GetBool(); return true;
    case ID_BASEOBJECT_913: _param913 = value.GetInt32(); return true;
    // Needs the setter, because the stored angles have to be re-expressed in the new order.
    case ID_BASEOBJECT_ROTATION_ORDER: SetRotationOrder(value.GetInt32()); return true;
    default: return BaseList4D::SetParameter(path, value, flags);
  }
}

}  // namespace scenedoc
