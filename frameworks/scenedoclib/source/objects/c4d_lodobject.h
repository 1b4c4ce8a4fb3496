// Level-of-detail object payload (object type 431000174): everything lives in the container; the
// payload keeps the level count of parameter 1007 and the range set at 1002 in step.
#pragma once

#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  OBJECT_LOD = 431000174,
  LOD_MODE = 1000,
  LOD_MANUAL = 1001,
  LOD_RANGES = 1002,
  LOD_CURRENT = 1003,
  LOD_LEVELS = 1007,
  LOD_CURRENT_LEVEL = 12000,
};

class LodObjectData : public NodeData {
 public:
  static LodObjectData* Alloc();

  Bool Init() override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  // A level count below 1, or one the range set cannot take, is refused and changes nothing.
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Bool Write(HyperFile*) const override { return true; }
  Bool ReadData(HyperFile*, Int32, Int32) override { return true; }
};

}  // namespace scenedoc
