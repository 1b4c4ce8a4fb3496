// Handlers of custom data type 1031184, the reflectance layer list of a standard material.
#include "c4d_reflayer_datatype.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

// Connects the layer list to the custom data type system through a table of static handlers. The
// untyped pointer passed around is the address of the list embedded in a payload, and FromLayers
// follows the list's back pointer to reach the payload's own fields. AllocData and FreeData make
// and end the payload, while the copy, compare, write and read handlers treat those fields
// themselves and leave the layers to the list.
iXRLayersDataType* iXRLayersDataType::FromLayers(XReflectionLayers* layers) {
  return layers ? layers->GetPayload() : nullptr;
}

const iXRLayersDataType* iXRLayersDataType::FromLayers(const XReflectionLayers* layers) {
  return layers ? layers->GetPayload() : nullptr;
}

namespace {

// The cast is valid only because AllocData hands out an XReflectionLayers pointer; the payload's
// own address must not be passed as data.
const XReflectionLayers* AsLayers(const void* data) { return static_cast<const XReflectionLayers*>(data); }
XReflectionLayers* AsLayers(void* data) { return static_cast<XReflectionLayers*>(data); }

}  // namespace

void* XRLayersDataTypeClass::AllocData() {
  iXRLayersDataType* payload = NewObj<iXRLayersDataType>();
  return payload ? payload->GetLayers() : nullptr;
}

void XRLayersDataTypeClass::FreeData(void* data) {
  XReflectionLayers* layers = AsLayers(data);
  iXRLayersDataType* payload = iXRLayersDataType::FromLayers(layers);
  // A null pointer or a list that no payload embeds is left alone.
  if (!payload) return;
  layers->FreeAll();
  // The list is a member of the payload, so data is dead once this returns.
  DeleteObj(payload);
}

Bool XRLayersDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  const iXRLayersDataType* from = iXRLayersDataType::FromLayers(AsLayers(source));
  iXRLayersDataType* to = iXRLayersDataType::FromLayers(AsLayers(destination));
  if (!from || !to) return false;
  if (from == to) return true;
  to->_switch = from->_switch;
  to->_wasRead = from->_wasRead;
  to->_converted = from->_converted;
  to->_counter = from->_counter;
  from->_layers.CopyTo(&to->_layers);
  return true;
}

Int32 XRLayersDataTypeClass::CompareData(const void* a, const void* b) {
  const iXRLayersDataType* x = iXRLayersDataType::FromLayers(AsLayers(a));
  const iXRLayersDataType* y = iXRLayersDataType::FromLayers(AsLayers(b));
  // A missing payload counts as different, even when both are missing.
  if (!x || !y) return 1;
  // The read and converted marks count too, so a value read from a file differs from one with the
  // same layers whose _wasRead is 0.
  if (x->_switch != y->_switch || x->_wasRead != y->_wasRead || x->_converted != y->_converted ||
      x->_counter != y->_counter)
    return 1;
  return x->_layers.Compare(&y->_layers);
}

Bool XRLayersDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const iXRLayersDataType* payload = iXRLayersDataType::FromLayers(AsLayers(data));
  if (!payload || !hf) return false;
  // The list comes first and the trailing fields follow in the order ReadData expects. _wasRead
  // and _converted are not stored.
  if (!payload->_layers.Write(hf, XRLAYERS_LIST_LEVEL)) return false;
  // Three trailing fields of fixed value.
  return hf->WriteBool(payload->_switch) && hf->WriteInt32(payload->_counter) && hf->WriteReal(1.0) &&
         hf->WriteReal(1.0) && hf->WriteBool(false);
}

Bool XRLayersDataTypeClass::ReadData(void* data, HyperFile* hf, Int32) {
  iXRLayersDataType* payload = iXRLayersDataType::FromLayers(AsLayers(data));
  if (!payload || !hf) return false;
  if (!payload->_layers.Read(hf, true)) return false;
  Bool flag = true;
  Int32 counter = payload->_counter;
  Float dropped = 0.0;
  Bool droppedFlag = false;
  // The trailing fields are optional: if one cannot be read, the payload keeps its present value
  // and the read still succeeds. Only a failed list makes it return false.
  if (hf->ReadBool(flag)) payload->_switch = flag;
  if (hf->ReadInt32(counter)) payload->_counter = counter;
  hf->ReadReal(dropped);
  hf->ReadReal(dropped);
  hf->ReadBool(droppedFlag);
  payload->_wasRead = 1;
  return true;
}

const CustomDataTypeHandlers& XRLayersDataTypeClass::GetHandlers() {
  // Built on the first call and kept until the program ends, so the reference stays valid. The
  // entries must follow the member order of CustomDataTypeHandlers.
  static const CustomDataTypeHandlers handlers = {TYPE_ID,   &AllocData, &FreeData, &CopyData,
                                                  &CompareData, &WriteData, &ReadData};
  return handlers;
}

}  // namespace scenedoc
