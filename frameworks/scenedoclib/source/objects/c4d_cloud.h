// Cloud group and cloud payloads: the group's one flag, and the cloud's voxel grid of bytes with
// (size x + 1) * (size y + 1) * (size z + 1) cells.
#pragma once

#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

class SplineData;

enum : Int32 {
  OBJECT_CLOUDGROUP = 1011194,
  OBJECT_CLOUD = 1011196,
  // Largest grid a cloud holds (cells, one byte each).
  CLOUD_MAX_CELLS = 1 << 28,
};

class CloudGroupData : public NodeData {
 public:
  static CloudGroupData* Alloc();
  Bool Init() override;
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  Bool flag = false;
};

class CloudData : public NodeData {
 public:
  ~CloudData() override;
  static CloudData* Alloc();

  Bool Init() override;
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // A zeroed grid of the sizes, filled from the old grid by trilinear interpolation when asked
  // (and every size is above 0); false, grid unchanged, for negative sizes, products beyond
  // Int32, more than CLOUD_MAX_CELLS cells or no memory.
  Bool Resize(Int32 nx, Int32 ny, Int32 nz, Bool resample);

  const UChar* GetVoxels() const { return _voxels; }
  Int64 GetLength() const { return _length; }
  Int32 GetSizeX() const { return _sx; }
  Int32 GetSizeY() const { return _sy; }
  Int32 GetSizeZ() const { return _sz; }
  Int32 valueA = 0;
  Int32 valueB = 0;
  Bool flag = false;
  // Owned, null until set; neither written nor copied.
  SplineData* spline = nullptr;

 private:
  void FreeVoxels();

  UChar* _voxels = nullptr;
  Int32 _sx = 0, _sy = 0, _sz = 0;
  Int64 _length = 0;
};

}  // namespace scenedoc
