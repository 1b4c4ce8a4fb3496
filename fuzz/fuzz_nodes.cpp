// One object or tag of the payload kinds, or a node graph, read from arbitrary bytes: the first
// byte picks the kind, the second the file version, the rest is the node's chunk as a scene file
// holds it. What reads back is written again, copied, and put through the operations that walk
// the read data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_cloud.h"
#include "c4d_filename.h"
#include "c4d_fractureobject.h"
#include "c4d_hyperfile.h"
#include "c4d_jointobject.h"
#include "c4d_lodobject.h"
#include "c4d_memoryfile.h"
#include "c4d_meshdeformer.h"
#include "c4d_plainpayloads.h"
#include "c4d_skinobject.h"
#include "c4d_skyobject.h"
#include "c4d_volumeobjects.h"
#include "c4d_weighttag.h"

using namespace scenedoc;

namespace {

struct Kind {
  Int32 type;
  bool tag;
};

const Kind kKinds[] = {
    {OBJECT_JOINT, false},      {OBJECT_SKIN, false},        {TAG_WEIGHT, true},
    {OBJECT_LOD, false},        {OBJECT_VOLUMEBUILDER, false}, {OBJECT_VOLUMEGROUP, false},
    {OBJECT_FRACTURE, false},   {OBJECT_SKY, false},         {OBJECT_MESHDEFORMER, false},
    {OBJECT_CLOUD, false},      {OBJECT_CLOUDGROUP, false},  {OBJECT_INSTANCE, false},
    {OBJECT_POINTGENERATOR, false}, {TAG_HNWEIGHT, true},    {TAG_HAIRLIGHT, true},
    // Node graphs, and a plain object for what any object carries: overrides, tracks, field lists.
    {TAG_EXPRESSION, true},     {OBJECT_NULL, false},
};

// Versions at which the readers change their layout.
const Int32 kVersions[] = {13000, 11925, 11924, 11600, 11599, 10818, 10000};

// The scene header the file ident and version are read from: "QC4DC4D6", the version, precision.
std::vector<std::uint8_t> SceneFile(const std::uint8_t* items, std::size_t size, Int32 version) {
  std::vector<std::uint8_t> file = {0x51, 0x43, 0x34, 0x44, 0x43, 0x34, 0x44, 0x36};
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(std::uint8_t(UInt32(version) >> shift));
  file.push_back(0);
  file.insert(file.end(), items, items + size);
  return file;
}

void WriteBack(const GeListNode& node) {
  MemoryFile memory;
  Filename name;
  name.SetMemoryWriteMode(&memory);
  HyperFile out;
  if (!out.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_WRITE)) return;
  node.WriteChunk(&out, node.GetChunkType());
  out.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Kind& kind = kKinds[data[0] % (sizeof(kKinds) / sizeof(kKinds[0]))];
  const Int32 version = kVersions[data[1] % (sizeof(kVersions) / sizeof(kVersions[0]))];
  std::vector<std::uint8_t> file = SceneFile(data + 2, size - 2, version);
  Filename name;
  name.SetMemoryReadMode(file.data(), Int64(file.size()));

  GeListNode* node = kind.tag ? static_cast<GeListNode*>(BaseTag::Alloc(kind.type))
                              : static_cast<GeListNode*>(BaseObject::Alloc(kind.type));
  if (!node) return 0;
  Bool read = false;
  {
    HyperFile hf;
    Int32 tag = 0, id = 0, level = 0;
    read = hf.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_READ) && hf.ReadTag(tag) &&
           tag == HyperFileTag::ChunkStart && hf.ReadChunkHeader(id, level) && node->ReadChunks(&hf, true);
  }
  if (read) {
    WriteBack(*node);
    if (auto* weights = dynamic_cast<WeightTagData*>(static_cast<BaseList2D*>(node)->GetNodeData())) {
      weights->BuildJointList();
      weights->ResetBindPose(-1, false);
    }
    GeListNode* copy = node->GetClone(0, nullptr);
    if (copy) {
      WriteBack(*copy);
      FreeListNode(copy);
    }
  }
  FreeListNode(node);
  return 0;
}
