// Payloads of the volume group (object type 1039867) and the volume builder (1039859): each owns
// an object list of its own, written as one node chunk 110063.
#pragma once

#include "c4d_filename.h"
#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseList2D;
class RootObject;

enum : Int32 {
  OBJECT_VOLUMEGROUP = 1039867,
  OBJECT_VOLUMEBUILDER = 1039859,
  CHUNK_PAYLOAD_OBJECTS = 110063,
  VOLUME_CHUNK_LEVEL = 1,
  VOLUMEBUILDER_VOXEL_SIZE = 6000,
};

// A payload that owns an object list of its own.
class ObjectListPayload : public NodeData {
 public:
  ~ObjectListPayload() override;
  RootObject* GetObjects() const { return _objects; }

 protected:
  // The list made when missing and owned by the node, emptied when asked; false when memory fails.
  Bool PrepareList(BaseList2D* owner, Bool empty = true);
  void FreeList();

  RootObject* _objects = nullptr;
};

// The object list and file name of a volume group.
class VolumeGroupData : public ObjectListPayload {
 public:
  static VolumeGroupData* Alloc();

  // Makes the list (emptied) and stores an entry tree owned by the object at 6001.
  Bool Init() override;
  void Free() override;
  Int32 GetChunkLevel() const override { return VOLUME_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

 private:
  Filename _file;
};

// The object list of a volume builder; a voxel size of exactly 0 is stored as 0.001.
class VolumeBuilderData : public ObjectListPayload {
 public:
  static VolumeBuilderData* Alloc();

  Bool Init() override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Int32 GetChunkLevel() const override { return VOLUME_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
};

}  // namespace scenedoc
