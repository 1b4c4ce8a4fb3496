// Helpers of the field-list tests: layer trees built in a few lines, field-list values written
// into memory and read back.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "c4d_fieldlist.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "fixed_sources.h"
#include "gedata_items.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace fields {

using hfbytes::Bytes;
using namespace scenedoc;

// Layer types of the tests besides the old-file type.
constexpr Int32 kTypeA = 440000260;
constexpr Int32 kTypeB = 440000281;

using FieldsTest = fixedsources::FixedSourcesTest;

// The payload of a field-list value.
inline FieldList* ListOf(const GeData& value) {
  return static_cast<FieldList*>(value.GetValuePointer(CUSTOMDATATYPE_FIELDLIST));
}

inline GeData NewFieldList() { return GeData::OfType(CUSTOMDATATYPE_FIELDLIST); }

// Appends a new layer with the values under parent (a layer) or at the end of the list.
inline FieldLayer* AddLayer(FieldList* list, FieldLayer* parent, Int32 type, Int32 k = 27, Float64 strength = 1.0) {
  FieldLayer* layer = FieldLayer::Alloc(type);
  if (!layer) return nullptr;
  layer->SetValueK(k);
  layer->SetStrength(strength);
  if (parent)
    parent->GetChildList()->Append(layer);
  else
    list->GetLayers()->Append(layer);
  return layer;
}

// Three levels of layers with siblings, names, flags and every value set.
inline void FillTree(FieldList* list) {
  FieldLayer* top = AddLayer(list, nullptr, kTypeA, 31, 0.5);
  top->SetName(String("top"));
  top->SetValueC(3);
  top->SetValueD(4);
  top->SetLayerFlags(0x12, true);
  FieldLayer* child = AddLayer(list, top, kTypeB, 32, 0.25);
  child->SetName(String("child"));
  AddLayer(list, child, FIELDLAYER_TYPE_OLD, 33, -2.0)->SetValueC(-1);
  AddLayer(list, top, kTypeA, 34, 0.0);
  AddLayer(list, nullptr, kTypeB, 35, 1.5)->GetDataInstance()->SetInt32(1000, 77);
  list->SetSettingA(-3);
  list->SetSettingB(12);
}

using gedataitems::ReadValue;
using gedataitems::WriteValue;

// The items of a field-list value whose chunk (id 0, level) holds what body writes.
inline Bytes FieldListItems(Int32 level, const std::function<void(HyperFile&)>& body) {
  return gedataitems::ValueItems(CUSTOMDATATYPE_FIELDLIST, level, body);
}

// The layers of the whole tree in walk order (children before the next sibling).
inline std::vector<const FieldLayer*> WalkOrder(const FieldList* list) {
  std::vector<const FieldLayer*> out;
  for (GeListNode* node = list->GetLayers()->GetFirst(); node; node = NextLayer(node))
    out.push_back(dynamic_cast<const FieldLayer*>(node));
  return out;
}

// Number of layers in the tree.
inline std::size_t LayerCount(const FieldList* list) { return WalkOrder(list).size(); }

}  // namespace fields
