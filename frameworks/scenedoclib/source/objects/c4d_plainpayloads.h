// Payload kinds with a little plain data of their own: the point generator's mode, the instance
// object's matrices and vectors, and the hair light tag's level.
#pragma once

#include "c4d_matrix.h"
#include "c4d_nodedata.h"
#include "c4d_podblock.h"
#include "scenedoc_types.h"

namespace scenedoc {

// The first two are node types, which InstallPayloadKinds registers makers for; the others are
// parameter ids that the payloads compare with the first level of a parameter path.
enum : Int32 {
  OBJECT_POINTGENERATOR = 1036448,
  OBJECT_INSTANCE = 5126,
  POINTGENERATOR_MODE = 5999,
  INSTANCE_LINK = 1003,
  HAIRLIGHT_SHADOW_MODE = 1009,
};

class PointGenerator : public NodeData {
 public:
  static PointGenerator* Alloc();
  Bool Init() override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // -1 until SetParameter stores 1 or 2, or a file or a copy supplies a value.
  Int32 mode = -1;
};

class InstanceObjectData : public NodeData {
 public:
  static InstanceObjectData* Alloc();
  Bool Init() override;
  void Free() override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  // ReadData expects the arrays only from level 1 on, so this number and the test there belong
  // together.
  Int32 GetChunkLevel() const override { return 1; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // Stored with separate counts, so the two blocks need not have the same length.
  PodBlock<Matrix> matrices;
  PodBlock<Vector> vectors;
};

class HairLightTagData : public NodeData {
 public:
  static HairLightTagData* Alloc();
  Bool Init() override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;

  // 2 after Init, then the level of the chunk last read.
  Int32 level = 0;
};

}  // namespace scenedoc
