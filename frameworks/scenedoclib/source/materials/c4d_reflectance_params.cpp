// Side effects of layer settings set through the material, and the settings a layer answers
// itself: change counters, the type's attenuation, the dielectric and cloth presets, the
// separate-pass flag and the layer preview.
#include "c4d_basecontainer.h"
#include "c4d_material.h"
#include "c4d_parameterpath.h"
#include "c4d_previewdata.h"
#include "c4d_reflayer_datatype.h"

namespace scenedoc {

namespace {

// Both ends are inclusive, so InRange(b, 150, 152) accepts 150, 151 and 152.
Bool InRange(Int32 b, Int32 first, Int32 last) { return b >= first && b <= last; }

// Settings a cloth preset covers: changing one of them leaves the preset.
Bool IsClothPresetSetting(Int32 b) {
  return InRange(b, 194, 198) || InRange(b, 208, 211) || InRange(b, 216, 219) || InRange(b, 224, 228) ||
         InRange(b, 232, 239);
}

}  // namespace

// Reacts to a new value for one layer setting. Ids outside the layer range and ids whose layer
// does not exist are passed over with true, so the result does not tell whether a layer was found.
Bool MaterialReflections::SetParameter(const ParameterPath& path, const GeData& value) {
  const Int32 id = path.GetLevel(0).id;
  if (!_container || id < REFLAYER_PARAMETER_FIRST || id > REFLAYER_PARAMETER_LAST) return true;
  XReflectionLayer* layer = GetLayerById(GetLayerIdOfParameter(id));
  if (!layer) return true;
  const Int32 b = GetLayerParameterIndex(id);
  const Int32 base = GetLayerBaseId(id);

  // Counter 0 advances for each setting of an existing layer, even when no branch below matches;
  // the higher counters advance only for their own groups of settings.
  layer->BumpChangeCounter(0);
  if (b == REFLAYER_PREVIEW) {
    SetPreviewData(*_container, value, id);
  } else if (b == 16 || InRange(b, 32, 34) || b == 36 || b == 37) {
    layer->BumpChangeCounter(1);
  } else if (b == 106 || b == 107) {
    layer->BumpChangeCounter(2), layer->BumpChangeCounter(3), layer->BumpChangeCounter(4);
  } else if (InRange(b, 97, 105) || InRange(b, 108, 111)) {
    layer->BumpChangeCounter(3), layer->BumpChangeCounter(4);
  } else if (InRange(b, 128, 131) || InRange(b, 136, 139)) {
    layer->BumpChangeCounter(4);
  } else if (InRange(b, 112, 115) || InRange(b, 120, 123)) {
    layer->BumpChangeCounter(3);
  } else if (InRange(b, 150, 152)) {
    // Editing one of these values by hand means the named preset no longer describes them, so the
    // preset falls back to 0.
    _container->SetInt32(base + REFLAYER_FRESNEL_PRESET, 0);
  } else if (InRange(b, 177, 179) || b == 185) {
    layer->BumpChangeCounter(5);
  } else if (b == REFLAYER_SEPARATEPASS) {
    layer->ChangeFlags(REFLAYER_FLAG_SEPARATEPASS, value.GetBool());
  } else if (InRange(b, 193, 198) || InRange(b, 208, 211) || InRange(b, 216, 219) || InRange(b, 224, 228)) {
    layer->BumpChangeCounter(6);
  }

  // The type is stored before the attenuation is examined. With type 10, an attenuation of 0 or 2
  // becomes 3, while 1 is left as it is.
  if (b == REFLAYER_TYPE) {
    const Int32 type = value.GetInt32();
    _container->SetInt32(base + REFLAYER_TYPE, type);
    const Int32 attenuation = _container->GetInt32(base + REFLAYER_ATTENUATION);
    if ((type == 1 || type == 10) && (attenuation == 0 || attenuation == 2))
      _container->SetInt32(base + REFLAYER_ATTENUATION, 3);
  } else if (b == REFLAYER_FRESNEL_PRESET) {
    // This goes straight to the container and not back through SetParameter, so filling in the
    // value cannot clear the preset that was just chosen.
    _container->SetFloat(base + REFLAYER_FRESNEL_IOR, XReflectionLayer::GetPresetIOR(value.GetInt32()));
  }

  // Choosing a preset takes the first branch, so it never clears itself. With a preset other than
  // 0 active, a change to 209 resets it to 0; a change to 193 bumps counter 6 but keeps the
  // preset.
  if (b == REFLAYER_CLOTH_PRESET) {
    layer->ApplyClothPreset(_container, GetDocument(), value.GetInt32());
  } else if (IsClothPresetSetting(b) && _container->GetInt32(base + REFLAYER_CLOTH_PRESET) != 0) {
    _container->SetInt32(base + REFLAYER_CLOTH_PRESET, 0);
  }
  return true;
}

// True with out untouched means the setting is not answered here, so callers must look at out as
// well as the result.
Bool MaterialReflections::GetParameter(const ParameterPath& path, GeData& out) const {
  if (!GetLayers()) return false;
  const Int32 id = path.GetLevel(0).id;
  if (id < REFLAYER_PARAMETER_FIRST || id > REFLAYER_PARAMETER_LAST) return true;
  XReflectionLayer* layer = GetLayerById(GetLayerIdOfParameter(id));
  if (!layer) return true;
  const Int32 b = GetLayerParameterIndex(id);
  if (b == REFLAYER_SEPARATEPASS) {
    out = GeData(Int32(layer->TestFlags(REFLAYER_FLAG_SEPARATEPASS) ? 1 : 0));
    return true;
  }
  if (b != REFLAYER_PREVIEW) return true;

  // The first read creates the preview and stores it in the container; later reads find it there.
  // The mode is therefore set only once, at creation.
  if (!_container->GetValuePointer(id, CUSTOMDATATYPE_PREVIEW)) {
    GeData fresh;
    if (!fresh.SetType(CUSTOMDATATYPE_PREVIEW)) return false;
    PreviewData* preview = static_cast<PreviewData*>(fresh.GetValuePointer(CUSTOMDATATYPE_PREVIEW));
    if (!preview) return false;
    preview->SetMode(PREVIEW_MODE_NEW);
    if (!_container->SetData(id, fresh)) return false;
  }
  out = _container->GetData(id);
  PreviewData* preview = static_cast<PreviewData*>(out.GetValuePointer(CUSTOMDATATYPE_PREVIEW));
  if (!preview) return false;
  // Number, layer id and node source are set again on each read, so the answer refers to this
  // layer and material even when the preview was stored earlier.
  preview->SetNumber(2002);
  preview->SetIndexB(layer->GetLayerId());
  return preview->SetSecondNodeSource(_material, 2002);
}

}  // namespace scenedoc
