// Sky object payload (object type 1011146): links the sky to the node whose parameters it
// forwards and mirrors, writes the sky's defaults, converts three values of old files and asks
// the document's render settings for the sky's video post.
#pragma once

#include "c4d_link.h"
#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;
class SplineData;

enum : Int32 {
  OBJECT_SKY = 1011146,
  MATERIAL_SKY = 1011149,
  VIDEOPOST_SKY = 1001049,
  SKY_CHUNK_LEVEL = 1,
  SKY_MIRROR = 4170,
  SKY_FORWARD_501 = 9004,
  SKY_PRESET = 10202,
  SKY_PRESET_NAME = 10205,
  SKY_VIDEOPOST = 10536,
  SKY_LAST_OLD_VERSION = 10818,
};

class SkyShaderObjectData : public NodeData {
 public:
  static SkyShaderObjectData* Alloc();
  ~SkyShaderObjectData() override;

  Bool Init() override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Int32 GetChunkLevel() const override { return SKY_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  BaseLink forward;
  BaseLink second;
  SplineData* spline = nullptr;
};

// The sky's defaults after the date and the spline, in the order the container keeps them.
void StoreSkyDefaults(BaseContainer& data, const SplineData& spline);

}  // namespace scenedoc
