// Weight tag payload (tag type 1019365): one joint entry per bound object with its weights and
// the tag's bind matrix.
#pragma once

#include "c4d_matrix.h"
#include "c4d_nodedata.h"
#include "c4d_weighttagjoint.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  WEIGHTTAG_CHUNK_LEVEL = 6,
  WEIGHTTAG_JOINT_LINK = 2008,
  WEIGHTTAG_JOINT_LIST = 2009,  // entry tree shown as the tag's joint list
};

class WeightTagData : public NodeData {
 public:
  static WeightTagData* Alloc();

  Bool Init() override;
  // 2008: the second link of the single marked entry (an empty link otherwise).
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Int32 GetChunkLevel() const override { return WEIGHTTAG_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // The single marked entry; null when none or several are marked.
  WeightTagJoint* GetMarkedEntry() const;
  // Rebuilds the joint list (2009): per entry a top-level row (value: the entry's position)
  // linked to its object and selected when the entry is marked, with a row per further link of
  // the entry under it. False without a container or when memory fails.
  Bool BuildJointList();
  // Sets the bind matrix, its inverse and the length of entry index (of every entry for -1) to the
  // pose its object has now; entries without an object, and joints of fixed length when
  // skipFixed is set, keep theirs. False for an index outside the entries.
  Bool ResetBindPose(Int32 index, Bool skipFixed);

  Int32 value = 0;
  Matrix bindMatrix;
  Matrix bindMatrixInverse;
  Int32 level = -1;
  WeightTagJointArray entries;
};

}  // namespace scenedoc
