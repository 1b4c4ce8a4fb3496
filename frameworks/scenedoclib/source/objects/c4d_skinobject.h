// Skin object payload (object type 1019363): the rest points of every object the skin deforms,
// taken by the bind step from the objects and weight tags listed at parameter 2004.
#pragma once

#include "c4d_bindlink.h"
#include "c4d_nodedata.h"
#include "c4d_ownedarray.h"
#include "c4d_podblock.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseObject;

enum : Int32 {
  OBJECT_SKIN = 1019363,
  SKIN_CHUNK_LEVEL = 1,
  SKIN_OBJECTS = 2004,
  SKIN_FLAG_COPIED = 1,
  SKIN_FLAG_READ = 2,
};

struct SkinEntry {
  BindLink record;
  PodBlock<Vector> restPoints;
};

class SkinObjectData : public NodeData {
 public:
  static SkinObjectData* Alloc();

  Bool Init() override;
  // 2005 and 2006 bind first while 2005 is 0 and 2006 is on; never handled.
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Int32 GetChunkLevel() const override { return SKIN_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // Rest points for the point objects listed at 2004; entries of objects no longer listed, or
  // whose point count changed, are dropped or retaken.
  void Bind();

  UInt32 flags = 0;
  Int32 value = -1;
  OwnedArray<SkinEntry> entries;
};

}  // namespace scenedoc
