// Payloads of the volume group (object type 1039867) and the volume builder (1039859): each owns
// an object list of its own, written as one node chunk 110063.
#pragma once

#include "c4d_filename.h"
#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

class RootObject;

enum : Int32 {
  OBJECT_VOLUMEGROUP = 1039867,
  OBJECT_VOLUMEBUILDER = 1039859,
  CHUNK_PAYLOAD_OBJECTS = 110063,
  VOLUME_CHUNK_LEVEL = 1,
  VOLUMEBUILDER_VOXEL_SIZE = 6000,
};

// The object list and file name of a volume group.
class VolumeGroupData : public NodeData {
 public:
  static VolumeGroupData* Alloc();
  ~VolumeGroupData() override;

  // Makes the list (emptied) and stores an entry tree owned by the object at 6001.
  Bool Init() override;
  void Free() override;
  Int32 GetChunkLevel() const override { return VOLUME_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  RootObject* GetObjects() const { return _objects; }

 private:
  RootObject* _objects = nullptr;
  Filename _file;
};

// The object list of a volume builder; a voxel size of exactly 0 is stored as 0.001.
class VolumeBuilderData : public NodeData {
 public:
  static VolumeBuilderData* Alloc();
  ~VolumeBuilderData() override;

  Bool Init() override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Int32 GetChunkLevel() const override { return VOLUME_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  RootObject* GetObjects() const { return _objects; }

 private:
  RootObject* _objects = nullptr;
};

}  // namespace scenedoc
