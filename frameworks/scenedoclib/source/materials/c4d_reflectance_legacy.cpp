// The older reflection (channel 3) and specular (channel 8) parameters of a standard material,
// kept in step with its reflectance layers: the brightest layers are mapped onto them before a
// write, and a read material's parameters become layers.
#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_ctrack.h"
#include "c4d_material.h"
#include "c4d_parameterpath.h"
#include "c4d_reflayer_datatype.h"

namespace scenedoc {

namespace {

Float MaxComponent(const Vector& v) {
  Float m = v.x > v.y ? v.x : v.y;
  return m > v.z ? m : v.z;
}

// int(10 x log2(samples)) x 0.1; counts below 1 count as 1, so the logarithm stays defined.
Float SampleLevel(Int32 samples) {
  const Float x = samples < 1 ? 1.0 : Float(samples);
  return Float(Int32(10.0 * std::log(x) / std::log(2.0))) * 0.1;
}

}  // namespace

// Walks the list from the front and tracks in energy how much light the layers passed so far let
// through. The indices it reports are list positions, so they hold until the list changes. A null
// result means there is no list; a list without a candidate still comes back, with both indices at
// -1.
XReflectionLayers* MaterialReflections::FindMainLayers(const BaseContainer& container, Int32& reflectionIndex,
                                                       Int32& specularIndex) const {
  reflectionIndex = specularIndex = -1;
  XReflectionLayers* layers = GetLayers();
  if (!layers) return nullptr;
  const Vector white(1.0, 1.0, 1.0);
  Vector energy(1.0, 1.0, 1.0);
  Float bestReflection = 0.0, bestSpecular = 0.0;
  for (Int32 i = 0; i < layers->GetLayerCount(); ++i) {
    const XReflectionLayer* layer = layers->GetLayer(i);
    // Skipped layers also leave energy untouched, so an inactive layer doesn't dim what lies
    // behind it.
    if (!layer || !layer->TestFlags(REFLAYER_FLAG_ACTIVE) || layer->TestFlags(REFLAYER_FLAG_TRANSPARENCY))
      continue;
    const Int32 b = layer->GetBaseId();
    Vector c1 = container.GetVector(b + REFLAYER_COLOR) * container.GetFloat(b + REFLAYER_COLOR_BRIGHTNESS);
    // The texture is not sampled; a linked one counts as plain white. With mode 0 and strength
    // 0.5, a colour component of 0.4 becomes 0.7.
    if (container.GetLink(b + REFLAYER_COLOR_TEXTURE))
      XReflectionLayer::MixColor(c1, white, c1, container.GetInt32(b + REFLAYER_COLOR_MIXMODE),
                                 container.GetFloat(b + REFLAYER_COLOR_MIXSTRENGTH));
    Vector c2 = container.GetVector(b + REFLAYER_MASK_COLOR) * container.GetFloat(b + REFLAYER_MASK_AMOUNT);
    if (container.GetLink(b + REFLAYER_MASK_TEXTURE))
      XReflectionLayer::MixColor(c2, white, c2, container.GetInt32(b + REFLAYER_MASK_MIXMODE),
                                 container.GetFloat(b + REFLAYER_MASK_MIXSTRENGTH));
    const Vector p(c2.x * c1.x * c2.x * energy.x, c2.y * c1.y * c2.y * energy.y, c2.z * c1.z * c2.z * energy.z);
    // Done after p is computed, so a layer is not dimmed by its own mask. In mode 0 a mask of 0.75
    // leaves 0.25 of the energy for the layers behind.
    if (container.GetInt32(b + REFLAYER_BLENDMODE) == 0)
      energy = Vector(energy.x * (1.0 - c2.x), energy.y * (1.0 - c2.y), energy.z * (1.0 - c2.z));
    const Int32 type = container.GetInt32(b + REFLAYER_TYPE);
    // Types 7 to 9 can't become a main layer, but the test comes after the energy update, so they
    // still dim the layers behind them.
    if (type >= 7 && type <= 9) continue;
    const Float r = MaxComponent(p) * container.GetFloat(b + REFLAYER_REFSTRENGTH);
    const Float s = MaxComponent(p) * container.GetFloat(b + REFLAYER_SPESTRENGTH);
    // The strict comparison against a start of 0 rules out layers without strength and lets the
    // layer nearer the front win a tie. One layer can win both searches.
    if (r > bestReflection) bestReflection = r, reflectionIndex = i;
    if (s > bestSpecular) bestSpecular = s, specularIndex = i;
  }
  return layers;
}

// Both ids refer to _container, whatever container the caller is working with. Null is also the
// normal result for plain values, so it can't serve as a failure test. A returned shader sits in
// the material's shader list and belongs there.
BaseList2D* MaterialReflections::CopyValue(Int32 sourceId, Int32 destId, Bool keepLinks, Bool scale, Float factor) {
  if (!_container) return nullptr;
  // A path left empty by a failed allocation would name the whole container.
  const ParameterPath source(sourceId), dest(destId);
  if (source.GetDepth() == 0 || dest.GetDepth() == 0) return nullptr;
  GeData value;
  // A missing or empty source leaves the destination's old value in place.
  if (!_container->GetParameterByPath(source, value)) return nullptr;
  if (value.GetType() == GeDataType::Nil) return nullptr;
  if (value.GetType() != GeDataType::BaseLink) {
    // Scaling touches Float and Vector values; integers and flags are copied as they are even when
    // scale is set.
    if (scale && value.GetType() == GeDataType::Float) value.SetFloat(value.GetFloat() * factor);
    if (scale && value.GetType() == GeDataType::Vector) value.SetVector(value.GetVector() * factor);
    _container->SetParameterByPath(dest, value);
    // The tracks get the same factor as the value, so an animated setting doesn't jump away from
    // its scaled static value.
    CopyParameterTracks(_material, _material, _material, sourceId, destId, value.GetType() == GeDataType::Vector,
                        scale, factor);
    return nullptr;
  }
  if (keepLinks) return nullptr;
  BaseList2D* node = value.GetLink();
  // An empty source link empties the destination too, so an old shader doesn't stay linked there.
  if (!node) {
    _container->SetLink(destId, nullptr);
    return nullptr;
  }
  GeListNode* clone = node->GetClone(0, nullptr);
  if (!clone) return nullptr;
  // At this point nothing refers to the clone, so it has to be freed here if it can't be placed in
  // a material.
  if (!clone->IsBaseList() || !_material) {
    FreeListNode(clone);
    return nullptr;
  }
  BaseList2D* shader = static_cast<BaseList2D*>(clone);
  _material->InsertShader(shader, nullptr);
  _container->SetLink(destId, shader);
  return shader;
}

void MaterialReflections::CopyParameter(Int32 sourceId, Int32 destId, Bool keepLinks, Bool scale, Float factor) {
  CopyValue(sourceId, destId, keepLinks, scale, factor);
}

// Slot 0 serves the reflection link and slot 1 the specular link. A slot holds one saved value, so
// a second call for it before RestoreAfterWrite would lose the first. With keepLinks the slot
// stays unused and the restore passes over it.
void MaterialReflections::CopyLegacyLink(Int32 slot, Int32 sourceId, Int32 destId, Bool keepLinks) {
  // The legacy link points at the layer's own shader for the time of the write. A copy would
  // stay behind in the shader list of every file and every material read from one, and grow by
  // one with each save.
  if (keepLinks || !_container) return;
  LegacyLink& link = _legacyLinks[slot];
  link.used = true;
  link.id = destId;
  // Has to be read before SetLink below overwrites the entry.
  link.saved = _container->GetData(destId);
  link.clone = nullptr;
  _container->SetLink(destId, _container->GetLink(sourceId));
}

void MaterialReflections::ClearLegacyLink(Int32 id) {
  if (!_container) return;
  BaseList2D* node = _container->GetLink(id);
  // Emptied before the HasLinks test; otherwise this link itself would count as a user and the
  // shader would stay.
  _container->SetLink(id, nullptr);
  // The list head test protects shaders that belong to another list: those lose this link but are
  // not freed.
  if (node && _material && node->GetListHead() == _material->GetShaderRoot() && !node->HasLinks()) {
    node->Remove();
    GeListNode* doomed = node;
    FreeListNode(doomed);
  }
}

// Needs a matching RestoreAfterWrite, since channel states and legacy links change here. CopyValue
// and CopyLegacyLink work on _container while the direct settings go to container, so both must be
// the same data for the mapped parameters to end up together.
void MaterialReflections::PrepareWrite(BaseContainer& container, Bool noReflection) {
  if (!_material || !_container) return;
  _savedReflection = _material->GetChannelState(MATERIAL_CHANNEL_REFLECTION);
  _savedSpecular = _material->GetChannelState(MATERIAL_CHANNEL_SPECULAR);
  // Stores 2 for on and 1 for off. ConvertOnRead takes any number but 1 as on, so an entry of 0
  // also counts as on.
  container.SetInt32(MATERIAL_REFLECTANCE_STATE, (_savedReflection ? 1 : 0) + 1);

  Int32 reflection = -1, specular = -1;
  XReflectionLayers* layers = FindMainLayers(container, reflection, specular);
  if (!layers) return;

  const XReflectionLayer* refLayer = reflection >= 0 ? layers->GetLayer(reflection) : nullptr;
  if (!refLayer || noReflection) {
    _material->SetChannelState(MATERIAL_CHANNEL_REFLECTION, false);
  } else {
    const Int32 b = refLayer->GetBaseId();
    // The older channel has no separate strength here, so it is folded into the brightness:
    // strength 0.8 and factor 0.5 turn brightness 1.5 into 0.6.
    const Float factor = container.GetFloat(b + REFLAYER_REFSTRENGTH) * container.GetFloat(MATERIAL_REFLECTANCE_REFFACTOR);
    CopyValue(b + REFLAYER_COLOR, MATERIAL_REFLECTION_COLOR, false, false, 1.0);
    CopyValue(b + REFLAYER_COLOR_BRIGHTNESS, MATERIAL_REFLECTION_BRIGHTNESS, false, true, factor);
    CopyValue(b + REFLAYER_COLOR_MIXMODE, MATERIAL_REFLECTION_MIXMODE, false, false, 1.0);
    CopyValue(b + REFLAYER_COLOR_MIXSTRENGTH, MATERIAL_REFLECTION_MIXSTRENGTH, false, false, 1.0);
    CopyLegacyLink(0, b + REFLAYER_COLOR_TEXTURE, MATERIAL_REFLECTION_SHADER, false);
    CopyValue(b + REFLAYER_WIDTHROUGH, MATERIAL_REFLECTION_DISPERSION, false, false, 1.0);
    container.SetBool(MATERIAL_REFLECTION_8022, container.GetInt32(b + REFLAYER_ATTENUATION) == 3);
    container.SetBool(MATERIAL_REFLECTION_8110, container.GetFloat(b + REFLAYER_BUSTRENGTH) > 0.5);
  }

  const XReflectionLayer* speLayer = specular >= 0 ? layers->GetLayer(specular) : nullptr;
  if (speLayer) {
    const Int32 b = speLayer->GetBaseId();
    CopyValue(b + REFLAYER_COLOR, MATERIAL_SPECULAR_COLOR, false, false, 1.0);
    // Scaled by the material's factor alone, because the layer's specular strength is passed on
    // separately as the height.
    CopyValue(b + REFLAYER_COLOR_BRIGHTNESS, MATERIAL_SPECULAR_BRIGHTNESS, false, true,
              container.GetFloat(MATERIAL_REFLECTANCE_SPEFACTOR));
    CopyValue(b + REFLAYER_COLOR_MIXMODE, MATERIAL_SPECULAR_MIXMODE, false, false, 1.0);
    CopyValue(b + REFLAYER_COLOR_MIXSTRENGTH, MATERIAL_SPECULAR_MIXSTRENGTH, false, false, 1.0);
    // noReflection acts as keepLinks here, so in that case the specular link keeps what it held.
    CopyLegacyLink(1, b + REFLAYER_COLOR_TEXTURE, MATERIAL_SPECULAR_SHADER, noReflection);
    const Bool colored = container.GetBool(b + REFLAYER_SPECOLORED);
    // A first value for all types; types 1 and 10 replace it below, where the attenuation also
    // counts.
    container.SetInt32(MATERIAL_SPECULAR_MODE, colored ? 2 : 0);
    const Int32 type = container.GetInt32(b + REFLAYER_TYPE);
    CopyValue(b + REFLAYER_WIDTHROUGH, MATERIAL_SPECULAR_WIDTH, false, false, 1.0);
    CopyValue(b + REFLAYER_SPESTRENGTH, MATERIAL_SPECULAR_HEIGHT, false, false, 1.0);
    if (type == 1 || type == 10) {
      CopyValue(b + REFLAYER_FALLOFF, MATERIAL_SPECULAR_FALLOFF, false, false, 1.0);
      CopyValue(b + REFLAYER_INNERWIDTH, MATERIAL_SPECULAR_INNERWIDTH, false, false, 1.0);
      container.SetInt32(MATERIAL_SPECULAR_KIND, type == 1 ? 1 : 0);
      // Attenuation 4 wins over the colour flag and gives mode 1; ConvertOnRead turns mode 1 back
      // into attenuation 4.
      const Int32 mode = container.GetInt32(b + REFLAYER_ATTENUATION) == 4 ? 1 : (colored ? 2 : 0);
      container.SetInt32(MATERIAL_SPECULAR_MODE, mode);
    } else {
      container.SetFloat(MATERIAL_SPECULAR_FALLOFF, 0.0);
      container.SetFloat(MATERIAL_SPECULAR_INNERWIDTH, 0.0);
    }
  }
  // Uses the saved reflection state because the live one may have been switched off above.
  _material->SetChannelState(MATERIAL_CHANNEL_SPECULAR, speLayer != nullptr && _savedReflection);
}

// Relies on a preceding PrepareWrite: without one, the channels would be set to the initial false
// or to states saved for an earlier write.
void MaterialReflections::RestoreAfterWrite() {
  if (!_material) return;
  _material->SetChannelState(MATERIAL_CHANNEL_REFLECTION, _savedReflection);
  _material->SetChannelState(MATERIAL_CHANNEL_SPECULAR, _savedSpecular);
  // The shader copies behind the legacy links exist for the file only; keeping them would add
  // another copy to the shader list with every save.
  for (LegacyLink& link : _legacyLinks) {
    if (!link.used) continue;
    if (_container) _container->SetData(link.id, link.saved);
    if (link.clone) {
      link.clone->Remove();
      GeListNode* doomed = link.clone;
      FreeListNode(doomed);
    }
    // Clears the slot, so another call doesn't put an outdated value back over a newer link.
    link = LegacyLink();
  }
}

// Takes one of two ways. A list that was neither read nor converted is built from the channel
// parameters; in the other case the layers already hold the data, and just the legacy links and
// channel states are tidied.
void MaterialReflections::ConvertOnRead(BaseContainer& container, Bool final, Int32 fileVersion) {
  iXRLayersDataType* data = GetLayerData();
  if (!data || !_material) return;
  XReflectionLayers* layers = data->GetLayers();

  if (data->GetWasRead() == 0 && data->GetConverted() != 1) {
    if (final) {
      if (container.GetBool(MATERIAL_REFLECTANCE_LAYERSSET)) return;
      // A brightness of exactly 0 switches the channel off, so no reflection layer is created for
      // it below.
      if (container.GetFloat(MATERIAL_REFLECTION_BRIGHTNESS) == 0.0)
        _material->SetChannelState(MATERIAL_CHANNEL_REFLECTION, false);
      _material->SetChannelState(MATERIAL_CHANNEL_SPECULAR, true);
    }
    container.SetBool(MATERIAL_REFLECTANCE_LAYERSSET, false);
    // Set before the layers are built, so a later call takes the tidying branch even if creating a
    // layer fails and returns early.
    data->SetConverted(1);
    // After InitDefaults the front layer is the default specular one. It has to go before new
    // layers are added, as those take the front place.
    if (layers->GetLayerCount() > 0) layers->RemoveLayer(_material, &container, layers->GetLayer(0));

    XReflectionLayer* last = nullptr;
    if (_material->GetChannelState(MATERIAL_CHANNEL_REFLECTION)) {
      XReflectionLayer* layer = NewLayer(data, REFLAYER_NAME_REFLECTION);
      if (!layer) return;
      last = layer;
      const Int32 b = layer->GetBaseId();
      container.SetInt32(b + REFLAYER_TYPE, 0);
      CopyValue(MATERIAL_REFLECTION_COLOR, b + REFLAYER_COLOR, false, false, 1.0);
      // Clones the shader for the layer, so it must run before ClearLegacyLink below empties the
      // source link and may free the shader.
      CopyValue(MATERIAL_REFLECTION_SHADER, b + REFLAYER_COLOR_TEXTURE, false, false, 1.0);
      CopyValue(MATERIAL_REFLECTION_BRIGHTNESS, b + REFLAYER_COLOR_BRIGHTNESS, false, false, 1.0);
      CopyValue(MATERIAL_REFLECTION_MIXMODE, b + REFLAYER_COLOR_MIXMODE, false, false, 1.0);
      CopyValue(MATERIAL_REFLECTION_MIXSTRENGTH, b + REFLAYER_COLOR_MIXSTRENGTH, false, false, 1.0);
      CopyValue(MATERIAL_REFLECTION_DISPERSION, b + REFLAYER_WIDTHROUGH, false, false, 1.0);
      // Files of versions 9410 to 10810 get attenuation 3 whatever the stored flag says.
      if (container.GetBool(MATERIAL_REFLECTION_8022) || (fileVersion >= 9410 && fileVersion <= 10810))
        container.SetInt32(b + REFLAYER_ATTENUATION, 3);
      container.SetFloat(b + REFLAYER_BUSTRENGTH, container.GetBool(MATERIAL_REFLECTION_8110) ? 1.0 : 0.0);
      const Float m = container.GetFloat(b + REFLAYER_SAMPLING_SUBDIVISIONS);
      const Float h = SampleLevel(container.GetInt32(MATERIAL_REFLECTION_SAMPLESMAX));
      const Float l = SampleLevel(container.GetInt32(MATERIAL_REFLECTION_SAMPLESMIN));
      container.SetFloat(b + REFLAYER_SAMPLING_SUBDIVISIONS, h > m ? h : (l < m ? l : m));
      ClearLegacyLink(MATERIAL_REFLECTION_SHADER);
      // Keeps this layer from being chosen as the main specular layer at the next write.
      container.SetFloat(b + REFLAYER_SPESTRENGTH, 0.0);
    }
    for (Int32 i = 0; i < layers->GetLayerCount(); ++i) {
      XReflectionLayer* layer = layers->GetLayer(i);
      // Runs even if no reflection layer was created above. The specular layer doesn't exist yet,
      // so it is not affected whatever id it receives.
      if (!layer || layer->GetLayerId() != 3) continue;
      const Int32 b = layer->GetBaseId();
      container.SetInt32(b + REFLAYER_TYPE, 0);
      CopyValue(MATERIAL_REFLECTION_DISPERSION, b + REFLAYER_WIDTHROUGH, false, false, 1.0);
      container.SetFloat(b + REFLAYER_BUSTRENGTH, container.GetBool(MATERIAL_REFLECTION_8110) ? 1.0 : 0.0);
      container.SetFloat(b + REFLAYER_SPESTRENGTH, 0.0);
      break;
    }
    if (_material->GetChannelState(MATERIAL_CHANNEL_SPECULAR)) {
      // Created after the reflection layer and therefore placed in front of it.
      XReflectionLayer* layer = NewLayer(data, REFLAYER_NAME_SPECULAR);
      if (!layer) return;
      last = layer;
      const Int32 b = layer->GetBaseId();
      container.SetInt32(b + REFLAYER_BLENDMODE, 1);
      CopyValue(MATERIAL_SPECULAR_COLOR, b + REFLAYER_COLOR, false, false, 1.0);
      CopyValue(MATERIAL_SPECULAR_SHADER, b + REFLAYER_COLOR_TEXTURE, false, false, 1.0);
      CopyValue(MATERIAL_SPECULAR_BRIGHTNESS, b + REFLAYER_COLOR_BRIGHTNESS, false, false, 1.0);
      CopyValue(MATERIAL_SPECULAR_MIXMODE, b + REFLAYER_COLOR_MIXMODE, false, false, 1.0);
      CopyValue(MATERIAL_SPECULAR_MIXSTRENGTH, b + REFLAYER_COLOR_MIXSTRENGTH, false, false, 1.0);
      CopyValue(MATERIAL_SPECULAR_WIDTH, b + REFLAYER_WIDTHROUGH, false, false, 1.0);
      CopyValue(MATERIAL_SPECULAR_FALLOFF, b + REFLAYER_FALLOFF, false, false, 1.0);
      CopyValue(MATERIAL_SPECULAR_INNERWIDTH, b + REFLAYER_INNERWIDTH, false, false, 1.0);
      CopyValue(MATERIAL_SPECULAR_HEIGHT, b + REFLAYER_SPESTRENGTH, false, false, 1.0);
      // Mirrors PrepareWrite: kind 0 stands for type 10 and kind 1 for type 1. Other non-zero
      // kinds also become type 1.
      container.SetInt32(b + REFLAYER_TYPE, container.GetInt32(MATERIAL_SPECULAR_KIND) != 0 ? 1 : 10);
      const Int32 mode = container.GetInt32(MATERIAL_SPECULAR_MODE);
      // Together with the next line, mode 0 gives attenuation 3 uncoloured, mode 1 gives 4
      // coloured and mode 2 gives 3 coloured.
      container.SetInt32(b + REFLAYER_ATTENUATION, mode == 1 ? 4 : 3);
      container.SetBool(b + REFLAYER_SPECOLORED, mode > 0);
      ClearLegacyLink(MATERIAL_SPECULAR_SHADER);
      container.SetFloat(b + REFLAYER_REFSTRENGTH, 0.0);
    }
    // The flags go to the layer created last, the specular one if both were made. With both
    // channels off there is no such layer.
    if (last) last->SetFlags(REFLAYER_FLAG_1 | REFLAYER_FLAG_4);
    // Both parts now live in layers, so the reflection channel is on even if it was off before,
    // and the older specular channel goes off.
    _material->SetChannelState(MATERIAL_CHANNEL_REFLECTION, true);
    _material->SetChannelState(MATERIAL_CHANNEL_SPECULAR, false);
    return;
  }

  // The layers hold their own shader links, so the legacy ones from the file are dropped.
  ClearLegacyLink(MATERIAL_REFLECTION_SHADER);
  ClearLegacyLink(MATERIAL_SPECULAR_SHADER);
  _material->SetChannelState(MATERIAL_CHANNEL_SPECULAR, false);
  const Bool reflection = container.GetInt32(MATERIAL_REFLECTANCE_STATE) != 1;
  _material->SetChannelState(MATERIAL_CHANNEL_REFLECTION, reflection);
  // Writes the state back as 1 or 2, so any other number read from the file is normalised.
  container.SetInt32(MATERIAL_REFLECTANCE_STATE, (reflection ? 1 : 0) + 1);
}

}  // namespace scenedoc
