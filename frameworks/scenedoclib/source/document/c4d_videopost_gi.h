// GIData: the payload of video posts of kind 1021096. Its settings are driven by a preset number
// (1180): choosing a preset rewrites the dependent values, and editing a dependent value by hand
// marks the preset custom. Older files are brought up to the current meaning when read.
#pragma once

#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;

enum : Int32 {
  VIDEOPOST_GI = 1021096,
  GI_PRESET = 1180,
  GI_PRESET_CUSTOM = 6200,
  GI_PRESET_DEFAULT = 6201,
  GI_FORMAT_MARK = 8192,  // holds GI_FORMAT_CURRENT in containers of the current layout
  GI_FORMAT_CURRENT = 4120,
};

class GIData : public NodeData {
 public:
  // Stores the defaults in the owner's container and applies the preset; false without owner.
  Bool Init() override;
  // Runs after the owner's container was read: converts older layouts. Reads nothing itself and
  // answers false, so the caller skips the rest of the chunk.
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  // Parameter 1200 reads as 2 when 1205 is 6045 or 6046; the node answers everything else.
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  // Keeps dependent values in step; false lets the node store the value itself.
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;

  // The common preset values, the preset's own values, then the quality value (2020) and the
  // secondary group (5301 .. 5304, 5258). Nothing for the custom preset.
  static void ApplyPreset(BaseContainer& bc);
  // The values selected by 2010, 3200, 3300, 5300 and the old method id 1100; each acts only
  // for the selector values it knows.
  static void UpdateGroupOf2010(BaseContainer& bc);
  static void UpdateGroupOf3200(BaseContainer& bc);
  static void UpdateGroupOf3300(BaseContainer& bc);
  static void UpdateGroupOf5300(BaseContainer& bc);
  static void UpdateGroupOf1100(BaseContainer& bc);

 private:
  BaseContainer* GetOwnerContainer() const;
};

// Allocates a GIData on the library heap; null when out of memory.
GIData* AllocGIData();

}  // namespace scenedoc
