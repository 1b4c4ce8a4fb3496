// Access to a standard material's reflectance layers and the default layers of a new material.
#include "c4d_reflectance.h"

#include "c4d_basecontainer.h"
#include "c4d_gedata.h"
#include "c4d_material.h"
#include "c4d_reflayer_datatype.h"

namespace scenedoc {

// The names are labels; the lookups here recognise the transparency layer by its flag, so renaming
// it doesn't affect them.
const Char* const REFLAYER_NAME_TRANSPARENCY = " * Transparency *";
const Char* const REFLAYER_NAME_SPECULAR = "Default Specular";
const Char* const REFLAYER_NAME_REFLECTION = "Default Reflection";

namespace {

// Highest layer id whose settings block lies in the reflectance range of the container.

}  // namespace

// Looked up on each call instead of being cached, so a list value replaced in the container is
// picked up by the next call.
iXRLayersDataType* MaterialReflections::GetLayerData() const {
  if (!_container) return nullptr;
  void* list = _container->GetValuePointer(MATERIAL_REFLECTANCE_LAYERS, CUSTOMDATATYPE_XRLAYERS);
  return iXRLayersDataType::FromLayers(static_cast<XReflectionLayers*>(list));
}

XReflectionLayers* MaterialReflections::GetLayers() const {
  iXRLayersDataType* data = GetLayerData();
  return data ? data->GetLayers() : nullptr;
}

BaseDocument* MaterialReflections::GetDocument() const { return _material ? _material->GetDocument() : nullptr; }

// The highest layer id is 65536 / 512 - 1 = 127, and a counter that has reached it gives null.
// Callers must handle null even when the list holds few layers, because removed layers don't give
// their ids back.
XReflectionLayer* MaterialReflections::NewLayer(iXRLayersDataType* data, const Char* name) {
  // Ids are never reused; past the last block of the range no further layer can be addressed.
  if (!data || data->GetLayerIdCounter() < 0 || data->GetLayerIdCounter() >= REFLAYER_MAX_LAYER_ID) return nullptr;
  const Int32 id = data->NextLayerId();
  XReflectionLayer* layer = data->GetLayers()->NewLayer(GetDocument(), _container, id, false);
  if (layer && name) layer->SetName(String(name));
  return layer;
}

void MaterialReflections::InitDefaults(Material* material) {
  // Bound first, because GetLayerData and NewLayer work on these two members.
  _material = material;
  _container = material ? material->GetDataInstance() : nullptr;
  if (!_container) return;

  GeData value;
  // On failure the material stays bound but has no new list value.
  if (!value.SetType(CUSTOMDATATYPE_XRLAYERS)) return;
  _container->SetData(MATERIAL_REFLECTANCE_LAYERS, value);
  _container->SetBool(MATERIAL_REFLECTANCE_LAYERSSET, false);
  _container->SetInt32(MATERIAL_REFLECTANCE_33023, 0);
  _container->SetFloat(MATERIAL_REFLECTANCE_REFFACTOR, 1.0);
  _container->SetFloat(MATERIAL_REFLECTANCE_SPEFACTOR, 1.0);
  _container->SetBool(MATERIAL_REFLECTANCE_32976, false);
  _container->SetInt32(MATERIAL_REFLECTANCE_33010, 2);

  iXRLayersDataType* data = GetLayerData();
  // New layers go to the front, so creating the transparency layer first leaves it behind the
  // specular one.
  XReflectionLayer* transparency = NewLayer(data, REFLAYER_NAME_TRANSPARENCY);
  if (!transparency) return;
  // This flag keeps the layer out of index lookups, removal and the brightest-layer search.
  transparency->SetFlags(REFLAYER_FLAG_TRANSPARENCY);
  _container->SetFloat(transparency->GetBaseId() + REFLAYER_SPESTRENGTH, 0.0);

  XReflectionLayer* specular = NewLayer(data, REFLAYER_NAME_SPECULAR);
  if (!specular) return;
  const Int32 base = specular->GetBaseId();
  _container->SetInt32(base + REFLAYER_TYPE, 1);
  _container->SetInt32(base + REFLAYER_ATTENUATION, 3);
  // A mode other than 0 means FindMainLayers doesn't let this layer's mask dim the layers behind
  // it.
  _container->SetInt32(base + REFLAYER_BLENDMODE, 1);
  _container->SetFloat(base + REFLAYER_WIDTHROUGH, 0.5);
  // With strength 0 the layer can't be picked as the main reflection layer, since the search
  // accepts values above 0.
  _container->SetFloat(base + REFLAYER_REFSTRENGTH, 0.0);
}

XReflectionLayer* MaterialReflections::AddLayer() {
  iXRLayersDataType* data = GetLayerData();
  // The limit of 16 includes the transparency layer. It is separate from the id limit in NewLayer,
  // which can refuse a layer after many additions and removals.
  if (!data || data->GetLayers()->GetLayerCount() >= REFLAYER_MAX_LAYERS) return nullptr;
  return NewLayer(data, nullptr);
}

XReflectionLayer* MaterialReflections::GetLayerById(Int32 layerId) const {
  const XReflectionLayers* layers = GetLayers();
  if (!layers) return nullptr;
  for (Int32 i = 0; i < layers->GetLayerCount(); ++i) {
    XReflectionLayer* layer = layers->GetLayer(i);
    if (layer && layer->GetLayerId() == layerId) return layer;
  }
  return nullptr;
}

XReflectionLayer* MaterialReflections::GetLayerByIndex(Int32 index) const {
  const XReflectionLayers* layers = GetLayers();
  if (!layers || index < 0) return nullptr;
  for (Int32 i = 0; i < layers->GetLayerCount(); ++i) {
    XReflectionLayer* layer = layers->GetLayer(i);
    if (!layer || layer->TestFlags(REFLAYER_FLAG_TRANSPARENCY)) continue;
    // Counts down on eligible layers alone. For a list of A, transparency, B and index 1, A lowers
    // the index to 0, the transparency layer is skipped and B is returned. These indices therefore
    // differ from the list positions FindMainLayers reports.
    if (index-- == 0) return layer;
  }
  return nullptr;
}

XReflectionLayer* MaterialReflections::GetTransparencyLayer() const {
  const XReflectionLayers* layers = GetLayers();
  return layers ? layers->GetTransparencyLayer() : nullptr;
}

Int32 MaterialReflections::GetLayerCount() const {
  const XReflectionLayers* layers = GetLayers();
  if (!layers) return 0;
  // Leaves out one place for the transparency layer without searching for it; an empty list gives
  // 0, not -1.
  const Int32 n = layers->GetLayerCount() - 1;
  return n > 0 ? n : 0;
}

// Accepting null lets the two public removal methods pass on a failed lookup directly. True for
// the transparency layer means the request was handled, not that a layer has gone.
Bool MaterialReflections::RemoveLayer(XReflectionLayer* layer) {
  if (!layer) return false;
  if (layer->TestFlags(REFLAYER_FLAG_TRANSPARENCY)) return true;
  XReflectionLayers* layers = GetLayers();
  return layers && layers->RemoveLayer(_material, _container, layer);
}

Bool MaterialReflections::RemoveLayerById(Int32 layerId) { return RemoveLayer(GetLayerById(layerId)); }

Bool MaterialReflections::RemoveLayerByIndex(Int32 index) { return RemoveLayer(GetLayerByIndex(index)); }

void MaterialReflections::ClearLayers() {
  XReflectionLayers* layers = GetLayers();
  if (!layers) return;
  while (layers->GetLayerCount() - 1 > 0) {
    // Searched afresh for each removal, because removing a layer shifts the positions and may
    // invalidate its pointer.
    XReflectionLayer* victim = nullptr;
    for (Int32 i = 0; i < layers->GetLayerCount() && !victim; ++i) {
      XReflectionLayer* layer = layers->GetLayer(i);
      if (layer && !layer->TestFlags(REFLAYER_FLAG_TRANSPARENCY)) victim = layer;
    }
    // Without this exit, a list with nothing removable or a refused removal would loop forever.
    if (!victim || !layers->RemoveLayer(_material, _container, victim)) break;
  }
}

void MaterialReflections::CollectShaders(ReflectionShaderArray& array) const {
  const XReflectionLayers* layers = GetLayers();
  if (!layers) return;
  for (Int32 i = 0; i < layers->GetLayerCount(); ++i) {
    const XReflectionLayer* layer = layers->GetLayer(i);
    // The container can be dereferenced here because GetLayers gives null without one.
    if (layer) layer->CollectShaders(*_container, GetDocument(), array);
  }
}

}  // namespace scenedoc
