// The colorize layer: maps what lies below through a gradient. Its record keeps the gradient in a
// container, its value index 1 reaches into the gradient by path.
#include "c4d_basecontainer.h"
#include "c4d_blendlayer_effects.h"
#include "c4d_debug.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

// Where the gradient sits in the temporary container of a value access.
constexpr Int32 kValueGradientId = 1000;

// The gradient's path in the temporary container followed by the sub-path.
ParameterPath GradientPath(const ParameterPath& subPath) {
  // The first level must carry the id under which GetValue and SetValue put the gradient into
  // their container; the sub-path then continues inside the gradient.
  ParameterPath path(ParameterLevel(kValueGradientId, CUSTOMDATATYPE_GRADIENT));
  path.AppendPath(subPath);
  return path;
}

}  // namespace

BlendEffectColorize* BlendEffectColorize::Alloc() {
  BlendEffectColorize* layer = NewObj<BlendEffectColorize>();
  if (!layer) return nullptr;
  layer->SetKindAndName(BLENDLAYER_COLORIZE, "Colorize");
  // The other methods expect this member to hold a gradient at all times, so a layer whose
  // gradient cannot be made is deleted and not handed out.
  if (!layer->_gradient.SetType(CUSTOMDATATYPE_GRADIENT)) {
    DeleteObj(layer);
    return nullptr;
  }
  return layer;
}

Bool BlendEffectColorize::CopyTo(BlendLayer* destination, LinkTranslation*) const {
  if (!SameKind(destination)) return false;
  BlendEffectColorize* d = static_cast<BlendEffectColorize*>(destination);
  CopyBase(d);
  d->selector = selector;
  d->_gradient = _gradient;
  // A failed assignment shows only as a wrong type, so the type is tested afterwards. By then the
  // common fields, selector and gradient of the destination have been replaced, but not its
  // switches.
  if (d->_gradient.GetType() != CUSTOMDATATYPE_GRADIENT) return false;
  d->switch1 = switch1, d->switch2 = switch2;
  return true;
}

// Reads in Write's order: selector, container with the gradient, first switch, second switch. A
// failure part way leaves the values read so far in the layer.
Bool BlendEffectColorize::Read(HyperFile* hf, Int32 level) {
  BaseContainer record;
  if (!hf->ReadInt32(selector) || !hf->ReadContainer(record, true)) return false;
  const GeData& gradient = record.GetData(BLENDCOLORIZE_RECORD_GRADIENT);
  // Checked before the assignment, so a record without a gradient leaves the layer's present one
  // in place.
  if (gradient.GetType() != CUSTOMDATATYPE_GRADIENT) return false;
  _gradient = gradient;
  // The source was just proved to be a gradient, so a different type here means the copy itself
  // failed, and it is reported as a memory error.
  if (_gradient.GetType() != CUSTOMDATATYPE_GRADIENT) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  if (!hf->ReadBool(switch1)) return false;
  switch2 = false;
  // Records of level 0 end after the first switch, so the second stays false and nothing more is
  // read. From level 1 on it is read from the file.
  return level < 1 || hf->ReadBool(switch2);
}

Bool BlendEffectColorize::Write(HyperFile* hf) const {
  BaseContainer record;
  record.SetData(BLENDCOLORIZE_RECORD_GRADIENT, _gradient);
  if (!hf->WriteInt32(selector) || !hf->WriteContainer(record) || !hf->WriteBool(switch1)) return false;
  hf->WriteBool(switch2);
  return true;
}

Int32 BlendEffectColorize::Compare(const BlendLayer* other) const {
  // Equal kinds are established here, which the cast below needs.
  if (BlendLayer::Compare(other) != 0) return 1;
  const BlendEffectColorize* o = static_cast<const BlendEffectColorize*>(other);
  return selector == o->selector && _gradient == o->_gradient && switch1 == o->switch1 && switch2 == o->switch2
             ? 0
             : 1;
}

// Beyond kind and name only the first switch counts; selector, gradient and second switch may
// differ.
Bool BlendEffectColorize::IsSame(const BlendLayer* other, Bool flag) const {
  return BlendLayer::IsSame(other, flag) && static_cast<const BlendEffectColorize*>(other)->switch1 == switch1;
}

Bool BlendEffectColorize::GetOwn(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDCOLORIZE_SELECTOR: out.SetInt32(selector); return true;
    case BLENDCOLORIZE_GRADIENT: out = _gradient; return true;
    case BLENDCOLORIZE_SWITCH1: out.SetInt32(switch1 ? 1 : 0); return true;
    case BLENDCOLORIZE_SWITCH2: out.SetInt32(switch2 ? 1 : 0); return true;
    default: return false;
  }
}

Bool BlendEffectColorize::SetOwn(Int32 id, const GeData& v) {
  switch (id) {
    case BLENDCOLORIZE_SELECTOR: selector = v.GetInt32(); return true;
    case BLENDCOLORIZE_GRADIENT:
      // Refusing other types keeps the member a gradient, as Alloc set it up.
      if (v.GetType() != CUSTOMDATATYPE_GRADIENT) return false;
      _gradient = v;
      return true;
    case BLENDCOLORIZE_SWITCH1: switch1 = v.GetInt32() != 0; return true;
    case BLENDCOLORIZE_SWITCH2: switch2 = v.GetInt32() != 0; return true;
    default: return false;
  }
}

// The indexes are not the parameter ids: 0 is the selector, 1 the gradient and 2 the second
// switch. The first switch can be reached only by id.
Bool BlendEffectColorize::GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const {
  switch (index) {
    case 0: out.SetInt32(selector); return true;
    case 1: {
      BaseContainer values;
      // Path access works on a container, so the gradient is put into a temporary one first.
      values.SetData(kValueGradientId, _gradient);
      if (!values.GetParameterByPath(GradientPath(subPath), out)) {
        DebugStop(__LINE__, BLENDLAYER_DEBUG_SOURCE);
        return false;
      }
      return true;
    }
    case 2: out.SetInt32(switch2 ? 1 : 0); return true;
    default: return false;
  }
}

Bool BlendEffectColorize::SetValue(Int32 index, const ParameterPath& subPath, const GeData& v) {
  switch (index) {
    case 0: {
      const Int32 n = v.GetInt32();
      // Limited to 0 to 6: -3 becomes 0 and 9 becomes 6. SetOwn stores the selector without this
      // limit.
      selector = n < 0 ? 0 : (n > 6 ? 6 : n);
      return true;
    }
    case 1: {
      BaseContainer values;
      values.SetData(kValueGradientId, _gradient);
      // The change is made in the temporary container, so a path that fails leaves the layer's
      // gradient as it was.
      if (!values.SetParameterByPath(GradientPath(subPath), v)) {
        DebugStop(__LINE__, BLENDLAYER_DEBUG_SOURCE);
        return false;
      }
      // Only a gradient may come back into the layer.
      const GeData& changed = values.GetData(kValueGradientId);
      if (changed.GetType() == CUSTOMDATATYPE_GRADIENT) _gradient = changed;
      return true;
    }
    case 2: switch2 = v.GetBool(); return true;
    default: return false;
  }
}

}  // namespace scenedoc
