// Custom data type 1031184: the reflectance layer list of a standard material, stored under its
// container id 32928. The value carries the layers' identities and a few list-wide fields; the
// layers' settings are ordinary entries of the material's container.
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_reflayer.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;

// Level of the list record inside the value.
constexpr Int32 XRLAYERS_LIST_LEVEL = 10;

// Payload of a 1031184 value. The handlers are given the address of the embedded list.
class iXRLayersDataType : public iCustomDataType<iXRLayersDataType> {
 public:
  iXRLayersDataType() { _layers._payload = this; }
  virtual ~iXRLayersDataType() = default;
  iXRLayersDataType(const iXRLayersDataType&) = delete;
  iXRLayersDataType& operator=(const iXRLayersDataType&) = delete;

  XReflectionLayers* GetLayers() { return &_layers; }
  const XReflectionLayers* GetLayers() const { return &_layers; }

  // The enclosing payload of an embedded list.
  static iXRLayersDataType* FromLayers(XReflectionLayers* layers);
  static const iXRLayersDataType* FromLayers(const XReflectionLayers* layers);

  Bool GetSwitch() const { return _switch; }
  void SetSwitch(Bool value) { _switch = value; }
  // Set when the value came from a file.
  UChar GetWasRead() const { return _wasRead; }
  void SetWasRead(UChar value) { _wasRead = value; }
  // Set to 1 once a read material's layers were converted.
  UChar GetConverted() const { return _converted; }
  void SetConverted(UChar value) { _converted = value; }
  // Last layer id handed out; the next layer takes this plus one.
  Int32 GetLayerIdCounter() const { return _counter; }
  void SetLayerIdCounter(Int32 value) { _counter = value; }
  // Raises the counter and answers the new value.
  Int32 NextLayerId() { return ++_counter; }

 private:
  friend class XRLayersDataTypeClass;

  XReflectionLayers _layers;
  Bool _switch = true;
  UChar _wasRead = 0;
  UChar _converted = 0;
  Int32 _counter = 2;
};

// Handler set of custom data type 1031184; the data is the embedded XReflectionLayers.
class XRLayersDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_XRLAYERS;
  static Int32 GetId() { return TYPE_ID; }

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

  static const CustomDataTypeHandlers& GetHandlers();
};

}  // namespace scenedoc
