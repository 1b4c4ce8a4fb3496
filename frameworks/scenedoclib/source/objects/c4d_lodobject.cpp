// Level-of-detail object payload: defaults, the level count and the current level.
#include "c4d_lodobject.h"

#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"
#include "c4d_rangedata.h"

namespace scenedoc {

namespace {

// Gives null for a null node, so callers can test the range set alone and know the node is there
// too. The pointer reaches into the node's own container, which means that changes made through it
// take effect there without a separate store.
RangeData* Ranges(const BaseList2D* node) {
  return node ? static_cast<RangeData*>(node->GetDataInstance()->GetValuePointer(LOD_RANGES, CUSTOMDATATYPE_RANGE))
              : nullptr;
}

}  // namespace

LodObjectData* LodObjectData::Alloc() { return NewObj<LodObjectData>(); }

Bool LodObjectData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  data->SetInt32(LOD_MODE, 0);
  data->SetInt32(LOD_CURRENT, 0);
  data->SetBool(1004, false);
  data->SetInt32(LOD_MANUAL, 0);
  data->SetFloat(1005, 200.0);
  data->SetFloat(1006, 500.0);
  data->SetBool(1008, false);
  data->SetFloat(1009, 100.0);
  data->SetFloat(1010, 200.0);
  data->SetBool(1015, true);
  data->SetInt32(LOD_LEVELS, 1);
  // Each of the four range parameters starts with one range, matching the LOD_LEVELS default of 1
  // set just above. The range set is fetched back from the stored value, because the count has to
  // be set on the container's copy and not on the temporary.
  for (const Int32 id : {Int32(LOD_RANGES), 12001, 12002, 12003}) {
    GeData* stored = data->SetData(id, GeData::OfType(CUSTOMDATATYPE_RANGE));
    auto* ranges = stored ? static_cast<RangeData*>(stored->GetValuePointer(CUSTOMDATATYPE_RANGE)) : nullptr;
    if (!ranges || !ranges->SetRangeCount(1)) return false;
  }
  data->SetInt32(LOD_CURRENT_LEVEL, -1);
  return true;
}

Bool LodObjectData::GetParameter(const ParameterPath& path, GeData& out, Int32) const {
  const BaseList2D* node = GetNode();
  const RangeData* ranges = Ranges(node);
  if (!ranges || path.GetLevel(0).id != LOD_LEVELS) return false;
  const BaseContainer* data = node->GetDataInstance();
  // With LOD_MANUAL nonzero the answer is counted from the range set; otherwise it is the value
  // stored in the container.
  out = data->GetInt32(LOD_MANUAL) != 0 ? GeData(Int32(ranges->GetRangeCount())) : data->GetData(LOD_LEVELS);
  return true;
}

Bool LodObjectData::SetParameter(const ParameterPath& path, const GeData& value, Int32) {
  BaseList2D* node = GetNode();
  RangeData* ranges = Ranges(node);
  if (!ranges) return false;
  BaseContainer* data = node->GetDataInstance();
  const Int32 id = path.GetLevel(0).id;
  if (id == LOD_LEVELS) {
    const Int32 levels = value.GetInt32();
    if (data->GetInt32(LOD_MANUAL) != 0) {
      data->SetInt32(LOD_LEVELS, levels);
      return true;
    }
    // Refused counts keep the range set and the stored count together.
    if (levels < 1 || !ranges->SetRangeCount(levels)) return true;
    // Done after the resize so that the current index is applied to the set with its new count.
    // This path does not write LOD_LEVELS itself and ends with false, unlike the refused and
    // manual paths, which answer true.
    ranges->SetCurrentRange(data->GetInt32(LOD_CURRENT));
    return false;
  }
  // The value is passed on to the range set only with LOD_MANUAL zero and LOD_MODE nonzero.
  // LOD_CURRENT is not stored here, and the result is false either way.
  if (id == LOD_CURRENT && data->GetInt32(LOD_MANUAL) == 0 && data->GetInt32(LOD_MODE) != 0)
    ranges->SetCurrentRange(value.GetInt32());
  return false;
}

}  // namespace scenedoc
