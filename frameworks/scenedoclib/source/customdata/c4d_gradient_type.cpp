// Gradient data as a custom data type: the handler set and the payload's file form (version 1):
// the container form, whether an alpha gradient follows, its container form, the alpha mode.
#include "c4d_gradient.h"
#include "c4d_hyperfile.h"

namespace scenedoc {

namespace {

// Files up to this version stored the alpha gradient's transparency in the red channel.
constexpr Int32 kLastOldFileVersion = 11004;

Bool KnotsDiffer(const KnotArray<GradientKnotData>& a, const KnotArray<GradientKnotData>& b) {
  if (a.GetCount() != b.GetCount()) return true;
  for (Int64 i = 0; i < a.GetCount(); ++i) {
    const GradientKnotData& p = a[i];
    const GradientKnotData& q = b[i];
    if (p.col != q.col || !(p.brightness == q.brightness) || !(p.pos == q.pos) || !(p.bias == q.bias) ||
        p.index != q.index || p.interpolation != q.interpolation)
      return true;
  }
  return false;
}

}  // namespace

void* GradientDataTypeClass::AllocData() { return Gradient::Alloc(); }

void GradientDataTypeClass::FreeData(void* data) {
  Gradient* gradient = static_cast<Gradient*>(data);
  Gradient::Free(gradient);
}

Bool GradientDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  if (!source || !destination) return false;
  return static_cast<Gradient*>(destination)->CopyFrom(*static_cast<const Gradient*>(source));
}

Int32 GradientDataTypeClass::CompareData(const void* a, const void* b) {
  if (!a || !b) return 1;
  const Gradient& x = *static_cast<const Gradient*>(a);
  const Gradient& y = *static_cast<const Gradient*>(b);
  if (x._alphaMode != y._alphaMode || (x._alpha == nullptr) != (y._alpha == nullptr)) return 1;
  if (KnotsDiffer(x._knots, y._knots)) return 1;
  if (x._alpha && KnotsDiffer(x._alpha->_knots, y._alpha->_knots)) return 1;
  return 0;
}

// Individual writes are not checked: the file keeps its first error.
Bool GradientDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  if (!data || !hf) return false;
  const Gradient& g = *static_cast<const Gradient*>(data);
  hf->WriteContainer(g.ToContainer());
  hf->WriteBool(g._alpha != nullptr);
  if (g._alpha) hf->WriteContainer(g._alpha->ToContainer());
  hf->WriteBool(g._alphaMode);
  return true;
}

// Individual reads are not checked either: a failed read shows in the file's error, which the
// value layer looks at after this handler.
Bool GradientDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  if (!data || !hf) return false;
  if (level <= 0) return true;
  Gradient& g = *static_cast<Gradient*>(data);
  const Bool oldFile = hf->GetFileVersion() <= kLastOldFileVersion;

  BaseContainer form;
  Bool hasAlpha = false;
  hf->ReadContainer(form, true);
  hf->ReadBool(hasAlpha);
  Gradient::RepairKnotContainer(form, false, oldFile);
  Bool exponential = false;
  g.FromContainer(form, exponential);
  if (exponential) g._exponential = true;

  if (hasAlpha && hf->GetError() == 0) {
    Gradient* alpha = g.GetAlphaGradient();
    if (!alpha) return false;
    BaseContainer alphaForm;
    hf->ReadContainer(alphaForm, true);
    Gradient::RepairKnotContainer(alphaForm, true, oldFile);
    Bool alphaExponential = false;
    alpha->FromContainer(alphaForm, alphaExponential);
    if (alphaExponential) g._exponential = true;
  }
  if (oldFile) g._oldFile = true;
  if (level >= 2) hf->ReadBool(g._alphaMode);
  return true;
}

const CustomDataTypeHandlers& GradientDataTypeClass::GetHandlers() {
  static const CustomDataTypeHandlers handlers{TYPE_ID,      &AllocData, &FreeData, &CopyData,
                                               &CompareData, &WriteData, &ReadData};
  return handlers;
}

}  // namespace scenedoc
