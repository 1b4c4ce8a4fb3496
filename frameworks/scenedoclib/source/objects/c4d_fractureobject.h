// Voronoi fracture object payload (object type 1036557): an object list of its own, ten links to
// nodes (stored with their positions among the object's tags) and the tag indices of old files.
#pragma once

#include "c4d_ownedarray.h"
#include "c4d_volumeobjects.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;

enum : Int32 {
  OBJECT_FRACTURE = 1036557,
  FRACTURE_CHUNK_LEVEL = 7,
  FRACTURE_LINK_COUNT = 10,
};

class MoGraphFractureVoronoiObject : public ObjectListPayload {
 public:
  static MoGraphFractureVoronoiObject* Alloc();
  ~MoGraphFractureVoronoiObject() override;

  Bool Init() override;
  void Free() override;
  Int32 GetChunkLevel() const override { return FRACTURE_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  // Chunks below level 7 are read as far as they go and then refused.
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // Position of the node among the owning object's tags; -1 when it is none of them.
  Int32 TagIndexOf(const GeListNode* node) const;

  Bool value = false;
  Bool tagIndicesRead = false;
  Int32 indexCount = 0;
  PlainArray<Int32> tagIndices;
  PlainArray<BaseLink*> links;
};

}  // namespace scenedoc
