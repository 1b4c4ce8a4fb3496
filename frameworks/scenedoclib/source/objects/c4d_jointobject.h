// Joint object payload (object type 1019362): the bind state of a joint and the display geometry
// it keeps while its shape is switched off.
#pragma once

#include "c4d_jointbone.h"
#include "c4d_matrix.h"
#include "c4d_nodedata.h"
#include "c4d_podblock.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class BaseObject;

enum : Int32 {
  JOINT_CHUNK_LEVEL = 5,
  JOINT_CHUNK_TYPE = 1001091,
  JOINT_NO_CHECKSUM = -1,
};

// Container ids of the joint's shape.
enum : Int32 {
  JOINT_SHAPE = 2003,
  JOINT_SHAPE_ON = 4,
};

struct JointPolygon {
  Int32 a, b, c, d;
};
static_assert(sizeof(JointPolygon) == 16, "polygons are four Int32");

// CRC-32 of the object's polygons, points, polygon count and point count, as they lie in memory.
UInt32 GeometryChecksum(const BaseObject* object);

class JointObjectData : public NodeData {
 public:
  static JointObjectData* Alloc();
  ~JointObjectData() override;

  Bool Init() override;
  void Free() override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Int32 GetChunkLevel() const override { return JOINT_CHUNK_LEVEL; }
  Int32 GetChunkType() const override { return JOINT_CHUNK_TYPE; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // The bone length: to the parent joint (length mode 1), to the first child joint (mode 2), or
  // the custom length 2007.
  Float GetLength() const { return bone.GetLength(); }
  // Brings the joint's geometry in line with its shape parameter 2003: shape 4 shows the stored,
  // deformed or built display geometry; any other value moves an edited geometry into the stored
  // arrays and empties the joint. False when memory fails.
  Bool UpdateBind();

  Int32 level = JOINT_CHUNK_LEVEL;
  BaseLink* secondLink = nullptr;
  Int32 changeCounter = 0;
  UInt32 bindChecksum = 0xFFFFFFFFu;
  Int32 shapeKind = 0;
  PodBlock<Vector> storedPoints;
  PodBlock<JointPolygon> storedPolygons;
  PodBlock<Vector> restPoints;
  UInt32 lastChecksum = 0xFFFFFFFFu;
  Matrix bindMatrix;
  Float bindRadius = 0.0;
  JointBone bone;
  BaseLink* targetLink = nullptr;

 private:
  // bind matrix and radius from the shape's current bounds.
  void TakeBindBounds();
};

}  // namespace scenedoc
