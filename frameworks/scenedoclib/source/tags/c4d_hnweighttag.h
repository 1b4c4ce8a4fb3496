// HN weight tag payload (tag type 1007579): a Float32 per point and a record of four Float32 per
// element, kept as they come.
#pragma once

#include "c4d_nodedata.h"
#include "c4d_podblock.h"
#include "scenedoc_types.h"

namespace scenedoc {

struct HNWeightRecord {
  Float32 v[4];
};
static_assert(sizeof(HNWeightRecord) == 16, "records are four Float32");

class HNWeightTagData : public NodeData {
 public:
  static HNWeightTagData* Alloc();
  Bool Init() override;
  void Free() override;
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  PodBlock<Float32> values;
  PodBlock<HNWeightRecord> records;
};

}  // namespace scenedoc
