// Mesh deformer payload (object type 1024543): the binding between the deformer and the objects it
// works on: linked nodes, and per bound object its rest vectors and sets of weighted samples.
#pragma once

#include <memory>
#include <vector>

#include "c4d_bindlink.h"
#include "c4d_nodedata.h"
#include "c4d_podblock.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  OBJECT_MESHDEFORMER = 1024543,
  MESHDEFORMER_CHUNK_LEVEL = 2,
  MESHDEFORMER_MEMORY_SIZE = 1003,
};

struct MeshDeformerLink {
  BindLink bind;
  Int32 value32 = 0;  // copied, not written
  Int64 value = -1;
};

struct MeshDeformerWeightPair {
  Int32 index;
  Float32 weight;
};
static_assert(sizeof(MeshDeformerWeightPair) == 8, "weight pairs are 8 bytes");
// The (point index, weight) pairs of one weight list, owned.
using MeshDeformerWeightList = PodBlock<MeshDeformerWeightPair>;

struct MeshDeformerSample {
  Int32 a;
  Int32 b;
  Float32 c;
  Float32 d;
  Float32 e;
  Float64 f;
  Vector g;
};
static_assert(sizeof(MeshDeformerSample) == 56, "samples are copied as 56-byte blocks");

struct MeshDeformerBindSet {
  Float strength = 1.0;
  PodBlock<MeshDeformerSample> samples;
  std::vector<std::unique_ptr<MeshDeformerWeightList>> weightLists;
  Int32 writtenListCount = 0;  // the weight-list count as files carry it
};

struct MeshDeformerBinding {
  Int32 value32 = 0;  // copied, not written
  BindLink bind;
  std::vector<std::unique_ptr<MeshDeformerBindSet>> sets;
  PodBlock<Vector> rest;
};

class MeshDeformerObjectData : public NodeData {
 public:
  static MeshDeformerObjectData* Alloc();

  Bool Init() override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Int32 GetChunkLevel() const override { return MESHDEFORMER_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // Bytes of binding data (rest vectors, written weight lists and samples).
  Int64 GetBindingSize() const;

  std::vector<std::unique_ptr<MeshDeformerLink>> links;
  std::vector<std::unique_ptr<MeshDeformerBinding>> bindings;
  UInt32 flags = 0;
};

}  // namespace scenedoc
