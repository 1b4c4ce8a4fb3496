// The layer data as a custom data type: its payload, the handler set and the access to the
// layers' animatable values by description id.
#include "c4d_blendlayer.h"
#include "c4d_hyperfile.h"
#include "c4d_layershader.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

// The embedded list points back to its payload, because the handlers pass the list around as the
// data and FromLayers has to find the whole object again.
iBlendDataType::iBlendDataType() { _layers._payload = this; }

// The layers go while the payload is still whole, ahead of the list's own destructor.
iBlendDataType::~iBlendDataType() { _layers.FreeAll(); }

iBlendDataType* iBlendDataType::FromLayers(CBlendLayers* layers) { return layers ? layers->_payload : nullptr; }

const iBlendDataType* iBlendDataType::FromLayers(const CBlendLayers* layers) {
  return layers ? layers->_payload : nullptr;
}

namespace {

// The layer and value index a description id addresses. Computed wide so that no id overflows.
BlendLayer* FindValueLayer(const CBlendLayers& layers, const ParameterPath& path, Int32& index) {
  // With n values per layer, n above 2, the id BLENDLAYER_VALUE_FIRST_ID + 3n + 2 gives layer id 3
  // and value index 2. The quotient is a layer id, not a list position, so an address survives
  // reordering and also reaches layers inside folders.
  const Int64 i = Int64(path.GetLevel(0).id) - BLENDLAYER_VALUE_FIRST_ID;
  index = Int32(i % BLENDLAYER_VALUES_PER_LAYER);
  return layers.FindLayer(Int32(i / BLENDLAYER_VALUES_PER_LAYER));
}

}  // namespace

Bool iBlendDataType::GetLayerParameter(const ParameterPath& path, GeData& out, Int32& flags) const {
  Int32 index = 0;
  const BlendLayer* layer = FindValueLayer(_layers, path, index);
  if (!layer) return false;
  // The first path level is used up in choosing the layer, so the layer gets only the rest. The
  // true below says that the layer was found.
  layer->GetDataParameter(index, path.SubPathFrom(1), out, flags);
  return true;
}

Bool iBlendDataType::SetLayerParameter(const ParameterPath& path, const GeData& value, Int32& flags) {
  Int32 index = 0;
  BlendLayer* layer = FindValueLayer(_layers, path, index);
  if (!layer) return false;
  layer->SetDataParameter(index, path.SubPathFrom(1), value, flags);
  return true;
}

iBlendDataType* NewBlendData() { return NewObj<iBlendDataType>(); }

void FreeBlendData(iBlendDataType*& data) { DeleteObj(data); }

// --- Handlers: the data is the embedded list.

void* BlendDataTypeClass::AllocData() {
  iBlendDataType* data = NewObj<iBlendDataType>();
  // Callers hold the address of the embedded list, not of the allocated object, so the data must
  // be released through FreeData and not deleted directly.
  return data ? data->GetLayers() : nullptr;
}

void BlendDataTypeClass::FreeData(void* data) {
  CBlendLayers* layers = static_cast<CBlendLayers*>(data);
  iBlendDataType* payload = iBlendDataType::FromLayers(layers);
  if (!payload) return;
  layers->FreeAll();
  // The list lies inside the payload and ends with it, so the data pointer is dead afterwards.
  DeleteObj(payload);
}

Bool BlendDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation* translation) {
  const CBlendLayers* from = static_cast<const CBlendLayers*>(source);
  CBlendLayers* to = static_cast<CBlendLayers*>(destination);
  const iBlendDataType* fromPayload = iBlendDataType::FromLayers(from);
  iBlendDataType* toPayload = iBlendDataType::FromLayers(to);
  if (!fromPayload || !toPayload) return false;
  // The setting changes before the layers are copied, so a failed copy can leave the new setting
  // beside an incomplete list.
  toPayload->SetSetting(fromPayload->GetSetting());
  // A partial copy is a failed copy: the caller must not take it for the whole list.
  return from->CopyTo(to, translation);
}

Int32 BlendDataTypeClass::CompareData(const void* a, const void* b) {
  const CBlendLayers* la = static_cast<const CBlendLayers*>(a);
  const CBlendLayers* lb = static_cast<const CBlendLayers*>(b);
  const iBlendDataType* pa = iBlendDataType::FromLayers(la);
  const iBlendDataType* pb = iBlendDataType::FromLayers(lb);
  // The settings are compared first, which spares the walk through the layers when they already
  // differ.
  if (!pa || !pb || pa->GetSetting() != pb->GetSetting()) return 1;
  return la->Compare(lb) == 0 ? 0 : 1;
}

Bool BlendDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const CBlendLayers* layers = static_cast<const CBlendLayers*>(data);
  const iBlendDataType* payload = iBlendDataType::FromLayers(layers);
  if (!payload || !hf || !layers->Write(hf, BLENDLAYERS_LEVEL)) return false;
  hf->WriteInt32(payload->GetSetting());
  return true;
}

// The level parameter goes unused because the list reads its own level from the file.
Bool BlendDataTypeClass::ReadData(void* data, HyperFile* hf, Int32) {
  CBlendLayers* layers = static_cast<CBlendLayers*>(data);
  iBlendDataType* payload = iBlendDataType::FromLayers(layers);
  if (!payload || !hf || !layers->Read(hf, true)) return false;
  // The setting follows the layers, in the order WriteData stores them.
  Int32 setting = payload->GetSetting();
  hf->ReadInt32(setting);
  payload->SetSetting(setting);
  return true;
}

const CustomDataTypeHandlers& BlendDataTypeClass::GetHandlers() {
  // Built once, on the first call. The functions are matched by position, so their order must
  // follow the fields of CustomDataTypeHandlers.
  static const CustomDataTypeHandlers handlers{TYPE_ID,      &AllocData, &FreeData, &CopyData,
                                               &CompareData, &WriteData, &ReadData};
  return handlers;
}

}  // namespace scenedoc
