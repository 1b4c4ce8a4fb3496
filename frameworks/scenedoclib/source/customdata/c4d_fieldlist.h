// Field lists, custom data type 440000246: a tree of field layers and two settings, held by a
// node's container.
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_fieldlayer.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;

class FieldList : public CustomDataType {
 public:
  FieldList() = default;
  ~FieldList();
  FieldList(const FieldList&) = delete;
  FieldList& operator=(const FieldList&) = delete;

  // The list head of the top layers; null only when it could not be made.
  FieldlayerRootNode* GetLayers() const { return _layers; }
  // Makes the list head when there is none; false when out of memory.
  Bool MakeLayers();
  FieldLayer* GetFirstLayer() const;

  Int32 GetSettingA() const { return _settingA; }
  Int32 GetSettingB() const { return _settingB; }
  void SetSettingA(Int32 value) { _settingA = value; }
  void SetSettingB(Int32 value) { _settingB = value; }

 private:
  friend class FieldListDataTypeClass;

  FieldlayerRootNode* _layers = nullptr;
  Int32 _settingA = 10;
  Int32 _settingB = 1;  // stored in files as Int64
};

class FieldListDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_FIELDLIST;

  // An empty layer list, a = 10, b = 1; null when the list head cannot be made.
  static void* AllocData();
  static void FreeData(void* data);
  // Trees of the same shape are copied layer by layer (only differing layers are overwritten);
  // otherwise the whole layer list is replaced. Then a and b.
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when the trees match layer by layer and b is equal (a does not count); 1 otherwise.
  static Int32 CompareData(const void* a, const void* b);
  // Chunk 110063 holding the layer list, Int32 a, Int64 b.
  static Bool WriteData(const void* data, HyperFile* hf);
  // By level: old files carry one extra layer (level 1 and below) and no b (level 0); layers
  // flagged FIELDLAYER_FLAG_REMOVE are dropped with their children.
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);
};

}  // namespace scenedoc
